// Energy purchases for diamonds: per VIP level and per purchase number.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class VipBuyEnergyDB : public BaseDB {
 public:
  VipBuyEnergyDB() = default;

  std::string getDBName() const override { return "buy_energy"; }

  void initLimitEnergy(int vipLevel);
  void initPayDiamondToSequence(int id);

  int getID(int index = -1) const;
  int getVipLevel(int index = -1) const;
  int getCost(int index = -1) const;
  int getCount(int index = -1) const;
};
