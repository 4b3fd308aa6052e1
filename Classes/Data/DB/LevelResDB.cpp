/*
 * Loads one check_point_art row by id and reads its columns by name through the base class
 * getters.
 */
#include "Data/DB/LevelResDB.h"

LevelResDB::LevelResDB(int levelId) { lookupRow("id", levelId); }

std::string LevelResDB::getArt(int index) const { return getString(index, "art"); }
std::string LevelResDB::getMapArt(int index) const { return getString(index, "map_art"); }
int LevelResDB::getX(int index) const { return getInt(index, "x"); }
int LevelResDB::getY(int index) const { return getInt(index, "y"); }
int LevelResDB::getSubCheckPoint(int index) const { return getInt(index, "sub_check_point"); }

// Takes no row index: it passes -1, the default of the getters above. For example, n = 2 reads
// check_art_2.
std::string LevelResDB::getLevelBgIcon(int n) const {
  switch (n) {
    case 1:
      return getString(-1, "check_art_1");
    case 2:
      return getString(-1, "check_art_2");
    case 3:
      return getString(-1, "check_art_3");
    default:
      return std::string();
  }
}
