// Sections: creation; monsters and drops; attempts, stars and sweeps;
// buttons; sweep requests and their results.
#include "View/UI/UIBattleInfo.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>

#include "App/FormationFactory.h"
#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/MonsterDB.h"
#include "Data/DB/RewardDB.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UIMultiFightResult.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/InfoFrame.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kLayout = "tc_zy_xinxi.json";
constexpr const char* kOwner = "UIBattleInfo";
constexpr const char* kNoAttemptsTip = "今天次数已用完，请明天再来吧";
constexpr const char* kNoEnergyTip = "体力不足";
constexpr const char* kNoTeamTip = "请选择上阵英雄";

void toast(const std::string& text) { MsgTips::getInstance()->showMsgTips(text); }

std::string formatInt(const char* format, int value) {
  char text[64];
  // The format must take exactly one int: "item_%d_panel" with 2 gives item_2_panel. Text beyond
  // 63 characters is cut to fit the buffer.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

UIBattleInfo* UIBattleInfo::create(int checkPointId) {
  return engine::finishCreate(new UIBattleInfo(), &UIBattleInfo::initWith, checkPointId);
}

bool UIBattleInfo::initWith(int checkPointId) {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, kLayout);
  if (root_ == nullptr) return false;
  setTag(kTag);
  setName(kOwner);
  checkPointId_ = checkPointId;

  sweepPanel_ = widgetkit::find(root_, "xinxi_saodang_panel", kOwner);
  sweepOnceBtn_ = dynamic_cast<engine::ui::Button*>(widgetkit::find(root_, "saodang_button", kOwner));
  sweepBtn_ = dynamic_cast<engine::ui::Button*>(widgetkit::find(root_, "saodang_3_button", kOwner));
  startBtn_ = widgetkit::find(root_, "next_button", kOwner);
  // Each star is a pair of pictures in the layout, star_1_image_0 lit and star_1_image empty;
  // refreshUI shows one of the two. Either may be missing, so it tests them before use.
  for (int k = 1; k <= 3; ++k) {
    litStars_[k - 1] = widgetkit::find(root_, "star_" + std::to_string(k) + "_image_0", kOwner);
    emptyStars_[k - 1] = widgetkit::find(root_, "star_" + std::to_string(k) + "_image", kOwner);
  }

  const LevelDB row(checkPointId);
  if (row.isEmpty()) Log::autoLog("UIBattleInfo: unknown check point %d", checkPointId);
  // An unknown check point does not stop the window from opening. Its type becomes -1, which is
  // neither 0 nor 1, so refreshSweepTimes does not offer sweeps for it.
  type_ = row.isEmpty() ? -1 : row.getType();
  limit_ = row.getLimit();
  energyPerAttempt_ = row.getNeedEnergy();
  widgetkit::setText(widgetkit::find(root_, "bt_label", kOwner), row.getName());
  widgetkit::setText(widgetkit::find(root_, "info_label", kOwner), row.getDescription());
  widgetkit::setText(widgetkit::find(root_, "number_1_label", kOwner), std::to_string(energyPerAttempt_));

  initMonsters();
  std::vector<engine::ui::Widget*> drops;
  for (int k = 1; k <= kPanels; ++k)
    drops.push_back(widgetkit::find(root_, formatInt("item_%d_panel", k), kOwner));
  fillDropPanels(checkPointId, drops);

  widgetkit::onTouchEnded(startBtn_, [this] { onTouchStartBtn(); });
  widgetkit::onTouchEnded(sweepOnceBtn_, [this] { onTouchSweepOnceBtn(); });
  widgetkit::onTouchEnded(sweepBtn_, [this] { onTouchSweepBtn(); });
  widgetkit::onTouchEnded(widgetkit::find(root_, "city_back_button", kOwner), [this] { onTouchReturnBtn(); });
  // Runs after the row has been read, because the attempts, the sweep count and the sweep offer
  // are worked out from limit_, energyPerAttempt_ and type_.
  refreshUI();
  UINewBee::getInstance()->doNewbeeFive(52, startBtn_);
  return true;
}

void UIBattleInfo::setDelegate(UIBattleInfoDelegate* delegate) {
  delegate_ = delegate;
  // The cast gives null for a null delegate and for one that is no engine::Ref. In the second case
  // delegate_ is still set, and the delegate must stay alive as long as this window can call it.
  delegateKeep_ = dynamic_cast<engine::Ref*>(delegate);
}

// ---------------------------------------------------------------------------
// Monsters and drops
// ---------------------------------------------------------------------------

void UIBattleInfo::initMonsters() {
  const MonsterDB monsters(checkPointId_);
  int shown = 0;
  // i counts rows and shown counts filled panels, so rows that are not to be seen leave no gap: if
  // the middle one of three rows is hidden, the first and third go to panels 1 and 2.
  for (int i = 0; i < monsters.getRowCount() && shown < kPanels; ++i) {
    if (monsters.getSee(i) == 0) continue;
    engine::ui::Widget* panel = widgetkit::find(root_, formatInt("touxiang_%d_panel", shown + 1), kOwner);
    TouchHero* hero = TouchHero::create(monsters.getHeroID(i), monsters.getLevel(i), monsters.getStar(i),
                                        monsters.getColor(i));
    // A portrait that cannot be made does not use up its panel; shown stays as it is and the next
    // row tries the same one.
    if (panel == nullptr || hero == nullptr) continue;
    ++shown;
    hero->setIconSize(panel->getContentSize());
    hero->setPosition(0, 0);
    // Copied out and captured by value, since the monster table is gone when a touch arrives.
    const bool boss = monsters.getBoss(i) != 0;
    hero->addTouchEventCallFunc(
        [this, boss](TouchHero* held, engine::Ref*, engine::ui::Widget::TouchEventType t) {
          onTouchMonster(held, boss, t);
        });
    panel->addChild(hero);
  }
  for (int k = shown + 1; k <= kPanels; ++k) {
    if (engine::ui::Widget* panel = widgetkit::find(root_, formatInt("touxiang_%d_panel", k), kOwner)) {
      panel->setVisible(false);
    }
  }
}

void UIBattleInfo::onTouchMonster(TouchHero* hero, bool boss, engine::ui::Widget::TouchEventType type) {
  if (type == engine::ui::Widget::TouchEventType::BEGAN) SoundManager::getInstance()->playClickMusic();
  InfoFrame::showOnHold(hero, boss, type);
}

int UIBattleInfo::fillDropPanels(int checkPointId, const std::vector<engine::ui::Widget*>& panels) {
  // Works from its arguments alone, not from the window's own check point. The result is the
  // number of panels that got an icon, counted from the front of the list.
  const RewardDB drops(checkPointId);
  size_t next = 0;
  for (int i = 0; i < drops.getRowCount() && next < panels.size(); ++i) {
    const int type = drops.getItemType(i);
    const int id = drops.getItemID(i);
    // equipment and items are shown; gold and experience are no drops to show
    const bool equip = type == RewardDB::kEquipment;
    // Lets through equipment and the types above it up to kItemLast. The kinds below equipment and
    // those past the last item type are skipped without using a panel.
    if (!equip && (type <= RewardDB::kEquipment || type > RewardDB::kItemLast)) continue;
    LogicHelper* logic = LogicHelper::getInstance();
    // The id must belong to the kind its row claims, because the kind decides which icon is made.
    // A row that does not match is logged and its panel goes to the next drop.
    if (equip ? !logic->isEquipTypeByID(id) : !logic->isItemTypeByID(id)) {
      Log::autoLog("UIBattleInfo: check point %d drops %d, which is no %s; not shown", checkPointId, id,
                   equip ? "equipment" : "item");
      continue;
    }
    TouchIcon* icon = equip ? TouchIcon::createEquip(id) : TouchIcon::createItem(id);
    engine::ui::Widget* panel = panels[next];
    if (icon == nullptr || panel == nullptr) continue;
    ++next;
    icon->setIconSize(panel->getContentSize());
    icon->setPosition(0, 0);
    icon->addTouchEventCallFunc([](TouchIcon* held, engine::Ref*, engine::ui::Widget::TouchEventType t) {
      if (t == engine::ui::Widget::TouchEventType::BEGAN) SoundManager::getInstance()->playClickMusic();
      InfoFrame::showOnHold(held, t);
    });
    panel->addChild(icon);
  }
  // a panel without a drop shows nothing at all
  for (size_t k = next; k < panels.size(); ++k) {
    if (panels[k] != nullptr) panels[k]->setVisible(false);
  }
  return static_cast<int>(next);
}

// ---------------------------------------------------------------------------
// Attempts, stars and sweeps
// ---------------------------------------------------------------------------

int UIBattleInfo::getLeftTimes(int checkPointId) const {
  const LevelPoolModel* level = LevelPool::getInstance()->getLevel(checkPointId);
  // A check point without a pool record counts as not fought yet. The result stops at zero: a
  // limit of 3 with 5 fought gives 0. limit_ belongs to this window's check point, so the id
  // passed must be checkPointId_.
  const int fought = level ? level->count : 0;
  return std::max(limit_ - fought, 0);
}

void UIBattleInfo::refreshUI() {
  const int left = getLeftTimes(checkPointId_);
  widgetkit::setText(widgetkit::find(root_, "limit_label", kOwner),
                     std::to_string(left) + "/" + std::to_string(limit_));
  refreshSweepTimes();
  const LevelPoolModel* level = LevelPool::getInstance()->getLevel(checkPointId_);
  const int stars = level ? level->star : 0;
  // With 2 stars, pairs 1 and 2 show the lit picture and pair 3 the empty one.
  for (int k = 1; k <= 3; ++k) {
    if (litStars_[k - 1]) litStars_[k - 1]->setVisible(k <= stars);
    if (emptyStars_[k - 1]) emptyStars_[k - 1]->setVisible(k > stars);
  }
}

void UIBattleInfo::refreshSweepTimes() {
  const LevelPoolModel* level = LevelPool::getInstance()->getLevel(checkPointId_);
  const UserPool* user = UserPool::getInstance();
  // Needs a pool record with three stars, the VIP level and type 0 or 1 together. If one is
  // lacking, the panel is hidden and the count goes to 0.
  const bool offered =
      level != nullptr && level->star >= 3 && user->vip_level >= kSweepVipLevel && (type_ == 0 || type_ == 1);
  if (sweepPanel_) sweepPanel_->setVisible(offered);
  if (!offered) {
    sweepCount_ = 0;
    return;
  }
  int n = std::min(getLeftTimes(checkPointId_), kMaxSweeps);
  // a check point that costs no energy is limited by its attempts alone
  if (energyPerAttempt_ > 0) n = std::min(n, std::max(user->energy, 0) / energyPerAttempt_);
  sweepCount_ = n;
  if (sweepBtn_) sweepBtn_->setTitleText(formatInt("扫荡%d次", n));
}

bool UIBattleInfo::isLimitTimesEnable(int k) {
  const int left = getLeftTimes(checkPointId_);
  // The test against 0 matters when k is 0: with no attempts left, 0 >= 0 would pass and the wrong
  // tip would follow.
  if (left != 0 && left >= k) return true;
  toast(kNoAttemptsTip);
  return false;
}

bool UIBattleInfo::isEnergyEnable(int k) {
  // k is 0 when attempts are left but the energy covers none of them. The product is then 0 and
  // the comparison could pass, so k > 0 is what turns it into the energy tip.
  if (k > 0 && UserPool::getInstance()->energy >= k * energyPerAttempt_) return true;
  toast(kNoEnergyTip);
  return false;
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

void UIBattleInfo::onTouchStartBtn() {
  SoundManager::getInstance()->playClickMusic();
  UINewBee::getInstance()->doNewbeeFive(53, startBtn_);
  // attempts are checked before energy: a player out of attempts hears
  // that, not that energy is short
  if (!isLimitTimesEnable(1) || !isEnergyEnable(1)) return;
  if (delegate_ == nullptr) {
    Log::autoLog("UIBattleInfo: no delegate to open the formation of check point %d", checkPointId_);
    return;
  }
  delegate_->goBattleFormationUI(checkPointId_);
}

void UIBattleInfo::onTouchSweepOnceBtn() {
  SoundManager::getInstance()->playClickMusic();
  if (isLimitTimesEnable(1) && isEnergyEnable(1)) sendSweepRequest(1);
}

void UIBattleInfo::onTouchSweepBtn() {
  SoundManager::getInstance()->playClickMusic();
  // The count dates from the last refresh, while both checks read the pools again. If attempts or
  // energy have fallen below it since, the tap ends in a tip and no request is sent.
  const int n = sweepCount_;
  if (isLimitTimesEnable(n) && isEnergyEnable(n)) sendSweepRequest(n);
}

void UIBattleInfo::onTouchReturnBtn() {
  engine::RefPtr<UIBattleInfo> keep(this);  // popping releases the window
  SoundManager::getInstance()->playReturnMusic();
  UIManager::getInstance()->popUI();
}

// ---------------------------------------------------------------------------
// Sweep requests and their results
// ---------------------------------------------------------------------------

bool UIBattleInfo::sendSweepRequest(int n) {
  if (sweepWaiting_) return false;  // one sweep at a time: the first one's reply is awaited
  FormationLS* team = FormationFactory::getInstance()->getFormationLS(Formation_Level);
  // Heroes no longer owned are dropped before the team is tested, so a team made up of such heroes
  // counts as empty. The campaign formation is used whatever type_ says.
  if (team != nullptr) team->dropUnownedHeroes();
  if (team == nullptr || team->getHeroIds().empty()) {
    toast(kNoTeamTip);
    return false;
  }
  NetEndBattle request;
  request.addCallFuncWithParam(
      [this](const std::string& action, int code, const rapidjson::Value& reply, const std::string& message) {
        // Cleared on success and on failure alike, so either outcome allows the next sweep.
        sweepWaiting_ = false;
        createSweepResultUI(action, code, reply, message);
      },
      callbacks_.guard());
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        sweepWaiting_ = false;
        return false;  // the generic error tip tells the player
      },
      callbacks_.guard());
  // The flag is set once the request has gone out, so a send that fails does not block later
  // sweeps. This order counts on the reply coming after doSweep has returned.
  if (!request.doSweep(checkPointId_, n)) return false;
  sweepWaiting_ = true;
  return true;
}

void UIBattleInfo::createSweepResultUI(const std::string&, int, const rapidjson::Value& reply,
                                       const std::string&) {
  // The refreshes take their numbers from the pools, not from the reply passed in. They come
  // before the result window is made, so attempts, energy and gold are brought up to date even if
  // it cannot be created.
  refreshUI();
  GameLayer* city = GameLayer::getInstance();
  city->refreshUserEnergyUI();
  city->refreshUserGoldUI();
  city->refreshUserHeadInfo();
  UIMultiFightResult* results = UIMultiFightResult::create();
  if (results == nullptr) return;  // the layout is missing: logged by the reader
  results->parseFightResult(reply);
  addMaskUI(results);
}

void UIBattleInfo::addMaskUI(engine::Node* node) {
  auto* holder = engine::Layer::create();
  holder->addChild(node);
  // The masked results become a child of this window, so they lie above its content and go away
  // with it.
  addChild(UIHelper::addUIToMaskNotAnimate(holder), kResultZOrder);
}
