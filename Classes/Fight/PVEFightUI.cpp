/*
 * Sets up the expedition battle's display on top of the shared HUD. init switches off two features
 * before loadHud runs, then hides the widgets this battle does not use. Once the heroes exist,
 * initFightUI fills their bars from the state they carry in, and a tap on a portrait is passed to
 * the fight layer.
 */
#include "Fight/PVEFightUI.h"

#include "App/Log.h"
#include "Fight/FightLayer.h"
#include "Fight/HeroModel.h"
#include "engine/base/Ref.h"
#include "engine/core/ProgressTimer.h"
#include "engine/ui/Widget.h"

PVEFightUI* PVEFightUI::create() { return engine::finishCreate(new PVEFightUI(), &PVEFightUI::init); }

bool PVEFightUI::init() {
  features_.guideHooks = false;
  features_.energyFullEffect = false;
  if (!loadHud()) return false;
  for (const char* name :
       {"next_button", "count_label", "limit_label", "gold_label", "box_count_label", "pin_1_label"}) {
    if (engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(getRoot(), name)) w->setVisible(false);
  }
  hideNextButton();
  showAutoButton();  // auto battle is open to every player here
  return true;
}

// The base call comes first because the bars are then looked up by hero id; a hero without a bar
// is skipped.
void PVEFightUI::initFightUI(const std::vector<HeroModel*>& heros) {
  FightUILayer::initFightUI(heros);
  for (const HeroModel* hero : heros) {
    if (!hero) continue;
    if (engine::ProgressTimer* hp = getHpBar(hero->heroId)) {
      // The casts keep the fraction that integer division would drop: 250 of 1000 hit points gives
      // 25, not 0.
      hp->setPercentage(static_cast<float>(hero->curHp) / static_cast<float>(hero->maxHp) * 100.0f);
    }
    if (engine::ProgressTimer* bar = getEnergyBar(hero->heroId)) {
      bar->setPercentage(static_cast<float>(hero->energy / 1000.0 * 100.0));
    }
  }
}

void PVEFightUI::onTouchButtonEvent(int heroId, engine::Ref*, TouchType type) {
  if (!isHeroIconTouchEnabled() || type != static_cast<int>(engine::ui::Widget::TouchEventType::ENDED))
    return;
  Log::autoLog("button heroID: %d", heroId);
  if (fightLayer_) fightLayer_->onTouchSkillButton(heroId);
}
