// Delivers touches and keys to listeners in priority order: fixed
// priorities below zero (ascending), then node-bound listeners from the
// node drawn on top down to the scene (reverse drawing order of the running
// scene), then fixed priorities above zero. Node-bound listeners are asked
// only while their node is in the running scene and not paused.
//
// The dispatcher retains the nodes of its listeners, so a node destroyed
// while a listener is still bound cannot leave a dangling entry; a node that
// binds a listener removes it when it exits (removeEventListenersForTarget
// in onExit). Entries whose node only the dispatcher still holds are
// dropped at the next dispatch. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Node.h"
#include "engine/input/Touch.h"

namespace engine {

class EventDispatcher {
 public:
  static EventDispatcher* getInstance();

  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // `priority` must not be 0 (0 means scene-graph order).
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();
  size_t getListenerCount() const { return entries_.size(); }
  bool hasListenersForTarget(const Node* node) const;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Delivers one touch phase; for BEGAN returns whether any listener
  // claimed the touch, for the others whether any claimer received it.
  bool dispatchTouchEvent(EventTouch::EventCode code, Touch* touch);
  void dispatchKeyboardEvent(KeyCode key, bool pressed);
  // The node of the listener that claimed the last BEGAN touch (null for
  // none or a fixed-priority listener), kept until a touch ends.
  Node* getLastClaimer() const { return lastClaimer_.get(); }

 private:
  EventDispatcher() = default;
  struct Entry {
    RefPtr<EventListener> listener;
    RefPtr<Node> node;  // null for fixed priority
  };
  // Listeners of `type` to ask, in order.
  std::vector<RefPtr<EventListener>> ordered(bool touch);
  void prune();

  std::vector<Entry> entries_;
  unsigned nextOrder_ = 1;
  bool enabled_ = true;
  RefPtr<Node> lastClaimer_;
};

}  // namespace engine
