// A desktop window for the game (SDL2): opens at the frame size with a
// renderer the SDL render device draws into, and turns the window's events
// into the engine's input: the left mouse button is finger 0 (press, drag,
// release), Escape / Backspace / Return / keypad Enter reach the key
// listeners, F12 asks the host for a dump of the UI tree, and typed text goes to the attached text field
// (Backspace deletes, Return ends its input). Created by the desktop host; main thread only. Once a window
// was opened, SDL's video subsystem stays up for the process.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class DesktopWindow {
 public:
  // Null (with `error`) when there is no display or SDL refuses.
  static std::unique_ptr<DesktopWindow> open(const std::string& title, int width, int height,
                                             std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Renderer* getSdlRenderer() const { return renderer_; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }

  enum class Change { None, Minimized, Restored };
  // Delivers every pending event. Returns the last minimise / restore seen.
  Change pumpEvents();
  // The player closed the window (or the desktop asked the program to quit).
  bool isCloseRequested() const { return closeRequested_; }
  // Puts a press and a release of the named key (SDL's key names: "F12",
  // "Escape", "Return") in the window's event queue, as the keyboard does:
  // the next pumpEvents delivers them. False when no key has that name.
  bool pressKey(const std::string& keyName);
  static bool isKeyName(const std::string& keyName);
  // F12 was pressed since the last call.
  bool takeUiTreeRequest() {
    const bool asked = uiTreeRequested_;
    uiTreeRequested_ = false;
    return asked;
  }

 private:
  DesktopWindow() = default;
  void syncTextInput();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
  bool mouseDown_ = false;
  bool textInput_ = false;
  bool closeRequested_ = false;
  bool uiTreeRequested_ = false;
};

}  // namespace engine
