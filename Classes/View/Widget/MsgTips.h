// Toasts: a short text on a dark strip in the middle of the screen that
// fades away by itself. Every refusal the player meets is one of these.
// One toast at a time: while one shows, another is not shown (it is logged
// instead, so that overlapping texts never pile up in the middle of the
// screen). Process-wide singleton; main thread only.
#pragma once

#include <string>

class MsgTips {
 public:
  static MsgTips* getInstance();

  void showMsgTips(const std::string& text) { showMsgTips(text, 1.0f); }
  // Shown for `seconds`, then faded out over 0.3 s and removed.
  void showMsgTips(const std::string& text, float seconds);

  // True while a toast is on screen.
  bool isShowing() const { return showing_; }

  MsgTips(const MsgTips&) = delete;
  MsgTips& operator=(const MsgTips&) = delete;

 private:
  MsgTips() = default;
  bool showing_ = false;
};
