// The scripted first battle: heroes of each side (friends 1 the player, 0 the enemy).
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class GuideFightDB : public BaseDB {
 public:
  GuideFightDB() = default;
  // Every unit of one side (multi-row)
  explicit GuideFightDB(int friends);

  std::string getDBName() const override { return "first_battle"; }

  int getHeroID(int index = -1) const;
  int getLevel(int index = -1) const;
  int getStar(int index = -1) const;
  int getColor(int index = -1) const;
};
