// Base of the game's windows built from one layout file: loads the layout
// once as the window's content, looks widgets up by name (logged when the
// layout lacks one), binds the buttons' touch-ended handlers so that a
// handler may close its own window, latches the requests it sends, and
// shows itself on a mask or where its opener puts it. Replies carry the
// PopUpWindow guard: a closed window is never called back. Main thread
// only.
#pragma once

#include <functional>
#include <string>

#include "Net/NetSocket/NetBase.h"
#include "View/Widget/PopUpWindow.h"
#include "View/Widget/WidgetKit.h"

class UIScreen : public PopUpWindow {
 public:
  engine::ui::Widget* getLayout() const { return layout_; }
  // The named widget of the layout, or null (logged).
  engine::ui::Widget* part(const std::string& name) const;
  template <typename T>
  T* partAs(const std::string& name) const {
    return widgetkit::findAs<T>(layout_, name, owner_.c_str());
  }

  // How the window is taken off the screen: set by whoever showed it (a
  // mask helper, the screen it slid into); without one it leaves its parent.
  void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
  void closeWindow();
  // Shows the window popping in, centred, on a dimming mask on the city root
  // layer (UIManager::showBaseUIWithMask); a tap outside or closeWindow
  // closes it (onClose first, then the closing animation).
  void showOnMask(int zOrder = 999);

 protected:
  // Loads `file` as the window's content; the window takes the layout's
  // size. `owner` names the window in log lines. False (logged) when the
  // file is missing or broken.
  bool initScreen(const char* file, const char* owner);
  // `action` runs when a touch ends on the widget, after the sound, with
  // this window kept alive for the whole handler.
  void onTap(engine::ui::Widget* widget, std::function<void()> action,
             widgetkit::Sound sound = widgetkit::Sound::Click);
  // Sends `request` (through `send`, its building method) with the window's
  // latch: while one is on its way the window sends nothing more (false).
  // The latch opens on the reply, before `onSuccess`, or on a refusal, before
  // `onFailure` (whose answer says whether it told the player itself; null:
  // the request layer's tip). A closed window hears neither.
  bool sendLatched(NetBase& request, const std::function<void()>& send, std::function<void()> onSuccess,
                   std::function<bool()> onFailure = nullptr);
  bool isSending() const { return sending_; }

  engine::ui::Widget* layout_ = nullptr;
  std::string owner_;

 private:
  std::function<void()> closeHandler_;
  bool sending_ = false;
};
