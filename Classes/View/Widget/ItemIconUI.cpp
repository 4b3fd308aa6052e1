#include "View/Widget/ItemIconUI.h"

#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/PackagePool.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/WidgetKit.h"

ItemIconUI* ItemIconUI::create(int id, bool isEquip, int ownedCount) {
  return engine::finishCreate(new ItemIconUI(), &ItemIconUI::initWith, id, isEquip, ownedCount);
}

engine::ui::Widget* ItemIconUI::getPart(const std::string& name) const {
  return widgetkit::find(layout_, name, "ItemIconUI");
}

bool ItemIconUI::initWith(int id, bool isEquip, int ownedCount) {
  if (!engine::ui::Widget::init()) return false;
  layout_ = widgetkit::load("eq_level_up_item.json");
  if (layout_ == nullptr) return false;
  id_ = id;
  equip_ = isEquip;
  owned_ = ownedCount;
  addChild(layout_);

  engine::ui::Widget* bg = getPart("bg_panel");
  engine::Size size = bg != nullptr ? bg->getContentSize() : layout_->getContentSize();
  iconWidth_ = size.width;
  iconHeight_ = size.height;
  if (bg != nullptr) {
    bg->setTouchEnabled(false);
    TouchIcon* icon = isEquip ? TouchIcon::createEquip(id) : TouchIcon::createItem(id);
    if (icon != nullptr) {
      icon->setIconSize(engine::Size(iconWidth_, iconHeight_));
      icon->setTouchEnabled(false);
      bg->addChild(icon);
    }
  }
  widgetkit::resize(this, size);
  upgradeValue_ = isEquip ? EquipDB(id).getEquipmentUp() : ItemDB(id).getEquipmentUpNum();

  if (auto* remove = getPart("Button_9")) remove->setVisible(false);
  if (auto* panel = getPart("test_panel_1")) panel->setVisible(true);
  widgetkit::setText(getPart("1_total_count_label"), std::to_string(owned_));
  if (auto* panel = getPart("test_panel")) panel->setVisible(false);
  widgetkit::setText(getPart("now_count_label"), "0");
  widgetkit::setText(getPart("total_count_label"), std::to_string(owned_));
  return true;
}

void ItemIconUI::userOnTouch(int selected) {
  if (auto* remove = getPart("Button_9")) remove->setVisible(true);
  if (auto* panel = getPart("test_panel_1")) panel->setVisible(false);
  if (auto* panel = getPart("test_panel")) panel->setVisible(true);
  widgetkit::setText(getPart("now_count_label"), std::to_string(selected));
}

void ItemIconUI::noSelectItem(int selected) {
  if (auto* remove = getPart("Button_9")) remove->setVisible(false);
  if (auto* panel = getPart("test_panel_1")) panel->setVisible(true);
  if (auto* panel = getPart("test_panel")) panel->setVisible(false);
  widgetkit::setText(getPart("now_count_label"), std::to_string(selected));
}

void ItemIconUI::refshItemIcon() {
  owned_ = PackagePool::getInstance()->getCount(id_);
  widgetkit::setText(getPart("1_total_count_label"), std::to_string(owned_));
  widgetkit::setText(getPart("total_count_label"), std::to_string(owned_));
  noSelectItem(0);
}

void ItemIconUI::addTouchEventCallFunc(TouchCallback callback) {
  touchCallback_ = std::move(callback);
  layout_->setTouchEnabled(true);
  layout_->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (touchCallback_) touchCallback_(this, sender, type);
  });
}

void ItemIconUI::addTouchRemoveBtnCallFunc(TouchCallback callback) {
  engine::ui::Widget* remove = getPart("Button_9");
  if (remove == nullptr) return;
  removeCallback_ = std::move(callback);
  remove->setTouchEnabled(true);
  remove->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (removeCallback_) removeCallback_(this, sender, type);
  });
}
