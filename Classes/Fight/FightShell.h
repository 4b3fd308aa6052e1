// The battle's links to the application shell: leaving the battle for the
// city (popping the windows the battle was started from) and toasts. Main
// thread only.
#pragma once

#include <string>

class FightShell {
 public:
  // Back to the main city; then `popWindows` windows are popped from its
  // stack (the formation and check point windows the battle came from).
  static void returnToCity(int popWindows);
  static void showTip(const std::string& text);
};
