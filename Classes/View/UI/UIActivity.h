// The daily activity window ("daily_activities.json"): one cell
// ("daily_activities_alone.json") per activity of ActivityPool not yet
// rewarded today, always the monthly card (11) and the energy gift (12);
// ready cells on top. Touching a ready cell claims it ("daily_action.
// get_reward", or for the card "vip.get_monthly_diamond" then
// "vip.get_vip_info"), shows the reward (UIFinishActivity) and rebuilds the
// list; a cell's go button leads to where the activity is done and closes
// the window. Opened from the city's side menu on a mask that closes it on
// a tap outside; GameLayer links it while it is open (a guide level-up
// closes it). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "App/GameLayerDelegates.h"
#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class ListView;
}  // namespace engine::ui

// The picture of a daily_reward reward by that table's own item types;
// empty for an unknown type. Not yet checked for existence.
std::string getActivityPathByRewardID(int itemId, int type);

class UIActivityCell : public engine::ui::Widget {
 public:
  static constexpr int kTag = 10;
  static constexpr int kMonthlyCard = 11;  // "month_reward"
  static constexpr int kEnergyGift = 12;   // "gift_energy"

  // Null when the activity's function is not open (or, for the card, its
  // diamonds were taken today) or the layout cannot be loaded.
  static UIActivityCell* create(int number);
  static bool isFunctionOpen(int number);

  void showActivityInfo();
  // Decides whether the cell is ready and what its progress shows.
  void refreshUI();
  // The claim's reply has been applied.
  void onFinishActivitySuccess();
  // The draw screen, once the server's clock is known.
  static void doShowLuckDrawUI();

  // Not owned; cleared when the window leaves the scene.
  void setDelegate(UIActivityDelegate* delegate) { delegate_ = delegate; }
  UIActivityDelegate* getDelegate() const { return delegate_; }

  int getNumber() const { return number_; }
  bool isReady() const { return ready_; }
  bool isBusy() const { return busy_; }

 private:
  UIActivityCell() = default;
  bool initWith(int number);
  void onTouchCell(TouchEventType type);
  void onTouchGo();
  void claim();
  void refreshEnergyGift();
  void refreshMonthlyCard();

  int number_ = 0;
  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::ImageView* icon_ = nullptr;
  engine::ui::Widget* nameLabel_ = nullptr;
  engine::ui::Widget* descriptionLabel_ = nullptr;
  engine::ui::ImageView* rewardIcons_[2] = {nullptr, nullptr};
  engine::ui::Widget* rewardCounts_[2] = {nullptr, nullptr};
  engine::ui::Widget* okImage_ = nullptr;
  engine::ui::Widget* countLabel_ = nullptr;
  engine::ui::Widget* goButton_ = nullptr;
  engine::ui::Widget* touchArea_ = nullptr;  // "image_daily_alone"
  bool ready_ = false;
  bool busy_ = false;
  engine::Size touchSize_;
  UIActivityDelegate* delegate_ = nullptr;
  NetCallbackOwner alive_;  // a claim's reply looks for the cell through it
};

class UIActivity : public engine::ui::Widget, public UIActivityDelegate {
 public:
  // Null (logged) when the layout cannot be loaded.
  static UIActivity* create();

  // Linked in GameLayer, on a mask at z-order 999 with the opening
  // animation; a tap outside closes it with the closing animation. Asks for
  // the monthly card's dates ("vip.get_vip_info") and builds the list again
  // with them.
  void showSelf();
  void closeSelf();
  // At once, without animation.
  void closeActivityUI() override;
  void showActivityList();
  void refreshActivityList() override;
  void insertCell(int number);
  void addActivityCell(UIActivityCell* cell) { cells_.push_back(cell); }
  void clearActivityCells() { cells_.clear(); }
  void notifyCells();
  void onFinishActivitySuccess(int activityNumber) override;

  std::vector<UIActivityCell*> getCellsInListOrder() const;
  engine::ui::ListView* getListView() const { return listView_; }

  void onExit() override;

 private:
  UIActivity() = default;
  bool initWindow();
  void unlink();

  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::ListView* listView_ = nullptr;
  std::vector<UIActivityCell*> cells_;  // not owned: the list view holds them
  NetCallbackOwner callbacks_;
};
