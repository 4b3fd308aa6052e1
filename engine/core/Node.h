// The scene-graph node: a reference-counted object owned by its parent, with
// children kept in z-order (ties in arrival order), a 2D transform, opacity
// and colour with optional cascading, and its own schedules and actions,
// which run only while the node is in the running scene and not paused.
// Main thread only.
//
// Life cycle: added under a running parent → onEnter (schedules and actions
// resume) → onEnterTransitionDidFinish; removed → onExit (they pause) and,
// with cleanup, cleanup() (they are dropped). The parent holds one reference
// to each child.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class ActionManager;
class GLProgram;
class Scheduler;

// Aligned to a cache line: what a frame reads of a node (its first 64
// bytes) is then one line.
class alignas(64) Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // Autoreleased; null when init() fails.
  static Node* create();
  virtual bool init();
  ~Node() override;

  // --- tree ---------------------------------------------------------------
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void removeFromParent();  // with cleanup
  virtual void removeFromParentAndCleanup(bool cleanup);
  // Children in drawing order: ascending z-order, ties in arrival order.
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Depth-first search of the whole subtree by name.
  Node* findChildByName(const std::string& name) const;
  template <class T>
  T getChildByName(const std::string& name) const {
    return dynamic_cast<T>(getChildByName(name));
  }
  Node* getParent() const { return parent_; }
  bool isAncestorOf(const Node* node) const;

  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  // A retained user object (released when replaced or with the node).
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_; }

  // --- geometry -------------------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setPosition(float x, float y);
  virtual void setPosition(const Vec2& position) { setPosition(position.x, position.y); }
  const Vec2& getPosition() const { return position_; }
  void getPosition(float* x, float* y) const;
  void setPositionX(float x) { setPosition(x, position_.y); }
  void setPositionY(float y) { setPosition(position_.x, y); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  // Position in parent-size fractions; converted at once with the parent's
  // current content size (no parent: kept as points).
  void setNormalizedPosition(const Vec2& p);
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  // When set the anchor does not shift the node: position is its bottom-left
  // (scenes and layers).
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX) { scaleX_ = scaleX; }
  virtual void setScaleY(float scaleY) { scaleY_ = scaleY; }
  float getScale() const { return scaleX_; }  // meaningful when x and y agree
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  void setSkewX(float degrees) { skewX_ = degrees; }
  void setSkewY(float degrees) { skewY_ = degrees; }
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;

  // --- opacity and colour ---------------------------------------------------
  // A node's displayed opacity is its own times its parent's displayed
  // opacity when the parent cascades opacity; likewise for colour.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return realOpacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return realColor_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // --- shader ---------------------------------------------------------------
  // The program used to draw this node (retained; null means the default).
  void setGLProgram(GLProgram* program);
  GLProgram* getGLProgram() const { return glProgram_; }

  // --- life cycle -----------------------------------------------------------
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops every action and schedule of this node and its subtree.
  virtual void cleanup();
  // Extra work on enter / exit without a subclass (called after, resp.
  // before, the node's own onEnter / onExit).
  void setOnEnterCallback(std::function<void()> callback) { onEnterCallback_ = std::move(callback); }
  void setOnExitCallback(std::function<void()> callback) { onExitCallback_ = std::move(callback); }

  // --- scheduling -------------------------------------------------------------
  virtual void update(float dt);
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  bool isUpdateScheduled() const;
  // Timer under `key`: first call after `delay` (or `interval`), then every
  // `interval` seconds (0: every frame), repeat + 1 calls in all.
  void schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, const std::string& key);  // every frame
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();  // the update too
  // Freezes this node's own schedules and actions (not its children's).
  virtual void pause();
  virtual void resume();
  bool isPaused() const;
  Scheduler* getScheduler() const { return scheduler_; }
  ActionManager* getActionManager() const { return actionManager_; }

  // --- actions ----------------------------------------------------------------
  // Starts the action (retained by the action manager); returns it.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- drawing ------------------------------------------------------------------
  // Visits the subtree in drawing order: children below zero, this node's
  // draw(), then the other children. Invisible nodes are skipped with their
  // subtree.
  virtual void visit();
  virtual void draw() {}

  // Sub-tree size including this node (diagnostics, tests).
  size_t countNodes() const;

 protected:
  Node();
  void insertChild(Node* child, int z);
  void detachChild(Node* child, size_t index, bool cleanup);

 private:
  void visitChild(size_t i);

  // What every frame reads (visiting, moving, fading) comes first, beside
  // the reference count.
  int localZOrder_ = 0;
  std::vector<Node*> children_;  // retained, sorted by (z, arrival)
  Node* parent_ = nullptr;
  Vec2 position_;
  bool visible_ = true;
  uint8_t realOpacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  bool running_ = false;
  bool detaching_ = false;
  bool ignoreAnchorPointForPosition_ = false;

  unsigned int orderOfArrival_ = 0;
  int tag_ = INVALID_TAG;
  std::string name_;
  void* userData_ = nullptr;
  Ref* userObject_ = nullptr;

  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1.f;
  float scaleY_ = 1.f;
  float rotation_ = 0.f;
  float skewX_ = 0.f;
  float skewY_ = 0.f;

  Color3B realColor_ = Color3B::WHITE;
  Color3B displayedColor_ = Color3B::WHITE;

  GLProgram* glProgram_ = nullptr;
  std::function<void()> onEnterCallback_;
  std::function<void()> onExitCallback_;

  Scheduler* scheduler_ = nullptr;
  ActionManager* actionManager_ = nullptr;
};

}  // namespace engine
