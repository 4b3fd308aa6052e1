// Toasts: a short text on a dark strip in the middle of the screen that
// fades away by itself. Every refusal the player meets is one of these.
// A toast asked for while another shows is shown as well, over it; each
// leaves on its own timer. Process-wide singleton; main thread only.
#pragma once

#include <string>

class MsgTips {
 public:
  static MsgTips* getInstance();

  void showMsgTips(const std::string& text) { showMsgTips(text, 1.0f); }
  // Shown for `seconds`, then faded out over 0.3 s and removed.
  void showMsgTips(const std::string& text, float seconds);

  // True while at least one toast is on screen.
  bool isShowing() const { return showing_ > 0; }

  MsgTips(const MsgTips&) = delete;
  MsgTips& operator=(const MsgTips&) = delete;

 private:
  MsgTips() = default;
  int showing_ = 0;
};
