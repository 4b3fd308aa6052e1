/*
 * Fills the fragment window from two star rows: row 0 names the fragment, the hero's next row
 * gives the number needed. The fragment id then drives the name, the owned count, the icon and the
 * list of drop sources, which is kept for getSources.
 */
#include "View/UI/UIGetStone.h"

#include "Data/DB/HeroMixinDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/PackagePool.h"
#include "Logic/LogicHelper.h"
#include "View/UI/DropSources.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIHelper.h"

UIGetStone* UIGetStone::create(int heroId) {
  return engine::finishCreate(new UIGetStone(), &UIGetStone::initWith, heroId);
}

bool UIGetStone::initWith(int heroId) {
  if (!initScreen("add_star.json", "UIGetStone")) return false;
  if (engine::ui::Widget* panel = part("stone_panel")) panel->setTouchEnabled(true);  // a tap on it stays
  // the fragment is the same item on every star row; the summon row names it
  const int fragment = HeroMixinDB(heroId, 0).getHeroBroken();
  const HeroMixinDB next = LogicHelper::getInstance()->getNextStarRow(heroId);
  widgetkit::setText(part("name_label"), ItemDB(fragment).getName());
  // The owned count goes first and the needed count second. The owned count is read once here, so
  // later changes of the bag do not show in an open window.
  widgetkit::setText(
      part("broken_number_label"),
      UIHelper::getSlashFormatString(PackagePool::getInstance()->getCount(fragment), next.getCount()));
  if (engine::ui::Widget* panel = part("item_panel")) {
    // A null icon leaves the panel empty and the window still opens.
    if (TouchIcon* icon = TouchIcon::createItem(fragment)) {
      icon->setIconSize(panel->getContentSize());
      panel->addChild(icon);
    }
  }
  sources_ = dropsources::show(this, fragment);
  onTap(
      part("stone_close_button"), [this] { closeWindow(); }, widgetkit::Sound::Return);
  return true;
}
