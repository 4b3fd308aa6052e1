/*
 * Keeps one Touch per finger id in a process-wide map and turns begin, move, end and cancel calls
 * into dispatcher events on that same object. The widget helpers build on these phases: they
 * search the running scene by name, press at a widget's centre, compare the claiming node with the
 * intended widget, then release. A move, end or cancel for an id that is not in the map does
 * nothing, so a begin has to come first.
 */
#include "engine/input/Input.h"

#include <map>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace input {
namespace {

std::map<int, RefPtr<Touch>>& active() {
  static auto* touches = new std::map<int, RefPtr<Touch>>();
  return *touches;
}

// Depth-first, parent before children, so an outer widget wins over an inner one of the same name.
// With visibleOnly, a hidden node cuts off its whole subtree.
ui::Widget* seek(Node* node, const std::string& name, bool visibleOnly, bool ancestorsVisible) {
  bool visible = ancestorsVisible && node->isVisible();
  if (visibleOnly && !visible) return nullptr;
  if (auto* w = dynamic_cast<ui::Widget*>(node)) {
    if (w->getName() == name) return w;
  }
  for (Node* child : node->getChildren()) {
    if (ui::Widget* found = seek(child, name, visibleOnly, visible)) return found;
  }
  return nullptr;
}

// Either direction counts as a hit: the claimer may be a child inside the widget or a container
// around it. A null claimer, as left by a fixed-priority listener, never matches.
bool related(const Node* a, const Node* b) {
  return a && b && (a == b || a->isAncestorOf(b) || b->isAncestorOf(a));
}

}  // namespace

bool touchBegan(const Vec2& point, int id) {
  auto& touches = active();
  if (touches.count(id)) touchCancelled(id);
  RefPtr<Touch> touch(Touch::create(id, point));
  // The touch is stored whether or not a listener claims it, and stays until it ends or is
  // cancelled.
  touches[id] = touch;
  return EventDispatcher::getInstance()->dispatchTouchEvent(EventTouch::EventCode::BEGAN, touch.get());
}

void touchMoved(const Vec2& point, int id) {
  auto it = active().find(id);
  if (it == active().end()) return;
  // This extra reference keeps the touch alive if a listener ends it, and so erases the map entry,
  // during the dispatch.
  RefPtr<Touch> touch = it->second;
  touch->setTouchInfo(id, point);
  EventDispatcher::getInstance()->dispatchTouchEvent(EventTouch::EventCode::MOVED, touch.get());
}

void touchEnded(const Vec2& point, int id) {
  auto it = active().find(id);
  if (it == active().end()) return;
  RefPtr<Touch> touch = it->second;
  // Erased before the dispatch, so a listener that begins a new touch with this id finds the slot
  // free and its new entry is not removed afterwards.
  active().erase(it);
  touch->setTouchInfo(id, point);
  EventDispatcher::getInstance()->dispatchTouchEvent(EventTouch::EventCode::ENDED, touch.get());
}

void touchCancelled(int id) {
  auto it = active().find(id);
  if (it == active().end()) return;
  RefPtr<Touch> touch = it->second;
  active().erase(it);
  EventDispatcher::getInstance()->dispatchTouchEvent(EventTouch::EventCode::CANCELLED, touch.get());
}

bool tap(const Vec2& point) {
  bool claimed = touchBegan(point);
  touchEnded(point);
  return claimed;
}

bool drag(const Vec2& from, const Vec2& to, int steps) {
  if (steps < 1) steps = 1;
  bool claimed = touchBegan(from);
  // From (0,0) to (80,0) with 8 steps the moves land on x = 10, 20, ... 80, so the release happens
  // where the last move already was.
  for (int i = 1; i <= steps; ++i) touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
  touchEnded(to);
  return claimed;
}

ui::Widget* findWidget(const std::string& name) {
  Scene* scene = Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  if (ui::Widget* w = seek(scene, name, true, true)) return w;
  return seek(scene, name, false, true);
}

bool tapWidget(const std::string& name) {
  ui::Widget* w = findWidget(name);
  if (!w) {
    log("input: no widget \"%s\" in the running scene", name.c_str());
    return false;
  }
  return tapWidget(w);
}

bool tapWidget(ui::Widget* w) {
  if (!w) return false;
  const std::string& name = w->getName();
  if (!w->isAncestorsVisible()) {
    log("input: widget \"%s\" is hidden", name.c_str());
    return false;
  }
  RefPtr<ui::Widget> keep(w);
  Vec2 centre = w->getWorldCenter();
  bool claimed = touchBegan(centre);
  // Must be read between press and release, because the dispatcher keeps the claimer only until a
  // touch ends.
  Node* claimer = EventDispatcher::getInstance()->getLastClaimer();
  bool reached = claimed && related(claimer, w);
  // the release may close what took the touch: its name is read before
  const std::string taker = claimer && !claimer->getName().empty() ? claimer->getName() : "another listener";
  const std::string tapped = name;
  touchEnded(centre);
  if (!reached) {
    log("input: the tap on \"%s\" at (%.1f, %.1f) went to %s", tapped.c_str(), centre.x, centre.y,
        claimed ? taker.c_str() : "nothing");
  }
  return reached;
}

bool typeText(const std::string& fieldName, const std::string& text) {
  auto* field = dynamic_cast<ui::TextField*>(findWidget(fieldName));
  if (!field) {
    log("input: no text field \"%s\" in the running scene", fieldName.c_str());
    return false;
  }
  RefPtr<ui::TextField> keep(field);
  // A hidden field can be found by the lookup above, but tapWidget then refuses it and nothing is
  // typed.
  if (!tapWidget(fieldName) || !field->isAttachedWithIME()) {
    log("input: text field \"%s\" did not take the keyboard", fieldName.c_str());
    return false;
  }
  field->insertText(text);
  field->detachWithIME();
  return true;
}

void pressKey(KeyCode key) {
  EventDispatcher::getInstance()->dispatchKeyboardEvent(key, true);
  EventDispatcher::getInstance()->dispatchKeyboardEvent(key, false);
}

}  // namespace input
}  // namespace engine
