// Equipment stars: points and costs to reach the next star and the attribute multiplier at each.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class EquipmentUpDB : public BaseDB {
 public:
  EquipmentUpDB() = default;
  EquipmentUpDB(int equipmentId, int star);

  std::string getDBName() const override { return "equipment_up"; }

  int getNextStart(int index = -1) const;
  int getNextStarRemaining(int index = -1) const;
  int getNeedGold(int index = -1) const;
  int getNeedDiamond(int index = -1) const;
  double getAddPropertyTimes(int index = -1) const;
};
