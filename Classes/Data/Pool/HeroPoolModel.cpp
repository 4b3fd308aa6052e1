/*
 * Updates and queries one hero's values, worn equipment and skills. Equipment and skills live in
 * maps, so reading a missing entry gives a default and adds nothing.
 */
#include "Data/Pool/HeroPoolModel.h"

void HeroPoolModel::modify(int newLevel, int newExp, int newStar, int newColor) {
  level = newLevel;
  exp = newExp;
  star = newStar;
  color = newColor;
}

HeroEquipModel* HeroPoolModel::getEquip(int slot) const {
  auto it = equips.find(slot);
  return it == equips.end() ? nullptr : it->second.get();
}

int HeroPoolModel::getEquipID(int slot) const {
  const HeroEquipModel* equip = getEquip(slot);
  return equip ? equip->equipId : -1;
}

void HeroPoolModel::modifyEquip(int slot, int equipId, int equipStar, int upgradePoints) {
  // Slots come in ascending order: the end hint makes each an append.
  auto& equip = equips.try_emplace(equips.end(), slot)->second;
  // An empty pointer means the slot is new. Otherwise the piece is overwritten in place, so a
  // pointer from getEquip survives a change of equipment.
  if (equip) {
    equip->equipId = equipId;
    equip->star = equipStar;
    equip->upgradePoints = upgradePoints;
  } else {
    equip = std::make_unique<HeroEquipModel>(equipId, equipStar, upgradePoints);
  }
}

// Destroys the piece as well; an empty slot is left as it is.
void HeroPoolModel::deleteEquip(int slot) { equips.erase(slot); }

int HeroPoolModel::getSkillLv(int skillId) const {
  auto it = skills.find(skillId);
  return it == skills.end() ? 0 : it->second;
}

void HeroPoolModel::modifySkill(int skillId, int skillLevel) {
  // The position is only a hint: ids in any order are stored correctly, just more slowly.
  skills.insert_or_assign(skills.end(), skillId, skillLevel);
}
