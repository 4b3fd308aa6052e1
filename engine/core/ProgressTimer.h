// A progress display over a sprite: a bar that fills from its midpoint along
// the axes of its change rate, or a radial sweep, showing `percentage` (0 to
// 100) of the sprite. Headless: the state and the visible part are kept;
// with a renderer that part of the sprite's picture is drawn (a radial
// sweep runs clockwise from twelve o'clock, counter-clockwise reversed).
// ProgressTo / ProgressFromTo animate the percentage. Main thread only.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  // Null when the sprite is null.
  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;

  Sprite* getSprite() const { return sprite_; }
  void setSprite(Sprite* sprite);  // retained; the content size follows it
  Type getType() const { return type_; }
  void setType(Type type) { type_ = type; }
  // Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  // Where the bar grows from (0..1 on each axis); for a radial sweep, the
  // centre.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  // How much each axis of a bar changes with the percentage (0 or 1 each):
  // (1, 0) a horizontal bar, (0, 1) a vertical one.
  void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
  const Vec2& getBarChangeRate() const { return barChangeRate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  // For a bar: the part of the sprite shown, in this node's space.
  Rect getVisibleBarRect() const;

  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;
  void draw() override;

 protected:
  ProgressTimer() = default;

 private:
  Sprite* sprite_ = nullptr;
  Type type_ = Type::RADIAL;
  float percentage_ = 0.f;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1.f, 1.f};
  bool reverse_ = false;
};

// Animates a ProgressTimer's percentage to a value (from its current one).
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percent);
  ProgressTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ProgressTo() = default;
  float to_ = 100.f;
  float from_ = 0.f;
};

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
  ProgressFromTo* clone() const override;
  void update(float t) override;

 private:
  ProgressFromTo() = default;
  float from_ = 0.f;
  float to_ = 100.f;
};

}  // namespace engine
