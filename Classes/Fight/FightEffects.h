// Effects shown on a battle unit: hit flashes (AttackEffectModel), skill-hit
// and heal animations (SkillEffect), control-state animations
// (ControlSkillEffect, under the unit's ControlStateManager) and the
// core-skill wind-up glow (PreCoreSkillAction). Each is a node owned by its
// unit's node tree and paused and resumed with the unit. Each effect node
// keeps one armature per effect and restarts it, so a long battle does not
// grow the scene. Main thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "Fight/FightArmature.h"
#include "engine/core/Node.h"

// One armature child per kind of hit flash; the kind comes from the attacker's
// attack_art row (0 physical cool, 1 physical warm, 2 magic cool, 3 magic
// warm, anything else none).
class AttackEffectModel : public engine::Node {
 public:
  static AttackEffectModel* create();
  void playCommonAttackEffect(int attackerHeroId);
  // False when the kind shows nothing or its animation is missing.
  bool playArmature(int kind);
  void pauseAll();
  void resumeAll();

 private:
  std::map<int, int> kinds_;  // attacker hero id -> attack_art kind, read once
};

// One armature child per skill-hit animation ("<attacker pinyin>_att_1" /
// "_att_2") and for the heal ("common_revert"). A missing file shows nothing.
class SkillEffect : public engine::Node {
 public:
  static SkillEffect* create();
  bool playSkill1Effect(int attackerHeroId);
  bool playSkill2Effect(int attackerHeroId);
  bool playRevertEffect();
  void pauseAll();
  void resumeAll();

 private:
  bool playNamed(const std::string& name, const std::string& movement);
  // "<attacker pinyin>_att_<skill>" (skill 1 or 2).
  const std::string& effectName(int heroId, int skill);

  // attacker hero id -> its two effect names, read once
  std::map<int, std::pair<std::string, std::string>> names_;
  std::set<std::string> missing_;  // effect files found missing
};

// Up to four armatures, one per active control state; an ended state's
// armature stays hidden for the next time.
class ControlSkillEffect : public engine::Node {
 public:
  enum Slot { kSilent = 0, kSwim = 1, kSleep = 2, kAtkSelf = 3 };
  static ControlSkillEffect* create();
  void playSlientAction();
  void playSwimAction();
  void playSleepAction();
  void playAtkSelfAction();
  void stopSlientAction();
  void stopSwimAction();
  void stopSleepAction();
  void stopAtkSelfAction();
  // The armature of a running state by its armature name, or null.
  FightArmatureNode* getAction(const std::string& name) const;
  void pauseAll();
  void resumeAll();

 private:
  void start(Slot slot);
  void stop(Slot slot);
  FightArmatureNode* actions_[4] = {nullptr, nullptr, nullptr, nullptr};  // children, while their state lasts
  FightArmatureNode* idle_[4] = {nullptr, nullptr, nullptr, nullptr};     // children, hidden, once it ended
};

// The glow around a unit that starts its core skill ("common_pre_core").
class PreCoreSkillAction : public engine::Node {
 public:
  static PreCoreSkillAction* create();
  bool init() override;
  void play();
  void pauseAll();
  void resumeAll();
  FightArmatureNode* getCurrent() const { return current_; }

 private:
  FightArmatureNode* current_ = nullptr;  // the glow while it plays
  FightArmatureNode* glow_ = nullptr;     // child, created by the first cast
};
