// Entry points of pieces that live outside the application shell and are
// plugged in when they exist: the battle layers, the level-up window, the
// guide controller and the channel SDK report. An unset hook is skipped
// (battles get an empty placeholder layer, logged). Main thread only.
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
  // FIXME: PVEFightLayer::create + setStage, PVPFightLayer::create and
  // GuideFightLayer::create plug in here once the battle modes exist.
  std::function<engine::Node*(int stage, const std::vector<int>& heroIds,
                              const std::vector<HeroPoolModel*>& rivalHeroes)>
      createPVEFightLayer;
  std::function<engine::Node*(const std::vector<int>& ids, const std::string& text,
                              const std::vector<HeroPoolModel*>& rivalHeroes)>
      createPVPFightLayer;
  std::function<engine::Node*()> createGuideFightLayer;

  // FIXME: UIUseLevelAdd::create(oldLevel, newLevel) once the city's
  // level-up window exists.
  std::function<engine::Node*(int oldLevel, int newLevel)> createLevelUpWindow;

  // FIXME: UINewBee (the guide controller) takes the main city link and the
  // current stage here once it exists.
  std::function<void(UIMainDelegate*)> setGuideMainDelegate;
  std::function<void(int level)> setGuideStage;
  // The role report to the channel SDK ("levelUp"): KQSDK, plugged in by
  // ShellServices::install.
  std::function<void(const std::string& event)> reportRole;
};

ShellHooks& shellHooks();
