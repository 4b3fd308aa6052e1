// Gold purchases for diamonds by VIP level: daily limit, cost and gold of each purchase.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class VipBuyGoldDB : public BaseDB {
 public:
  VipBuyGoldDB() = default;

  std::string getDBName() const override { return "buy_gold"; }

  // Every purchase row of a VIP level (multi-row)
  void initLimitGold(int vipLevel);
  void initPayGoldToSequence(int id);
  // The last row of the group that row id belongs to
  void initGetGroup(int id);

  int getID(int index = -1) const;
  int getVipLevel(int index = -1) const;
  int getGroup(int index = -1) const;
  int getLimit(int index = -1) const;
  int getCost(int index = -1) const;
  int getCount(int index = -1) const;
};
