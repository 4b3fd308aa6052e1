/*
 * Fills a pop-up for one goods at creation and turns a tap on its buy button into a purchase
 * request. The tap reads the goods' row again and compares the price with what the player holds at
 * that moment. A shortage ends in a tip or another window and sends nothing; otherwise the button
 * goes off and the request leaves. The reply first tells the store window that opened the pop-up,
 * which redraws its slots, and then closes the pop-up if it still exists.
 */
#include "View/UI/UIStoreItem.h"

#include <string>

#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/ShopDB.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIPayGold.h"
#include "View/UI/UIPayPrompt.h"
#include "View/UI/UIStoreTools.h"
#include "View/UI/UIStoreWindow.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kOwner = "UIStoreItem";
constexpr int kGoldExchangeFunction = 8;
constexpr int kPvpCoinsShort = 17;
constexpr int kPveCoinsShort = 18;
}  // namespace

UIStoreItem* UIStoreItem::create(int storeItemId, int storeType) {
  return engine::finishCreate(new UIStoreItem(), &UIStoreItem::initItem, storeItemId, storeType);
}

bool UIStoreItem::initItem(int storeItemId, int storeType) {
  if (!UIStorePopUp::init()) return false;
  setName(kOwner);
  storeItemId_ = storeItemId;
  storeType_ = storeType;
  root_ = widgetkit::loadInto(this, "store_tc.json");
  if (root_ == nullptr) return false;
  const ShopDB goods(storeItemId);
  // A missing row is only logged; the window is still built from whatever the getters return.
  if (goods.isEmpty()) Log::autoLog("%s: goods %d has no normal_store row", kOwner, storeItemId);
  const int itemId = goods.getItemID();
  widgetkit::setText(widgetkit::find(root_, "item_name_label", kOwner),
                     UIStoreTools::getStoreItemName(goods.getType(), itemId));
  widgetkit::setText(widgetkit::find(root_, "item_count_label", kOwner),
                     "数量：" + std::to_string(goods.getItemCount()));
  widgetkit::setText(widgetkit::find(root_, "gold_count_label", kOwner), std::to_string(goods.getPrice()));
  if (auto* coin = dynamic_cast<engine::ui::ImageView*>(widgetkit::find(root_, "currency_image", kOwner))) {
    coin->loadTexture(UIStoreTools::getCurrencyImg(goods.getCurrencyType()));
  }
  // The id is tried as equipment first. Equipment fills both texts, its properties and its
  // description; any other item puts its description in the properties label and blanks the
  // equipment one, so no layout text stays there.
  const EquipDB equipment(itemId);
  std::string properties;
  if (!equipment.isEmpty()) {
    LogicHelper::getInstance()->getEquipPropertyStr(itemId, properties);
    widgetkit::setText(widgetkit::find(root_, "eq_description_label", kOwner), equipment.getDescription());
  } else {
    properties = ItemDB(itemId).getDescription();
    widgetkit::setText(widgetkit::find(root_, "eq_description_label", kOwner), "");
  }
  widgetkit::setText(widgetkit::find(root_, "str_label", kOwner), properties);
  if (engine::ui::Widget* panel = widgetkit::find(root_, "item_panel", kOwner)) {
    if (TouchIcon* icon = TouchIcon::create(itemId)) {
      icon->setIconSize(panel->getContentSize());
      panel->addChild(icon);
    }
  }
  buyButton_ = widgetkit::find(root_, "use_button", kOwner);
  widgetkit::onTouchEnded(buyButton_, [this] { onBuy(); });
  closesOn(widgetkit::find(root_, "close_button", kOwner));
  return true;
}

void UIStoreItem::onBuy() {
  // The disabled button doubles as the latch: a tap that still arrives after a purchase was sent
  // ends here, so one window cannot order twice.
  if (buyButton_ && !buyButton_->isEnabled()) return;
  SoundManager::getInstance()->playClickMusic();
  const ShopDB goods(storeItemId_);
  const UserPool* user = UserPool::getInstance();
  const int price = goods.getPrice();
  // In these two stores the store type alone picks the purse and the goods' currency type is not
  // looked at. Holding exactly the price is enough: 500 coins against a price of 500 passes.
  if (storeType_ == ShopDB::kPvp || storeType_ == ShopDB::kPve) {
    const bool pvp = storeType_ == ShopDB::kPvp;
    if ((pvp ? user->pvp_coins : user->pve_coins) < price) {
      MsgTips::getInstance()->showMsgTips(
          LogicHelper::getInstance()->getSystemPromp(pvp ? kPvpCoinsShort : kPveCoinsShort));
      return;
    }
  } else if (goods.getCurrencyType() == 1 && user->diamond < price) {
    UIPayPrompt::show(UIPayPrompt::kDiamondShort);
    close();
    return;
  } else if (goods.getCurrencyType() == 0 && user->golds < price) {
    if (LogicHelper::getInstance()->isFunctionOpen(kGoldExchangeFunction, false)) {
      if (UIPayGold* exchange = UIPayGold::create()) exchange->showSelf();
      close();
    } else {
      MsgTips::getInstance()->showMsgTips("金币不足");
    }
    return;
  }
  SoundManager::getInstance()->playWearOrBuyItemMusic();
  if (buyButton_) buyButton_->setEnabled(false);
  NetBuyItems request;
  std::weak_ptr<const void> mine = guard();
  // The reply may come after this pop-up is gone. The owner's notice is built now and carries its
  // own copies, so it can run regardless; close() touches this object and therefore waits for the
  // check of its guard.
  request.addCallFunc([this, changed = ownerChanged(), mine] {
    changed();
    if (!mine.expired()) close();
  });
  request.doNetBuyItems(ShopPool::getInstance()->getShop(storeType_).group, storeItemId_,
                        ShopDB::storeName(storeType_));
}
