// A skeletal animation as the battle uses it: the engine's armature node
// with the battle's callback shapes (movement events as plain ints, the node
// itself reported with them) and pause / resume of node and playback
// together. Units and effects create theirs by armature name after loading
// the file. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Types.h"

class FightArmatureNode : public engine::armature::Armature {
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

  void play(const std::string& movement);
  bool hasMovement(const std::string& movement) const;
  // Replace the previous reaction (an empty function removes it). A
  // reaction that captures at most two pointers is stored and called
  // without allocating.
  void setFrameCallback(FrameCallback callback);
  void setMovementCallback(MovementCallback callback);
  // Freezes the current pose until the next play.
  void stop();
  void pauseAll();
  void resumeAll();
  std::string getCurrentMovement() const;

 private:
  FightArmatureNode() = default;

  MovementCallback movementCallback_;
};
