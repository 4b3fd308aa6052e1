// Player and VIP level at which each game function opens, and its locked text.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class FunctionLimitDB : public BaseDB {
 public:
  FunctionLimitDB() = default;
  explicit FunctionLimitDB(int id);

  std::string getDBName() const override { return "function_limit_level"; }

  int getUserLevelLimit(int index = -1) const;
  int getVipLevelLimit(int index = -1) const;
  std::string getDes(int index = -1) const;
};
