// Guide hints: text, side and position of each.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class GuideCheckDB : public BaseDB {
 public:
  GuideCheckDB() = default;
  explicit GuideCheckDB(int id);

  std::string getDBName() const override { return "guide_check"; }

  std::string getText(int index = -1) const;
  int getLeftRight(int index = -1) const;
  int getX(int index = -1) const;
  int getY(int index = -1) const;
};
