// Sections: set-up; the outcome and the report; the pause protocol, energy
// and overlap.
#include "Fight/PVEFightLayer.h"

#include <algorithm>
#include <set>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/PVEMapDB.h"
#include "Data/Pool/HeroPoolModel.h"
#include "Data/Pool/PvePool.h"
#include "Fight/FightHelper.h"
#include "Fight/FightMapLayer.h"
#include "Fight/FightResult.h"
#include "Fight/FightShell.h"
#include "Fight/HeroFactory.h"
#include "Fight/HeroModel.h"
#include "Fight/PVEFightUI.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Net/NetSocket/ExpeditionRules.h"
#include "Platform/HostBridge.h"
#include "engine/base/Ref.h"
#include "engine/core/Action.h"
#include "engine/core/Sprite.h"

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

PVEFightLayer* PVEFightLayer::create(const std::vector<int>& heroIds,
                                     const std::vector<HeroPoolModel*>& enemies) {
  return create(heroIds, enemies, FightHelper::makeBattleSeed());
}

// The two-argument overload ends here with a freshly made seed; passing the same seed again starts
// the battle's random sequence at the same point.
PVEFightLayer* PVEFightLayer::create(const std::vector<int>& heroIds,
                                     const std::vector<HeroPoolModel*>& enemies, long seed) {
  return engine::finishCreate(new PVEFightLayer(),
                              [&](PVEFightLayer* layer) { return layer->init(heroIds, enemies, seed); });
}

// Set-up runs in a fixed order: seed, layers, HUD, heroes, enemies, and only then enterScene,
// which needs both sides filled. The stage is not part of it and arrives later through setStage.
// False means the map, the HUD or a hero able to fight is missing.
bool PVEFightLayer::init(const std::vector<int>& heroIdsIn, const std::vector<HeroPoolModel*>& enemies,
                         long seed) {
  if (!engine::Layer::init()) return false;
  seed_ = seed;
  // Seeded before any unit exists, so random draws made during set-up already belong to this
  // battle's sequence.
  FightHelper::seedBattleRandom(seed);
  Log::autoLog("PVEFightLayer::init heroes:%zu enemies:%zu seed:%ld", heroIdsIn.size(), enemies.size(), seed);
  bgImage = engine::Sprite::create();
  bgImage->setAnchorPoint(engine::Vec2(0, 0));
  addChild(bgImage, 0);
  mapLayer = FightMapLayer::create();
  effectLayer = engine::Layer::create();
  coreSkillLayer = engine::Layer::create();
  PVEFightUI* hud = PVEFightUI::create();
  if (!mapLayer || !hud) return false;
  uiLayer = hud;
  // Draw order from back to front: background 0, map 1, effects 2, core-skill effects 4, HUD 5.
  // The result panel later goes above them at 10.
  addChild(mapLayer, 1);
  addChild(effectLayer, 2);
  addChild(coreSkillLayer, 4);
  hud->setFightLayer(this);
  addChild(hud, 5);
  setHeros(heroIdsIn);
  // A team can end up empty here because setHeros drops fallen and unowned heroes. An empty enemy
  // side is no failure: enterScene turns it into a win.
  if (getAliveHeros().empty()) {
    Log::autoLog("PVEFightLayer::init: no hero of the team can fight");
    return false;
  }
  setEnermys(enemies);
  hud->initFightUI(heros);
  enterScene();
  return true;
}

// The id is kept for the report as well as for the background, so it has to be set before the
// outcome is decided.
void PVEFightLayer::setStage(int stageId) {
  stageId_ = stageId;
  loadBgIcon(stageId);
}

void PVEFightLayer::loadBgIcon(int stageId) {
  if (!bgImage) return;
  const PVEMapDB map(stageId);
  bgImage->setTexture(GlobalFunc::getFormatIconPath_String("battle/%s", map.getBattleMap() + ".pvr.ccz"));
}

// Gives null when there is no HUD yet or when the HUD is of another class.
PVEFightUI* PVEFightLayer::getPveUI() const { return dynamic_cast<PVEFightUI*>(uiLayer); }

// Builds the player's side in team order. The ids 7, 7, 9 give two units, 7 and 9. Skipped heroes
// take up no place, since the limit is checked against units already added.
void PVEFightLayer::setHeros(const std::vector<int>& ids) {
  std::set<int> seen;
  for (int id : ids) {
    if (!seen.insert(id).second) {
      Log::autoLog("PVEFightLayer: hero %d is in the team twice; once is enough", id);
      continue;
    }
    if (static_cast<int>(heros.size()) >= kMaxUnitsPerSide) {
      Log::autoLog("PVEFightLayer: more than %d heroes; hero %d stays out", kMaxUnitsPerSide, id);
      continue;
    }
    Log::autoLog("hero id:%d", id);
    const int hp = PvePool::getInstance()->getMyHeroHp(id);
    const int energy = PvePool::getInstance()->getMyHeroEnergy(id);
    Log::autoLog("hero hp:%d, energy:%d", hp, energy);
    if (ExpeditionRules::isFallen(hp)) {
      Log::autoLog("PVEFightLayer: hero %d fell earlier in this expedition and stays out", id);
      continue;
    }
    HeroModel* hero = HeroFactory::createHero(id);  // null (logged) for a hero not owned
    if (!hero) continue;
    adoptUnit(hero, true);
    hero->setCarriedHpAndEnergy(hp, energy);
    heros.push_back(hero);
    // Grows in step with heros, so the result panel receives just the heroes that really entered
    // the battle.
    heroIds.push_back(id);
  }
}

// Unlike fallen heroes, fallen enemies are still created and kept in monsters: they count towards
// the limit and appear in the report with 0 hit points, while enterScene leaves them off the
// field.
void PVEFightLayer::setEnermys(const std::vector<HeroPoolModel*>& enemies) {
  for (const HeroPoolModel* model : enemies) {
    if (!model) continue;
    if (static_cast<int>(monsters.size()) >= kMaxUnitsPerSide) {
      Log::autoLog("PVEFightLayer: more than %d enemies; enemy %d stays out", kMaxUnitsPerSide,
                   model->heroId);
      continue;
    }
    Log::autoLog("enermyModel id:%d hp:%d, energy:%d", model->heroId, model->hp, model->energy);
    HeroModel* enemy = HeroFactory::createEnermy(model);
    if (!enemy) continue;
    enemy->setActionScaleX(-1);  // faces the heroes
    adoptUnit(enemy, false);
    enemy->setCarriedHpAndEnergy(model->hp, model->energy);
    monsters.push_back(enemy);
  }
}

void PVEFightLayer::enterScene() {
  // Units that fell earlier take no slot and are nobody's target.
  const std::vector<HeroModel*> heroes = getAliveHeros();
  const std::vector<HeroModel*> enemies = getAliveEnermys();
  if (uiLayer) uiLayer->resetTime();
  // Positions come first, because walking to a target depends on where both sides stand.
  mapLayer->initHeroAndMonsterPosition(heroes, enemies);
  for (HeroModel* hero : heroes) {
    hero->resetAction();
    // Each unit gets its own copy of the list, taken once at the start. A unit that dies later
    // stays in it, so readers must check isAlive. The lists must be set before walkToFirstTarget,
    // which searches them.
    hero->targets = enemies;
    hero->friends = heroes;
    hero->walkToFirstTarget();
  }
  for (HeroModel* enemy : enemies) {
    enemy->resetAction();
    enemy->targets = heroes;
    enemy->friends = enemies;
    enemy->walkToFirstTarget();
  }
  if (enemies.empty()) {
    // Decided once the battle is on screen (its stage is known by then).
    Log::autoLog("PVEFightLayer: every enemy is already down");
    runAction(engine::CallFunc::create([this] { onHeroWin(); }));
  }
}

// ---------------------------------------------------------------------------
// The outcome and the report
// ---------------------------------------------------------------------------

void PVEFightLayer::onHeroWin() {
  if (finished_) return;
  removeCoreSkill();
  // The survivors take the win pose at their next action instead of breaking off the current one.
  for (HeroModel* hero : getAliveHeros()) hero->winOnNextAction();
  if (uiLayer) uiLayer->stopTime();
  sendFightResult(true);
}

void PVEFightLayer::onEnermyWin() {
  if (finished_) return;
  removeCoreSkill();
  for (HeroModel* hero : getAliveHeros()) hero->stand();
  for (HeroModel* enemy : getAliveEnermys()) enemy->winOnNextAction();
  if (uiLayer) uiLayer->stopTime();
  sendFightResult(false);
}

void PVEFightLayer::onTimeEnded() {
  if (finished_) return;
  // Running out of time counts as a defeat, even if more heroes than enemies are standing.
  sendFightResult(false);
  // Nothing may fall after the report was taken: the field stops as it is.
  pauseAllStrict();
}

std::vector<ActionMembers::UnitState> PVEFightLayer::statesOf(const std::vector<HeroModel*>& units) {
  std::vector<ActionMembers::UnitState> states;
  // A dead unit is reported with 0 hit points whatever curHp holds, but its energy is passed on
  // unchanged. Alive with 420 and 300 gives 420 and 300; dead with the same values gives 0 and
  // 300.
  for (const HeroModel* u : units) states.push_back({u->heroId, u->isAlive ? u->curHp : 0, u->energy});
  return states;
}

void PVEFightLayer::sendFightResult(bool win) {
  // One outcome per battle: the last blows of both sides in one frame, or
  // the time running out while the last unit falls, report only the first.
  if (finished_) return;
  // Set before anything else is called, so an outcome triggered from within the steps below is
  // already turned away.
  finished_ = true;
  if (uiLayer) uiLayer->stopTime();
  // The report is filled now, not after the delay, so what is sent later describes the deciding
  // moment.
  report_.stageId = stageId_;
  report_.win = win;
  report_.heros = statesOf(heros);
  report_.enermys = statesOf(monsters);
  Log::autoLog("PVEFightLayer::sendFightResult stage:%d %s seed:%ld", stageId_, win ? "success" : "failure",
               getSeed());
  // A handler replaces the whole default ending: no delay, no request, no result panel and no
  // message to the host.
  if (reportHandler_) {
    reportHandler_(report_);
    return;
  }
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kReportDelay), engine::CallFunc::create([this] {
        clearUI();
        NetPVEEndBattle request;
        // Both callbacks capture this and run only when the answer arrives, so each is registered
        // with the guard, and both before the request is sent.
        request.addFailedCallFunc(
            [this](int code, const std::string& message) { return onFightFailed(code, message); },
            callbacks_.guard());
        const bool won = report_.win;
        request.addCallFunc([this, won] { onNetFightFinish(won, heroIds); }, callbacks_.guard());
        request.doEndBattle(report_.stageId, report_.win, report_.heros, report_.enermys);
        // The host is told as soon as the request goes out, without waiting for the server's
        // answer.
        HostBridge::onPveEnd(report_.stageId, report_.win ? 1 : 0);
      })));
}

void PVEFightLayer::onNetFightFinish(bool win, const std::vector<int>& ids) {
  if (PVPFightResult* result = PVPFightResult::create(win, ids)) addChild(result, 10);
}

bool PVEFightLayer::onFightFailed(int code, const std::string&) {
  // Code 1 also leaves the battle for the city; with other codes the player stays here and sees
  // just the tip.
  if (code == 1) FightShell::returnToCity(1);
  return false;  // the standard tip
}

void PVEFightLayer::onTouchExitButtonEvent() {
  // Leaving from the pause window reports nothing.
  finished_ = true;
  FightShell::returnToCity(1);
}

// ---------------------------------------------------------------------------
// The pause protocol, energy and overlap
// ---------------------------------------------------------------------------

void PVEFightLayer::notificateEnergyPercent(HeroModel* unit, float percent) {
  // Acts only on a full bar: 99.5 does nothing, 100 does.
  if (percent < 100 || !unit) return;
  const bool enemy = unit->heroType == kHeroTypeEnermy;
  // In automatic play a full bar takes the same path as a touch on the hero's skill button.
  // Otherwise the hero keeps the energy until the player touches it.
  if (autoFight && !enemy) onTouchSkillButton(unit->heroId);
  // The enemies always cast their core skill by themselves.
  if (enemy && unit->isAlive) unit->playCoreSkillOnNextAction();
}

void PVEFightLayer::notificateToPause(HeroModel* unit) {
  // Only the heroes' core skills hold the battle.
  if (unit && unit->heroType == kHeroTypeHero) pauseAllHeros();
}

void PVEFightLayer::notificateToResume(HeroModel* unit) {
  // A resume that comes while no core-skill pause is counted is ignored, so the count cannot be
  // driven below zero from here.
  if (unit && unit->heroType == kHeroTypeHero && skillCounts > 0) resumeAllHeros();
}

void PVEFightLayer::adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) { stepAsideInMode(side, unit); }
