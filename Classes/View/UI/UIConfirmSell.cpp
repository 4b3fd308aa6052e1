/*
 * Lets the player choose how many of one bag item to sell, showing the matching total price, and
 * sends the sale. The window opens with a count of 1; the less, more and max buttons all go
 * through setCount, which keeps the count in range and rewrites both labels. Confirming sends the
 * item id and count, with the confirm button disabled while the request is under way. On success
 * the gold display is refreshed, the owner's callbacks run if the owner is still alive, and then
 * the pop-up closes itself.
 */
#include "View/UI/UIConfirmSell.h"

#include <algorithm>
#include <string>

#include "App/GameLayer.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/PackagePool.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kOwner = "UIConfirmSell";
constexpr const char* kHoldKey = "sell_hold";
constexpr const char* kRepeatKey = "sell_repeat";
}  // namespace

UIConfirmSell* UIConfirmSell::create(int itemId, bool isEquip) {
  return engine::finishCreate(new UIConfirmSell(), &UIConfirmSell::initWindow, itemId, isEquip);
}

bool UIConfirmSell::initWindow(int itemId, bool isEquip) {
  if (!PopUpWindow::init()) return false;
  setName(kOwner);
  itemId_ = itemId;
  engine::ui::Widget* root = widgetkit::loadInto(this, "bag_price.json");
  if (root == nullptr) return false;
  owned_ = PackagePool::getInstance()->getCount(itemId);
  std::string name;
  if (isEquip) {
    const EquipDB equipment(itemId);
    name = equipment.getName();
    price_ = equipment.getPrice();
  } else {
    const ItemDB item(itemId);
    name = item.getName();
    price_ = item.getPrice();
  }
  widgetkit::setText(widgetkit::find(root, "item_name_label", kOwner), name);
  widgetkit::setText(widgetkit::find(root, "item_count_label", kOwner),
                     "拥有" + std::to_string(owned_) + "件");
  widgetkit::setText(widgetkit::find(root, "one_price_gold__label", kOwner), std::to_string(price_));
  widgetkit::setText(widgetkit::find(root, "limit_count_label", kOwner), "最多" + std::to_string(owned_));
  if (engine::ui::Widget* panel = widgetkit::find(root, "item_panel", kOwner)) {
    if (TouchIcon* icon = isEquip ? TouchIcon::createEquip(itemId) : TouchIcon::createItem(itemId)) {
      icon->setIconSize(panel->getContentSize());
      panel->addChild(icon);
    }
  }
  countLabel_ = widgetkit::find(root, "count_label", kOwner);
  totalLabel_ = widgetkit::find(root, "total_price_gold__label", kOwner);
  for (const auto& [name_, by] : {std::make_pair("less_button", -1), std::make_pair("more_button", 1)}) {
    if (engine::ui::Widget* stepper = widgetkit::find(root, name_, kOwner)) {
      // A plain copy, because lambdas cannot capture a structured binding before C++20.
      const int delta = by;
      stepper->addTouchEventListener(
          [this, delta](engine::Ref*, TouchEventType type) { onStepper(type, delta); });
    }
  }
  widgetkit::onTouchEnded(widgetkit::find(root, "max_button", kOwner), [this] {
    SoundManager::getInstance()->playClickMusic();
    setCount(owned_);
  });
  soldButton_ = widgetkit::find(root, "sold_button", kOwner);
  widgetkit::onTouchEnded(soldButton_, [this] { onSold(); });
  closesOn(widgetkit::find(root, "close_button", kOwner));
  // Comes last, as setCount writes to the two labels found above and uses owned_ and price_.
  setCount(1);
  return true;
}

void UIConfirmSell::setOwnerCallbacks(std::function<void()> afterSale, std::function<void()> refreshList,
                                      std::weak_ptr<const void> guard) {
  // The guard starts out empty and so counts as expired: unless this is called, a sale runs
  // neither callback.
  afterSale_ = std::move(afterSale);
  refreshList_ = std::move(refreshList);
  ownerGuard_ = std::move(guard);
}

void UIConfirmSell::setCount(int count) {
  // Clamps to 1..owned_, with 1 as the floor even when nothing is owned. With 7 owned, 9 becomes 7
  // and 0 becomes 1; with 0 owned the count stays 1 and onSold closes without a request.
  count_ = std::max(1, std::min(count, std::max(1, owned_)));
  widgetkit::setText(countLabel_, std::to_string(count_));
  widgetkit::setText(totalLabel_, std::to_string(count_ * price_));
}

void UIConfirmSell::step(int by) { setCount(count_ + by); }

void UIConfirmSell::onStepper(TouchEventType type, int by) {
  switch (type) {
    case TouchEventType::BEGAN:
      SoundManager::getInstance()->playClickMusic();
      stopRepeat();
      // The hold timer fires once and starts the repeating one, so a release before kHoldSeconds
      // gives the single step of ENDED and no repeats. After a longer hold the release still adds
      // its own step.
      scheduleOnce(
          [this, by](float) { schedule([this, by](float) { step(by); }, kRepeatSeconds, kRepeatKey); },
          kHoldSeconds, kHoldKey);
      return;
    case TouchEventType::ENDED:
      stopRepeat();
      step(by);
      return;
    case TouchEventType::CANCELED:
      stopRepeat();
      return;
    default:
      return;
  }
}

// Both keys are cleared because the touch may end while the hold is still pending or once the
// repeat is running.
void UIConfirmSell::stopRepeat() {
  unschedule(kHoldKey);
  unschedule(kRepeatKey);
}

void UIConfirmSell::onClose() {
  stopRepeat();
  PopUpWindow::onClose();
}

void UIConfirmSell::onSold() {
  // The disabled button marks a sale under way, so a second release cannot send the same sale
  // again.
  if (soldButton_ && !soldButton_->isEnabled()) return;
  SoundManager::getInstance()->playClickMusic();
  if (owned_ < 1) {
    close();
    return;
  }
  if (soldButton_) soldButton_->setEnabled(false);
  NetSellItem request;
  std::weak_ptr<const void> mine = guard();
  std::weak_ptr<const void> owner = ownerGuard_;
  std::function<void()> afterSale = afterSale_, refreshList = refreshList_;
  // Registered without a guard, so the gold display is refreshed even if the pop-up has gone by
  // then. For that reason the owner's callbacks are captured as copies, and `this` is used only
  // after `mine` proves to be alive.
  request.addCallFunc([this, mine, owner, afterSale, refreshList] {
    GameLayer::getInstance()->refreshUserGoldUI();
    if (!owner.expired()) {
      if (afterSale) afterSale();
      if (refreshList) refreshList();
    }
    if (!mine.expired()) close();
  });
  request.addFailedCallFunc(enableOnFailure(soldButton_), mine);
  request.doSellItem(itemId_, count_);
}
