// Player levels: hero level cap, experience, energy cap and the level-up texts.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class UserLvDB : public BaseDB {
 public:
  UserLvDB() = default;
  explicit UserLvDB(int level);

  std::string getDBName() const override { return "user_level"; }

  int getHeroLevel(int index = -1) const;
  int getNeedExperience(int index = -1) const;
  int getEnergyLmt(int index = -1) const;
  int getAddEnergy(int index = -1) const;
  std::string getInfo1(int index = -1) const;
  std::string getInfo2(int index = -1) const;
};
