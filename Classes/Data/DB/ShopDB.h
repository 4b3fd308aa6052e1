// Store goods: which store, refresh group, goods kind, item, count, currency
// and price; and the restock schedule that the store windows and the game
// server share.
#pragma once

#include <string>
#include <vector>

#include "Data/DB/BaseDB.h"

class ShopDB : public BaseDB {
 public:
  // Store types, also the stores' order on the wire.
  enum StoreType : int { kNormal = 0, kPvp = 1, kPve = 2, kVip = 3 };
  // The arena, expedition and VIP stores restock every day at 18:00:00.
  static constexpr int kDailyRestockSecond = 18 * 3600;

  ShopDB() = default;
  explicit ShopDB(int id);
  // A row of the store's highest refresh group
  ShopDB(int storeType, int);
  // Reusable view, refilled by the init methods before each use.
  static ShopDB* getInstance();

  std::string getDBName() const override { return "normal_store"; }

  void init(int id);
  // A row of the store's highest refresh group
  void initWithStoreType(int storeType);

  int getID(int index = -1) const;
  int getStoreType(int index = -1) const;
  int getRefreshGroup(int index = -1) const;
  int getType(int index = -1) const;
  int getItemID(int index = -1) const;
  int getItemCount(int index = -1) const;
  int getCurrencyType(int index = -1) const;
  int getPrice(int index = -1) const;

  // The refresh group a paid refresh moves to: the one after `current`, or
  // 1 after the store's highest group; 1 as well when `current` is below 1.
  static int nextRefreshGroup(int current, int highest);
  // "normal", "pvp", "pve", "vip"; empty for any other type.
  static const char* storeName(int storeType);
  // Seconds of the day at which the store restocks for free, ascending: the
  // normal store at each time of `normalTimes` (refresh_store_time,
  // "hh:mm:ss,..."; malformed entries are skipped), the others at 18:00:00.
  static std::vector<int> restockTimes(int storeType, const std::string& normalTimes);
  // The first restock strictly after `secondOfDay`: its second of the day,
  // with `*tomorrow` set when every time of today has passed (then it is
  // the first time of the next day). -1 when there are no times.
  static int nextRestock(const std::vector<int>& times, int secondOfDay, bool* tomorrow);
};
