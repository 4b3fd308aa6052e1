// Selling one item of the bag ("bag_price.json"): how many (1 to the count
// owned; less and more step once on release and keep stepping every 0.2 s
// after being held for 1 s, max takes all), the unit and total price, and
// the sale ("shop.sell_item"). Opened by the bag on a mask at z-order 999.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "View/Widget/PopUpWindow.h"

class UIConfirmSell : public PopUpWindow {
 public:
  static constexpr float kHoldSeconds = 1.0f;
  static constexpr float kRepeatSeconds = 0.2f;

  static UIConfirmSell* create(int itemId, bool isEquip);
  // What the bag does after a sale (its information panel, its list), called
  // while `guard` lives.
  void setOwnerCallbacks(std::function<void()> afterSale, std::function<void()> refreshList,
                         std::weak_ptr<const void> guard);

  int getCount() const { return count_; }
  int getOwned() const { return owned_; }
  void onClose() override;

 private:
  UIConfirmSell() = default;
  bool initWindow(int itemId, bool isEquip);
  void step(int by);
  void setCount(int count);
  void onStepper(TouchEventType type, int by);
  void stopRepeat();
  void onSold();

  int itemId_ = -1;
  int owned_ = 0;
  int price_ = 0;
  int count_ = 1;
  engine::ui::Widget* countLabel_ = nullptr;
  engine::ui::Widget* totalLabel_ = nullptr;
  engine::ui::Widget* soldButton_ = nullptr;
  std::function<void()> afterSale_;
  std::function<void()> refreshList_;
  std::weak_ptr<const void> ownerGuard_;
};
