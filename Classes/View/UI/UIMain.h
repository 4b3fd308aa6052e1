// The main-city window, bottom of the window stack of the main scene.
// FIXME: placeholder until the city (buildings, top bar, head info, side
// menu, chat) is built; its delegate operations do nothing yet. Its init is
// to show the notice (Notice::showIfChanged, Update/Notice.h) when the
// guide stage is not 1.
#pragma once

#include "App/GameLayerDelegates.h"
#include "engine/core/Node.h"

class UIMain : public engine::Node, public UIMainDelegate {
 public:
  static UIMain* create();

  void setHeadInfoVisible(bool) override {}
  void setTopInfoVisible(bool) override {}
  void setComboBoxVisible(bool) override {}
  void setComboBoxStretch(bool) override {}
  void refreshUserGold() override {}
  void refreshUserCoin() override {}
  void refreshUserEnergy() override {}
  void refreshUserHeadInfo() override {}
  void setChatWinVisible(bool) override {}
  void InitNewbeeLv(int) override {}
  void InitNewbeeThree() override {}
  void NewbeeLevel2() override {}
  void NewbeeLevelId(int) override {}
  void showVipShop() override {}
};
