// The city's head info ("user_head.json"): head picture, VIP level,
// nickname and level; tapping it opens the player window, the sign-in
// button asks the server's time and then opens the sign-in window. Created
// by UIMain and shown on GameLayer at z-order 1. Main thread only.
#pragma once

#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

class UIUserInfo : public engine::ui::Widget {
 public:
  static UIUserInfo* create();
  bool init() override;
  void onEnter() override;

  // Head picture, VIP level, nickname and level from UserPool.
  void refresh();
  // True while the sign-in button's time request is out.
  bool isBusy() const { return busy_; }

  engine::ui::Widget* getTouchPanel() const { return touchPanel_; }
  engine::ui::Widget* getSignInButton() const { return signInButton_; }

 private:
  void onTouchHead(engine::Ref* sender, TouchEventType type);
  void onTouchSignIn(engine::Ref* sender, TouchEventType type);

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* headPanel_ = nullptr;
  engine::ui::Widget* touchPanel_ = nullptr;
  engine::ui::Widget* signInButton_ = nullptr;
  engine::ui::Widget* vipLevel_ = nullptr;
  engine::ui::Widget* nickname_ = nullptr;
  engine::ui::Widget* level_ = nullptr;
  bool busy_ = false;
  NetCallbackOwner owner_;
};
