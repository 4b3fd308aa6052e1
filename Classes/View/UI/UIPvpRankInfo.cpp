/*
 * Builds a ranked player's card in one pass. The create that takes a rank searches the pools and
 * hands the player it finds to the create that takes a model; initWith then writes the texts,
 * places the portraits and adds up the fight power. shownHeroes_ is the result and also the
 * counter that gives the next free portrait slot.
 */
#include "View/UI/UIPvpRankInfo.h"

#include "App/Log.h"
#include "Data/DB/HeroDB.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/RankPool.h"
#include "Logic/LogicHelper.h"
#include "Sound/SoundManager.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/WidgetKit.h"

namespace {
constexpr const char* kLayout = "rank_info.json";
constexpr const char* kOwner = "UIPvpRankInfo";

// The first entry with the rank wins. The pointer returned still belongs to the list, so it may be
// used only while the list keeps that entry.
const PVPUserModel* holding(const std::vector<std::unique_ptr<PVPUserModel>>& list, int rank) {
  for (const auto& p : list) {
    if (p->rank == rank) return p.get();
  }
  return nullptr;
}
}  // namespace

UIPvpRankInfo* UIPvpRankInfo::create(int rank) {
  // The two lists may both have an entry for the rank; the top list is searched first, so its
  // entry is the one shown.
  const PVPUserModel* player = holding(RankPool::getInstance()->getRankUsers(), rank);
  if (!player) player = holding(PvpPool::getInstance()->getPVPUsers(), rank);
  if (!player) {
    Log::autoLog("UIPvpRankInfo: nobody listed holds rank %d", rank);
    return nullptr;
  }
  return create(*player);
}

UIPvpRankInfo* UIPvpRankInfo::create(const PVPUserModel& player) {
  return engine::finishCreate(new UIPvpRankInfo(),
                              [&player](UIPvpRankInfo* w) { return w->initWith(player); });
}

bool UIPvpRankInfo::initWith(const PVPUserModel& player) {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);
  root_ = widgetkit::loadInto(this, kLayout);
  if (!root_) return false;
  widgetkit::setText(widgetkit::find(root_, "user_name_label", kOwner), player.nickName);
  widgetkit::setText(widgetkit::find(root_, "user_level_label", kOwner),
                     "等级：" + std::to_string(player.userLevel));
  // Ranks count from 0, so rank 4 is written as 5; a negative rank means no place and is written
  // as a dash.
  widgetkit::setText(widgetkit::find(root_, "rank_label", kOwner),
                     player.rank >= 0 ? "排名：" + std::to_string(player.rank + 1) : "排名：-");
  // The slot number comes from the heroes shown so far, not from the position in the team, so a
  // skipped hero leaves no gap: if the second of three is unknown, the third goes to panel 2.
  for (const auto& hero : player.getHeros()) {
    if (shownHeroes_.size() >= static_cast<size_t>(kHeroSlots)) break;
    if (HeroDB(hero->heroId).isEmpty()) {
      Log::autoLog("UIPvpRankInfo: %s has an unknown hero %d; not shown", player.userName.c_str(),
                   hero->heroId);
      continue;
    }
    engine::ui::Widget* slot =
        widgetkit::find(root_, "touxiang_" + std::to_string(shownHeroes_.size() + 1) + "_panel", kOwner);
    // A missing panel ends the loop, and the fight power then covers just the heroes placed before
    // it.
    if (!slot) break;
    if (TouchHero* head = TouchHero::create(hero->heroId, hero->level, hero->star, hero->color)) {
      head->setIconSize(slot->getContentSize());
      slot->addChild(head, 1);
    }
    // A hero whose portrait could not be created still takes its slot and counts towards the fight
    // power.
    shownHeroes_.push_back(hero->heroId);
    fight_ += LogicHelper::getInstance()->getHeroFight(hero.get());
  }
  // Written after the loop, because the sum is complete only here.
  widgetkit::setText(widgetkit::find(root_, "zhandou_label", kOwner), std::to_string(fight_));
  if (engine::ui::Widget* close = widgetkit::find(root_, "close_button", kOwner)) {
    widgetkit::onTouchEnded(close, [this] {
      SoundManager::getInstance()->playCancleMusic();
      UIHelper::removeMaskFromUINotAnimate(this);
    });
  }
  return true;
}
