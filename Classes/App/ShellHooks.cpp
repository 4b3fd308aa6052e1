#include "App/ShellHooks.h"

#include "View/UI/UIUseLevelAdd.h"

engine::Node* ShellHooks::createUseLevelAdd(int oldLevel, int newLevel) {
  return UIUseLevelAdd::create(oldLevel, newLevel);
}

ShellHooks& shellHooks() {
  static ShellHooks hooks;
  return hooks;
}
