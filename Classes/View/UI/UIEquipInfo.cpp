/*
 * Shows one piece of equipment for a hero's slot and offers the action that fits: close, wear,
 * craft or look up where it drops. stateOf works out the case from the hero and bag pools,
 * refreshButton stores it in state_, and onButton acts on the stored value, so refreshUI has to
 * run after anything that changes those pools. Crafting and sources open a UIEquipCombine beside
 * the window, and closeCombine undoes this. showSelf must come before openCombine, which needs a
 * parent and the resting position in home_.
 */
#include "View/UI/UIEquipInfo.h"

#include <algorithm>
#include <vector>

#include "App/Log.h"
#include "Data/DB/EquipDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIEquipCombine.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIMask.h"
#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

std::string prompt(int n) { return LogicHelper::getInstance()->getSystemPromp(n); }

}  // namespace

UIEquipInfo* UIEquipInfo::create(int heroId, int slot, int equipmentId) {
  return engine::finishCreate(new UIEquipInfo(), &UIEquipInfo::initWith, heroId, slot, equipmentId);
}

// The order of the tests matters. An occupied slot gives WORN whichever piece is in it, and a
// piece in the bag is offered for wearing before any recipe is considered. A hero at level 10 with
// a piece that needs 12 gets LEVEL_LOW. Without one in the bag, CRAFT applies if either recipe
// test holds, and SOURCES is what remains.
int UIEquipInfo::stateOf(int heroId, int slot, int equipmentId) {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  if (hero != nullptr && hero->getEquipID(slot) != -1) return WORN;
  if (PackagePool::getInstance()->getCount(equipmentId) >= 1) {
    return hero != nullptr && hero->level < EquipDB(equipmentId).getLimitLv() ? LEVEL_LOW : WEAR;
  }
  LogicHelper* rules = LogicHelper::getInstance();
  return rules->isItemCombineAvaliable(equipmentId) || rules->isItemFromCombine(equipmentId) ? CRAFT
                                                                                             : SOURCES;
}

bool UIEquipInfo::initWith(int heroId, int slot, int equipmentId) {
  // Rejected before the layout is loaded, so create gets a failure for a slot outside 1 to 6 or an
  // id that is not equipment.
  if (slot < 1 || slot > 6 || !LogicHelper::getInstance()->isEquipTypeByID(equipmentId)) {
    Log::autoLog("UIEquipInfo: no equipment %d for slot %d", equipmentId, slot);
    return false;
  }
  if (!initScreen("hero_wear.json", "UIEquipInfo")) return false;
  heroId_ = heroId;
  slot_ = slot;
  equipId_ = equipmentId;
  panel_ = part("eq_info_panel");
  if (panel_ != nullptr) panel_->setTouchEnabled(true);  // a tap on the window keeps it open
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId);
  const HeroEquipModel* worn = hero ? hero->getEquip(slot) : nullptr;
  stars_ = worn != nullptr ? worn->star : 0;

  EquipDB view(equipmentId);
  widgetkit::setText(part("eq_name_label"), view.getName());
  widgetkit::setText(part("eq_description_label"), view.getDescription());
  if (engine::ui::Widget* iconPanel = part("item_panel")) {
    if (TouchIcon* icon = TouchIcon::createEquip(equipmentId)) {
      icon->setIconSize(iconPanel->getContentSize());
      icon->setStars(stars_);
      iconPanel->addChild(icon);
    }
  }
  engine::ui::Widget* properties = part("str_label");
  LogicHelper* rules = LogicHelper::getInstance();
  if (worn != nullptr && worn->equipId == equipmentId) {
    // the rows of the worn piece at its star fill the label's area, sized
    // in lines first
    std::vector<EnchantEquipProperty> rows;
    // The first call only yields the number of lines, which layoutTexts needs to size the label.
    // The second call, after the layout, puts the rows into the label at its final size.
    lines_ = rules->getEnchantEquipPropertStr(heroId, slot, equipmentId, rows);
    widgetkit::setText(properties, "");
    layoutTexts();
    rules->getEnchantEquipPropertStr(heroId, slot, equipmentId, properties);
  } else {
    std::string text;
    // lines_ has to be set before layoutTexts here as well, since each height there comes from it.
    lines_ = rules->getEquipPropertyStr(equipmentId, text);
    widgetkit::setText(properties, text);
    layoutTexts();
  }

  button_ = part("mixin_button");
  onTap(button_, [this] { onButton(); });
  // Comes after button_ is set, because refreshButton writes the title through it.
  refreshUI();
  UINewBee::getInstance()->doNewbeeEight(88, button_);
  return true;
}

void UIEquipInfo::layoutTexts() {
  engine::ui::Widget* properties = part("str_label");
  engine::ui::Widget* background = part("bg_image");
  engine::ui::Widget* description = part("eq_description_label");
  engine::ui::Widget* picture = part("Image_12");
  const float block = kLineHeight * static_cast<float>(lines_);
  if (properties != nullptr) {
    // the label hangs from its top
    properties->setAnchorPoint(engine::Vec2(0, 1));
    const engine::Size size = properties->getContentSize();
    if (auto* text = dynamic_cast<engine::ui::Text*>(properties))
      text->setTextAreaSize(engine::Size(size.width, block));
    widgetkit::resize(properties, engine::Size(size.width, block));
  }
  if (background != nullptr) {
    // One line taller than the properties, so 4 lines of text get a background of 5.
    widgetkit::resize(background, engine::Size(background->getContentSize().width,
                                               kLineHeight * static_cast<float>(lines_ + 1)));
  }
  const bool hasDescription = !EquipDB(equipId_).getDescription().empty();
  widgetkit::show(description, hasDescription);
  widgetkit::show(picture, hasDescription);
  if (!hasDescription || properties == nullptr) return;
  // the property block hangs from its top; the description 13 px below it,
  // the picture 10 px below that, filling the lines left of nine
  const float top = properties->getPositionY();
  if (description != nullptr) {
    description->setAnchorPoint(engine::Vec2(0, 1));
    description->setPosition(properties->getPositionX(), top - block - 13);
  }
  if (picture != nullptr && description != nullptr) {
    picture->setAnchorPoint(engine::Vec2(0, 1));
    // The description is anchored at its top, so its lower edge is its y minus its height. With y
    // at 200 and a height of 40, the picture starts at 150.
    picture->setPosition(picture->getPositionX(),
                         description->getPositionY() - description->getContentSize().height - 10);
    // Four property lines leave the picture 5 lines high; nine or more leave 0, and the max keeps
    // the height from going negative.
    widgetkit::resize(picture, engine::Size(picture->getContentSize().width,
                                            kLineHeight * static_cast<float>(std::max(0, 9 - lines_))));
  }
}

void UIEquipInfo::showSelf(engine::Node* parent) {
  if (parent == nullptr) return;
  UIMask* mask = UIHelper::addBaseUIToMask(this);
  if (mask == nullptr) return;
  // The window sits inside a mask, so closing has to take the mask away as well.
  setCloseHandler([this] { UIHelper::removeBaseUIFromMask(this); });
  parent->addChild(mask, 999);
  // the recipe tree slides out from under this window
  setLocalZOrder(kZOrder);
  // The resting position for both slides, taken once the window is in place and before any slide
  // can move it.
  home_ = getPosition();
}

// refreshButton must run before refreshEquipNumText, which reads the state_ it sets.
void UIEquipInfo::refreshUI() {
  refreshLimitLvText();
  refreshButton();
  refreshEquipNumText();
}

std::string UIEquipInfo::levelText() const {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  const int need = EquipDB(equipId_).getLimitLv();
  const bool low = hero == nullptr || hero->level < need;
  // The prompt serves as the format string, so both texts have to take exactly one integer, the
  // level needed.
  return widgetkit::format(prompt(low ? 48 : 47).c_str(), need);
}

void UIEquipInfo::refreshLimitLvText() {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  const bool low = hero == nullptr || hero->level < EquipDB(equipId_).getLimitLv();
  engine::ui::Widget* label = part("need_level_label");
  widgetkit::setText(label, levelText());
  if (label != nullptr) label->setColor(low ? engine::Color3B(255, 0, 0) : engine::Color3B(50, 205, 50));
}

void UIEquipInfo::refreshButton() {
  state_ = stateOf(heroId_, slot_, equipId_);
  std::string title;
  switch (state_) {
    case WORN:
      title = prompt(42);
      break;
    case WEAR:
    case LEVEL_LOW:
      title = prompt(45);
      break;
    case CRAFT:
      title = prompt(44);
      break;
    default:
      title = "获得途径";
  }
  // The part is looked up as a plain widget, so the title is set only if it really is a button.
  if (auto* button = dynamic_cast<engine::ui::Button*>(button_)) button->setTitleText(title);
}

void UIEquipInfo::refreshEquipNumText() {
  const bool counted = state_ != WORN;
  engine::ui::Widget* number = part("eq_number_label");
  widgetkit::show(number, counted);
  widgetkit::show(part("pin_eq_label"), counted);
  widgetkit::setText(number, std::to_string(PackagePool::getInstance()->getCount(equipId_)));
}

void UIEquipInfo::onButton() {
  UINewBee::getInstance()->doNewbeeEight(89, button_);
  switch (state_) {
    case WORN:
      closeSelf();
      return;
    case WEAR: {
      NetHeroWear request;
      sendLatched(
          request, [&] { request.doNetWear(heroId_, slot_, equipId_); },
          [this] {
            SoundManager::getInstance()->playWearOrBuyItemMusic();
            // The delegate hears of the change first. closeSelf comes last because the window may
            // be released by it.
            if (delegate_ != nullptr) {
              delegate_->refreshUI();
              delegate_->closeEquipInfoUI();
            }
            closeSelf();
          });
      return;
    }
    case CRAFT:
      openCombine(false);
      return;
    case SOURCES:
      openCombine(true);
      return;
    case LEVEL_LOW:
      MsgTips::getInstance()->showMsgTips(levelText());
      return;
  }
}

void UIEquipInfo::openCombine(bool sources) {
  engine::Node* holder = getParent();
  // A second tree is refused while one is open, since combine_ can follow only one.
  if (holder == nullptr || combine_ != nullptr) return;
  UIEquipCombine* combine = UIEquipCombine::create(equipId_);
  if (combine == nullptr) return;
  widgetkit::setActive(button_, false);
  combine_ = combine;
  // The callback owns a reference to this window, so the window lives at least as long as the tree
  // that may call it.
  engine::RefPtr<UIEquipInfo> self(this);
  combine->setOwnerCallback([self] { self->closeCombine(); });
  combine->setPosition(home_);
  holder->addChild(combine, kCombineZOrder);
  if (sources) {
    combine->showGetEquipUI();
  } else {
    combine->showFirstCombineUI();
  }
  // Each moves half the panel's width: with a panel 400 wide, the window ends 200 to the left of
  // home_ and the tree 200 to the right.
  const float half = (panel_ != nullptr ? panel_->getContentSize().width : 0) / 2;
  stopAllActions();
  runAction(engine::MoveTo::create(kSlideSeconds, home_ - engine::Vec2(half, 0)));
  combine->runAction(engine::MoveTo::create(kSlideSeconds, home_ + engine::Vec2(half, 0)));
}

void UIEquipInfo::closeCombine() {
  if (combine_ == nullptr) return;
  // This runs from the tree's own callback, which also holds the reference to this window.
  // Removing the tree without this extra reference could destroy both in the middle of the call.
  engine::RefPtr<UIEquipCombine> keep(combine_);
  combine_->removeFromParent();
  combine_ = nullptr;
  // Stops a slide still under way, which would otherwise compete with the one back to home_.
  stopAllActions();
  runAction(engine::MoveTo::create(kSlideSeconds, home_));
  widgetkit::setActive(button_, true);
  // a craft may have changed what the slot can do
  refreshUI();
  if (delegate_ != nullptr) delegate_->refreshUI();
}
