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
  if (!BaseUI::init()) return false;
  setName(kOwner);
  engine::ui::Widget* root = widgetkit::loadInto(this, "sell_item.json");
  if (root == nullptr) return false;
  int panel = 1;
  for (const auto& [itemId, count] : items) {
    if (count < 1) continue;
    engine::ui::Widget* cell = engine::ui::Helper::seekWidgetByName(root, "panel_" + std::to_string(panel));
    if (cell == nullptr) {
      Log::autoLog("%s: no panel_%d for item %d; it is not sold here", kOwner, panel, itemId);
      continue;
    }
    ++panel;
    const ItemDB item(itemId);
    items_[itemId] = count;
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
  if (yesButton_) {
    yesButton_->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
      if (type == TouchEventType::ENDED) onYes();
    });
  }
  if (engine::ui::Widget* closeButton = widgetkit::find(root, "close_button", kOwner)) {
    closeButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
      if (type != TouchEventType::ENDED) return;
      SoundManager::getInstance()->playReturnMusic();
      close();
    });
  }
  return true;
}

void UISellRubbish::onClose() { callbacks_.revoke(); }

void UISellRubbish::close() { UIManager::getInstance()->closeBaseUIWithMask(this); }

void UISellRubbish::onYes() {
  if (yesButton_ && !yesButton_->isEnabled()) return;
  SoundManager::getInstance()->playClickMusic();
  if (items_.empty()) {
    close();
    return;
  }
  if (yesButton_) yesButton_->setEnabled(false);
  NetSellItem request;
  std::weak_ptr<const void> mine = callbacks_.guard();
  request.addCallFunc([this, mine] {
    GameLayer::getInstance()->refreshUserGoldUI();
    if (!mine.expired()) close();
  });
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        if (yesButton_) yesButton_->setEnabled(true);
        return false;
      },
      mine);
  request.doSellItem(items_);
}
