// Interfaces through which `GameLayer` reaches the windows it links to: the
// main city, the open draw-result screen, the open activity window and the
// open task window. The windows implement them; `GameLayer` keeps plain
// non-owning pointers that the windows set and clear.
#pragma once

#include <string>

namespace engine {
class Node;
}

class UIMainDelegate {
 public:
  virtual ~UIMainDelegate() = default;
  virtual void setHeadInfoVisible(bool visible) = 0;
  virtual void setTopInfoVisible(bool visible) = 0;
  virtual void setComboBoxVisible(bool visible) = 0;
  virtual void setComboBoxStretch(bool stretchOut) = 0;
  virtual void refreshUserGold() = 0;
  virtual void refreshUserCoin() = 0;
  virtual void refreshUserEnergy() = 0;
  virtual void refreshUserHeadInfo() = 0;
  virtual void setChatWinVisible(bool visible) = 0;
  virtual void InitNewbeeLv(int level) = 0;
  virtual void InitNewbeeThree() = 0;
  virtual void NewbeeLevel2() = 0;
  virtual void NewbeeLevelId(int levelId) = 0;
  virtual void showVipShop() = 0;
};

class UILuckDrawTcDelegate {
 public:
  virtual ~UILuckDrawTcDelegate() = default;
  virtual void doAmiateEnd(engine::Node* node, int index) = 0;
  virtual void refreshUserCoin() = 0;
  virtual void refreshUserGold() = 0;
};

class UIActivityDelegate {
 public:
  virtual ~UIActivityDelegate() = default;
  virtual void onFinishActivitySuccess(int activityNumber) = 0;
  virtual void refreshActivityList() = 0;
  virtual void closeActivityUI() = 0;
};

class UITaskDelegate {
 public:
  virtual ~UITaskDelegate() = default;
  virtual void onFinishTaskSuccess(const std::string& name, int rewardCount,
                                   const std::string& rewardIcon) = 0;
  virtual void refreshTaskList() = 0;
  virtual void closeSelf() = 0;
};
