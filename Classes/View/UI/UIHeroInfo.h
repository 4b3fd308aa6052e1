// The attribute sheet of an owned hero ("property.json"): every attribute
// with the worn equipment's bonus included, slid in beside the hero info
// when the figure is touched. Main thread only.
#pragma once

#include "View/UI/UIScreen.h"

class UIHeroInfo : public UIScreen {
 public:
  static UIHeroInfo* create(int heroId);

 private:
  UIHeroInfo() = default;
  bool initWith(int heroId);
};
