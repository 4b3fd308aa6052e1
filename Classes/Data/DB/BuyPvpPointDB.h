// Diamond cost of each arena point purchase of the day.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class BuyPvpPointDB : public BaseDB {
 public:
  BuyPvpPointDB() = default;
  explicit BuyPvpPointDB(int id);

  std::string getDBName() const override { return "buy_pvp_point"; }

  int getNeedDiamond(int index = -1) const;
};
