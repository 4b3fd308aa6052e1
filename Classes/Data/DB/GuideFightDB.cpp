/*
 * Loads all units of one side at once; callers pick a unit by passing its index to the getters.
 */
#include "Data/DB/GuideFightDB.h"

GuideFightDB::GuideFightDB(int friends) { lookupRows("friends", friends); }

int GuideFightDB::getHeroID(int index) const { return getInt(index, "hero_id"); }
int GuideFightDB::getLevel(int index) const { return getInt(index, "level"); }
int GuideFightDB::getStar(int index) const { return getInt(index, "star"); }
int GuideFightDB::getColor(int index) const { return getInt(index, "color"); }
