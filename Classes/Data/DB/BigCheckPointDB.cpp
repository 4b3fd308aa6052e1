/*
 * Reads one check_point_big row looked up by map_id, and decides from a fixed weekday rule,
 * without the table, whether a hall is open.
 */
#include "Data/DB/BigCheckPointDB.h"

BigCheckPointDB::BigCheckPointDB(int mapId) { lookupRow("map_id", mapId); }

int BigCheckPointDB::getID(int index) const { return getInt(index, "id"); }
int BigCheckPointDB::getMapID(int index) const { return getInt(index, "map_id"); }
std::string BigCheckPointDB::getName(int index) const { return getString(index, "name"); }
std::string BigCheckPointDB::getDescription(int index) const { return getString(index, "description"); }
std::string BigCheckPointDB::getInfo(int index) const { return getString(index, "info"); }

bool BigCheckPointDB::isOpenOnWeekday(int bigId, int weekday) {
  if (weekday < 0 || weekday > 6) return false;
  if (weekday == 0) return true;
  // Sunday has already returned, so only 1 to 6 arrive: 101 gets 1, 3 and 5, and 103 gets 2 and 5.
  switch (bigId) {
    case 101:
      return weekday % 2 == 1;
    case 102:
      return weekday % 2 == 0;
    case 103:
      return weekday % 3 == 2;
    case 104:
      return weekday % 3 == 1;
    case 105:
      return weekday % 3 == 0;
    default:
      return true;
  }
}
