/*
 * Asks the player to confirm a paid store refresh and sends it. The price shown comes from the
 * configuration, while the target group is worked out from ShopPool when the yes button is
 * touched, not when the window opens. From there the window either gives way to the payment prompt
 * or stays, with its button disabled, until the reply.
 */
#include "View/UI/UIRefreshStore.h"

#include <string>

#include "Data/DB/GameConfigDB.h"
#include "Data/DB/ShopDB.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIPayPrompt.h"
#include "View/UI/UIStoreWindow.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kOwner = "UIRefreshStore";
}

UIRefreshStore* UIRefreshStore::create(int storeType) {
  return engine::finishCreate(new UIRefreshStore(), &UIRefreshStore::initWindow, storeType);
}

int UIRefreshStore::getCost() { return GameConfigDB::getIntValue("refresh_store_diamond"); }

int UIRefreshStore::nextGroup(int storeType) {
  // The lookup with 0 supplies the highest group, after which nextRefreshGroup starts over.
  const ShopDB highest(storeType, 0);
  return ShopDB::nextRefreshGroup(ShopPool::getInstance()->getShop(storeType).group,
                                  highest.getRefreshGroup());
}

bool UIRefreshStore::initWindow(int storeType) {
  if (!UIStorePopUp::init()) return false;
  setName(kOwner);
  storeType_ = storeType;
  engine::ui::Widget* root = widgetkit::loadInto(this, "refresh_store.json");
  if (root == nullptr) return false;
  widgetkit::setText(widgetkit::find(root, "diamond_count_label", kOwner), std::to_string(getCost()));
  yesButton_ = widgetkit::find(root, "yes_button", kOwner);
  widgetkit::onTouchEnded(yesButton_, [this] { onYes(); });
  closesOn(widgetkit::find(root, "no_button", kOwner), CloseSound::Cancel);
  return true;
}

void UIRefreshStore::onYes() {
  // A disabled button means a request is on its way, so another touch sends nothing.
  if (yesButton_ && !yesButton_->isEnabled()) return;
  SoundManager::getInstance()->playClickMusic();
  if (UserPool::getInstance()->diamond < getCost()) {
    // Only a static call follows, so nothing uses this window after it has closed.
    close();
    UIPayPrompt::show(UIPayPrompt::kDiamondShort);
    return;
  }
  if (yesButton_) yesButton_->setEnabled(false);
  NetRefreshStore request;
  std::weak_ptr<const void> mine = guard();
  // Added without a guard, so changed() runs even if the window has gone by the time the refresh
  // succeeds. The window itself may be used only while mine has not expired, hence the check
  // before close().
  request.addCallFunc([this, changed = ownerChanged(), mine] {
    changed();
    if (!mine.expired()) close();
  });
  request.addFailedCallFunc(enableOnFailure(yesButton_), mine);
  request.doNetRefreshStore(nextGroup(storeType_), ShopDB::storeName(storeType_));
}
