// The featured hero of each week: its fragment.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class HotDrawDb : public BaseDB {
 public:
  HotDrawDb() = default;
  explicit HotDrawDb(int id);

  std::string getDBName() const override { return "vip_luck_draw"; }

  int getHeroBroken(int index = -1) const;
};
