/*
 * Times the control states of a unit and applies them to it in two stages. Adding a state sets its
 * end time and starts its animation; timeTick switches expired states off; update applies the
 * first active state to the owner and marks it in heroStates_. So states_ tells what is running
 * and heroStates_ what has been done to the owner, and the two can differ until the next update.
 * When marks remain but no state runs, update clears them and gives a living owner its skills
 * back.
 */
#include "Fight/ControlStateManager.h"

#include <algorithm>

#include "App/Log.h"
#include "Fight/FightEffects.h"
#include "Fight/HeroModel.h"

namespace {
const char* const kTickKey = "ControlStateManager::timeTick";
}

ControlStateManager* ControlStateManager::create() {
  return engine::finishCreate(new ControlStateManager(), &ControlStateManager::init);
}

ControlStateManager* ControlStateManager::create(HeroModel* owner) {
  ControlStateManager* m = create();
  if (m) m->setOwner(owner);
  return m;
}

bool ControlStateManager::init() {
  if (!Node::init()) return false;
  effect_ = ControlSkillEffect::create();
  addChild(effect_);
  // The clock has its own timer, while the owner is changed in the per-frame update; a state that
  // expires on a tick is undone on the owner by a later update.
  schedule([this](float dt) { timeTick(dt); }, kTickSeconds, kTickKey);
  scheduleUpdate();
  return true;
}

// ---------------------------------------------------------------------------
// Adding and stopping states
// ---------------------------------------------------------------------------

void ControlStateManager::addState(int code, double seconds, const char* name) {
  // Set before the early return, so a repeat moves the end time without restarting the animation.
  // Three seconds added at clock 2.0 end at 5.0; one second added at 3.0 brings that down to 4.0.
  endTimes_[code] = static_cast<double>(clock_) + seconds;
  if (states_[code] != 0) return;
  Log::autoLog("heroName:%s, %s", owner_ ? owner_->boneName.c_str() : "", name);
  states_[code] = code;
  switch (code) {
    case kSleep:
      effect_->playSleepAction();
      break;
    case kSwim:
      effect_->playSwimAction();
      break;
    case kSilent:
      effect_->playSlientAction();
      break;
    case kAtkSelf:
      effect_->playAtkSelfAction();
      break;
    default:
      break;
  }
}

void ControlStateManager::addSlientState(double seconds) { addState(kSilent, seconds, "addSlientState"); }
void ControlStateManager::addSwimState(double seconds) { addState(kSwim, seconds, "addSwimState"); }
void ControlStateManager::addSleepState(double seconds) { addState(kSleep, seconds, "addSleepState"); }
void ControlStateManager::addAtkSelfState(double seconds) { addState(kAtkSelf, seconds, "addAtkSelfState"); }

// Leaves the mark in heroStates_ alone: update needs it to notice that the owner must be restored.
void ControlStateManager::stopState(int code) {
  states_[code] = 0;
  switch (code) {
    case kSleep:
      effect_->stopSleepAction();
      break;
    case kSwim:
      effect_->stopSwimAction();
      break;
    case kSilent:
      effect_->stopSlientAction();
      break;
    case kAtkSelf:
      effect_->stopAtkSelfAction();
      break;
    default:
      break;
  }
}

void ControlStateManager::stopSlientState() { stopState(kSilent); }
void ControlStateManager::stopSwimState() { stopState(kSwim); }
void ControlStateManager::stopSleepState() { stopState(kSleep); }
void ControlStateManager::stopAtkSelfState() { stopState(kAtkSelf); }

void ControlStateManager::stopAllState() {
  const bool skillsWereForbidden = owner_ && !owner_->skillsAllowed;
  // An attack-self that had swapped the targets gives the real opponents
  // back: a unit left aiming at its own side after a wave or a victory
  // would attack, and cast its core skill at, its friends.
  if (owner_ && existHeroState(kAtkSelf)) owner_->targets = savedTargets_;
  // Must come after the attack-self check above, which reads these marks. With them gone, the
  // restoring branch of update will not run, so the skills are given back below.
  clearHeroStates();
  stopAtkSelfState();
  stopSleepState();
  stopSwimState();
  stopSlientState();
  savedTargets_.clear();
  // The flag is true only when there is an owner, so no further null check is needed.
  if (skillsWereForbidden && owner_->isAlive) owner_->forceEnableSkill(true);
}

bool ControlStateManager::isControlStateExist() const {
  return states_[kSleep] || states_[kSwim] || states_[kSilent] || states_[kAtkSelf];
}

// Slot 0 is unused; a code outside 1 to 4 reads as off.
int ControlStateManager::getState(int code) const { return code >= 1 && code <= 4 ? states_[code] : 0; }
double ControlStateManager::getEndTime(int code) const {
  return code >= 1 && code <= 4 ? endTimes_[code] : 0.0;
}

// ---------------------------------------------------------------------------
// Applied marks
// ---------------------------------------------------------------------------

bool ControlStateManager::existHeroState(int code) const {
  auto it = heroStates_.find(code);
  return it != heroStates_.end() && it->second;
}

bool ControlStateManager::isHeroStatesEmpty() const {
  // Removed marks stay in the map as false, so the values are tested rather than the map's size.
  return std::none_of(heroStates_.begin(), heroStates_.end(), [](const auto& kv) { return kv.second; });
}

void ControlStateManager::clearHeroStates() {
  for (auto& kv : heroStates_) kv.second = false;
}

// ---------------------------------------------------------------------------
// Time and per-frame effect on the owner
// ---------------------------------------------------------------------------

void ControlStateManager::timeTick(float /*dt*/) {
  // Adds a fixed step whatever the real dt was, so control time counts ticks.
  clock_ = static_cast<float>(clock_ + 0.1);
  const double now = clock_;
  // The comparison is strict: a state whose end time equals the clock lasts one more tick.
  if (states_[kSilent] && endTimes_[kSilent] < now) stopSlientState();
  if (states_[kSleep] && endTimes_[kSleep] < now) stopSleepState();
  if (states_[kSwim] && endTimes_[kSwim] < now) stopSwimState();
  if (states_[kAtkSelf] && endTimes_[kAtkSelf] < now) {
    // Only an applied attack-self has saved the targets. One that expired while still waiting
    // behind another state has nothing saved, and restoring that would empty the owner's list.
    if (owner_ && existHeroState(kAtkSelf)) owner_->targets = savedTargets_;
    savedTargets_.clear();
    stopAtkSelfState();
  }
}

void ControlStateManager::update(float dt) {
  Node::update(dt);
  if (!owner_) return;
  // The order of these checks is the priority: sleep, swim, silent, attack-self. The first active
  // state returns, so a silent added during sleep is applied only once sleep ends, if it is still
  // running. The mark makes each block act once rather than on every frame.
  if (states_[kSleep]) {
    if (existHeroState(kSleep)) return;
    Log::autoLog("heroName:%s, playSleep", owner_->boneName.c_str());
    addHeroState(kSleep);
    owner_->forceEnableSkill(false);
    owner_->stand();
    return;
  }
  if (states_[kSwim]) {
    if (existHeroState(kSwim)) return;
    Log::autoLog("heroName:%s, playSwim", owner_->boneName.c_str());
    addHeroState(kSwim);
    owner_->forceEnableSkill(false);
    owner_->stand();
    return;
  }
  if (states_[kSilent]) {
    if (existHeroState(kSilent)) return;
    Log::autoLog("heroName:%s, playSlient", owner_->boneName.c_str());
    addHeroState(kSilent);
    owner_->continueNextAction();
    owner_->forceEnableSkill(false);
    return;
  }
  if (states_[kAtkSelf]) {
    if (existHeroState(kAtkSelf)) return;
    Log::autoLog("heroName:%s, playAtkSelf", owner_->boneName.c_str());
    addHeroState(kAtkSelf);
    savedTargets_ = std::move(owner_->targets);
    // A moved-from vector has no guaranteed content, so it is emptied before the friends go in.
    owner_->targets.clear();
    for (HeroModel* f : owner_->friends) {
      // The owner is left out so that it does not target itself; without other friends the list
      // stays empty.
      if (f != owner_) owner_->targets.push_back(f);
    }
    owner_->continueNextAction();
    owner_->forceEnableSkill(false);
    return;
  }
  // Reached only with no state active. Clearing the marks below makes the next update return here,
  // so the owner is restored once.
  if (isHeroStatesEmpty()) return;
  clearHeroStates();
  // A dead owner loses its marks but is not set going again.
  if (owner_->isAlive) {
    owner_->continueNextAction();
    owner_->forceEnableSkill(true);
  }
}

void ControlStateManager::pauseAll() {
  pause();
  // The effect is a node of its own and is paused separately from this node's timers.
  effect_->pauseAll();
}

void ControlStateManager::resumeAll() {
  resume();
  effect_->resumeAll();
}
