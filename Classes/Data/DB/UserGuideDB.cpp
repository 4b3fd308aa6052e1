#include "Data/DB/UserGuideDB.h"

UserGuideDB::UserGuideDB(int id) { lookupRow("id", id); }

std::string UserGuideDB::getHeros(int index) const { return getString(index, "heros"); }
