/*
 * Turns the hit points and energy carried through the expedition into portrait bars, keeps fallen
 * heroes out of the team and starts a stage. The carried values and the current rival come from
 * PvePool; the chosen heroes come from the formation passed in, which startStage empties.
 */
#include "View/UI/ExpeditionTeam.h"

#include <algorithm>

#include "App/FormationLS.h"
#include "App/Log.h"
#include "App/SceneManager.h"
#include "Data/DB/HeroHitPoints.h"
#include "Data/Pool/PvePool.h"
#include "Fight/FightHelper.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/ExpeditionRules.h"
#include "View/Widget/MsgTips.h"

namespace ExpeditionTeam {

namespace {

// Rounds down and stays within 0..100: 333 of 1000 gives 33, 1200 of 1000 gives 100. The product
// is taken in long long because value * 100 can exceed int.
int percentOf(int value, int whole) {
  if (whole <= 0 || value <= 0) return 0;
  return static_cast<int>(std::min<long long>(100, static_cast<long long>(value) * 100 / whole));
}

}  // namespace

Bars barsOf(int heroId) {
  const PvePool* pool = PvePool::getInstance();
  const int hp = pool->getMyHeroHp(heroId);
  Bars bars;
  // kNotFought is a marker and no hit point count, so it is tested before the value is used as
  // one.
  if (hp == ExpeditionRules::kNotFought) return bars;
  if (ExpeditionRules::isFallen(hp)) {
    bars.fallen = true;
    bars.shown = false;
    bars.hpPercent = 0;
    return bars;
  }
  const int maxHp = HeroHitPoints::maxHp(FightHelper::getHeroHp(heroId));
  const int energy = pool->getMyHeroEnergy(heroId);
  bars.hpPercent = percentOf(hp, maxHp);
  bars.energyPercent = percentOf(energy, ExpeditionRules::kMaxEnergy);
  Log::autoLog("HeroID:%d, maxHp: %d, curHp:%d, curEnergy:%d", heroId, maxHp, hp, energy);
  return bars;
}

bool mayJoin(int heroId) {
  if (!ExpeditionRules::isFallen(PvePool::getInstance()->getMyHeroHp(heroId))) return true;
  MsgTips::getInstance()->showMsgTips(kFallenHeroTip);
  return false;
}

bool startStage(int stage, FormationLS& formation) {
  if (formation.getHeroIds().empty()) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kEmptyTeamPrompt));
    return false;
  }
  // Copied before clear(), which would otherwise leave the battle without heroes.
  const std::vector<int> ids = formation.getHeroIds();
  formation.clear();
  formation.save();
  // Plain pointers to heroes that the pool's rival keeps owning; without a current rival the list
  // stays empty.
  std::vector<HeroPoolModel*> rivals;
  if (const PVPUserModel* rival = PvePool::getInstance()->getCurPveRival()) {
    for (const auto& hero : rival->getHeros()) rivals.push_back(hero.get());
  }
  return SceneManager::getInstance()->goPVEFightScene(stage, ids, rivals);
}

}  // namespace ExpeditionTeam
