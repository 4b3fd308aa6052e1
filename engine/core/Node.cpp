/*
 * Implements a scene-graph tree in which callbacks may change the tree while it is being walked.
 * Additions end in insertChild, which keeps the child list sorted by z, pushes down cascaded
 * opacity and colour and enters the child if the parent is running; single removals end in
 * detachChild, which undoes this in reverse. Enter, exit and cleanup walk retained snapshots, and
 * nodes hold themselves alive across callbacks. Timers and actions live in the Director's
 * scheduler and action manager, keyed by the node, so running_ and pause/resume decide when they
 * advance. Drawing multiplies local transforms down the tree through the active renderer, if there
 * is one.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"

namespace engine {
namespace {

unsigned int g_nextArrival = 0;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Runs `fn` on a retained snapshot of the children, so that a callback that
// adds or removes children (or the node itself) cannot break the walk.
template <class Fn>
void forEachChildSafely(const std::vector<Node*>& children, Fn fn) {
  if (children.empty()) return;
  // The snapshot holds a reference to each child, so none can be freed during the walk. Children
  // added meanwhile are not in it, and removed ones still are, so callbacks that care must check
  // parent_ themselves.
  std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
  for (auto& child : snapshot) fn(child.get());
}

}  // namespace

Node* Node::create() { return finishCreate(new Node(), &Node::init); }

// Both pointers are fetched once and kept without a reference. They must outlive the node, because
// its destructor still calls them.
Node::Node() {
  auto* director = Director::getInstance();
  scheduler_ = director->getScheduler();
  actionManager_ = director->getActionManager();
}

bool Node::init() { return true; }

Node::~Node() {
  // Nothing may refer to a destroyed node: drop its work and its children.
  actionManager_->removeAllActionsFromTarget(this);
  scheduler_->unscheduleAllForTarget(this);
  // A child with another holder outlives this node, so its parent_ is cleared before the release;
  // otherwise it would point at freed memory. No onExit or cleanup is called on children here.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  if (userObject_) userObject_->release();
  if (glProgram_) glProgram_->release();
}

// --- tree ------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// The shorter overloads fill in the child's own z-order and tag and pass a null child on, so that
// the tag overload does the checking. An override of the tag overload therefore sees these calls
// too, but not those that give a name.
void Node::addChild(Node* child, int localZOrder) {
  addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    log("Node::addChild: null child");
    return;
  }
  if (child->parent_) {
    log("Node::addChild: child already has a parent");
    return;
  }
  // The self test is separate because isAncestorOf starts at the node's parent and so is false for
  // the node itself. A cycle would make the recursive walks endless.
  if (child == this || child->isAncestorOf(this)) {
    log("Node::addChild: a node cannot be added under itself");
    return;
  }
  child->tag_ = tag;
  insertChild(child, localZOrder);
}

// Goes straight to insertChild and leaves the child's tag as it was.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) {
    log("Node::addChild: null child");
    return;
  }
  if (child->parent_ || child == this || child->isAncestorOf(this)) {
    log("Node::addChild: child already has a parent or is an ancestor");
    return;
  }
  child->name_ = name;
  insertChild(child, localZOrder);
}

// Does no checks: callers must pass a non-null child without a parent that is not an ancestor of
// this node. The reference taken here is the parent's own, given back on removal.
void Node::insertChild(Node* child, int z) {
  child->retain();
  child->localZOrder_ = z;
  child->orderOfArrival_ = ++g_nextArrival;
  // upper_bound finds the place after all equal values, which gives arrival order among ties. With
  // z-orders -1, 0, 0, 2 a new child at 0 goes to index 3, just before the 2.
  auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int value, const Node* n) { return value < n->localZOrder_; });
  children_.insert(pos, child);
  // Set before the callbacks below, which may ask for the parent; the enter walks also skip
  // children whose parent_ does not match.
  child->parent_ = this;
  if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
  if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
  if (running_) {
    RefPtr<Node> keep(child);  // its onEnter may take it out again
    child->onEnter();
    // Skipped when onEnter removed the child or moved it to another parent.
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

// Without a parent the value is only stored; addChild(child) uses it later.
void Node::setLocalZOrder(int z) {
  if (!parent_) {
    localZOrder_ = z;
    return;
  }
  // An unchanged value keeps the node's place among its equals instead of moving it last.
  if (z == localZOrder_) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  assert(it != siblings.end());
  // The node leaves the list before its z changes, so the binary search below runs on a sorted
  // list. The parent's reference stays with the pointer, so there is no retain or release. Raising
  // A from 0 to 1 in A0, B0, C0 gives B0, C0, A1.
  siblings.erase(it);
  localZOrder_ = z;
  orderOfArrival_ = ++g_nextArrival;  // arrives last among its new equals
  auto pos = std::upper_bound(siblings.begin(), siblings.end(), z,
                              [](int value, const Node* n) { return value < n->localZOrder_; });
  siblings.insert(pos, this);
}

// Strict: a node is not its own ancestor, and null gives false.
bool Node::isAncestorOf(const Node* node) const {
  for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
  // A removal already under way (its onExit asked for it again) finishes
  // on its own.
  if (child->detaching_) return;
  // The callbacks below may drop other references to both nodes, even the
  // last one to this parent.
  RefPtr<Node> self(this);
  RefPtr<Node> keep(child);
  // Exit and cleanup run while the child is still in children_ with parent_ set, so its callbacks
  // can use the parent. The flag stops a removal requested from inside them from running the
  // callbacks twice.
  child->detaching_ = true;
  if (running_ || child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->detaching_ = false;
  // onExit may have rearranged the children; look the child up again.
  if (index >= children_.size() || children_[index] != child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // For example, onExit called removeAllChildren on the parent, which emptied the list and gave
    // back the parent's reference. Releasing again here would be one release too many.
    if (it == children_.end()) return;  // already removed by a callback
    index = static_cast<size_t>(it - children_.begin());
  }
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  child->parent_ = nullptr;
  child->release();
}

// Null or a node that is not a direct child is ignored silently, while the tag and name versions
// log a miss.
void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  // Removes one child at most: with duplicate tags, the first in drawing order.
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    log("Node::removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) {
    removeChild(child, cleanup);
  } else {
    log("Node::removeChildByName: no child named \"%s\"", name.c_str());
  }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  RefPtr<Node> self(this);  // a child's onExit may release this node
  std::vector<Node*> children;
  // The swap takes the whole list first. A callback that asks to remove one of these children no
  // longer finds it, so it is not released twice, and children added by callbacks land in the new
  // list and stay.
  children.swap(children_);
  for (Node* child : children) {
    if (running_ || child->running_) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  // Unnamed children have an empty name, so without this test an empty search would return the
  // first of them.
  if (name.empty()) return nullptr;
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

Node* Node::findChildByName(const std::string& name) const {
  // Direct children are tried before any descent, so a direct match wins over a deeper one under
  // an earlier sibling.
  if (Node* direct = getChildByName(name)) return direct;
  for (Node* child : children_) {
    if (Node* found = child->findChildByName(name)) return found;
  }
  return nullptr;
}

void Node::setUserObject(Ref* object) {
  // Retain comes before release so that setting the same object again cannot free it in between.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

size_t Node::countNodes() const {
  size_t n = 1;
  for (const Node* child : children_) n += child->countNodes();
  return n;
}

// --- geometry ----------------------------------------------------------------

void Node::setPosition(float x, float y) { position_ = Vec2(x, y); }

void Node::getPosition(float* x, float* y) const {
  if (x) *x = position_.x;
  if (y) *y = position_.y;
}

void Node::setNormalizedPosition(const Vec2& p) {
  if (!parent_) {
    setPosition(p);
    return;
  }
  // In a 200 by 100 parent, (0.5, 0.25) becomes (100, 25). A later resize of the parent does not
  // move the node.
  const Size& s = parent_->getContentSize();
  setPosition(p.x * s.width, p.y * s.height);
}

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setScale(float scale) {
  // Goes through the virtual per-axis setters, so a subclass that overrides those sees uniform
  // scaling too.
  setScaleX(scale);
  setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

AffineTransform Node::getNodeToParentTransform() const {
  // parent point = translate(position) · rotate/skew · scale · translate(-anchor)
  const double rx = rotation_ * kDegToRad;
  const double c = std::cos(rx);
  const double s = std::sin(rx);
  AffineTransform t;
  // Clockwise rotation with y up.
  t.a = static_cast<float>(c * scaleX_);
  // At 90 degrees and scale 1, c is 0 and s is 1, so the point (1, 0) maps to (0, -1): right turns
  // to down.
  t.b = static_cast<float>(-s * scaleX_);
  t.c = static_cast<float>(s * scaleY_);
  t.d = static_cast<float>(c * scaleY_);
  // Most of the trigonometry is saved when there is no skew. It has to be folded in before the
  // translation, which is computed from the final a to d.
  if (skewX_ != 0.f || skewY_ != 0.f) {
    AffineTransform skew{1.f,
                         static_cast<float>(std::tan(-skewY_ * kDegToRad)),
                         static_cast<float>(std::tan(skewX_ * kDegToRad)),
                         1.f,
                         0.f,
                         0.f};
    t = t.concat(skew);
  }
  Vec2 anchor = ignoreAnchorPointForPosition_ ? Vec2::ZERO : getAnchorPointInPoints();
  // Chooses the translation that puts the anchor exactly on position_. With size 40 by 20, anchor
  // (0.5, 0.5), scale 2 and position (100, 50), the anchor in points is (20, 10) and the
  // translation is (60, 30); the anchor then maps to 60 + 2 · 20 = 100 and 30 + 2 · 10 = 50.
  t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor's transform is put in front, up to the root. Nothing is cached, so the cost
  // grows with depth, and the inverse and the conversions below pay it on each call.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // The result is (0, 0) when the world point lies on the anchor. The offset applies even when the
  // anchor is ignored for positioning.
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  // Built from this node's own content size; children reaching outside it do not widen the result.
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- opacity and colour ----------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
  realOpacity_ = opacity;
  // 255 is the neutral factor, used without a parent or when the parent does not cascade.
  uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as int, so 255 · 255 does not overflow, and the division rounds down:
  // 128 under a parent at 128 gives 16384 / 255 = 64.
  displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
  // The push stops at a node that does not cascade, so its descendants keep their displayed
  // values.
  if (cascadeOpacity_) {
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (cascadeOpacity_ == enabled) return;
  cascadeOpacity_ = enabled;
  // Children show their own opacity again when cascading stops.
  for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
  realColor_ = color;
  // White is the neutral colour, as 255 is for opacity.
  Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent) {
  // Works per channel with the same rounding down: 200 under 100 gives 20000 / 255 = 78.
  displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parent.r / 255),
                            static_cast<uint8_t>(realColor_.g * parent.g / 255),
                            static_cast<uint8_t>(realColor_.b * parent.b / 255));
  if (cascadeColor_) {
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
  }
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (cascadeColor_ == enabled) return;
  cascadeColor_ = enabled;
  // White restores the children's own colours when cascading stops.
  for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

void Node::setGLProgram(GLProgram* program) {
  if (program) program->retain();
  if (glProgram_) glProgram_->release();
  glProgram_ = program;
}

// --- life cycle --------------------------------------------------------------------

void Node::onEnter() {
  RefPtr<Node> self(this);  // callbacks below may release this node
  // Set before the walk, so a child that a callback adds is entered at once by insertChild; it is
  // not in the snapshot and so enters once.
  running_ = true;
  forEachChildSafely(children_, [this](Node* child) {
    // An earlier sibling's callback may have moved this child away, or removed and added it again,
    // in which case it is already running.
    if (child->parent_ == this && !child->running_) child->onEnter();
  });
  // The node's own timers and actions start after its children have entered, and the user callback
  // comes last.
  resume();
  if (onEnterCallback_) onEnterCallback_();
}

void Node::onEnterTransitionDidFinish() {
  RefPtr<Node> self(this);  // callbacks below may release this node
  forEachChildSafely(children_, [this](Node* child) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  });
}

void Node::onExitTransitionDidStart() {
  RefPtr<Node> self(this);  // callbacks below may release this node
  forEachChildSafely(children_, [this](Node* child) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  });
}

void Node::onExit() {
  RefPtr<Node> self(this);  // callbacks below may release this node
  // Mirrors onEnter: the user callback runs first, while the node still counts as running.
  if (onExitCallback_) onExitCallback_();
  pause();
  // Cleared before the children exit, so a child added by their callbacks is not entered into a
  // node that is leaving.
  running_ = false;
  forEachChildSafely(children_, [this](Node* child) {
    if (child->parent_ == this && child->running_) child->onExit();
  });
}

void Node::cleanup() {
  RefPtr<Node> self(this);  // callbacks below may release this node
  // Work dropped here does not come back: a node added again after cleanup must schedule it anew.
  // Removed without cleanup, it stays paused and onEnter resumes it.
  stopAllActions();
  unscheduleAllCallbacks();
  forEachChildSafely(children_, [](Node* child) { child->cleanup(); });
}

// --- scheduling ----------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  // The lambda holds a bare this, so the schedule must end before the node does; the destructor
  // sees to that. A node outside the running scene registers as paused and waits for onEnter.
  scheduler_->scheduleUpdate([this](float dt) { update(dt); }, static_cast<Ref*>(this), priority, !running_);
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

bool Node::isUpdateScheduled() const { return scheduler_->isUpdateScheduled(this); }

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
  scheduler_->schedule(std::move(callback), static_cast<Ref*>(this), interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  schedule(std::move(callback), 0.f, Scheduler::kRepeatForever, 0.f, key);
}

// Repeat 0 means a single call, since repeat counts the calls after the first.
void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  // A zero delay still waits for the next frame.
  schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler_->unscheduleAllForTarget(this); }

void Node::pause() {
  scheduler_->pauseTarget(this);
  actionManager_->pauseTarget(this);
}

void Node::resume() {
  scheduler_->resumeTarget(this);
  actionManager_->resumeTarget(this);
}

bool Node::isPaused() const {
  // True when either side is paused, so a pause made directly on the scheduler or the action
  // manager shows too.
  return scheduler_->isTargetPaused(this) || actionManager_->isTargetPaused(this);
}

// --- actions ---------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) {
    log("Node::runAction: null action");
    return nullptr;
  }
  // An action also starts paused when the node is running but its schedules were paused by hand,
  // so it does not move on a frozen node.
  actionManager_->addAction(action, this, !running_ || scheduler_->isTargetPaused(this));
  return action;
}

void Node::stopAction(Action* action) { actionManager_->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager_->removeAllActionsByTag(tag, this); }
void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
  return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// --- drawing -----------------------------------------------------------------------------

void Node::visit() {
  if (!visible_) return;
  // Null when running headless: draw() is still called through the tree, but no transforms are
  // pushed.
  Renderer* renderer = Renderer::active();
  if (!renderer && children_.empty()) {  // nothing to transform or walk
    draw();
    return;
  }
  // By index, and held while visited: a draw() that changes the tree must
  // not break the walk or free this node under it.
  RefPtr<Node> self(this);
  // Pushed before any child, so children draw in this node's space. The pop at the end uses the
  // same pointer, which keeps the stack balanced even if the active renderer changes meanwhile.
  if (renderer) renderer->pushTransform(getNodeToParentTransform());
  // One index serves both loops, relying on the z-order sorting. With children at -2, -1, 0 and 3,
  // indices 0 and 1 are visited before draw() and 2 and 3 after it. The size is read again at each
  // step because draw calls may change it.
  size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) visitChild(i);
  draw();
  for (; i < children_.size(); ++i) visitChild(i);
  if (renderer) renderer->popTransform();
}

void Node::visitChild(size_t i) {
  // Asks for a later sibling while this one is visited: a wide layer of
  // small nodes otherwise waits on memory for each.
  constexpr size_t kAhead = 8;
  // The test keeps the look-ahead inside the list: with 10 children only indices 0 and 1 prefetch.
  // It is just a hint and does not affect the result.
  if (i + kAhead < children_.size()) __builtin_prefetch(children_[i + kAhead]);
  children_[i]->visit();
}

}  // namespace engine
