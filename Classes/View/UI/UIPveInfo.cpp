/*
 * Shows the rival of one expedition stage and leads on to the formation for the battle. init
 * copies the rival's heroes out of PvePool into rivalHeroes_ and fills the labels, and
 * doRefreshTouxiang then draws the portraits from that copy. The pool must hold this stage's rival
 * before create runs; without one the window still opens, with no portraits, and the start button
 * only brings up a tip.
 */
#include "View/UI/UIPveInfo.h"

#include <cstdio>
#include <string>

#include "App/Log.h"
#include "Data/Pool/PvePool.h"
#include "Net/NetSocket/ExpeditionRules.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIExpeditionFormation.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHead.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/WidgetKit.h"
#include "engine/base/Ref.h"

namespace {

constexpr const char* kLayout = "pve_info.json";
constexpr const char* kOwner = "UIPveInfo";
constexpr int kLostLabelZ = 999;

std::string numbered(const char* format, int n) {
  char name[32];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

}  // namespace

UIPveInfo* UIPveInfo::create(int stage, bool passed) {
  return engine::finishCreate(new UIPveInfo(),
                              [stage, passed](UIPveInfo* window) { return window->init(stage, passed); });
}

bool UIPveInfo::init(int stage, bool passed) {
  if (!Widget::init()) return false;
  setName(kOwner);
  stage_ = stage;
  passed_ = passed;
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  const PVPUserModel* rival = PvePool::getInstance()->getCurPveRival();
  if (rival != nullptr) {
    // Copied by value, so the portraits and the start button do not depend on what the pool holds
    // after init.
    for (const auto& hero : rival->getHeros()) {
      rivalHeroes_.push_back({hero->heroId, hero->level, hero->star, hero->color, hero->hp});
    }
  }

  widgetkit::onTouchEnded(widgetkit::find(root_, "close_button", kOwner), [this] { onTouchReturnBtn(); });
  if (Widget* start = widgetkit::find(root_, "next_button", kOwner)) {
    widgetkit::onTouchEnded(start, [this] { onTouchStartBtn(); });
    // A passed stage cannot be started again: the button is both hidden and disabled.
    start->setVisible(!passed);
    start->setEnabled(!passed);
  }
  widgetkit::setText(widgetkit::find(root_, "now_count_lebel", kOwner), std::to_string(stage));
  if (rival != nullptr) {
    if (Widget* panel = widgetkit::find(root_, "user_panel", kOwner)) {
      if (TouchHead* head = TouchHead::createHead(rival->avatar)) {
        head->setHeadSize(panel->getContentSize());
        panel->addChild(head);
      }
    }
    widgetkit::setText(widgetkit::find(root_, "user_level_lebel", kOwner), std::to_string(rival->userLevel));
    widgetkit::setText(widgetkit::find(root_, "task_name_label", kOwner), rival->nickName);
  } else {
    Log::autoLog("UIPveInfo: stage %d has no rival in the expedition pool", stage);
  }
  // The holders have to be found before doRefreshTouxiang, which draws into them and skips the
  // null ones.
  for (int i = 1; i <= kHolders; ++i) {
    holders_[i - 1] = widgetkit::find(root_, numbered("touxiang_%d_panel", i), kOwner);
  }
  doRefreshTouxiang();
  for (int i = 1; i <= kHolders; ++i) {
    Widget* lost = widgetkit::find(root_, numbered("lost_label_%d", i), kOwner);
    if (lost == nullptr) continue;
    lost->setLocalZOrder(kLostLabelZ);
    // For a passed stage with 3 heroes, labels 1 to 3 show and the later ones stay hidden; for a
    // stage not yet passed none shows.
    lost->setVisible(passed && static_cast<int>(rivalHeroes_.size()) >= i);
  }
  return true;
}

void UIPveInfo::doRefreshTouxiang() {
  // Runs to the shorter of the two lists, so heroes beyond the last holder are not drawn and spare
  // holders stay empty.
  for (size_t i = 0; i < rivalHeroes_.size() && i < holders_.size(); ++i) {
    Widget* holder = holders_[i];
    if (holder == nullptr) continue;
    const RivalHero& h = rivalHeroes_[i];
    TouchHero* portrait = TouchHero::create(h.heroId, h.level, h.star, h.color);
    if (portrait == nullptr) continue;
    portrait->setIconSize(holder->getContentSize());
    holder->addChild(portrait);
    // On a passed stage every portrait is grey whatever its hit points; otherwise only the heroes
    // that have already fallen are.
    if (passed_ || ExpeditionRules::isFallen(h.hp)) portrait->addGray();
  }
}

void UIPveInfo::onTouchStartBtn() {
  SoundManager::getInstance()->playClickMusic();
  if (rivalHeroes_.empty()) {
    MsgTips::getInstance()->showMsgTips(kNoRivalHeroTip);
    return;
  }
  UIExpeditionFormation* formation = UIExpeditionFormation::create();
  // Returning here leaves this window open, as it is removed only after the formation has been
  // pushed.
  if (formation == nullptr) {
    Log::autoLog("UIPveInfo: the expedition formation for stage %d cannot open", stage_);
    return;
  }
  // Set before the push, so the formation already knows its stage when it is shown.
  formation->setStageId(stage_);
  UIManager::getInstance()->pushUI(formation);
  // the formation takes this window's place
  engine::RefPtr<UIPveInfo> self(this);  // removed under its own handler
  removeFromParent();
}

void UIPveInfo::onTouchReturnBtn() {
  SoundManager::getInstance()->playCancleMusic();
  engine::RefPtr<UIPveInfo> self(this);  // removed under its own handler
  removeFromParent();
}
