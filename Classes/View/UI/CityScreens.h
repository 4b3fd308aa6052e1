// The screens the main city opens that are built elsewhere: one entry per
// screen, which that screen's code fills in. The city places a window as its
// building or menu button says (pushed, on a mask, at its z-order); an empty
// entry, or a factory that returns null (its layout failed to load), leaves
// the city as it is with a log line. Process-wide; main thread only.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {
class Node;
}

// What the city needs of its chat window: the node a factory returns
// implements this too.
class CityChatWindow {
 public:
  virtual ~CityChatWindow() = default;
  // Channel 1 is the world channel; visible starts its polling, hidden
  // stops it.
  virtual void chatWinVisible(int channel, bool visible) = 0;
  // The window's pull handle reports its touches here.
  virtual void addTouchShowEventCallFunc(engine::ui::Widget::ccWidgetTouchCallback callback) = 0;
};

struct CityScreens {
  using Factory = std::function<engine::Node*()>;
  using Opener = std::function<void()>;

  // Buildings (each returns a new autoreleased window, or null).
  Factory battleMap = createBattleMap;          // the normal campaign map
  Factory hardBattleMap = createHardBattleMap;  // the hard campaign map
  Factory cavernsOfTime = createCavernsOfTime;
  // The draws, the stores, the bag and the gold exchange: installShopScreens
  // (ShopScreens.h).
  std::function<engine::Node*(bool guide)> cityStore;
  Factory heroTrial = createHeroTrial;
  // The arena (UIPVP).
  Factory pvp = createPVP;
  // The equipment star screen: installHeroScreens (HeroScreens.h).
  Factory eqLevelUp;
  // The rankings (UIRank).
  Factory rank = createRank;
  Factory vipStore;
  // The mail, task, activity, sign-in and chat windows: installRewardScreens
  // (RewardScreens.h).
  Factory email;
  Factory luckDraw;
  // The expedition (UIPve).
  Factory pve = createPve;

  // Side menu: the hero list and crafting (installHeroScreens), the bag
  // (installShopScreens).
  Factory hero;
  Factory bag;
  Factory combine;
  // Windows that show themselves.
  Opener openTask;
  Opener openActivity;

  // Head info and top bar.
  Factory signIn;
  Opener openPayGold;

  // The chat window (implements CityChatWindow).
  Factory chatWindow;

  static engine::Node* createBattleMap();
  static engine::Node* createHardBattleMap();
  static engine::Node* createCavernsOfTime();
  static engine::Node* createHeroTrial();
  static engine::Node* createPve();
  static engine::Node* createPVP();
  static engine::Node* createRank();
};

CityScreens& cityScreens();
