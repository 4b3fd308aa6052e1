// The new-hero window ("new_hero.json"): a hero that has just joined, with
// its card picture, name and a line that depends on how it came (a draw, or
// the guide and a summon). Its ok button closes the presentation it sits in
// (the window's parent). Made by the hero card presentation and the draw
// hall. Main thread only.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

class UINewHero : public engine::ui::Widget {
 public:
  // How the hero came: a draw, or the guide and a summon.
  enum TextMode { kTextModeDraw = 1, kTextModeGuide = 2 };

  // Null (logged) when the layout cannot be loaded.
  static UINewHero* create(int heroId);
  void setTextMode(int mode);

  int getHeroId() const { return heroId_; }
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  UINewHero() = default;
  bool initWithHero(int heroId);
  void onTouchOkButton();

  int heroId_ = -1;
  engine::ui::Widget* root_ = nullptr;  // child
};
