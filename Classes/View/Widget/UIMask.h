// A full-screen modal layer: dims the screen (an inverted clipping node over
// a coloured layer) except an optional hole (circle or rectangle), swallows
// every touch outside the hole and lets touches inside it reach what lies
// below. An optional callback hears each touch that ends on the mask.
// Used by the window stack, pop-ups, dialogs and the guide. Main thread.
#pragma once

#include <functional>

#include "engine/core/Scene.h"

namespace engine {
class ClippingNode;
class DrawNode;
class EventListenerTouchOneByOne;
class Event;
class Touch;
}  // namespace engine

struct Circle {
  engine::Vec2 centre;
  float radius = 0;
  Circle() = default;
  Circle(const engine::Vec2& c, float r) : centre(c), radius(r) {}
  void setCircle(const engine::Vec2& c, float r) {
    centre = c;
    radius = r;
  }
  bool containsPoint(const engine::Vec2& p) const;
};

class UIMask : public engine::Layer {
 public:
  enum ShowAreaKind { kShowNone = 0, kShowCircle = 1, kShowRect = 2 };
  using TouchCallback = std::function<void(UIMask*, engine::Touch*, engine::Event*)>;

  // Black at opacity 150, scene-graph priority.
  static UIMask* create();
  // Invisible, but blocks like any mask.
  static UIMask* createBlank();
  // `priority` 0 = scene-graph order, else a fixed listener priority.
  static UIMask* createWithColor(const engine::Color4B& color, int priority);

  using engine::Layer::init;
  bool init(int priority);
  bool init(const engine::Color4B& color, int priority);

  void setShowRectArea(const engine::Rect& rect);
  void setShowArea(const engine::Rect& rect) { setShowRectArea(rect); }
  void setShowArea(const Circle& circle);
  // Moves the hole's drawing (not the stored area).
  void setShowPosition(const engine::Vec2& point);
  void setTouchCallFunc(TouchCallback callback) { touchCallback_ = std::move(callback); }
  // `p` in the mask's space.
  bool showAreaContainsPoint(const engine::Vec2& p) const;
  // False when `node` or any ancestor is hidden.
  static bool isAncestorVisible(const engine::Node* node);

  int getShowAreaKind() const { return showKind_; }
  const engine::Rect& getShowRect() const { return showRect_; }
  const Circle& getShowCircle() const { return showCircle_; }
  engine::DrawNode* getStencil() const { return stencil_; }
  engine::ClippingNode* getClippingNode() const { return clipper_; }

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchMoved(engine::Touch* touch, engine::Event* event);
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  void onTouchCancelled(engine::Touch* touch, engine::Event* event);

 protected:
  UIMask() = default;
  bool initWithContent(engine::Node* content, int priority);

 private:
  engine::DrawNode* stencil_ = nullptr;      // owned by the clipping node
  engine::ClippingNode* clipper_ = nullptr;  // owned by this layer
  int showKind_ = kShowNone;
  engine::Rect showRect_;
  Circle showCircle_;
  engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained while entered
  int priority_ = 0;
  TouchCallback touchCallback_;
};
