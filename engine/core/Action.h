// Actions: timed changes of a node's state, run by the ActionManager once per
// frame while the node runs and is not paused. Main thread only.
//
// Timing is exact on elapsed time: an interval action steps its elapsed time
// by each frame's dt, from the first frame after it was started, and ends in
// the frame in which elapsed reaches its duration (within a microsecond),
// landing exactly on its end state. A 0.3 s move at 1/60 s steps ends on
// frame 18; a zero-length action ends on the next frame.
//
// Index: Action, FiniteTimeAction, ActionInstant, ActionInterval (base
// classes) · Sequence, Spawn, Repeat, RepeatForever, Speed (composition) ·
// DelayTime · MoveBy/MoveTo, ScaleBy/ScaleTo, RotateBy/RotateTo, FadeIn/
// FadeOut/FadeTo, TintTo/TintBy, Blink, JumpBy/JumpTo · CallFunc, CallFuncN,
// RemoveSelf, Show, Hide, ToggleVisibility, Place · easing in ActionEase.h ·
// ProgressTo/ProgressFromTo in nodes/ProgressTimer.h.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

// Aligned to a cache line: a frame reads few lines of each action.
class alignas(64) Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // A copy in its initial state, ready to run on another node.
  virtual Action* clone() const = 0;
  virtual bool isDone() const { return true; }
  virtual void startWithTarget(Node* target);
  // Called when the action ends or is removed; forgets the target.
  virtual void stop();
  // One frame of dt seconds.
  virtual void step(float dt) = 0;
  // Progress t from 0 to 1 (easing may overshoot either end).
  virtual void update(float t) = 0;

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The inner action the next step of a composition goes on to (its running
  // part), or null: lets the action manager fetch the objects of the coming
  // targets' steps from memory ahead of time. Held by this action.
  const Action* getRunningInner() const { return runningInner_; }

 protected:
  Action() = default;
  int tag_ = INVALID_TAG;  // first: it fits beside the reference count
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  Action* runningInner_ = nullptr;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return static_cast<float>(duration_); }
  double getDurationExact() const { return duration_; }
  void setDuration(float d) { duration_ = d > 0.f ? d : 0.0; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  double duration_ = 0;
};

// Happens at once: in the frame after it starts (or when its place in a
// composition is reached).
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInstant* clone() const override = 0;

 private:
  bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
 public:
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  double getElapsed() const { return elapsed_; }
  ActionInterval* clone() const override = 0;

 protected:
  bool initWithDuration(float d);
  double elapsed_ = 0;
};

// --- composition -----------------------------------------------------------

class Sequence : public ActionInterval {
 public:
  // Autoreleased; null when the list is empty or holds a null.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <class... A>
  static Sequence* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(std::vector<FiniteTimeAction*>{one, two});
  }
  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void update(float t) override;
  ~Sequence() override;

 private:
  Sequence() = default;
  // Runs the parts up to `time` seconds into the sequence.
  void advanceTo(double time);
  // Makes part `i` the running one (none past the last).
  void enterPart(size_t i);

  // One part and its span in seconds, fixed at creation.
  struct Part {
    FiniteTimeAction* action;  // retained
    double start;
    double end;
    double perSecond;  // 1 / (end - start); 0 for a zero-length part
  };
  // The running part is runningInner_ (null once every part ended), its
  // span copied here: a frame inside a part reads only this object.
  double runningEnd_ = 0;
  double runningStart_ = 0;
  double runningPerSecond_ = 0;
  bool currentStarted_ = false;
  size_t current_ = 0;
  std::vector<Part> parts_;
};

class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <class... A>
  static Spawn* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(std::vector<FiniteTimeAction*>{one, two});
  }
  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ~Spawn() override;

 private:
  Spawn() = default;
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<bool> finished_;
};

// Runs the inner action `times` times in a row (restarted each time).
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* getInnerAction() const { return inner_; }
  ~Repeat() override;

 private:
  Repeat() = default;
  FiniteTimeAction* inner_ = nullptr;  // retained
  unsigned int times_ = 1;
  unsigned int completed_ = 0;
  bool innerRunning_ = false;
};

// Restarts the inner interval action each time it ends, carrying the time
// left over into the next round; never done.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  RepeatForever* clone() const override;
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void update(float) override {}
  ActionInterval* getInnerAction() const { return inner_; }
  ~RepeatForever() override;

 private:
  RepeatForever() = default;
  ActionInterval* inner_ = nullptr;  // retained
};

// Runs the inner action at `speed` times real time.
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed);
  Speed* clone() const override;
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void update(float) override {}
  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  ~Speed() override;

 private:
  Speed() = default;
  ActionInterval* inner_ = nullptr;  // retained
  float speed_ = 1.f;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  void update(float) override {}

 private:
  DelayTime() = default;
};

// --- node properties ---------------------------------------------------------

// Moves by a delta. Moves stack: two MoveBy running at once add up, and a
// position set meanwhile by other code is kept.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy() = default;
  Vec2 delta_;
  Vec2 start_;
  Vec2 previous_;
};

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo() = default;
  Vec2 end_;
  Vec2 start_;
};

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  JumpBy() = default;
  Vec2 delta_;
  float height_ = 0.f;
  int jumps_ = 1;
  Vec2 start_;
  Vec2 previous_;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  JumpTo() = default;
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo() = default;
  float endX_ = 1.f, endY_ = 1.f;
  float startX_ = 1.f, startY_ = 1.f;
  float deltaX_ = 0.f, deltaY_ = 0.f;
};

// Multiplies the scale by the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  ScaleBy() = default;
  float factorX_ = 1.f, factorY_ = 1.f;
};

// Turns to an angle the short way round.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo() = default;
  float end_ = 0.f;
  float start_ = 0.f;
  float delta_ = 0.f;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  RotateBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy() = default;
  float delta_ = 0.f;
  float start_ = 0.f;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo() = default;
  uint8_t to_ = 255;
  uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;

 private:
  FadeIn() = default;
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;

 private:
  FadeOut() = default;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintTo() = default;
  Color3B to_;
  Color3B from_;
};

// Toggles visibility `times` times over the duration; the node's visibility
// from before the blink is restored when it ends or is stopped.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  Blink* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Blink() = default;
  int times_ = 1;
  bool originalVisible_ = true;
};

// --- instant actions ---------------------------------------------------------

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  CallFunc* clone() const override;
  void update(float t) override;

 private:
  CallFunc() = default;
  std::function<void()> fn_;
};

// Calls the function with the node running the action.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);
  CallFuncN* clone() const override;
  void update(float t) override;

 private:
  CallFuncN() = default;
  std::function<void(Node*)> fn_;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  void update(float t) override;

 private:
  RemoveSelf() = default;
  bool cleanup_ = true;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  void update(float t) override;

 private:
  Show() = default;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  void update(float t) override;

 private:
  Hide() = default;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  ToggleVisibility* clone() const override;
  void update(float t) override;

 private:
  ToggleVisibility() = default;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  Place* clone() const override;
  void update(float t) override;

 private:
  Place() = default;
  Vec2 position_;
};

}  // namespace engine
