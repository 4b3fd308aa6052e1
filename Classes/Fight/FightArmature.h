// A skeletal animation as a node of the battle: plays the movements of one
// loaded animation file, advances once per frame while the node runs
// (pausing the node freezes it), and delivers movement events ("complete")
// and frame events ("go") to the callbacks the battle installs. Effects and
// units create theirs by armature name after loading the file. Main thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

class FightArmatureNode : public engine::Node {
 public:
  // (bone, event name, frame the event is defined at, current frame)
  using FrameCallback = std::function<void(engine::armature::Bone*, const std::string&, int, int)>;
  // (armature, event type, movement name)
  using MovementCallback = std::function<void(FightArmatureNode*, int, const std::string&)>;
  static constexpr int kMovementStart = 0;
  static constexpr int kMovementComplete = 1;
  static constexpr int kMovementLoopComplete = 2;

  // Null (logged) when no animation data of that name is loaded.
  static FightArmatureNode* create(const std::string& name);
  bool initWithName(const std::string& name);

  const std::string& getArmatureName() const { return name_; }
  void play(const std::string& movement);
  bool hasMovement(const std::string& movement) const;
  // Replace the previous reaction (an empty function removes it).
  void setFrameCallback(FrameCallback callback);
  void setMovementCallback(MovementCallback callback);
  // Freezes the current pose until the next play.
  void stop();
  void pauseAll();
  void resumeAll();
  std::string getCurrentMovement() const;

  // Every collision contour at the current pose, in the node's own space.
  std::vector<std::vector<engine::Vec2>> getColliderContours() const;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  std::string name_;
  std::unique_ptr<engine::armature::ArmatureAnimation> animation_;
};
