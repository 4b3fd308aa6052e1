// The paid refresh of a store ("refresh_store.json"): refresh_store_diamond
// diamonds for the store's next refresh group, after the highest group the
// first. Diamonds short, the diamond shortage prompt takes its place.
// Opened by a store window's refresh button on a mask at z-order 999. Main
// thread only.
#pragma once

#include <memory>

#include "Net/NetSocket/NetHandler.h"
#include "View/Widget/BaseUI.h"

class UIStoreWindow;

class UIRefreshStore : public BaseUI {
 public:
  static UIRefreshStore* create(int storeType);
  // The store told of the refresh; not owned, called back only while its
  // own guard lives.
  void setOwner(UIStoreWindow* owner);

  // The price and the group a refresh of the store now moves to.
  static int getCost();
  static int nextGroup(int storeType);

  void onClose() override;

 private:
  UIRefreshStore() = default;
  bool initWindow(int storeType);
  void onYes();
  void close();

  int storeType_ = 0;
  engine::ui::Widget* yesButton_ = nullptr;
  UIStoreWindow* owner_ = nullptr;
  std::weak_ptr<const void> ownerGuard_;
  NetCallbackOwner callbacks_;
};
