/*
 * Runs one battle at a check point, from building the field to reporting the outcome. After init
 * the flow is driven by calls from units and the HUD: a death reaches onTargetDead, which sends
 * the survivors to new targets, ends the battle or leads through waitForNextTurn, goNextTurn and
 * exitScene to the next wave, where enterScene starts the fighting again. heros and monsters list
 * the units in play, while units_ keeps them alive, the fallen included. waitingNextTurn_ and
 * betweenWaves_ guard the gap between waves, skillCounts tracks the core skills that freeze the
 * field, and finished_ lets a single outcome through.
 */
#include "Fight/FightLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/ConfigNumber.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/LevelResDB.h"
#include "Data/DB/MonsterDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/UserPool.h"
#include "Fight/FightHelper.h"
#include "Fight/FightMapLayer.h"
#include "Fight/FightResult.h"
#include "Fight/FightShell.h"
#include "Fight/FightUILayer.h"
#include "Fight/GameHelper.h"
#include "Fight/HeroFactory.h"
#include "Fight/HeroModel.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Platform/HostBridge.h"
#include "View/UI/UIGuideTalk.h"
#include "View/UI/UINewBee.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"

namespace {

constexpr float kOverlapX = 20.0f;  // units closer than this on x may overlap
constexpr float kOverlapY = 50.0f;  // ... and closer than this on y do
constexpr int kOverlapStep = 25;    // the standing unit steps this far aside
constexpr int kMaskOpacity = 110;
constexpr int kLastStoryWave = 3;  // the talk_after story plays before this wave
constexpr const char* kFightFailedTip = "主人我又调皮了～";
constexpr const char* kWaveClockKey = "FightLayer::waveClock";

// Comma-separated text for the log: {3, 7} gives "3,7", an empty list gives "".
std::string idList(const std::vector<int>& ids) {
  std::string out;
  for (int id : ids) {
    if (!out.empty()) out += ",";
    out += std::to_string(id);
  }
  return out;
}

}  // namespace

// Shorter attack range first. Ranges are compared as ints, so two that convert to the same int
// count as equal and the stable sort in orderHeros keeps their configured order.
bool HeroSortFunc(const HeroModel* a, const HeroModel* b) {
  return Utils::saturatingInt(a->attackRange) < Utils::saturatingInt(b->attackRange);
}

bool sortHeroByPosY(const HeroModel* a, const HeroModel* b) { return a->getPositionY() > b->getPositionY(); }

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

FightLayer* FightLayer::create(int checkPointId, const std::vector<int>& heroIds) {
  return create(checkPointId, heroIds, FightHelper::makeBattleSeed());
}

FightLayer* FightLayer::create(int checkPointId, const std::vector<int>& heroIds, long seed,
                               Stories stories) {
  auto* layer = new FightLayer();
  // Has to be set before init runs, because init already plays the opening story through
  // playPreStory.
  layer->skipStories_ = stories == Stories::kSkip;
  return engine::finishCreate(layer, [&](FightLayer* l) { return l->init(checkPointId, heroIds, seed); });
}

bool FightLayer::init(int checkPointIdIn, const std::vector<int>& heroIdsIn, long seed) {
  if (!engine::Layer::init()) return false;
  seed_ = seed;
  // Seeding comes before any unit is built, so that whatever is drawn from here on follows from
  // the logged seed.
  FightHelper::seedBattleRandom(seed);
  Log::autoLog("FightLayer::init check point:%d heroes:%s seed:%ld", checkPointIdIn,
               idList(heroIdsIn).c_str(), seed);
  checkPointId = checkPointIdIn;
  turn = 1;
  maxTurn = MonsterDB::getMaxTurnByID(checkPointId);
  // A check point without waves could never be won or lost through a death, so creation fails
  // here.
  if (maxTurn <= 0) {
    Log::autoLog("FightLayer::init: check point %d has no monsters", checkPointId);
    return false;
  }

  bgImage = engine::Sprite::create();
  bgImage->setAnchorPoint(engine::Vec2(0, 0));
  addChild(bgImage, 0);
  // The layers must exist before setHeros and addMonsters, since adoptUnit hands their pointers to
  // each unit.
  if (!buildField(FightUILayer::create())) return false;

  setHeros(heroIdsIn);
  // Ids that are not in the pool or cannot be built are skipped one by one; only a team with
  // nobody left makes init fail.
  if (heros.empty()) {
    Log::autoLog("FightLayer::init: no hero of the team %s can fight", idList(heroIdsIn).c_str());
    return false;
  }
  addMonsters(checkPointId, 1);

  uiLayer->initFightUI(heros);
  uiLayer->setMaxTurn(maxTurn);
  uiLayer->setTurn(turn);

  loadBgImg(checkPointId, turn);
  // Placing and targeting must precede playPreStory: without a story it calls enterScene at once,
  // which sends the units walking to their targets.
  initHeroPosition();
  playPreStory();
  initAutoBtn();
  schedule([this](float dt) { watchWaveClock(dt); }, kWaveClockKey);
  return true;
}

// The z-orders leave 3 free for the mask of addMaskLayer: it dims the map (1) and the effects (2),
// while core skills (4) and the HUD (5) stay bright above it.
bool FightLayer::buildField(FightUILayer* hud) {
  mapLayer = FightMapLayer::create();
  effectLayer = engine::Layer::create();
  coreSkillLayer = engine::Layer::create();
  uiLayer = hud;
  // Tested before anything is attached, so a failed field adds none of these layers.
  if (!mapLayer || !uiLayer) return false;
  addChild(mapLayer, 1);
  addChild(effectLayer, 2);
  addChild(coreSkillLayer, 4);
  uiLayer->setFightLayer(this);
  addChild(uiLayer, 5);
  return true;
}

// Wires a new unit to the battle and puts it on the map. Only the player's units get the HUD
// delegate. The entry in units_ outlives the unit's time on the map, so pointers to it stay valid
// after clearMonster.
void FightLayer::adoptUnit(HeroModel* unit, bool playerSide) {
  unit->fightLayerDelegate = this;
  if (playerSide) unit->fightUIDelegate = uiLayer;
  unit->effectLayer = effectLayer;
  unit->coreSkillLayer = coreSkillLayer;
  mapLayer->addChild(unit);
  units_.emplace_back(unit);
}

void FightLayer::setHeros(const std::vector<int>& ids) {
  for (int id : ids) {
    if (!HeroPool::getInstance()->getHero(id)) continue;
    Log::autoLog("hero id:%d", id);
    HeroModel* hero = HeroFactory::createHero(id);
    if (!hero) continue;
    adoptUnit(hero, true);
    heros.push_back(hero);
    // Recorded only for heroes that took the field, so heroIds matches heros entry by entry; this
    // is the team that sendFightResult reports, not the list passed in.
    heroIds.push_back(id);
  }
}

// Appends to monsters without clearing it, so from the second wave on clearMonster has to run
// first. Rows beyond kMaxMonstersPerWave are ignored, and a row whose unit cannot be built leaves
// no gap.
void FightLayer::addMonsters(int levelId, int wave) {
  MonsterDB rows(levelId, wave);
  int count = std::min(rows.getRowCount(), kMaxMonstersPerWave);
  for (int i = 0; i < count; ++i) {
    int heroId = rows.getHeroID(i);
    Log::autoLog("monster%d id:%d", i, heroId);
    HeroModel* monster =
        HeroFactory::createMonster(heroId, rows.getStar(i), rows.getLevel(i), rows.getColor(i));
    if (!monster) continue;
    // A negative x scale mirrors the monster, as the two sides face each other.
    monster->setActionScaleX(-1);
    adoptUnit(monster, false);
    monsters.push_back(monster);
  }
  orderHeros(monsters);
}

void FightLayer::orderHeros(std::vector<HeroModel*>& units) {
  std::stable_sort(units.begin(), units.end(), HeroSortFunc);
}

void FightLayer::loadBgImg(int levelId, int wave) {
  if (!bgImage) return;
  LevelResDB art(levelId);
  std::string path = GlobalFunc::getFormatIconPath_String("battle/%s", art.getLevelBgIcon(wave) + ".pvr.ccz");
  bgImage->setTexture(path);
}

// Prepares both sides for a wave and restarts both clocks, the HUD's and waveClock_. Fallen heroes
// are neither placed nor offered as targets or friends. monsters is used unfiltered because
// addMonsters has just filled it, so this must run after it.
void FightLayer::initHeroPosition() {
  std::vector<HeroModel*> alive = getAliveHeros();
  if (uiLayer) uiLayer->resetTime();
  waveClock_ = 0.0f;
  mapLayer->initHeroAndMonsterPosition(alive, monsters);
  for (HeroModel* hero : alive) {
    hero->resetAction();
    hero->targets = monsters;
    hero->friends = alive;
  }
  for (HeroModel* monster : monsters) {
    monster->resetAction();
    monster->targets = alive;
    monster->friends = monsters;
  }
}

void FightLayer::initAutoBtn() {
  if (!uiLayer) return;
  if (UserPool::getInstance()->vip_level >= kAutoFightVipLevel) {
    uiLayer->showAutoButton();
  } else {
    uiLayer->hideAutoButton();
  }
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

namespace {

// Builds a separate list in the order of the source, so a caller can loop over it while the calls
// it makes change who is alive.
std::vector<HeroModel*> living(const std::vector<HeroModel*>& list) {
  std::vector<HeroModel*> out;
  for (HeroModel* u : list) {
    if (u->isAlive) out.push_back(u);
  }
  return out;
}

// The first match wins, dead or alive: callers test isAlive themselves, and of two monsters with
// the same id only the first can be found.
HeroModel* byId(const std::vector<HeroModel*>& list, int heroId) {
  for (HeroModel* u : list) {
    if (u->heroId == heroId) return u;
  }
  return nullptr;
}

}  // namespace

std::vector<HeroModel*> FightLayer::getAliveHeros() const { return living(heros); }

std::vector<HeroModel*> FightLayer::getAliveMonsters() const { return living(monsters); }

HeroModel* FightLayer::getHeroByID(int heroId) const { return byId(heros, heroId); }

HeroModel* FightLayer::getMonsterByID(int heroId) const { return byId(monsters, heroId); }

// The living hero with the smallest x, or null when none lives. exitScene measures the run to the
// next wave by this one.
HeroModel* FightLayer::getLastPosHero() const {
  HeroModel* rear = nullptr;
  for (HeroModel* u : heros) {
    if (u->isAlive && (!rear || u->getPositionX() < rear->getPositionX())) rear = u;
  }
  return rear;
}

// ---------------------------------------------------------------------------
// Stories and waves
// ---------------------------------------------------------------------------

void FightLayer::playStory(int startTalkId, int endTalkId, const std::function<void()>& done) {
  Log::autoLog("FightLayer::playStory talk:%d-%d", startTalkId, endTalkId);
  if (skipStories_ || endTalkId < startTalkId) {
    // Nobody to read it (or an empty range in the configuration): the
    // battle goes on at once rather than waiting for ever.
    done();
    return;
  }
  UIGuideTalk::showWithUI(this, startTalkId, endTalkId, done);
}

void FightLayer::playPreStory() {
  LevelDB level(checkPointId);
  int start = level.getTalkBeforeStart();
  if (start == 0) {
    // A start id of 0 means no story is configured, and the fight opens at once.
    enterScene();
    return;
  }
  // Pausing the HUD clock also stops waveClock_, because watchWaveClock skips its count while
  // isTimePaused() holds; reading time costs the player nothing.
  if (uiLayer) uiLayer->pauseTime();
  playStory(start, level.getTalkBeforeEnd(), [this] {
    if (uiLayer) uiLayer->resumeTime();
    enterScene();
  });
}

// Called once a new wave stands ready, with turn already raised. The talk is therefore shown only
// before wave 3, and a check point with fewer waves never plays it.
void FightLayer::playEndStory() {
  LevelDB level(checkPointId);
  int start = turn == kLastStoryWave ? level.getTalkAfterStart() : 0;
  if (start == 0) {
    enterScene();
    return;
  }
  if (uiLayer) uiLayer->pauseTime();
  playStory(start, level.getTalkAfterEnd(), [this] {
    if (uiLayer) uiLayer->resumeTime();
    enterScene();
  });
}

void FightLayer::enterScene() {
  // Drops what is left of earlier core skills and makes the layer visible again after
  // hideCoreSkill; otherwise the new wave's core skills would play unseen.
  removeCoreSkill();
  for (HeroModel* hero : getAliveHeros()) hero->walkToFirstTarget();
  for (HeroModel* monster : monsters) monster->walkToFirstTarget();
}

// `side` is the side that lost its target, not the side of the fallen unit: kHeroTypeHero means a
// monster died. The whole living side then looks for its next target, not only the unit that
// struck.
void FightLayer::onTargetDead(enum_Hero_Type side) {
  if (finished_) return;
  if (side == kHeroTypeHero) {
    if (getAliveMonsters().empty()) {
      waitForNextTurn();
    } else {
      for (HeroModel* hero : getAliveHeros()) hero->walkToNextTarget();
    }
  } else {
    // A monster of the campaign or a rival's hero.
    if (getAliveHeros().empty()) {
      onMonsterWin();
    } else {
      for (HeroModel* monster : getAliveMonsters()) monster->walkToNextTarget();
    }
  }
}

void FightLayer::waitForNextTurn() {
  if (uiLayer) uiLayer->stopTime();
  waveClock_ = 0.0f;  // from here it times the run to the next wave
  // Raised before the test, so the battle is won when turn passes maxTurn: with three waves,
  // clearing the third makes turn 4 and 4 > 3. A victory is thus reported with turn at maxTurn +
  // 1.
  turn += 1;
  if (turn > maxTurn) {
    onHeroWin();
    return;
  }
  hideCoreSkill();
  for (HeroModel* hero : getAliveHeros()) {
    hero->stopAllControlState();
    hero->standOnNextAction();
    hero->enableSkillCore(false);
  }
  // The two flags end at different times: waitingNextTurn_ drops when the run starts,
  // betweenWaves_ only when the new wave is in place, which keeps onTouchSkillButton closed during
  // the run as well.
  waitingNextTurn_ = true;
  betweenWaves_ = true;
  if (uiLayer) uiLayer->showNextButton();
  // autoFight is read once, at this point. Switching it on while the button is already showing
  // does not start the delay; that wave still needs the tap.
  if (autoFight) {
    if (uiLayer) uiLayer->hideNextButton();
    runAction(engine::Sequence::create(engine::DelayTime::create(kAutoNextTurnDelay),
                                       engine::CallFunc::create([this] { goNextTurn(); })));
  }
}

void FightLayer::onTouchNextButtonEvent() {
  if (!waitingNextTurn_) return;
  if (uiLayer) uiLayer->hideNextButton();
  goNextTurn();
}

void FightLayer::goNextTurn() {
  if (!waitingNextTurn_) return;  // the auto delay and a tap may both arrive
  waitingNextTurn_ = false;
  // Also sets skillCounts to 0, so a core skill cut off by the end of the wave does not count in
  // the next one.
  removeMaskLayer();
  revertHpAndEnergy();
  exitScene();
}

// Applies each living hero's recovery statistics once per cleared wave; the fallen get nothing and
// stay down. The skill button is switched off again after the energy gain, because waitForNextTurn
// did so before it.
void FightLayer::revertHpAndEnergy() {
  for (HeroModel* hero : getAliveHeros()) {
    int hp = Utils::saturatingInt(FightHelper::getHeroHpRecover(hero->heroId));
    int energy = Utils::saturatingInt(FightHelper::getHeroEgRecover(hero->heroId));
    hero->addHp(hp, 0);
    hero->addEnergy(energy);
    hero->runAddEnergyAction(energy);
    hero->enableSkillCore(false);
  }
}

void FightLayer::exitScene() {
  HeroModel* rear = getLastPosHero();
  if (!rear) return;
  int width = static_cast<int>(mapLayer->getWindowWidth());
  // All heroes run the same distance, which keeps the formation: with a width of 960 and the rear
  // hero at x = 200, dx is 760 and a hero at 350 ends at 1110. Once the rear one reaches the right
  // edge, the others are beyond it.
  int dx = width - static_cast<int>(rear->getPositionX());
  for (HeroModel* hero : getAliveHeros()) {
    if (hero != rear) hero->walkByWithDoubleRate(dx, nullptr);
  }
  // Only the rear hero carries the callback, so the next wave is built once. Inside, clearMonster
  // must precede addMonsters, which appends; placing needs the new monsters; and playEndStory
  // comes last because it may start the fight immediately.
  rear->walkByWithDoubleRate(dx, [this](HeroModel*) {
    loadBgImg(checkPointId, turn);
    clearMonster();
    addMonsters(checkPointId, turn);
    if (uiLayer) uiLayer->setTurn(turn);
    initHeroPosition();
    betweenWaves_ = false;
    playEndStory();
  });
}

void FightLayer::clearMonster() {
  // This takes the monsters off the map only; units_ still holds them, so a hero's old target
  // pointers do not dangle.
  for (HeroModel* monster : monsters) monster->removeFromParent();
  monsters.clear();
}

// ---------------------------------------------------------------------------
// Victory, defeat and the report
// ---------------------------------------------------------------------------

void FightLayer::onHeroWin() {
  Log::autoLog("//清除子弹，大招");
  hideCoreSkill();
  for (HeroModel* hero : getAliveHeros()) {
    hero->winOnNextAction();
    hero->enableSkillCore(false);
  }
  // heros keeps the fallen, so the difference is the number of dead: five heroes with four alive
  // give 1 dead and 2 stars, none dead gives 3, two or more dead give 1.
  size_t dead = heros.size() - getAliveHeros().size();
  int stars = dead == 0 ? 3 : dead == 1 ? 2 : 1;
  sendFightResult(true, stars);
}

// Also the path for running out of time, when heroes may still be alive; that is why both sides
// are told to stand.
void FightLayer::onMonsterWin() {
  hideCoreSkill();
  for (HeroModel* hero : getAliveHeros()) hero->stand();
  for (HeroModel* monster : getAliveMonsters()) monster->standOnNextAction();
  sendFightResult(false, 1);
}

void FightLayer::onTimeEnded() { sendFightFailResult(); }

void FightLayer::watchWaveClock(float dt) {
  if (finished_) {
    unschedule(kWaveClockKey);
    return;
  }
  // Waiting for the tap on the next button does not count, nor does time paused by a story or the
  // pause window. The run to the next wave does count, so a run that never arrives still ends the
  // battle.
  if (waitingNextTurn_ || !uiLayer || uiLayer->isTimePaused()) return;
  waveClock_ += dt;
  // The limit lies kWaveOverrunSeconds beyond the HUD's own wave time, so the HUD's timer normally
  // ends the wave first and this clock acts only when that has not happened.
  const float limit = static_cast<float>(FightUILayer::kWaveSeconds) + kWaveOverrunSeconds;
  if (waveClock_ < limit) return;
  Log::autoLog(
      "FightLayer: wave %d of check point %d has run %.0f s without an outcome (limit %.0f s); the battle "
      "ends as lost by time, seed %ld",
      turn, checkPointId, waveClock_, limit, seed_);
  // Must be set before onTimeEnded, which leads to sendFightResult, where the flag is copied into
  // outcome_.
  overrun_ = true;
  onTimeEnded();
}

void FightLayer::sendFightFailResult() { onMonsterWin(); }

void FightLayer::sendFightResult(bool win, int stars) {
  // One outcome per battle: a last blow that kills on both sides, or the
  // timer running out after the end, reports nothing more.
  if (finished_) return;
  // Set before the handler or any request is reached, so a call that comes back in from there
  // finds the battle closed.
  finished_ = true;
  if (uiLayer) uiLayer->stopTime();
  outcome_.checkPointId = checkPointId;
  outcome_.heroIds = heroIds;
  outcome_.win = win;
  outcome_.stars = stars;
  outcome_.seed = seed_;
  outcome_.turn = turn;
  outcome_.overrun = overrun_;
  Log::autoLog("FightLayer::sendFightResult check point:%d %s stars:%d seed:%ld", checkPointId,
               win ? "success" : "failure", stars, seed_);
  // With a handler installed the outcome goes to it immediately: no delay, no network request, and
  // the field stays on screen.
  if (outcomeHandler_) {
    outcomeHandler_(outcome_);
    return;
  }
  // The delay leaves the final poses on screen for kReportDelay before clearUI takes the field
  // away.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kReportDelay), engine::CallFunc::create([this] {
        clearUI();
        NetEndBattle request;
        // Both handlers are registered before doEndBattle, so the reply finds them in place.
        request.addFailedCallFunc(
            [this](int code, const std::string& message) { return onFightFailed(code, message); },
            callbacks_.guard());
        request.addCallFuncWithParam(
            [this](const std::string& action, int code, const rapidjson::Value& reply,
                   const std::string& message) { onFightSuccess(action, code, reply, message); },
            callbacks_.guard());
        request.doEndBattle(outcome_.checkPointId, outcome_.heroIds, outcome_.win, outcome_.stars, 1);
        // Called straight after the request rather than from onFightSuccess, so it does not depend
        // on the server's answer.
        HostBridge::finishLevel(outcome_.checkPointId, outcome_.win);
      })));
}

void FightLayer::clearUI() {
  // The units stay alive (units_ owns them) so that nothing pointing at
  // them dangles; they just leave the screen.
  if (mapLayer) mapLayer->removeFromParent();
  if (effectLayer) effectLayer->removeFromParent();
  if (uiLayer) uiLayer->removeFromParent();
  if (coreSkillLayer) coreSkillLayer->removeFromParent();
  if (maskLayer) maskLayer->removeFromParent();
  // Nulling the pointers turns later calls that test them, such as removeCoreSkill or
  // hideCoreSkill, into no-ops.
  mapLayer = nullptr;
  effectLayer = nullptr;
  uiLayer = nullptr;
  coreSkillLayer = nullptr;
  maskLayer = nullptr;
}

void FightLayer::onFightSuccess(const std::string&, int, const rapidjson::Value& reply, const std::string&) {
  if (FightResult* result = FightResult::create(reply)) addChild(result, 10);
}

// Only code 1 leaves the battle for the city and shows the tip; with other codes nothing is done
// here.
bool FightLayer::onFightFailed(int code, const std::string&) {
  if (code == 1) {
    FightShell::returnToCity(2);
    FightShell::showTip(kFightFailedTip);
  }
  return false;
}

// ---------------------------------------------------------------------------
// Energy, taps and the core-skill pause
// ---------------------------------------------------------------------------

void FightLayer::notificateEnergyPercent(HeroModel* unit, float percent) {
  // percent runs to 100, not to 1: 99.9 is still ignored.
  if (percent < 100 || !unit) return;
  bool enemy = unit->heroType != kHeroTypeHero;
  // Automatic casting takes the same route as a tap, so the checks of onTouchSkillButton apply to
  // it too.
  if (autoFight && !enemy) onTouchSkillButton(unit->heroId);
  // Monsters always cast their core skill by themselves at their next action.
  if (enemy && unit->isAlive) unit->playCoreSkillOnNextAction();
  if (!enemy) UINewBee::getInstance()->doNewbeeSeven(70, unit->heroId);
}

bool FightLayer::onTouchSkillButton(int heroId) {
  // Between two waves nobody casts: the regeneration that fills a hero's
  // energy would otherwise start a cast that the run off screen cuts off.
  if (finished_ || betweenWaves_) return false;
  HeroModel* hero = getHeroByID(heroId);
  if (!hero || !hero->isAlive || hero->isCastingCore) return false;
  bool wasFrozen = hero->isPaused;
  // A hero frozen by another hero's core skill is released first so that it can cast as well; this
  // is how several core skills come to overlap and skillCounts rises above 1.
  if (wasFrozen) hero->resumeAll();
  bool started = hero->playSkillCore();
  // A frozen hero whose skill could not start stays frozen with the rest of
  // the field until the running core skills have ended.
  if (!started && wasFrozen && skillCounts > 0) hero->pauseAll();
  return started;
}

// Sent by a unit whose core skill starts. The beginner's guide hears of both sides, but only a
// hero's skill freezes the field; notificateToResume applies the same test, which keeps the count
// balanced.
void FightLayer::notificateToPause(HeroModel* unit) {
  if (!unit) return;
  UINewBee::getInstance()->doNewbeeSeven(71, unit->heroId);
  if (unit->heroType != kHeroTypeHero) return;  // a monster's core skill never holds the battle
  Log::autoLog("FightLayer::pauseAllHeros start:%s", unit->boneName.c_str());
  pauseAllHeros();
}

void FightLayer::notificateToResume(HeroModel* unit) {
  if (!unit || unit->heroType != kHeroTypeHero) return;
  resumeAllHeros();
}

void FightLayer::pauseAllHeros() {
  Log::autoLog("FightLayer::pauseAllHeros");
  skillCounts += 1;
  GameHelper::pauseAllChildren(effectLayer);
  FightHelper::pauseCoreSkill(coreSkillLayer);
  for (HeroModel* hero : heros) {
    // The caster must already have isCastingCore set when its notice arrives, or it would be
    // frozen together with the rest.
    if (!hero->isCastingCore) hero->pauseAll();
  }
  for (HeroModel* monster : monsters) {
    if (monster->isPaused) continue;
    Log::autoLog("monster::pause :%d", monster->heroId);
    monster->pauseAll();
  }
  addMaskLayer();
  Log::autoLog("FightLayer::pauseAllHeros skillCounts:%d", skillCounts);
}

void FightLayer::resumeAllHeros() {
  Log::autoLog("FightLayer::resumeAllHeros skillCounts:%d", skillCounts);
  // Each hero's core skill holds one count. Two overlapping casts raise it to 2; the first to end
  // leaves 1 and returns here, the second brings it to 0 and frees the field.
  skillCounts -= 1;
  if (skillCounts > 0) return;  // another core skill still holds the battle
  GameHelper::resumeAllChildren(effectLayer);
  FightHelper::resumeCoreSkill(coreSkillLayer);
  for (HeroModel* hero : heros) {
    if (hero->isPaused) hero->resumeAll();
  }
  for (HeroModel* monster : monsters) {
    if (!monster->isPaused) continue;
    Log::autoLog("monster::resume :%d", monster->heroId);
    monster->resumeAll();
  }
  removeMaskLayer();
  Log::autoLog("FightLayer::resumeAllHeros end skillCounts:%d", skillCounts);
}

void FightLayer::addMaskLayer() {
  // A second overlapping core skill finds the mask in place; adding another would darken the field
  // twice.
  if (maskLayer) return;
  maskLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskOpacity));
  addChild(maskLayer, 3, kMaskTag);
}

// Resets the count along with the mask. If a core skill reports its end after such a reset,
// resumeAllHeros counts down to -1, passes its test and comes back here, which restores 0.
void FightLayer::removeMaskLayer() {
  if (maskLayer) maskLayer->removeFromParent();
  maskLayer = nullptr;
  skillCounts = 0;
}

void FightLayer::removeCoreSkill() {
  if (!coreSkillLayer) return;
  coreSkillLayer->setVisible(true);
  coreSkillLayer->removeAllChildren();
}

// Hides without removing: the core skills stay children of the layer until removeCoreSkill clears
// them at the next enterScene.
void FightLayer::hideCoreSkill() {
  if (coreSkillLayer) coreSkillLayer->setVisible(false);
}

// ---------------------------------------------------------------------------
// Pause window
// ---------------------------------------------------------------------------

void FightLayer::pauseAllStrict() {
  // Unlike pauseAllHeros, this stops the casting heroes too and leaves skillCounts and the mask
  // alone, so a core skill in progress keeps its count across the pause window.
  GameHelper::pauseAllChildren(effectLayer);
  FightHelper::pauseCoreSkill(coreSkillLayer);
  for (HeroModel* hero : heros) hero->pauseAll();
  for (HeroModel* monster : monsters) monster->pauseAll();
}

void FightLayer::resumeAllStrict() {
  GameHelper::resumeAllChildren(effectLayer);
  FightHelper::resumeCoreSkill(coreSkillLayer);
  for (HeroModel* hero : heros) hero->resumeAll();
  for (HeroModel* monster : monsters) monster->resumeAll();
}

void FightLayer::onTouchPauseButtonEvent() {
  pauseAllStrict();
  if (!uiLayer) return;
  uiLayer->showPauseUI();
  // Stops the wave clock too, since watchWaveClock checks the HUD's pause state.
  uiLayer->pauseTime();
}

void FightLayer::onTouchResumeButtonEvent() {
  resumeAllStrict();
  if (!uiLayer) return;
  uiLayer->hidePauseUI();
  uiLayer->resumeTime();
}

// Setting finished_ is what silences the battle: onTargetDead and sendFightResult return at once,
// and watchWaveClock unschedules itself on its next tick.
void FightLayer::onTouchExitButtonEvent() {
  // Leaving from the pause window reports nothing.
  finished_ = true;
  FightShell::returnToCity(2);
}

void FightLayer::setAutoFight(bool on) {
  // While autoFight is on the hero icons take no taps; casts then come from
  // notificateEnergyPercent.
  if (uiLayer) uiLayer->setHeroIconTouchEnable(!on);
  autoFight = on;
}

// ---------------------------------------------------------------------------
// Overlap correction
// ---------------------------------------------------------------------------

std::vector<HeroModel*> FightLayer::getAliveOfSide(enum_Hero_Type side) const {
  if (side == kHeroTypeHero) return getAliveHeros();
  // Campaign monsters and a rival's heroes share the monsters list. Any other type yields an empty
  // list, so the overlap corrections do nothing for it.
  if (side == kHeroTypeMonster || side == kHeroTypeEnermy) return getAliveMonsters();
  return {};
}

// The first living neighbour on the same side within kModeOverlapX decides: if it is far enough
// away on y the unit stays where it is, and later neighbours are not examined.
void FightLayer::stepAsideInMode(enum_Hero_Type side, HeroModel* unit) {
  if (!unit) return;
  for (HeroModel* other : getAliveOfSide(side)) {
    if (other == unit || std::fabs(other->getPositionX() - unit->getPositionX()) >= kModeOverlapX) continue;
    const float dy = unit->getPositionY() - other->getPositionY();
    if (std::fabs(dy) >= kOverlapY) return;
    // The step leads away from the neighbour: unit at y 200, other at 230, dy is -30, so it walks
    // to 175 and the gap grows to 55. Equal heights step upwards. The callback resumes the unit's
    // actions after the walk.
    unit->walkBy(0, dy < 0 ? -kOverlapStep : kOverlapStep, [](HeroModel* u) { u->continueNextAction(); });
    return;
  }
}

void FightLayer::adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) {
  if (!unit) return;
  std::vector<HeroModel*> list = getAliveOfSide(side);
  HeroModel* other = nullptr;
  for (HeroModel* u : list) {
    // Neighbours that are walking are passed over, because their position is about to change.
    if (u == unit || u->actionState == HeroModel::kActionWalk) continue;
    if (std::fabs(u->getPositionX() - unit->getPositionX()) < kOverlapX) {
      other = u;
      break;
    }
  }
  if (!other) return;
  float dy = unit->getPositionY() - other->getPositionY();
  if (std::fabs(dy) >= kOverlapY) return;
  unit->walkBy(0, dy < 0 ? -kOverlapStep : kOverlapStep, [](HeroModel* u) { u->continueNextAction(); });
  // Drawing order follows height: y of 300, 260 and 210 get z 0, 1 and 2, so units lower on the
  // screen cover those behind them. This is reached only when the unit had to step aside, and it
  // orders that one side.
  std::stable_sort(list.begin(), list.end(), sortHeroByPosY);
  for (size_t i = 0; i < list.size(); ++i) list[i]->setLocalZOrder(static_cast<int>(i));
}
