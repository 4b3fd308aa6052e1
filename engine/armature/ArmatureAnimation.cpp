/*
 * Plays one movement at a time over a set of bones and turns the playhead into poses, transforms
 * and events. A play call goes through start, which resets the playback state; update then
 * advances any transition, moves the playhead, reports events and has refreshPose rebuild each
 * bone from movementPose. Callbacks may start or stop movements while update is still running, so
 * start and stop bump generation_, and update and emitFrameEvents compare it after a callback and
 * leave at once when it changed.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <cmath>

#include "engine/base/Console.h"

namespace engine {
namespace armature {
namespace {

// Frame arithmetic in doubles with a small tolerance, so that 1/60 s steps
// at 60 file frames per second land exactly on whole frames.
constexpr double kEpsilon = 1e-4;
// A single update never reports more than this many loop cycles (a huge dt
// after a stall must not spin).
constexpr int kMaxCyclesPerUpdate = 64;
// Equals the parser's upper limit for a movement's duration. A playhead below 1000000 plus one
// step stays under 2000000, which fits the int casts below.
constexpr double kMaxStepFrames = 1000000;

float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

// Rotation is blended as a plain number with no wrap at 360: halfway from 350 to 10 is 180, not 0.
BonePose lerpPose(const BonePose& a, const BonePose& b, double t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.rotation, b.rotation, t), lerp(a.scaleX, b.scaleX, t),
          lerp(a.scaleY, b.scaleY, t)};
}

// The angle is negated because cos/sin turn counter-clockwise with y up. For rotation 90 and scale
// 1 this gives a=0, b=-1, c=1, d=0, so the point (1, 0) lands on (0, -1).
BoneTransform local(const BonePose& p) {
  // Scale, rotate clockwise, move.
  double r = -p.rotation * M_PI / 180.0;
  float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
  BoneTransform t;
  t.a = cs * p.scaleX;
  t.b = sn * p.scaleX;
  t.c = -sn * p.scaleY;
  t.d = cs * p.scaleY;
  t.tx = p.x;
  t.ty = p.y;
  return t;
}

// parent * child
BoneTransform concat(const BoneTransform& p, const BoneTransform& c) {
  BoneTransform t;
  t.a = p.a * c.a + p.c * c.b;
  t.b = p.b * c.a + p.d * c.b;
  t.c = p.a * c.c + p.c * c.d;
  t.d = p.b * c.c + p.d * c.d;
  t.tx = p.a * c.tx + p.c * c.ty + p.tx;
  t.ty = p.b * c.tx + p.d * c.ty + p.ty;
  return t;
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const ArmatureFileData> data, Armature* owner)
    : data_(std::move(data)), owner_(owner) {
  const auto& boneData = data_->armature.bones;
  // Sized once here; contour pointers and vertex arrays are set up to match the file, so
  // refreshPose can overwrite them in place. The raw pointers into the file data stay valid
  // because data_ shares its ownership.
  bones_.resize(boneData.size());
  fromPoses_.resize(boneData.size());
  for (size_t i = 0; i < boneData.size(); ++i) {
    Bone& b = bones_[i];
    b.data_ = &boneData[i];
    b.index_ = static_cast<int>(i);
    b.armature_ = owner_;
    b.pose_ = boneData[i].pose;
    b.bodies_.resize(boneData[i].colliders.size());
    for (size_t c = 0; c < b.bodies_.size(); ++c) {
      b.bodies_[c].contour = &boneData[i].colliders[c];
      b.bodies_[c].vertices.resize(boneData[i].colliders[c].vertices.size());
    }
  }
  refreshPose();
}

Bone* ArmatureAnimation::getBone(const std::string& name) {
  int i = data_->armature.boneIndex(name);
  return i < 0 ? nullptr : &bones_[i];
}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
  int index = data_->animation.indexOf(movementName);
  if (index < 0) {
    log("ArmatureAnimation: armature \"%s\" has no movement \"%s\"", data_->armature.name.c_str(),
        movementName.c_str());
    return;
  }
  start(index, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
  if (index < 0 || index >= getMovementCount()) {
    log("ArmatureAnimation: armature \"%s\" has no movement at index %d (it has %d)",
        data_->armature.name.c_str(), index, getMovementCount());
    return;
  }
  start(index, durationTo, loop);
}

void ArmatureAnimation::start(int index, int durationTo, int loop) {
  const MovementData* next = &data_->animation.movements[index];
  int transition = durationTo < 0 ? next->durationTo : durationTo;
  // Blend only from a pose that a movement produced.
  transitionFrames_ = movement_ ? transition : 0;
  // The current pose may itself be halfway through a blend, so interrupting a transition continues
  // from what is showing.
  if (transitionFrames_ > 0) {
    for (size_t i = 0; i < bones_.size(); ++i) fromPoses_[i] = bones_[i].pose_;
  }
  movement_ = next;
  loop_ = loop < 0 ? next->loop : loop > 0;
  playing_ = true;
  paused_ = false;
  complete_ = false;
  started_ = false;
  transitionElapsed_ = 0;
  playhead_ = 0;
  lastFired_ = -1;
  // Tells an update further up the call stack that its movement is gone, so it must not touch the
  // state just reset.
  ++generation_;
  // Without a blend the bones take the frame 0 pose immediately. With one they keep their current
  // pose, which is the blend's value at elapsed 0.
  if (transitionFrames_ == 0) refreshPose();
}

void ArmatureAnimation::pause() { paused_ = true; }
void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::stop() {
  // movement_ stays set, so the next play can still blend from the frozen pose.
  playing_ = false;
  ++generation_;
}

std::string ArmatureAnimation::getCurrentMovementID() const {
  if (!movement_ || !playing_ || complete_) return std::string();
  return movement_->name;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
  if (!movement_ || transitionFrames_ > 0) return 0;
  // A playhead of 2.99995 counts as frame 3. After completion the playhead equals the duration,
  // hence the clamp to the last frame.
  int f = static_cast<int>(std::floor(playhead_ + kEpsilon));
  return f >= movement_->duration ? movement_->duration - 1 : f;
}

void ArmatureAnimation::emitMovement(MovementEventType type) {
  if (!movementCallback_) return;
  // A copy: the callback may replace itself.
  MovementEventCallback cb = movementCallback_;
  std::string name = movement_->name;
  cb(owner_, type, name);
}

// Reports events after lastFired_ up to and including upTo: with lastFired_ 3 and upTo 7, those on
// frames 4 to 7. The callback receives upTo unclamped, so it can lie beyond the movement's end.
bool ArmatureAnimation::emitFrameEvents(int upTo) {
  unsigned gen = generation_;
  int last = upTo >= movement_->duration ? movement_->duration - 1 : upTo;
  if (last <= lastFired_) return true;
  int from = lastFired_;
  // Advanced before the callbacks, since a play made inside one resets it to -1 and that value
  // must survive. It also advances with no callback set, so passed events are not reported late.
  lastFired_ = last;
  for (const auto& ev : movement_->events) {
    if (ev.frame <= from) continue;
    // Relies on the parser having sorted the events by frame.
    if (ev.frame > last) break;
    if (!frameCallback_) continue;
    FrameEventCallback cb = frameCallback_;
    // An event that names no bone is reported on the first (root) bone.
    Bone* bone = ev.bone.empty() ? (bones_.empty() ? nullptr : &bones_[0]) : getBone(ev.bone);
    cb(bone, ev.name, ev.frame, upTo);
    if (gen != generation_) return false;
  }
  return true;
}

void ArmatureAnimation::update(float dt) {
  if (!movement_ || !playing_ || paused_ || complete_ || dt <= 0) return;
  double step = static_cast<double>(dt) * data_->animation.frameRate * movement_->scale * speedScale_;
  // A broken speed scale (not a number, infinite) advances nothing; a huge
  // one at most the longest movement a file may hold, so the playhead stays
  // a frame number.
  if (!std::isfinite(step) || step < 0) step = 0;
  if (step > kMaxStepFrames) step = kMaxStepFrames;
  if (step <= 0) return;
  unsigned gen = generation_;
  // START waits for the first update that advances, so play itself makes no callback. It comes
  // before any transition.
  if (!started_) {
    started_ = true;
    emitMovement(MovementEventType::START);
    if (gen != generation_) return;
  }
  if (transitionFrames_ > 0) {
    transitionElapsed_ += step;
    if (transitionElapsed_ + kEpsilon < transitionFrames_) {
      refreshPose();
      return;
    }
    // Time left over after the blend runs the movement from frame 0.
    step = transitionElapsed_ - transitionFrames_;
    // The tolerance can end a blend slightly early: 4.99995 of 5 frames would leave a negative
    // step.
    if (step < 0) step = 0;
    transitionFrames_ = 0;
  }
  playhead_ += step;
  // One pass per cycle. With duration 10 and playhead 21, the first pass reports up to frame 9 and
  // wraps to 11, the second reports 0 to 9 and wraps to 1, and the third reports 0 to 1 and
  // breaks.
  for (int cycle = 0; cycle < kMaxCyclesPerUpdate; ++cycle) {
    int frame = static_cast<int>(std::floor(playhead_ + kEpsilon));
    if (!emitFrameEvents(frame)) return;
    if (playhead_ + kEpsilon < movement_->duration) break;
    if (loop_) {
      playhead_ -= movement_->duration;
      if (playhead_ < 0) playhead_ = 0;
      lastFired_ = -1;
      emitMovement(MovementEventType::LOOP_COMPLETE);
      if (gen != generation_) return;
      // At the cap the remaining time is dropped and the next update goes on from frame 0.
      if (cycle == kMaxCyclesPerUpdate - 1) playhead_ = 0;
    } else {
      playhead_ = movement_->duration;
      // Set before the callback, so that a play made inside it is not marked complete afterwards.
      complete_ = true;
      refreshPose();
      emitMovement(MovementEventType::COMPLETE);
      return;
    }
  }
  // START, frame and LOOP_COMPLETE callbacks have run by now, so they saw the bones' earlier pose;
  // COMPLETE sees the final one.
  refreshPose();
}

// A bone without a track holds its set-up pose, and frames outside the keys hold the nearest key.
// With keys at 0 and 10, frame 2.5 blends at 0.25. The parser guarantees non-empty tracks with
// strictly increasing frames, so the divisor is never zero.
BonePose ArmatureAnimation::movementPose(int bone, double frame) const {
  if (!movement_) return data_->armature.bones[bone].pose;
  auto it = movement_->tracks.find(bone);
  if (it == movement_->tracks.end()) return data_->armature.bones[bone].pose;
  const std::vector<KeyFrame>& keys = it->second;
  if (frame <= keys.front().frame) return keys.front().pose;
  if (frame >= keys.back().frame) return keys.back().pose;
  for (size_t k = 1; k < keys.size(); ++k) {
    if (frame < keys[k].frame) {
      const KeyFrame& a = keys[k - 1];
      const KeyFrame& b = keys[k];
      return lerpPose(a.pose, b.pose, (frame - a.frame) / (b.frame - a.frame));
    }
  }
  return keys.back().pose;
}

// Runs in index order and needs parents listed before children: a child reads its parent's world_
// from this same pass.
void ArmatureAnimation::refreshPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    if (!movement_) {
      b.pose_ = b.data_->pose;
    } else if (transitionFrames_ > 0) {
      b.pose_ = lerpPose(fromPoses_[i], movementPose(static_cast<int>(i), 0),
                         transitionElapsed_ / transitionFrames_);
    } else {
      b.pose_ = movementPose(static_cast<int>(i), playhead_);
    }
    BoneTransform t = local(b.pose_);
    b.world_ = b.data_->parentIndex >= 0 ? concat(bones_[b.data_->parentIndex].world_, t) : t;
    for (auto& body : b.bodies_) {
      const auto& src = body.contour->vertices;
      for (size_t v = 0; v < src.size(); ++v) body.vertices[v] = b.world_.apply(src[v]);
    }
  }
}

}  // namespace armature
}  // namespace engine
