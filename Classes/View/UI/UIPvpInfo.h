// The rules window ("pvp_info.json"): tab 0 the arena's rules with the
// daily reward of the player's current rank (the pvp_day_rank_reward row of
// the place, within max_reward_rank), tab 1 the expedition's rules. Shown on
// a mask by the arena and the expedition screens; its close button takes
// it away. Main thread only.
#pragma once

#include <vector>

#include "engine/ui/Widget.h"

class UIPvpInfo : public engine::ui::Widget {
 public:
  static constexpr int kArenaTab = 0;
  static constexpr int kExpeditionTab = 1;
  static constexpr int kRewardSlots = 5;

  // Null when the layout cannot be loaded (logged); another tab number
  // shows the arena.
  static UIPvpInfo* create(int tab);

  struct Reward {
    int type = 0;
    int id = 0;
    int count = 0;
  };
  // The daily reward of a place (1 the best): nothing beyond
  // max_reward_rank or past the last row.
  static std::vector<Reward> dailyReward(int place);

  int getTab() const { return tab_; }
  const std::vector<Reward>& getShownReward() const { return shown_; }
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  UIPvpInfo() = default;
  bool initWithTab(int tab);
  void showArena();

  engine::ui::Widget* root_ = nullptr;
  int tab_ = kArenaTab;
  std::vector<Reward> shown_;
};
