// The hero card ("hero_picture.json"): the hero's card picture, name and
// description, slid in beside the hero info. Main thread only.
#pragma once

#include "View/UI/UIScreen.h"

class UIHeroPicture : public UIScreen {
 public:
  static UIHeroPicture* create(int heroId);

 private:
  UIHeroPicture() = default;
  bool initWith(int heroId);
};
