// The city's top bar ("city_top.json"): gold, diamonds, energy now / limit,
// the gold exchange and energy purchase buttons, the energy pop-up while
// the energy area is held, and the energy countdown that asks the server
// for the regenerated energy when the next point is due. Created by UIMain
// and shown on GameLayer at z-order 999. Main thread only.
//
// The countdown runs to a deadline on the device clock (the server's report
// plus its seconds, UserPool::getEnergyDueMicros), so time spent in the
// background or under a battle is counted; at most one refresh request is
// out at a time.
#pragma once

#include <cstdint>

#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

class UIEnergyTime;

class UITop : public engine::ui::Widget {
 public:
  static UITop* create();
  bool init() override;
  // Refreshes diamonds and gold, then asks the server for the energy.
  void onEnter() override;

  void refreshGold();
  void refreshCoin();
  // Energy labels from UserPool, then the countdown again.
  void doRefreshStrength();
  // Starts (or stops, at the limit) the 1 s countdown; a point already due
  // is asked for at once.
  void startRevertEnergy();

  // Seconds to the next energy point, never below 0.
  int getEnergyCountdown() const;
  bool isCountdownRunning() const;
  // True while a "user.refresh_energy" request is out.
  bool isRefreshing() const { return refreshing_; }
  // The energy cap of the player's level ("energy_base_uplimit").
  static int energyLimit();
  // Today's energy purchases allowed at the player's VIP level (the id of
  // its buy_energy row).
  static int energyAllowance();

  engine::ui::Widget* getGoldButton() const { return goldButton_; }

 private:
  void onTouchGold(engine::Ref* sender, TouchEventType type);
  void onTouchFood(engine::Ref* sender, TouchEventType type);
  void onTouchEnergyPanel(engine::Ref* sender, TouchEventType type);
  void tick();
  void requestRefresh();
  void scheduleTick();

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* goldButton_ = nullptr;
  engine::ui::Widget* foodButton_ = nullptr;
  engine::ui::Widget* goldLabel_ = nullptr;
  engine::ui::Widget* diamondLabel_ = nullptr;
  engine::ui::Widget* nowFoodLabel_ = nullptr;
  engine::ui::Widget* limitFoodLabel_ = nullptr;
  engine::ui::Widget* energyPanel_ = nullptr;
  UIEnergyTime* popup_ = nullptr;  // a child while the energy area is held

  int64_t dueMicros_ = 0;          // device clock of the next point
  int64_t lastRefreshMicros_ = 0;  // when the last refresh was sent
  int64_t holdUntilMicros_ = 0;    // no refresh before this (after a failure)
  bool refreshing_ = false;
  NetCallbackOwner owner_;
};
