/*
 * Dims the screen through a stencil and decides which touches stop here. The hole exists twice, as
 * a drawing in the stencil and as a stored shape for the touch test, and the area setters update
 * both together. The touch listener lives from onEnter to onExit. A touch is claimed or passed on
 * when it begins, and a claimed one reaches the callback when it ends.
 */
#include "View/Widget/UIMask.h"

#include <cmath>
#include <vector>

#include "engine/core/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/DrawNode.h"
#include "engine/input/EventDispatcher.h"

bool Circle::containsPoint(const engine::Vec2& p) const {
  float dx = p.x - centre.x;
  float dy = p.y - centre.y;
  // Comparing squares avoids a square root, and the edge counts as inside: an offset of (3, 4)
  // with radius 5 gives 25 <= 25.
  return dx * dx + dy * dy <= radius * radius;
}

UIMask* UIMask::create() { return createWithColor(engine::Color4B(0, 0, 0, 150), 0); }

UIMask* UIMask::createWithColor(const engine::Color4B& color, int priority) {
  return engine::finishCreate(new UIMask(), [&](UIMask* mask) { return mask->init(color, priority); });
}

UIMask* UIMask::createBlank() {
  return engine::finishCreate(new UIMask(), [](UIMask* mask) { return mask->init(0); });
}

bool UIMask::init(int priority) { return initWithContent(engine::Layer::create(), priority); }

bool UIMask::init(const engine::Color4B& color, int priority) {
  return initWithContent(engine::LayerColor::create(color), priority);
}

bool UIMask::initWithContent(engine::Node* content, int priority) {
  if (!engine::Layer::init()) return false;
  priority_ = priority;
  setContentSize(engine::Director::getInstance()->getWinSize());
  stencil_ = engine::DrawNode::create();
  clipper_ = engine::ClippingNode::create(stencil_);
  // Inverted, the content is drawn where the stencil is empty, so until an area is set the whole
  // layer shows.
  clipper_->setInverted(true);
  clipper_->addChild(content);
  addChild(clipper_);
  return true;
}

void UIMask::setShowRectArea(const engine::Rect& rect) {
  showKind_ = kShowRect;
  showRect_ = rect;
  const engine::Color4F red(1, 0, 0, 1);
  float w = rect.size.width;
  float h = rect.size.height;
  stencil_->clear();
  // Drawn around the stencil's own origin and then moved, so that setShowPosition can take the
  // hole's centre. A 60 by 40 rectangle at (100, 200) is drawn from (-30, -20) to (30, 20) and
  // placed at (130, 220). The colour only marks the shape and is not seen.
  stencil_->drawSolidRect(engine::Vec2(-w / 2, -h / 2), engine::Vec2(w / 2, h / 2), red);
  stencil_->setPosition(engine::Vec2(rect.getMidX(), rect.getMidY()));
}

void UIMask::setShowArea(const Circle& circle) {
  showKind_ = kShowCircle;
  showCircle_ = circle;
  const engine::Color4F red(1, 0, 0, 1);
  std::vector<engine::Vec2> points;
  points.reserve(200);
  for (int i = 0; i < 200; ++i) {
    // The step is a full turn divided by 200, so the points close the circle without repeating the
    // first; i = 50 is a quarter turn.
    double a = i * 0.03141593;
    points.emplace_back(static_cast<float>(circle.radius * std::cos(a)),
                        static_cast<float>(circle.radius * std::sin(a)));
  }
  stencil_->clear();
  stencil_->drawPolygon(points, red, 1, red);
  stencil_->setPosition(circle.centre);
}

void UIMask::setShowPosition(const engine::Vec2& point) { stencil_->setPosition(point); }

bool UIMask::showAreaContainsPoint(const engine::Vec2& p) const {
  switch (showKind_) {
    case kShowCircle:
      return showCircle_.containsPoint(p);
    case kShowRect:
      return showRect_.containsPoint(p);
    default:
      // Without a hole no point is inside, so onTouchBegan claims touches anywhere.
      return false;
  }
}

// Walks the whole parent chain because isVisible() tells only a node's own flag, and a window
// stack hides a container rather than the mask in it.
bool UIMask::isAncestorVisible(const engine::Node* node) {
  for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

void UIMask::onEnter() {
  engine::Layer::onEnter();
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
  auto* dispatcher = engine::EventDispatcher::getInstance();
  if (priority_ == 0) {
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
  } else {
    dispatcher->addEventListenerWithFixedPriority(listener, priority_);
  }
  listener_ = listener;
  listener_->retain();
}

void UIMask::onExit() {
  if (listener_ != nullptr) {
    // Unregistered while the reference taken in onEnter still keeps the listener alive. Its
    // lambdas capture `this`, so it must not stay registered after the layer leaves the scene;
    // entering again creates a new one.
    engine::EventDispatcher::getInstance()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
  }
  engine::Layer::onExit();
}

bool UIMask::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // A hidden mask is still in the scene and registered, so it has to decline touches itself or it
  // would block the visible window.
  if (!isAncestorVisible(this)) return false;
  engine::Vec2 p = convertToNodeSpace(touch->getLocation());
  return !showAreaContainsPoint(p);
}

void UIMask::onTouchMoved(engine::Touch*, engine::Event*) {}

// Only the starting point was tested against the hole, so a touch that began outside and ends
// inside it still calls back.
void UIMask::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (!touchCallback_) return;
  // The callback may remove this mask; keep it alive until it returns.
  engine::RefPtr<UIMask> self(this);
  // A copy is called because the callback may set a new one, which would destroy the function
  // while it runs.
  auto callback = touchCallback_;
  callback(this, touch, event);
}

void UIMask::onTouchCancelled(engine::Touch*, engine::Event*) {}
