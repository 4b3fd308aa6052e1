// The server chooser ("server_list.json"), opened over the login screen by
// its "Button_13": the server this player entered last ("top_button") and
// the servers of ServerListPool in ascending key order on the ten buttons
// "1_server_button" ... "10_server_button"; further servers are not shown.
// A tap chooses that server through the delegate and closes the chooser;
// "close_button" closes it without a choice. A child of the login screen,
// which is its delegate. Main thread only.
#pragma once

#include "engine/ui/Widget.h"

class UILoginDelegate;

class UIServerList : public engine::ui::Widget {
 public:
  static constexpr int kButtonCount = 10;

  // `delegate` is not owned: the login screen that holds the chooser.
  static UIServerList* create(UILoginDelegate* delegate);
  bool init() override;

  // "top_button": the last server of UserPool's user name, hidden when it
  // has none (or it is no longer listed).
  void showLastLogin();
  void showServerList();
  // A server button released: its tag is the server key.
  void onTouchServerBtn(engine::ui::Widget* button);

 private:
  explicit UIServerList(UILoginDelegate* delegate) : delegate_(delegate) {}
  void close();

  UILoginDelegate* delegate_;
  engine::ui::Widget* topPanel_ = nullptr;
  engine::ui::Widget* serverList_ = nullptr;
  engine::ui::Widget* serverPanel_ = nullptr;
  engine::ui::Widget* topButton_ = nullptr;
  engine::ui::Widget* buttons_[kButtonCount] = {};
};
