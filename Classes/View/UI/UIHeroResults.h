// The result windows of the hero screen, shown on a mask over it: a star-up
// (UIHeroUpStar, "hero_star_add.json": the growth of strength, agility and
// intelligence per level at the old and the new star, after the armature
// "dh_sljj") and a quality-up (UIUpQualityResult, "hero_color_add.json":
// old and new hit points and fight power, and the skill the new colour
// opens). Main thread only.
#pragma once

#include "View/UI/UIScreen.h"

class UIHeroUpStar : public UIScreen {
 public:
  static UIHeroUpStar* create(int heroId);
  void showSelf() { showOnMask(); }
  // True once the values show (the armature has played, or there is none).
  bool isShowingValues() const;

 private:
  UIHeroUpStar() = default;
  bool initWith(int heroId);
  void showValues();
};

class UIUpQualityResult : public UIScreen {
 public:
  static UIUpQualityResult* create(int heroId, double oldHp, int oldFight);
  void showSelf() { showOnMask(); }
  // The skill slot the hero's colour opened (0 when none).
  int getOpenedSlot() const { return openedSlot_; }

 private:
  UIUpQualityResult() = default;
  bool initWith(int heroId, double oldHp, int oldFight);

  int openedSlot_ = 0;
};
