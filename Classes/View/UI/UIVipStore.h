// The VIP store ("3_store.json"): its goods, restocked free daily at
// 18:00:00, the paid refresh, and the junk sale offered on opening. Main
// thread only.
#pragma once

#include "View/UI/UIStoreWindow.h"

class UIVipStore : public UIStoreWindow {
 public:
  static UIVipStore* create();

 protected:
  bool offersJunkSale() const override { return true; }

 private:
  UIVipStore() = default;
};
