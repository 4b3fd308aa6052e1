#include "View/UI/UIMain.h"

UIMain* UIMain::create() {
  UIMain* window = engine::finishCreate(new UIMain(), &UIMain::init);
  if (window) window->setName("UIMain");
  return window;
}
