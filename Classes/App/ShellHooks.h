// Entry points of pieces that live outside the application shell and are
// plugged in when they exist: the battle layers, the level-up window, the
// guide controller and the channel SDK report. An unset hook is skipped with a log line (battles get an
// empty placeholder layer). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class HeroPoolModel;
class UIMainDelegate;

struct ShellHooks {
  // Battle layers (autoreleased nodes) of the expedition, the arena and the
  // first battle.
  std::function<engine::Node*(int stage, const std::vector<int>& heroIds,
                              const std::vector<HeroPoolModel*>& rivalHeroes)>
      createPVEFightLayer;
  std::function<engine::Node*(const std::vector<int>& ids, const std::string& text,
                              const std::vector<HeroPoolModel*>& rivalHeroes)>
      createPVPFightLayer;
  std::function<engine::Node*()> createGuideFightLayer;

  // UIUseLevelAdd::create(oldLevel, newLevel).
  std::function<engine::Node*(int oldLevel, int newLevel)> createLevelUpWindow;

  // Guide controller: the main city link and the current stage.
  std::function<void(UIMainDelegate*)> setGuideMainDelegate;
  std::function<void(int level)> setGuideStage;
  // Channel SDK role report ("levelUp", "enterServer").
  std::function<void(const std::string& event)> reportRole;
};

ShellHooks& shellHooks();
