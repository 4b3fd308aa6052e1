/*
 * Shows the player's gold, diamonds and energy, and keeps the energy up to date while it is below
 * its limit. A one-second tick waits for the moment the next point is due, then stops and asks the
 * server; starting the countdown again is left to startRevertEnergy(). The due time, the hold time
 * after an unhelpful answer and the latch for a request under way together keep requests from
 * piling up. Touches lead to the gold exchange, the energy purchase or a small countdown popup.
 */
#include "View/UI/UITop.h"

#include <algorithm>
#include <string>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/UserLvDB.h"
#include "Data/DB/VipBuyEnergyDB.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/CityScreens.h"
#include "View/UI/UIEnergyTime.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UINoEnergyPrompt.h"
#include "View/UI/UIPayEnergy.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/platform/DeviceClock.h"

namespace {

constexpr const char* kLayout = "city_top.json";
constexpr const char* kTick = "UITop::energy";
constexpr int64_t kSecond = 1000000;
// A failed refresh, or a reply that says the point is already due, is asked
// again only after this long, so a disagreement with the server can never
// turn into a request per frame.
constexpr int64_t kRetryMicros = 30 * kSecond;
// A refresh whose reply never came (a lost connection) stops holding the
// latch after this long.
constexpr int64_t kStaleRefreshMicros = 60 * kSecond;

int64_t nowMicros() { return engine::DeviceClock::get()->microsecondsSinceEpoch(); }

}  // namespace

UITop* UITop::create() { return engine::finishCreate(new UITop(), &UITop::init); }

bool UITop::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UITop");
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  root_->setTouchEnabled(false);
  goldButton_ = widgetkit::find(root_, "gold_Button", "UITop");
  foodButton_ = widgetkit::find(root_, "food_Button", "UITop");
  goldLabel_ = widgetkit::find(root_, "gold_label", "UITop");
  diamondLabel_ = widgetkit::find(root_, "rmb_label", "UITop");
  nowFoodLabel_ = widgetkit::find(root_, "now_food_label", "UITop");
  limitFoodLabel_ = widgetkit::find(root_, "limit_food_label", "UITop");
  energyPanel_ = widgetkit::find(root_, "button_panel", "UITop");
  if (goldButton_) {
    goldButton_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchGold(s, t); });
  }
  if (foodButton_) {
    foodButton_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchFood(s, t); });
  }
  if (energyPanel_) {
    energyPanel_->setTouchEnabled(true);
    energyPanel_->addTouchEventListener(
        [this](engine::Ref* s, TouchEventType t) { onTouchEnergyPanel(s, t); });
  }
  refreshGold();
  refreshCoin();
  doRefreshStrength();
  return true;
}

void UITop::onEnter() {
  engine::ui::Widget::onEnter();
  refreshCoin();
  refreshGold();
  // Asks on every entry. If init() has just sent a request because a point was due, the latch
  // turns this one into a no-op.
  requestRefresh();
}

void UITop::refreshGold() { widgetkit::setText(goldLabel_, std::to_string(UserPool::getInstance()->golds)); }

// The value shown here is the pool's diamond count; gold has its own refresh above.
void UITop::refreshCoin() {
  widgetkit::setText(diamondLabel_, std::to_string(UserPool::getInstance()->diamond));
}

int UITop::energyLimit() { return UserLvDB(UserPool::getInstance()->getUserLv()).getEnergyLmt(); }

// The row is looked up by VIP level, and its id is itself the number of energy purchases allowed.
int UITop::energyAllowance() {
  VipBuyEnergyDB row;
  row.initLimitEnergy(UserPool::getInstance()->vip_level);
  return row.getID();
}

void UITop::doRefreshStrength() {
  widgetkit::setText(nowFoodLabel_, std::to_string(UserPool::getInstance()->energy));
  widgetkit::setText(limitFoodLabel_, std::to_string(energyLimit()));
  startRevertEnergy();
}

// Safe to call repeatedly: the old tick is removed first, so at most one runs. At full energy a
// due time of 0 marks that nothing is being counted.
void UITop::startRevertEnergy() {
  unschedule(kTick);
  if (UserPool::getInstance()->energy >= energyLimit()) {
    dueMicros_ = 0;
    return;
  }
  // The later of the two times wins. If the point was due 10 seconds ago but a hold ends in 30
  // seconds, the countdown runs for 30 seconds instead of asking at once.
  dueMicros_ = std::max(UserPool::getInstance()->getEnergyDueMicros(), holdUntilMicros_);
  if (nowMicros() >= dueMicros_) {
    // due already (a start value of 0 or less): no second to wait
    requestRefresh();
    return;
  }
  scheduleTick();
}

void UITop::scheduleTick() {
  schedule([this](float) { tick(); }, 1.0f, kTick);
}

void UITop::tick() {
  // Checked on each tick, since energy can also reach the limit by other means, such as a
  // purchase, while the countdown runs.
  if (UserPool::getInstance()->energy >= energyLimit()) {
    unschedule(kTick);
    dueMicros_ = 0;
    return;
  }
  if (nowMicros() < dueMicros_) return;
  // Stopped before asking, or the tick would call again every second until the reply arrives.
  unschedule(kTick);
  requestRefresh();
}

int UITop::getEnergyCountdown() const {
  if (dueMicros_ == 0) return 0;
  const int64_t left = dueMicros_ - nowMicros();
  if (left <= 0) return 0;
  // Rounds up so that 0 appears only once the point is due: 1,500,000 microseconds left show as 2
  // seconds, and a single microsecond still shows as 1.
  return static_cast<int>((left + kSecond - 1) / kSecond);
}

bool UITop::isCountdownRunning() const { return isScheduled(kTick); }

void UITop::requestRefresh() {
  const int64_t now = nowMicros();
  // A request sent 59 seconds ago still blocks a new one; from 60 seconds on it is taken for lost
  // and replaced.
  if (refreshing_ && now - lastRefreshMicros_ < kStaleRefreshMicros) return;
  refreshing_ = true;
  lastRefreshMicros_ = now;
  NetRefreshEnergy request;
  request.addCallFunc(
      [this] {
        // The latch and the hold are settled before the display refresh at the end, so a countdown
        // restarted from there sees the new values and may send a request again.
        refreshing_ = false;
        holdUntilMicros_ = 0;
        UserPool* user = UserPool::getInstance();
        // Below the limit with no seconds remaining, the next point would count as due at once and
        // each reply would trigger another request; the hold breaks that loop.
        if (user->energy < energyLimit() && user->energy_remain_seconds <= 0) {
          Log::autoLog(
              "UITop: energy %d is below the limit %d but the server has no point due; asking again later",
              user->energy, energyLimit());
          holdUntilMicros_ = nowMicros() + kRetryMicros;
        }
        GameLayer::getInstance()->refreshUserEnergyUI();
      },
      owner_.guard());
  request.addFailedCallFunc(
      [this](int status, const std::string&) {
        refreshing_ = false;
        // the standard tip (and for status 5 the way back to the login
        // scene) still applies; the countdown tries again later
        Log::autoLog("UITop: energy refresh failed (status %d)", status);
        // Has to be set before startRevertEnergy(), which reads it; otherwise a due time already
        // past would send the next request immediately.
        holdUntilMicros_ = nowMicros() + kRetryMicros;
        startRevertEnergy();
        return false;
      },
      owner_.guard());
  request.doNetRefreshEnergy();
}

void UITop::onTouchGold(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  UINewBee::getInstance()->doNewbeeTwelve(121, goldButton_);
  if (!LogicHelper::getInstance()->isFunctionOpen(8, true)) return;
  auto& open = cityScreens().openPayGold;
  if (!open) {
    Log::autoLog("UITop: the gold exchange could not be opened; staying in the city");
    return;
  }
  open();
}

void UITop::onTouchFood(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  showEnergyPurchase();
}

void UITop::showEnergyPurchase() {
  engine::Node* window = nullptr;
  // With an allowance of 2, the purchase is offered at counts 0 and 1, and the prompt appears from
  // 2 on.
  if (UserPool::getInstance()->buy_energy_count >= energyAllowance()) {
    window = UINoEnergyPrompt::create();
  } else {
    window = UIPayEnergy::create();
  }
  UIManager::getInstance()->showUIWithMask(window, 999, true);
}

void UITop::onTouchEnergyPanel(engine::Ref*, TouchEventType type) {
  if (type == TouchEventType::BEGAN) {
    SoundManager::getInstance()->playClickMusic();
    // Clears a popup left over from a touch whose end never arrived, before its pointer is
    // overwritten.
    if (popup_ != nullptr) popup_->removeFromParent();
    // The popup receives a function and not a number, so it can read the current countdown for as
    // long as it is open.
    popup_ = UIEnergyTime::create([this] { return getEnergyCountdown(); });
    if (popup_ == nullptr) return;
    // under the energy area, inside the screen
    const engine::Vec2 at = energyPanel_->convertToWorldSpace(engine::Vec2(0, 0));
    // Worked out in world space, then converted because the popup becomes a child of this widget.
    // With the panel's corner at (400, 600) and a popup 100 high, it lands at (340, 494), leaving
    // a gap of 6 below the panel.
    popup_->setPosition(
        convertToNodeSpace(engine::Vec2(at.x - 60, at.y - popup_->getContentSize().height - 6)));
    addChild(popup_, 10);
  } else if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) {
    if (popup_ != nullptr) popup_->removeFromParent();
    // Reset so that a later touch does not try to remove a popup that is already gone.
    popup_ = nullptr;
  }
}
