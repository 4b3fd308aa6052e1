// The level-up window ("user_level_add.json"): old and new player level,
// energy, energy limit and highest hero level, and the new level's two
// lines of text. Shown by GameLayer::showUserLvUpUI (through the shell's
// level-up hook) on an animated mask on the running scene. Main thread
// only.
#pragma once

#include "engine/ui/Widget.h"

class UIUseLevelAdd : public engine::ui::Widget {
 public:
  static UIUseLevelAdd* create(int oldLevel, int newLevel);
  bool init() override;

  // The energy before the rise: today's energy minus the "add_energy" of
  // every level gained (oldLevel + 1 … newLevel), never below 0.
  static int energyBefore(int energyNow, int oldLevel, int newLevel);

  int getOldLevel() const { return oldLevel_; }
  int getNewLevel() const { return newLevel_; }

 private:
  int oldLevel_ = 0;
  int newLevel_ = 0;
};
