// One store goods ("store_tc.json"): its picture, name, count, description
// and price, and its buy button. The buy is checked against the store's
// currency (the shortage prompt, the gold exchange or a tip when short) and
// then sent once ("shop.buy_items"); after a failure the button stays off
// until the window is opened again. Opened by a store window's slot on a
// mask at z-order 999. Main thread only.
#pragma once

#include "View/UI/UIStoreWindow.h"

class UIStoreItem : public UIStorePopUp {
 public:
  // `storeItemId` is a normal_store id of the store type.
  static UIStoreItem* create(int storeItemId, int storeType);
  int getStoreItemId() const { return storeItemId_; }

 private:
  UIStoreItem() = default;
  bool initItem(int storeItemId, int storeType);
  void onBuy();

  int storeItemId_ = -1;
  int storeType_ = 0;
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* buyButton_ = nullptr;
};
