/*
 * Shows a month of sign-in rewards as a grid, claims the next one and explains the others.
 * UISignIn takes the month from the server's date, makes one UISignInEveryDay per day and receives
 * their touches in onTouchDay, which either sends a claim or opens UIeveryRewardInfo. A successful
 * claim reloads the signed days from UserPool, rebuilds the grid and opens UISignInSuccess. These
 * views draw on the LoginDB row of a day and share signInDayPicture for its picture.
 */
#include "View/UI/UISignIn.h"

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/TimeDefault.h"
#include "Data/DB/CurrencyStyleImgDB.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/LoginDB.h"
#include "Data/Pool/LoginTimePool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Sound/SoundManager.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kWindowLayout = "login.json";
constexpr const char* kDayLayout = "login_day.json";
constexpr const char* kSuccessLayout = "login_reward.json";
constexpr const char* kInfoLayout = "head_info.json";
constexpr const char* kRulesLayout = "login_info.json";
constexpr const char* kOwner = "UISignIn";
constexpr int kTitlePrompt = 21;        // "%d月签到奖励"
constexpr int kDiamondNamePrompt = 22;  // "钻石"
constexpr int kDayPrompt = 23;          // "累计签到%d天可领取"
constexpr int kItemTypeEquipment = 3;
constexpr int kItemTypeItemArt = 8;  // the art is an item picture's name

// A pop-up of the sign-in window on a mask of its own.
void showOnMask(engine::Node* window) {
  // A null window is dropped here, so a pop-up that could not be made leaves no empty mask behind.
  if (window != nullptr) UIManager::getInstance()->showUI(UIHelper::addUIToMask(window), 999);
}

// The window takes the screen; its layout stands in the middle of it.
void centreOnScreen(engine::ui::Widget* window, engine::ui::Widget* root) {
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  // With its anchor in the corner and the size of the screen, the window's own coordinates match
  // the screen's, and half the size is the middle for `root`.
  window->setAnchorPoint(engine::Vec2(0, 0));
  widgetkit::resize(window, screen);
  root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  root->setPosition(screen.width * 0.5f, screen.height * 0.5f);
}

}  // namespace

// Type 8 names a picture in the item folder, so its path is built here; for other types
// getAutoIconPath works out the path from the name.
std::string signInDayPicture(int day) {
  const LoginDB row(day);
  if (row.getGiveItemType() == kItemTypeItemArt)
    return GlobalFunc::getFormatIconPath_String("item/%s", row.getGetItemImg());
  return GlobalFunc::getAutoIconPath(row.getGetItemImg());
}

// Diamonds come first: a row with 50 diamonds and an item count of 3 gives 50, one with 0 diamonds
// gives 3.
int signInDayCount(int day) {
  const LoginDB row(day);
  return row.getGiveDiamond() != 0 ? row.getGiveDiamond() : row.getGiveItemCount();
}

// ---------------------------------------------------------------------------
// UISignInEveryDay
// ---------------------------------------------------------------------------

UISignInEveryDay* UISignInEveryDay::create(int index, bool isSigned) {
  return engine::finishCreate(new UISignInEveryDay(), &UISignInEveryDay::initWith, index, isSigned);
}

bool UISignInEveryDay::initWith(int index, bool isSigned) {
  if (!engine::ui::Widget::init()) return false;
  // The grid counts from 0 and the LoginDB rows from 1, so index 0 is day 1.
  day_ = index + 1;
  signed_ = isSigned;
  root_ = widgetkit::loadInto(this, kDayLayout);
  if (root_ == nullptr) return false;
  root_->setTouchEnabled(true);
  // These parts give up touch so that they do not compete with the reward picture, which carries
  // the cell's listener.
  for (const char* name : {"login_day_button", "vip_show_image", "ok_image"}) {
    if (engine::ui::Widget* w = widgetkit::find(root_, name, kOwner)) w->setTouchEnabled(false);
  }
  vipShow_ = widgetkit::find(root_, "vip_show_image", kOwner);
  okImage_ = widgetkit::find(root_, "ok_image", kOwner);
  itemPanel_ = widgetkit::find(root_, "item_panel", kOwner);
  countLabel_ = widgetkit::find(root_, "item_count_label", kOwner);
  widgetkit::setText(widgetkit::find(root_, "day_label", kOwner), "第" + std::to_string(day_) + "天");
  setInfo();
  return true;
}

void UISignInEveryDay::setInfo() {
  const LoginDB row(day_);
  // A missing row is logged and the cell is still drawn, so the grid keeps its shape.
  if (row.isEmpty()) Log::autoLog("UISignInEveryDay: no login row for day %d", day_);
  if (vipShow_) vipShow_->setVisible(row.getVipShow() != 0);
  if (okImage_) okImage_->setVisible(signed_);
  // Kept because addTouchImgEventCallFunc attaches its listener to this picture; setInfo therefore
  // has to run first, which create sees to.
  picture_ = widgetkit::pictureIn(itemPanel_, signInDayPicture(day_));
  widgetkit::setText(countLabel_, std::to_string(signInDayCount(day_)));
}

void UISignInEveryDay::addTouchImgEventCallFunc(TouchCallback callback) {
  callback_ = std::move(callback);
  // Without a picture the callback is stored but nothing can trigger it.
  if (picture_ == nullptr) return;
  picture_->setTouchEnabled(true);
  // The listener reads callback_ when touched, so setting another callback later takes effect
  // through the member.
  picture_->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
    if (callback_) callback_(this, sender, type);
  });
}

// ---------------------------------------------------------------------------
// UISignIn
// ---------------------------------------------------------------------------

UISignIn* UISignIn::create() { return engine::finishCreate(new UISignIn(), &UISignIn::initWindow); }

bool UISignIn::initWindow() {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, kWindowLayout);
  if (root_ == nullptr) return false;
  std::string date = LoginTimePool::getInstance()->getServerTime();
  // The grid's size, the title and today_ are computed from this string, so it is checked before
  // use and replaced as a whole.
  if (!TimeDefault::isValidDateTime(date)) {
    Log::autoLog("UISignIn: the server's date-time \"%s\" is not valid; the server clock is used",
                 date.c_str());
    date = TimeDefault::getInstance()->getNowTime();
  }
  // Length of the month, month and day come from one string, so they cannot disagree when midnight
  // passes between the calls.
  monthDays_ = TimeDefault::getMonthDayByDate(date);
  month_ = TimeDefault::getDayMonthByDate(date);
  today_ = TimeDefault::getDayByDate(date);
  placeholder_ = widgetkit::find(root_, "ScrollView", kOwner);
  countLabel_ = widgetkit::find(root_, "login_count_label", kOwner);
  // The layout's scroll view gives the grid its size and its parent, so the window cannot open
  // without it.
  if (placeholder_ == nullptr) return false;
  widgetkit::onTouchEnded(widgetkit::find(root_, "closeBtn", kOwner), [this] {
    SoundManager::getInstance()->playCancleMusic();
    UIHelper::removeMaskFromUI(this);
  });
  widgetkit::onTouchEnded(widgetkit::find(root_, "info_button", kOwner), [this] {
    SoundManager::getInstance()->playClickMusic();
    showRewardExplain();
  });
  widgetkit::setText(widgetkit::find(root_, "title_label", kOwner),
                     LogicHelper::getInstance()->getSystemPromp(kTitlePrompt, month_));
  // Needs placeholder_, countLabel_ and monthDays_, so it comes after they are set.
  showRewardList();
  return true;
}

// Builds the grid from nothing, both at the start and after a claim. The old grid and its cells
// are removed, so cell pointers taken earlier, for example from getDays, must not be used after
// this call.
void UISignIn::showRewardList() {
  placeholder_->removeAllChildren();
  signedDays_ = UserPool::getInstance()->login_reward_days;
  const int signedCount = getSignedCount();
  // Rounds up, so the days left over after the full rows get a row of their own.
  const int rows = (monthDays_ + kColumns - 1) / kColumns;
  const float cell = UISignInEveryDay::kSize;
  grid_ = engine::ui::ScrollView::create();
  grid_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  widgetkit::resize(grid_, placeholder_->getContentSize());
  grid_->setInnerContainerSize(engine::Size(kColumns * cell, rows * cell));
  placeholder_->addChild(grid_);
  // Columns are spread over the width of the view, while rows are spaced by the cell's own size.
  const float column = grid_->getContentSize().width / kColumns;
  for (int i = 0; i < monthDays_; ++i) {
    // The signed mark goes by count: with 4 signed, indices 0 to 3 (days 1 to 4) carry it and day
    // 5 is the next to claim.
    UISignInEveryDay* day = UISignInEveryDay::create(i, i < signedCount);
    if (day == nullptr) continue;
    day->addTouchImgEventCallFunc(
        [this](UISignInEveryDay* d, engine::Ref*, TouchEventType type) { onTouchDay(d, type); });
    // Rows are filled from the top while y grows upwards. With five rows the first lies at 5 - 1 =
    // 4 cells up and the last at 0.
    day->setPosition(column * static_cast<float>(i % kColumns), rows * cell - cell * (i / kColumns + 1));
    grid_->addChild(day);
  }
  widgetkit::setText(countLabel_, std::to_string(signedCount));
}

std::vector<UISignInEveryDay*> UISignIn::getDays() const {
  std::vector<UISignInEveryDay*> out;
  // Before the first showRewardList there is no grid, and the list is empty.
  if (grid_ == nullptr) return out;
  for (engine::Node* n : grid_->getScrolledChildren()) {
    // The cast keeps the day cells and passes over other children.
    if (auto* day = dynamic_cast<UISignInEveryDay*>(n)) out.push_back(day);
  }
  return out;
}

// today_ was read when the window opened and is not renewed while it stays open. With no signed
// days at all the answer is true.
bool UISignIn::todayIsNotSign() const {
  for (int day : signedDays_) {
    if (day == today_) return false;
  }
  return true;
}

void UISignIn::onTouchDay(UISignInEveryDay* cell, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  const int day = cell->getThisDayNum();
  // Two conditions: the day is the next by count, and today is not among the signed ones. With 4
  // signed and today still open, a tap on day 5 claims; a tap on day 4 or day 6 shows what that
  // day gives.
  if (day == getSignedCount() + 1 && todayIsNotSign()) {
    doNetGetRewardList(day);
  } else {
    doShowEveryItemInfo(day);
  }
}

void UISignIn::doNetGetRewardList(int day) {
  // One claim at a time: the flag is set here and cleared by either callback, so quick taps send a
  // single request.
  if (claiming_) return;
  claiming_ = true;
  // Remembered for the reply, as the request itself carries no day.
  claimedDay_ = day;
  NetSignIn request;
  // Both callbacks work on the window's members, so both are tied to its guard and are dropped
  // once it is gone.
  request.addCallFunc([this] { doNetGetRewardListSuccess(); }, callbacks_.guard());
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        claiming_ = false;
        return false;  // the status's own tip
      },
      callbacks_.guard());
  request.doNetSignIn();
}

void UISignIn::doNetGetRewardListSuccess() {
  claiming_ = false;
  GameLayer::getInstance()->refreshUserGoldUI();
  GameLayer::getInstance()->refreshUserCoinUI();
  // Has to come before the lines below, since it also reloads signedDays_, which they read.
  showRewardList();  // the reply has replaced the signed days
  // the day signed is the reply's, whatever was touched
  if (!signedDays_.empty()) {
    if (signedDays_.back() != claimedDay_)
      Log::autoLog("UISignIn: day %d was touched, the server signed day %d", claimedDay_, signedDays_.back());
    claimedDay_ = signedDays_.back();
  }
  doShowSignInSuccessUI();
}

void UISignIn::doShowSignInSuccessUI() { showOnMask(UISignInSuccess::create(claimedDay_)); }

void UISignIn::doShowEveryItemInfo(int day) { showOnMask(UIeveryRewardInfo::create(day)); }

void UISignIn::showRewardExplain() { showOnMask(UIRewardExplain::create()); }

// ---------------------------------------------------------------------------
// UISignInSuccess
// ---------------------------------------------------------------------------

UISignInSuccess* UISignInSuccess::create(int day) {
  return engine::finishCreate(new UISignInSuccess(), &UISignInSuccess::initWith, day);
}

bool UISignInSuccess::initWith(int day) {
  if (!engine::ui::Widget::init()) return false;
  day_ = day;
  root_ = widgetkit::loadInto(this, kSuccessLayout);
  if (root_ == nullptr) return false;
  // Index 0 is the common form and index 1 the VIP form; setInner shows one of them.
  panels_[0] = widgetkit::find(root_, "panel_1", kOwner);
  panels_[1] = widgetkit::find(root_, "panel_2", kOwner);
  widgetkit::onTouchEnded(widgetkit::find(root_, "Button_52", kOwner), [this] {
    SoundManager::getInstance()->playClickMusic();
    UIHelper::removeMaskFromUI(this);
  });
  setInner();
  return true;
}

void UISignInSuccess::setInner() {
  // With a VIP level of 2 in the row, a player of level 2 gets the common form and one of level 3
  // the VIP form. A row without the VIP mark gives the common form at any level.
  const LoginDB row(day_);
  // the VIP form needs a VIP level above the day's
  vip_ = row.getVipShow() != 0 && row.getVipLevel() < UserPool::getInstance()->vip_level;
  // The two panels get opposite values, so one form never shows through the other.
  if (panels_[0]) panels_[0]->setVisible(!vip_);
  if (panels_[1]) panels_[1]->setVisible(vip_);
  if (vip_) {
    setVipPanelInfo();
  } else {
    setCommonPanelInfo();
  }
}

// Uses signInDayCount, so a diamond day shows its diamonds and other days their item count, the
// same figure as in the grid.
void UISignInSuccess::setCommonPanelInfo() {
  engine::ui::Widget* panel = panels_[0];
  widgetkit::pictureIn(widgetkit::find(panel, "item_image_panel", kOwner), signInDayPicture(day_));
  widgetkit::setText(widgetkit::find(panel, "count_label", kOwner), std::to_string(signInDayCount(day_)));
}

// Shows the same picture twice, once with the row's common item count and once with its VIP count.
void UISignInSuccess::setVipPanelInfo() {
  engine::ui::Widget* panel = panels_[1];
  const LoginDB row(day_);
  const std::string picture = signInDayPicture(day_);
  widgetkit::pictureIn(widgetkit::find(panel, "commonItemImg", kOwner), picture);
  widgetkit::pictureIn(widgetkit::find(panel, "vipItemImg", kOwner), picture);
  widgetkit::setText(widgetkit::find(panel, "count_label", kOwner), std::to_string(row.getGiveItemCount()));
  widgetkit::setText(widgetkit::find(panel, "count_label_0", kOwner), std::to_string(row.getVipItemCount()));
}

// ---------------------------------------------------------------------------
// UIeveryRewardInfo
// ---------------------------------------------------------------------------

UIeveryRewardInfo* UIeveryRewardInfo::create(int day) {
  return engine::finishCreate(new UIeveryRewardInfo(), &UIeveryRewardInfo::initWith, day);
}

bool UIeveryRewardInfo::initWith(int day) {
  if (!engine::ui::Widget::init()) return false;
  day_ = day;
  // Loaded and attached by hand, because centreOnScreen then gives the window the size of the
  // screen and puts `root` in its middle.
  root_ = widgetkit::load(kInfoLayout);
  if (root_ == nullptr) return false;
  addChild(root_);
  centreOnScreen(this, root_);
  seteveryRewardInfo();
  return true;
}

void UIeveryRewardInfo::seteveryRewardInfo() {
  // These parts of the layout get no value here, so they are hidden instead of showing what the
  // layout holds.
  for (const char* name :
       {"level_label", "boss_label", "gold_number_label", "gold_image", "broken_number_label"}) {
    if (engine::ui::Widget* w = widgetkit::find(root_, name, kOwner)) w->setVisible(false);
  }
  widgetkit::pictureIn(widgetkit::find(root_, "touxiang_panel", kOwner), signInDayPicture(day_));
  const LoginDB row(day_);
  std::string name, info;
  // The same precedence as in signInDayCount: diamonds win over an item in the row. Type 3 is then
  // looked up in EquipDB, and whatever remains, item art included, in ItemDB.
  if (row.getGiveDiamond() != 0) {
    info = CurrencyStyleImgDB(1).getInfo();
    name = LogicHelper::getInstance()->getSystemPromp(kDiamondNamePrompt);
  } else if (row.getGiveItemType() == kItemTypeEquipment) {
    const EquipDB equipment(row.getGiveItemID());
    info = equipment.getDescription();
    name = equipment.getName();
  } else {
    const ItemDB item(row.getGiveItemID());
    info = item.getDescription();
    name = item.getName();
  }
  widgetkit::setText(widgetkit::find(root_, "info_label", kOwner), info);
  widgetkit::setText(widgetkit::find(root_, "name_label", kOwner), name);
  if (engine::ui::Widget* sign = widgetkit::find(root_, "signString", kOwner)) {
    widgetkit::setText(sign, LogicHelper::getInstance()->getSystemPromp(kDayPrompt, day_));
    // Shown explicitly, so the text appears whatever visibility the layout gives it.
    sign->setVisible(true);
  }
}

// ---------------------------------------------------------------------------
// UIRewardExplain
// ---------------------------------------------------------------------------

UIRewardExplain* UIRewardExplain::create() {
  return engine::finishCreate(new UIRewardExplain(), &UIRewardExplain::initWindow);
}

// The layout holds the whole content and nothing is filled in here, so the only way to fail after
// the base init is a layout that does not load.
bool UIRewardExplain::initWindow() {
  if (!engine::ui::Widget::init()) return false;
  engine::ui::Widget* root = widgetkit::loadInto(this, kRulesLayout);
  if (root == nullptr) return false;
  return true;
}
