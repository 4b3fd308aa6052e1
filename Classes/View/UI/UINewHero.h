// The new-hero window ("new_hero.json"): a hero that has just joined, or
// whose fragments a draw has just completed, with its card picture, name,
// stars, description and a line that depends on how it came (a draw, or the
// guide and a summon). Its ok button closes the presentation it sits in (the
// window's parent) and then tells `setOnClosed`'s callback. Made by the hero
// card presentation and the draw result window. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

class UINewHero : public engine::ui::Widget {
 public:
  // How the hero came: a draw, or the guide and a summon.
  enum TextMode { kTextModeDraw = 1, kTextModeGuide = 2 };

  // Null (logged) when the layout cannot be loaded.
  static UINewHero* create(int heroId);
  void setTextMode(int mode);
  int getTextMode() const { return textMode_; }
  // Called once the window has closed.
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

  int getHeroId() const { return heroId_; }
  engine::ui::Widget* getRoot() const { return root_; }
  // Stars shown: the owned hero's, else those it joins with.
  int getStars() const { return stars_; }

 private:
  UINewHero() = default;
  bool initWithHero(int heroId);
  void showStars();
  void onTouchOkButton();

  int heroId_ = -1;
  int textMode_ = kTextModeDraw;
  int stars_ = 1;
  engine::ui::Widget* root_ = nullptr;  // child
  std::function<void()> onClosed_;
};
