// The window stack of the city: pushing a full-screen window hides the one
// below it, popping shows it again. Every window sits in a container (a
// backdrop picture plus a modal mask) under `GameLayer`. The bottom entry is
// the city's own window. Also shows and closes windows outside the stack,
// with or without a mask. Process-wide singleton; main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class BaseUI;

// One stack entry: the container `pushUI` made, and whether the next
// replacing push may remove it.
struct UIInfo {
  UIInfo(engine::Node* container, bool replaceable);
  engine::RefPtr<engine::Node> container;
  bool replaceable;
};

class UIManager {
 public:
  static UIManager* getInstance();

  // Hides the top window (or removes it when `replace` is set and it is
  // replaceable), wraps `window` in a container with a mask and adds it to
  // `GameLayer` at `z`. The container takes the window's tag.
  void pushUI(engine::Node* window, int z, bool replace);
  void pushUI(engine::Node* window, int z) { pushUI(window, z, false); }
  void pushUI(engine::Node* window) { pushUI(window, 1); }

  // Removes the top window and shows the one below; with fewer than two
  // entries left the city's side menu opens.
  void popUI();
  bool removeLastOne();
  // Pops down to the bottom window and shows it; the side menu closes.
  void goMainLayer();
  // Forgets every entry without touching a node (the city is going away).
  void clear();
  // True with fewer than two entries (only the city's own window).
  bool isUICacheEmpty() const { return stack_.size() < 2; }
  size_t getStackSize() const { return stack_.size(); }
  // The pushed window with `tag`, or null.
  engine::Node* getPushUIByTag(int tag) const;

  // Outside the stack.
  void showUI(engine::Node* window, int z);
  void closeUI(engine::Node* window);
  void showUIWithMask(engine::Node* window, int z, bool animated);
  void closeUIWithMask(engine::Node* window, bool animated);
  // A pop-up window centred on the screen, on an animated mask at `z`: a
  // tap beside it calls its onClose() and closes it. Closing it from the
  // window (closeBaseUIWithMask) calls onClose() too.
  void showBaseUIWithMask(BaseUI* window, int z);
  void closeBaseUIWithMask(BaseUI* window);

  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

 private:
  UIManager() = default;
  std::vector<std::unique_ptr<UIInfo>> stack_;
};
