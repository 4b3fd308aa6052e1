// The skeletal animation of one battle unit: plays its movements, installs
// the unit's frame-event ("go") and movement-event ("complete") reactions,
// and plays the unit's sounds (hero_sound row). Child of its HeroModel;
// also used by the hero screens for the action preview. Main thread only.
//
// Each play of an action replaces both callbacks, so a newly started action
// cancels the pending reactions of the previous one.
#pragma once

#include <functional>
#include <string>

#include "Fight/FightArmature.h"
#include "engine/core/Node.h"

class HeroAction : public engine::Node {
 public:
  using FrameCallback = FightArmatureNode::FrameCallback;
  using MovementCallback = FightArmatureNode::MovementCallback;
  static constexpr int kMovementComplete = FightArmatureNode::kMovementComplete;

  // Null when the animation "armature/fight/<boneName>/<boneName>.ExportJson"
  // cannot be loaded (logged).
  static HeroAction* createWithName(const std::string& boneName);
  bool initWithName(const std::string& boneName);

  // Keeps the id and loads the sounds of its hero_sound row.
  void setHeroID(int heroId);
  int getHeroID() const { return heroId_; }

  // Looping poses; they install no callback.
  void playStand();
  void playWalk();
  void playWin();
  void playAttack(const FrameCallback& frame, const MovementCallback& movement);
  void playHeroSkillCore(const FrameCallback& frame, const MovementCallback& movement);
  void playSkill_1(const FrameCallback& frame, const MovementCallback& movement);
  void playSkill_2(const FrameCallback& frame, const MovementCallback& movement);
  // Only when the animation has a "skill_3" movement; no sound.
  void playSkill_3(const FrameCallback& frame, const MovementCallback& movement);
  void playBeAttack(const MovementCallback& movement);
  void playLose(const MovementCallback& movement);

  // Action preview of the hero screens: walk, attack, skill_tx, skill_1,
  // skill_2 in turn, each followed by "stand".
  void playNext();
  static const char* getActionNameByIdx(int idx);
  std::string getMusicNameByIdx(int idx) const;
  void playMusic(const std::string& name);

  void pauseAll();
  void resumeAll();

  FightArmatureNode* getArmature() const { return armature_; }
  // Name of the movement now playing (empty before the first play).
  std::string getCurrentMovement() const;

 private:
  void play(const char* movement);
  void install(const FrameCallback& frame, const MovementCallback& movement);

  FightArmatureNode* armature_ = nullptr;  // child
  int heroId_ = -1;
  std::string attackSound_;
  std::string coreSkillSound_;
  std::string skill1Sound_;
  std::string skill2Sound_;
  std::string deathSound_;
  int previewIndex_ = 0;  // 0 to 4
};
