// What the network layer needs from the screens: the loading overlay shown
// while a request is out, the floating error tips and the way back to the
// login scene. The window manager and the scene switcher implement it and
// install it with NetUi::setDelegate; without a delegate the overlay is the
// stock UINetLoading and tips only reach the log. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

// One shown loading overlay (UINetLoading on the running scene).
class NetLoadingOverlay {
 public:
  virtual ~NetLoadingOverlay() = default;
  // Shows the animation and restarts the 5-second phase before the retry
  // button.
  virtual void showLoading() = 0;
  // Removes the overlay from the scene it was added to (with clean-up). May
  // be called after that scene went away.
  virtual void remove() = 0;
};

class NetUiDelegate {
 public:
  virtual ~NetUiDelegate() = default;
  // Adds a new overlay to the running scene at z-order 999; its retry button
  // runs `retry`. The default is UINetLoading (addDefaultLoadingOverlay);
  // returning null also leaves the overlay to that stock one, which itself
  // shows nothing while no scene is running.
  virtual std::unique_ptr<NetLoadingOverlay> addLoadingOverlay(std::function<void()> retry);
  // A floating tip (MsgTips::showMsgTips).
  virtual void showMsgTips(const std::string& text) = 0;
  // Back to a fresh login scene (SceneManager::goLoginScene), which also
  // empties the session id.
  virtual void goLoginScene() = 0;
};

namespace NetUi {
// Non-owning; the delegate lives for the process (or until replaced).
// Replacing it first removes the overlay it may have shown.
void setDelegate(NetUiDelegate* delegate);
NetUiDelegate* getDelegate();
// A UINetLoading on the running scene at z-order 999 (null without a scene).
// The returned overlay holds a counted reference to the node.
std::unique_ptr<NetLoadingOverlay> addDefaultLoadingOverlay(std::function<void()> retry);
}  // namespace NetUi
