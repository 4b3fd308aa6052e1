/*
 * Finds a row of the level curve by hero level, either in a new view or by refilling the shared
 * one, which drops the level loaded before.
 */
#include "Data/DB/HeroExpDB.h"

HeroExpDB::HeroExpDB(int level) { lookupRow("hero_level", level); }

HeroExpDB* HeroExpDB::getInstance() {
  static HeroExpDB* instance = new HeroExpDB();
  return instance;
}

void HeroExpDB::init(int level) { lookupRow("hero_level", level); }

int HeroExpDB::getExp(int index) const { return getInt(index, "need_experience"); }
int HeroExpDB::getNextLevel(int index) const { return getInt(index, "next_level"); }
int HeroExpDB::getHeroLevel(int index) const { return getInt(index, "hero_level"); }
