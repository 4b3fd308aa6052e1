/*
 * Runs one cast's effect from loading to removal. Creation loads the animation data, and play adds
 * the armature and hooks its two callbacks: a frame event calls the done function, and the end of
 * the movement or a dead caster leads to finish. fired_ limits done to one call per play, leaving_
 * limits the removal to one.
 */
#include "Fight/CoreSkill.h"

#include "App/Log.h"
#include "Fight/FightArmature.h"
#include "Fight/FightHelper.h"
#include "Fight/HeroModel.h"
#include "engine/core/Action.h"

CoreSkill* CoreSkill::createWithName(const char* boneName) {
  return engine::finishCreate(new CoreSkill(), &CoreSkill::initWithName, boneName);
}

bool CoreSkill::initWithName(const char* boneName) {
  // A null boneName must be turned away before the next line: building a std::string from null is
  // undefined.
  if (!Node::init() || !boneName) return false;
  name_ = std::string(boneName) + "_tx";
  fired_ = false;
  return FightHelper::addFightArmatureFileInfo(name_);
}

void CoreSkill::setPlayer(HeroModel* player) { player_ = player; }

void CoreSkill::finish(FightArmatureNode* armature) {
  armature->stop();
  setVisible(false);
  if (leaving_) return;
  leaving_ = true;
  // A finished effect leaves its layer, or a long wave of core skills grows
  // the scene until the wave ends. It goes at the next frame: this runs
  // inside its own armature's callback.
  runAction(engine::RemoveSelf::create());
}

void CoreSkill::play(const std::function<void()>& done) {
  fired_ = false;
  FightArmatureNode* armature = FightArmatureNode::create(name_);
  if (!armature) {
    Log::autoLog("CoreSkill::play: no animation %s; applied at once", name_.c_str());
    // With no armature there is no "go" event to wait for, so the skill takes effect now.
    fired_ = true;
    if (done) done();
    return;
  }
  addChild(armature);
  armature->play("skill_tx");
  armature->setFrameCallback(
      [this, armature, done](engine::armature::Bone*, const std::string& event, int, int) {
        // Tested before the event name, so any frame event, not just "go", ends the effect of a
        // dead caster.
        if (player_ && !player_->isAlive) {
          finish(armature);
          return;
        }
        if (event != "go" || fired_) return;
        Log::autoLog("CoreSkill::play go skillname:%s", name_.c_str());
        fired_ = true;
        if (done) done();
      });
  armature->setMovementCallback([this](FightArmatureNode* a, int type, const std::string& movement) {
    if (type == FightArmatureNode::kMovementComplete && movement == "skill_tx") {
      finish(a);
    }
  });
}

void CoreSkill::pauseAll() {
  // finish hides the node, so a finished effect is left alone here and its pending removal is not
  // paused.
  if (!isVisible()) return;
  Log::autoLog("CoreSkill::pauseAll skillname:%s", name_.c_str());
  pause();
  for (engine::Node* child : getChildren()) {
    child->pause();
    if (auto* a = dynamic_cast<FightArmatureNode*>(child)) a->pauseAll();
  }
}

void CoreSkill::resumeAll() {
  if (!isVisible()) return;
  Log::autoLog("CoreSkill::resumeAll skillname:%s", name_.c_str());
  resume();
  for (engine::Node* child : getChildren()) {
    child->resume();
    if (auto* a = dynamic_cast<FightArmatureNode*>(child)) a->resumeAll();
  }
}
