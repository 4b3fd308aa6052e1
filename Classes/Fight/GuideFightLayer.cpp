// Sections: set-up; stories and the core-skill hold; the end; the pause
// protocol and overlap.
#include "Fight/GuideFightLayer.h"

#include <algorithm>

#include "App/Log.h"
#include "App/SceneManager.h"
#include "Data/DB/GuideFightDB.h"
#include "Data/DB/GuideTalkDB.h"
#include "Fight/FightHelper.h"
#include "Fight/FightMapLayer.h"
#include "Fight/GuideFightUI.h"
#include "Fight/HeroFactory.h"
#include "Fight/HeroModel.h"
#include "View/UI/UIGuideTalk.h"
#include "engine/core/Action.h"

namespace {
constexpr int kFriends = 1;  // first_battle rows of the player's side
constexpr int kEnemies = 0;
}  // namespace

bool GuideLayerHeroSortFunc(const HeroModel* a, const HeroModel* b) {
  // The fraction is dropped before comparing, so ranges of 150.2 and 150.9 count as equal and
  // neither unit sorts ahead of the other.
  return static_cast<int>(a->attackRange) < static_cast<int>(b->attackRange);
}

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

GuideFightLayer* GuideFightLayer::create() {
  return engine::finishCreate(new GuideFightLayer(), &GuideFightLayer::init);
}

bool GuideFightLayer::init() {
  if (!engine::Layer::init()) return false;
  // The scripted fight plays the same way every time.
  FightHelper::seedBattleRandom(kSeed);
  Log::autoLog("GuideFightLayer::init seed:%ld", kSeed);
  loadBgIcon();
  guideUI_ = GuideFightUI::create();
  if (!buildField(guideUI_)) return false;
  setHeros();
  setMonsters();
  // addUnits skips rows that yield no unit, so a side can end up empty even when the table has
  // rows; the battle could then never be decided by a fall, and init fails instead.
  if (heros.empty() || monsters.empty()) {
    Log::autoLog("GuideFightLayer::init: first_battle needs units on both sides (%zu heroes, %zu monsters)",
                 heros.size(), monsters.size());
    return false;
  }
  // Both sides are already sorted by now, so the HUD receives the heroes in order of attack range,
  // not in table order.
  guideUI_->initFightUI(heros);
  enterScene();
  return true;
}

void GuideFightLayer::addUnits(int friends) {
  const GuideFightDB rows(friends);
  std::vector<HeroModel*>& side = friends == kFriends ? heros : monsters;
  for (int i = 0; i < rows.getRowCount(); ++i) {
    const int heroId = rows.getHeroID(i);
    HeroModel* unit = HeroFactory::createMonster(heroId, rows.getStar(i), rows.getLevel(i), rows.getColor(i));
    if (!unit) {
      Log::autoLog("GuideFightLayer: first_battle unit %d cannot fight", heroId);
      // One bad row costs only that unit; the rest of the side is still built.
      continue;
    }
    if (friends == kFriends) {
      // The type decides how later reports are handled: left as a monster, the unit would cast its
      // core skill by itself at full energy, and its pause requests would be ignored.
      unit->heroType = kHeroTypeHero;  // built as a monster, fights for the player
      unit->guideFightDelegate = this;
      heroIds.push_back(heroId);
    } else {
      unit->setActionScaleX(-1);
    }
    adoptUnit(unit, friends == kFriends);
    side.push_back(unit);
  }
  // A stable sort keeps units of equal range in row order, so the line-up comes out the same in
  // every run.
  std::stable_sort(side.begin(), side.end(), GuideLayerHeroSortFunc);
}

void GuideFightLayer::setHeros() { addUnits(kFriends); }

void GuideFightLayer::setMonsters() { addUnits(kEnemies); }

void GuideFightLayer::enterScene() {
  mapLayer->initHeroAndMonsterPosition(heros, monsters);
  for (HeroModel* hero : heros) {
    // Relies on both teams being complete: each unit gets the whole other team as targets and its
    // own team, itself included, as friends before it starts walking.
    hero->resetAction();
    hero->targets = monsters;
    hero->friends = heros;
    hero->walkToFirstTarget();
  }
  for (HeroModel* monster : monsters) {
    monster->resetAction();
    monster->targets = heros;
    monster->friends = monsters;
    monster->walkToFirstTarget();
  }
}

// ---------------------------------------------------------------------------
// Stories and the core-skill hold
// ---------------------------------------------------------------------------

void GuideFightLayer::onFirstAttack() {
  // Every hero carries this delegate, so several can report; the first one starts the story and
  // the rest are ignored.
  if (firstAttackSeen_ || finished_) return;
  firstAttackSeen_ = true;
  pauseAllHeros();
  storyPause_ = true;
  // The story's callback may run much later, so it holds a reference that keeps the layer alive
  // until then.
  engine::RefPtr<GuideFightLayer> self(this);
  UIGuideTalk::Show(kFirstAttackStory.first, kFirstAttackStory.last, [self] {
    // A portrait tap may have lifted this hold already. Without the test, closing the story would
    // lift a second pause, for instance the one taken by the core skill which that tap started.
    if (!self->storyPause_) return;
    self->storyPause_ = false;
    self->resumeOnce();
  });
}

void GuideFightLayer::onHeroPalySkillCore(HeroModel* unit) {
  // Once per battle; later full heroes simply wait for their tap. A story
  // still on screen is not interrupted by a second one.
  if (!unit || !unit->skillCoreEnabled || coreStoryShown_ || storyPause_ || finished_) return;
  // Set only once the story really starts. A hero who fills up while the first story is on screen
  // does not use up the chance, and a later energy report can still trigger it.
  coreStoryShown_ = true;
  pauseAllHeros();
  // The end of the story does not clear this flag; onTouchSkillButton does, and lifts the pause
  // taken above.
  storyPause_ = true;
  const int heroId = unit->heroId;
  engine::RefPtr<GuideFightLayer> self(this);
  UIGuideTalk::Show(kCoreSkillStory.first, kCoreSkillStory.last, [self, heroId] {
    // The battle stays held until the player taps the hero.
    if (self->guideUI_) self->guideUI_->addGuideArmature(heroId);
  });
}

bool GuideFightLayer::onTouchSkillButton(int heroId) {
  if (finished_) return false;
  // Only a pending story hold is lifted: a stray tap must not take a pause
  // away from a core skill that is running.
  if (storyPause_) {
    // Cleared before resuming, so a story callback that comes later finds no hold left to lift.
    // The hold goes before the cast below, whose own pause is then counted separately.
    storyPause_ = false;
    resumeOnce();
  }
  return FightLayer::onTouchSkillButton(heroId);
}

void GuideFightLayer::notificateEnergyPercent(HeroModel* unit, float percent) {
  // Below 100 percent nothing happens. At 100 a hero leads to the story and the tap, while a
  // living monster, which has no portrait to tap, queues its core skill itself.
  if (percent < 100 || !unit) return;
  if (unit->heroType != kHeroTypeMonster) {
    onHeroPalySkillCore(unit);
  } else if (unit->isAlive) {
    unit->playCoreSkillOnNextAction();
  }
}

// ---------------------------------------------------------------------------
// The end
// ---------------------------------------------------------------------------

void GuideFightLayer::onHeroWin() {
  // The first result stands: once finished_ is set, neither side can win again and no second end
  // delay is started.
  if (finished_) return;
  for (HeroModel* hero : getAliveHeros()) hero->winOnNextAction();
  finish(true);
}

void GuideFightLayer::onMonsterWin() {
  if (finished_) return;
  for (HeroModel* hero : getAliveHeros()) hero->stand();
  for (HeroModel* monster : getAliveMonsters()) monster->winOnNextAction();
  finish(false);
}

void GuideFightLayer::finish(bool heroesWon) {
  // Set before anything else, since the stories, the portrait taps and both win methods test it to
  // stay quiet after the end.
  finished_ = true;
  heroesWon_ = heroesWon;
  hideCoreSkill();
  Log::autoLog("GuideFightLayer: the first battle is over, %s",
               heroesWon ? "the heroes won" : "the heroes lost");
  // The handler is looked up when the 3 seconds are over, so one set during the delay is still
  // used.
  runAction(engine::Sequence::create(engine::DelayTime::create(kEndDelay), engine::CallFunc::create([this] {
                                       if (endHandler_) {
                                         endHandler_(heroesWon_);
                                       } else {
                                         SceneManager::getInstance()->goMainScene();
                                       }
                                     })));
}

// ---------------------------------------------------------------------------
// The pause protocol and overlap
// ---------------------------------------------------------------------------

void GuideFightLayer::resumeOnce() {
  // Dropping a resume when the count is 0 keeps an unmatched release from pushing it below zero,
  // which would upset the pairing of later pauses.
  if (skillCounts > 0) resumeAllHeros();
}

void GuideFightLayer::notificateToPause(HeroModel* unit) {
  // Only a hero's core skill holds the battle; a monster's runs while the others keep fighting.
  // notificateToResume must filter in the same way, or pauses and resumes would no longer pair up.
  if (unit && unit->heroType == kHeroTypeHero) pauseAllHeros();
}

void GuideFightLayer::notificateToResume(HeroModel* unit) {
  if (unit && unit->heroType == kHeroTypeHero) resumeOnce();
}

void GuideFightLayer::adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) { stepAsideInMode(side, unit); }
