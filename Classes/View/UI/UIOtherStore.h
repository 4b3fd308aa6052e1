// The arena ("pvp") and expedition ("pve") stores ("1_store.json"), paid in
// the arena's and the expedition's coins: the store's title and coin
// pictures, the coins held, the goods, restocked free daily at 18:00:00, and
// the paid refresh. Opened by the arena and expedition windows. Main thread
// only.
#pragma once

#include "Data/DB/ShopDB.h"
#include "View/UI/UIStoreWindow.h"

// The stores' types (0 normal, 1 arena, 2 expedition, 3 VIP).
using enum_Store_Type = ShopDB::StoreType;

class UIOtherStore : public UIStoreWindow {
 public:
  // Null (logged) for a type other than the arena's or the expedition's.
  static UIOtherStore* create(enum_Store_Type storeType);
  void refreshCurrencies() override;

 private:
  UIOtherStore() = default;
};
