// Lines of the VIP rights page of each VIP level.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

// One object shows one row at a time and can be reused by calling initVipRight again.
class VipRightDB : public BaseDB {
 public:
  // Selects nothing; initVipRight does that.
  VipRightDB() = default;

  // Differs from the class name, so search for this name when changing the table.
  std::string getDBName() const override { return "vip_info_1"; }

  void initVipRight(int id);

  std::string getLabel1(int index = -1) const;
  std::string getLabel2(int index = -1) const;
  std::string getLabel3(int index = -1) const;
  std::string getLabel4(int index = -1) const;
  std::string getLabel5(int index = -1) const;
  std::string getLabel6(int index = -1) const;
  std::string getLabel7(int index = -1) const;
  std::string getLabel8(int index = -1) const;
  std::string getLabel9(int index = -1) const;
};
