// Runs the actions of every node, once per frame, from the scheduler at
// system priority (before any other update). Owned by the Director. Main
// thread only.
//
// Targets are not retained between frames: a node removes its actions when
// it is cleaned up or destroyed. During a target's step the target is
// retained, so an action may remove its own node; an action removed during
// the update is stopped at once but released only after it, so the one
// stepping stays alive. Actions added during a frame first step in the next
// frame; actions removed during a frame do not step again. A frame allocates
// nothing unless actions are added or removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts `action` on `target` (retaining it). An action runs on one node
  // at a time: adding one that is already running elsewhere is refused.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);  // the first with the tag
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Entry {
    Action* action;       // retained; null once removed during a frame
    uint64_t addedFrame;  // the update it was added in (or the last one before)
  };
  struct Element {
    Node* target = nullptr;
    std::vector<Entry> actions;
    bool paused = false;
  };

  Element* find(const Node* target) const;
  void detach(Element& element, size_t index);
  void compact();

  std::vector<Element*> elements_;  // in the order targets first got an action
  std::unordered_map<const Node*, Element*> byTarget_;
  std::vector<Action*> releaseAfterUpdate_;  // removed during the update; capacity kept
  uint64_t frame_ = 0;                       // updates so far
  bool updating_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
