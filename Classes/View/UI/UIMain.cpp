#include "View/UI/UIMain.h"

UIMain* UIMain::create() {
  auto* window = new UIMain();
  if (!window->init()) {
    delete window;
    return nullptr;
  }
  window->setName("UIMain");
  window->autorelease();
  return window;
}
