#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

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
  if (!element) {
    element = new Element();
    element->target = target;
    element->paused = paused;
    elements_.push_back(element);
    byTarget_[target] = element;
  }
  action->retain();
  // During an update frame_ is that update's: the action waits for the next.
  element->actions.push_back({action, frame_});
  action->startWithTarget(target);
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
  element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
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
  if (!updating_) compact();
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
  if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t i = element->actions.size(); i-- > 0;) {
    Action* a = element->actions[i].action;
    if (a && a->getTag() == tag) detach(*element, i);
  }
  if (!updating_) compact();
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
    compact();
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
  for (const auto& entry : element->actions) {
    if (entry.action && entry.action->getTag() == tag) return entry.action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (!element) return 0;
  return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                           [](const Entry& e) { return e.action != nullptr; }));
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

void ActionManager::compact() {
  needsCompact_ = false;
  for (size_t i = 0; i < elements_.size();) {
    Element* e = elements_[i];
    e->actions.erase(std::remove_if(e->actions.begin(), e->actions.end(),
                                    [](const Entry& entry) { return entry.action == nullptr; }),
                     e->actions.end());
    if (e->actions.empty() || !e->target) {
      if (e->target) byTarget_.erase(e->target);
      elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(i));
      delete e;
    } else {
      ++i;
    }
  }
}

void ActionManager::update(float dt) {
  updating_ = true;
  ++frame_;
  const size_t count = elements_.size();  // targets added now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Element* element = elements_[i];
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
