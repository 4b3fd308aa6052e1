/*
 * Looks up skill_level rows by opening colour, by slot and skill level, or by slot and hero level.
 */
#include "Data/DB/SkillLvDB.h"

SkillLvDB::SkillLvDB(int colour) { lookupRows("open_hero_color", colour); }

SkillLvDB::SkillLvDB(int sequence, int level) { lookupRow("skill_sequence", sequence, "skill_level", level); }

// The unnamed third int separates this from the constructor above: there the second number is a
// skill level, here a hero level.
SkillLvDB::SkillLvDB(int sequence, int heroLevel, int) {
  lookupRow("skill_sequence", sequence, "hero_level", heroLevel);
}

int SkillLvDB::getSkillLv(int index) const { return getInt(index, "skill_level"); }
int SkillLvDB::getSkillSequence(int index) const { return getInt(index, "skill_sequence"); }
int SkillLvDB::getHeroLevel(int index) const { return getInt(index, "hero_level"); }
int SkillLvDB::getNextLevel(int index) const { return getInt(index, "next_level"); }
int SkillLvDB::getNeedGold(int index) const { return getInt(index, "need_gold"); }
int SkillLvDB::getOpenHeroColor(int index) const { return getInt(index, "open_hero_color"); }
