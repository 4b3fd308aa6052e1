// The four control states a skill can put on a unit (sleep, swim, silent,
// attack-self), their timers on a 0.1 s clock, and what they do to the unit
// each frame. One per unit, a child of the unit (its owner); paused and
// resumed with it, so control time stops while the battle is frozen. Main
// thread only.
//
// State codes here: sleep 1, swim 2, silent 3, attack-self 4 (they differ
// from the `control` column: swim 1, silent 2, sleep 3, attack-self 4).
#pragma once

#include <map>
#include <vector>

#include "engine/core/Node.h"

class HeroModel;
class ControlSkillEffect;

class ControlStateManager : public engine::Node {
 public:
  enum StateCode { kSleep = 1, kSwim = 2, kSilent = 3, kAtkSelf = 4 };
  static constexpr float kTickSeconds = 0.1f;

  static ControlStateManager* create();
  // Convenience: create() and setOwner(owner).
  static ControlStateManager* create(HeroModel* owner);
  bool init() override;
  void setOwner(HeroModel* owner) { owner_ = owner; }  // not owned: the owner is our parent
  HeroModel* getOwner() const { return owner_; }

  // A new application replaces the remaining time, longer or shorter.
  void addSlientState(double seconds);
  void addSwimState(double seconds);
  void addSleepState(double seconds);
  void addAtkSelfState(double seconds);
  void stopSlientState();
  void stopSwimState();
  void stopSleepState();
  void stopAtkSelfState();
  // Death, victory and the end of a wave: every state ends at once and an
  // applied attack-self puts the unit's real targets back. A unit whose
  // skills a state had forbidden gets them back when it is still alive.
  void stopAllState();
  bool isControlStateExist() const;

  bool existHeroState(int code) const;
  void addHeroState(int code) { heroStates_[code] = true; }
  void removeHeroState(int code) { heroStates_[code] = false; }
  bool isHeroStatesEmpty() const;
  void clearHeroStates();

  void timeTick(float dt);
  void update(float dt) override;
  void pauseAll();
  void resumeAll();

  // Inspection (tests, HUD): the state value (0 off, else its code), its end
  // time and the clock.
  int getState(int code) const;
  double getEndTime(int code) const;
  float getClock() const { return clock_; }
  ControlSkillEffect* getEffect() const { return effect_; }

 private:
  void addState(int code, double seconds, const char* name);
  void stopState(int code);

  HeroModel* owner_ = nullptr;
  ControlSkillEffect* effect_ = nullptr;  // child
  int states_[5] = {0, 0, 0, 0, 0};       // by code; 0 = off
  double endTimes_[5] = {0, 0, 0, 0, 0};
  float clock_ = 0.0f;
  std::map<int, bool> heroStates_;  // code -> applied to the owner
  std::vector<HeroModel*> savedTargets_;
};
