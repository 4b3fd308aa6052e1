/*
 * Opens an SDL window with a renderer and translates SDL's event queue into engine input. After
 * open() succeeds, the host calls pumpEvents() repeatedly; it drains the queue, passing touches in
 * design coordinates and sending keys either to the attached text field or to the key listeners.
 * Close and F12 requests are only stored as flags, which the host reads afterwards. pressKey()
 * feeds the same queue, so a simulated key takes the same route as a real one. SDL's text input
 * mode follows whether a text field is attached.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Input.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

// KEY_NONE marks a key the engine doesn't handle; pumpEvents() drops it before reaching a field or
// listener.
KeyCode keyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::KEY_ESCAPE;
    case SDLK_AC_BACK:
      return KeyCode::KEY_BACK;
    case SDLK_BACKSPACE:
      return KeyCode::KEY_BACKSPACE;
    case SDLK_RETURN:
      return KeyCode::KEY_RETURN;
    case SDLK_KP_ENTER:
      return KeyCode::KEY_ENTER;
    case SDLK_MENU:
      return KeyCode::KEY_MENU;
    default:
      return KeyCode::KEY_NONE;
  }
}

// Mouse positions arrive in window coordinates. Until the Director has a render view there is
// nothing to convert with, so the point passes through unchanged.
Vec2 designPoint(int x, int y) {
  RenderView* view = Director::getInstance()->getRenderView();
  Vec2 frame(static_cast<float>(x), static_cast<float>(y));
  return view ? view->convertFramePointToDesign(frame) : frame;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height,
                                                   std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  w->width_ = width;
  w->height_ = height;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    if (error) *error = SDL_GetError();
    return nullptr;  // the destructor quits the video subsystem
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing, so a machine without an accelerated driver can still open the
  // window.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // SDL may begin with text input active once video is up. Stopping it here makes SDL agree with
  // textInput_, which starts false; otherwise syncTextInput() would see no change and leave it on.
  SDL_StopTextInput();
  return w;
}

DesktopWindow::~DesktopWindow() {
  if (textInput_) SDL_StopTextInput();
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL's video stays initialised for the process: quitting it unloads the
  // X11 libraries, whose per-process state would then show as leaks with no
  // owner in the sanitizer builds.
}

void DesktopWindow::syncTextInput() {
  bool want = ui::TextField::getAttachedField() != nullptr;
  // SDL is called only on a change of state, which makes this cheap enough to run after every
  // event.
  if (want == textInput_) return;
  textInput_ = want;
  if (want) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool DesktopWindow::isKeyName(const std::string& keyName) {
  return !keyName.empty() && SDL_GetKeyFromName(keyName.c_str()) != SDLK_UNKNOWN;
}

bool DesktopWindow::pressKey(const std::string& keyName) {
  const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  if (keyName.empty() || key == SDLK_UNKNOWN) return false;
  // Only key events are queued, no SDL_TEXTINPUT, so naming a letter key types nothing into a
  // field.
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    if (SDL_PushEvent(&e) < 0) return false;
  }
  return true;
}

DesktopWindow::Change DesktopWindow::pumpEvents() {
  // A later change overwrites an earlier one: minimised then restored within one call returns
  // Restored.
  Change change = Change::None;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) change = Change::Minimized;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) change = Change::Restored;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          input::touchBegan(designPoint(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion counts as a drag only between a left press and its release; plain hovering is
        // ignored.
        if (mouseDown_) input::touchMoved(designPoint(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // Requires a press seen earlier, so touchEnded always has a matching touchBegan.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          input::touchEnded(designPoint(e.button.x, e.button.y));
        }
        break;
      case SDL_TEXTINPUT:
        if (auto* field = ui::TextField::getAttachedField()) field->insertText(e.text.text);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.keysym.sym == SDLK_F12) {
          // The host's key, not the game's.
          if (e.type == SDL_KEYDOWN && !e.key.repeat) uiTreeRequested_ = true;
          break;
        }
        KeyCode key = keyOf(e.key.keysym.sym);
        if (key == KeyCode::KEY_NONE) break;
        bool pressed = e.type == SDL_KEYDOWN;
        auto* field = ui::TextField::getAttachedField();
        if (field &&
            (key == KeyCode::KEY_BACKSPACE || key == KeyCode::KEY_RETURN || key == KeyCode::KEY_ENTER)) {
          // Editing keys belong to the field while it takes text.
          if (pressed && key == KeyCode::KEY_BACKSPACE) field->deleteBackward();
          if (pressed && key != KeyCode::KEY_BACKSPACE) field->insertText("\n");
          break;
        }
        // Placed after the field's branch on purpose: a held Backspace keeps deleting text, while
        // listeners get one press per key stroke.
        if (e.key.repeat) break;
        EventDispatcher::getInstance()->dispatchKeyboardEvent(key, pressed);
        break;
      }
      default:
        break;
    }
    // An event just handled may have attached or detached a field, so the mode is updated before
    // the next one.
    syncTextInput();
  }
  // Also covers an empty queue, when game code changed the field between two calls.
  syncTextInput();
  return change;
}

}  // namespace engine
