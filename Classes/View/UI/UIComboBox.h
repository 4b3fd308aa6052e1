// The city's drop-down side menu ("city_right.json"): the pull button opens
// and closes the menu panel, which scales vertically; its five buttons open
// the heroes, the bag, crafting, tasks and the daily activities. While open
// over another window an invisible mask closes it on a touch elsewhere.
// Takes the guide's side-menu steps. Created by UIMain and shown on
// GameLayer at z-order 999. Main thread only.
#pragma once

#include "engine/ui/Widget.h"

class UIMask;

class UIComboBox : public engine::ui::Widget {
 public:
  static UIComboBox* create();
  bool init() override;

  // Animated: open with an elastic ease (0.6 s), close in 0.1 s. Each does
  // nothing unless the menu is in the other state.
  void open();
  void close();
  // At once.
  void openNow();
  void closeNow();
  bool isOpen() const { return open_; }

  engine::ui::Widget* getPullButton() const { return pullButton_; }
  engine::ui::Widget* getButton(int number) const;
  engine::ui::Widget* getMenuPanel() const { return menu_; }

 private:
  void onTouchPull(engine::Ref* sender, TouchEventType type);
  void onTouchButton(int number, TouchEventType type);
  void pushWindow(engine::Node* window, const char* what);

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* menu_ = nullptr;
  engine::ui::Widget* pullButton_ = nullptr;
  engine::ui::Widget* buttons_[5] = {};
  UIMask* mask_ = nullptr;
  bool open_ = false;
};
