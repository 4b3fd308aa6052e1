// Base of the small windows shown over the others on a mask
// (UIManager::showBaseUIWithMask) that send requests: their replies carry
// the window's guard, and closing the window (its own button or a tap beside
// it) drops them. Main thread only.
#pragma once

#include <memory>

#include "Net/NetSocket/NetHandler.h"
#include "View/Widget/BaseUI.h"

class PopUpWindow : public BaseUI {
 public:
  void onClose() override { callbacks_.revoke(); }

 protected:
  // The closing animation, then the mask goes; onClose() first.
  void close();
  // `button` closes the window with the return sound, or the cancel sound
  // of a dialog's no.
  enum class CloseSound { Return, Cancel };
  void closesOn(engine::ui::Widget* button, CloseSound sound = CloseSound::Return);
  std::weak_ptr<const void> guard() const { return callbacks_.guard(); }
  // A failure callback that enables `button` again and lets the standard
  // tip show; install it with guard().
  static NetFailedCallFunc enableOnFailure(engine::ui::Widget* button);

 private:
  NetCallbackOwner callbacks_;
};
