// The core-skill (ultimate) effect of a caster: the armature "<bone>_tx"
// playing "skill_tx" in the controller's core-skill layer. Its first "go"
// frame event applies the skill (the done function); it hides itself when
// it ends, or without applying anything when its caster dies first, and
// leaves its layer at the next frame. Keeps its caster alive while it
// exists. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "Fight/FightArmature.h"
#include "engine/base/Ref.h"
#include "engine/core/Node.h"

class HeroModel;

class CoreSkill : public engine::Node {
 public:
  // Null when the animation "<boneName>_tx" is missing.
  static CoreSkill* createWithName(const char* boneName);
  bool initWithName(const char* boneName);

  void setPlayer(HeroModel* player);
  HeroModel* getPlayer() const { return player_.get(); }
  void play(const std::function<void()>& done);
  bool isFired() const { return fired_; }
  const std::string& getSkillName() const { return name_; }

  // Only while visible.
  void pauseAll();
  void resumeAll();

 private:
  void finish(FightArmatureNode* armature);

  std::string name_;
  bool fired_ = false;
  bool leaving_ = false;  // finished: removes itself at the next frame
  engine::RefPtr<HeroModel> player_;
};
