// Entry points of pieces that live outside the application shell and are
// plugged in when they exist: the battle layers, the level-up window, the
// guide controller and the channel SDK's report and exit. An unset hook is
// skipped (battles get an empty placeholder layer, logged). A fresh
// ShellHooks holds every piece that has landed. Main thread only.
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

  // The level-up window (UIUseLevelAdd).
  std::function<engine::Node*(int oldLevel, int newLevel)> createLevelUpWindow = createUseLevelAdd;

  // FIXME: UINewBee (the guide controller) takes the main city link and the
  // current stage here once it exists.
  std::function<void(UIMainDelegate*)> setGuideMainDelegate;
  std::function<void(int level)> setGuideStage;
  // FIXME: KQSDK::setKQSeverUserInfo(event) ("levelUp") once the channel SDK
  // bridge exists.
  std::function<void(const std::string& event)> reportRole;
  // FIXME: GameProxy::Exit with a new VeltoExitCallBack once the channel SDK
  // bridge exists; the city's and the login screen's exit keys call it.
  std::function<void()> startChannelExit;

  static engine::Node* createUseLevelAdd(int oldLevel, int newLevel);
};

ShellHooks& shellHooks();
