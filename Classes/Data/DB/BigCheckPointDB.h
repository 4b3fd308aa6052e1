// Campaign chapters (maps): the texts of the locked-chapter window.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class BigCheckPointDB : public BaseDB {
 public:
  BigCheckPointDB() = default;
  explicit BigCheckPointDB(int mapId);

  std::string getDBName() const override { return "check_point_big"; }

  int getID(int index = -1) const;
  int getMapID(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  std::string getInfo(int index = -1) const;
};
