/*
 * Animates nodes over time, from single property changes to nested compositions of them.
 * startWithTarget() records the node and captures its starting state, step() turns frame time into
 * progress, and update() receives that progress as a fraction, 1 being the end, and writes to the
 * node. Sequence, Spawn and Repeat drive their inner actions through startWithTarget(), update()
 * and stop(), while RepeatForever and Speed forward step(). A null target_ means stopped: an
 * update may run code that stops the whole composition, so the containers look at target_ again
 * before going on. Run state lives in the action itself, so one instance serves one run at a time
 * and clone() supplies independent copies.
 */
#include "engine/core/Action.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Elapsed time is a sum of frame steps; a microsecond of rounding still
// counts as having reached the end, so completion lands on the exact frame.
constexpr double kTimeEpsilon = 1e-6;

// Checked before the container is allocated, so a refused create() has nothing to release or undo.
bool anyNull(const std::vector<FiniteTimeAction*>& actions) {
  return std::any_of(actions.begin(), actions.end(), [](FiniteTimeAction* a) { return a == nullptr; });
}

// Works for falling values too: 200 to 100 at t = 0.25 gives 175. From 0 to 255 at t = 0.5 the
// value is 127.5, which becomes 128.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  double v = std::clamp(from + (static_cast<double>(to) - from) * t, 0.0, 255.0);
  // std::clamp passes NaN through, because comparisons with it are false, and converting NaN to an
  // integer is undefined.
  if (!(v >= 0.0)) return 0;  // NaN
  // Rounds half away from zero, as std::lround does (without its call):
  // v - whole is exact on 0..255.
  int whole = static_cast<int>(v);
  if (v - whole >= 0.5) ++whole;
  return static_cast<uint8_t>(whole);
}

}  // namespace

// --- bases -------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
  target_ = target;
  // Outlives stop(), which clears target_ alone.
  originalTarget_ = target;
}

// Clearing target_ is the stop signal that the update() methods and the container loops test.
void Action::stop() { target_ = nullptr; }

// Clears the flag so that an instance which has already fired can be started again.
void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

// The frame time is ignored, as the whole effect happens in one update. Sequence, Spawn and Repeat
// call update() directly and do not go through done_.
void ActionInstant::step(float) {
  done_ = true;  // first: the call may stop this action
  update(1.f);
}

// Returns true unconditionally, since finishCreate() takes false as a failed set-up and releases
// the object.
bool ActionInterval::initWithDuration(float d) {
  setDuration(d);
  elapsed_ = 0;
  return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

// Progress is elapsed time over duration, and a zero duration counts as complete at once instead
// of dividing by zero. With a duration of 0.5 and steps of 0.2 the updates get 0.4, 0.8 and then
// 1.
void ActionInterval::step(float dt) {
  elapsed_ += dt;
  double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
  // Sets exactly 1 within the epsilon of the end: several update() methods compare t with 1.f to
  // write the end value without rounding.
  if (elapsed_ + kTimeEpsilon >= duration_) t = 1.0;
  update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

// --- Sequence ------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

// Lays the parts end to end on one time line: durations 1, 0 and 2 give the spans 0..1, 1..1 and
// 1..3, and a total of 3. A zero-length part gets perSecond = 0 to avoid the division; advanceTo()
// completes such a part as soon as it is reached and never uses the factor.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty() || anyNull(actions)) {
    log("Sequence::create: empty list or null action");
    return nullptr;
  }
  auto* s = new Sequence();
  s->parts_.reserve(actions.size());
  double at = 0;
  for (auto* a : actions) {
    // One reference per list entry, matched by the destructor; an action listed twice is retained
    // and released twice.
    a->retain();
    const double d = a->getDurationExact();
    s->parts_.push_back({a, at, at + d, d > 0 ? 1.0 / d : 0.0});
    at += d;
  }
  s->duration_ = at;
  return finishCreate(s);
}

Sequence::~Sequence() {
  for (const Part& p : parts_) p.action->release();
}

// A deep copy: the parts are cloned as well, so the two sequences share no run state. Progress is
// not carried over.
Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const Part& p : parts_) copies.push_back(p.action->clone());
  auto* s = create(copies);
  s->setTag(tag_);
  return s;
}

// No part is started here. Each starts when time reaches it, so that it captures the node as the
// part before left it; a MoveTo after a MoveBy must begin where that one ended.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  currentStarted_ = false;
  enterPart(0);
}

// Copies the part's span into the running members that advanceTo() reads. An index past the last
// part sets runningInner_ to null, which ends the loop there.
void Sequence::enterPart(size_t i) {
  current_ = i;
  if (i >= parts_.size()) {
    runningInner_ = nullptr;
    return;
  }
  const Part& part = parts_[i];
  runningInner_ = part.action;
  runningStart_ = part.start;
  runningEnd_ = part.end;
  runningPerSecond_ = part.perSecond;
}

void Sequence::stop() {
  // A part not yet started has captured nothing, and stopping it could act on state left from an
  // earlier run.
  if (runningInner_ && currentStarted_) runningInner_->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

// Stepped directly on elapsed seconds: the same boundaries as update(t),
// without the round trip through 0..1.
void Sequence::step(float dt) {
  elapsed_ += dt;
  // Only the argument is clamped. elapsed_ may run past the end, and RepeatForever carries that
  // surplus into the next round.
  advanceTo(std::clamp(elapsed_, 0.0, duration_));
}

// The way in when another container drives this sequence by fraction.
void Sequence::update(float t) { advanceTo(static_cast<double>(t) * duration_); }

// Loops so that one long frame passes through several parts in order without skipping any. With
// spans 0..1 and 1..3, a jump to 1.5 starts the first part if needed, gives it 1 and stops it,
// then starts the second and gives it 0.25.
void Sequence::advanceTo(double time) {
  // A part is over once time is within the epsilon of its end.
  const double reached = time + kTimeEpsilon;
  while (runningInner_ && target_) {
    auto* a = static_cast<FiniteTimeAction*>(runningInner_);
    if (reached >= runningEnd_) {  // this part is over: bring it to its end state
      // A part that begins and ends within one frame must still be started, to have a target and
      // its starting values before the final update.
      if (!currentStarted_) a->startWithTarget(target_);
      currentStarted_ = true;
      a->update(1.f);
      if (!target_) return;  // the part stopped the whole sequence
      // Must come before the next part starts: if the same action is listed twice in a row, a
      // later stop would clear the target it had just received.
      a->stop();
      currentStarted_ = false;
      enterPart(current_ + 1);
      continue;
    }
    if (reached >= runningStart_) {
      if (!currentStarted_) {
        a->startWithTarget(target_);
        currentStarted_ = true;
      }
      a->update(static_cast<float>((time - runningStart_) * runningPerSecond_));
    }
    break;
  }
}

// --- Spawn ---------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

// Runs the actions side by side, so the duration is that of the longest one.
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty() || anyNull(actions)) {
    log("Spawn::create: empty list or null action");
    return nullptr;
  }
  auto* s = new Spawn();
  double longest = 0;
  for (auto* a : actions) {
    a->retain();
    s->actions_.push_back(a);
    longest = std::max(longest, a->getDurationExact());
  }
  s->duration_ = longest;
  return finishCreate(s);
}

Spawn::~Spawn() {
  for (auto* a : actions_) a->release();
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (auto* a : actions_) copies.push_back(a->clone());
  auto* s = create(copies);
  s->setTag(tag_);
  return s;
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Marks parts that have had their stop(), so that neither update() nor stop() touches them again
  // in this run.
  finished_.assign(actions_.size(), false);
  for (auto* a : actions_) {
    // If starting a part stops the spawn, the remaining parts must stay unstarted.
    if (!target_) return;
    a->startWithTarget(target);
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    // finished_ is empty until the first start, so the bound check lets stop() be called before
    // that.
    if (i < finished_.size() && !finished_[i]) {
      // Set before the call, so that a nested stop() does not stop the same part twice.
      finished_[i] = true;
      actions_[i]->stop();
    }
  }
  ActionInterval::stop();
}

// Converts the fraction of the whole into a fraction of each part. With parts of 1 and 2 seconds,
// t = 0.25 is half a second, so they get 0.5 and 0.25; at t = 0.5 the shorter part gets 1 and is
// stopped while the other goes on.
void Spawn::update(float t) {
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* a = actions_[i];
    double d = a->getDurationExact();
    double local = (d > 0 && duration_ > 0) ? t * duration_ / d : 1.0;
    // The epsilon is in seconds and local is a fraction of the part, hence the division by the
    // part's duration.
    double epsL = d > 0 ? kTimeEpsilon / d : 0.0;
    if (local + epsL >= 1.0) {
      finished_[i] = true;
      a->update(1.f);
      if (!target_) return;
      a->stop();
    } else {
      a->update(static_cast<float>(local));
    }
  }
}

// --- Repeat / RepeatForever / Speed --------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  if (!action) {
    log("Repeat::create: null action");
    return nullptr;
  }
  auto* r = new Repeat();
  action->retain();
  r->inner_ = action;
  r->runningInner_ = action;
  r->times_ = times;
  // The total of all rounds: 3 rounds of 0.5 seconds make 1.5. With times = 0 the duration is 0
  // and update() runs nothing.
  r->duration_ = action->getDurationExact() * times;
  return finishCreate(r);
}

Repeat::~Repeat() { inner_->release(); }

Repeat* Repeat::clone() const {
  auto* r = create(inner_->clone(), times_);
  r->setTag(tag_);
  return r;
}

// Leaves the inner action unstarted; update() starts it at the beginning of each round, so every
// round captures the node afresh.
void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  innerRunning_ = false;
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

// pos counts rounds: with 3 rounds, t = 0.5 gives 1.5. The loop completes round one with a final
// update and a stop, then the block below starts round two and gives it 0.5. With a zero duration,
// t = 1 runs all the rounds in one call.
void Repeat::update(float t) {
  const double pos = static_cast<double>(t) * times_;
  // The time epsilon expressed in rounds, as times_ / duration_ is the number of rounds per
  // second.
  const double epsI = duration_ > 0 ? kTimeEpsilon * times_ / duration_ : 0.0;
  while (completed_ < times_ && pos + epsI >= completed_ + 1.0 && target_) {
    if (!innerRunning_) inner_->startWithTarget(target_);
    innerRunning_ = true;
    inner_->update(1.f);
    if (!target_) return;
    inner_->stop();
    innerRunning_ = false;
    ++completed_;
  }
  if (completed_ < times_ && target_) {
    if (!innerRunning_) {
      inner_->startWithTarget(target_);
      innerRunning_ = true;
    }
    // The epsilon can close a round slightly early, leaving pos just below completed_; the maximum
    // keeps the new round from getting a negative fraction.
    inner_->update(static_cast<float>(std::max(0.0, pos - completed_)));
  }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) {
    log("RepeatForever::create: null action");
    return nullptr;
  }
  auto* r = new RepeatForever();
  action->retain();
  r->inner_ = action;
  r->runningInner_ = action;
  return finishCreate(r);
}

RepeatForever::~RepeatForever() { inner_->release(); }

RepeatForever* RepeatForever::clone() const {
  auto* r = create(inner_->clone());
  r->setTag(tag_);
  return r;
}

// The inner action starts at once, because step() forwards to it without checking whether it has
// been started.
void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// Carries surplus time over, so the rhythm does not drift with the frame rate. A 1 second round at
// 0.9 stepped by 0.3 ends with 0.2 left, and the restarted round is stepped by 0.2. The limit of
// 1000 rounds bounds the work when a long frame meets a very short action; time left beyond it is
// dropped.
void RepeatForever::step(float dt) {
  inner_->step(dt);
  // A frame may cover the end of one round and the start of the next.
  for (int round = 0; round < 1000 && target_ && inner_->isDone(); ++round) {
    // Read before the restart, which sets the elapsed time back to zero.
    double over = inner_->getElapsed() - inner_->getDurationExact();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (inner_->getDurationExact() <= 0 || over <= kTimeEpsilon) break;  // zero-length: once a frame
    inner_->step(static_cast<float>(over));
  }
}

Speed* Speed::create(ActionInterval* action, float speed) {
  if (!action) {
    log("Speed::create: null action");
    return nullptr;
  }
  auto* s = new Speed();
  action->retain();
  s->inner_ = action;
  s->runningInner_ = action;
  s->speed_ = speed;
  return finishCreate(s);
}

Speed::~Speed() { inner_->release(); }

Speed* Speed::clone() const {
  auto* s = create(inner_->clone(), speed_);
  s->setTag(tag_);
  return s;
}

// Completion is the inner action's own, since the time it takes depends on speed_.
bool Speed::isDone() const { return inner_->isDone(); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  inner_->stop();
  Action::stop();
}

// At speed 2 a frame of 0.1 advances the inner action by 0.2; at speed 0 it stands still.
void Speed::step(float dt) { inner_->step(dt * speed_); }

DelayTime* DelayTime::create(float duration) {
  return finishCreate(new DelayTime(), &DelayTime::initWithDuration, duration);
}

DelayTime* DelayTime::clone() const {
  auto* d = create(getDuration());
  // create() takes a float, so the stored duration is copied over it to keep the clone's timing
  // identical. The clones of the timed actions below do the same.
  d->duration_ = duration_;
  d->setTag(tag_);
  return d;
}

// --- moves ---------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* m = new MoveBy();
  m->delta_ = delta;
  return finishCreate(m, &MoveBy::initWithDuration, duration);
}

MoveBy* MoveBy::clone() const {
  auto* m = create(getDuration(), delta_);
  m->duration_ = duration_;
  m->setTag(tag_);
  return m;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

// Any difference between the node's position and the last one written is another's movement and
// shifts the start. With a delta of 100, t = 0.5 writes 50; if the node is then pushed to 60, the
// start moves to 10 and the move ends at 110. Two MoveBy actions on one node therefore add up.
void MoveBy::update(float t) {
  if (!target_) return;
  Vec2 current = target_->getPosition();
  start_ += current - previous_;  // keep what others moved meanwhile
  Vec2 p = start_ + delta_ * t;
  target_->setPosition(p.x, p.y);
  previous_ = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* m = new MoveTo();
  m->end_ = position;
  return finishCreate(m, &MoveTo::initWithDuration, duration);
}

MoveTo* MoveTo::clone() const {
  auto* m = create(getDuration(), end_);
  m->duration_ = duration_;
  m->setTag(tag_);
  return m;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

// Follows a fixed line, so movement by others is overwritten. At t = 1 the end is written
// directly, free of rounding.
void MoveTo::update(float t) {
  if (!target_) return;
  target_->setPosition(t == 1.f ? end_ : start_ + (end_ - start_) * t);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  auto* j = new JumpBy();
  j->delta_ = delta;
  j->height_ = height;
  // At least one jump, because with 0 the phase in update() would stay 0 and there would be no
  // arc.
  j->jumps_ = std::max(1, jumps);
  return finishCreate(j, &JumpBy::initWithDuration, duration);
}

JumpBy* JumpBy::clone() const {
  auto* j = create(getDuration(), delta_, height_, jumps_);
  j->duration_ = duration_;
  j->setTag(tag_);
  return j;
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  // The phase within the current jump. The lift is a parabola that is 0 at both ends and height_
  // in the middle: with 2 jumps, t = 0.25 gives phase 0.5 and the full height.
  double frac = std::fmod(static_cast<double>(t) * jumps_, 1.0);
  float lift = t == 1.f ? 0.f : static_cast<float>(height_ * 4.0 * frac * (1.0 - frac));
  Vec2 current = target_->getPosition();
  // Takes in movement by others, as MoveBy does.
  start_ += current - previous_;
  Vec2 p = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
  target_->setPosition(p);
  previous_ = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  auto* j = new JumpTo();
  j->end_ = position;
  j->height_ = height;
  j->jumps_ = std::max(1, jumps);
  return finishCreate(j, &JumpTo::initWithDuration, duration);
}

JumpTo* JumpTo::clone() const {
  auto* j = create(getDuration(), end_, height_, jumps_);
  j->duration_ = duration_;
  j->setTag(tag_);
  return j;
}

// The distance is known only now, from where the node stands. From here on it behaves as a JumpBy,
// so a push from outside also shifts the landing point, unlike with MoveTo.
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

// --- scale, rotation -----------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* s = new ScaleTo();
  s->endX_ = scaleX;
  s->endY_ = scaleY;
  return finishCreate(s, &ScaleTo::initWithDuration, duration);
}

ScaleTo* ScaleTo::clone() const {
  auto* s = create(getDuration(), endX_, endY_);
  s->duration_ = duration_;
  s->setTag(tag_);
  return s;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // Writes the exact end scale, as start plus delta may miss it by a rounding error.
  if (t == 1.f) {
    target_->setScaleX(endX_);
    target_->setScaleY(endY_);
  } else {
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
  }
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  auto* s = new ScaleBy();
  s->factorX_ = scaleX;
  s->factorY_ = scaleY;
  return finishCreate(s, &ScaleBy::initWithDuration, duration);
}

ScaleBy* ScaleBy::clone() const {
  auto* s = create(getDuration(), factorX_, factorY_);
  s->duration_ = duration_;
  s->setTag(tag_);
  return s;
}

// The factor applies to the scale found at the start, so repeated runs compound: with factor 1.5 a
// scale of 2 becomes 3, then 4.5.
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* r = new RotateTo();
  r->end_ = degrees;
  return finishCreate(r, &RotateTo::initWithDuration, duration);
}

RotateTo* RotateTo::clone() const {
  auto* r = create(getDuration(), end_);
  r->duration_ = duration_;
  r->setTag(tag_);
  return r;
}

// Picks the shorter way round. std::fmod leaves a difference within one turn either way, so a
// single correction brings it to -180..180: from 350 to 10 the difference of -340 becomes 20.
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  float diff = std::fmod(end_ - start_, 360.f);
  if (diff > 180.f) diff -= 360.f;
  if (diff < -180.f) diff += 360.f;
  delta_ = diff;
}

void RotateTo::update(float t) {
  if (!target_) return;
  // Ends on the requested number itself: the turn from 350 to 10 approaches 370 and is then set to
  // 10, the same direction.
  target_->setRotation(t == 1.f ? end_ : start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* r = new RotateBy();
  r->delta_ = degrees;
  return finishCreate(r, &RotateBy::initWithDuration, duration);
}

RotateBy* RotateBy::clone() const {
  auto* r = create(getDuration(), delta_);
  r->duration_ = duration_;
  r->setTag(tag_);
  return r;
}

// Keeps the full angle without looking for a shorter way, so 720 degrees makes two turns.
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (!target_) return;
  target_->setRotation(start_ + delta_ * t);
}

// --- opacity, colour, visibility -------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* f = new FadeTo();
  f->to_ = opacity;
  return finishCreate(f, &FadeTo::initWithDuration, duration);
}

FadeTo* FadeTo::clone() const {
  auto* f = create(getDuration(), to_);
  f->duration_ = duration_;
  f->setTag(tag_);
  return f;
}

// Fades from the opacity found at this moment, whatever it is, so a fade that follows an
// interrupted one does not jump.
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  target_->setOpacity(t == 1.f ? to_ : lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  auto* f = new FadeIn();
  // Fixes the end value alone; the starting opacity is not forced to 0.
  f->to_ = 255;
  return finishCreate(f, &FadeIn::initWithDuration, duration);
}

FadeIn* FadeIn::clone() const {
  auto* f = create(getDuration());
  f->duration_ = duration_;
  f->setTag(tag_);
  return f;
}

FadeOut* FadeOut::create(float duration) {
  auto* f = new FadeOut();
  f->to_ = 0;
  return finishCreate(f, &FadeOut::initWithDuration, duration);
}

FadeOut* FadeOut::clone() const {
  auto* f = create(getDuration());
  f->duration_ = duration_;
  f->setTag(tag_);
  return f;
}

TintTo* TintTo::create(float duration, const Color3B& color) {
  auto* a = new TintTo();
  a->to_ = color;
  return finishCreate(a, &TintTo::initWithDuration, duration);
}

TintTo* TintTo::clone() const {
  auto* a = create(getDuration(), to_);
  a->duration_ = duration_;
  a->setTag(tag_);
  return a;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

// Interpolates and rounds the three channels independently, then writes the exact colour at the
// end.
void TintTo::update(float t) {
  if (!target_) return;
  if (t == 1.f) {
    target_->setColor(to_);
  } else {
    target_->setColor(
        Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
  }
}

Blink* Blink::create(float duration, int times) {
  auto* b = new Blink();
  // At least 1, as update() divides by it.
  b->times_ = std::max(1, times);
  return finishCreate(b, &Blink::initWithDuration, duration);
}

Blink* Blink::clone() const {
  auto* b = create(getDuration(), times_);
  b->duration_ = duration_;
  b->setTag(tag_);
  return b;
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

// Restores visibility before the base call clears target_; otherwise a blink cut short in its
// hidden half would leave the node hidden.
void Blink::stop() {
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

void Blink::update(float t) {
  if (!target_) return;
  if (t >= 1.f) {
    // Restores the state from before the blink, so a node that was hidden ends hidden.
    target_->setVisible(originalVisible_);
    return;
  }
  // Each of the `times` slices starts hidden and ends shown.
  double slice = 1.0 / times_;
  // The position within the current slice. With 2 times a slice is 0.5: t = 0.1 is hidden, 0.3
  // shown and 0.6 hidden again.
  double m = std::fmod(static_cast<double>(t), slice);
  target_->setVisible(m > slice / 2);
}

// --- instant -------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
  auto* c = new CallFunc();
  c->fn_ = std::move(fn);
  return finishCreate(c);
}

CallFunc* CallFunc::clone() const {
  auto* c = create(fn_);
  c->setTag(tag_);
  return c;
}

// An empty function is skipped, since calling one would throw. Nothing follows the call, because
// the callback may stop this action or the sequence around it.
void CallFunc::update(float) {
  if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  auto* c = new CallFuncN();
  c->fn_ = std::move(fn);
  return finishCreate(c);
}

CallFuncN* CallFuncN::clone() const {
  auto* c = create(fn_);
  c->setTag(tag_);
  return c;
}

void CallFuncN::update(float) {
  // Needs a live target to pass on, so it does nothing once the action has been stopped.
  if (fn_ && target_) fn_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* r = new RemoveSelf();
  r->cleanup_ = cleanup;
  return finishCreate(r);
}

RemoveSelf* RemoveSelf::clone() const {
  auto* r = create(cleanup_);
  r->setTag(tag_);
  return r;
}

void RemoveSelf::update(float) {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Show* Show::create() { return finishCreate(new Show()); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return finishCreate(new Hide()); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return finishCreate(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Depends on the state at the time it runs, so two toggles in a row cancel out.
void ToggleVisibility::update(float) {
  if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
  auto* p = new Place();
  p->position_ = position;
  return finishCreate(p);
}

Place* Place::clone() const { return create(position_); }

// Moves the node in one go. A MoveBy running on the same node takes this as outside movement and
// continues its remaining travel from here.
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

}  // namespace engine
