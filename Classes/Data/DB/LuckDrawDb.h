// Draw results: item type, id and count.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class LuckDrawDb : public BaseDB {
 public:
  LuckDrawDb() = default;
  explicit LuckDrawDb(int id);

  std::string getDBName() const override { return "luck_draw"; }

  int getItemType(int index = -1) const;
  int getItemID(int index = -1) const;
  int getItemCount(int index = -1) const;
};
