// What the four store windows share (UICityStore, UIOtherStore for the arena
// and the expedition, UIVipStore): the goods slots "image_%d" of their
// layout filled from the store's ShopPool entry in ascending goods id, the
// free restock asked for on opening when its stamp is due, the next restock
// time, the paid refresh (UIRefreshStore) and the goods window (UIStoreItem)
// a slot opens. Every success refills from ShopPool. Pushed on the city's
// window stack by the city and the arena and expedition windows; the back
// button pops it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Net/NetSocket/NetHandler.h"
#include "View/Widget/BaseUI.h"
#include "View/Widget/PopUpWindow.h"

class UIStoreWindow : public BaseUI {
 public:
  int getStoreType() const { return storeType_; }
  const std::vector<engine::ui::Widget*>& getSlots() const { return slots_; }
  // Fills the slots again from ShopPool and refreshes the currencies shown.
  void refillSlots();
  // After a purchase or a paid refresh (the goods and refresh windows).
  void onStoreChanged();
  // The currencies this window shows; the gold and diamonds of its own
  // labels, and what the city shows.
  virtual void refreshCurrencies();
  // The guard of this window's replies (for the windows it opens).
  std::weak_ptr<const void> guard() const { return owner_.guard(); }
  // True while the free restock asked on opening is out.
  bool isRestocking() const { return restocking_; }

  void onEnter() override;
  void onClose() override;

 protected:
  bool initStore(int storeType, const std::string& layoutFile);
  // Whether opening offers the junk sale (the city and VIP stores).
  virtual bool offersJunkSale() const { return false; }
  engine::ui::Widget* root() const { return root_; }

 private:
  void fillSlot(engine::ui::Widget* slot, int goodsId, bool bought);
  void onSlotTouched(engine::ui::Widget* slot, TouchEventType type);
  void askFreeRestock();
  void showRefreshTime();
  void onBack();

  int storeType_ = 0;
  engine::ui::Widget* root_ = nullptr;
  std::vector<engine::ui::Widget*> slots_;  // image_1, image_2, ... in the layout
  engine::ui::Widget* refreshTimeLabel_ = nullptr;
  bool opened_ = false;
  bool restocking_ = false;
  NetCallbackOwner owner_;
};

// The windows a store opens that change it (the goods window, the paid
// refresh): they tell their store after a success, while its own guard
// lives.
class UIStorePopUp : public PopUpWindow {
 public:
  // Not owned.
  void setOwner(UIStoreWindow* owner);

 protected:
  // A function that tells the store, to run in a reply callback.
  std::function<void()> ownerChanged() const;

 private:
  UIStoreWindow* owner_ = nullptr;
  std::weak_ptr<const void> ownerGuard_;
};
