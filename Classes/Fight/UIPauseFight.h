// The battle's pause window ("pause_battle.json"): leave the battle,
// continue it, and switch music on and off. A child of the battle HUD,
// hidden until the pause button is touched. Main thread only.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

class UIPauseFight : public engine::ui::Widget {
 public:
  using Callback = engine::ui::Widget::ccWidgetTouchCallback;

  static UIPauseFight* create();
  bool init() override;

  // "back_button" plays the cancel sound and passes every touch event on;
  // "continue_button" plays the click sound and passes them on.
  void setExitCallback(Callback callback) { exitCallback_ = std::move(callback); }
  void setResumeCallback(Callback callback) { resumeCallback_ = std::move(callback); }

  void initMusic();
  void openMusic();
  void closeMusic();
  void onTouchVoiceBtn(engine::Ref* sender, TouchEventType type);
  bool isMusicOn() const { return musicOn_; }

 private:
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* voiceButton_ = nullptr;
  engine::ui::Widget* openLabel_ = nullptr;
  engine::ui::Widget* closedLabel_ = nullptr;
  Callback exitCallback_;
  Callback resumeCallback_;
  bool musicOn_ = true;
};
