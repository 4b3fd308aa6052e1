/*
 * Loads the growth row of a hero and star, either into a fresh view or into the shared one.
 */
#include "Data/DB/StarDB.h"

StarDB::StarDB(int heroId, int star) { lookupRow("hero_id", heroId, "star", star); }

StarDB* StarDB::getInstance() {
  static StarDB* instance = new StarDB();
  return instance;
}

// Replaces the previous hero's row, so read its values before the next call.
void StarDB::init(int heroId, int star) { lookupRow("hero_id", heroId, "star", star); }

double StarDB::getStrongUp(int index) const { return getDouble(index, "strong_up"); }
double StarDB::getAgilityUp(int index) const { return getDouble(index, "agility_up"); }
double StarDB::getIntelligenceUp(int index) const { return getDouble(index, "intelligence_up"); }
