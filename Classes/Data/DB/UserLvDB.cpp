/*
 * Looks up a user_level row and serves its columns. The player level is itself the row id, so
 * UserLvDB(10) selects the row with id 10 before the getters read it.
 */
#include "Data/DB/UserLvDB.h"

UserLvDB::UserLvDB(int level) { lookupRow("id", level); }

int UserLvDB::getHeroLevel(int index) const { return getInt(index, "hero_level"); }
int UserLvDB::getNeedExperience(int index) const { return getInt(index, "need_experience"); }
int UserLvDB::getEnergyLmt(int index) const { return getInt(index, "energy_base_uplimit"); }
int UserLvDB::getAddEnergy(int index) const { return getInt(index, "add_energy"); }
std::string UserLvDB::getInfo1(int index) const { return getString(index, "info_1"); }
std::string UserLvDB::getInfo2(int index) const { return getString(index, "info_2"); }
