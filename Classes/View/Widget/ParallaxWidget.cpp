/*
 * Keeps each child at a set fraction of the container's absolute position, so that layers move at
 * different speeds. addChild records the child with its ratio and offset and places it at once;
 * visit places the recorded children again when the container or an ancestor has moved.
 */
#include "View/Widget/ParallaxWidget.h"

#include <algorithm>

#include "engine/base/Console.h"

// Assertion failures name this source, the function and the line on the
// platform log.
#define PARALLAX_ASSERT_FAIL(message) \
  engine::log("Classes/View/Widget/ParallaxWidget %s %d: %s", __func__, __LINE__, message)

ParallaxWidget* ParallaxWidget::create() {
  return engine::finishCreate(new ParallaxWidget(), &ParallaxWidget::init);
}

engine::Vec2 ParallaxWidget::absolutePosition() const {
  engine::Vec2 abs = getPosition();
  for (const engine::Node* n = getParent(); n != nullptr; n = n->getParent()) {
    abs = abs + n->getPosition();
  }
  return abs;
}

// The container's own position is taken off because the child inherits it. With abs.x 100, ratio
// 0.5 and offset 10 the child gets -40, so it ends up at 60, which is 100 × 0.5 + 10.
void ParallaxWidget::place(const PointObjectEx& e, const engine::Vec2& abs) const {
  e.child->setPosition(abs.x * e.ratio.x - abs.x + e.offset.x, abs.y * e.ratio.y - abs.y + e.offset.y);
}

void ParallaxWidget::addChild(engine::Node* child, int z, const engine::Vec2& ratio,
                              const engine::Vec2& offset) {
  if (child == nullptr) {
    PARALLAX_ASSERT_FAIL("Argument must be non-nil");
    return;
  }
  children_.push_back({ratio, offset, child});
  place(children_.back(), absolutePosition());
  // The base is named because a plain call would reach the override that refuses.
  engine::ui::Widget::addChild(child, z, child->getTag());
}

void ParallaxWidget::addChild(engine::Node*, int, int) {
  PARALLAX_ASSERT_FAIL("ParallaxWidget: use addChild:z:parallaxRatio:positionOffset instead");
}

void ParallaxWidget::removeChild(engine::Node* child, bool cleanup) {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [child](const PointObjectEx& e) { return e.child == child; }),
                  children_.end());
  engine::ui::Widget::removeChild(child, cleanup);
}

void ParallaxWidget::removeAllChildrenWithCleanup(bool cleanup) {
  children_.clear();
  engine::ui::Widget::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxWidget::visit() {
  engine::Vec2 abs = absolutePosition();
  if (abs.x != lastPosition_.x || abs.y != lastPosition_.y) {
    // Done before the base visit, so the children are drawn at their new places in the same frame.
    for (const auto& e : children_) place(e, abs);
    lastPosition_ = abs;
  }
  engine::ui::Widget::visit();
}
