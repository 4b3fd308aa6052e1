// Toasts: a short text on a dark strip in the middle of the screen that
// fades away by itself. Every refusal the player meets is one of these.
// One toast shows at a time; one asked for meanwhile waits its turn and shows
// once the one before has gone, in the order asked. A text already showing
// or already waiting is not queued again (a repeated refusal shows once), and
// at most kMaxWaiting wait: beyond that the oldest waiting one is dropped
// (logged). Process-wide singleton; main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

class MsgTips {
 public:
  static MsgTips* getInstance();

  static constexpr size_t kMaxWaiting = 4;

  void showMsgTips(const std::string& text) { showMsgTips(text, 1.0f); }
  // Shown for `seconds` (now, or when its turn comes), then faded out over
  // 0.3 s and removed.
  void showMsgTips(const std::string& text, float seconds);

  // True while a toast is on screen.
  bool isShowing() const { return showing_; }
  // The texts waiting their turn, first first.
  std::deque<std::string> waiting() const;

  // Drops the waiting toasts (the one on screen stays until it fades).
  void clear();

  MsgTips(const MsgTips&) = delete;
  MsgTips& operator=(const MsgTips&) = delete;

 private:
  struct Tip {
    std::string text;
    float seconds;
  };
  MsgTips() = default;
  // Puts `tip` on screen; false (logged) when there is no scene.
  bool show(const Tip& tip);
  // The one on screen has gone: the next waiting one, if any, takes its turn.
  void showNext();

  bool showing_ = false;
  std::string showingText_;
  std::deque<Tip> waiting_;
  // Bumped by every toast put on screen, so the end of an old one (whose
  // actions may outlive a scene) never ends a newer one.
  unsigned generation_ = 0;
};
