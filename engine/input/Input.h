// Acting as the player: touches at points, taps on widgets by name, typing
// into text fields and key presses, delivered at once through the event
// dispatcher to the running scene, exactly as platform input would be.
// Tests and the headless host drive every screen through these. Main thread
// only.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace engine {

namespace ui {
class Widget;
}

namespace input {

// The phases of one finger (`id`), in world (design) coordinates. A begin
// while the same finger is down cancels the earlier touch first.
bool touchBegan(const Vec2& point, int id = 0);  // whether a listener claimed it
void touchMoved(const Vec2& point, int id = 0);
void touchEnded(const Vec2& point, int id = 0);
void touchCancelled(int id = 0);

// Press and release at the point.
bool tap(const Vec2& point);
// Press at `from`, `steps` moves to `to`, release there.
bool drag(const Vec2& from, const Vec2& to, int steps = 8);

// First widget of that name in the running scene, depth-first, preferring
// one that is visible with all its ancestors; null when none.
ui::Widget* findWidget(const std::string& name);
// Taps the centre of the named widget. False (logged) when there is no such
// widget, it is hidden, or the touch went to something else (a mask above
// it, another widget on top).
bool tapWidget(const std::string& name);
// The same for a widget in hand (one of several of the same name).
bool tapWidget(ui::Widget* widget);
// Taps the named text field (which attaches the keyboard), types `text` and
// closes the keyboard. False (logged) when the field is missing, not a text
// field, or the tap did not reach it.
bool typeText(const std::string& fieldName, const std::string& text);
// Presses and releases a key.
void pressKey(KeyCode key);

}  // namespace input
}  // namespace engine
