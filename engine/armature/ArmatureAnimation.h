// Playback of an armature's movements: advances the playhead by frame
// time, reports movement and frame events through callbacks and keeps the
// bones' current pose (with their collision contours in armature space).
// Knows nothing of nodes: `Armature` drives it once per frame, and a
// headless simulation may drive it directly. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {
namespace armature {

class Armature;

// Bone -> armature space: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct BoneTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point2 apply(const Point2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

struct ColliderBody {
  const ContourData* contour = nullptr;  // the file's contour (bone space)
  std::vector<Point2> vertices;          // the same points in armature space, current pose
};

class Bone {
 public:
  const std::string& getName() const { return data_->name; }
  int getIndex() const { return index_; }
  Armature* getArmature() const { return armature_; }
  const BoneData& getBoneData() const { return *data_; }
  const BonePose& getPose() const { return pose_; }                     // relative to the parent, now
  const BoneTransform& getArmatureTransform() const { return world_; }  // bone -> armature space
  const std::vector<ColliderBody>& getColliderBodies() const { return bodies_; }

 private:
  friend class ArmatureAnimation;
  const BoneData* data_ = nullptr;
  int index_ = 0;
  Armature* armature_ = nullptr;
  BonePose pose_;
  BoneTransform world_;
  std::vector<ColliderBody> bodies_;
};

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
// `bone` is the event's bone, the first bone when the event names none (null
// only for an armature without bones).
using FrameEventCallback = std::function<void(Bone* bone, const std::string& eventName, int originFrameIndex,
                                              int currentFrameIndex)>;

class ArmatureAnimation {
 public:
  // `owner` is reported with movement events and bones (may be null).
  ArmatureAnimation(std::shared_ptr<const ArmatureFileData> data, Armature* owner);
  ArmatureAnimation(const ArmatureAnimation&) = delete;
  ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

  // durationTo: transition frames, -1 = the movement's own. loop: -1 = the
  // movement's own, 0 = once, >0 = loop. Unknown names or indexes are
  // logged and change nothing.
  void play(const std::string& movementName, int durationTo = -1, int loop = -1);
  void playWithIndex(int index, int durationTo = -1, int loop = -1);
  void pause();
  void resume();
  // Freezes the current pose until the next play.
  void stop();
  bool isPaused() const { return paused_; }
  bool isPlaying() const { return movement_ && playing_ && !complete_; }
  bool isComplete() const { return complete_; }

  void setSpeedScale(float scale) { speedScale_ = scale < 0 ? 0 : scale; }
  float getSpeedScale() const { return speedScale_; }

  // Name of the movement playing (or paused); empty when none plays, after
  // a non-looping movement completed and after stop().
  std::string getCurrentMovementID() const;
  // Frame of the current movement now showing (0 during a transition).
  int getCurrentFrameIndex() const;
  int getMovementCount() const { return static_cast<int>(data_->animation.movements.size()); }
  bool hasMovement(const std::string& name) const { return data_->animation.find(name) != nullptr; }
  const AnimationData& getAnimationData() const { return data_->animation; }

  // Replace any previous callback; empty clears.
  void setMovementEventCallFunc(MovementEventCallback callback) { movementCallback_ = std::move(callback); }
  void setFrameEventCallFunc(FrameEventCallback callback) { frameCallback_ = std::move(callback); }

  // Advances by `dt` seconds and reports what the playhead passed.
  void update(float dt);

  std::vector<Bone>& getBones() { return bones_; }
  const std::vector<Bone>& getBones() const { return bones_; }
  Bone* getBone(const std::string& name);

 private:
  void start(int index, int durationTo, int loop);
  void emitMovement(MovementEventType type);
  // False when a callback started another movement (stop reporting).
  bool emitFrameEvents(int upTo);
  void refreshPose();
  BonePose movementPose(int bone, double frame) const;

  std::shared_ptr<const ArmatureFileData> data_;
  Armature* owner_;
  std::vector<Bone> bones_;
  std::vector<BonePose> fromPoses_;  // transition start

  const MovementData* movement_ = nullptr;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool started_ = false;  // start event sent
  int transitionFrames_ = 0;
  double transitionElapsed_ = 0;
  double playhead_ = 0;  // file frames into the movement
  int lastFired_ = -1;   // events up to this frame are reported this pass
  float speedScale_ = 1;
  unsigned generation_ = 0;  // bumped by every play/stop

  MovementEventCallback movementCallback_;
  FrameEventCallback frameCallback_;
};

}  // namespace armature
}  // namespace engine
