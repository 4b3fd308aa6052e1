#include "engine/core/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Console.h"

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
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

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

ProgressTo* ProgressTo::create(float duration, float percent) {
  auto* a = new ProgressTo();
  a->to_ = percent;
  return finishCreate(a, &ProgressTo::initWithDuration, duration);
}

ProgressTo* ProgressTo::clone() const {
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
