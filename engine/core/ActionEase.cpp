/*
 * Bends the progress of a wrapped interval action along a curve, so that it speeds up, slows down,
 * bounces or swings while taking the same total time. ActionEase holds the inner action and takes
 * over its duration; each frame's progress goes through update to the curve's ease, and the result
 * goes to the inner action's update. The inner action is started and stopped with the wrapper but
 * not stepped here, so the wrapper's elapsed time is the one that counts. The macros generate
 * create, clone and ease for the curve classes, which differ only in formula and parameter.
 */
#include "engine/core/ActionEase.h"

#include <cmath>

#include "engine/base/Console.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas of equal steepness, each shifted so that it meets its neighbour at 1. 7.5625 is
// 2.75 squared, so the first reaches 1 at t = 1/2.75. For t = 0.5 the second applies: t becomes
// about -0.0455 and the result is 0.015625 + 0.75 = 0.765625.
double bounceOut(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

// A sine whose swing doubles with every tenth of t. The period must not be zero, as it divides;
// the elastic create functions replace any that is not positive by 0.3.
double elasticIn(double t, double period) {
  if (t <= 0 || t >= 1) return t;
  // A quarter period of shift puts the sine at -1 when t reaches 1, so the curve arrives at
  // exactly 1 there.
  double s = period / 4;
  t -= 1;
  return -std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

// elasticIn mirrored: equal to 1 - elasticIn(1 - t), so the swings are widest at the start and die
// out towards 1.
double elasticOut(double t, double period) {
  if (t <= 0 || t >= 1) return t;
  double s = period / 4;
  return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
  if (!action) {
    log("ActionEase: null action");
    return false;
  }
  // This one reference also covers runningInner_, which is the same pointer; the destructor gives
  // it back.
  action->retain();
  inner_ = action;
  runningInner_ = action;
  // Copied once, in double: changing the inner action's duration later does not alter this one's.
  duration_ = action->getDurationExact();
  return true;
}

ActionEase::~ActionEase() {
  // inner_ is still null if initWithAction refused a null action.
  if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // The end points are exact whatever the curve's rounding.
  float e = t <= 0.f ? 0.f : (t >= 1.f ? 1.f : ease(t));
  // May lie outside 0 to 1: EaseBackIn at t = 0.5 gives about -0.088.
  inner_->update(e);
}

// The formula sees t and r as doubles and is narrowed to float only at the end. A clone wraps a
// clone of the inner action, so the two share no running state.
#define ENGINE_DEFINE_EASE_RATE(Name, formula)             \
  Name* Name::create(ActionInterval* action, float rate) { \
    auto* a = new Name();                                  \
    a->rate_ = rate;                                       \
    return finishCreate(a, &Name::initWithAction, action); \
  }                                                        \
  Name* Name::clone() const {                              \
    auto* a = create(inner_->clone(), rate_);              \
    a->setTag(tag_);                                       \
    return a;                                              \
  }                                                        \
  float Name::ease(float tf) const {                       \
    double t = tf;                                         \
    double r = rate_;                                      \
    return static_cast<float>(formula);                    \
  }

// With rate 2 at t = 0.5, EaseIn gives 0.25 and EaseOut about 0.707; rate 1 leaves progress
// unchanged.
ENGINE_DEFINE_EASE_RATE(EaseIn, std::pow(t, r))
ENGINE_DEFINE_EASE_RATE(EaseOut, std::pow(t, 1.0 / r))
ENGINE_DEFINE_EASE_RATE(EaseInOut, t < 0.5 ? 0.5 * std::pow(2 * t, r) : 1.0 - 0.5 * std::pow(2 - 2 * t, r))
#undef ENGINE_DEFINE_EASE_RATE

#define ENGINE_DEFINE_EASE(Name, formula)                           \
  Name* Name::create(ActionInterval* action) {                      \
    return finishCreate(new Name(), &Name::initWithAction, action); \
  }                                                                 \
  Name* Name::clone() const {                                       \
    auto* a = create(inner_->clone());                              \
    a->setTag(tag_);                                                \
    return a;                                                       \
  }                                                                 \
  float Name::ease(float tf) const {                                \
    double t = tf;                                                  \
    return static_cast<float>(formula);                             \
  }

ENGINE_DEFINE_EASE(EaseSineIn, 1.0 - std::cos(t * kPi / 2))
ENGINE_DEFINE_EASE(EaseSineOut, std::sin(t* kPi / 2))
ENGINE_DEFINE_EASE(EaseSineInOut, -0.5 * (std::cos(kPi * t) - 1))
ENGINE_DEFINE_EASE(EaseExponentialIn, std::pow(2.0, 10 * (t - 1)))
ENGINE_DEFINE_EASE(EaseExponentialOut, 1.0 - std::pow(2.0, -10 * t))
ENGINE_DEFINE_EASE(EaseBackIn, t* t*((1.70158 + 1) * t - 1.70158))
ENGINE_DEFINE_EASE(EaseBackOut, (t - 1) * (t - 1) * ((1.70158 + 1) * (t - 1) + 1.70158) + 1)
ENGINE_DEFINE_EASE(EaseBounceOut, bounceOut(t))
#undef ENGINE_DEFINE_EASE

#define ENGINE_DEFINE_EASE_ELASTIC(Name, formula)            \
  Name* Name::create(ActionInterval* action, float period) { \
    auto* a = new Name();                                    \
    a->period_ = period > 0.f ? period : 0.3f;               \
    return finishCreate(a, &Name::initWithAction, action);   \
  }                                                          \
  Name* Name::clone() const {                                \
    auto* a = create(inner_->clone(), period_);              \
    a->setTag(tag_);                                         \
    return a;                                                \
  }                                                          \
  float Name::ease(float tf) const {                         \
    double t = tf;                                           \
    double p = period_;                                      \
    return static_cast<float>(formula);                      \
  }

ENGINE_DEFINE_EASE_ELASTIC(EaseElasticIn, elasticIn(t, p))
ENGINE_DEFINE_EASE_ELASTIC(EaseElasticOut, elasticOut(t, p))
ENGINE_DEFINE_EASE_ELASTIC(EaseElasticInOut, t < 0.5 ? 0.5 * elasticIn(2 * t, p * 1.5)
                                                     : 0.5 * elasticOut(2 * t - 1, p * 1.5) + 0.5)
#undef ENGINE_DEFINE_EASE_ELASTIC

}  // namespace engine
