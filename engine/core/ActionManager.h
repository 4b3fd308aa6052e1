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
#include <deque>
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
  // A target's actions in the order they were added. The first is kept in
  // the element itself: most nodes run one action, and a frame then reads
  // no second place.
  class Entries {
   public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Entry& operator[](size_t i) { return i == 0 ? first_ : more_[i - 1]; }
    const Entry& operator[](size_t i) const { return i == 0 ? first_ : more_[i - 1]; }
    void push_back(const Entry& entry);
    void erase(size_t i);
    void removeNull();  // drops the entries of actions removed meanwhile
    void clear();

   private:
    Entry first_{nullptr, 0};
    std::vector<Entry> more_;
    size_t size_ = 0;
  };
  struct Element {
    Node* target = nullptr;
    Entries actions;
    bool paused = false;
  };

  Element* find(const Node* target) const;
  Element* newElement(Node* target, bool paused);
  class FetchAhead;
  void detach(Element& element, size_t index);
  void compact();
  void dropIfEmpty(Element* element);

  std::vector<Element*> elements_;  // in the order targets first got an action
  std::unordered_map<const Node*, Element*> byTarget_;
  // Elements live side by side in the pool (a frame walks them in order);
  // a dropped one waits in free_ for the next target.
  std::deque<Element> pool_;
  std::vector<Element*> free_;
  std::vector<Action*> releaseAfterUpdate_;  // removed during the update; capacity kept
  uint64_t frame_ = 0;                       // updates so far
  bool updating_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
