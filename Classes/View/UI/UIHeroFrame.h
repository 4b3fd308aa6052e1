// The cells of the hero list: an owned hero (UIHeroFrame: portrait with
// level and stars, name with its colour plus, level, fight power) and a
// hero not yet owned (UIHeroBrokenFrame: greyed portrait, name, fragments
// owned / needed to summon it on a bar). Both are named after the hero
// ("hero_frame_<id>", "hero_broken_frame_<id>") and report a tap through a
// callback. Built by UIHero; main thread only.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

class TouchHero;

class UIHeroFrame : public engine::ui::Widget {
 public:
  static constexpr float kWidth = 430;
  static constexpr float kHeight = 120;
  using TapCallback = std::function<void(int heroId)>;

  static UIHeroFrame* create(int heroId, TapCallback onTap);
  int getHeroId() const { return heroId_; }
  TouchHero* getPortrait() const { return portrait_; }

 private:
  UIHeroFrame() = default;
  bool initWith(int heroId, TapCallback onTap);

  int heroId_ = -1;
  TouchHero* portrait_ = nullptr;
};

class UIHeroBrokenFrame : public engine::ui::Widget {
 public:
  using TapCallback = std::function<void(int heroId)>;

  static UIHeroBrokenFrame* create(int heroId, TapCallback onTap);
  int getHeroId() const { return heroId_; }
  int getOwnedFragments() const { return owned_; }
  int getNeededFragments() const { return needed_; }

 private:
  UIHeroBrokenFrame() = default;
  bool initWith(int heroId, TapCallback onTap);

  int heroId_ = -1;
  int owned_ = 0;
  int needed_ = 0;
};
