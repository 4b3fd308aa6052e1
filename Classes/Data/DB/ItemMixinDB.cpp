/*
 * Reads recipes in both directions: from a product to its ingredients, or from an ingredient to
 * the products that use it. Either way the rows have the same columns.
 */
#include "Data/DB/ItemMixinDB.h"

ItemMixinDB::ItemMixinDB(int productId) { lookupRows("item_id", productId); }

ItemMixinDB::ItemMixinDB(int productId, int sequence) {
  // Product and sequence together pick one ingredient row.
  lookupRow("item_id", productId, "sequence", sequence);
}

ItemMixinDB* ItemMixinDB::getInstance() {
  static ItemMixinDB* instance = new ItemMixinDB();
  return instance;
}

// Matches sub_item_id, so getItemID then gives the products, one per row index.
void ItemMixinDB::initWithNeedItemID(int ingredientId) { lookupRows("sub_item_id", ingredientId); }

int ItemMixinDB::getItemID(int index) const { return getInt(index, "item_id"); }
int ItemMixinDB::getItemType(int index) const { return getInt(index, "item_type"); }
int ItemMixinDB::getSequence(int index) const { return getInt(index, "sequence"); }
int ItemMixinDB::getSubItemType(int index) const { return getInt(index, "sub_item_type"); }
int ItemMixinDB::getSubItemID(int index) const { return getInt(index, "sub_item_id"); }
int ItemMixinDB::getSubCount(int index) const { return getInt(index, "sub_count"); }
int ItemMixinDB::getGold(int index) const { return getInt(index, "gold"); }
