/*
 * Adapts the shared formation window to the expedition through overrides of UIBattleFormation's
 * hooks. Each override here passes a hero id or the stage id to ExpeditionTeam and turns the
 * answer into a yes or no, or into widgets on the portrait. The stage id is -1 until setStageId is
 * called, so that call must come before the start.
 */
#include "View/UI/UIExpeditionFormation.h"

#include <algorithm>

#include "App/FormationFactory.h"
#include "App/GlobalFunc.h"
#include "View/UI/ExpeditionTeam.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr float kHpBarY = 90;
constexpr float kEnergyBarY = 78;
constexpr float kBarX = 50;

// A bar filling from the left over its background, anchored at its middle
// top at (kBarX, y) on the portrait.
void addBar(TouchHero* portrait, const char* image, float percent, float y, int tag) {
  auto* background = widgetkit::image(GlobalFunc::getAutoIconPath("common/loading_pic_bg.png"));
  background->setAnchorPoint(engine::Vec2(0.5f, 1));
  background->setPosition(kBarX, y);
  portrait->addChild(background, 4);
  // The fill is clamped, so 130 draws a full bar and -5 an empty one.
  auto* bar =
      engine::ui::LoadingBar::create(GlobalFunc::getAutoIconPath(image), std::clamp(percent, 0.0f, 100.0f));
  bar->setDirection(engine::ui::LoadingBar::Direction::LEFT);
  bar->setAnchorPoint(engine::Vec2(0.5f, 1));
  bar->setPosition(kBarX, y);
  bar->setTouchEnabled(false);
  // Order 5 keeps the fill above its background at 4, and the tag lets it be found on the portrait
  // later.
  portrait->addChild(bar, 5, tag);
}

}  // namespace

UIExpeditionFormation::UIExpeditionFormation() : UIBattleFormation(Formation_Expedition, -1) {}

UIExpeditionFormation* UIExpeditionFormation::create() {
  return engine::finishCreate(new UIExpeditionFormation(), &UIExpeditionFormation::init);
}

bool UIExpeditionFormation::onTouchHeroIconEvent(TouchHero* portrait) {
  return ExpeditionTeam::mayJoin(portrait->getHeroId());
}

void UIExpeditionFormation::onAddChildToScrollEvent(TouchHero* portrait) {
  const ExpeditionTeam::Bars bars = ExpeditionTeam::barsOf(portrait->getHeroId());
  // Greying comes before the check for bars, so a fallen hero turns grey even when no bars are
  // drawn.
  if (bars.fallen) portrait->addGray();
  if (!bars.shown) return;
  addBar(portrait, "common/battle_hero_hp_bar.png", static_cast<float>(bars.hpPercent), kHpBarY, kHpBarTag);
  addBar(portrait, "common/battle_hero_energy_bar.png", static_cast<float>(bars.energyPercent), kEnergyBarY,
         kEnergyBarTag);
}

// formation_ is dereferenced here and must be set by then.
bool UIExpeditionFormation::requestStartBattle() { return ExpeditionTeam::startStage(stageId_, *formation_); }
