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
  if (!callback) {
    getAnimation()->setMovementEventCallFunc(nullptr);
    return;
  }
  getAnimation()->setMovementEventCallFunc(
      [this, callback](engine::armature::Armature*, engine::armature::MovementEventType type,
                       const std::string& movement) { callback(this, static_cast<int>(type), movement); });
}

void FightArmatureNode::stop() { getAnimation()->stop(); }

void FightArmatureNode::pauseAll() {
  pause();
  getAnimation()->pause();
}

void FightArmatureNode::resumeAll() {
  resume();
  getAnimation()->resume();
}

std::string FightArmatureNode::getCurrentMovement() const { return getAnimation()->getCurrentMovementID(); }

std::vector<std::vector<engine::Vec2>> FightArmatureNode::getColliderContours() const {
  std::vector<std::vector<engine::Vec2>> contours;
  for (const engine::armature::ColliderBody* body : getColliderBodies()) {
    std::vector<engine::Vec2> points;
    points.reserve(body->vertices.size());
    for (const auto& p : body->vertices) points.emplace_back(p.x, p.y);
    contours.push_back(std::move(points));
  }
  return contours;
}
