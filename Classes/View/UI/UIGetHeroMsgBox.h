// The summon box of a hero whose fragments are complete
// ("hero_touxiang_exp_add.json"): the hero and the gold of its star-0 row;
// confirming sends "hero.create" and presents the new hero's card. Shown on
// a mask over the hero list. Main thread only.
#pragma once

#include <functional>

#include "View/UI/UIScreen.h"

class UIGetHeroMsgBox : public UIScreen {
 public:
  static UIGetHeroMsgBox* create(int heroId);
  void showSelf() { showOnMask(); }
  // Runs after the server confirmed the summon (the owner refreshes).
  void setSummonedCallback(std::function<void()> callback) { summoned_ = std::move(callback); }
  int getGold() const { return gold_; }

 private:
  UIGetHeroMsgBox() = default;
  bool initWith(int heroId);
  void onYes();

  int heroId_ = -1;
  int gold_ = 0;
  std::function<void()> summoned_;
};
