// Base of every UI widget: a node that can take touches. A touchable,
// enabled widget claims a touch that lands inside its rectangle (in world
// space) while it and all its ancestors are visible and every clipping
// ancestor contains the point; it then reports BEGAN, MOVED, ENDED (released
// inside) or CANCELED (released outside, or taken over by a scrolling
// parent) to its callbacks. Widgets swallow the touches they claim unless
// told otherwise. With a renderer, each widget draws its look in draw().
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/renderer/Renderer.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;
class Event;

namespace ui {

class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
  using ccWidgetClickCallback = std::function<void(Ref* sender)>;

  static Widget* create();
  bool init() override;
  ~Widget() override;

  // --- touch ----------------------------------------------------------------
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // A disabled widget takes no touches (subclasses also change their look).
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  virtual void setBright(bool bright);
  bool isBright() const { return bright_; }
  // True while a claimed touch is held inside the widget.
  virtual void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallowTouches_; }
  // Touches this widget claims are also shown to scrolling ancestors, which
  // take them over once they turn into a drag (default true).
  void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
  bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

  void addTouchEventListener(ccWidgetTouchCallback callback) { touchCallback_ = std::move(callback); }
  // Called on ENDED, after the touch callback.
  void addClickEventListener(ccWidgetClickCallback callback) { clickCallback_ = std::move(callback); }

  // Whether the world point lies in the widget's rectangle.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Whether every clipping ancestor contains the world point.
  bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
  // This widget and every ancestor visible.
  bool isAncestorsVisible() const;

  const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
  const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
  const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

  // The centre of the widget's rectangle in world space.
  Vec2 getWorldCenter() const;

  // --- size -------------------------------------------------------------------
  // With content adaption (the default for images and texts) the widget's
  // size follows its content; setting a size turns it off.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
  void setContentSize(const Size& size) override;
  // The natural size of the content (image size, text extent).
  virtual Size getVirtualRendererSize() const { return getContentSize(); }

  // --- copies -------------------------------------------------------------------
  // A deep copy of the widget and its widget children, with properties and
  // callbacks (not running, not registered anywhere).
  Widget* clone();

  // The widget's type name ("Button", "Text", ...).
  virtual std::string getDescription() const { return "Widget"; }

  void onEnter() override;
  void onExit() override;

  // Touch hooks (public so that tests and scrolling parents can drive them).
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // A descendant's touch seen by this widget (scrolling containers).
  virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

 protected:
  Widget();
  virtual Widget* createCloneInstance();
  virtual void copySpecialProperties(Widget* model);
  virtual void copyClonedWidgetChildren(Widget* model);
  void copyProperties(Widget* model);
  // Content changed: adapt the size when adaption is on.
  void updateContentSizeFromRenderer();
  virtual void onSizeChanged() {}
  virtual void onPressStateChanged() {}
  void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
  void emit(TouchEventType type);

  bool ignoreSize_ = false;

 private:
  void updateListener();

  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool swallowTouches_ = true;
  bool propagateTouchEvents_ = true;
  EventListenerTouchOneByOne* listener_ = nullptr;  // retained
  Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
  ccWidgetTouchCallback touchCallback_;
  ccWidgetClickCallback clickCallback_;
};

// A picture a widget draws over a rectangle of its own: stretched, or as
// nine slices when enabled (the cap insets are pixels of the picture, origin
// top-left; with no insets the middle third of each axis stretches).
struct WidgetImage {
  bool scale9 = false;
  Rect capInsets;
  TextureSlot slot;

  void draw(Renderer& renderer, const Node* owner, const std::string& name, const Rect& dest);
};

// Depth-first search from `root` (included).
struct Helper {
  static Widget* seekWidgetByName(Widget* root, const std::string& name);
  static Widget* seekWidgetByTag(Widget* root, int tag);
  // Any node: the first widget of that name in the subtree.
  static Widget* seekWidgetByName(Node* root, const std::string& name);
};

}  // namespace ui
}  // namespace engine
