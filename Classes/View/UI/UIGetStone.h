// Where a hero's fragments drop ("add_star.json"): the fragment with the
// count owned / needed for the hero's next step (the summon for a hero not
// owned, else the next star) and up to three campaign check points that
// drop it. On a mask over the hero list, or slid in beside the hero info
// of the detail screen. Main thread only.
#pragma once

#include <vector>

#include "View/UI/UIScreen.h"

class UIGetStone : public UIScreen {
 public:
  static UIGetStone* create(int heroId);
  void showSelf() { showOnMask(); }
  const std::vector<int>& getSources() const { return sources_; }

 private:
  UIGetStone() = default;
  bool initWith(int heroId);

  std::vector<int> sources_;
};
