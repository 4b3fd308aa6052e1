/*
 * Fills the drop source view for one id and keeps the list that dropsources::show returns for
 * getSources. The view does not close itself: the back button only asks the owner to go back.
 */
#include "View/UI/UIGetEquip.h"

#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Logic/LogicHelper.h"
#include "View/UI/DropSources.h"
#include "View/Widget/TouchIcon.h"

UIGetEquip* UIGetEquip::create(int itemId, CombineDelegate* owner) {
  return engine::finishCreate(new UIGetEquip(), &UIGetEquip::initWith, itemId, owner);
}

bool UIGetEquip::initWith(int itemId, CombineDelegate* owner) {
  if (!initScreen("add_eq.json", "UIGetEquip")) return false;
  itemId_ = itemId;
  owner_ = owner;
  // Equipment and items have their names in different tables, so the kind of the id decides which
  // one is read.
  const bool equip = LogicHelper::getInstance()->isEquipTypeByID(itemId);
  widgetkit::setText(part("item_name_label"), equip ? EquipDB(itemId).getName() : ItemDB(itemId).getName());
  if (engine::ui::Widget* panel = part("item_panel")) {
    if (TouchIcon* icon = TouchIcon::create(itemId)) {
      icon->setIconSize(panel->getContentSize());
      panel->addChild(icon);
    }
  }
  sources_ = dropsources::show(this, itemId);
  onTap(
      part("back_button"),
      [this] {
        if (owner_ != nullptr) owner_->preCombineUI();
      },
      widgetkit::Sound::Return);
  return true;
}
