/*
 * Sells energy for diamonds, one purchase per tap. refresh() works out the price, the yield and
 * the purchases left from the user pool and the purchase table, and the buy handler decides with
 * those stored numbers. A tap either closes the window, sends the player to the diamond prompt or
 * sends one request, during which further buy taps are ignored. A successful reply refreshes the
 * numbers, so the next tap is priced for the following purchase.
 */
#include "View/UI/UIPayEnergy.h"

#include <algorithm>
#include <string>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/VipBuyEnergyDB.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIPayPrompt.h"
#include "View/UI/UITop.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kLayout = "diamond_energy.json";
}

UIPayEnergy* UIPayEnergy::create() { return engine::finishCreate(new UIPayEnergy(), &UIPayEnergy::init); }

bool UIPayEnergy::init() {
  if (!engine::ui::Widget::init()) return false;
  setName("UIPayEnergy");
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  yesButton_ = widgetkit::find(root_, "yes_button", "UIPayEnergy");
  costLabel_ = widgetkit::find(root_, "diamond_count_label", "UIPayEnergy");
  leftLabel_ = widgetkit::find(root_, "gold_count_label", "UIPayEnergy");
  energyLabel_ = widgetkit::find(root_, "energy_count_label", "UIPayEnergy");
  if (yesButton_) {
    yesButton_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchYes(s, t); });
  }
  if (Widget* no = widgetkit::find(root_, "no_button", "UIPayEnergy")) {
    no->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchNo(s, t); });
  }
  refresh();
  return true;
}

void UIPayEnergy::refresh() {
  const UserPool* user = UserPool::getInstance();
  const int allowance = UITop::energyAllowance();
  // Clamped so that a count above the allowance shows zero: with an allowance of 3 and 5 purchases
  // made, left_ is 0 and not -2.
  left_ = std::max(0, allowance - user->buy_energy_count);
  VipBuyEnergyDB next;
  // Rows are looked up by purchase number, counted from 1: after 2 purchases, row 3 gives the next
  // price and yield.
  next.initPayDiamondToSequence(user->buy_energy_count + 1);
  cost_ = next.getCost();
  widgetkit::setText(costLabel_, std::to_string(cost_));
  widgetkit::setText(energyLabel_, std::to_string(next.getCount()));
  widgetkit::setText(leftLabel_, UIHelper::getSlashFormatString(left_, allowance));
}

void UIPayEnergy::onTouchYes(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED || busy_) return;
  SoundManager::getInstance()->playClickMusic();
  if (left_ < 1) {
    close();
    return;
  }
  // cost_ dates from the last refresh(), while the diamonds are read from the pool at the moment
  // of the tap.
  if (UserPool::getInstance()->diamond < cost_) {
    UIPayPrompt::show(UIPayPrompt::kDiamondShort);
    close();
    return;
  }
  busy_ = true;
  if (yesButton_) yesButton_->setEnabled(false);
  NetBuyEnergy request;
  // The city's bars follow the purchase even when this window was closed
  // meanwhile; only the window's own part waits for the window.
  std::weak_ptr<const void> guard = owner_.guard();
  request.addCallFunc([this, guard] {
    GameLayer::getInstance()->refreshUserEnergyUI();
    GameLayer::getInstance()->refreshUserCoinUI();
    if (guard.expired()) return;
    busy_ = false;
    if (yesButton_) yesButton_->setEnabled(true);
    refresh();
  });
  // The guard goes with this callback because all of it touches the window. The labels stay as
  // they are, since a failed purchase leaves the count alone.
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        busy_ = false;
        if (yesButton_) yesButton_->setEnabled(true);
        return false;  // the standard tip
      },
      guard);
  request.doBuyEnergy();
}

void UIPayEnergy::onTouchNo(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playCancleMusic();
  close();
}

void UIPayEnergy::close() {
  // Expires the guard first, so a reply that arrives after closing still updates the city's bars
  // but leaves this window's members alone.
  owner_.revoke();
  UIManager::getInstance()->closeUIWithMask(this, true);
}
