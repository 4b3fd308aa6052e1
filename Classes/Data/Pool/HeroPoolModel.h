// One hero as the server describes it: the player's own (HeroPool) or another
// player's (PVPUserModel). Owns its worn equipment. Main thread only.
#pragma once

#include <map>
#include <memory>

// One worn equipment: its id, star and the upgrade points gathered towards
// the next star ("upgrade_star_remaining").
class HeroEquipModel {
 public:
  HeroEquipModel(int equipId, int star, int upgradePoints)
      : equipId(equipId), star(star), upgradePoints(upgradePoints) {}

  int equipId;
  int star;
  int upgradePoints;
};

class HeroPoolModel {
 public:
  HeroPoolModel(int heroId, int level, int exp, int star, int color)
      : level(level), heroId(heroId), star(star), color(color), exp(exp) {}

  // Sets the progression values; equipment, skills and fight power stay.
  void modify(int newLevel, int newExp, int newStar, int newColor);

  // Equipment slots are 1-6. A missing slot reads as none / id -1.
  HeroEquipModel* getEquip(int slot) const;
  int getEquipID(int slot) const;
  void modifyEquip(int slot, int equipId, int equipStar, int upgradePoints);
  void deleteEquip(int slot);

  // Level of a skill; 0 when the hero does not have it.
  int getSkillLv(int skillId) const;
  void modifySkill(int skillId, int skillLevel);

  int level;
  int heroId;
  int star;
  int color;
  int exp;        // experience within the current level
  int fight = 0;  // fight power, recomputed whenever the hero is parsed
  // Carried wounds of rival and expedition heroes; -1 when the server gave none.
  int hp = 0;
  int energy = 0;
  std::map<int, std::unique_ptr<HeroEquipModel>> equips;  // slot -> equipment
  std::map<int, int> skills;                              // skill id -> level
};
