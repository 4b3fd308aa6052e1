/*
 * Sells gold for diamonds, either one purchase at a time or as a run of several in a single
 * request. refresh() derives the day's limit, the purchases made and left and the next price from
 * the user pool and the purchase tables, and both buttons decide with these numbers. buy() locks
 * the buttons and sends the number of the last purchase wanted. The reply leads to onBought(),
 * which refreshes the numbers, adds a history row for each purchase and floats the gold amounts
 * over the scene. The buttons come back after that, or at once on failure.
 */
#include "View/UI/UIPayGold.h"

#include <algorithm>
#include <string>

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/VipBuyGoldDB.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIPayPrompt.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kOwner = "UIPayGold";
constexpr const char* kRowLayout = "diamond_gold_show.json";
constexpr int kGoldPrompt = 62;  // "获得金币%d"
constexpr float kFloatFontSize = 100;
constexpr float kRowGap = 4;

using TouchEventType = engine::ui::Widget::TouchEventType;

}  // namespace

UIPayGold* UIPayGold::create() { return engine::finishCreate(new UIPayGold(), &UIPayGold::init); }

bool UIPayGold::init() {
  if (!PopUpWindow::init()) return false;
  setName(kOwner);
  root_ = widgetkit::loadInto(this, "diamond_gold.json");
  if (root_ == nullptr) return false;
  useButton_ = widgetkit::find(root_, "use_button", kOwner);
  continuousButton_ = widgetkit::find(root_, "continuous_use_button", kOwner);
  dailyLabel_ = widgetkit::find(root_, "daliy_count_label", kOwner);
  costLabel_ = widgetkit::find(root_, "diamond_count_label", kOwner);
  goldLabel_ = widgetkit::find(root_, "gold_count_label", kOwner);
  history_ = dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "ScrollView", kOwner));
  widgetkit::onTouchEnded(useButton_, [this] { onUse(); });
  widgetkit::onTouchEnded(continuousButton_, [this] { onContinuousUse(); });
  closesOn(widgetkit::find(root_, "close_button", kOwner));
  refresh();
  return true;
}

void UIPayGold::showSelf() { UIManager::getInstance()->showBaseUIWithMask(this, 999); }

void UIPayGold::refresh() {
  const UserPool* user = UserPool::getInstance();
  VipBuyGoldDB levels;
  levels.initLimitGold(user->vip_level);
  // Without a limit row for the VIP level the limit is 0, so remaining_ is 0 and neither button
  // sends a request.
  limit_ = levels.isEmpty() ? 0 : levels.getLimit(0);
  made_ = user->buy_golds_count;
  remaining_ = std::max(0, limit_ - made_);
  VipBuyGoldDB next;
  next.initPayGoldToSequence(made_ + 1);
  nextCost_ = next.getCost();
  widgetkit::setText(dailyLabel_, std::to_string(remaining_) + " / " + std::to_string(limit_));
  widgetkit::setText(costLabel_, std::to_string(nextCost_));
  widgetkit::setText(goldLabel_, std::to_string(next.getCount()));
}

// Returns the number of the last purchase a run can reach, or `made` when not even the next one is
// possible. Example: made 3, remaining 4, group ending at 5 and 30 diamonds, with purchases 4 and
// 5 costing 20 each. The run may go to min(5, 7) = 5; purchase 4 leaves 10 diamonds, 5 is too
// dear, and the result is 4.
int UIPayGold::continuousTarget(int made, int remaining, int diamonds) {
  VipBuyGoldDB groupEnd;
  groupEnd.initGetGroup(made + 1);
  // A run stops at the end of the price group or at the day's limit, whichever comes first. With
  // no group found, `last` equals `made` and the loop does not run.
  const int last = std::min(groupEnd.isEmpty() ? made : groupEnd.getID(), made + remaining);
  int target = made;
  for (int purchase = made + 1; purchase <= last; ++purchase) {
    VipBuyGoldDB row;
    row.initPayGoldToSequence(purchase);
    if (row.isEmpty() || row.getCost() > diamonds) break;
    // Only the local copy of the balance shrinks; the pool's diamonds are not touched by this
    // estimate.
    diamonds -= row.getCost();
    target = purchase;
  }
  return target;
}

void UIPayGold::onUse() {
  if (busy_) return;
  SoundManager::getInstance()->playClickMusic();
  if (UserPool::getInstance()->diamond < nextCost_) {
    UIPayPrompt::show(UIPayPrompt::kDiamondShort);
    return;
  }
  if (remaining_ < 1) {
    refresh();
    return;
  }
  buy(made_ + 1);
}

void UIPayGold::onContinuousUse() {
  if (busy_) return;
  SoundManager::getInstance()->playClickMusic();
  if (remaining_ < 1) {
    refresh();
    return;
  }
  const int target = continuousTarget(made_, remaining_, UserPool::getInstance()->diamond);
  if (target <= made_) {
    UIPayPrompt::show(UIPayPrompt::kDiamondShort);
    return;
  }
  // One request covers the whole run from made_ + 1 up to target.
  buy(target);
}

void UIPayGold::buy(int lastPurchase) {
  setBusy(true);
  // Kept in the callback because onBought() calls refresh(), which reloads made_ before the rows
  // and floats are built.
  const int first = made_ + 1;
  NetBuyGolds request;
  // The city's bars follow the purchase even when this window has closed.
  std::weak_ptr<const void> guard = this->guard();
  request.addCallFunc([this, guard, first, lastPurchase] {
    GameLayer::getInstance()->refreshUserGoldUI();
    GameLayer::getInstance()->refreshUserCoinUI();
    if (!guard.expired()) onBought(first, lastPurchase);
  });
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        setBusy(false);
        return false;  // the standard tip
      },
      guard);
  request.doNetBuyGolds(lastPurchase);
}

void UIPayGold::onBought(int first, int last) {
  refresh();
  // The rows' amounts are looked up again by purchase number, so they come from the table and not
  // from the reply.
  for (int purchase = first; purchase <= last; ++purchase) addHistoryRow(purchase);
  if (last == first) {
    VipBuyGoldDB row;
    row.initPayGoldToSequence(first);
    floatGold(row.getCount());
    // A single purchase frees the buttons right away, while its float is still moving.
    setBusy(false);
    return;
  }
  // A series: one float after another, the buttons back once all are shown.
  std::vector<engine::FiniteTimeAction*> sequence;
  for (int purchase = first; purchase <= last; ++purchase) {
    VipBuyGoldDB row;
    row.initPayGoldToSequence(purchase);
    const int gold = row.getCount();
    // The pause goes between floats, not before the first: purchases 4 to 6 give float, pause,
    // float, pause, float, and then the buttons are enabled.
    if (purchase > first) sequence.push_back(engine::DelayTime::create(kSeriesStepSeconds));
    sequence.push_back(engine::CallFunc::create([this, gold] { floatGold(gold); }));
  }
  sequence.push_back(engine::CallFunc::create([this] { setBusy(false); }));
  runAction(engine::Sequence::create(sequence));
}

void UIPayGold::addHistoryRow(int purchase) {
  if (history_ == nullptr) return;
  engine::ui::Widget* row = widgetkit::load(kRowLayout);
  if (row == nullptr) return;
  VipBuyGoldDB bought;
  bought.initPayGoldToSequence(purchase);
  widgetkit::setText(widgetkit::find(row, "diamond_label", kOwner),
                     "花费" + std::to_string(bought.getCost()) + "钻石");
  widgetkit::setText(widgetkit::find(row, "gold_label", kOwner),
                     "获得" + std::to_string(bought.getCount()) + "金币");
  rows_.push_back(row);
  history_->addChild(row);
  // newest last, from the top
  const float rowHeight = row->getContentSize().height + kRowGap;
  const engine::Size view = history_->getContentSize();
  // The container grows with the rows but never gets smaller than the view, so a short list still
  // starts at the top edge. Rows 40 high take 44 with the gap; three of them in a view of 100 need
  // 132.
  history_->setInnerContainerSize(
      engine::Size(view.width, std::max(view.height, rowHeight * static_cast<float>(rows_.size()))));
  const float top = history_->getInnerContainerSize().height;
  // Every row is placed again because a taller container moves the top. With a height of 132 and
  // rows of 44 the positions are 88, 44 and 0, the newest lowest.
  for (size_t i = 0; i < rows_.size(); ++i)
    rows_[i]->setPosition(0, top - rowHeight * static_cast<float>(i + 1));
  history_->jumpToBottom();
}

void UIPayGold::floatGold(int gold) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return;
  engine::ui::Text* text = widgetkit::text(LogicHelper::getInstance()->getSystemPromp(kGoldPrompt, gold),
                                           "Consola", kFloatFontSize);
  text->setName("gold_float_label");
  text->setColor(engine::Color3B(255, 220, 80));
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  text->setPosition(win.width * 0.5f, win.height * 0.5f);
  // Added to the running scene rather than to this window, so the text is not tied to the window's
  // own children.
  scene->addChild(text, 999);
  const float height = text->getContentSize().height;
  // Shrinks to 0.4 in 0.3 seconds, then rises by its own unscaled height while fading for one
  // second, and finally removes itself, so nobody has to keep track of the floats.
  text->runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.4f),
                               engine::Spawn::create(engine::MoveBy::create(1.0f, engine::Vec2(0, height)),
                                                     engine::FadeOut::create(1.0f)),
                               engine::RemoveSelf::create()));
}

// Locks both buttons together, since either kind of purchase counts on from the same made_. The
// flag is also tested in both handlers, which holds even if a button was not found in the layout.
void UIPayGold::setBusy(bool busy) {
  busy_ = busy;
  if (useButton_) useButton_->setEnabled(!busy);
  if (continuousButton_) continuousButton_->setEnabled(!busy);
}
