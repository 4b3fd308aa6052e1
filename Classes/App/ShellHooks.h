// Entry points of pieces that live outside the application shell and are
// plugged in when they exist: the expedition and arena battle layers, the
// level-up window and the channel SDK report. An unset hook is skipped
// (battles get an empty placeholder layer, logged); tests may put their own
// in. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class HeroPoolModel;

// The arena battle (PVPFightLayer::create): the arena hook's default.
engine::Node* createArenaBattleLayer(const std::vector<int>& heroIds, const std::string& rivalUsername,
                                     const std::vector<HeroPoolModel*>& rivalHeroes);

struct ShellHooks {
  // Battle layers (autoreleased nodes) of the expedition and the arena; null
  // when the battle cannot start.
  // FIXME: PVEFightLayer::create + setStage plug in here once the
  // expedition's battle exists.
  std::function<engine::Node*(int stage, const std::vector<int>& heroIds,
                              const std::vector<HeroPoolModel*>& rivalHeroes)>
      createPVEFightLayer;
  std::function<engine::Node*(const std::vector<int>& ids, const std::string& text,
                              const std::vector<HeroPoolModel*>& rivalHeroes)>
      createPVPFightLayer = createArenaBattleLayer;

  // FIXME: UIUseLevelAdd::create(oldLevel, newLevel) once the city's
  // level-up window exists.
  std::function<engine::Node*(int oldLevel, int newLevel)> createLevelUpWindow;

  // The role report to the channel SDK ("levelUp"): KQSDK, plugged in by
  // ShellServices::install.
  std::function<void(const std::string& event)> reportRole;
};

ShellHooks& shellHooks();
