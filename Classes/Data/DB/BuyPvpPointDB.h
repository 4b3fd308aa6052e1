// Diamond cost of each arena point purchase of the day (row n = the day's
// n-th purchase). Read by the arena screen and the reference server.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class BuyPvpPointDB : public BaseDB {
 public:
  BuyPvpPointDB() = default;
  explicit BuyPvpPointDB(int id);

  std::string getDBName() const override { return "buy_pvp_point"; }

  // Battles one purchase restores: the number the purchase dialog promises
  // and the server grants.
  static constexpr int kBattlesPerPurchase = 5;

  int getNeedDiamond(int index = -1) const;
};
