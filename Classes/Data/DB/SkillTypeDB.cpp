/*
 * Loads the skill_type row of a skill and answers which control it applies and which positions it
 * reaches.
 */
#include "Data/DB/SkillTypeDB.h"

SkillTypeDB::SkillTypeDB(int skillId) { lookupRow("id", skillId); }

SkillTypeDB* SkillTypeDB::getInstance() {
  static SkillTypeDB* instance = new SkillTypeDB();
  return instance;
}

void SkillTypeDB::init(int skillId) { lookupRow("id", skillId); }

int SkillTypeDB::getControl(int index) const { return getInt(index, "control"); }
double SkillTypeDB::getControlSeconds(int index) const { return getDouble(index, "control_seconds"); }

bool SkillTypeDB::isOnTargetByPos(int pos) const {
  static const char* const kColumns[] = {"monster_1", "monster_2", "monster_3", "monster_4", "monster_5"};
  // Checked before the array is indexed. Positions count from 0 but columns from 1, so pos 0 reads
  // monster_1.
  if (pos < 0 || pos > 4) return false;
  return getInt(-1, kColumns[pos]) != 0;
}
