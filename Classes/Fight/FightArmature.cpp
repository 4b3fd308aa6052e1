/*
 * Forwards playback calls to the armature's animation object and adapts its movement events. A
 * movement event reaches an inner lambda, which passes it to the stored callback with this node as
 * first argument; frame events go straight to the caller's function.
 */
#include "Fight/FightArmature.h"

#include "App/Log.h"

FightArmatureNode* FightArmatureNode::create(const std::string& name) {
  FightArmatureNode* node =
      engine::finishCreate(new FightArmatureNode(), [&name](FightArmatureNode* n) { return n->init(name); });
  if (!node) Log::autoLog("FightArmatureNode: no animation data named %s", name.c_str());
  return node;
}

void FightArmatureNode::play(const std::string& movement) { getAnimation()->play(movement); }

bool FightArmatureNode::hasMovement(const std::string& movement) const {
  return getAnimation()->hasMovement(movement);
}

void FightArmatureNode::setFrameCallback(FrameCallback callback) {
  getAnimation()->setFrameEventCallFunc(std::move(callback));
}

void FightArmatureNode::setMovementCallback(MovementCallback callback) {
  movementCallback_ = std::move(callback);
  if (!movementCallback_) {
    getAnimation()->setMovementEventCallFunc(nullptr);
    return;
  }
  // Captures only this node, so installing and emitting copy no state.
  getAnimation()->setMovementEventCallFunc([this](engine::armature::Armature*,
                                                  engine::armature::MovementEventType type,
                                                  const std::string& movement) {
    const MovementCallback callback = movementCallback_;  // the reaction may replace itself
    // The int is the engine's enum value unchanged, so the kMovement constants in the header have
    // to keep matching that enum.
    callback(this, static_cast<int>(type), movement);
  });
}

void FightArmatureNode::stop() { getAnimation()->stop(); }

void FightArmatureNode::pauseAll() {
  // Node and animation are paused by separate calls, and resumeAll has to undo both.
  pause();
  getAnimation()->pause();
}

void FightArmatureNode::resumeAll() {
  resume();
  getAnimation()->resume();
}

std::string FightArmatureNode::getCurrentMovement() const { return getAnimation()->getCurrentMovementID(); }
