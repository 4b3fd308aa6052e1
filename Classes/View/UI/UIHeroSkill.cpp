/*
 * Draws four skill slots from the data tables and the pools, raises a skill, sells skill points
 * and describes a skill. No skill data is cached in the windows: each redraw and each tap works
 * the slot out again through stepOf, and refusalOf turns that into the verdict which both greys
 * the add button and stops the tap. Gold, points and VIP level are read from UserPool, which the
 * local countdown also changes when it grants a point. Whatever alters them must end in
 * refreshSkills, which redraws the slots and then lets refreshPoints start or stop the countdown.
 */
#include "View/UI/UIHeroSkill.h"

#include <algorithm>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "Data/DB/BuySkillPointDB.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/SkillDB.h"
#include "Data/DB/SkillLvDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIHeroMain.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIHelper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

std::string slotName(const char* format, int k) { return widgetkit::format(format, k); }
void tip(const std::string& text) { MsgTips::getInstance()->showMsgTips(text); }
std::string prompt(int n) { return LogicHelper::getInstance()->getSystemPromp(n); }

// Seconds between two free skill points.
int pointSeconds() { return std::max(1, GameConfigDB::getIntValue("skill_point_automatic_add", 300)); }

// The rows of slot k at level L: what the next level is and costs, and the
// hero level the current one needs.
struct SkillStep {
  int skillId = 0;
  bool enabled = false;
  int level = 0;
  // 0 when the current level's row names no further level; the cost then stays 0 too.
  int next = 0;
  int cost = 0;
  int heroLevel = 0;
};

// Reads two level rows: the current one names the next level and the hero level to compare with,
// the next one holds the price. With a skill at level 3 whose row names 4, heroLevel comes from
// row 3 and cost from row 4.
SkillStep stepOf(const HeroPoolModel& hero, int k) {
  SkillStep s;
  s.skillId = SkillDB(hero.heroId, k, 0).getSkillID();
  s.enabled = s.skillId != 0 && LogicHelper::getInstance()->isSkillEnable(hero.color, k);
  s.level = hero.getSkillLv(s.skillId);
  const SkillLvDB current(k, s.level);
  s.next = current.getNextLevel();
  s.heroLevel = current.getHeroLevel();
  s.cost = s.next != 0 ? SkillLvDB(k, s.next).getNeedGold() : 0;
  return s;
}

}  // namespace

// --- UIHeroSkill ---

UIHeroSkill* UIHeroSkill::create(int heroId) {
  return engine::finishCreate(new UIHeroSkill(), &UIHeroSkill::initWith, heroId);
}

// Looked up on each call, so a changed VIP level counts from the next redraw or tick.
int UIHeroSkill::getSkillPointCap() { return BuySkillPointDB(UserPool::getInstance()->vip_level).getLimit(); }

bool UIHeroSkill::initWith(int heroId) {
  if (HeroPool::getInstance()->getHero(heroId) == nullptr) return false;
  if (!initScreen("skill.json", "UIHeroSkill")) return false;
  layout_->setTouchEnabled(true);
  for (int k = 1; k <= kSlots; ++k) {
    // k is captured by value because the taps come after the loop has ended.
    onTap(part(slotName("add_skill_%d_button", k)), [this, k] { onAdd(k); });
    onTap(part(slotName("skill_%d_button", k)), [this, k] { onSkillIcon(k); });
  }
  onTap(part("Button_9"), [this] { onBuy(); });
  onTap(
      part("skill_close_button"), [this] { closeWindow(); }, widgetkit::Sound::Return);
  // Must be set before recreate, which paints the clock and may start the countdown. Left at 0,
  // the first tick would reach -1 and grant a point below the cap.
  seconds_ = UserPool::getInstance()->skill_point_remain_seconds;
  recreate(heroId);
  // the points regenerate on the server: ask for them and their clock
  NetGetSkillPoint request;
  request.addCallFunc(
      [this] {
        seconds_ = UserPool::getInstance()->skill_point_remain_seconds;
        refreshSkills();
      },
      guard());
  request.doGetSkillPoint();
  return true;
}

// An id that is not in the pool leaves the hero shown so far in place.
void UIHeroSkill::recreate(int heroId) {
  if (HeroPool::getInstance()->getHero(heroId) == nullptr) return;
  heroId_ = heroId;
  refreshSkills();
}

// The first failing check picks the tip: a slot its colour has not opened answers with prompt 19
// even when the points are gone too. A current row that needs hero level 10 refuses a hero at
// level 10 and lets one at 11 pass.
std::string UIHeroSkill::refusalOf(int k) const {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  if (hero == nullptr) return prompt(30);
  const SkillStep s = stepOf(*hero, k);
  if (!s.enabled) return LogicHelper::getInstance()->getSystemPromp(19);
  // the skill level stays below the hero's: the current level's row must
  // need a lower hero level
  if (s.next == 0 || s.heroLevel >= hero->level) return prompt(30);
  if (UserPool::getInstance()->skill_point <= 0) return prompt(29);
  if (UserPool::getInstance()->golds < s.cost) return prompt(2);
  return std::string();
}

void UIHeroSkill::refreshSkills() {
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  if (hero == nullptr) return;
  const int gold = UserPool::getInstance()->golds;
  for (int k = 1; k <= kSlots; ++k) {
    const SkillStep s = stepOf(*hero, k);
    const SkillDB skill(heroId_, k, 0);
    widgetkit::setText(part(slotName("skill_%d_name_label", k)), skill.getName());
    auto* icon = partAs<engine::ui::ImageView>(slotName("skill_%d_icon_image", k));
    if (icon != nullptr) {
      icon->loadTexture(GlobalFunc::getFormatIconPath_String("hero/%s", skill.getIcon()));
      if (s.enabled) {
        // Both branches are needed because the icon widget is reused: after recreate it may still
        // carry the grey of the previous hero's slot.
        GrayRender::getInstance()->removeGray(icon);
      } else {
        GrayRender::getInstance()->addGray(icon);
      }
    }
    engine::ui::Widget* add = part(slotName("add_skill_%d_button", k));
    engine::ui::Widget* cost = part(slotName("gold_%d_label", k));
    engine::ui::Widget* coin = part(slotName("gold_%d_image", k));
    widgetkit::setText(part(slotName("skill_%d_level_label", k)), widgetkit::format("Lv.%d", s.level));
    // At the last level the price and coin disappear while the add button stays, greyed, since
    // refusalOf refuses when next is 0.
    const bool costShown = s.enabled && s.next != 0;
    widgetkit::show(add, s.enabled);
    widgetkit::show(cost, costShown);
    widgetkit::show(coin, costShown);
    if (costShown) {
      widgetkit::setText(cost, std::to_string(s.cost));
      // red when the gold is short
      if (cost != nullptr)
        cost->setColor(gold < s.cost ? engine::Color3B(255, 0, 0) : engine::Color3B::WHITE);
    }
    // a greyed button still answers with the reason
    if (add != nullptr) add->setBright(refusalOf(k).empty());
  }
  refreshPoints();
}

// Keeps the countdown in step with the points: it stops at or above the cap and runs below it.
void UIHeroSkill::refreshPoints() {
  const UserPool* user = UserPool::getInstance();
  const int cap = getSkillPointCap();
  widgetkit::setText(part("skill_point_number_labe"), UIHelper::getSlashFormatString(user->skill_point, cap));
  if (user->skill_point >= cap) {
    unschedule(kCountdownKey);
    widgetkit::setText(part("skill_point_info_labe"), "");
    return;
  }
  // A negative remainder is replaced by a full interval before it is shown. Then 125 seconds read
  // as 125 / 60 = 2 and 125 % 60 = 5, so "2:05".
  if (seconds_ < 0) seconds_ = pointSeconds();
  widgetkit::setText(part("skill_point_info_labe"),
                     widgetkit::format("%d:%02d", seconds_ / 60, seconds_ % 60));
  // Scheduled only when not yet running, since this method is itself called on the ticks and after
  // each redraw.
  if (!isCountingDown()) schedule([this](float) { tick(); }, 1.0f, kCountdownKey);
}

bool UIHeroSkill::isCountingDown() const { return getScheduler() != nullptr && isScheduled(kCountdownKey); }

void UIHeroSkill::tick() {
  UserPool* user = UserPool::getInstance();
  // Zero is still shown as "0:00"; the point comes on the tick that takes the count below it.
  if (--seconds_ < 0) {
    seconds_ = pointSeconds();
    // a free point, never past the cap
    if (user->skill_point < getSkillPointCap()) ++user->skill_point;
    // A full redraw and not just the points line: going from 0 points to 1 can ungrey the add
    // buttons. It also reaches refreshPoints, which ends the countdown once the cap is met.
    refreshSkills();
    return;
  }
  refreshPoints();
}

void UIHeroSkill::onAdd(int k) {
  if (isSending()) return;
  const std::string refusal = refusalOf(k);
  if (!refusal.empty()) return tip(refusal);
  // Not null at this point, because refusalOf answers a missing hero with a prompt.
  const HeroPoolModel* hero = HeroPool::getInstance()->getHero(heroId_);
  const SkillStep s = stepOf(*hero, k);
  // The sending lambda refers to the locals request and s, so it has to run before onAdd returns;
  // the reply lambda captures only this.
  NetAddSkillLv request;
  // the request names the level above the hero's current one
  sendLatched(
      request, [&] { request.doUpSkillLv(s.skillId, s.level + 1); },
      [this] {
        GameLayer::getInstance()->refreshUserGoldUI();
        refreshSkills();
        // the fight power counts the skill levels
        if (auto* main = dynamic_cast<UIHeroMain*>(getParent())) main->refreshUI(heroId_);
      });
}

void UIHeroSkill::onBuy() {
  const UserPool* user = UserPool::getInstance();
  // The ID of the VIP level's row serves as the number of purchases allowed: with 3, counts 0 to 2
  // open the window and 3 is refused.
  if (user->buy_skill_point_count >= BuySkillPointDB(user->vip_level).getID()) {
    return tip("VIP等级不足，请提升VIP等级");
  }
  UIBuySkill* buy = UIBuySkill::create(user->buy_skill_point_count);
  if (buy == nullptr) return;
  // The callback owns a reference to this screen, so it is still there to redraw when the purchase
  // is answered.
  engine::RefPtr<UIHeroSkill> self(this);
  buy->setBoughtCallback([self] { self->refreshSkills(); });
  buy->showOnMask();
}

// Does not ask whether the slot is open, so a greyed skill can be read about too; only a slot
// without a skill is ignored.
void UIHeroSkill::onSkillIcon(int k) {
  const int skillId = SkillDB(heroId_, k, 0).getSkillID();
  if (skillId == 0) return;
  if (UISkillDesp* desp = UISkillDesp::create(skillId)) desp->showOnMask();
}

// --- UIBuySkill ---

UIBuySkill* UIBuySkill::create(int purchasesToday) {
  return engine::finishCreate(new UIBuySkill(), &UIBuySkill::initWith, purchasesToday);
}

bool UIBuySkill::initWith(int purchasesToday) {
  if (!initScreen("buy_skill.json", "UIBuySkill")) return false;
  // The offer is the row of the coming purchase: after 2 purchases the key is 3. This two-argument
  // lookup goes by purchase number, unlike the VIP lookup above.
  const BuySkillPointDB next(purchasesToday + 1, 0);
  needDiamond_ = next.getCost();
  count_ = next.getCount();
  widgetkit::setText(part("buy_diamond_label"), std::to_string(needDiamond_));
  widgetkit::setText(part("buy_point_label"), std::to_string(count_));
  widgetkit::setText(part("buy_times_label"), std::to_string(purchasesToday));
  // No tap sound here because onBuy plays its own.
  onTap(
      part("buy_button"), [this] { onBuy(); }, widgetkit::Sound::None);
  onTap(
      part("cancel_button"), [this] { closeWindow(); }, widgetkit::Sound::Cancel);
  return true;
}

void UIBuySkill::onBuy() {
  if (isSending()) return;
  SoundManager::getInstance()->playWearOrBuyItemMusic();
  if (UserPool::getInstance()->diamond < needDiamond_) {
    // What follows the close uses no member, as tip is a free function.
    closeWindow();
    return tip("钻石不足");
  }
  NetBuySkillPoint request;
  sendLatched(
      request, [&] { request.doBuySkillPoint(); },
      [this] {
        GameLayer::getInstance()->refreshUserCoinUI();
        // bought_ belongs to this window, so it runs before the window closes.
        if (bought_) bought_();
        closeWindow();
      });
}

// --- UISkillDesp ---

UISkillDesp* UISkillDesp::create(int skillId) {
  return engine::finishCreate(new UISkillDesp(), &UISkillDesp::initWith, skillId);
}

// Looks the skill up by its id alone, so the text does not depend on the hero's skill level.
bool UISkillDesp::initWith(int skillId) {
  if (!initScreen("skill_info.json", "UISkillDesp")) return false;
  const SkillDB skill(skillId);
  widgetkit::setText(part("skill_name_label"), skill.getName());
  widgetkit::setText(part("skill_description_label"), skill.getDescription());
  widgetkit::setText(part("skill_info_label"), skill.getInfo());
  return true;
}
