/*
 * Shows the energy details and keeps their times current with a one-second timer. init fills in
 * the purchase count and allowance once; refresh then rewrites the server time and, until the
 * energy reaches its limit, the two countdowns. The seconds to the next point come from the
 * function given to create.
 */
#include "View/UI/UIEnergyTime.h"

#include <cstdio>

#include "App/Log.h"
#include "App/TimeDefault.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/Pool/UserPool.h"
#include "View/UI/UITop.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kLayout = "diamond_energy_time.json";
constexpr const char* kTick = "UIEnergyTime::clock";
}  // namespace

UIEnergyTime* UIEnergyTime::create(std::function<int()> countdown) {
  auto* popup = new UIEnergyTime();
  // Stored before init runs, because init already calls refresh, which reads it.
  popup->countdown_ = std::move(countdown);
  return engine::finishCreate(popup, &UIEnergyTime::init);
}

bool UIEnergyTime::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UIEnergyTime");
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  root_->setTouchEnabled(false);
  nowCount_ = widgetkit::find(root_, "now_energy_count_label", "UIEnergyTime");
  limitCount_ = widgetkit::find(root_, "limit_energy_count_label", "UIEnergyTime");
  nowTime_ = widgetkit::find(root_, "now_time_label", "UIEnergyTime");
  nextPoint_ = widgetkit::find(root_, "next_energy_piont_time_label", "UIEnergyTime");
  allPoints_ = widgetkit::find(root_, "all_energy_time_label", "UIEnergyTime");
  okPanel_ = widgetkit::find(root_, "ok_panel", "UIEnergyTime");
  showPanel_ = widgetkit::find(root_, "show_panel", "UIEnergyTime");
  // Without a usable value the pop-up still opens; at 0 the full-bar time equals the time to the
  // next point.
  secondsPerPoint_ = GameConfigDB::getIntValue("energy_automatic_add", 0);
  if (secondsPerPoint_ <= 0) Log::autoLog("UIEnergyTime: no usable \"energy_automatic_add\"");
  widgetkit::setText(nowCount_, std::to_string(UserPool::getInstance()->buy_energy_count));
  widgetkit::setText(limitCount_, std::to_string(UITop::energyAllowance()));
  // Fills the labels at once, as the timer first fires a second later.
  refresh();
  schedule([this](float) { refresh(); }, 1.0f, kTick);
  return true;
}

std::string UIEnergyTime::formatSeconds(int seconds) {
  // Negative input shows as 00:00:00. 3725 gives 01:02:05, and 360000 gives 100:00:00.
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return text;
}

void UIEnergyTime::refresh() {
  widgetkit::setText(nowTime_, TimeDefault::getInstance()->getServerTimeHMS());
  if (full_) return;
  const UserPool* user = UserPool::getInstance();
  const int limit = UITop::energyLimit();
  if (user->energy >= limit) {
    // From here on, later refreshes update only the server time.
    full_ = true;
    if (okPanel_) okPanel_->setVisible(true);
    if (showPanel_) showPanel_->setVisible(false);
    return;
  }
  if (okPanel_) okPanel_->setVisible(false);
  if (showPanel_) showPanel_->setVisible(true);
  const int next = countdown_ ? countdown_() : 0;
  widgetkit::setText(nextPoint_, formatSeconds(next));
  // counts the point under way once more, as the bar always has
  const long long all = next + static_cast<long long>(limit - user->energy) * secondsPerPoint_;
  widgetkit::setText(allPoints_, formatSeconds(all > 0x7fffffff ? 0x7fffffff : static_cast<int>(all)));
}
