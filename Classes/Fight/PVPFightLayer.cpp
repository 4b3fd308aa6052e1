// Sections: set-up; the outcome and the report; energy and the core-skill
// freeze.
#include "Fight/PVPFightLayer.h"

#include <algorithm>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/Pool/HeroPoolModel.h"
#include "Fight/FightHelper.h"
#include "Fight/FightMapLayer.h"
#include "Fight/FightResult.h"
#include "Fight/FightShell.h"
#include "Fight/GameHelper.h"
#include "Fight/HeroFactory.h"
#include "Fight/HeroModel.h"
#include "Fight/PVPFightUI.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Net/NetSocket/ReplyStatus.h"
#include "engine/core/Action.h"
#include "engine/core/Sprite.h"

namespace {
const char* sideName(const HeroModel* unit) { return unit->heroType == kHeroTypeEnermy ? "Enermy" : "Hero"; }
}  // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

PVPFightLayer* PVPFightLayer::create(const std::vector<int>& heroIds, const std::string& rivalUsername,
                                     const std::vector<HeroPoolModel*>& enemies) {
  return create(heroIds, rivalUsername, enemies, FightHelper::makeBattleSeed());
}

PVPFightLayer* PVPFightLayer::create(const std::vector<int>& heroIds, const std::string& rivalUsername,
                                     const std::vector<HeroPoolModel*>& enemies, long seed) {
  return engine::finishCreate(new PVPFightLayer(), [&](PVPFightLayer* layer) {
    return layer->init(heroIds, rivalUsername, enemies, seed);
  });
}

bool PVPFightLayer::init(const std::vector<int>& heroIdsIn, const std::string& rivalUsername,
                         const std::vector<HeroPoolModel*>& enemies, long seed) {
  if (!engine::Layer::init()) return false;
  // The generator is seeded before any unit is created, and the seed is logged below, so the
  // battle's random draws start from a known value.
  FightHelper::seedBattleRandom(seed);
  Log::autoLog("PVPFightLayer::init rival:%s heroes:%zu enemies:%zu seed:%ld", rivalUsername.c_str(),
               heroIdsIn.size(), enemies.size(), seed);
  rivalUsername_ = rivalUsername;
  bgImage = engine::Sprite::create(GlobalFunc::getFormatIconPath_String("battle/%s", kBackground));
  bgImage->setAnchorPoint(engine::Vec2(0, 0));
  addChild(bgImage, 0);
  pvpUI_ = PVPFightUI::create();
  // buildField receives the HUD that pvpUI_ also points to; sendFightResult nulls pvpUI_ once
  // clearUI has run.
  if (!buildField(pvpUI_)) return false;
  setHeros(heroIdsIn);
  setEnermys(enemies);
  // This can only be tested after both setters, since each may drop units. One side left empty
  // fails init, and create then returns null.
  if (heros.empty() || monsters.empty()) {
    Log::autoLog("PVPFightLayer::init: no battle, %zu of the team and %zu of the rival can fight",
                 heros.size(), monsters.size());
    return false;
  }
  // The HUD gets only the heroes that passed setHeros, so a hero left out has no portrait.
  pvpUI_->initFightUI(heros);
  return true;
}

// Fills heros and heroIds in step, so index i names the same hero in both. The ids {7, 7, 3} give
// two units, 7 and 3. heroIds, not the list passed in, later goes to the result window, so heroes
// left out do not appear there.
void PVPFightLayer::setHeros(const std::vector<int>& ids) {
  for (int id : ids) {
    // The limit is tested before the duplicate check, so once five heroes stand, every further id
    // is logged as staying out, even a repeated one.
    if (heros.size() >= kMaxUnitsPerSide) {
      Log::autoLog("PVPFightLayer: the team holds more than %d heroes; hero %d stays out", kMaxUnitsPerSide,
                   id);
      continue;
    }
    if (std::find(heroIds.begin(), heroIds.end(), id) != heroIds.end()) continue;  // each hero fights once
    // An arena formation saved earlier may name a hero that is no longer
    // owned (or an id the configuration lost): it stays out.
    HeroModel* hero = HeroFactory::createHero(id);
    if (!hero) {
      Log::autoLog("PVPFightLayer: hero %d of the arena formation cannot fight; left out", id);
      continue;
    }
    adoptUnit(hero, true);
    heros.push_back(hero);
    heroIds.push_back(id);
  }
}

// Unlike setHeros, this does not look for duplicates: two records with the same hero id make two
// units. At the limit it stops at once and logs a single line for the rest.
void PVPFightLayer::setEnermys(const std::vector<HeroPoolModel*>& enemies) {
  for (const HeroPoolModel* record : enemies) {
    if (monsters.size() >= kMaxUnitsPerSide) {
      Log::autoLog("PVPFightLayer: the rival fields more than %d heroes; the rest stay out",
                   kMaxUnitsPerSide);
      break;
    }
    HeroModel* enemy = HeroFactory::createEnermy(record);
    if (!enemy) {
      // A null record is also reported here, with -1 in place of its hero id.
      Log::autoLog("PVPFightLayer: rival hero %d cannot fight; left out", record ? record->heroId : -1);
      continue;
    }
    // The negative x scale mirrors the rival's units, so they face the player's team.
    enemy->setActionScaleX(-1);
    adoptUnit(enemy, false);
    monsters.push_back(enemy);
  }
}

void PVPFightLayer::onEnter() {
  FightLayer::onEnter();
  if (entered_) return;  // a scene shown again does not restart the fight
  entered_ = true;
  enterScene();
}

void PVPFightLayer::onExit() { FightLayer::onExit(); }

void PVPFightLayer::enterScene() {
  // The units are placed before they walk, because the walk to the first target starts from these
  // positions. Each unit gets its targets and friends just before it sets off.
  mapLayer->initHeroAndMonsterPosition(heros, monsters);
  for (HeroModel* hero : heros) {
    hero->targets = monsters;
    hero->friends = heros;
    hero->walkToFirstTarget();
  }
  for (HeroModel* enemy : monsters) {
    enemy->targets = heros;
    enemy->friends = monsters;
    enemy->walkToFirstTarget();
  }
}

// ---------------------------------------------------------------------------
// The outcome and the report
// ---------------------------------------------------------------------------

void PVPFightLayer::onHeroWin() { endWithWinners(true); }

void PVPFightLayer::onEnermyWin() { endWithWinners(false); }

// Both wipe-out outcomes end here. The winners' pose is queued before sendFightResult sets
// finished_; from then on notificateEnergyPercent ignores full energy, so it no longer queues a
// core skill for them.
void PVPFightLayer::endWithWinners(bool heroesWon) {
  if (finished_) return;
  if (uiLayer) uiLayer->stopTime();
  if (coreSkillLayer) coreSkillLayer->removeAllChildren();
  for (HeroModel* unit : heroesWon ? getAliveHeros() : getAliveEnermys()) unit->winOnNextAction();
  sendFightResult(heroesWon);
}

// Running out of time counts as a defeat, however many heroes still stand.
void PVPFightLayer::onTimeEnded() {
  if (finished_) return;
  // Time is up: nobody moves any more, so a side falling in the 3 s before
  // the report cannot decide a second outcome.
  freezeField();
  sendFightResult(false);
}

// Pauses every unit, including one in the middle of its core skill, which pauseAllStrict would
// leave running. frozen_ stays set for the rest of the battle, so a core skill that ends later
// cannot set the field moving again through resumeAllStrict.
void PVPFightLayer::freezeField() {
  frozen_ = true;
  GameHelper::pauseAllChildren(effectLayer);
  FightHelper::pauseCoreSkill(coreSkillLayer);
  for (HeroModel* unit : heros) unit->pauseAll();
  for (HeroModel* unit : monsters) unit->pauseAll();
}

void PVPFightLayer::sendFightResult(bool win) {
  if (finished_) return;
  // Set before anything else, so that a second outcome arriving during the delay returns at the
  // guard above and leaves won_ unchanged.
  finished_ = true;
  won_ = win;
  if (uiLayer) uiLayer->stopTime();
  Log::autoLog("PVPFightLayer::sendFightResult rival:%s %s", rivalUsername_.c_str(),
               win ? "success" : "failure");
  // The wait runs as an action of this layer, not of a unit, so pausing the units in freezeField
  // does not hold the report back.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kReportDelay), engine::CallFunc::create([this] {
        clearUI();
        // clearUI takes the HUD away, so the pointer is dropped at once and getPVPUI returns null
        // from here on.
        pvpUI_ = nullptr;
        reported_ = true;
        NetPVPEndBattle request;
        // Both handlers capture this and run when the answer arrives, so each is registered with a
        // guard from callbacks_, and both are in place before endBattle sends the request.
        request.addFailedCallFunc(
            [this](int code, const std::string& message) { return onFightFailed(code, message); },
            callbacks_.guard());
        const bool outcome = won_;
        request.addCallFunc([this, outcome] { onNetFightFinish(outcome, heroIds); }, callbacks_.guard());
        request.endBattle(rivalUsername_, won_);
      })));
}

// The window is added above the cleared field at z-order 10. Its exit button is then the way back
// to the city.
void PVPFightLayer::onNetFightFinish(bool win, const std::vector<int>& ids) {
  if (PVPFightResult* result = PVPFightResult::create(win, ids)) {
    addChild(result, 10);
    return;
  }
  // No window to leave by: back to the city rather than an empty field.
  Log::autoLog("PVPFightLayer: no result window; back to the city");
  FightShell::returnToCity(1);
}

bool PVPFightLayer::onFightFailed(int code, const std::string& message) {
  Log::autoLog("PVPFightLayer: the report was refused (%d): %s", code, message.c_str());
  // The field is already cleared: staying would strand the player on an
  // empty background. A dead session is the request layer's (login scene).
  if (code != ReplyStatus::kBadSession) FightShell::returnToCity(1);
  return false;
}

// ---------------------------------------------------------------------------
// Energy and the core-skill freeze
// ---------------------------------------------------------------------------

void PVPFightLayer::notificateEnergyPercent(HeroModel* unit, float percent) {
  if (finished_ || percent < 100 || !unit || !unit->isAlive) return;
  unit->playCoreSkillOnNextAction();
}

void PVPFightLayer::adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) { stepAsideInMode(side, unit); }

void PVPFightLayer::notificateToPause(HeroModel* unit) {
  if (!unit) return;
  Log::autoLog("heroID:%s targetType:%s notificateToPause", unit->boneName.c_str(), sideName(unit));
  pauseAllStrict();
}

void PVPFightLayer::notificateToResume(HeroModel* unit) {
  if (!unit) return;
  Log::autoLog("heroID:%s targetType:%s, notificateToResume", unit->boneName.c_str(), sideName(unit));
  resumeAllStrict();
}

// Called once for each core skill that starts. skillCounts holds the number still running, and
// units already casting are passed over so that their skills can play out while the rest stand
// still.
void PVPFightLayer::pauseAllStrict() {
  Log::autoLog("PVPFightLayer::pauseAllStrict()");
  skillCounts += 1;
  GameHelper::pauseAllChildren(effectLayer);
  FightHelper::pauseCoreSkill(coreSkillLayer);
  for (HeroModel* unit : heros) {
    if (!unit->isCastingCore) unit->pauseAll();
  }
  for (HeroModel* unit : monsters) {
    if (!unit->isCastingCore) unit->pauseAll();
  }
  addMaskLayer();
}

// Undoes one pauseAllStrict. With two core skills running the counter is 2: the first to end finds
// 2, leaves 1 and returns; the second finds 1, leaves 0 and wakes the field.
void PVPFightLayer::resumeAllStrict() {
  const int was = skillCounts;
  skillCounts -= 1;
  if (was >= 2) return;  // another core skill still holds the field
  if (!frozen_) {        // once the timer ran out the field stays still
    GameHelper::resumeAllChildren(effectLayer);
    FightHelper::resumeCoreSkill(coreSkillLayer);
    // The caster was not paused by its own skill, so only units marked as paused are resumed.
    for (HeroModel* unit : heros) {
      if (unit->isPaused) unit->resumeAll();
    }
    for (HeroModel* unit : monsters) {
      if (unit->isPaused) unit->resumeAll();
    }
  }
  // Runs even when the field is frozen: the mask belongs to the core skill, not to the timer.
  removeMaskLayer();  // the counter back to 0
}
