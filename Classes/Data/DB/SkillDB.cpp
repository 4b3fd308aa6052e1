/*
 * Loads one skill by its id or by hero and slot, or all skills of a hero as several rows, and
 * reads the columns by name.
 */
#include "Data/DB/SkillDB.h"

SkillDB::SkillDB(int skillId) { lookupRow("id", skillId); }

// The unnamed int only marks the overload: a single argument is a skill id, but here the first one
// is a hero id.
SkillDB::SkillDB(int heroId, int) { lookupRows("hero_id", heroId); }

// Again the last int is unused; without it this would clash with the two-int constructor above.
SkillDB::SkillDB(int heroId, int sequence, int) { lookupRow("hero_id", heroId, "sequence", sequence); }

int SkillDB::getSkillID(int index) const { return getInt(index, "id"); }
int SkillDB::getHeroID(int index) const { return getInt(index, "hero_id"); }
int SkillDB::getSequence(int index) const { return getInt(index, "sequence"); }
std::string SkillDB::getName(int index) const { return getString(index, "name"); }
std::string SkillDB::getDescription(int index) const { return getString(index, "description"); }
std::string SkillDB::getInfo(int index) const { return getString(index, "info"); }
std::string SkillDB::getIcon(int index) const { return getString(index, "art"); }
int SkillDB::getDamageType(int index) const { return getInt(index, "damage_type"); }
int SkillDB::getAtk(int index) const { return getInt(index, "attack"); }
int SkillDB::getMatk(int index) const { return getInt(index, "magic_attack"); }
