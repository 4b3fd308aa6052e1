// Sections: set-up; skills and energy; hit points; the action loop; walking;
// actions; damage; targets and control; core-skill effect; pause; geometry;
// presentation.
#include "Fight/HeroModel.h"
#include "Fight/FightArmature.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/ConfigNumber.h"
#include "Data/DB/CoreSkillDB.h"
#include "Data/DB/HeroDB.h"
#include "Data/DB/HeroHitPoints.h"
#include "Data/DB/SkillTypeDB.h"
#include "Fight/ControlStateManager.h"
#include "Fight/CoreSkill.h"
#include "Fight/FightEffects.h"
#include "Fight/FightHelper.h"
#include "Fight/FightLayerDelegate.h"
#include "Fight/FightUIDelegate.h"
#include "Fight/GuideFightDelegate.h"
#include "Fight/HeroAction.h"
#include "Fight/UnitFloaters.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/ExpeditionRules.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"
#include "engine/renderer/GLProgram.h"

namespace {

// Short enough to need no allocation of its own (it is passed per action).
const std::string kLoopKey = "unit_loop";

// Used for log text only; monsters and rival heroes both read as "Enermy".
const char* sideName(enum_Hero_Type side) { return side == kHeroTypeHero ? "Hero" : "Enermy"; }

}  // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

bool HeroModel::init(int id, int st, int lv, int col, enum_Hero_Type side) {
  // Sets up everything except damage data and hit points, which one of the init...DamageData
  // methods must fill in afterwards. The animation is made before the other children, so a hero
  // without one fails early.
  if (!Node::init()) return false;
  heroId = id;
  heroType = side;
  star = st;
  level = lv;
  color = col;

  HeroDB hero(id);
  boneName = hero.getBoneName();
  attackRange = static_cast<float>(hero.getDouble(-1, "range"));
  actionSeconds = static_cast<float>(hero.getDouble(-1, "seconds"));
  Log::autoLog("英雄顺序：%d", hero.getInt(-1, "sequence"));
  Log::autoLog("英雄名称：%s", boneName.c_str());
  Log::autoLog("攻击范围：%f", attackRange);

  heroAction = HeroAction::createWithName(boneName);
  if (!heroAction) {
    Log::autoLog("HeroModel::init: hero %d has no battle animation \"%s\"", id, boneName.c_str());
    return false;
  }
  heroAction->setHeroID(id);
  addChild(heroAction);

  initHpBar();
  floaters = UnitFloaters::create();
  addChild(floaters);
  // Looked up once, because neither the hero id nor the color changes later in this code. Index 0
  // stays unused: sequences run from 1 to 4, and isSkillEnable refuses anything outside that
  // range.
  for (int s = 1; s <= 4; ++s) {
    skillAvailable_[s] = LogicHelper::getInstance()->isExistSkill(heroId, s) &&
                         LogicHelper::getInstance()->isSkillEnable(color, s);
  }
  enableSkill(true);

  controlStateManager = ControlStateManager::create(this);
  addChild(controlStateManager);
  attackEffect = AttackEffectModel::create();
  addChild(attackEffect);
  preCoreSkillAction = PreCoreSkillAction::create();
  addChild(preCoreSkillAction);
  skillEffect = SkillEffect::create();
  addChild(skillEffect);
  return true;
}

namespace {
void logMaxHp(int heroId, int maxHp) {
  Log::autoLog("----------------- hero id is %d ------------", heroId);
  Log::autoLog("最大血量：%d", maxHp);
  Log::autoLog("----------------------------------");
}
}  // namespace

// maxHp is the divisor in addHp, setCurHp and addEnergyAndCalculateDamage, so it must never be 0.
void HeroModel::setMaxHpFrom(double hp) {
  maxHp = HeroHitPoints::maxHp(hp);
  if (Utils::saturatingInt(hp) < 1) {
    Log::autoLog("HeroModel: hero %d has %d hit points in the configuration; using 1", heroId,
                 Utils::saturatingInt(hp));
  }
  // The unit starts at full hit points. setCarriedHpAndEnergy must therefore run after this, or
  // its values would be overwritten.
  curHp = maxHp;
  logMaxHp(heroId, maxHp);
}

void HeroModel::initHeroDamageData(int id) {
  damageData.initHero(id);
  setMaxHpFrom(FightHelper::getHeroHp(id));
}

void HeroModel::initMonsterDamageData(int id, int st, int lv, int col) {
  damageData.initMonster(id, st, lv, col);
  setMaxHpFrom(FightHelper::getMonsterHp(id, st, lv, col));
}

void HeroModel::initEnermyDamageData(const HeroPoolModel* rivalHero) {
  damageData.initEnermy(rivalHero);
  // Without a record, 1 hit point is used instead of asking FightHelper.
  setMaxHpFrom(rivalHero ? FightHelper::getEnermyHp(rivalHero) : 1);
}

void HeroModel::initHpBar() {
  // A missing picture (logged by the sprite) leaves an empty bar.
  engine::Sprite* picture = engine::Sprite::create("common/loading_pic.png");
  hpBar = engine::ProgressTimer::create(picture ? picture : engine::Sprite::create());
  hpBar->setType(engine::ProgressTimer::Type::BAR);
  // Midpoint x 0 with a change rate of (1, 0) makes the bar shrink horizontally towards its left
  // end. setActionScaleX moves the midpoint when the unit turns.
  hpBar->setMidpoint(engine::Vec2(0, 0));
  hpBar->setBarChangeRate(engine::Vec2(1, 0));
  hpBar->setPosition(0, 170);
  hpBar->setVisible(false);
  hpBar->setPercentage(100);
  if (engine::Sprite* background = engine::Sprite::create("common/loading_pic_bg.png")) {
    background->setAnchorPoint(engine::Vec2(0, 0));
    hpBar->addChild(background);
  }
  addChild(hpBar);
}

// The facing is exactly 1 (right) or -1 (left), and the code compares it for equality. With
// another value the bar keeps its midpoint and isTargetOnAttackArea finds nobody in range.
void HeroModel::setActionScaleX(float scaleX) {
  actionScaleX = scaleX;
  if (heroAction) heroAction->setScaleX(scaleX);
  if (!hpBar) return;
  if (scaleX == -1.0f) hpBar->setMidpoint(engine::Vec2(1, 0));
  if (scaleX == 1.0f) hpBar->setMidpoint(engine::Vec2(0, 0));
}

void HeroModel::resetAction() {
  // With kNextFresh the next arrival in range goes through startAttack again, as at the beginning
  // of a fight.
  nextActionType = kNextFresh;
  if (isPaused) resumeAll();
}

void HeroModel::onEnter() {
  Node::onEnter();
  // update() is what notices that a walking unit has come within range, so without this schedule a
  // walk would run on to the target's own position.
  scheduleUpdate();
  setGLProgram(engine::GLProgramCache::getInstance()->getGLProgram(
      engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
}

void HeroModel::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

// ---------------------------------------------------------------------------
// Skills and energy
// ---------------------------------------------------------------------------

bool HeroModel::isSkillEnable(int sequence) const {
  if (sequence < 1 || sequence > 4) return false;
  return skillAvailable_[sequence];
}

// The sequence numbers are shifted against the flag names: 1 is the core skill, 2 is skill 1, 3 is
// skill 2 and 4 is skill 3.
void HeroModel::initSkill() {
  skillCoreEnabled = isSkillEnable(1);
  skill1Enabled = isSkillEnable(2);
  skill2Enabled = isSkillEnable(3);
  skill3Enabled = isSkillEnable(4);
}

// Switching on restores the flags from the availability table without telling the UI. Switching
// off sends the core skill through enableSkillCore, so that its button goes dark too.
void HeroModel::enableSkill(bool on) {
  if (on) {
    initSkill();
    return;
  }
  enableSkillCore(false);
  skill1Enabled = false;
  skill2Enabled = false;
  skill3Enabled = false;
}

void HeroModel::forceEnableSkill(bool on) {
  // Stored before the flags change and kept afterwards: while it is false, enableSkillCore(true)
  // cannot turn the core skill on, however much energy the unit gains.
  skillsAllowed = on;
  enableSkill(on);
}

void HeroModel::enableSkillCore(bool on) {
  if (on == skillCoreEnabled) return;
  // A request to switch on can still end as off, when the hero lacks the skill or skills are
  // forbidden; the UI is then told that the button is disabled. Requests that match the current
  // flag have already returned above.
  skillCoreEnabled = on && isSkillEnable(1) && skillsAllowed;
  if (!fightUIDelegate) return;
  if (skillCoreEnabled) {
    fightUIDelegate->enableHeroBtn(heroId, energy / 1000.0 * 100.0);
  } else {
    fightUIDelegate->notEnableHeroBtn(heroId);
  }
}

void HeroModel::addEnergy(int delta) {
  // Added in 64 bits so that a large delta cannot overflow before the clamp.
  long long e = static_cast<long long>(energy) + delta;
  energy = static_cast<int>(std::clamp<long long>(e, 0, kMaxEnergy));
  // 1000 energy counts as 100 percent, so an energy of 550 gives 55.
  double percent = energy / 1000.0 * 100.0;
  if (fightUIDelegate) fightUIDelegate->refreshEnergyBar(heroId, percent);
  // Each change of energy decides the core skill anew: it goes on at 100 percent and off at
  // anything below, which includes the moment when a cast spends the energy.
  enableSkillCore(percent >= 100.0);
  if (fightLayerDelegate) fightLayerDelegate->notificateEnergyPercent(this, static_cast<float>(percent));
}

// ---------------------------------------------------------------------------
// Hit points
// ---------------------------------------------------------------------------

void HeroModel::addHp(int delta, unsigned hitKind) {
  // delta is signed, negative for damage and positive for healing. A zero is dropped here, so it
  // shows neither text nor bar.
  if (delta == 0) return;
  if (!isAlive) return;  // a dead unit never changes again
  // The sum is made in 64 bits and clamped to 0..maxHp. With 30 hit points left, a delta of -100
  // gives -70, which becomes 0 and kills the unit.
  long long hp = static_cast<long long>(curHp) + delta;
  curHp = static_cast<int>(std::clamp<long long>(hp, 0, maxHp));
  if (curHp == 0) setToDeath();
  double percent = static_cast<double>(curHp) / static_cast<double>(maxHp) * 100.0;
  if (fightUIDelegate) fightUIDelegate->refreshBloodBar(heroId, percent);
  // The text shows delta itself, not the clamped change: the hit of 100 on a unit with 30 left
  // still reads 100.
  showBloodText(delta, hitKind);
  showHpBar(percent);
}

// Changes only the value and the bar. Floating text, the UI delegate and death belong to addHp,
// which is the one to use for a hit.
void HeroModel::setCurHp(int hp) {
  curHp = std::clamp(hp, 0, maxHp);
  float percent = static_cast<float>(curHp) / static_cast<float>(maxHp) * 100.0f;
  if (hpBar) hpBar->setPercentage(std::min(percent, 100.0f));
}

// For a unit that brings its state from an earlier fight. kNotFought is a marker, not an amount:
// the hit points or energy it stands in for keep their present value. maxHp must be known already,
// since setCurHp clamps to it.
void HeroModel::setCarriedHpAndEnergy(int hp, int carriedEnergy) {
  if (ExpeditionRules::isFallen(hp)) {
    // Fell in an earlier fight: it stays down, without a death of its own.
    curHp = 0;
    energy = 0;
    enableSkillCore(false);
    isAlive = false;
    actionState = kActionLose;
    setVisible(false);
    if (hpBar) hpBar->setPercentage(0);
    return;
  }
  if (hp != ExpeditionRules::kNotFought) setCurHp(hp);
  // Assigned directly rather than through addEnergy, so neither the energy bar nor the core-skill
  // flag is refreshed here.
  if (carriedEnergy != ExpeditionRules::kNotFought) energy = std::clamp(carriedEnergy, 0, kMaxEnergy);
}

void HeroModel::setToDeath() {
  energy = 0;
  enableSkillCore(false);
  // Marked dead before the control states end, so that ending them does not
  // give a dying unit its skills back.
  isAlive = false;
  if (controlStateManager) controlStateManager->stopAllState();
  // Comes last because it starts the losing pose, and the end of that pose hides the unit through
  // onLose.
  lose();
}

// ---------------------------------------------------------------------------
// The action loop
// ---------------------------------------------------------------------------

void HeroModel::nextAction() {
  // The hub of the loop: finished movements come back here. The unit walks if its first target is
  // out of range, plays the win pose if that was requested, and otherwise stands for actionSeconds
  // before performLoopAction picks the next action.
  if (!isAlive) return;
  HeroModel* first = getFirstTarget();
  if (first && !isTargetOnAttackArea(first)) isWalkingToTarget = true;
  // The flag may also have been set by walkToNextTarget during an attack; that walk begins here,
  // once the movement has ended.
  if (isWalkingToTarget) {
    walkToFirstTarget();
  } else if (nextActionType == kNextWin) {
    win();
  } else {
    stand();
    // Must follow stand(), which calls stopNextAction and would remove a timer scheduled under the
    // same key before it.
    scheduleOnce([this](float dt) { performLoopAction(dt); }, actionSeconds, kLoopKey);
    if (fightLayerDelegate) fightLayerDelegate->adjustHeroPosY(heroType, this);
  }
  // The pose and timer above were started after the unit was paused, so the pause is applied again
  // to cover them.
  if (isPaused) pauseAll();
}

// Runs one step of a four-step cycle: attack, skill 1, skill 2, attack. Since the cycle ends and
// begins with a normal attack, two of them follow each other at the seam. A disabled skill is
// replaced by a normal attack and keeps its place in the cycle.
void HeroModel::performLoopAction(float /*dt*/) {
  if (nextActionType == kNextFresh) nextActionType = kNextAttack;
  switch (nextActionType) {
    // stand() cancels the loop timer and no new one is set here, so the unit idles until another
    // call starts it again.
    case kNextStand:
      stand();
      break;
    case kNextAttack:
      attack();
      nextActionType = kNextSkill1;
      break;
    case kNextSkill1:
      if (skill1Enabled) {
        playSkill_1();
      } else {
        attack();
      }
      nextActionType = kNextSkill2;
      break;
    case kNextSkill2:
      if (skill2Enabled) {
        playSkill_2();
      } else {
        attack();
      }
      nextActionType = kNextAttackAgain;
      break;
    case kNextAttackAgain:
      attack();
      nextActionType = kNextAttack;
      break;
    case kNextSkillCore:
      playActionSkillCore();
      // After a core skill the cycle starts over from its first step instead of resuming where it
      // was.
      nextActionType = kNextAttack;
      break;
    case kNextWin:
      win();
      break;
    default:
      break;
  }
}

void HeroModel::stopNextAction() { unschedule(kLoopKey); }

// The first blow falls at once, without the actionSeconds wait. Because kNextAttack is set
// afterwards, a fight opens with two normal attacks before skill 1 gets its turn.
void HeroModel::startAttack() {
  attack();
  nextActionType = kNextAttack;
}

void HeroModel::stand() {
  releaseCorePause("stand");
  actionState = kActionStand;
  // stopAllActions would end the move as well, but not clear the walking flags; with
  // isWalkingToTarget still set, the next nextAction would send the unit walking again.
  stopWalkAction();
  stopAllActions();
  stopNextAction();
  if (heroAction) heroAction->playStand();
  if (isPaused) pauseAll();
}

// Only a request: it takes effect when performLoopAction next runs, so a movement in progress is
// finished first.
void HeroModel::standOnNextAction() { nextActionType = kNextStand; }

void HeroModel::winOnNextAction() {
  stopAllControlState();
  // The win pose waits for nextAction, so a blow already under way is completed. Control states,
  // in contrast, end at once.
  nextActionType = kNextWin;
}

void HeroModel::playCoreSkillOnNextAction() {
  // Ignored without notice when the core skill is off; the loop then keeps its planned step.
  if (skillCoreEnabled) nextActionType = kNextSkillCore;
}

// ---------------------------------------------------------------------------
// Walking
// ---------------------------------------------------------------------------

HeroModel* HeroModel::getFirstTarget() const {
  // List order is the priority: the first living entry is the one this unit walks to and measures
  // its range by. Null entries are skipped.
  for (HeroModel* t : targets) {
    if (t && t->isAlive) return t;
  }
  return nullptr;
}

// Tests the horizontal distance only, and the target must be in front. Facing right at x 200 with
// a range of 100, a target at 280 is in range, one at 320 is too far and one at 180 is behind. A
// target at exactly the same x does not count either.
bool HeroModel::isTargetOnAttackArea(const HeroModel* target) const {
  if (!target) return false;
  float dx = getPositionX() - target->getPositionX();
  if (actionScaleX == 1.0f) return dx < 0 && -dx <= attackRange;
  if (actionScaleX == -1.0f) return dx > 0 && dx <= attackRange;
  return false;
}

// Walks in legs: each leg aims at the target's present position, and update() normally cuts it
// short once the target is in range. If a leg ends without that, its callback calls this method
// again and aims afresh.
void HeroModel::walkToFirstTarget() {
  stopNextAction();
  HeroModel* first = getFirstTarget();
  if (!first) {
    stand();
    return;
  }
  float dx = first->getPositionX() - getPositionX();
  // The unit turns round only when its target is behind it and faces the same way. A target behind
  // it that faces the other way does not make it turn.
  if (actionScaleX == 1.0f && dx < 0 && first->actionScaleX == actionScaleX) {
    setActionScaleX(-1.0f);
  } else if (actionScaleX == -1.0f && dx > 0 && first->actionScaleX == actionScaleX) {
    setActionScaleX(1.0f);
  }
  stopWalkAction();
  // Set again because stopWalkAction on the line before has just cleared it.
  isWalkingToTarget = true;
  walkBy(static_cast<int>(dx), 0, [](HeroModel* self) { self->walkToFirstTarget(); });
  // No core skill while walking; runOnAreaCallFunc asks for it again on arrival.
  enableSkillCore(false);
  isArrivalCheckOn = true;
}

void HeroModel::walkToNextTarget() {
  if (isTargetOnAttackArea(getFirstTarget())) return;
  // Cancels the attack that was waiting on the loop timer, which would otherwise go off at a
  // target out of range.
  stopNextAction();
  isWalkingToTarget = true;
  // Only a standing unit sets off now. In any other state the flag alone is left behind, and
  // nextAction starts the walk when the current movement is over.
  if (actionState == kActionStand) walkToFirstTarget();
}

void HeroModel::walkBy(int dx, int dy, const std::function<void(HeroModel*)>& done) {
  walkBy(static_cast<int>(walkSpeed), dx, dy, done);
}

// Despite the name the factor is 1.5: a walkSpeed of 200 gives 300.
void HeroModel::walkByWithDoubleRate(int dx, const std::function<void(HeroModel*)>& done) {
  walkBy(static_cast<int>(walkSpeed * 1.5f), dx, 0, done);
}

void HeroModel::walkBy(int speed, int dx, int dy, const std::function<void(HeroModel*)>& done) {
  releaseCorePause("walk");
  // Removes just the previous move. stopWalkAction would not do here, as it also clears
  // isWalkingToTarget, which walkToFirstTarget has set right before calling.
  stopActionByTag(kWalkActionTag);
  actionState = kActionWalk;
  stopNextAction();
  if (heroAction) heroAction->playWalk();
  float fdx = static_cast<float>(dx);
  float fdy = static_cast<float>(dy);
  float distance =
      static_cast<float>(std::sqrt(static_cast<double>(fdx) * fdx + static_cast<double>(fdy) * fdy));
  // A move by (300, 400) covers 500, so at speed 200 it takes 2.5 seconds. A speed of 0 or less
  // gives a duration of 0 instead of a division by zero.
  float duration = speed > 0 ? distance / static_cast<float>(speed) : 0.0f;
  engine::FiniteTimeAction* move = engine::MoveBy::create(duration, engine::Vec2(fdx, fdy));
  engine::Action* walk = move;
  if (done) {
    walk = engine::Sequence::create(move, engine::CallFunc::create([this, done]() { done(this); }));
  }
  // The tag goes on the outermost action, so that stopping the walk by tag drops the done callback
  // together with the move.
  walk->setTag(kWalkActionTag);
  runAction(walk);
  if (isPaused) pauseAll();
}

void HeroModel::stopWalkAction() {
  isArrivalCheckOn = false;
  isWalkingToTarget = false;
  stopActionByTag(kWalkActionTag);
}

void HeroModel::update(float dt) {
  Node::update(dt);
  if (!isAlive) stopWalkAction();
  // Both flags are needed: walkToNextTarget can set isWalkingToTarget in the middle of an attack,
  // and arrival must not be reported before walkToFirstTarget has really started the walk and set
  // isArrivalCheckOn.
  if (isWalkingToTarget && isArrivalCheckOn && isTargetOnAttackArea(getFirstTarget())) runOnAreaCallFunc();
}

void HeroModel::runOnAreaCallFunc() {
  // Energy is not considered here; playActionSkillCore tests it before a cast.
  enableSkillCore(true);
  // Must come before nextAction below, which would start another walk if it still found
  // isWalkingToTarget set.
  stopWalkAction();
  // Only the first arrival of a fight strikes immediately. Later ones go through nextAction and
  // wait out the standing time.
  if (nextActionType == kNextFresh) {
    if (guideFightDelegate) guideFightDelegate->onFirstAttack();
    startAttack();
  } else {
    nextAction();
  }
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

void HeroModel::attack() { playActionAttack(nullptr); }
// The base versions pass no hit, so the pose plays and nothing is dealt. HeroCommon overrides them
// to supply one.
void HeroModel::playSkill_1() { playActionSkill_1(nullptr); }
void HeroModel::playSkill_2() { playActionSkill_2(nullptr); }
void HeroModel::playSkill_3() { actionState = kActionSkill3; }
bool HeroModel::playSkillCore() { return playActionSkillCore(); }
void HeroModel::onAttack(const std::vector<HeroModel*>&, engine::Node*) {}
void HeroModel::onSkillCore(const std::vector<HeroModel*>&, engine::Node*) {}
void HeroModel::onSkill1(const std::vector<HeroModel*>&, engine::Node*) {}
void HeroModel::onSkill2(const std::vector<HeroModel*>&, engine::Node*) {}
void HeroModel::onSkill3(const std::vector<HeroModel*>&, engine::Node*) {}
void HeroModel::onWin() {}
// Reached when the losing pose is over; the node is hidden, not removed from its parent.
void HeroModel::onLose() { setVisible(false); }

// Plays a pose with two reactions: a "go" frame event deals the hit, and the end of the movement
// returns to nextAction, which keeps the loop running. The hit is not limited to one per pose: a
// movement with two "go" events runs it twice.
void HeroModel::playActionWithHit(int state, const std::function<void()>& onHit) {
  releaseCorePause(state == kActionAttack ? "attack" : "skill");
  actionState = state;
  if (!heroAction) return;
  // Must equal the name the animation reports on completion, because the test below compares the
  // two; on a mismatch nextAction is not called and the loop stops.
  const char* movement = state == kActionAttack ? "attack" : state == kActionSkill1 ? "skill_1" : "skill_2";
  // The hit is kept beside the frame reaction, which then captures only the
  // unit: a battle frame that starts an attack allocates nothing.
  onHit_ = onHit;
  HeroAction::FrameCallback frame = [this](engine::armature::Bone*, const std::string& event, int, int) {
    if (event != "go" || !onHit_) return;
    const std::function<void()> hit = onHit_;  // the hit may start the next action
    hit();
  };
  HeroAction::MovementCallback complete = [this, movement](FightArmatureNode*, int type,
                                                           const std::string& name) {
    if (type == HeroAction::kMovementComplete && name == movement) nextAction();
  };
  if (state == kActionAttack) {
    heroAction->playAttack(frame, complete);
  } else if (state == kActionSkill1) {
    heroAction->playSkill_1(frame, complete);
  } else {
    heroAction->playSkill_2(frame, complete);
  }
}

void HeroModel::playActionAttack(const std::function<void()>& onHit) {
  Log::autoLog("HeroModel::playActionAttack:%s", boneName.c_str());
  playActionWithHit(kActionAttack, onHit);
}

void HeroModel::playActionSkill_1(const std::function<void()>& onHit) {
  playActionWithHit(kActionSkill1, onHit);
}
void HeroModel::playActionSkill_2(const std::function<void()>& onHit) {
  playActionWithHit(kActionSkill2, onHit);
}
void HeroModel::playActionSkill_3(const std::function<void()>&) { actionState = kActionSkill3; }

// Returns true only if the cast has started. A control state or a disabled skill refuses it
// outright, and a target out of range makes the unit walk there first, before energy is even
// looked at.
bool HeroModel::playActionSkillCore() {
  if (!skillCoreEnabled || (controlStateManager && controlStateManager->isControlStateExist())) return false;
  if (!isTargetOnAttackArea(getFirstTarget())) {
    playCoreSkillOnNextAction();
    walkToFirstTarget();
    return false;
  }
  if (energy < kMaxEnergy) return false;
  // Spends everything through addEnergy rather than by assignment, so the energy bar drops to 0
  // and the core skill is switched off along with it.
  addEnergy(-energy);
  actionState = kActionSkillCore;
  isCastingCore = true;
  stopAllActions();
  stopNextAction();
  if (preCoreSkillAction) preCoreSkillAction->play();
  playSkillFontEffect();
  Log::autoLog("####################### start heroName:%s, %s", boneName.c_str(), sideName(heroType));
  // From here the battle is held until the "go" event, the end of the pose or an interruption
  // releases it.
  notifyToPause();
  if (!heroAction) return true;
  heroAction->playHeroSkillCore(
      [this](engine::armature::Bone*, const std::string& event, int, int) {
        if (event == "go") onCoreSkillGo();
      },
      [this](FightArmatureNode*, int type, const std::string& name) {
        if (type == HeroAction::kMovementComplete && name == "skill_tx") onCoreSkillComplete();
      });
  return true;
}

// pauseNotified doubles as the mark of a cast that has not landed yet. Both a normal landing and
// an interruption through releaseCorePause clear it, so a late event finds nothing to do.
void HeroModel::onCoreSkillGo() {
  Log::autoLog("playHeroSkillCore go:%s, %s", boneName.c_str(), sideName(heroType));
  if (!pauseNotified) return;  // a second "go" of the same cast does nothing
  Log::autoLog("heroID:%s targetType:%s, playSkillCoreEffect start", boneName.c_str(), sideName(heroType));
  // Started before notifyToResume, so the skill is launched while the battle is still held.
  playSkillCoreEffect();
  Log::autoLog("heroID:%s targetType:%s, playSkillCoreEffect end", boneName.c_str(), sideName(heroType));
  Log::autoLog("*********************** end heroName:%s, %s", boneName.c_str(), sideName(heroType));
  isCastingCore = false;
  notifyToResume();
}

void HeroModel::onCoreSkillComplete() {
  if (pauseNotified) {
    // The pose had no "go" event: release the battle instead of leaving it
    // frozen for ever. The skill itself applies nothing.
    Log::autoLog("heroName:%s, skill_tx ended without a go event", boneName.c_str());
    isCastingCore = false;
    notifyToResume();
  }
  // Needed in both cases: the cast stopped the loop timer, and this call sets the loop going
  // again.
  nextAction();
}

// With a done callback the caller takes over what happens after the flinch, including any return
// to the loop. Without one, nextAction is called.
void HeroModel::playBeAttack(const std::function<void(HeroModel*)>& done) {
  Log::autoLog("playBeAttack heroName:%s, %s", boneName.c_str(), isPaused ? "pause" : "resume");
  Log::autoLog("playBeAttack heroName:%s, %s", boneName.c_str(), sideName(heroType));
  releaseCorePause("be_attack");
  actionState = kActionBeAttack;
  // A hit cancels the attack that was waiting on the timer; the wait begins anew after the flinch.
  stopNextAction();
  if (heroAction) {
    // Stored even when empty, so that a callback left from an earlier hit cannot run for this one.
    beAttackDone_ = done;
    heroAction->playBeAttack([this](FightArmatureNode*, int type, const std::string& name) {
      if (type != HeroAction::kMovementComplete || name != "be_attack") return;
      if (beAttackDone_) {
        // Copied before the call, because finish may lead to another playBeAttack, which would
        // replace the member while it is being executed.
        const std::function<void(HeroModel*)> finish = beAttackDone_;
        finish(this);
      } else {
        nextAction();
      }
    });
  }
  if (isPaused) {
    Log::autoLog("playBeAttack heroName:%s, %s", boneName.c_str(), "pause");
    pauseAll();
  }
}

void HeroModel::playBeAttack() { playBeAttack(nullptr); }

// A final state: the loop timer is cancelled and playWin gets no completion callback, so nothing
// here leads back to nextAction.
void HeroModel::win() {
  Log::autoLog("heroName:%s, HeroModel::win", boneName.c_str());
  releaseCorePause("win");
  actionState = kActionWin;
  stopNextAction();
  stopAllActions();
  stopAllControlState();
  if (heroAction) heroAction->playWin();
}

// Plays the losing pose only; isAlive must already be false, which setToDeath sees to. Without an
// animation the unit is hidden at once.
void HeroModel::lose() {
  releaseCorePause("lose");
  actionState = kActionLose;
  stopNextAction();
  stopAllActions();
  if (!heroAction) {
    onLose();
    return;
  }
  heroAction->playLose([this](FightArmatureNode*, int type, const std::string& name) {
    if (type == HeroAction::kMovementComplete && name == "lose") onLose();
  });
}

void HeroModel::notifyFightUI(bool killed) {
  // The side passed is that of the unit this is called on.
  if (killed && fightLayerDelegate) fightLayerDelegate->onTargetDead(heroType);
}

// ---------------------------------------------------------------------------
// Damage
// ---------------------------------------------------------------------------

double HeroModel::getCommonDamage(const HeroModel* target, unsigned* hitKind) const {
  bool crit = FightHelper::isCritical(damageData.crit);
  if (hitKind) *hitKind = crit ? kHitCrit : kHitNormal;
  double factor = FightHelper::getRandomFactor();
  // defDamage is a multiplier, not an amount to subtract: an atk of 200 against 0.8 with a random
  // factor of 1.1 gives 176. The result is positive, and the caller turns it into a negative
  // hit-point change.
  return target->damageData.defDamage * damageData.atk * factor;
}

// The level multiplies only the skill's base value, not the attacker's own attack: level 3 with a
// base of 50 adds 150 to it. The critical roll comes before the type is looked at, so an unknown
// type still sets hitKind while dealing 0.
double HeroModel::skillDamage(const HeroModel* target, unsigned* hitKind, int lv, double base,
                              int damageType) const {
  bool crit = FightHelper::isCritical(damageData.crit);
  if (hitKind) *hitKind = crit ? kHitCrit : kHitNormal;
  double factor = FightHelper::getRandomFactor();
  switch (damageType) {
    case 0:
      return (lv * base + damageData.atk) * target->damageData.mdefDamage * factor;
    case 1:
      return (lv * base + damageData.matk) * target->damageData.defDamage * factor;
    default:
      return 0.0;
  }
}

double HeroModel::getSkillCoreDamage(const HeroModel* target, unsigned* hitKind) const {
  return skillDamage(target, hitKind, damageData.skillCoreLv, damageData.skillCoreDamage,
                     damageData.skillCoreDamageType);
}

double HeroModel::getSkill1Damage(const HeroModel* target, unsigned* hitKind) const {
  return skillDamage(target, hitKind, damageData.skill1Lv, damageData.skill1Damage,
                     damageData.skill1DamageType);
}

double HeroModel::getSkill2Damage(const HeroModel* target, unsigned* hitKind) const {
  return skillDamage(target, hitKind, damageData.skill2Lv, damageData.skill2Damage,
                     damageData.skill2DamageType);
}

// Applies one hit to one target. A null or dead target returns 0 and leaves energyGain alone, so
// callers may pass a list in which somebody has died meanwhile.
double HeroModel::addEnergyAndCalculateDamage(HeroModel* target, const DamageFn& damageFn, int* energyGain) {
  if (!target || !target->isAlive) return 0.0;
  unsigned hitKind = kHitNormal;
  double damage = damageFn(target, &hitKind);
  const int hpBefore = target->curHp;
  target->addHp(Utils::saturatingInt(-damage), hitKind);
  // Counts the hit points really lost, not the damage rolled: a hit of 500 on a unit with 120 left
  // adds 120.
  damageDone += hpBefore - target->curHp;
  if (hitKind > kHitNormal) playCritEffect();
  if (target->isAlive) {
    // The victim gains energy in proportion to the share of its maximum it was hit for: 50 damage
    // out of 400 gives 125.
    target->addEnergy(Utils::saturatingInt(damage / target->maxHp * 1000.0));
    // energyGain builds up over the targets of one action. Survivors give 100 once, and only if
    // nothing has been gained before, while a kill adds 300: a survivor followed by a kill makes
    // 400, two survivors make 100.
    if (energyGain && *energyGain == 0) *energyGain = 100;
  } else {
    if (energyGain) *energyGain += 300;
    Log::autoLog("target is dead:%s", target->boneName.c_str());
  }
  return damage;
}

// ---------------------------------------------------------------------------
// Targets and control
// ---------------------------------------------------------------------------

const HeroModel::SkillTypeInfo& HeroModel::getSkillTypeInfo(int skillId) const {
  // Kept per unit, so each skill is read once. The database object is a shared singleton that
  // init() points at one skill, so its values are copied into info straight away.
  auto it = skillTypes_.find(skillId);
  if (it != skillTypes_.end()) return it->second;
  SkillTypeDB* db = SkillTypeDB::getInstance();
  db->init(skillId);
  SkillTypeInfo info;
  for (int pos = 0; pos < 5; ++pos) info.positions[pos] = db->isOnTargetByPos(pos);
  info.control = db->getControl();
  info.controlSeconds = db->getControlSeconds();
  return skillTypes_.emplace(skillId, info).first->second;
}

// Lends a reusable vector from the unit's pool instead of allocating one for each hit.
// hitListsLent_ works like a stack pointer: a hit that triggers another while its list is in use
// gets the next vector. HitList objects must therefore end in reverse order of creation, as local
// variables do.
HeroModel::HitList::HitList(HeroModel& unit) : unit_(unit) {
  if (unit_.hitListsLent_ == unit_.hitLists_.size()) unit_.hitLists_.emplace_back();
  units_ = &unit_.hitLists_[unit_.hitListsLent_++];
  units_->clear();
}

HeroModel::HitList::~HitList() { --unit_.hitListsLent_; }

std::vector<HeroModel*> HeroModel::getSkillTargetBySkillID(const std::vector<HeroModel*>& list,
                                                           int skillId) const {
  std::vector<HeroModel*> chosen;
  getSkillTargetBySkillID(list, skillId, &chosen);
  return chosen;
}

// Positions count living units only. With position 0 set, counting runs from the front: for
// positions 0 and 2 and a list A, dead B, C, D, the result is A and D. Without 0 but with 4, it
// runs from the back: for positions 3 and 4 and living A, B, C, the result is C, then B. A skill
// with neither 0 nor 4 reaches nobody.
void HeroModel::getSkillTargetBySkillID(const std::vector<HeroModel*>& list, int skillId,
                                        std::vector<HeroModel*>* out) const {
  std::vector<HeroModel*>& chosen = *out;
  // out must not be the list passed in, which would be emptied here before it is read.
  chosen.clear();
  const SkillTypeInfo* row = &getSkillTypeInfo(skillId);
  if (row->isOnTargetByPos(0)) {
    int pos = 0;
    for (HeroModel* u : list) {
      if (!u || !u->isAlive) continue;
      if (pos > 4) break;
      if (row->isOnTargetByPos(pos)) chosen.push_back(u);
      ++pos;
    }
  } else if (row->isOnTargetByPos(4)) {
    int pos = 4;
    for (auto it = list.rbegin(); it != list.rend() && pos >= 0; ++it) {
      HeroModel* u = *it;
      if (!u || !u->isAlive) continue;
      if (row->isOnTargetByPos(pos)) chosen.push_back(u);
      --pos;
    }
  }
}

std::vector<HeroModel*> HeroModel::getSkillTargetBySkillID(int skillId) const {
  return getSkillTargetBySkillID(targets, skillId);
}

// The control state goes onto the unit this is called on. False means that no state was started,
// either because the skill has none or because there is no manager.
bool HeroModel::playControlEffectOfSkill(int skillId) {
  const SkillTypeInfo& row = getSkillTypeInfo(skillId);
  int control = row.control;
  double seconds = row.controlSeconds;
  if (!controlStateManager) return false;
  switch (control) {
    case 1:
      controlStateManager->addSwimState(seconds);
      return true;
    case 2:
      controlStateManager->addSlientState(seconds);
      return true;
    case 3:
      controlStateManager->addSleepState(seconds);
      return true;
    case 4:
      controlStateManager->addAtkSelfState(seconds);
      return true;
    default:
      return false;
  }
}

void HeroModel::stopAllControlState() {
  if (controlStateManager) controlStateManager->stopAllState();
}

// ---------------------------------------------------------------------------
// Core-skill effect
// ---------------------------------------------------------------------------

void HeroModel::launchCoreSkill(const engine::Vec2& at, const std::function<void()>& done) {
  // done carries the actual hit, so it has to run whether or not an effect can be shown.
  CoreSkill* effect = coreSkillLayer ? CoreSkill::createWithName(boneName.c_str()) : nullptr;
  if (!effect) {
    // Without its effect node the skill still lands, at once.
    Log::autoLog("HeroModel: core-skill effect of %s cannot be shown; applied directly", boneName.c_str());
    done();
    return;
  }
  effect->setPlayer(this);
  effect->setScaleX(actionScaleX);
  effect->setPosition(at);
  coreSkillLayer->addChild(effect);
  effect->play(done);
}

const HeroModel::CoreSkillInfo& HeroModel::coreSkillInfo() {
  // The id is compared as well, so a row read before the damage data was filled in is not reused
  // for a different skill.
  if (coreSkill_.read && coreSkill_.id == damageData.skillCoreId) return coreSkill_;
  // Read once per unit (its core skill is fixed for the battle), so a cast
  // does not query the configuration.
  const CoreSkillDB big(damageData.skillCoreId);
  coreSkill_.read = true;
  coreSkill_.id = damageData.skillCoreId;
  coreSkill_.bigType = big.getInt(-1, "big_type");
  for (int pos = 0; pos < 5; ++pos) coreSkill_.positions[pos] = big.isPlayCoreSkillByPos(pos);
  coreSkill_.namePicture = GlobalFunc::getFormatIconPath_String("hero/%s", big.getTypeface());
  return coreSkill_;
}

// big_type decides both where the effect appears and whom it reaches: either one effect whose hit
// covers all chosen targets, or a separate effect and hit for each unit on a marked position.
void HeroModel::playSkillCoreEffect() {
  const CoreSkillInfo& big = coreSkillInfo();
  int bigType = big.bigType;
  engine::Size win = engine::Director::getInstance()->getWinSize();
  float w = win.width;
  float h = win.height;
  // The targets are chosen when the hit runs, not when the effect is launched, so units that have
  // died in between are left out.
  auto hitAll = [this]() {
    HitList hit(*this);
    getSkillTargetBySkillID(targets, damageData.skillCoreId, &hit.units());
    onSkillCore(hit.units(), nullptr);
  };
  auto perUnit = [this, &big](const std::vector<HeroModel*>& list) {
    int pos = 0;
    // Collected before the loop because launchCoreSkill may apply a hit at once; a death during
    // the loop then does not shift the positions of the units after it.
    std::vector<HeroModel*> living;
    for (HeroModel* u : list) {
      if (u && u->isAlive) living.push_back(u);
    }
    for (HeroModel* u : living) {
      if (pos < 5 && big.positions[pos]) {
        // The reference keeps the unit in existence until the effect has delivered its hit, even
        // if it leaves the field before that.
        engine::RefPtr<HeroModel> keep(u);
        launchCoreSkill(u->getPosition(), [this, keep]() { onSkillCore({keep.get()}, nullptr); });
      }
      ++pos;
    }
  };
  switch (bigType) {
    case 0:
      launchCoreSkill(engine::Vec2(w * 0.5f, h * 0.5f), hitAll);
      break;
    case 1:
      // The player's heroes strike at the right half of the screen, the other sides at the left:
      // on a width of 800 the effect stands at x 600 or 200.
      launchCoreSkill(engine::Vec2(heroType == kHeroTypeHero ? w * 0.75f : w * 0.25f, h * 0.5f), hitAll);
      break;
    case 2:
      perUnit(targets);
      break;
    case 3:
      launchCoreSkill(engine::Vec2(heroType == kHeroTypeMonster ? w * 0.75f : w * 0.25f, h * 0.5f), hitAll);
      break;
    case 4:
      perUnit(friends);
      break;
    default:
      Log::autoLog("HeroModel: core skill %d has big_type %d; no effect", damageData.skillCoreId, bigType);
      break;
  }
}

// ---------------------------------------------------------------------------
// Pause
// ---------------------------------------------------------------------------

void HeroModel::pauseAll() {
  // Methods that start a pose check this flag and call pauseAll again, so it may run many times in
  // a row. A new child with its own animation has to be added both here and in resumeAll.
  isPaused = true;
  pause();
  if (heroAction) heroAction->pauseAll();
  if (attackEffect) attackEffect->pauseAll();
  if (controlStateManager) controlStateManager->pauseAll();
  if (preCoreSkillAction) preCoreSkillAction->pauseAll();
  if (skillEffect) skillEffect->pauseAll();
}

void HeroModel::resumeAll() {
  isPaused = false;
  resume();
  if (heroAction) heroAction->resumeAll();
  if (attackEffect) attackEffect->resumeAll();
  if (controlStateManager) controlStateManager->resumeAll();
  if (preCoreSkillAction) preCoreSkillAction->resumeAll();
  if (skillEffect) skillEffect->resumeAll();
}

void HeroModel::notifyToPause() {
  // Set even without a delegate, because onCoreSkillGo relies on it to tell a cast in progress.
  pauseNotified = true;
  if (fightLayerDelegate) fightLayerDelegate->notificateToPause(this);
}

void HeroModel::notifyToResume() {
  // Pairs every pause with a single resume: a second call for the same cast ends here.
  if (!pauseNotified) return;
  // Cleared first: the controller's resume may start other units' actions.
  pauseNotified = false;
  if (fightLayerDelegate) fightLayerDelegate->notificateToResume(this);
}

// Standing, walking, attacking, skills 1 and 2, flinching, winning and losing all call this first,
// and a new pose must do the same. It does nothing unless a core skill is still waiting to land.
void HeroModel::releaseCorePause(const char* interruptedBy) {
  if (!pauseNotified) return;
  // The pose that would have released the battle at its "go" is being
  // replaced: release it now, or the field stays frozen for good. The skill
  // applies nothing; its energy is already spent.
  Log::autoLog("heroName:%s, core skill interrupted by %s before its go", boneName.c_str(), interruptedBy);
  isCastingCore = false;
  notifyToResume();
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

engine::Rect HeroModel::getVisibleArea() {
  FightArmatureNode* armature = heroAction ? heroAction->getArmature() : nullptr;
  if (!armature) return visibleArea;
  // The last non-empty collision body wins; without any the previous area
  // stays. Asked several times a frame per unit: read in place, no copies.
  const engine::armature::ColliderBody* last = nullptr;
  for (const engine::armature::Bone& bone : armature->getBones()) {
    for (const engine::armature::ColliderBody& body : bone.getColliderBodies()) {
      if (!body.vertices.empty()) last = &body;
    }
  }
  if (!last) return visibleArea;
  const std::vector<engine::armature::Point2>& contour = last->vertices;
  // Safe to read the first point, as only bodies with vertices were accepted above. Points from x
  // -30 to 50 and y 0 to 120 give a box 80 wide and 120 high.
  float minX = contour[0].x, maxX = contour[0].x, minY = contour[0].y, maxY = contour[0].y;
  for (const engine::armature::Point2& p : contour) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Mirrored (facing left), the armature's max x is the box's left edge.
  engine::Vec2 corner(actionScaleX == -1.0f ? maxX : minX, minY);
  engine::Vec2 world = armature->convertToWorldSpace(corner);
  // Only the corner is converted to world coordinates; width and height stay in the armature's own
  // units.
  visibleArea = engine::Rect(world.x, world.y, maxX - minX, maxY - minY);
  return visibleArea;
}

engine::Vec2 HeroModel::getCenterPos() {
  // Called for its side effect of refreshing visibleArea, whose height is used next. The x comes
  // from the node's position, not from the box: at y 200 with a height of 120 the centre lies at y
  // 260.
  getVisibleArea();
  return engine::Vec2(getPositionX(), getPositionY() + visibleArea.size.height * 0.5f);
}

engine::Vec2 HeroModel::getCollisionPos() {
  engine::Vec2 c = getCenterPos();
  // The middle of the front edge: at x 300 with a width of 80 it is 340 when facing right and 260
  // when facing left. visibleArea is up to date because getCenterPos has just run.
  return engine::Vec2(c.x + visibleArea.size.width * 0.5f * actionScaleX, c.y);
}

// ---------------------------------------------------------------------------
// Presentation
// ---------------------------------------------------------------------------

void HeroModel::showHpBar(double percent) {
  if (hpBar && floaters) floaters->slideBar(hpBar, static_cast<float>(percent));
}

void HeroModel::showBloodText(int delta, unsigned hitKind) {
  if (delta > 0) {
    showAddHpText(delta);
  } else if (delta < 0) {
    showSubHpText(delta, hitKind);
  }
}

void HeroModel::showSubHpText(int delta, unsigned hitKind) {
  char text[32];
  // Widened to 64 bits before the sign is removed, since the lowest int has no positive
  // counterpart of its own type.
  std::snprintf(text, sizeof text, "%c%lld", delta < 0 ? '-' : '+',
                std::llabs(static_cast<long long>(delta)));
  if (!floaters) return;
  // A critical hit grows to twice the size of a normal one.
  engine::Label* label =
      floaters->showText(UnitFloaters::Curve::kDamage, UnitFloaters::Font::kBitmap, "fonts/battle_fonts.fnt",
                         0, text, 190, 0.7f, static_cast<float>(hitKind));
  if (label) damageLabel = label;
}

// Expects a positive delta, as showBloodText guarantees; the plus sign is put in front
// unconditionally.
void HeroModel::showAddHpText(int delta) {
  char text[32];
  std::snprintf(text, sizeof text, "%c%d", '+', delta);
  if (floaters) {
    floaters->showText(UnitFloaters::Curve::kHeal, UnitFloaters::Font::kBitmap,
                       "fonts/battle_fonts_add_blood.fnt", 0, text, 210);
  }
}

// Shows the text only; the energy itself is changed by addEnergy.
void HeroModel::runAddEnergyAction(int amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%c%lld", '+', std::llabs(static_cast<long long>(amount)));
  if (floaters) {
    floaters->showText(UnitFloaters::Curve::kEnergy, UnitFloaters::Font::kTrueType, "fonts/FZY4JW--GB1-0.ttf",
                       20, text, 180, 1.0f, 1.0f, engine::Color3B(0, 255, 0));
  }
}

void HeroModel::runFloatingImage(const std::string& image, float y) {
  if (floaters) floaters->showPicture(UnitFloaters::Curve::kPicture, image, y);
}

void HeroModel::playMissEffect() {
  // Static, so the string is built once and not at every miss. The miss, hit-rate and critical
  // pictures start at heights 220, 230 and 240, which staggers them when they appear together.
  static const std::string kPicture = "common/miss.png";
  runFloatingImage(kPicture, 220);
}
void HeroModel::playNotHitEffect() {
  static const std::string kPicture = "common/hit_rate.png";
  runFloatingImage(kPicture, 230);
}
void HeroModel::playCritEffect() {
  static const std::string kPicture = "common/crit.png";
  runFloatingImage(kPicture, 240);
}

void HeroModel::playSkillFontEffect() {
  // Runs at the start of a cast, before playSkillCoreEffect, so with floaters present the first
  // cast reads the core-skill row here.
  if (floaters) floaters->showPicture(UnitFloaters::Curve::kSkillName, coreSkillInfo().namePicture, 160);
}

void HeroModel::playBeAttackEffect(int attackerId) {
  if (!attackEffect) return;
  // Mirrored against the unit's own facing: a unit that looks left (-1) gets the effect with scale
  // 1.
  attackEffect->setScaleX(-actionScaleX);
  attackEffect->playCommonAttackEffect(attackerId);
}

// Played by the struck unit's own skillEffect; the attacker's id is handed on to it.
void HeroModel::playBeAttackOfSkill1(int attackerId) {
  if (skillEffect) skillEffect->playSkill1Effect(attackerId);
}

void HeroModel::playBeAttackOfSkill2(int attackerId) {
  if (skillEffect) skillEffect->playSkill2Effect(attackerId);
}

void HeroModel::playRevertEffect() {
  if (skillEffect) skillEffect->playRevertEffect();
}
