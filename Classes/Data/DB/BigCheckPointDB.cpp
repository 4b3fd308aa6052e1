#include "Data/DB/BigCheckPointDB.h"

BigCheckPointDB::BigCheckPointDB(int mapId) { lookupRow("map_id", mapId); }

int BigCheckPointDB::getID(int index) const { return getInt(index, "id"); }
int BigCheckPointDB::getMapID(int index) const { return getInt(index, "map_id"); }
std::string BigCheckPointDB::getName(int index) const { return getString(index, "name"); }
std::string BigCheckPointDB::getDescription(int index) const { return getString(index, "description"); }
std::string BigCheckPointDB::getInfo(int index) const { return getString(index, "info"); }
