// The monthly sign-in: the grid of the month's days ("login.json", one
// "login_day.json" cell a day, five a row), claimed in sequence once per
// calendar day with "user.get_login_reward"; the reward of the day just
// signed (UISignInSuccess, "login_reward.json"), the reward of any other
// day (UIeveryRewardInfo, "head_info.json") and the rules
// (UIRewardExplain, "login_info.json"). The month and today are those of
// the server's date-time received last (LoginTimePool). The city shows the
// window on a mask at z-order 999 once the server's clock is known; the
// pop-ups go on masks of their own. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class ScrollView;
}  // namespace engine::ui

// The day's reward picture (checked for existence) and count.
std::string signInDayPicture(int day);
int signInDayCount(int day);

class UISignInEveryDay : public engine::ui::Widget {
 public:
  using TouchCallback = std::function<void(UISignInEveryDay*, engine::Ref*, TouchEventType)>;
  static constexpr float kSize = 130;

  // `index` 0-based; null (logged) when the layout cannot be loaded.
  static UISignInEveryDay* create(int index, bool isSigned);
  int getThisDayNum() const { return day_; }
  bool isSigned() const { return signed_; }
  // The reward picture passes its touches to `callback` with the cell.
  void addTouchImgEventCallFunc(TouchCallback callback);
  void setInfo();

  engine::ui::ImageView* getPicture() const { return picture_; }

 private:
  UISignInEveryDay() = default;
  bool initWith(int index, bool isSigned);

  int day_ = 1;
  bool signed_ = false;
  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::Widget* vipShow_ = nullptr;
  engine::ui::Widget* okImage_ = nullptr;
  engine::ui::Widget* itemPanel_ = nullptr;
  engine::ui::Widget* countLabel_ = nullptr;
  engine::ui::ImageView* picture_ = nullptr;  // in itemPanel_
  TouchCallback callback_;
};

class UISignIn : public engine::ui::Widget {
 public:
  static constexpr int kColumns = 5;

  // Null (logged) when the layout cannot be loaded.
  static UISignIn* create();

  void showRewardList();
  // Today's day of the month is not among the signed days.
  bool todayIsNotSign() const;
  // Claims `day` (latched until the reply).
  void doNetGetRewardList(int day);
  void doNetGetRewardListSuccess();
  void doShowSignInSuccessUI();
  void doShowEveryItemInfo(int day);
  void showRewardExplain();

  int getMonthDays() const { return monthDays_; }
  int getToday() const { return today_; }
  int getSignedCount() const { return static_cast<int>(signedDays_.size()); }
  bool isClaiming() const { return claiming_; }
  engine::ui::ScrollView* getGrid() const { return grid_; }
  // The day cells in day order.
  std::vector<UISignInEveryDay*> getDays() const;

 private:
  UISignIn() = default;
  bool initWindow();
  void onTouchDay(UISignInEveryDay* cell, TouchEventType type);

  engine::ui::Widget* root_ = nullptr;         // child
  engine::ui::Widget* placeholder_ = nullptr;  // "ScrollView"
  engine::ui::Widget* countLabel_ = nullptr;
  engine::ui::ScrollView* grid_ = nullptr;  // in placeholder_
  int monthDays_ = 30;
  int month_ = 1;
  int today_ = 1;
  std::vector<int> signedDays_;
  int claimedDay_ = 0;  // the day the last claim signed
  bool claiming_ = false;
  NetCallbackOwner callbacks_;
};

// The reward of the day just signed: the common form, or the common and the
// VIP count when the day has a VIP form and the player's VIP level is above
// the day's.
class UISignInSuccess : public engine::ui::Widget {
 public:
  static UISignInSuccess* create(int day);
  void setInner();
  void setCommonPanelInfo();
  void setVipPanelInfo();
  bool isVipForm() const { return vip_; }

 private:
  UISignInSuccess() = default;
  bool initWith(int day);

  int day_ = 1;
  bool vip_ = false;
  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::Widget* panels_[2] = {nullptr, nullptr};
};

// What another day of the grid gives.
class UIeveryRewardInfo : public engine::ui::Widget {
 public:
  static UIeveryRewardInfo* create(int day);
  void seteveryRewardInfo();

 private:
  UIeveryRewardInfo() = default;
  bool initWith(int day);

  int day_ = 1;
  engine::ui::Widget* root_ = nullptr;  // child
};

// The sign-in rules; no widgets of its own (a tap outside closes it).
class UIRewardExplain : public engine::ui::Widget {
 public:
  static UIRewardExplain* create();

 private:
  UIRewardExplain() = default;
  bool initWindow();
};
