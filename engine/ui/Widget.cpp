/*
 * Carries the behaviour widgets share: claiming touches, telling callbacks about them, sizing,
 * copying, searching and picture drawing. Entering or leaving the running tree and switching touch
 * on or off all lead to updateListener, whose listener forwards dispatcher events to the onTouch
 * methods. Those keep highlighted_ up to date, can show the event to the nearest widget ancestor
 * and then call emit, so the highlight at release decides between ENDED and CANCELED. Subclasses
 * hook in through onPressStateChanged, onSizeChanged and copySpecialProperties.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Console.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

Widget* Widget::create() { return finishCreate(new Widget(), &Widget::init); }

Widget::Widget() = default;

Widget::~Widget() {
  // The listener's lambdas hold a bare this, so it must leave the dispatcher before the widget's
  // memory goes.
  if (listener_) {
    EventDispatcher::getInstance()->removeEventListener(listener_);
    listener_->release();
  }
}

bool Widget::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

void Widget::onEnter() {
  Node::onEnter();
  updateListener();
}

void Widget::onExit() {
  // Drops the pressed state first, since no touch event arrives to clear it once the listener is
  // gone. The listener goes after Node::onExit because updateListener asks isRunning().
  if (highlighted_) setHighlighted(false);
  Node::onExit();
  updateListener();
}

// Registered exactly while running and touchable.
void Widget::updateListener() {
  bool want = touchEnabled_ && isRunning();
  auto* dispatcher = EventDispatcher::getInstance();
  if (want && !listener_) {
    listener_ = EventListenerTouchOneByOne::create();
    // Takes a reference of its own for listener_, given back by the release below or in the
    // destructor.
    listener_->retain();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
  } else if (!want && listener_) {
    EventListenerTouchOneByOne* l = listener_;
    listener_ = nullptr;
    dispatcher->removeEventListener(l);
    l->release();
  }
}

void Widget::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  updateListener();
}

void Widget::setEnabled(bool enabled) {
  // Has no early return, so the hook runs even for an unchanged value. The listener stays
  // registered while disabled; onTouchBegan does the refusing.
  enabled_ = enabled;
  onPressStateChanged();
}

void Widget::setBright(bool bright) {
  bright_ = bright;
  onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
  swallowTouches_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  // Testing in node space lets one plain rectangle from (0, 0) serve for a moved, scaled or
  // rotated widget.
  Vec2 p = convertToNodeSpace(worldPoint);
  const Size& s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
  for (Node* n = getParent(); n; n = n->getParent()) {
    auto* layout = dynamic_cast<Layout*>(n);
    if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::isAncestorsVisible() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

Vec2 Widget::getWorldCenter() const {
  const Size& s = getContentSize();
  return convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  ignoreSize_ = ignore;
  if (ignore) updateContentSizeFromRenderer();
}

void Widget::setContentSize(const Size& size) {
  ignoreSize_ = false;
  Node::setContentSize(size);
  onSizeChanged();
}

void Widget::updateContentSizeFromRenderer() {
  if (!ignoreSize_) return;
  // Calls the Node version because Widget::setContentSize would clear ignoreSize_ and end the
  // adaption after one update.
  Node::setContentSize(getVirtualRendererSize());
  onSizeChanged();
}

void Widget::emit(TouchEventType type) {
  // Copies: a callback may replace itself or release this widget.
  RefPtr<Widget> keep(this);
  if (touchCallback_) {
    ccWidgetTouchCallback cb = touchCallback_;
    cb(this, type);
  }
  // Read after the touch callback has run, so a click callback set or cleared there already counts
  // for this release.
  if (type == TouchEventType::ENDED && clickCallback_) {
    ccWidgetClickCallback cb = clickCallback_;
    cb(this);
  }
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  for (Node* n = getParent(); n; n = n->getParent()) {
    if (auto* w = dynamic_cast<Widget*>(n)) {
      w->interceptTouchEvent(event, sender, touch);
      // Stops at the nearest widget; its interceptTouchEvent passes the event on by default, so an
      // override decides whether widgets further up see it.
      return;
    }
  }
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  propagateTouchEvent(event, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  Vec2 p = touch->getLocation();
  bool ancestorsEnabled = true;
  for (Node* n = getParent(); n && ancestorsEnabled; n = n->getParent()) {
    if (auto* w = dynamic_cast<Widget*>(n)) ancestorsEnabled = w->isEnabled();
  }
  if (!enabled_ || !touchEnabled_ || !ancestorsEnabled || !isAncestorsVisible() || !hitTest(p) ||
      !isClippingParentContainsPoint(p)) {
    return false;
  }
  RefPtr<Widget> keep(this);
  touchBeganPosition_ = p;
  setHighlighted(true);
  if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  emit(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  RefPtr<Widget> keep(this);
  touchMovePosition_ = touch->getLocation();
  // Follows the finger both ways: sliding out clears the highlight and sliding back in restores
  // it, so the release may still be ENDED.
  setHighlighted(hitTest(touchMovePosition_) && isClippingParentContainsPoint(touchMovePosition_));
  if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::MOVED, this, touch);
  emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  RefPtr<Widget> keep(this);
  touchEndPosition_ = touch->getLocation();
  if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::ENDED, this, touch);
  // Read after the ancestors have seen the event and before the highlight is cleared. The state
  // left by the last move decides, not touchEndPosition_: sliding outside before the release gives
  // CANCELED.
  bool inside = highlighted_;
  setHighlighted(false);
  emit(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  RefPtr<Widget> keep(this);
  if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
  setHighlighted(false);
  emit(TouchEventType::CANCELED);
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

void Widget::copySpecialProperties(Widget*) {}

void Widget::copyClonedWidgetChildren(Widget* model) {
  // Plain nodes among the children are skipped, together with any widgets below them.
  for (Node* child : model->getChildren()) {
    if (auto* w = dynamic_cast<Widget*>(child)) addChild(w->clone(), w->getLocalZOrder(), w->getTag());
  }
}

void Widget::copyProperties(Widget* model) {
  setName(model->getName());
  setTag(model->getTag());
  setLocalZOrder(model->getLocalZOrder());
  setAnchorPoint(model->getAnchorPoint());
  setPosition(model->getPosition());
  setScaleX(model->getScaleX());
  setScaleY(model->getScaleY());
  setRotation(model->getRotation());
  setVisible(model->isVisible());
  setColor(model->getColor());
  setOpacity(model->getOpacity());
  setCascadeColorEnabled(model->isCascadeColorEnabled());
  setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
  touchCallback_ = model->touchCallback_;
  clickCallback_ = model->clickCallback_;
  swallowTouches_ = model->swallowTouches_;
  propagateTouchEvents_ = model->propagateTouchEvents_;
  enabled_ = model->enabled_;
  bright_ = model->bright_;
  copySpecialProperties(model);
  // Set after copySpecialProperties so the model's flag and size win over whatever the subclass
  // did there; the Node version of the size setter leaves the flag alone.
  ignoreSize_ = model->ignoreSize_;
  Node::setContentSize(model->getContentSize());
  onSizeChanged();
  setTouchEnabled(model->touchEnabled_);
  onPressStateChanged();
}

Widget* Widget::clone() {
  Widget* w = createCloneInstance();
  if (!w) return nullptr;
  w->copyProperties(this);
  w->copyClonedWidgetChildren(this);
  return w;
}

namespace {

Widget* seek(Node* node, const std::function<bool(Widget*)>& match, int depth) {
  // A parent is tested before its children, so the first match in that order wins when names or
  // tags repeat. The root is depth 0; nodes deeper than 256 are not examined.
  if (!node || depth > 256) return nullptr;
  if (auto* w = dynamic_cast<Widget*>(node)) {
    if (match(w)) return w;
  }
  for (Node* child : node->getChildren()) {
    if (Widget* found = seek(child, match, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
  // The cast selects the Node overload; without it this function would call itself endlessly.
  return seekWidgetByName(static_cast<Node*>(root), name);
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
  return seek(
      root, [&name](Widget* w) { return w->getName() == name; }, 0);
}

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
  return seek(
      root, [tag](Widget* w) { return w->getTag() == tag; }, 0);
}

void WidgetImage::draw(Renderer& renderer, const Node* owner, const std::string& name, const Rect& dest) {
  if (name.empty() || dest.size.width <= 0.f || dest.size.height <= 0.f) return;
  Texture2D* texture = renderer.texture(slot, name, Renderer::variantOf(owner));
  if (!texture) return;
  const Color4B color = Renderer::colorOf(owner);
  if (!scale9) {
    renderer.drawImage(texture, dest, Rect(Vec2::ZERO, texture->getContentSize()), color);
    return;
  }
  Rect caps = capInsets;
  // One missing dimension is enough to replace the whole rectangle. A 90 by 60 picture then gets
  // the insets (30, 20, 30, 20), so its middle 30 by 20 stretches.
  if (caps.size.width <= 0.f || caps.size.height <= 0.f) {
    Size s = texture->getContentSize();
    caps = Rect(s.width / 3, s.height / 3, s.width / 3, s.height / 3);
  }
  renderer.drawNineSlice(texture, dest, caps, color);
}

}  // namespace ui
}  // namespace engine
