/*
 * Builds the rules window from one layout that holds the panels of both tabs; the tab number
 * decides which panel is visible. For the arena it also turns the player's rank from PvpPool into
 * a place, lets dailyReward look up the items of that place and draws them into the reward slots.
 * The rank is read during creation, so an open window keeps showing the place it was built with.
 */
#include "View/UI/UIPvpInfo.h"

#include "App/Log.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/PvpRankDB.h"
#include "Data/Pool/PvpPool.h"
#include "Logic/LogicHelper.h"
#include "Sound/SoundManager.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kLayout = "pvp_info.json";
constexpr const char* kOwner = "UIPvpInfo";
constexpr const char* kRankText = "当前排名：%d";
constexpr const char* kNoRewardText = "排名在%d名以外，没有每日奖励";
constexpr const char* kFont = "fonts/FZY4JW--GB1-0.ttf";
constexpr int kIconTag = 10;
}  // namespace

UIPvpInfo* UIPvpInfo::create(int tab) {
  return engine::finishCreate(new UIPvpInfo(), &UIPvpInfo::initWithTab, tab);
}

std::vector<UIPvpInfo::Reward> UIPvpInfo::dailyReward(int place) {
  std::vector<Reward> out;
  // Both ends are inclusive. With max_reward_rank at 100, place 100 still looks for its row, while
  // 0 and 101 return an empty list.
  if (place < 1 || place > GameConfigDB::getIntValue("max_reward_rank")) return out;
  PvpRankDB row;
  row.initForPlace(place);
  if (row.isEmpty()) return out;
  for (int n = 1; n <= kRewardSlots; ++n) {
    Reward r{row.getItemType(n), row.getItemID(n), row.getItemCount(n)};
    // Entries without a count are dropped and the list closes up: counts 50, 0, 3, 0, 0 give two
    // rewards, and the 3 lands in the second slot.
    if (r.count > 0) out.push_back(r);
  }
  return out;
}

bool UIPvpInfo::initWithTab(int tab) {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);
  root_ = widgetkit::loadInto(this, kLayout);
  if (!root_) return false;
  // Any number but 1 becomes the arena, so 7 is stored as 0 and the panel checks below deal with
  // two values only.
  tab_ = tab == kExpeditionTab ? kExpeditionTab : kArenaTab;
  if (engine::ui::Widget* panel = widgetkit::find(root_, "pvp_panel", kOwner))
    panel->setVisible(tab_ == kArenaTab);
  if (engine::ui::Widget* panel = widgetkit::find(root_, "pve_panel", kOwner)) {
    panel->setVisible(tab_ == kExpeditionTab);
  }
  if (engine::ui::Widget* close = widgetkit::find(root_, "close_button", kOwner)) {
    widgetkit::onTouchEnded(close, [this] {
      SoundManager::getInstance()->playCancleMusic();
      UIHelper::removeMaskFromUINotAnimate(this);
    });
  }
  if (tab_ == kArenaTab) showArena();
  return true;
}

void UIPvpInfo::showArena() {
  // The pool counts ranks from 0 and the window from 1: rank 0 is shown as place 1. A rank of -1
  // gives place 0, which has no reward.
  const int place = PvpPool::getInstance()->rank + 1;
  widgetkit::setText(widgetkit::find(root_, "rank_label", kOwner),
                     LogicHelper::formatNumber(kRankText, place));
  shown_ = dailyReward(place);
  if (engine::ui::Widget* none = widgetkit::find(root_, "no_reward_label", kOwner)) {
    none->setVisible(shown_.empty());
    widgetkit::setText(
        none, LogicHelper::formatNumber(kNoRewardText, GameConfigDB::getIntValue("max_reward_rank")));
  }
  for (int n = 1; n <= kRewardSlots; ++n) {
    engine::ui::Widget* slot = widgetkit::find(root_, "reward_" + std::to_string(n) + "_panel", kOwner);
    if (!slot) continue;
    // The tag finds the icon of an earlier call; its count label is its child and goes with it.
    slot->removeChildByTag(kIconTag);
    // With two rewards, slots 1 and 2 are visible and slots 3 to 5 are hidden.
    slot->setVisible(static_cast<size_t>(n) <= shown_.size());
    if (static_cast<size_t>(n) > shown_.size()) continue;
    const Reward& r = shown_[static_cast<size_t>(n) - 1];
    auto* icon = widgetkit::image(LogicHelper::getInstance()->getIconPathByRewardID(r.id, r.type));
    widgetkit::resize(icon, slot->getContentSize());
    auto* count = widgetkit::text(std::to_string(r.count), kFont, 18);
    // Anchored at its lower right corner, the number grows to the left, and its right edge stays 4
    // units inside the icon however many digits it has.
    count->setAnchorPoint(engine::Vec2(1, 0));
    count->setPosition(slot->getContentSize().width - 4, 2);
    icon->addChild(count);
    slot->addChild(icon, 1, kIconTag);
  }
}
