/*
 * Draws part of a sprite's picture as a bar or a radial sweep, and animates how much of it shows.
 * The sprite only lends its texture, texture rectangle and size; the timer draws with its own
 * colour. Each draw works the shown part out afresh from the percentage, midpoint and direction.
 * The two actions feed interpolated values to setPercentage and change nothing on other kinds of
 * node.
 */
#include "engine/core/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Console.h"
#include "engine/renderer/Renderer.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  if (!sprite) {
    log("ProgressTimer::create: null sprite");
    return nullptr;
  }
  return finishCreate(new ProgressTimer(), [sprite](ProgressTimer* p) {
    if (!p->init()) return false;
    p->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    p->setSprite(sprite);
    return true;
  });
}

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  // Retained before the old sprite is released, since that release could drop the last other
  // reference to the new one.
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

// Each axis keeps 1 - rate * (1 - shown) of its length, and the midpoint splits the hidden rest
// between the two sides. At 25 percent with width 200, rate (1, 0) and midpoint x 0.5, w is 50 and
// x is 0.5 * 150 = 75, at full height. Reversing mirrors the midpoint.
Rect ProgressTimer::getVisibleBarRect() const {
  const Size& s = getContentSize();
  float shown = percentage_ / 100.f;
  float fx = 1.f - barChangeRate_.x * (1.f - shown);
  float fy = 1.f - barChangeRate_.y * (1.f - shown);
  float w = s.width * fx;
  float h = s.height * fy;
  Vec2 mid = reverse_ ? Vec2(1.f - midpoint_.x, 1.f - midpoint_.y) : midpoint_;
  return Rect(mid.x * (s.width - w), mid.y * (s.height - h), w, h);
}

void ProgressTimer::setColor(const Color3B& color) {
  Node::setColor(color);
  if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  if (sprite_) sprite_->setOpacity(opacity);
}

void ProgressTimer::draw() {
  Renderer* r = Renderer::active();
  if (!r || !sprite_ || percentage_ <= 0.f) return;
  Texture2D* texture = sprite_->getDrawTexture(*r, Renderer::variantOf(this));
  const Size& s = getContentSize();
  if (!texture || s.width <= 0.f || s.height <= 0.f) return;
  const Rect& tr = sprite_->getTextureRect();
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  const Color4B color = Renderer::colorOf(this);
  if (type_ == Type::BAR) {
    Rect shown = getVisibleBarRect();
    // Node y runs up but the source rectangle's y runs down, so the top of the shown part sets the
    // source's start: a bar showing its bottom quarter starts at 0.75 of the height.
    Rect source(tr.origin.x + shown.origin.x / s.width * tr.size.width,
                tr.origin.y + (1.f - shown.getMaxY() / s.height) * tr.size.height,
                shown.size.width / s.width * tr.size.width, shown.size.height / s.height * tr.size.height);
    r->drawImage(texture, shown, source, color);
    return;
  }
  // Radial: a fan from the midpoint over the boundary points the sweep has
  // passed, in angle order (clockwise from straight up).
  constexpr double kTwoPi = 2 * 3.14159265358979323846;
  const Vec2 m(midpoint_.x * s.width, midpoint_.y * s.height);
  const double sweep = percentage_ / 100.0 * kTwoPi;
  // With x passed first, atan2 gives 0 straight up and a quarter turn to the right. Negative
  // results gain a full turn, and reversing mirrors dx.
  auto angleOf = [&](const Vec2& p) {
    double dx = p.x - m.x, dy = p.y - m.y;
    if (reverse_) dx = -dx;
    double a = std::atan2(dx, dy);
    return a < 0 ? a + kTwoPi : a;
  };
  // Finds where a ray from the midpoint leaves the rectangle: the nearest of the edges it heads
  // for. Near-zero components are skipped to keep them out of the division.
  auto rayHit = [&](double a) {
    double dx = std::sin(a), dy = std::cos(a);
    if (reverse_) dx = -dx;
    double t = 1e30;
    if (dx > 1e-9) t = std::min(t, (s.width - m.x) / dx);
    if (dx < -1e-9) t = std::min(t, -m.x / dx);
    if (dy > 1e-9) t = std::min(t, (s.height - m.y) / dy);
    if (dy < -1e-9) t = std::min(t, -m.y / dy);
    return Vec2(static_cast<float>(m.x + dx * t), static_cast<float>(m.y + dy * t));
  };
  std::vector<std::pair<double, Vec2>> boundary{{0.0, rayHit(0.0)}};
  for (const Vec2& corner : {Vec2(0, 0), Vec2(s.width, 0), Vec2(s.width, s.height), Vec2(0, s.height)}) {
    double a = angleOf(corner);
    // A corner on an end ray is already that ray's hit point, and a midpoint on a corner gives
    // angle 0, so both are left out. A centred 100 by 100 square at 25 percent yields (50, 100),
    // (100, 100) and (100, 50): two triangles.
    if (a > 0.0 && a < sweep) boundary.emplace_back(a, corner);
  }
  // A full turn aims just short of straight up, while its sort key stays the full angle and so
  // comes last.
  boundary.emplace_back(sweep, rayHit(sweep >= kTwoPi ? kTwoPi - 1e-9 : sweep));
  std::sort(boundary.begin(), boundary.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  auto vert = [&](const Vec2& p) {
    return Vertex::at(p, color, (tr.origin.x + p.x / s.width * tr.size.width) / tw,
                      (tr.origin.y + (1.f - p.y / s.height) * tr.size.height) / th);
  };
  std::vector<Vertex> tris;
  tris.reserve(boundary.size() * 3);
  for (size_t i = 0; i + 1 < boundary.size(); ++i) {
    tris.push_back(vert(m));
    tris.push_back(vert(boundary[i].second));
    tris.push_back(vert(boundary[i + 1].second));
  }
  r->drawTriangles(texture, tris.data(), tris.size());
}

ProgressTo* ProgressTo::create(float duration, float percent) {
  auto* a = new ProgressTo();
  a->to_ = percent;
  return finishCreate(a, &ProgressTo::initWithDuration, duration);
}

ProgressTo* ProgressTo::clone() const {
  // from_ is not copied, because startWithTarget reads it from the timer when the copy starts.
  auto* a = create(getDuration(), to_);
  a->duration_ = duration_;
  return a;
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  if (!timer) {
    log("ProgressTo: the target is not a ProgressTimer");
    return;
  }
  from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) {
    // At t = 1 to_ is used as it is, so rounding cannot miss the end value. From 20 to 80, t =
    // 0.25 gives 35.
    timer->setPercentage(t == 1.f ? to_ : from_ + (to_ - from_) * t);
  }
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
  auto* a = new ProgressFromTo();
  a->from_ = fromPercent;
  a->to_ = toPercent;
  return finishCreate(a, &ProgressFromTo::initWithDuration, duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
  auto* a = create(getDuration(), from_, to_);
  a->duration_ = duration_;
  return a;
}

void ProgressFromTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) {
    timer->setPercentage(t == 1.f ? to_ : from_ + (to_ - from_) * t);
  }
}

}  // namespace engine
