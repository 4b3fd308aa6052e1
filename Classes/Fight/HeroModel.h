// One fighter on the battlefield: a player's hero, a campaign monster or a
// rival player's hero. An engine node placed by its battle controller; once
// told to walk in it acts on its own each frame: walks to the first living
// opponent, attacks in its rotation, casts its core skill, takes damage,
// heals and dies. Reports to the controller through FightLayerDelegate and
// to the HUD through FightUIDelegate. Created by HeroFactory as HeroCommon
// or one of its subclasses (HeroCommon.h). Main thread only.
//
// Sections of HeroModel.cpp: set-up; skills and energy; hit points; the
// action loop; walking; actions; damage; pause; geometry; presentation.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Fight/DamageData.h"
#include "Fight/HeroType.h"
#include "engine/base/Ref.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"

class FightLayerDelegate;
class FightUIDelegate;
class GuideFightDelegate;
class HeroAction;
class AttackEffectModel;
class SkillEffect;
class PreCoreSkillAction;
class ControlStateManager;
class UnitFloaters;
class HeroPoolModel;

namespace engine {
class ProgressTimer;
}  // namespace engine

class HeroModel : public engine::Node {
 public:
  // What the unit is doing now.
  enum ActionState {
    kActionStand = 0,
    kActionWalk = 1,
    kActionAttack = 2,
    kActionSkill1 = 3,
    kActionSkill2 = 4,
    kActionSkill3 = 5,
    kActionSkillCore = 6,
    kActionBeAttack = 7,
    kActionWin = 8,
    kActionLose = 9,
    kActionNone = 10,
  };
  // What the next loop tick does (the rotation: 2 -> 3 -> 4 -> 5 -> 2).
  enum NextAction {
    kNextStand = 0,
    kNextAttack = 2,
    kNextSkill1 = 3,
    kNextSkill2 = 4,
    kNextAttackAgain = 5,
    kNextSkillCore = 6,
    kNextWin = 8,
    kNextFresh = 10,
  };
  // Hit kind of a change of hit points.
  enum HitKind : unsigned { kHitHeal = 0, kHitNormal = 1, kHitCrit = 2 };
  static constexpr int kWalkActionTag = 11;
  static constexpr int kMaxEnergy = 1000;

  using DamageFn = std::function<double(const HeroModel*, unsigned*)>;

  // --- virtual operations, in slot order ---
  virtual void attack();
  virtual bool playSkillCore();
  virtual void playSkill_1();
  virtual void playSkill_2();
  virtual void playSkill_3();
  virtual void onAttack(const std::vector<HeroModel*>& targets, engine::Node* carrier);
  virtual void onSkillCore(const std::vector<HeroModel*>& targets, engine::Node* carrier);
  virtual void onSkill1(const std::vector<HeroModel*>& targets, engine::Node* carrier);
  virtual void onSkill2(const std::vector<HeroModel*>& targets, engine::Node* carrier);
  virtual void onSkill3(const std::vector<HeroModel*>& targets, engine::Node* carrier);
  virtual void onWin();
  virtual void onLose();
  virtual void nextAction();

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // --- set-up ---
  using engine::Node::init;
  bool init(int heroId, int star, int level, int color, enum_Hero_Type side);
  void initHeroDamageData(int heroId);
  void initMonsterDamageData(int heroId, int star, int level, int color);
  void initEnermyDamageData(const HeroPoolModel* rivalHero);
  void initHpBar();
  void setActionScaleX(float scaleX);
  void resetAction();

  // --- loop and movement ---
  void continueNextAction() { nextAction(); }
  void performLoopAction(float dt);
  void stopNextAction();
  void startAttack();
  void stand();
  void standOnNextAction();
  void winOnNextAction();
  void playCoreSkillOnNextAction();
  void walkToFirstTarget();
  void walkToNextTarget();
  void walkBy(int dx, int dy, const std::function<void(HeroModel*)>& done);
  void walkBy(int speed, int dx, int dy, const std::function<void(HeroModel*)>& done);
  void walkByWithDoubleRate(int dx, const std::function<void(HeroModel*)>& done);
  void stopWalkAction();
  void runOnAreaCallFunc();
  HeroModel* getFirstTarget() const;
  bool isTargetOnAttackArea(const HeroModel* target) const;

  // --- actions ---
  void playActionAttack(const std::function<void()>& onHit);
  void playActionSkill_1(const std::function<void()>& onHit);
  void playActionSkill_2(const std::function<void()>& onHit);
  void playActionSkill_3(const std::function<void()>& onHit);
  bool playActionSkillCore();
  void playBeAttack(const std::function<void(HeroModel*)>& done);
  void playBeAttack();
  void win();
  void lose();

  // --- hit points and energy ---
  void addHp(int delta, unsigned hitKind);
  void setCurHp(int hp);
  void setToDeath();
  // Hit points and energy carried over from earlier fights (the
  // expedition), applied before the unit is placed: -1 (not fought yet)
  // keeps what the unit was created with; other hit points below 1 make it
  // dead from the start (hidden, never a target, 0 hit points and 0
  // energy); otherwise hit points are capped at the maximum and energy at
  // 0..1000.
  void setCarriedHpAndEnergy(int hp, int energy);
  void addEnergy(int delta);
  // Applies one hit of damageFn to target; accumulates the attacker's energy
  // gain of the current application in *energyGain. Returns the damage
  // before truncation (0 for a dead target).
  double addEnergyAndCalculateDamage(HeroModel* target, const DamageFn& damageFn, int* energyGain);
  void runAddEnergyAction(int amount);

  // --- skills ---
  void initSkill();
  bool isSkillEnable(int sequence) const;
  void enableSkill(bool on);
  void forceEnableSkill(bool on);
  void enableSkillCore(bool on);
  double getCommonDamage(const HeroModel* target, unsigned* hitKind) const;
  double getSkillCoreDamage(const HeroModel* target, unsigned* hitKind) const;
  double getSkill1Damage(const HeroModel* target, unsigned* hitKind) const;
  double getSkill2Damage(const HeroModel* target, unsigned* hitKind) const;
  // The skill_type row of a skill as the battle reads it; looked up once per
  // skill id and unit, so battle frames do not query the configuration.
  struct SkillTypeInfo {
    bool positions[5] = {false, false, false, false, false};  // monster_1 .. monster_5
    int control = 0;
    double controlSeconds = 0.0;
    bool isOnTargetByPos(int pos) const { return pos >= 0 && pos < 5 && positions[pos]; }
  };
  const SkillTypeInfo& getSkillTypeInfo(int skillId) const;
  std::vector<HeroModel*> getSkillTargetBySkillID(const std::vector<HeroModel*>& list, int skillId) const;
  std::vector<HeroModel*> getSkillTargetBySkillID(int skillId) const;
  // The same into `*chosen` (cleared first).
  void getSkillTargetBySkillID(const std::vector<HeroModel*>& list, int skillId,
                               std::vector<HeroModel*>* chosen) const;
  bool playControlEffectOfSkill(int skillId);
  void playSkillCoreEffect();

  // --- pause ---
  void pauseAll();
  void resumeAll();
  void notifyToPause();
  void notifyToResume();
  void notifyFightUI(bool killed);
  void stopAllControlState();

  // --- geometry ---
  engine::Rect getVisibleArea();
  engine::Vec2 getCenterPos();
  engine::Vec2 getCollisionPos();

  // --- presentation of the unit itself ---
  void showHpBar(double percent);
  void showBloodText(int delta, unsigned hitKind);
  void showAddHpText(int delta);
  void showSubHpText(int delta, unsigned hitKind);
  void playMissEffect();
  void playNotHitEffect();
  void playCritEffect();
  void playSkillFontEffect();
  void playBeAttackEffect(int attackerId);
  void playBeAttackOfSkill1(int attackerId);
  void playBeAttackOfSkill2(int attackerId);
  void playRevertEffect();

  // --- fields (read and set by the controllers) ---
  int heroId = -1;
  enum_Hero_Type heroType = kHeroTypeHero;
  int star = 0;
  int level = 0;
  int color = 0;
  std::string boneName;
  float attackRange = 0.0f;
  float actionSeconds = 0.0f;  // pause between two actions
  float walkSpeed = 280.0f;    // points per second
  int maxHp = 1;
  int curHp = 0;
  int energy = 0;  // 0..1000
  DamageData damageData;
  // Battle totals of this unit: hit points it took from others and healed.
  long long damageDone = 0;
  long long healingDone = 0;
  bool isAlive = true;
  int actionState = kActionNone;
  int nextActionType = kNextFresh;
  std::vector<HeroModel*> targets;  // opposing units, controller's order; not owned
  std::vector<HeroModel*> friends;  // own side including this unit; not owned
  float actionScaleX = 1.0f;        // 1 faces +x, -1 faces -x
  bool isWalkingToTarget = false;
  bool isArrivalCheckOn = false;
  bool skill1Enabled = false;
  bool skill2Enabled = false;
  bool skill3Enabled = false;
  bool skillCoreEnabled = false;
  bool skillsAllowed = true;  // false while a control state forbids skills
  bool isPaused = false;
  bool isCastingCore = false;
  // This unit holds one count of its controller's core-skill pause: set by
  // notifyToPause, cleared by the first of the cast's "go", the end of its
  // pose, or any action that replaces the pose (releaseCorePause).
  bool pauseNotified = false;
  engine::Rect visibleArea;
  FightLayerDelegate* fightLayerDelegate = nullptr;  // not owned
  FightUIDelegate* fightUIDelegate = nullptr;        // not owned; player's side only
  GuideFightDelegate* guideFightDelegate = nullptr;  // not owned; first battle only
  engine::Node* effectLayer = nullptr;               // parent of bullets; not owned
  engine::Node* coreSkillLayer = nullptr;            // parent of core-skill effects; not owned
  HeroAction* heroAction = nullptr;                  // children of this node
  AttackEffectModel* attackEffect = nullptr;
  SkillEffect* skillEffect = nullptr;
  PreCoreSkillAction* preCoreSkillAction = nullptr;
  ControlStateManager* controlStateManager = nullptr;
  engine::ProgressTimer* hpBar = nullptr;
  engine::RefPtr<engine::Label> damageLabel;  // the last damage number (kept alive)
  UnitFloaters* floaters = nullptr;           // child: floating numbers and pictures, the bar's slide

 protected:
  HeroModel() = default;
  // A list of units for one hit, lent by the unit for as long as the hit
  // lasts (hits may nest): a hit allocates no list of its own once the unit
  // has lent as many at once before.
  class HitList {
   public:
    explicit HitList(HeroModel& unit);
    ~HitList();
    HitList(const HitList&) = delete;
    HitList& operator=(const HitList&) = delete;
    std::vector<HeroModel*>& units() { return *units_; }

   private:
    HeroModel& unit_;
    std::vector<HeroModel*>* units_;
  };
  // Plays the action of `state` (attack, skill 1, skill 2): every "go" frame
  // event calls onHit, the movement's completion calls nextAction.
  void playActionWithHit(int state, const std::function<void()>& onHit);
  double skillDamage(const HeroModel* target, unsigned* hitKind, int level, double base,
                     int damageType) const;
  void onCoreSkillGo();
  void onCoreSkillComplete();
  // Every action that replaces the core-skill pose calls this first: a cast
  // still holding the battle's pause (no "go" yet) gives it back.
  void releaseCorePause(const char* interruptedBy);

 private:
  void setMaxHpFrom(double hp);
  // Shows one core-skill effect at `at`; its own "go" event calls done.
  void launchCoreSkill(const engine::Vec2& at, const std::function<void()>& done);
  void runFloatingImage(const std::string& image, float y);
  // The skill_big row of this unit's core skill as a cast reads it.
  struct CoreSkillInfo {
    bool read = false;
    int id = 0;  // the skill it was read for
    int bigType = 0;
    bool positions[5] = {false, false, false, false, false};  // monster_1 .. monster_5
    std::string namePicture;                                  // the skill's name, shown as it is cast
  };
  const CoreSkillInfo& coreSkillInfo();

  // The hit of the attack or skill now playing, and what follows the
  // be-attack pose; called from the armature's small reactions.
  std::function<void()> onHit_;
  std::function<void(HeroModel*)> beAttackDone_;
  mutable std::map<int, SkillTypeInfo> skillTypes_;
  CoreSkillInfo coreSkill_;
  std::deque<std::vector<HeroModel*>> hitLists_;  // lent by HitList, the first hitListsLent_ of them
  size_t hitListsLent_ = 0;
  // isSkillEnable by sequence (1-4), fixed by hero id and colour at init.
  bool skillAvailable_[5] = {false, false, false, false, false};
};
