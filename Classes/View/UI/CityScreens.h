// The screens the main city opens that are built elsewhere: one entry per
// screen, which that screen's code fills in when it lands (a fresh
// CityScreens holds every screen that has landed). The city places a
// window as its building or menu button says (pushed, on a mask, at its
// z-order); an empty entry means the screen has not landed yet, and the city
// logs that and stays as it is. Process-wide; main thread only.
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
  // FIXME: UIBattleMap::createNormalUI once the campaign map exists.
  Factory battleMap;
  // FIXME: UICavernsOfTime::create once the check point screens exist.
  Factory cavernsOfTime;
  // The draws, the stores, the bag and the gold exchange: installShopScreens
  // (ShopScreens.h).
  std::function<engine::Node*(bool guide)> cityStore;
  // FIXME: UIHeroTrial::create once the check point screens exist.
  Factory heroTrial;
  // The arena (UIPVP).
  Factory pvp = createPVP;
  // FIXME: UIEqLevelUp::create once the equipment screens exist.
  Factory eqLevelUp;
  // The rankings (UIRank).
  Factory rank = createRank;
  // FIXME: UIVipStore::create once the stores exist.
  Factory vipStore;
  // The mail, task, activity, sign-in and chat windows: installRewardScreens
  // (RewardScreens.h).
  Factory email;
  Factory luckDraw;
  // The expedition (UIPve).
  Factory pve = createPve;

  // Side menu.
  // FIXME: UIHero::create and UICombine::create once the hero and crafting
  // screens exist.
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

  static engine::Node* createPve();
  static engine::Node* createPVP();
  static engine::Node* createRank();
};

CityScreens& cityScreens();
