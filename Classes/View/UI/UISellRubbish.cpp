/*
 * Fills the panels of a sale window from item ids and counts, and sells what it filled in. Entries
 * that found a panel go into items_ and total_, so the panels, the gold shown and the request sent
 * by onYes agree. The yes button's enabled state serves as the lock against a second request.
 */
#include "View/UI/UISellRubbish.h"

#include <string>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/ItemDB.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kOwner = "UISellRubbish";
}

UISellRubbish* UISellRubbish::create(const std::map<int, int>& items) {
  return engine::finishCreate(new UISellRubbish(), &UISellRubbish::initWindow, items);
}

bool UISellRubbish::initWindow(const std::map<int, int>& items) {
  if (!PopUpWindow::init()) return false;
  setName(kOwner);
  engine::ui::Widget* root = widgetkit::loadInto(this, "sell_item.json");
  if (root == nullptr) return false;
  int panel = 1;
  for (const auto& [itemId, count] : items) {
    // Such an entry uses up no panel; the next item takes it.
    if (count < 1) continue;
    engine::ui::Widget* cell = engine::ui::Helper::seekWidgetByName(root, "panel_" + std::to_string(panel));
    if (cell == nullptr) {
      Log::autoLog("%s: no panel_%d for item %d; it is not sold here", kOwner, panel, itemId);
      // The panel number stays as it is, so the items that follow are looked up under the same
      // missing name, logged and left out too.
      continue;
    }
    ++panel;
    const ItemDB item(itemId);
    items_[itemId] = count;
    // A price of 20 and a count of 3 add 60.
    total_ += item.getPrice() * count;
    cell->setVisible(true);
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(widgetkit::find(cell, "item_image", kOwner))) {
      image->loadTexture(LogicHelper::getInstance()->getIconPathByRewardID(itemId, 8));
    }
    widgetkit::setText(widgetkit::find(cell, "count_label", kOwner), "x" + std::to_string(count));
    widgetkit::setText(widgetkit::find(cell, "item_name_Label", kOwner), item.getName());
  }
  widgetkit::setText(widgetkit::find(root, "gold_count_label", kOwner), std::to_string(total_));
  yesButton_ = widgetkit::find(root, "yes_Button", kOwner);
  widgetkit::onTouchEnded(yesButton_, [this] { onYes(); });
  closesOn(widgetkit::find(root, "close_button", kOwner));
  return true;
}

void UISellRubbish::onYes() {
  if (yesButton_ && !yesButton_->isEnabled()) return;
  SoundManager::getInstance()->playClickMusic();
  // Nothing was listed, so yes closes the window without a request.
  if (items_.empty()) {
    close();
    return;
  }
  if (yesButton_) yesButton_->setEnabled(false);
  NetSellItem request;
  std::weak_ptr<const void> mine = guard();
  request.addCallFunc([this, mine] {
    // The gold display is refreshed even if the window has gone; closing needs the window alive.
    GameLayer::getInstance()->refreshUserGoldUI();
    if (!mine.expired()) close();
  });
  request.addFailedCallFunc(enableOnFailure(yesButton_), mine);
  request.doSellItem(items_);
}
