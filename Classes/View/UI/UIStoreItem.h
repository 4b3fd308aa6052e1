// One store goods ("store_tc.json"): its picture, name, count, description
// and price, and its buy button. The buy is checked against the store's
// currency (the shortage prompt, the gold exchange or a tip when short) and
// then sent once ("shop.buy_items"); after a failure the button stays off
// until the window is opened again. Opened by a store window's slot on a
// mask at z-order 999. Main thread only.
#pragma once

#include <memory>

#include "Net/NetSocket/NetHandler.h"
#include "View/Widget/BaseUI.h"

class UIStoreWindow;

class UIStoreItem : public BaseUI {
 public:
  // `storeItemId` is a normal_store id of the store type.
  static UIStoreItem* create(int storeItemId, int storeType);
  // The store told of a purchase; not owned, called back only while its
  // own guard lives.
  void setOwner(UIStoreWindow* owner);

  void onClose() override;
  int getStoreItemId() const { return storeItemId_; }

 private:
  UIStoreItem() = default;
  bool initItem(int storeItemId, int storeType);
  void onBuy();
  void close();

  int storeItemId_ = -1;
  int storeType_ = 0;
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* buyButton_ = nullptr;
  UIStoreWindow* owner_ = nullptr;
  std::weak_ptr<const void> ownerGuard_;
  NetCallbackOwner callbacks_;
};
