#include "View/UI/UILoginMain.h"

UILoginMain* UILoginMain::create() {
  UILoginMain* window = engine::finishCreate(new UILoginMain(), &UILoginMain::init);
  if (window) window->setName("UILoginMain");
  return window;
}
