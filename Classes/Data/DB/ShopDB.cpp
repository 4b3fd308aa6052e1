#include "Data/DB/ShopDB.h"

ShopDB::ShopDB(int id) { lookupRow("id", id); }

ShopDB::ShopDB(int storeType, int) {
  lookupSql(Fill::Exec,
            "SELECT * FROM normal_store WHERE store_type=? AND refresh_group=(SELECT MAX(refresh_group) FROM "
            "normal_store WHERE store_type=?) LIMIT 1;",
            {storeType, storeType}, "store_type=" + std::to_string(storeType));
}

ShopDB* ShopDB::getInstance() {
  static ShopDB* instance = new ShopDB();
  return instance;
}

void ShopDB::init(int id) { lookupRow("id", id); }

void ShopDB::initWithStoreType(int storeType) {
  lookupSql(Fill::Exec,
            "SELECT * FROM normal_store WHERE store_type=? AND refresh_group=(SELECT MAX(refresh_group) FROM "
            "normal_store WHERE store_type=?) LIMIT 1;",
            {storeType, storeType}, "store_type=" + std::to_string(storeType));
}

int ShopDB::getID(int index) const { return getInt(index, "id"); }
int ShopDB::getStoreType(int index) const { return getInt(index, "store_type"); }
int ShopDB::getRefreshGroup(int index) const { return getInt(index, "refresh_group"); }
int ShopDB::getType(int index) const { return getInt(index, "type"); }
int ShopDB::getItemID(int index) const { return getInt(index, "item_id"); }
int ShopDB::getItemCount(int index) const { return getInt(index, "item_count"); }
int ShopDB::getCurrencyType(int index) const { return getInt(index, "currency_type"); }
int ShopDB::getPrice(int index) const { return getInt(index, "price"); }
