// Skill levels per slot: the hero level each needs, gold cost, and the colour that opens the slot.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class SkillLvDB : public BaseDB {
 public:
  SkillLvDB() = default;
  // Every row opening at this colour (multi-row)
  explicit SkillLvDB(int colour);
  SkillLvDB(int sequence, int level);
  // Highest skill level of the slot at this hero level
  SkillLvDB(int sequence, int heroLevel, int);

  std::string getDBName() const override { return "skill_level"; }

  int getSkillLv(int index = -1) const;
  int getSkillSequence(int index = -1) const;
  int getHeroLevel(int index = -1) const;
  int getNextLevel(int index = -1) const;
  int getNeedGold(int index = -1) const;
  int getOpenHeroColor(int index = -1) const;
};
