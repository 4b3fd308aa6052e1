/*
 * Reads store goods from normal_store and computes the restock schedule. The row getters depend on
 * a constructor or init method having filled the view, while the static helpers need no row.
 * restockTimes produces the sorted list that nextRestock searches.
 */
#include "Data/DB/ShopDB.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

ShopDB::ShopDB(int id) { lookupRow("id", id); }

ShopDB::ShopDB(int storeType, int) {
  // The subquery finds the highest refresh group of this store alone, so the store type is bound
  // twice.
  lookupSql(Fill::Exec,
            "SELECT * FROM normal_store WHERE store_type=? AND refresh_group=(SELECT MAX(refresh_group) FROM "
            "normal_store WHERE store_type=?) LIMIT 1;",
            {storeType, storeType}, "store_type=" + std::to_string(storeType));
}

ShopDB* ShopDB::getInstance() {
  // Created on the first call and shared by all callers, so a later init replaces the row an
  // earlier caller was reading.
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

int ShopDB::nextRefreshGroup(int current, int highest) {
  // With highest 3, current 2 gives 3 and current 3 wraps to 1. A highest of 0 also gives 1.
  if (current < 1 || current + 1 > highest) return 1;
  return current + 1;
}

const char* ShopDB::storeName(int storeType) {
  static const char* const names[] = {"normal", "pvp", "pve", "vip"};
  // The type is the array index, so the names must keep the order of StoreType.
  return storeType >= kNormal && storeType <= kVip ? names[storeType] : "";
}

std::vector<int> ShopDB::restockTimes(int storeType, const std::string& normalTimes) {
  if (storeType != kNormal) return {kDailyRestockSecond};
  std::vector<int> times;
  std::stringstream in(normalTimes);
  std::string part;
  while (std::getline(in, part, ',')) {
    int h = -1, m = -1, s = -1;
    char tail = 0;
    // The final %c catches leftover text: 09:00:00x converts four fields and is skipped, 09:00
    // converts only two. Trailing spaces are accepted.
    if (std::sscanf(part.c_str(), " %d:%d:%d %c", &h, &m, &s, &tail) != 3) continue;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) continue;
    // For example, 09:30:00 becomes 9 * 3600 + 30 * 60 = 34200.
    times.push_back(h * 3600 + m * 60 + s);
  }
  // Sorting comes first because unique removes only neighbouring duplicates, and nextRestock needs
  // ascending times.
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

int ShopDB::nextRestock(const std::vector<int>& times, int secondOfDay, bool* tomorrow) {
  *tomorrow = false;
  if (times.empty()) return -1;
  // upper_bound skips an equal time: with 32400 and 64800, second 32400 gives 64800, and second
  // 64800 gives 32400 tomorrow.
  auto next = std::upper_bound(times.begin(), times.end(), secondOfDay);
  if (next != times.end()) return *next;
  *tomorrow = true;
  return times.front();
}
