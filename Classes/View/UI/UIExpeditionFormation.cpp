#include "View/UI/UIExpeditionFormation.h"

#include <algorithm>

#include "App/FormationFactory.h"
#include "App/FormationLS.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/SceneManager.h"
#include "Data/Pool/PvePool.h"
#include "Fight/FightHelper.h"
#include "Logic/LogicHelper.h"
#include "Platform/HostBridge.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr float kHpBarY = 90;
constexpr float kEnergyBarY = 78;
constexpr float kBarX = 50;
constexpr float kFullEnergy = 1000;

// A bar filling from the left over its background, anchored at its middle
// top at (kBarX, y) on the portrait.
void addBar(TouchHero* portrait, const char* image, float percent, float y, int tag) {
  auto* background = widgetkit::image(GlobalFunc::getAutoIconPath("common/loading_pic_bg.png"));
  background->setAnchorPoint(engine::Vec2(0.5f, 1));
  background->setPosition(kBarX, y);
  portrait->addChild(background, 4);
  auto* bar =
      engine::ui::LoadingBar::create(GlobalFunc::getAutoIconPath(image), std::clamp(percent, 0.0f, 100.0f));
  bar->setDirection(engine::ui::LoadingBar::Direction::LEFT);
  bar->setAnchorPoint(engine::Vec2(0.5f, 1));
  bar->setPosition(kBarX, y);
  bar->setTouchEnabled(false);
  portrait->addChild(bar, 5, tag);
}

}  // namespace

UIExpeditionFormation::UIExpeditionFormation() : UIBattleFormation(Formation_Expedition, -1) {}

UIExpeditionFormation* UIExpeditionFormation::create() {
  return engine::finishCreate(new UIExpeditionFormation(), &UIExpeditionFormation::init);
}

bool UIExpeditionFormation::onTouchHeroIconEvent(TouchHero* portrait) {
  if (PvePool::getInstance()->getMyHeroHp(portrait->getHeroId()) == 0) {
    MsgTips::getInstance()->showMsgTips(kDeadTip);
    return false;
  }
  return true;
}

void UIExpeditionFormation::onAddChildToScrollEvent(TouchHero* portrait) {
  const int heroId = portrait->getHeroId();
  const PvePool* pve = PvePool::getInstance();
  const int hp = pve->getMyHeroHp(heroId);
  if (hp == -1) {  // not fought yet in this expedition: fresh
    addBar(portrait, "common/battle_hero_hp_bar.png", 100, kHpBarY, kHpBarTag);
    addBar(portrait, "common/battle_hero_energy_bar.png", 0, kEnergyBarY, kEnergyBarTag);
    return;
  }
  if (hp < 1) {  // fallen
    portrait->addGray();
    return;
  }
  const double maxHp = FightHelper::getHeroHp(heroId);
  const int energy = pve->getMyHeroEnergy(heroId);
  Log::autoLog("HeroID:%d, maxHp: %d, curHp:%d, curEnergy:%d", heroId, static_cast<int>(maxHp), hp, energy);
  const float hpPercent = maxHp > 0 ? static_cast<float>(hp / maxHp * 100) : 100.0f;
  addBar(portrait, "common/battle_hero_hp_bar.png", hpPercent, kHpBarY, kHpBarTag);
  addBar(portrait, "common/battle_hero_energy_bar.png", static_cast<float>(energy) / kFullEnergy * 100,
         kEnergyBarY, kEnergyBarTag);
}

bool UIExpeditionFormation::requestStartBattle() {
  if (formation_->getHeroIds().empty()) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(39));
    return false;
  }
  // every stage starts from an empty team
  const std::vector<int> ids = formation_->getHeroIds();
  formation_->clear();
  formation_->save();
  std::vector<HeroPoolModel*> rivals;
  if (const PVPUserModel* rival = PvePool::getInstance()->getCurPveRival()) {
    for (const auto& hero : rival->getHeros()) rivals.push_back(hero.get());
  } else {
    Log::autoLog("UIExpeditionFormation: no rival for stage %d", stageId_);
  }
  SceneManager::getInstance()->goPVEFightScene(stageId_, ids, rivals);
  HostBridge::onPveStart(stageId_);
  return true;
}
