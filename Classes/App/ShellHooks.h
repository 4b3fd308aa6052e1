// Entry points of pieces that live outside the application shell and are
// plugged in when they exist: the expedition and arena battle layers, the
// level-up window and the channel SDK's report. An unset hook is
// skipped (battles get an empty placeholder layer, logged). A fresh
// ShellHooks holds every piece that has landed; tests may put their own
// in. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class HeroPoolModel;

struct ShellHooks {
  // Battle layers (autoreleased nodes, null when the battle cannot be set
  // up) of the expedition (PVEFightLayer) and the arena (PVPFightLayer,
  // against the rival `text` names).
  std::function<engine::Node*(int stage, const std::vector<int>& heroIds,
                              const std::vector<HeroPoolModel*>& rivalHeroes)>
      createPVEFightLayer = createPveFightLayer;
  std::function<engine::Node*(const std::vector<int>& ids, const std::string& text,
                              const std::vector<HeroPoolModel*>& rivalHeroes)>
      createPVPFightLayer = createPVPFight;

  // The level-up window (UIUseLevelAdd).
  std::function<engine::Node*(int oldLevel, int newLevel)> createLevelUpWindow = createUseLevelAdd;

  // The role report to the channel SDK ("levelUp"): KQSDK, plugged in by
  // ShellServices::install.
  std::function<void(const std::string& event)> reportRole;

  static engine::Node* createPVPFight(const std::vector<int>& heroIds, const std::string& rivalUsername,
                                      const std::vector<HeroPoolModel*>& rivalHeroes);
  static engine::Node* createUseLevelAdd(int oldLevel, int newLevel);
  static engine::Node* createPveFightLayer(int stage, const std::vector<int>& heroIds,
                                           const std::vector<HeroPoolModel*>& rivalHeroes);
};

ShellHooks& shellHooks();
