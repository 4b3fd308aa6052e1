// Monsters of a check point by wave: the hero model each is built from and its level, star, colour.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class MonsterDB : public BaseDB {
 public:
  MonsterDB() = default;
  // Every monster of a check point (multi-row)
  explicit MonsterDB(int levelId);
  // The monsters of one wave (multi-row)
  MonsterDB(int levelId, int wave);

  std::string getDBName() const override { return "monster"; }

  int getCheckPointID(int index = -1) const;
  int getWave(int index = -1) const;
  int getHeroID(int index = -1) const;
  int getLevel(int index = -1) const;
  int getStar(int index = -1) const;
  int getColor(int index = -1) const;
  int getBoss(int index = -1) const;
  int getSee(int index = -1) const;

  // Number of waves (highest wave) of a check point; 0 without monsters.
  static int getMaxTurnByID(int levelId);
};
