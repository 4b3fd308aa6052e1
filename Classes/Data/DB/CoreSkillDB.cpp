/*
 * Reads one row by id and tells whether a position's monster column is set.
 */
#include "Data/DB/CoreSkillDB.h"

CoreSkillDB::CoreSkillDB(int id) { lookupRow("id", id); }

int CoreSkillDB::getBigType(int index) const { return getInt(index, "big_type"); }
std::string CoreSkillDB::getTypeface(int index) const { return getString(index, "typeface"); }

bool CoreSkillDB::isPlayCoreSkillByPos(int pos) const {
  static const char* const kColumns[] = {"monster_1", "monster_2", "monster_3", "monster_4", "monster_5"};
  // Positions count from 0 but columns from 1, so pos 4 reads monster_5.
  if (pos < 0 || pos > 4) return false;
  return getInt(-1, kColumns[pos]) != 0;
}
