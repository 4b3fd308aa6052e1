#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::Entries::push_back(const Entry& entry) {
  if (size_ == 0) {
    first_ = entry;
  } else {
    more_.push_back(entry);
  }
  ++size_;
}

void ActionManager::Entries::erase(size_t i) {
  if (i >= size_) return;
  if (i == 0) {
    if (!more_.empty()) {
      first_ = more_.front();
      more_.erase(more_.begin());
    }
  } else {
    more_.erase(more_.begin() + static_cast<std::ptrdiff_t>(i - 1));
  }
  --size_;
}

void ActionManager::Entries::removeNull() {
  size_t kept = 0;
  for (size_t i = 0; i < size_; ++i) {
    if ((*this)[i].action) (*this)[kept++] = (*this)[i];
  }
  size_ = kept;
  more_.resize(kept > 0 ? kept - 1 : 0);
}

void ActionManager::Entries::clear() {
  size_ = 0;
  more_.clear();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    log("ActionManager::addAction: null action or target");
    return;
  }
  if (action->getOriginalTarget() != nullptr && action->getTarget() != nullptr) {
    log("ActionManager::addAction: action already running on another node; use clone()");
    return;
  }
  Element* element = find(target);
  if (!element) element = newElement(target, paused);
  action->retain();
  // During an update frame_ is that update's: the action waits for the next.
  element->actions.push_back({action, frame_});
  action->startWithTarget(target);
}

ActionManager::Element* ActionManager::newElement(Node* target, bool paused) {
  Element* element;
  if (free_.empty()) {
    pool_.emplace_back();
    element = &pool_.back();
  } else {
    element = free_.back();
    free_.pop_back();
  }
  element->target = target;
  element->paused = paused;
  elements_.push_back(element);
  byTarget_[target] = element;
  return element;
}

void ActionManager::detach(Element& element, size_t index) {
  Action* action = element.actions[index].action;
  if (!action) return;
  if (updating_) {
    element.actions[index].action = nullptr;
    needsCompact_ = true;
    action->stop();
    releaseAfterUpdate_.push_back(action);
    return;
  }
  element.actions.erase(index);
  action->stop();
  action->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Element* element = find(action->getOriginalTarget());
  if (!element) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i].action == action) {
      detach(*element, i);
      break;
    }
  }
  if (!updating_) dropIfEmpty(element);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    Action* a = element->actions[i].action;
    if (a && a->getTag() == tag) {
      detach(*element, i);
      break;
    }
  }
  if (!updating_) dropIfEmpty(element);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = element->actions.size(); i-- > 0;) {
    Action* a = element->actions[i].action;
    if (a && a->getTag() == tag) detach(*element, i);
  }
  if (!updating_) dropIfEmpty(element);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = element->actions.size(); i-- > 0;) detach(*element, i);
  if (updating_) {
    // Forget the target now: it may be destroyed, and a new node at the same
    // address must not inherit this element's pause state.
    byTarget_.erase(target);
    element->target = nullptr;
    needsCompact_ = true;
  } else {
    dropIfEmpty(element);
  }
}

void ActionManager::removeAllActions() {
  std::vector<Node*> targets;
  for (auto* e : elements_) {
    if (e->target) targets.push_back(e->target);
  }
  for (auto* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    Action* a = element->actions[i].action;
    if (a && a->getTag() == tag) return a;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (!element) return 0;
  size_t n = 0;
  for (size_t i = 0; i < element->actions.size(); ++i) n += element->actions[i].action != nullptr;
  return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t n = 0;
  for (auto* e : elements_) {
    if (e->target) n += getNumberOfRunningActionsInTarget(e->target);
  }
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* element = find(target);
  return element && element->paused;
}

void ActionManager::dropIfEmpty(Element* element) {
  if (!element->actions.empty() && element->target) return;
  auto it = std::find(elements_.begin(), elements_.end(), element);
  if (it == elements_.end()) return;  // dropped already
  elements_.erase(it);
  if (element->target) byTarget_.erase(element->target);
  element->target = nullptr;
  element->actions.clear();
  element->paused = false;
  free_.push_back(element);
}

void ActionManager::compact() {
  needsCompact_ = false;
  size_t kept = 0;
  for (Element* e : elements_) {
    e->actions.removeNull();
    if (e->actions.empty() || !e->target) {
      if (e->target) byTarget_.erase(e->target);
      e->target = nullptr;
      e->actions.clear();
      e->paused = false;
      free_.push_back(e);
    } else {
      elements_[kept++] = e;
    }
  }
  elements_.resize(kept);
}

// A frame of many small actions waits on memory, not arithmetic: each step
// follows pointers from the target's action down to its running part and
// the node. While one target steps, the objects of later ones are asked
// for: a target's node and action kStride * kLevels targets ahead, then
// every kStride targets nearer the running inner action of the one asked
// for before, so all are at hand when it steps. Only live objects are
// read: a listed action is retained until the update ends, and its running
// inner action is held by it.
class ActionManager::FetchAhead {
 public:
  explicit FetchAhead(const std::vector<Element*>& elements, size_t count)
      : elements_(elements), count_(count) {}
  void before(size_t i) {
    if (i + kSpan < count_) {
      const Element* e = elements_[i + kSpan];
      const Action* a = e->actions.empty() ? nullptr : e->actions[0].action;
      __builtin_prefetch(e->target);
      __builtin_prefetch(a);
      ring_[(i + kSpan) % kRing] = a;
    }
    for (size_t level = 1; level < kLevels; ++level) {
      const size_t at = i + kStride * (kLevels - level);
      if (at >= count_) continue;
      const Action*& a = ring_[at % kRing];
      if (!a) continue;
      a = a->getRunningInner();
      if (!a) continue;
      // Compositions and moves are larger than a cache line.
      __builtin_prefetch(a);
      __builtin_prefetch(reinterpret_cast<const char*>(a) + 64);
    }
  }

 private:
  static constexpr size_t kLevels = 3;
  static constexpr size_t kStride = 3;
  static constexpr size_t kSpan = kLevels * kStride;
  static constexpr size_t kRing = 16;  // more than kSpan: a slot is reused only after its target stepped
  const std::vector<Element*>& elements_;
  const size_t count_;
  const Action* ring_[kRing] = {};
};

void ActionManager::update(float dt) {
  updating_ = true;
  ++frame_;
  const size_t count = elements_.size();  // targets added now wait for the next frame
  FetchAhead fetch(elements_, count);
  for (size_t i = 0; i < count; ++i) {
    Element* element = elements_[i];
    fetch.before(i);
    // A target destroyed earlier in this frame is forgotten (null): its
    // pointer must not be touched.
    if (element->paused || !element->target) continue;
    // Keeps the node alive through actions that remove it from its parent;
    // taken before its first step.
    RefPtr<Node> keep;
    for (size_t k = 0; k < element->actions.size(); ++k) {
      Action* action = element->actions[k].action;
      if (!action || element->actions[k].addedFrame == frame_) continue;
      if (!keep) keep = element->target;
      action->step(dt);
      // The step may have removed this action or all of them, or added more;
      // a removed action is not released before the end of the update, so
      // its address still names it.
      if (element->actions[k].action == action && action->isDone()) detach(*element, k);
      if (element->paused) break;  // the node paused itself
    }
  }
  updating_ = false;
  // Releasing may destroy actions whose destructors touch the manager.
  std::vector<Action*> released;
  released.swap(releaseAfterUpdate_);
  for (Action* action : released) action->release();
  released.clear();
  if (releaseAfterUpdate_.empty()) releaseAfterUpdate_.swap(released);
  if (needsCompact_) compact();
}

}  // namespace engine
