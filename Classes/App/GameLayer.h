// The per-scene container of every window, and the links to the few windows
// that other parts refresh (the main city, the open draw result, the open
// activity and task windows). Process-wide singleton: `reset()` swaps in a
// fresh instance whenever the scene is replaced; the old one leaves with the
// old scene and takes its windows with it. Main thread only.
#pragma once

#include "App/GameLayerDelegates.h"
#include "engine/core/Node.h"

class GameLayer : public engine::Node {
 public:
  // Creates the layer on first use.
  static GameLayer* getInstance();
  // Detaches the current instance from its scene and creates a fresh one.
  static void reset();

  // Non-owning links; each is null while its window is not open.
  UIMainDelegate* getMainDelegate() const { return mainDelegate_; }
  void setMainDelegate(UIMainDelegate* d) { mainDelegate_ = d; }
  UILuckDrawTcDelegate* getLuckDrawTcDelegate() const { return luckDrawTcDelegate_; }
  void setLuckDrawTcDelegate(UILuckDrawTcDelegate* d) { luckDrawTcDelegate_ = d; }
  UIActivityDelegate* getActivityDelegate() const { return activityDelegate_; }
  void setActivityDelegate(UIActivityDelegate* d) { activityDelegate_ = d; }
  UITaskDelegate* getTaskDelegate() const { return taskDelegate_; }
  void setTaskDelegate(UITaskDelegate* d) { taskDelegate_ = d; }

  // Forwarders to the main city; each does nothing while the link is null.
  void showUserHeadInfo();
  void hideUserHeadInfo();
  void showUserInfo();
  void hideUserInfo();
  void showComboBox();
  void hideComboBox();
  void stretchOutComboBox();
  void stretchInComboBox();
  void showChatWin();
  void hideChatWin();
  void refreshUserEnergyUI();
  // Head info, then the VIP shop entry.
  void refreshUserHeadInfo();
  // The main city and, when open, the draw result screen.
  void refreshUserGoldUI();
  void refreshUserCoinUI();

  // Player level rose: refresh the head, then after 0.5 s the level-up
  // window on a mask (z 1000 on the running scene), then after 2 s the
  // guide's level step.
  void showUserLvUpUI(int oldLevel, int newLevel);
  // Back to the main city window, leaving a battle scene if one is pushed.
  void goMainLayer();
  // Guide start for levels 3, 5, 10, 12, 14, 20 and 25 (the guide's
  // level-tour marker, back to the city window, the city's tour entry);
  // others do nothing.
  void doNewbeeLv(int level);

 private:
  GameLayer() = default;
  static GameLayer* create();

  UIMainDelegate* mainDelegate_ = nullptr;
  UILuckDrawTcDelegate* luckDrawTcDelegate_ = nullptr;
  UIActivityDelegate* activityDelegate_ = nullptr;
  UITaskDelegate* taskDelegate_ = nullptr;
};
