// Items (materials, fragments, pages, supplies): kind, frame colour, price and use values.
// An empty view means the id is not an item.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class ItemDB : public BaseDB {
 public:
  ItemDB() = default;
  explicit ItemDB(int itemId);

  std::string getDBName() const override { return "item"; }

  int getItemID(int index = -1) const;
  std::string getIcon(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  int getType(int index = -1) const;
  int getColor(int index = -1) const;
  int getPrice(int index = -1) const;
  int getEquipmentUpNum(int index = -1) const;
  int getAddHeroExperience(int index = -1) const;
};
