/*
 * Runs a store window: it collects the goods slots from the layout, fills them from the store's
 * data in ShopPool and redraws them after a purchase or a restock. Each filled slot carries its
 * goods id as its tag, which is how a tap finds the goods to open. On first entering the stage the
 * window asks for a restock that is due and may offer to sell junk. Replies and pop-ups can
 * outlast the window, so they reach it through guards that onClose revokes.
 */
#include "View/UI/UIStoreWindow.h"

#include <string>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/ShopDB.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIRefreshStore.h"
#include "View/UI/UISellRubbish.h"
#include "View/UI/UIStoreItem.h"
#include "View/UI/UIStoreTools.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"

namespace {

constexpr const char* kOwner = "UIStoreWindow";
constexpr const char* kCountFont = "fonts/FZY4JW--GB1-0.ttf";
constexpr float kCountFontSize = 30;
constexpr float kPressedScale = 0.95f;
constexpr int kIconTag = 1;
const engine::Color3B kShortColour(255, 60, 60);

// What the player holds of the currency a goods is paid in.
int held(int storeType, int currencyType) {
  const UserPool* user = UserPool::getInstance();
  if (storeType == ShopDB::kPvp) return user->pvp_coins;
  if (storeType == ShopDB::kPve) return user->pve_coins;
  return currencyType == 1 ? user->diamond : user->golds;
}

void show(engine::ui::Widget* w, bool visible) {
  if (w) w->setVisible(visible);
}

}  // namespace

bool UIStoreWindow::initStore(int storeType, const std::string& layoutFile) {
  if (!BaseUI::init()) return false;
  storeType_ = storeType;
  root_ = widgetkit::loadInto(this, layoutFile);
  if (root_ == nullptr) return false;
  // Slots are numbered from 1 and the search stops at the first gap: a layout with image_1,
  // image_2 and image_4 yields two slots. Their order here is the order in which goods are placed.
  for (int i = 1;; ++i) {
    engine::ui::Widget* slot = engine::ui::Helper::seekWidgetByName(root_, "image_" + std::to_string(i));
    if (slot == nullptr) break;
    slot->setTouchEnabled(true);
    slot->addTouchEventListener(
        [this, slot](engine::Ref*, TouchEventType type) { onSlotTouched(slot, type); });
    slots_.push_back(slot);
  }
  if (slots_.empty()) Log::autoLog("%s: layout %s has no goods slots", kOwner, layoutFile.c_str());
  refreshTimeLabel_ = widgetkit::find(root_, "refresh_time_label", kOwner);
  widgetkit::onTouchEnded(widgetkit::find(root_, "back_button", kOwner), [this] { onBack(); });
  widgetkit::onTouchEnded(widgetkit::find(root_, "refresh_button", kOwner), [this] {
    SoundManager::getInstance()->playClickMusic();
    UIRefreshStore* window = UIRefreshStore::create(storeType_);
    if (window == nullptr) return;
    // The owner is set before the window is shown, so that whatever is done in it can be reported
    // back here.
    window->setOwner(this);
    UIManager::getInstance()->showBaseUIWithMask(window, 999);
  });
  refillSlots();
  showRefreshTime();
  return true;
}

void UIStoreWindow::onEnter() {
  BaseUI::onEnter();
  // Entering the stage can happen more than once for the same window; the restock request and the
  // junk offer belong to the first time only.
  if (opened_) return;
  opened_ = true;
  if (UIStoreTools::isStoreRefreshDue(storeType_)) askFreeRestock();
  if (offersJunkSale() && UIStoreTools::haveRubbish()) {
    if (UISellRubbish* sale = UISellRubbish::create(UIStoreTools::getRubbish())) {
      UIManager::getInstance()->showBaseUIWithMask(sale, 999);
    }
  }
}

void UIStoreWindow::onClose() { owner_.revoke(); }

void UIStoreWindow::onBack() {
  SoundManager::getInstance()->playReturnMusic();
  // The guards are revoked before the window is popped, so a reply that comes later finds them
  // expired and leaves the window alone.
  onClose();
  UIManager::getInstance()->popUI();
}

void UIStoreWindow::askFreeRestock() {
  // One restock request at a time; both the success and the failure reply release the latch.
  if (restocking_) return;
  restocking_ = true;
  // Copied so that the reply can save the stamp without reading a member of a window that may be
  // gone.
  const int type = storeType_;
  NetRefreshStore request;
  // The stamp moves on with the restock even when the window has closed.
  std::weak_ptr<const void> guard = owner_.guard();
  request.addCallFunc([this, guard, type] {
    // The steps above the guard check use no member and run in any case; those below it need the
    // living window. Without the new stamp the store would still count as due and ask again at the
    // next opening.
    UIStoreTools::saveStoreRefTime(type);
    GameLayer::getInstance()->refreshUserGoldUI();
    GameLayer::getInstance()->refreshUserCoinUI();
    if (guard.expired()) return;
    restocking_ = false;
    refillSlots();
    showRefreshTime();
  });
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        // The saved stamp is left as it was, so the restock remains due.
        restocking_ = false;
        return false;  // the standard tip; the next opening asks again
      },
      guard);
  request.doNetRefreshStore(ShopPool::getInstance()->getShop(storeType_).group,
                            ShopDB::storeName(storeType_));
}

void UIStoreWindow::showRefreshTime() {
  const std::string next = UIStoreTools::getStoreRefTime(storeType_);
  // A full stamp has 19 characters and its time of day starts at position 11:
  // "2024:05:07:12:30:00" shows as "12:30:00". A shorter text, such as the empty one of a store
  // without a schedule, is shown unchanged.
  widgetkit::setText(refreshTimeLabel_, next.size() >= 19 ? next.substr(11, 8) : next);
}

void UIStoreWindow::refillSlots() {
  const ShopPool::Store& store = ShopPool::getInstance()->getShop(storeType_);
  size_t i = 0;
  // Goods take the slots in the container's order. With five goods and three slots, the last two
  // are dropped and the fourth is named in the log.
  for (const auto& [goodsId, bought] : store.goods) {
    if (i >= slots_.size()) {
      Log::autoLog("%s: store %d has more goods than its %zu slots; goods %d and later not shown", kOwner,
                   storeType_, slots_.size(), goodsId);
      break;
    }
    fillSlot(slots_[i++], goodsId, bought);
  }
  // Slots left over are hidden, not removed; fillSlot makes them visible again when a later
  // restock brings more goods.
  for (; i < slots_.size(); ++i) slots_[i]->setVisible(false);
  refreshCurrencies();
}

void UIStoreWindow::fillSlot(engine::ui::Widget* slot, int goodsId, bool bought) {
  const ShopDB goods(goodsId);
  slot->setVisible(true);
  // onSlotTouched reads this tag at the moment of the tap, so a refilled slot opens its new goods
  // without a new listener.
  slot->setTag(goodsId);
  slot->setScale(1);
  if (goods.isEmpty()) Log::autoLog("%s: goods %d has no normal_store row", kOwner, goodsId);
  widgetkit::setText(widgetkit::find(slot, "item_label", kOwner),
                     UIStoreTools::getStoreItemName(goods.getType(), goods.getItemID()));
  const int currency = goods.getCurrencyType();
  engine::ui::Widget* price = widgetkit::find(slot, "item_price_label", kOwner);
  widgetkit::setText(price, std::to_string(goods.getPrice()));
  // Both colours are set explicitly because slots are reused: a price shown as short must turn
  // white again once the player can pay.
  if (price)
    price->setColor(held(storeType_, currency) < goods.getPrice() ? kShortColour : engine::Color3B::WHITE);
  engine::ui::Widget* gold = engine::ui::Helper::seekWidgetByName(slot, "gold_image");
  engine::ui::Widget* diamond = engine::ui::Helper::seekWidgetByName(slot, "diamond_image");
  auto* coin =
      dynamic_cast<engine::ui::ImageView*>(engine::ui::Helper::seekWidgetByName(slot, "currency_image"));
  // At most one of the three coin pictures is visible: type 0 shows the gold one, type 1 the
  // diamond one, and another type loads its own picture into currency_image. A layout may lack any
  // of them.
  const bool other = currency != 0 && currency != 1;
  show(gold, currency == 0);
  show(diamond, currency == 1);
  if (coin) {
    coin->setVisible(other);
    if (other) coin->loadTexture(UIStoreTools::getCurrencyImg(currency));
  }
  if (engine::ui::Widget* panel = widgetkit::find(slot, "item_panel", kOwner)) {
    // The icon of the previous filling goes first, or icons would pile up with each refill. The
    // count label is the icon's child and goes with it.
    panel->removeChildByTag(kIconTag);
    if (TouchIcon* icon = TouchIcon::create(goods.getItemID())) {
      icon->setIconSize(panel->getContentSize());
      icon->setTag(kIconTag);
      icon->setName("goods_icon");
      panel->addChild(icon);
      if (goods.getItemCount() > 1) {
        engine::ui::Text* count =
            widgetkit::text(std::to_string(goods.getItemCount()), kCountFont, kCountFontSize);
        count->setName("goods_count_label");
        // Anchored by its lower right corner at the panel's lower right, so longer numbers grow to
        // the left and stay inside.
        count->setAnchorPoint(engine::Vec2(1, 0));
        count->setPosition(panel->getContentSize().width, 0);
        icon->addChild(count, 3);
      }
    }
  }
  show(widgetkit::find(slot, "not_item_image", kOwner), bought);
}

void UIStoreWindow::onSlotTouched(engine::ui::Widget* slot, TouchEventType type) {
  switch (type) {
    case TouchEventType::BEGAN:
      slot->setScale(kPressedScale);
      return;
    case TouchEventType::CANCELED:
      slot->setScale(1);
      return;
    case TouchEventType::ENDED: {
      // Springs back from the pressed scale over 0.05 seconds, while a cancelled touch resets it
      // at once.
      slot->runAction(engine::ScaleTo::create(0.05f, 1.0f));
      SoundManager::getInstance()->playClickMusic();
      UIStoreItem* window = UIStoreItem::create(slot->getTag(), storeType_);
      if (window == nullptr) return;
      window->setOwner(this);
      UIManager::getInstance()->showBaseUIWithMask(window, 999);
      return;
    }
    default:
      return;
  }
}

// Pop-ups reach this through the function made by ownerChanged. The slots are refilled even if the
// goods are the same, since the bought marks and the price colours depend on the new balances.
void UIStoreWindow::onStoreChanged() {
  GameLayer::getInstance()->refreshUserGoldUI();
  GameLayer::getInstance()->refreshUserCoinUI();
  refillSlots();
}

void UIStoreWindow::refreshCurrencies() {
  const UserPool* user = UserPool::getInstance();
  // Looked up on each call and skipped when absent, so a layout need not show both balances.
  if (auto* gold = engine::ui::Helper::seekWidgetByName(root_, "gold_count_label"))
    widgetkit::setText(gold, std::to_string(user->golds));
  if (auto* diamond = engine::ui::Helper::seekWidgetByName(root_, "diamond_count_label"))
    widgetkit::setText(diamond, std::to_string(user->diamond));
}

void UIStorePopUp::setOwner(UIStoreWindow* owner) {
  owner_ = owner;
  // The raw pointer is only usable together with this guard. A null owner gets an empty guard,
  // which counts as expired.
  ownerGuard_ = owner ? owner->guard() : std::weak_ptr<const void>();
}

// The returned function holds copies of the pointer and the guard instead of this pop-up, so a
// request may keep it and call it after the pop-up is destroyed. If the store window has closed by
// then, it does nothing.
std::function<void()> UIStorePopUp::ownerChanged() const {
  UIStoreWindow* owner = owner_;
  std::weak_ptr<const void> guard = ownerGuard_;
  return [owner, guard] {
    if (owner != nullptr && !guard.expired()) owner->onStoreChanged();
  };
}
