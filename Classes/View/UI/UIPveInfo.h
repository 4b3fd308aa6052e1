// One expedition stage's information ("pve_info.json"): the stage number,
// the rival's head, level and name, and the rival's heroes, greyed when
// they are down (or the stage is passed, with a "lost" label each). Its
// start button, shown only for the current stage, opens the expedition
// formation for the stage; its close button removes it. Shown by UIPve as
// its own child once the stage's rival has arrived; it reads the rival from
// PvePool when it is built. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/ui/Widget.h"

class UIPveDelegate;

class UIPveInfo : public engine::ui::Widget {
 public:
  static constexpr int kHolders = 5;
  static constexpr const char* kNoRivalHeroTip = "对方英雄为空";

  static UIPveInfo* create(int stage, bool passed);
  using engine::ui::Widget::init;
  bool init(int stage, bool passed);

  // Not owned and not used by this window; kept for its creator.
  void setDelegate(UIPveDelegate* delegate) { delegate_ = delegate; }
  UIPveDelegate* getDelegate() const { return delegate_; }

  // The rival's heroes in their holders.
  void doRefreshTouxiang();
  // When a touch on the start or close button ends.
  void onTouchStartBtn();
  void onTouchReturnBtn();

  int getStage() const { return stage_; }
  bool isPassed() const { return passed_; }

 private:
  UIPveInfo() = default;

  // What this window shows of the rival's heroes (copied: the pool's rival
  // may be replaced while the window is open).
  struct RivalHero {
    int heroId, level, star, color, hp;
  };

  UIPveDelegate* delegate_ = nullptr;
  engine::ui::Widget* root_ = nullptr;
  std::array<engine::ui::Widget*, kHolders> holders_{};
  std::vector<RivalHero> rivalHeroes_;
  bool passed_ = false;
  int stage_ = -1;
};
