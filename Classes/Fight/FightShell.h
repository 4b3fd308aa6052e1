// The battle's links to the application shell: leaving the battle for the
// city and the windows the battle was started from, and toasts. Main thread
// only.
#pragma once

#include <string>

#include "View/UI/UIBattleInfo.h"
#include "View/UI/UIBattleMap.h"

class FightShell {
 public:
  // Window tags of the campaign map and the check point window.
  static constexpr int kMapWindowTag = UIBattleMap::kTag;
  static constexpr int kCheckPointWindowTag = UIBattleInfo::kTag;

  // Back to the main city; then `popWindows` windows are popped from its
  // stack (the formation and check point windows the battle came from).
  static void returnToCity(int popWindows);
  // Back to the check point window (the formation window is popped).
  static void returnToCheckPoint();
  // Back to the campaign map showing the check point (formation and check
  // point windows popped); checkPointId -1 when unknown.
  static void returnToMap(int checkPointId);
  static void showTip(const std::string& text);
};
