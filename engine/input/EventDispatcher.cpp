/*
 * Keeps one list of registered listeners and hands touches and key events to them in priority
 * order. Each dispatch takes a fresh ordered copy of the matching listeners, so callbacks may add
 * or remove listeners while it runs; the registered_ flag tells the loop which of them have gone
 * since. A touch is tied to the listeners that accept its beginning, and its later events go to
 * those alone. Entries also hold a reference to their node, so removal takes entries out of the
 * list before releasing them.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Console.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Drawing order: children below zero, the node, then the other children.
void collectDrawOrder(Node* node, std::vector<Node*>* out) {
  // Relies on the children being sorted by z order, since the first loop stops at the first child
  // not below zero. Children at -1, 0 and 2 give: the one at -1, the node, then 0 and 2.
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], out);
  out->push_back(node);
  for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}

}  // namespace

Touch* Touch::create(int id, const Vec2& location) {
  auto* t = new Touch();
  t->setTouchInfo(id, location);
  return finishCreate(t);
}

void Touch::setTouchInfo(int id, const Vec2& location) {
  id_ = id;
  // The first call has no earlier position, so previous and start both equal the location. After
  // (10, 10) and then (15, 10), previous is (10, 10) and start stays there.
  previous_ = started_ ? location_ : location;
  location_ = location;
  if (!started_) {
    start_ = location;
    started_ = true;
  }
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return finishCreate(new EventListenerTouchOneByOne());
}

EventListenerKeyboard* EventListenerKeyboard::create() { return finishCreate(new EventListenerKeyboard()); }

EventDispatcher* EventDispatcher::getInstance() {
  static EventDispatcher* instance = new EventDispatcher();  // lives for the process
  return instance;
}

// A listener can be registered once at a time; a second attempt is logged and changes nothing. The
// entry keeps the node referenced until it is removed or pruned.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) {
    log("EventDispatcher: a scene-graph listener needs a listener and a node");
    return;
  }
  if (listener->registered_) {
    log("EventDispatcher: listener already registered");
    return;
  }
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  listener->order_ = nextOrder_++;
  entries_.push_back(Entry{listener, node});
}

// Negative priorities are asked before the scene's listeners and positive ones after them. Zero is
// refused because it is the value scene-graph listeners carry.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener || priority == 0) {
    log("EventDispatcher: a fixed-priority listener needs a listener and a priority other than 0");
    return;
  }
  if (listener->registered_) {
    log("EventDispatcher: listener already registered");
    return;
  }
  listener->registered_ = true;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->order_ = nextOrder_++;
  entries_.push_back(Entry{listener, nullptr});
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener) return;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->listener.get() == listener) {
      // Released after the list is sound: dropping the node may run its
      // destructor, which may come back here.
      Entry removed = std::move(*it);
      entries_.erase(it);
      // Clearing the flag also makes a dispatch in progress skip this listener, which its ordered
      // copy may still hold.
      removed.listener->registered_ = false;
      removed.listener->node_ = nullptr;
      return;
    }
  }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  std::vector<Entry> removed;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->node.get() == node) {
      it->listener->registered_ = false;
      it->listener->node_ = nullptr;
      removed.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
  // `removed` releases the node references last, after the list is sound.
}

void EventDispatcher::removeAllEventListeners() {
  lastClaimer_ = nullptr;
  std::vector<Entry> removed;
  // The list is empty before any reference is released, so a node destructor that calls back finds
  // nothing left to remove.
  removed.swap(entries_);
  for (auto& e : removed) {
    e.listener->registered_ = false;
    e.listener->node_ = nullptr;
  }
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const {
  for (const auto& e : entries_) {
    if (e.node.get() == node) return true;
  }
  return false;
}

// Drops entries whose node is not running and is referenced by nothing but the entry itself. They
// are moved to `dead` first, so node destructors run after the loop and cannot disturb its
// iterator.
void EventDispatcher::prune() {
  std::vector<Entry> dead;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->node && it->node->getReferenceCount() == 1 && !it->node->isRunning()) {
      it->listener->registered_ = false;
      it->listener->node_ = nullptr;
      dead.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns the listeners of one kind in the order they are asked: negative priorities, scene nodes
// from front to back, then positive priorities. The result holds references, so a listener removed
// by a callback stays alive until the dispatch ends.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(bool touch) {
  prune();
  auto wanted = [touch](EventListener* l) {
    return touch ? dynamic_cast<EventListenerTouchOneByOne*>(l) != nullptr
                 : dynamic_cast<EventListenerKeyboard*>(l) != nullptr;
  };
  // Pointers into entries_ stay valid because the list does not change after prune().
  std::vector<const Entry*> below, above;
  std::unordered_map<Node*, std::vector<const Entry*>> byNode;
  for (const auto& e : entries_) {
    if (!wanted(e.listener.get())) continue;
    if (e.node) {
      byNode[e.node.get()].push_back(&e);
    } else if (e.listener->fixedPriority_ < 0) {
      below.push_back(&e);
    } else {
      above.push_back(&e);
    }
  }
  auto byPriority = [](const Entry* a, const Entry* b) {
    if (a->listener->fixedPriority_ != b->listener->fixedPriority_) {
      return a->listener->fixedPriority_ < b->listener->fixedPriority_;
    }
    // std::sort may reorder equal elements, so registration order settles ties explicitly.
    return a->listener->order_ < b->listener->order_;
  };
  std::sort(below.begin(), below.end(), byPriority);
  std::sort(above.begin(), above.end(), byPriority);

  std::vector<RefPtr<EventListener>> out;
  out.reserve(below.size() + above.size() + byNode.size());
  for (const Entry* e : below) out.push_back(e->listener);
  Scene* scene = Director::getInstance()->getRunningScene();
  if (scene && !byNode.empty()) {
    std::vector<Node*> draw;
    collectDrawOrder(scene, &draw);
    // Walks the drawing order backwards, so what is drawn last, on top, is asked first. Nodes
    // outside the running scene are not reached and get no events.
    for (auto it = draw.rbegin(); it != draw.rend(); ++it) {
      auto found = byNode.find(*it);
      if (found == byNode.end()) continue;
      Node* node = found->first;
      if (!node->isRunning() || node->isPaused()) continue;
      // Listeners of one node keep their registration order, as entries are appended to the list.
      for (const Entry* e : found->second) out.push_back(e->listener);
    }
  }
  for (const Entry* e : above) out.push_back(e->listener);
  return out;
}

// BEGAN is offered to each listener in turn, and returning true from onTouchBegan claims the
// touch. The other codes go to claimers only. The result tells whether at least one listener
// claimed the touch or already had it.
bool EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code, Touch* touch) {
  if (!enabled_ || !touch) return false;
  // Keeps the touch alive even if a callback releases it.
  RefPtr<Touch> keepTouch(touch);
  EventTouch event(code);
  const int id = touch->getID();
  bool delivered = false;
  if (code == EventTouch::EventCode::BEGAN) lastClaimer_ = nullptr;
  for (auto& ref : ordered(true)) {
    auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
    // An earlier callback may have removed or disabled this listener since the copy was made.
    if (!l->registered_ || !l->enabled_) continue;
    event.currentTarget_ = l->node_;
    if (code == EventTouch::EventCode::BEGAN) {
      if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
        // The callback may have removed its own listener, in which case no claim is recorded.
        if (l->registered_) l->claimed_.push_back(id);
        delivered = true;
        lastClaimer_ = l->node_;
        // A swallowing listener hides the touch from those behind it; without swallowing, several
        // can claim the same touch.
        if (l->swallow_) break;
      }
    } else {
      auto claim = std::find(l->claimed_.begin(), l->claimed_.end(), id);
      if (claim == l->claimed_.end()) continue;
      // Erased before the callback, while the iterator is still valid. A move keeps the claim, an
      // end or a cancel gives it up.
      if (code != EventTouch::EventCode::MOVED) l->claimed_.erase(claim);
      delivered = true;
      if (code == EventTouch::EventCode::MOVED && l->onTouchMoved) l->onTouchMoved(touch, &event);
      if (code == EventTouch::EventCode::ENDED && l->onTouchEnded) l->onTouchEnded(touch, &event);
      if (code == EventTouch::EventCode::CANCELLED && l->onTouchCancelled) l->onTouchCancelled(touch, &event);
      if (l->swallow_) break;
    }
    if (event.isStopped()) break;
  }
  if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
    lastClaimer_ = nullptr;
    // Claimers that were not asked (their node left the scene) forget the touch.
    for (auto& e : entries_) {
      if (auto* l = dynamic_cast<EventListenerTouchOneByOne*>(e.listener.get())) {
        // A leftover id would let the listener receive a later touch with the same id that it
        // never accepted.
        l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), id), l->claimed_.end());
      }
    }
  }
  return delivered;
}

// Keys have no claims or swallowing: each enabled listener is called in order until one stops the
// event.
void EventDispatcher::dispatchKeyboardEvent(KeyCode key, bool pressed) {
  if (!enabled_) return;
  EventKeyboard event(key, pressed);
  for (auto& ref : ordered(false)) {
    auto* l = static_cast<EventListenerKeyboard*>(ref.get());
    if (!l->registered_ || !l->enabled_) continue;
    event.currentTarget_ = l->node_;
    if (pressed && l->onKeyPressed) l->onKeyPressed(key, &event);
    if (!pressed && l->onKeyReleased) l->onKeyReleased(key, &event);
    if (event.isStopped()) break;
  }
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// The dispatcher is never destroyed, so without this the listeners and nodes of one test would
// still be held in the next.
const ProcessReset::Registrar kResetEventDispatcher("EventDispatcher", ProcessReset::Stage::Scenes, [] {
  EventDispatcher::getInstance()->removeAllEventListeners();
});
}  // namespace

}  // namespace engine
