// A ranked player's card ("rank_info.json"): level, name, place, the
// portraits of up to five heroes of its team and their fight power. Opened
// on a mask from the rankings and from the arena's rival heads; it copies
// what it shows, so a later reply refilling the pools changes nothing on
// it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

class PVPUserModel;

class UIPvpRankInfo : public engine::ui::Widget {
 public:
  static constexpr int kHeroSlots = 5;

  // The player holding `rank` (counted from 0) in the arena top list, else
  // among the offered rivals; null (logged) when neither holds it.
  static UIPvpRankInfo* create(int rank);
  static UIPvpRankInfo* create(const PVPUserModel& player);

  const std::vector<int>& getShownHeroes() const { return shownHeroes_; }
  int getFight() const { return fight_; }
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  UIPvpRankInfo() = default;
  bool initWith(const PVPUserModel& player);

  engine::ui::Widget* root_ = nullptr;
  std::vector<int> shownHeroes_;
  int fight_ = 0;
};
