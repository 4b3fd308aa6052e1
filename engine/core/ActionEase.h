// Easing: wraps an interval action and bends its progress curve. Every curve
// maps 0 to 0 and 1 to 1, so the eased action still ends exactly on its end
// state; elastic and back curves overshoot in between.
#pragma once

#include "engine/core/Action.h"

namespace engine {

// Abstract wrapper: ease() is pure virtual, so only the concrete curves declared below can be
// instantiated, and each differs from the others just in that function and its parameters.
class ActionEase : public ActionInterval {
 public:
  // ActionManager starts, steps and stops only the action given to addAction(), so the wrapped one
  // is not in its lists. These overrides are where the outer action's calls can be passed on to
  // it.
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_; }
  ~ActionEase() override;

 protected:
  ActionEase() = default;
  // The constructor takes no argument, so inner_ stays null until this has run; the result tells
  // the caller whether set-up worked.
  bool initWithAction(ActionInterval* action);
  // Takes linear progress and returns the bent one. It is const, so a curve depends on t and its
  // parameters alone and keeps no state between frames. The result may leave 0..1 on back and
  // elastic curves, so code using it must not assume that range.
  virtual float ease(float t) const = 0;
  // A raw pointer: its reference is not dropped by itself when this object dies.
  ActionInterval* inner_ = nullptr;  // retained
};

// Curves with a rate (power).
class EaseRateAction : public ActionEase {
 public:
  float getRate() const { return rate_; }

 protected:
  float rate_ = 2.f;
};

// Declares one curve class. The private constructor leaves create() and clone() as the only ways
// to get an instance, and clone() returns the exact type, so callers need no cast. The macro only
// declares: create(), clone() and ease() need a definition for each name.
#define ENGINE_DECLARE_EASE_RATE(Name)                       \
  class Name : public EaseRateAction {                       \
   public:                                                   \
    static Name* create(ActionInterval* action, float rate); \
    Name* clone() const override;                            \
                                                             \
   protected:                                                \
    float ease(float t) const override;                      \
                                                             \
   private:                                                  \
    Name() = default;                                        \
  };

ENGINE_DECLARE_EASE_RATE(EaseIn)
ENGINE_DECLARE_EASE_RATE(EaseOut)
ENGINE_DECLARE_EASE_RATE(EaseInOut)
#undef ENGINE_DECLARE_EASE_RATE

#define ENGINE_DECLARE_EASE(Name)                \
  class Name : public ActionEase {               \
   public:                                       \
    static Name* create(ActionInterval* action); \
    Name* clone() const override;                \
                                                 \
   protected:                                    \
    float ease(float t) const override;          \
                                                 \
   private:                                      \
    Name() = default;                            \
  };

ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBounceOut)
#undef ENGINE_DECLARE_EASE

// Elastic curves; `period` is the length of one oscillation on the 0..1
// progress scale (0.3 by default).
class EaseElastic : public ActionEase {
 public:
  float getPeriod() const { return period_; }

 protected:
  // A period of 0.3 fits 1 / 0.3, or about 3.3, oscillations into the whole run; a smaller period
  // gives more.
  float period_ = 0.3f;
};

// The default period is written both here and in period_; change the two together.
#define ENGINE_DECLARE_EASE_ELASTIC(Name)                             \
  class Name : public EaseElastic {                                   \
   public:                                                            \
    static Name* create(ActionInterval* action, float period = 0.3f); \
    Name* clone() const override;                                     \
                                                                      \
   protected:                                                         \
    float ease(float t) const override;                               \
                                                                      \
   private:                                                           \
    Name() = default;                                                 \
  };

ENGINE_DECLARE_EASE_ELASTIC(EaseElasticIn)
ENGINE_DECLARE_EASE_ELASTIC(EaseElasticOut)
ENGINE_DECLARE_EASE_ELASTIC(EaseElasticInOut)
#undef ENGINE_DECLARE_EASE_ELASTIC

}  // namespace engine
