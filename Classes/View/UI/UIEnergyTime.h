// The energy pop-up ("diamond_energy_time.json") shown while the top bar's
// energy area is held: today's purchases and allowance, the server time,
// and while energy is below the limit the time to the next point and to a
// full bar. A child of UITop; refreshed every second. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

class UIEnergyTime : public engine::ui::Widget {
 public:
  // `countdown` gives the seconds to the next energy point (the top bar's).
  static UIEnergyTime* create(std::function<int()> countdown);
  bool init() override;

  // "%02d:%02d:%02d" of a number of seconds (hours may pass 99).
  static std::string formatSeconds(int seconds);
  // One refresh, as every second does.
  void refresh();

 private:
  std::function<int()> countdown_;
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* nowCount_ = nullptr;
  engine::ui::Widget* limitCount_ = nullptr;
  engine::ui::Widget* nowTime_ = nullptr;
  engine::ui::Widget* nextPoint_ = nullptr;
  engine::ui::Widget* allPoints_ = nullptr;
  engine::ui::Widget* okPanel_ = nullptr;
  engine::ui::Widget* showPanel_ = nullptr;
  int secondsPerPoint_ = 0;
  bool full_ = false;
};
