#include "Fight/FightArmature.h"

#include "App/Log.h"

FightArmatureNode* FightArmatureNode::create(const std::string& name) {
  auto* node = new FightArmatureNode();
  if (!node->initWithName(name)) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool FightArmatureNode::initWithName(const std::string& name) {
  if (!Node::init()) return false;
  auto data = engine::armature::ArmatureDataManager::getInstance()->getArmatureData(name);
  if (!data) {
    Log::autoLog("FightArmatureNode: no animation data named %s", name.c_str());
    return false;
  }
  name_ = name;
  animation_ = std::make_unique<engine::armature::ArmatureAnimation>(std::move(data), nullptr);
  return true;
}

void FightArmatureNode::play(const std::string& movement) { animation_->play(movement); }

bool FightArmatureNode::hasMovement(const std::string& movement) const {
  return animation_->hasMovement(movement);
}

void FightArmatureNode::setFrameCallback(FrameCallback callback) {
  if (!callback) {
    animation_->setFrameEventCallFunc(nullptr);
    return;
  }
  animation_->setFrameEventCallFunc(std::move(callback));
}

void FightArmatureNode::setMovementCallback(MovementCallback callback) {
  if (!callback) {
    animation_->setMovementEventCallFunc(nullptr);
    return;
  }
  animation_->setMovementEventCallFunc(
      [this, callback](engine::armature::Armature*, engine::armature::MovementEventType type,
                       const std::string& movement) { callback(this, static_cast<int>(type), movement); });
}

void FightArmatureNode::stop() { animation_->stop(); }

void FightArmatureNode::pauseAll() {
  pause();
  animation_->pause();
}

void FightArmatureNode::resumeAll() {
  resume();
  animation_->resume();
}

std::string FightArmatureNode::getCurrentMovement() const { return animation_->getCurrentMovementID(); }

std::vector<std::vector<engine::Vec2>> FightArmatureNode::getColliderContours() const {
  std::vector<std::vector<engine::Vec2>> contours;
  for (const engine::armature::Bone& bone : animation_->getBones()) {
    for (const engine::armature::ColliderBody& body : bone.getColliderBodies()) {
      std::vector<engine::Vec2> points;
      points.reserve(body.vertices.size());
      for (const auto& p : body.vertices) points.emplace_back(p.x, p.y);
      contours.push_back(std::move(points));
    }
  }
  return contours;
}

void FightArmatureNode::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void FightArmatureNode::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void FightArmatureNode::update(float dt) {
  engine::RefPtr<FightArmatureNode> keep(this);  // a callback may remove this node
  animation_->update(dt);
}
