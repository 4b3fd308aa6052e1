// The nickname dialog ("change_name.json"): a text field, a random-name
// button, and yes / no. A name of more than 4 bytes is sent with
// "user.modify_nickname"; on success it becomes the player's nickname and
// the dialog closes. Opened from the player window on an animated mask at
// z-order 999. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

class UISetUserNickName : public engine::ui::Widget {
 public:
  // `onChanged` runs after a nickname was stored (the player window's
  // refresh); it must guard itself.
  static UISetUserNickName* create(std::function<void()> onChanged);
  bool init() override;

  // Names of this many bytes or fewer are refused (system prompt 16).
  static constexpr size_t kShortestRefused = 4;

  bool isBusy() const { return busy_; }

 private:
  void onTouchRandom(engine::Ref* sender, TouchEventType type);
  void onTouchYes(engine::Ref* sender, TouchEventType type);
  void onTouchNo(engine::Ref* sender, TouchEventType type);
  void release();
  void close();

  std::function<void()> onChanged_;
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* field_ = nullptr;
  engine::ui::Widget* yesButton_ = nullptr;
  bool busy_ = false;
  NetCallbackOwner owner_;
};
