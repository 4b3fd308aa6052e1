#include "View/UI/UILoginMain.h"

UILoginMain* UILoginMain::create() {
  auto* window = new UILoginMain();
  if (!window->init()) {
    delete window;
    return nullptr;
  }
  window->setName("UILoginMain");
  window->autorelease();
  return window;
}
