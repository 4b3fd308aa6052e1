// The player window ("user_head_info.json"): nickname, account, VIP level,
// level, experience and what the next level needs, the highest hero level,
// the head picture; opens the nickname dialog and the head chooser, and
// switches the music. Opened from the head info on an animated mask at
// z-order 999. Main thread only.
#pragma once

#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

class UISetUserInfo : public engine::ui::Widget {
 public:
  static UISetUserInfo* create();
  bool init() override;

  // Every text and the head picture from the pools.
  void refresh();
  // The music switch: shows the state and sets it (SoundManager).
  void openMusic();
  void closeMusic();

  engine::ui::Widget* getChangeNameButton() const { return changeNameButton_; }

 private:
  void onTouchChangeName(engine::Ref* sender, TouchEventType type);
  void onTouchChangeHead(engine::Ref* sender, TouchEventType type);
  void onTouchClose(engine::Ref* sender, TouchEventType type);
  // What the two dialogs call when they changed something.
  std::function<void()> refresher();

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* headPanel_ = nullptr;
  engine::ui::Widget* changeNameButton_ = nullptr;
  engine::ui::Widget* openVoiceButton_ = nullptr;
  engine::ui::Widget* closedVoiceButton_ = nullptr;
  engine::ui::Widget* openVoiceLabel_ = nullptr;
  engine::ui::Widget* closedVoiceLabel_ = nullptr;
  NetCallbackOwner owner_;
};
