// Crafting recipes: one row per ingredient of a product. A product without rows cannot be crafted.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class ItemMixinDB : public BaseDB {
 public:
  ItemMixinDB() = default;
  // Every ingredient row of a product (multi-row)
  explicit ItemMixinDB(int productId);
  ItemMixinDB(int productId, int sequence);
  // Reusable view, refilled by the init methods before each use.
  static ItemMixinDB* getInstance();

  std::string getDBName() const override { return "mixin"; }

  // Every recipe row that uses an ingredient (multi-row)
  void initWithNeedItemID(int ingredientId);

  int getItemID(int index = -1) const;
  int getItemType(int index = -1) const;
  int getSequence(int index = -1) const;
  int getSubItemType(int index = -1) const;
  int getSubItemID(int index = -1) const;
  int getSubCount(int index = -1) const;
  int getGold(int index = -1) const;
};
