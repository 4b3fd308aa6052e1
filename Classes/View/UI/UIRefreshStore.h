// The paid refresh of a store ("refresh_store.json"): refresh_store_diamond
// diamonds for the store's next refresh group, after the highest group the
// first. Diamonds short, the diamond shortage prompt takes its place.
// Opened by a store window's refresh button on a mask at z-order 999. Main
// thread only.
#pragma once

#include "View/UI/UIStoreWindow.h"

class UIRefreshStore : public UIStorePopUp {
 public:
  static UIRefreshStore* create(int storeType);
  // The price and the group a refresh of the store now moves to.
  static int getCost();
  static int nextGroup(int storeType);

 private:
  UIRefreshStore() = default;
  bool initWindow(int storeType);
  void onYes();

  int storeType_ = 0;
  engine::ui::Widget* yesButton_ = nullptr;
};
