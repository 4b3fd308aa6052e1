// The energy purchase ("diamond_energy.json"): the diamonds the next
// purchase costs, the energy it gives and today's purchases left; buying
// sends "shop.buy_energy". Opened from the top bar's energy button on an
// animated mask at z-order 999. Main thread only.
#pragma once

#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

class UIPayEnergy : public engine::ui::Widget {
 public:
  static UIPayEnergy* create();
  bool init() override;

  // Labels from the pools and the buy_energy rows.
  void refresh();
  // True while a purchase is out (the buy button takes no touch).
  bool isBusy() const { return busy_; }

 private:
  void onTouchYes(engine::Ref* sender, TouchEventType type);
  void onTouchNo(engine::Ref* sender, TouchEventType type);
  void close();

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* yesButton_ = nullptr;
  engine::ui::Widget* costLabel_ = nullptr;
  engine::ui::Widget* leftLabel_ = nullptr;
  engine::ui::Widget* energyLabel_ = nullptr;
  int cost_ = 0;
  int left_ = 0;
  bool busy_ = false;
  NetCallbackOwner owner_;
};
