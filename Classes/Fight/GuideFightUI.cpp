/*
 * Cuts the campaign HUD down to portraits and bars: features are switched off, the shared layout
 * is loaded and the unneeded widgets are hidden. When the core-skill story ends, the controller
 * has a hand placed on one portrait. A tap first removes the hand from the tapped portrait and
 * then goes to the controller, which lifts the hold and casts. The hand is found by its tag, so no
 * pointer to it is kept.
 */
#include "Fight/GuideFightUI.h"

#include "App/Log.h"
#include "Fight/FightLayer.h"
#include "View/UI/UIAuthorGuide.h"
#include "engine/ui/Widget.h"

GuideFightUI* GuideFightUI::create() { return engine::finishCreate(new GuideFightUI(), &GuideFightUI::init); }

bool GuideFightUI::init() {
  features_.guideHooks = false;
  // The campaign's full-energy effect and the guide's hand both use tag 98; with the effect off,
  // the tag stands for the hand alone.
  features_.energyFullEffect = false;
  features_.highlightSound = false;
  features_.pauseWindow = false;
  if (!loadHud()) return false;
  for (const char* name : {"pause_battle_button", "auto_battle_button", "time_label", "next_button",
                           "count_label", "limit_label", "gold_label", "box_count_label", "pin_1_label"}) {
    if (engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(getRoot(), name)) w->setVisible(false);
  }
  hideNextButton();
  hideAutoButton();
  return true;
}

void GuideFightUI::addGuideArmature(int heroId) {
  engine::Node* portrait = getPortrait(heroId);
  if (portrait == nullptr) return;
  engine::Node* hand = UIAuthorGuide::createHand();
  if (hand == nullptr) return;  // logged
  while (portrait->getChildByTag(kGuideHandTag) != nullptr) portrait->removeChildByTag(kGuideHandTag);
  const engine::Size size = portrait->getContentSize();
  hand->setPosition(size.width * 0.5f, size.height * 0.5f);
  portrait->addChild(hand, 2, kGuideHandTag);
}

bool GuideFightUI::hasGuideArmature(int heroId) const {
  engine::Node* portrait = getPortrait(heroId);
  return portrait != nullptr && portrait->getChildByTag(kGuideHandTag) != nullptr;
}

void GuideFightUI::onTouchButtonEvent(int heroId, engine::Ref*, TouchType type) {
  if (!isHeroIconTouchEnabled() || type != static_cast<int>(engine::ui::Widget::TouchEventType::ENDED))
    return;
  Log::autoLog("button heroID: %d", heroId);
  if (engine::Node* portrait = getPortrait(heroId)) {
    while (portrait->getChildByTag(kGuideHandTag) != nullptr) portrait->removeChildByTag(kGuideHandTag);
  }
  if (fightLayer_) fightLayer_->onTouchSkillButton(heroId);
}
