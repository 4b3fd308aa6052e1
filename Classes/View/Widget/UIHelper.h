// Pop-up helpers: put a window on a modal mask (animated or not) that closes
// it when the player taps outside, take it off again, and two small text
// helpers. Every mask helper returns the mask it made; the caller adds it
// to a parent. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}
class BaseUI;
class UIMask;

class UIHelper {
 public:
  // Window in a holder on a dimming mask, popping in; a tap outside closes
  // it with the closing animation.
  static UIMask* addUIToMask(engine::Node* window);
  // As above; a tap outside first calls the window's `onClose()`.
  static UIMask* addBaseUIToMask(BaseUI* window);
  // As above, but a tap outside only calls `callback`; the window stays.
  static UIMask* addUIToMaskWithCallFunc(engine::Node* window, const std::function<void()>& callback);
  // Window directly on a dimming mask; a tap outside removes it at once.
  static UIMask* addUIToMaskNotAnimate(engine::Node* window);
  // The same on an invisible mask.
  static UIMask* addUINotAnimateAndMask(engine::Node* window);

  // For windows shown by the animated helpers: closing animation, then the
  // mask goes.
  static void removeMaskFromUI(engine::Node* window);
  static void removeBaseUIFromMask(BaseUI* window);
  // The window's mask goes at once (shown by any of the helpers); the
  // window lives on to the end of the frame, so its own handler may call it.
  static void removeMaskFromUINotAnimate(engine::Node* window);
  // The mask a helper put the window on (its parent, or its holder's
  // parent), or null.
  static UIMask* maskOf(engine::Node* window);

  // "a/b".
  static std::string getSlashFormatString(int a, int b);
  static std::string getSlashFormatString(const std::string& a, const std::string& b);

  // A name text, followed by "+n" in the colour of `plus` when plus > 0.
  static engine::Node* createNameText(const std::string& name, int plus, int fontSize, bool centred,
                                      const engine::Color3B& colour);
  // Colour of the "+n" text; false for the text's default colour.
  static bool plusColour(int plus, engine::Color3B* colour);

  static constexpr const char* kNameFont = "fonts/FZY4JW--GB1-0.ttf";
};
