// Guide steps: the hero list of each step.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class UserGuideDB : public BaseDB {
 public:
  UserGuideDB() = default;
  explicit UserGuideDB(int id);

  std::string getDBName() const override { return "user_guide"; }

  std::string getHeros(int index = -1) const;
};
