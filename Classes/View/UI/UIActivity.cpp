/*
 * Shows the daily activities as a list of cells, where finished ones are claimed and unfinished
 * ones lead to the screen where they are done. UIActivity picks the activities from ActivityPool;
 * each cell works out from its pool entry, the clock or the card dates whether it is ready. A
 * claim is a server request, whose reply refreshes the city's displays and makes the window, as
 * the cell's delegate, show the reward and rebuild the list. The window cuts that link when it
 * leaves, so a late reply no longer reaches it.
 */
#include "View/UI/UIActivity.h"

#include <array>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/TimeDefault.h"
#include "Data/DB/ActivityDB.h"
#include "Data/DB/EnergyGiftWindows.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/Pool/ActivityPool.h"
#include "Data/Pool/VipBuyDiamondPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/LoginActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/CityScreens.h"
#include "View/UI/RewardList.h"
#include "View/UI/UIFinishTask.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kWindowLayout = "daily_activities.json";
constexpr const char* kCellLayout = "daily_activities_alone.json";
constexpr const char* kOwner = "UIActivity";
constexpr int kNotReadyPrompt = 57;
constexpr float kPressScale = 0.98f;
constexpr float kPressSeconds = 0.05f;
constexpr int kPressActionTag = 71;
constexpr int kDrawActivity = 7;

// "每日%s时至%s时，可领取60点能量" with the hours of two times.
std::string energyGiftText(const std::string& from, const std::string& to) {
  return "每日" + from.substr(0, 2) + "时至" + to.substr(0, 2) + "时，可领取60点能量";
}

// Opens the screen where activity `number` is done, placed as the city
// places it; false (logged) when that screen could not be opened, so the
// activity window stays.
bool openActivityScreen(int number) {
  CityScreens& screens = cityScreens();
  UIManager* windows = UIManager::getInstance();
  auto make = [](const CityScreens::Factory& factory, const char* what) -> engine::Node* {
    engine::Node* window = factory ? factory() : nullptr;
    if (window == nullptr) Log::autoLog("UIActivityCell: %s could not be opened; the window stays", what);
    return window;
  };
  auto push = [&](const CityScreens::Factory& factory, int z, const char* what) {
    engine::Node* window = make(factory, what);
    if (window != nullptr) windows->pushUI(window, z);
    return window != nullptr;
  };
  switch (number) {
    case 0:
      if (!push(screens.battleMap, 1, "the normal campaign map")) return false;
      // The head info is hidden only once the map has been pushed, so a failed opening leaves the
      // city as it was.
      GameLayer::getInstance()->hideUserHeadInfo();
      return true;
    case 1:
      if (!push(screens.hardBattleMap, 1, "the hard campaign map")) return false;
      GameLayer::getInstance()->hideUserHeadInfo();
      return true;
    case 2:
      return push(screens.cavernsOfTime, 1, "the timed dungeon");
    case 3:
      return push(screens.heroTrial, 1, "the training dungeon");
    case 4:
      return push(screens.pve, 1, "the expedition");
    case 5: {
      engine::Node* heroes = make(screens.hero, "the hero list");
      if (heroes == nullptr) return false;
      GameLayer::getInstance()->stretchInComboBox();
      windows->pushUI(heroes, 1, true);
      return true;
    }
    case 6:
      return push(screens.eqLevelUp, 999, "equipment raising");
    case 9:
      return push(screens.pvp, 999, "the arena");
    case 10:
      if (!screens.openPayGold) {
        Log::autoLog("UIActivityCell: the gold exchange could not be opened; the window stays");
        return false;
      }
      screens.openPayGold();
      return true;
    default:
      // Number 7 is dealt with in onTouchGo before this function is reached; other numbers have no
      // screen here and leave the window open.
      return false;
  }
}

}  // namespace

// The type picks the picture; itemId matters only for hero fragments and item rewards, whose icon
// is looked up in ItemDB. A type that is neither listed nor an item reward gives an empty path.
std::string getActivityPathByRewardID(int itemId, int type) {
  switch (type) {
    case ActivityDB::kRewardGold:
      return "common/gold.png";
    case ActivityDB::kRewardExp:
      return "common/exp.png";
    case ActivityDB::kRewardHeroFragment:
      return GlobalFunc::getFormatIconPath_String("hero/%s", ItemDB(itemId).getIcon());
    case ActivityDB::kRewardDiamond:
      return "common/diamond.png";
    case ActivityDB::kRewardPveCoin:
      return "common/currency_pve.png";
    case ActivityDB::kRewardPvpCoin:
      return "common/currency_pvp.png";
    case ActivityDB::kRewardEnergy:
      return "common/jt1.png";
    default:
      if (ActivityDB::isItemReward(type))
        return GlobalFunc::getFormatIconPath_String("item/%s", ItemDB(itemId).getIcon());
      return std::string();
  }
}

// ---------------------------------------------------------------------------
// UIActivityCell
// ---------------------------------------------------------------------------

UIActivityCell* UIActivityCell::create(int number) {
  return engine::finishCreate(new UIActivityCell(), &UIActivityCell::initWith, number);
}

// Maps an activity to the function number that unlocks it and asks LogicHelper, for example
// activity 4 to function 7. Activities without a case, such as 0 and 5, count as open.
bool UIActivityCell::isFunctionOpen(int number) {
  int function = -1;
  switch (number) {
    case 2:
      function = 3;
      break;
    case 3:
      function = 5;
      break;
    case 4:
      function = 7;
      break;
    case 6:
      function = 4;
      break;
    case 9:
      function = 2;
      break;
    case 10:
      function = 8;
      break;
    case kMonthlyCard: {
      // the card's diamonds are taken once a day (the claim date is a
      // date-time: its day is what counts)
      const std::string last = vipBuyDiamondPool::getInstance()->last_buy_date;
      // Comparing the first ten characters leaves out the time of day. An empty date differs from
      // today and so counts as not taken yet.
      return last.substr(0, 10) != getTimeOfYMD();
    }
    default:
      return true;
  }
  return LogicHelper::getInstance()->isFunctionOpen(function, false);
}

bool UIActivityCell::initWith(int number) {
  if (!engine::ui::Widget::init()) return false;
  number_ = number;
  // Checked before the layout is loaded. A false makes the creation fail, which insertCell takes
  // as no cell for this activity.
  if (!isFunctionOpen(number)) return false;
  root_ = widgetkit::loadInto(this, kCellLayout);
  if (root_ == nullptr) return false;
  // Of the widgets only the layout root is required. One that is missing or of another type is
  // null here, so later code must test it or go through a widgetkit helper.
  icon_ = dynamic_cast<engine::ui::ImageView*>(widgetkit::find(root_, "icon_image", kOwner));
  nameLabel_ = widgetkit::find(root_, "daliy_name_label", kOwner);
  descriptionLabel_ = widgetkit::find(root_, "pin_over_label", kOwner);
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    rewardIcons_[i] =
        dynamic_cast<engine::ui::ImageView*>(widgetkit::find(root_, n + "_icon_reward_image", kOwner));
    rewardCounts_[i] = widgetkit::find(root_, n + "_reward_count_label", kOwner);
  }
  okImage_ = widgetkit::find(root_, "ok_image", kOwner);
  countLabel_ = widgetkit::find(root_, "daliy_count_label", kOwner);
  goButton_ = widgetkit::find(root_, "Button_10", kOwner);
  touchArea_ = widgetkit::find(root_, "image_daily_alone", kOwner);
  if (okImage_) okImage_->setVisible(false);
  widgetkit::onTouchEnded(goButton_, [this] { onTouchGo(); });
  if (touchArea_) {
    // With the anchor in the centre, the press effect shrinks the cell towards its middle and not
    // towards a corner.
    touchArea_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    touchArea_->setTouchEnabled(true);
    touchSize_ = touchArea_->getContentSize();
    touchArea_->addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouchCell(type); });
  }
  showActivityInfo();
  return true;
}

void UIActivityCell::showActivityInfo() {
  const ActivityDB row(number_);
  if (row.isEmpty()) Log::autoLog("UIActivityCell: no daily_reward row for activity %d", number_);
  widgetkit::reload(icon_, GlobalFunc::getAutoIconPath(row.getIcon()));
  widgetkit::setText(nameLabel_, row.getName());
  widgetkit::setText(descriptionLabel_, row.getDescription());
  for (int n : {1, 2}) {
    const bool shown = n == 1 || row.getItemCount(2) >= 1;
    if (rewardIcons_[n - 1]) rewardIcons_[n - 1]->setVisible(shown);
    if (rewardCounts_[n - 1]) rewardCounts_[n - 1]->setVisible(shown);
    if (!shown) continue;
    widgetkit::reload(rewardIcons_[n - 1], GlobalFunc::getAutoIconPath(getActivityPathByRewardID(
                                               row.getItemID(n), row.getItemType(n))));
    widgetkit::setText(rewardCounts_[n - 1], std::to_string(row.getItemCount(n)));
  }
  refreshUI();
}

// Fetches the current gift window into start and end; an empty start means that none is open. In
// an open window the gift is ready unless it was claimed since the window began. The label names
// this window or, after a claim, the next one.
void UIActivityCell::refreshEnergyGift() {
  const std::string now = getTimeOfHMS();
  std::string start, end;
  getStartAndEndTimeOfHMS(now, start, end);
  if (countLabel_) countLabel_->setVisible(false);
  if (goButton_) goButton_->setVisible(false);
  if (start.empty()) {
    // Before the first time of the day, or exactly on a boundary: no window
    // is open, so nothing is ready; the label names the window to come.
    ready_ = false;
    EnergyGiftWindows::Times t;
    if (EnergyGiftWindows::readTimes(GameConfigDB("refresh_energy").getConfigValue(), &t)) {
      // Stops at the first time that is not before now, or at the last entry. With times 12:00:00,
      // 18:00:00 and 21:00:00 and now 18:00:00, i goes from 0 to 1 and the label runs from 18 to
      // 21; for the last entry the end is kEndOfDay.
      size_t i = 0;
      while (i + 1 < t.size() && t[i] < now) ++i;
      const std::string to = i + 1 < t.size() ? t[i + 1] : EnergyGiftWindows::kEndOfDay;
      widgetkit::setText(descriptionLabel_, energyGiftText(t[i], to));
    }
    return;
  }
  const ActivityPoolModel* gift = ActivityPool::getInstance()->getActivityInfo(kEnergyGift);
  // Without a pool entry there is no claim, and the empty string sorts before every date-time. The
  // comparison below is one of text, which follows time only while both sides have the same
  // zero-padded form: for a window from 12:00:00, a claim at 11:59:59 that day leaves the gift
  // ready.
  const std::string last = gift ? gift->lastRewardDate : std::string();
  // a claim made before this window opened (earlier today or before)
  ready_ = last < getTimeOfYMD() + " " + start;
  if (ready_) {
    widgetkit::setText(descriptionLabel_, energyGiftText(start, end));
  } else {
    std::string next, afterNext;
    getNextTimeOfHour(now, next, afterNext);
    widgetkit::setText(descriptionLabel_, energyGiftText(next, afterNext));
  }
}

void UIActivityCell::refreshMonthlyCard() {
  const vipBuyDiamondPool* card = vipBuyDiamondPool::getInstance();
  const std::string today = getTimeOfYMD();
  Log::autoLog("endDate:%s, lastDate:%s, curYMD:%s, curYMD2:%s", card->end_datetime.c_str(),
               card->last_buy_date.c_str(), today.c_str(), TimeDefault::getInstance()->getNowTime().c_str());
  // Equal dates pass, so the card still counts on its last day. Whether today's diamonds were
  // taken is not tested here, because isFunctionOpen did that before the cell was built.
  ready_ = !card->end_datetime.empty() && card->end_datetime.substr(0, 10) >= today;
  if (countLabel_) countLabel_->setVisible(false);
  // The card's purchase is not part of the game: without a card there is
  // nothing to go to.
  if (goButton_) goButton_->setVisible(false);
}

void UIActivityCell::refreshUI() {
  ready_ = false;
  if (number_ == kEnergyGift) {
    refreshEnergyGift();
  } else if (number_ == kMonthlyCard) {
    refreshMonthlyCard();
  } else {
    const ActivityPoolModel* activity = ActivityPool::getInstance()->getActivityInfo(number_);
    const int done = activity ? activity->doneCount : 0;
    const int target = ActivityDB(number_).getCount();
    // A target of 0 never counts as reached, or such an activity could be claimed with nothing
    // done. With a target of 3, 2 done shows the count, and 3 done hides it together with the go
    // button.
    ready_ = target != 0 && done >= target;
    if (ready_) {
      if (countLabel_) countLabel_->setVisible(false);
      if (goButton_) goButton_->setVisible(false);
    } else {
      widgetkit::setText(countLabel_, UIHelper::getSlashFormatString(done, target));
    }
  }
  if (okImage_) okImage_->setVisible(ready_);
}

void UIActivityCell::onTouchCell(TouchEventType type) {
  if (touchArea_ == nullptr) return;
  // The earlier press action is stopped first, or two scalings would work on the cell at once.
  // Every touch type but BEGAN brings it back to 1.0, so a cancelled touch does not leave it
  // small.
  touchArea_->stopAllActionsByTag(kPressActionTag);
  engine::Action* scale =
      engine::ScaleTo::create(kPressSeconds, type == TouchEventType::BEGAN ? kPressScale : 1.0f);
  scale->setTag(kPressActionTag);
  touchArea_->runAction(scale);
  if (type == TouchEventType::BEGAN) {
    SoundManager::getInstance()->playClickMusic();
    return;
  }
  if (type != TouchEventType::ENDED || busy_) return;
  if (!ready_) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kNotReadyPrompt));
    return;
  }
  busy_ = true;  // until the list is rebuilt (a refused claim keeps it)
  claim();
}

void UIActivityCell::claim() {
  // Not guarded: the city's displays are refreshed even when the cell has
  // gone; the cell itself is reached only while it lives.
  std::weak_ptr<const void> alive = alive_.guard();
  // Shared by both kinds of claim and run only on a reply. It holds the guard weakly, so a pending
  // request does not make the cell count as alive.
  auto rewardStep = [alive, this] {
    GameLayer* city = GameLayer::getInstance();
    city->refreshUserCoinUI();
    city->refreshUserGoldUI();
    city->refreshUserEnergyUI();
    city->refreshUserHeadInfo();
    if (!alive.expired()) onFinishActivitySuccess();
  };
  if (number_ == kMonthlyCard) {
    NetGetMonthlyDiamond request;
    // The card needs a second request: its dates come with NetGetVipInfo, and the rebuilt list
    // reads last_buy_date to leave the claimed card out.
    request.addCallFunc([rewardStep] {
      NetGetVipInfo info;
      info.addCallFunc(rewardStep);
      info.doGetVipInfo();
    });
    request.doGetMonthlyDiamond();
    return;
  }
  NetFinishActivity request;
  request.addCallFunc(rewardStep);
  request.doFinishActivity(number_);
}

void UIActivityCell::onFinishActivitySuccess() {
  UIActivityDelegate* delegate = delegate_;
  // The window clears the delegate when it leaves, so a reply after that ends here without a
  // reward window.
  if (delegate == nullptr) return;
  // refreshActivityList() drops this cell: nothing of it is used afterwards
  const int number = number_;
  delegate->onFinishActivitySuccess(number);
  delegate->refreshActivityList();
}

// Called on the server time reply, after the activity window was told to close. The factory is
// therefore looked up anew, and a failure can only be logged.
void UIActivityCell::doShowLuckDrawUI() {
  const CityScreens::Factory& make = cityScreens().luckDraw;
  engine::Node* window = make ? make() : nullptr;
  if (window == nullptr) {
    Log::autoLog("UIActivityCell: the draw hall could not be opened");
    return;
  }
  UIManager::getInstance()->pushUI(window);
}

void UIActivityCell::onTouchGo() {
  SoundManager::getInstance()->playClickMusic();
  UIActivityDelegate* delegate = delegate_;
  if (number_ == kDrawActivity) {
    // Tested while the window is still open, because after sending the request it closes without
    // waiting for the reply.
    if (!cityScreens().luckDraw) {
      Log::autoLog("UIActivityCell: the draw hall could not be opened; the window stays");
      return;
    }
    // The reply comes after the window has gone: its callback holds nothing
    // of the window.
    NetGetSeverDateTime request;
    request.addCallFunc([] { doShowLuckDrawUI(); });
    request.doGetServerTime();
    if (delegate) delegate->closeActivityUI();
    return;
  }
  // The window closes only when the other screen has opened. Nothing of the cell may be used after
  // closeActivityUI(), since the cell goes with the window.
  if (openActivityScreen(number_) && delegate) delegate->closeActivityUI();
}

// ---------------------------------------------------------------------------
// UIActivity
// ---------------------------------------------------------------------------

UIActivity* UIActivity::create() { return engine::finishCreate(new UIActivity(), &UIActivity::initWindow); }

bool UIActivity::initWindow() {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, kWindowLayout);
  if (root_ == nullptr) return false;
  listView_ = dynamic_cast<engine::ui::ListView*>(widgetkit::find(root_, "daily_ListView", kOwner));
  if (listView_ == nullptr) return false;
  widgetkit::onTouchEnded(widgetkit::find(root_, "close_button", kOwner), [this] {
    SoundManager::getInstance()->playCancleMusic();
    closeSelf();
  });
  showActivityList();
  return true;
}

void UIActivity::showSelf() {
  GameLayer::getInstance()->setActivityDelegate(this);
  UIManager::getInstance()->showUI(UIHelper::addUIToMask(this), 999);
  // The monthly card's dates are not in the login snapshot: the list is
  // built again once they are known.
  NetGetVipInfo request;
  // The guard ties the callback to this window, because a reply that comes after its end must not
  // use the captured pointer.
  request.addCallFunc([this] { refreshActivityList(); }, callbacks_.guard());
  request.doGetVipInfo();
}

// The comparison with this keeps an old window from clearing the link of a newer one that has
// registered since.
void UIActivity::unlink() {
  if (GameLayer::getInstance()->getActivityDelegate() == this)
    GameLayer::getInstance()->setActivityDelegate(nullptr);
}

void UIActivity::closeSelf() {
  unlink();
  // Without a mask the window is not on show or was already taken off, so closing it a second time
  // removes nothing.
  if (UIHelper::maskOf(this) != nullptr) UIHelper::removeMaskFromUI(this);
}

void UIActivity::closeActivityUI() {
  unlink();
  if (UIHelper::maskOf(this) != nullptr) UIHelper::removeMaskFromUINotAnimate(this);
}

void UIActivity::showActivityList() {
  // a copy: a cell's creation may read the pool
  std::vector<std::pair<int, bool>> activities;
  for (const auto& [number, model] : ActivityPool::getInstance()->getAll())
    activities.emplace_back(number, model->getReward);
  for (const auto& [number, rewarded] : activities) {
    // Activities already rewarded are left out. The energy gift and the monthly card pass
    // regardless, because they can be claimed again: their own claim dates decide, in
    // isFunctionOpen for the card and in refreshEnergyGift for the gift.
    if (!rewarded || number == UIActivityCell::kMonthlyCard || number == UIActivityCell::kEnergyGift)
      insertCell(number);
  }
}

void UIActivity::insertCell(int number) {
  UIActivityCell* cell = UIActivityCell::create(number);
  if (cell == nullptr) return;
  cell->setDelegate(this);
  addActivityCell(cell);
  // The ready state is already settled here, since creating a cell ends with refreshUI().
  rewardlist::insert(listView_, cell, UIActivityCell::kTag, cell->isReady());
}

// A claim may still be under way when the window leaves; its cell then finds a null delegate and
// does not call into the window.
void UIActivity::notifyCells() {
  for (UIActivityCell* cell : cells_) cell->setDelegate(nullptr);
}

// Cells are replaced and not updated: a claimed activity drops out and the ready ones move to the
// top. After a claim the calling cell is itself among those removed, so it must not touch its
// members afterwards.
void UIActivity::refreshActivityList() {
  clearActivityCells();
  listView_->removeAllItems();
  showActivityList();
}

void UIActivity::onFinishActivitySuccess(int activityNumber) {
  if (UIFinishActivity* reward = UIFinishActivity::create(activityNumber)) reward->showSelf();
}

std::vector<UIActivityCell*> UIActivity::getCellsInListOrder() const {
  return rewardlist::cells<UIActivityCell>(listView_, UIActivityCell::kTag);
}

// Also covers a window that is removed without either close method, so that GameLayer keeps no
// pointer to it.
void UIActivity::onExit() {
  notifyCells();
  unlink();
  engine::ui::Widget::onExit();
}
