// Background picture of each expedition stage.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class PVEMapDB : public BaseDB {
 public:
  PVEMapDB() = default;
  explicit PVEMapDB(int id);

  std::string getDBName() const override { return "pve_battle_map"; }

  std::string getBattleMap(int index = -1) const;
};
