// Skill point purchases: per VIP level and per purchase number.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class BuySkillPointDB : public BaseDB {
 public:
  BuySkillPointDB() = default;
  explicit BuySkillPointDB(int vipLevel);
  BuySkillPointDB(int id, int);

  std::string getDBName() const override { return "buy_skill_point"; }

  int getID(int index = -1) const;
  int getVipLevel(int index = -1) const;
  int getLimit(int index = -1) const;
  int getCost(int index = -1) const;
  int getCount(int index = -1) const;
};
