/*
 * Runs the draw hall: it binds the layout's widgets, counts down the free draws, and sends each
 * draw to the game server and shows its result. A tap goes through a busy latch and a price or
 * free-draw check, then a request; the reply passes through afterDraw, which refreshes both free
 * panels and opens the result window. Guided draws branch off before the price check and go
 * through a hero card and a new-hero window before that result. Network callbacks and window
 * callbacks carry the guard of owner_, which onClose revokes, so a late one cannot touch a closed
 * hall. Prices and cool-downs are read once in init, while counts and balances are read from the
 * shared pools at each use.
 */
#include "View/UI/UILuckDraw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "App/GameLayer.h"
#include "App/GameLayerDelegates.h"
#include "App/Log.h"
#include "App/TimeDefault.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/HotDrawDb.h"
#include "Data/DB/LuckDrawDb.h"
#include "Data/Pool/DrawPool.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Net/NetSocket/LoginActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UILuckDrawTc.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UINewHero.h"
#include "View/UI/UIPayPrompt.h"
#include "View/UI/UIShowHeroCard.h"
#include "View/Widget/InfoFrame.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* kOwner = "UILuckDraw";
// The two keys must differ: schedule and unschedule find a panel's countdown by its key, and both
// countdowns can run at once.
constexpr const char* kGoldTimer = "gold_free_timer";
constexpr const char* kDiamondTimer = "diamond_free_timer";
constexpr int kGuideStage = 2;
constexpr int kGoldGuideStep = 22;
constexpr int kDiamondGuideStep = 23;
// Marks the icon inside a hot slot, so that a refresh can remove the old one without touching the
// slot's other children.
constexpr int kIconTag = 1;

using TouchEventType = engine::ui::Widget::TouchEventType;

// Seconds from the date-time `from` to `to` by their day numbers and
// seconds of the day.
long long secondsBetween(const std::string& from, const std::string& to) {
  // The second term may be negative when midnight lies between the two: from 23:59:50 to 00:00:10
  // the next day gives 86400 + (10 - 86390) = 20. The cast widens the day difference before it is
  // multiplied.
  return static_cast<long long>(TimeDefault::getSumDaybyDate(to) - TimeDefault::getSumDaybyDate(from)) *
             86400 +
         (TimeDefault::getSumSecondbyDate(to) - TimeDefault::getSumSecondbyDate(from));
}

// Hours are not wrapped into days: 90061 seconds read 25:01:01.
std::string hms(int seconds) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return buf;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

UILuckDraw* UILuckDraw::create() { return engine::finishCreate(new UILuckDraw(), &UILuckDraw::init); }

// The order matters. Prices and the multiplier are read before bindPanel writes them into labels,
// and the refreshes come last because they need the bound panels and the cool-downs. Only a failed
// base init or a missing layout fails the hall; a missing panel merely leaves its part out.
bool UILuckDraw::init() {
  if (!BaseUI::init()) return false;
  setName(kOwner);
  root_ = widgetkit::loadInto(this, "luck_draw.json");
  if (root_ == nullptr) return false;
  goldCost_ = GameConfigDB::getIntValue("luck_draw_gold_cost");
  diamondCost_ = GameConfigDB::getIntValue("luck_draw_diamon_cost");
  hotCost_ = GameConfigDB::getIntValue("hot_hero_broken_diamond");
  tenMultiplier_ =
      LuckDrawDb::tenDrawMultiplier(std::atof(GameConfigDB("ten_draw_discount").getConfigValue().c_str()));
  goldCoolDown_ = GameConfigDB::getIntValue("luck_draw_gold_seconds");
  diamondCoolDown_ = GameConfigDB::getIntValue("luck_draw_diamond_seconds");
  weekHot_ = GameConfigDB::getIntValue("week_hot_hero_broken");
  bindPanel(gold_, "1_luck_draw_panel", kGoldTimer, goldCost_, true);
  bindPanel(diamond_, "2_luck_draw_panel", kDiamondTimer, diamondCost_, false);
  hotPanel_ = widgetkit::find(root_, "3_luck_draw_panel", kOwner);
  if (hotPanel_)
    widgetkit::onTouchEnded(widgetkit::find(hotPanel_, "buy_Button", kOwner), [this] { onHotDraw(); });
  backButton_ = widgetkit::find(root_, "city_back_button", kOwner);
  widgetkit::onTouchEnded(backButton_, [this] { onBack(); });
  RefreshGoldFreeNum();
  RefreshDiamondFreeNum();
  RefreshHotDraw();
  return true;
}

void UILuckDraw::bindPanel(FreePanel& p, const char* name, const char* timerKey, int single, bool gold) {
  // Set even when the panel is missing, because refreshFree unschedules by this key before it
  // looks at any widget. The widget pointers then stay null, which the later code checks for.
  p.timerKey = timerKey;
  p.panel = widgetkit::find(root_, name, kOwner);
  if (p.panel == nullptr) return;
  p.oneButton = widgetkit::find(p.panel, "buy_Button", kOwner);
  p.freeCount = widgetkit::find(p.panel, "free_count_panel", kOwner);
  p.freeLabel = widgetkit::find(p.panel, "free_count_label", kOwner);
  p.timePanel = widgetkit::find(p.panel, "time_panel", kOwner);
  p.timeLabel = widgetkit::find(p.panel, "free_time_count_label", kOwner);
  widgetkit::setText(widgetkit::find(p.panel, "1_count_label", kOwner), std::to_string(single));
  widgetkit::setText(widgetkit::find(p.panel, "10_count_label", kOwner),
                     std::to_string(single * tenMultiplier_));
  // The flag is captured by value, so one handler serves both panels and still knows which one was
  // tapped after this method has returned.
  widgetkit::onTouchEnded(p.oneButton, [this, gold] { onOneDraw(gold); });
  widgetkit::onTouchEnded(widgetkit::find(p.panel, "10_button", kOwner), [this, gold] { onTenDraw(gold); });
}

void UILuckDraw::onEnter() {
  BaseUI::onEnter();
  // the guide points at the gold draw when the hall opens at stage 2
  if (gold_.oneButton) UINewBee::getInstance()->doNewbeeOne(21, gold_.oneButton);
}

// Stops both countdowns and expires every guard handed out so far. A request already sent is not
// recalled; its reply simply no longer reaches the hall.
void UILuckDraw::onClose() {
  unschedule(kGoldTimer);
  unschedule(kDiamondTimer);
  owner_.revoke();
}

void UILuckDraw::onBack() {
  SoundManager::getInstance()->playReturnMusic();
  // stage 3 starts from the city: the campaign building
  const bool stageThree = UINewBee::getInstance()->getNewbeeStage() == 3;
  if (backButton_) UINewBee::getInstance()->removeCircle(backButton_);
  // The hall is shut down before it is popped. What follows uses only the local flag and
  // singletons, so it does not depend on the hall still existing.
  onClose();
  UIManager::getInstance()->popUI();
  if (stageThree) {
    if (UIMainDelegate* city = GameLayer::getInstance()->getMainDelegate()) city->InitNewbeeThree();
  }
}

// ---------------------------------------------------------------------------
// Free draws
// ---------------------------------------------------------------------------

void UILuckDraw::RefreshGoldFreeNum() {
  const DrawCountPool* counts = DrawCountPool::getInstance();
  refreshFree(gold_, goldCoolDown_, counts->normalFreeCount, counts->normalLastDate);
}

void UILuckDraw::RefreshDiamondFreeNum() {
  const DrawCountPool* counts = DrawCountPool::getInstance();
  refreshFree(diamond_, diamondCoolDown_, counts->diamondFreeCount, counts->diamondLastDate);
}

void UILuckDraw::refreshFree(FreePanel& p, int coolDown, int freeLeft, const std::string& lastDraw) {
  // Drops the previous countdown first, so repeated refreshes never leave two running for one
  // panel, and a draw that is ready has none.
  unschedule(p.timerKey);
  p.remaining = 0;
  // An empty date means no cool-down and passes silently; a malformed one also leaves 0 seconds
  // but is logged.
  if (TimeDefault::isValidDateTime(lastDraw)) {
    // measured on the server's clock now, not at the last time fetch
    const long long since = secondsBetween(lastDraw, TimeDefault::getInstance()->getNowTime());
    // The result is capped at 100 days, 8640000 seconds, before it is narrowed to int, so an
    // absurd date cannot overflow the counter.
    const long long remaining = LuckDrawDb::freeDrawRemaining(coolDown, since);
    // a remaining 0 is free: the timer runs only while the cool-down is ahead
    if (remaining > 0) p.remaining = static_cast<int>(std::min<long long>(remaining, 100 * 86400LL));
  } else if (!lastDraw.empty()) {
    Log::autoLog("%s: last draw \"%s\" is not a date-time; the free draw counts as ready", kOwner,
                 lastDraw.c_str());
  }
  // Exactly one of the two sub-panels shows. The free count is written in both cases, so it is
  // current when the timer gives way to it, and it may read 0.
  const bool timer = p.remaining > 0;
  if (p.freeCount) p.freeCount->setVisible(!timer);
  if (p.timePanel) p.timePanel->setVisible(timer);
  widgetkit::setText(p.freeLabel, std::to_string(freeLeft));
  if (!timer) return;
  widgetkit::setText(p.timeLabel, hms(p.remaining));
  // Points at the member gold_ or diamond_, so it stays valid as long as the hall whose timer uses
  // it.
  FreePanel* panel = &p;
  schedule([this, panel](float) { tick(*panel); }, 1.0f, p.timerKey);
}

void UILuckDraw::tick(FreePanel& p) {
  // Counts down locally, one per second. From 2 the label goes to 00:00:01; the next tick reaches
  // 0 and runs a full refresh instead of declaring the draw free. If the server's clock still
  // shows time left, that refresh starts the timer again, which corrects drift.
  --p.remaining;
  if (p.remaining >= 1) {
    widgetkit::setText(p.timeLabel, hms(p.remaining));
    return;
  }
  unschedule(p.timerKey);
  // The panel is recognised by its address, so this must be given the member itself and not a
  // copy.
  if (&p == &gold_) {
    RefreshGoldFreeNum();
  } else {
    RefreshDiamondFreeNum();
  }
}

// ---------------------------------------------------------------------------
// The hot draw
// ---------------------------------------------------------------------------

int UILuckDraw::hotWeekday() {
  const int day = TimeDefault::getInstance()->getServerWeekday();  // 0 Sunday
  return day == 0 ? 7 : day;
}

// k counts from 1 while the array counts from 0; anything outside 1 to 4 gives -1, the same as a
// missing row.
int UILuckDraw::getHotFragment(int k) const { return k >= 1 && k <= 4 ? hotFragments_[k - 1] : -1; }

void UILuckDraw::RefreshHotDraw() {
  if (hotPanel_ == nullptr) return;
  widgetkit::setText(widgetkit::find(hotPanel_, "1_count_label", kOwner), std::to_string(hotCost_));
  const int weekday = hotWeekday();
  // Slot 1 takes the week's fragment from the configuration, slots 2 to 4 the day's rows. On
  // Wednesday, weekday 3, they read rows 9 + 2 - 4 = 7, then 8 and 9; Sunday as 7 ends at row 21.
  // With Sunday left at 0 the row numbers would be negative or zero.
  for (int k = 1; k <= 4; ++k) {
    int fragment = weekHot_;
    if (k > 1) {
      const HotDrawDb row(weekday * 3 + k - 4);
      fragment = row.isEmpty() ? -1 : row.getHeroBroken();
      if (row.isEmpty())
        Log::autoLog("%s: no vip_luck_draw row %d; a placeholder shows", kOwner, weekday * 3 + k - 4);
    }
    hotFragments_[k - 1] = fragment;
    engine::ui::Widget* slot = widgetkit::find(hotPanel_, "Panel_" + std::to_string(k), kOwner);
    if (slot == nullptr) continue;
    // Without this, each refresh would stack another icon on the slot.
    slot->removeChildByTag(kIconTag);
    // A fragment of 0 or less, or one for which no icon can be made, falls back to the placeholder
    // image, so the slot is never empty.
    engine::ui::Widget* icon = fragment > 0 ? TouchIcon::createItem(fragment) : nullptr;
    if (icon == nullptr) icon = widgetkit::image("GUI/image.png");
    widgetkit::resize(icon, slot->getContentSize());
    if (auto* touchIcon = dynamic_cast<TouchIcon*>(icon)) touchIcon->setIconSize(slot->getContentSize());
    icon->setTag(kIconTag);
    icon->setName("hot_icon_" + std::to_string(k));
    slot->addChild(icon);
    // held down, the fragment's information stands on the icon
    slot->setTouchEnabled(fragment > 0);
    // The fragment is captured by value, so a refresh has to install the listener again for the
    // slot to show the new fragment's information.
    slot->addTouchEventListener([slot, fragment](engine::Ref*, TouchEventType type) {
      if (type == TouchEventType::BEGAN) {
        // Removes any frame left from an earlier press, so at most one stands on the slot.
        slot->removeChildByTag(InfoFrame::kTag);
        if (InfoFrame* info = InfoFrame::createItemOrEquip(fragment, 0, false)) {
          info->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height);
          info->setTag(InfoFrame::kTag);
          slot->addChild(info, 1);
        }
      } else if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) {
        // A cancelled touch must remove the frame too, or it would stay after the finger slides
        // away.
        slot->removeChildByTag(InfoFrame::kTag);
      }
    });
  }
}

// ---------------------------------------------------------------------------
// The draws
// ---------------------------------------------------------------------------

void UILuckDraw::onOneDraw(bool gold) {
  if (busy_) return;
  SoundManager::getInstance()->playClickMusic();
  UINewBee* guide = UINewBee::getInstance();
  // Both guide branches return before the free-draw and price checks, so a guided draw goes out
  // whatever the player owns. The gold branch asks the guide for its stage, the diamond branch
  // compares the pool's stored stage with 1.
  if (gold && guide->getNewbeeStage() == kGuideStage && !guide->hasDone(kGoldGuideStep)) {
    guide->doNewbeeOne(kGoldGuideStep, gold_.oneButton);
    return guideDraw("newbee1", 1);
  }
  if (!gold && GuideStagePool::getInstance()->stage == kGuideStage - 1 &&
      !guide->hasDone(kDiamondGuideStep)) {
    guide->doNewbeeOne(kDiamondGuideStep, diamond_.oneButton);
    return guideDraw("newbee2", 2);
  }
  const std::string type = gold ? "normal" : "diamond";
  const DrawCountPool* counts = DrawCountPool::getInstance();
  const FreePanel& p = gold ? gold_ : diamond_;
  const int freeLeft = gold ? counts->normalFreeCount : counts->diamondFreeCount;
  // Both conditions are needed: with the cool-down over but no free draws left, or with draws left
  // but the timer running, the tap becomes a paid draw.
  if (p.remaining <= 0 && freeLeft > 0) {
    // the free draw is judged on the server's clock: fetch it first
    setBusy(true);
    // The latch spans two requests, the clock and then the draw. It is not released between them;
    // either request's failure releases it, or afterDraw does.
    NetGetSeverDateTime clock;
    clock.addCallFunc(
        [this, type] {
          TimeDefault::getInstance()->init();
          sendOneDraw(type, 1);
        },
        owner_.guard());
    clock.addFailedCallFunc(unlatchOnFailure(), owner_.guard());
    clock.doGetServerTime();
    return;
  }
  const UserPool* user = UserPool::getInstance();
  // A balance equal to the price is enough. The prompt returns before the latch is set, so the
  // buttons stay usable.
  if (gold ? user->golds < goldCost_ : user->diamond < diamondCost_) {
    UIPayPrompt::show(gold ? UIPayPrompt::kGoldShort : UIPayPrompt::kDiamondShort);
    return;
  }
  setBusy(true);
  sendOneDraw(type, 0);
}

void UILuckDraw::onTenDraw(bool gold) {
  if (busy_) return;
  SoundManager::getInstance()->playClickMusic();
  const UserPool* user = UserPool::getInstance();
  // Widened before multiplying, so a large price cannot overflow int. With a price of 280 and a
  // multiplier of 9 it is 2520, and a balance of 2519 opens the prompt.
  const long long price = static_cast<long long>(gold ? goldCost_ : diamondCost_) * tenMultiplier_;
  if ((gold ? user->golds : user->diamond) < price) {
    UIPayPrompt::show(gold ? UIPayPrompt::kGoldShort : UIPayPrompt::kDiamondShort);
    return;
  }
  setBusy(true);
  sendTenDraw(gold ? "normal" : "diamond");
}

void UILuckDraw::onHotDraw() {
  if (busy_) return;
  SoundManager::getInstance()->playClickMusic();
  if (UserPool::getInstance()->diamond < hotCost_) {
    UIPayPrompt::show(UIPayPrompt::kDiamondShort);
    return;
  }
  setBusy(true);
  sendHotDraw();
}

void UILuckDraw::sendOneDraw(const std::string& type, int freeDraw) {
  NetOneDraw request;
  // The type is copied into the callback because the reference parameter may be gone when the
  // reply arrives.
  request.addCallFunc([this, type] { afterDraw(1, type); }, owner_.guard());
  request.addFailedCallFunc(unlatchOnFailure(), owner_.guard());
  request.doOneDraw(type, freeDraw);
}

void UILuckDraw::sendTenDraw(const std::string& type) {
  // Emptied before the request goes out, so the previous ten results cannot mix with the new ones;
  // after a failed request the pool is left without them.
  TenDrawPool::getInstance()->removeTenDrawData();
  NetTenDraw request;
  request.addCallFunc([this, type] { afterDraw(10, type); }, owner_.guard());
  request.addFailedCallFunc(unlatchOnFailure(), owner_.guard());
  request.doTenDraw(type);
}

void UILuckDraw::sendHotDraw() {
  NetHotDraw request;
  // The request itself takes no type; "vip11" only tells the result window which draw this was.
  request.addCallFunc([this] { afterDraw(1, "vip11"); }, owner_.guard());
  request.addFailedCallFunc(unlatchOnFailure(), owner_.guard());
  request.doHotDraw();
}

void UILuckDraw::afterDraw(int size, const std::string& type) {
  // Stored because doShowResult takes no arguments and reopens whatever draw was recorded last.
  drawType_ = type;
  drawSize_ = size;
  setBusy(false);
  GameLayer::getInstance()->refreshUserGoldUI();
  GameLayer::getInstance()->refreshUserCoinUI();
  RefreshGoldFreeNum();
  RefreshDiamondFreeNum();
  doShowResult();
}

void UILuckDraw::doShowResult() { openResult(drawSize_, drawType_, false); }

void UILuckDraw::openResult(int size, const std::string& type, bool guide) {
  UILuckDrawTc* result = guide ? UILuckDrawTc::createNewbee(size, type) : UILuckDrawTc::create(size, type);
  if (result == nullptr) return;
  // The result window can close after the hall has. The weak guard keeps nothing alive, and the
  // callback tests it before touching this.
  std::weak_ptr<const void> guard = owner_.guard();
  result->setOnClosed([this, guard, type] {
    if (!guard.expired()) onResultClosed(type);
  });
  UIManager::getInstance()->showUI(result, 999);
}

void UILuckDraw::onResultClosed(const std::string& type) {
  RefreshGoldFreeNum();
  RefreshDiamondFreeNum();
  UINewBee* guide = UINewBee::getInstance();
  // The guide moves on only when the result is closed: after "newbee1" it points at the diamond
  // draw, after "newbee2" at the back button. Other types only refresh the panels.
  if (type == "newbee1" && diamond_.oneButton) {
    guide->removeAuthorGuide(nullptr);
    guide->doNewbeeOne(24, diamond_.oneButton);
  } else if (type == "newbee2" && backButton_) {
    guide->removeAuthorGuide(nullptr);
    guide->doNewbeeOne(25, backButton_);
  }
}

// The returned callback holds a bare this, so it must be registered together with the guard of
// owner_, as the callers here do.
NetFailedCallFunc UILuckDraw::unlatchOnFailure() {
  // the standard tip; nothing is shown and the buttons take touches again
  return [this](int, const std::string&) {
    setBusy(false);
    return false;
  };
}

// The flag stops the handlers and the disabled buttons stop the touches. The back button is left
// enabled, so the hall can be left while a request is out; the guards cover that case.
void UILuckDraw::setBusy(bool busy) {
  busy_ = busy;
  for (const FreePanel* p : {&gold_, &diamond_}) {
    if (p->panel == nullptr) continue;
    if (p->oneButton) p->oneButton->setEnabled(!busy);
    if (engine::ui::Widget* ten = engine::ui::Helper::seekWidgetByName(p->panel, "10_button"))
      ten->setEnabled(!busy);
  }
  if (hotPanel_) {
    if (engine::ui::Widget* hot = engine::ui::Helper::seekWidgetByName(hotPanel_, "buy_Button"))
      hot->setEnabled(!busy);
  }
}

// ---------------------------------------------------------------------------
// The guide's draws
// ---------------------------------------------------------------------------

void UILuckDraw::guideDraw(const std::string& type, int guideHero) {
  setBusy(true);
  // Recorded before sending, unlike ordinary draws, because this path skips afterDraw and
  // ShowGetNewHero reads the type later.
  drawType_ = type;
  drawSize_ = 1;
  // The hero shown comes from the guide's own data, not from the reply, which only triggers the
  // card.
  const int heroId = UINewBee::getInstance()->getNewbeeHeroData(guideHero);
  NetOneDraw request;
  request.addCallFunc(
      [this, heroId] {
        setBusy(false);
        ShowCard(heroId);
      },
      owner_.guard());
  request.addFailedCallFunc(unlatchOnFailure(), owner_.guard());
  request.doOneDraw(type, 0);
}

void UILuckDraw::ShowCard(int heroId) {
  SoundManager::getInstance()->playOnHeroLvUpMusic();
  std::weak_ptr<const void> guard = owner_.guard();
  UIShowHeroCard::present(heroId, [this, guard, heroId](engine::Layer* layer) {
    if (!guard.expired()) ShowGetNewHero(heroId, layer);
  });
}

void UILuckDraw::ShowGetNewHero(int heroId, engine::Layer* layer) {
  // Without a layer, or without the window below, the presentation ends here and no result window
  // opens, so the guide does not advance through onResultClosed.
  if (layer == nullptr) return;
  UINewHero* window = UINewHero::create(heroId);
  if (window == nullptr) return;  // logged
  window->setTextMode(UINewHero::kTextModeGuide);
  std::weak_ptr<const void> guard = owner_.guard();
  // Copied now, because drawType_ may be overwritten by another draw before the window is closed.
  const std::string type = drawType_;
  window->setOnClosed([this, guard, type] {
    if (!guard.expired()) openResult(1, type, true);
  });
  layer->addChild(window, 2);
}
