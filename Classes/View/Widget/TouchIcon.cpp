/*
 * Builds an item or equipment icon by turning a table row into picture paths. create picks the
 * kind from the id, createEquip and createItem choose the icon, frame and badge, and initParts
 * makes the widgets from those paths. The badge is optional, so the later resizing and graying
 * check for it.
 */
#include "View/Widget/TouchIcon.h"

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Logic/LogicHelper.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/WidgetKit.h"

TouchIcon* TouchIcon::create(int id) {
  // Equipment is tested first, so it wins if an id passes both tests. An id that passes neither
  // gives null, which callers must handle.
  if (LogicHelper::getInstance()->isEquipTypeByID(id)) return createEquip(id);
  if (LogicHelper::getInstance()->isItemTypeByID(id)) return createItem(id);
  Log::autoLog("TouchIcon::create: %d is neither an equipment nor an item", id);
  return nullptr;
}

TouchIcon* TouchIcon::createEquip(int id) {
  EquipDB row(id);
  auto* icon = new TouchIcon();
  // The id, kind and colour are set here because initParts receives only paths; cloneSelf later
  // relies on the id and kind.
  icon->id_ = id;
  icon->equip_ = true;
  icon->colour_ = row.getQuality();
  return engine::finishCreate(
      icon, &TouchIcon::initParts, GlobalFunc::getFormatIconPath_String("item/%s", row.getIcon()),
      GlobalFunc::getFormatIconPath_Int("common/item_color_%d.png", icon->colour_), "");
}

TouchIcon* TouchIcon::createItem(int id) {
  ItemDB row(id);
  int type = row.getType();
  auto* icon = new TouchIcon();
  icon->id_ = id;
  icon->equip_ = false;
  icon->colour_ = row.getColor();
  // Fragments wear the broken frame; hero fragments show the hero's picture;
  // pages and page fragments carry the page badge.
  const bool heroFragment = type == ItemDB::HERO_BROKEN;
  // A PAGE_BROKEN item gets the broken frame and the page badge, a PAGE the normal frame and the
  // same badge, and an EQUIPMENT_BROKEN the broken frame with no badge.
  const bool broken = heroFragment || type == ItemDB::EQUIPMENT_BROKEN || type == ItemDB::PAGE_BROKEN;
  const char* iconFormat = heroFragment ? "hero/%s" : "item/%s";
  const char* frameFormat = broken ? "common/item_broken_color_%d.png" : "common/item_color_%d.png";
  std::string badge;
  if (heroFragment) badge = GlobalFunc::getAutoIconPath("common/broken_icon.png");
  if (type == ItemDB::PAGE_BROKEN || type == ItemDB::PAGE) {
    badge = GlobalFunc::getAutoIconPath("common/page_icon.png");
  }
  return engine::finishCreate(icon, &TouchIcon::initParts,
                              GlobalFunc::getFormatIconPath_String(iconFormat, row.getIcon()),
                              GlobalFunc::getFormatIconPath_Int(frameFormat, icon->colour_), badge);
}

bool TouchIcon::initParts(const std::string& iconPath, const std::string& framePath,
                          const std::string& badgePath) {
  if (!engine::ui::Widget::init()) return false;
  frame_ = widgetkit::image(framePath);
  addChild(frame_);
  icon_ = widgetkit::image(iconPath);
  addChild(icon_);
  // An empty path means no badge, and badge_ then stays null.
  if (!badgePath.empty()) {
    badge_ = widgetkit::image(badgePath);
    addChild(badge_);
  }
  setAnchorPoint(engine::Vec2(0, 0));
  setTouchEnabled(false);
  // The frame sets the widget's size; icon and badge keep their own picture sizes until
  // setIconSize makes them all equal.
  widgetkit::resize(this, frame_->getContentSize());
  return true;
}

void TouchIcon::setIconSize(const engine::Size& size) {
  widgetkit::resize(frame_, size);
  widgetkit::resize(icon_, size);
  if (badge_ != nullptr) widgetkit::resize(badge_, size);
  widgetkit::resize(this, size);
}

void TouchIcon::addTouchEventCallFunc(TouchCallback callback) {
  callback_ = std::move(callback);
  setTouchEnabled(true);
  addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (callback_) callback_(this, sender, type);
  });
}

TouchIcon* TouchIcon::cloneSelf() const {
  // The kind is already known, so the id tests in create are not repeated. The touch callback is
  // not passed on: the copy takes no touches until it is given one.
  TouchIcon* copy = equip_ ? createEquip(id_) : createItem(id_);
  if (copy != nullptr) copy->setIconSize(frame_->getContentSize());
  return copy;
}

void TouchIcon::addGray() {
  GrayRender::getInstance()->addGray(frame_);
  GrayRender::getInstance()->addGray(icon_);
  if (badge_ != nullptr) GrayRender::getInstance()->addGray(badge_);
}

void TouchIcon::removeGray() {
  GrayRender::getInstance()->removeGray(frame_);
  GrayRender::getInstance()->removeGray(icon_);
  if (badge_ != nullptr) GrayRender::getInstance()->removeGray(badge_);
}
