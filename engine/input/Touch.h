// Touches, input events and their listeners. A listener is bound either to
// a node (scene-graph priority: the node drawn on top is asked first) or to
// a fixed priority (below zero before every node, above zero after). Main
// thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

// One finger. Locations are in world (design) coordinates, y up.
class Touch : public Ref {
 public:
  static Touch* create(int id, const Vec2& location);
  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  // Moves the touch (the previous location becomes the current one).
  void setTouchInfo(int id, const Vec2& location);

 private:
  Touch() = default;
  int id_ = 0;
  Vec2 location_, previous_, start_;
  bool started_ = false;
};

class Event {
 public:
  enum class Type { TOUCH, KEYBOARD };
  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;
  Type getType() const { return type_; }
  // Stops delivery to the listeners after the current one.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the listener being called (null for fixed priority).
  Node* getCurrentTarget() const { return currentTarget_; }

 private:
  friend class EventDispatcher;
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
  explicit EventTouch(EventCode code) : Event(Type::TOUCH), code_(code) {}
  EventCode getEventCode() const { return code_; }

 private:
  EventCode code_;
};

enum class KeyCode {
  KEY_NONE,
  KEY_BACK,
  KEY_ESCAPE,
  KEY_BACKSPACE,
  KEY_RETURN,
  KEY_ENTER,
  KEY_MENU,
  KEY_SPACE
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
  KeyCode getKeyCode() const { return key_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode key_;
  bool pressed_;
};

class EventListener : public Ref {
 public:
  // A disabled listener is skipped.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registered_; }
  Node* getAssociatedNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }

 protected:
  EventListener() = default;

 private:
  friend class EventDispatcher;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;  // scene-graph priority when set
  int fixedPriority_ = 0;
  unsigned order_ = 0;  // registration order, breaks ties
};

// One touch at a time: a listener claims a touch by returning true from
// onTouchBegan and then receives its moves and its end (or cancel). With
// swallowing, a claimed touch reaches no listener after this one.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() = default;
  bool swallow_ = false;
  std::vector<int> claimed_;  // touch ids
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() = default;
};

}  // namespace engine
