// Sections: set-up; requests; what the screen shows; again_button and its
// dialogs; the other buttons.
#include "View/UI/UIPVP.h"

#include <algorithm>
#include <cstdio>

#include "App/FormationFactory.h"
#include "App/FormationLS.h"
#include "App/GameLayer.h"
#include "App/Log.h"
#include "Data/DB/BuyPvpPointDB.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/HeroDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Sound/SoundManager.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UIOtherStore.h"
#include "View/UI/UIPayPrompt.h"
#include "View/UI/UIPvpInfo.h"
#include "View/UI/UIPvpRankInfo.h"
#include "View/UI/UIRank.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHead.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kLayout = "pvp_ui.json";
constexpr const char* kOwner = "UIPVP";
constexpr const char* kCooldownKey = "pvp_cooldown";
constexpr int kTeamHeadTag = 100;
constexpr int kVipShortPrompt = 80;
constexpr int kBuyPrompt = 60;
constexpr int kCancelPrompt = 59;

// The records a rival fights with: at most five, each of a hero the
// configuration knows (an unknown one is left out, logged).
std::vector<HeroPoolModel*> fightingRecords(const PVPUserModel& rival) {
  // The pointers are borrowed from the rival's model and must not outlive it. The cap counts
  // accepted heroes, so an unknown one does not use up a place: of six records with the second
  // unknown, the other five are returned.
  std::vector<HeroPoolModel*> out;
  for (const auto& hero : rival.getHeros()) {
    if (out.size() >= static_cast<size_t>(UIPVP::kTeamSlots)) break;
    if (HeroDB(hero->heroId).isEmpty()) {
      Log::autoLog("UIPVP: rival %s has an unknown hero %d; left out", rival.userName.c_str(), hero->heroId);
      continue;
    }
    out.push_back(hero.get());
  }
  return out;
}

int rivalFight(const PVPUserModel& rival) {
  // Sums the same records that a challenge hands to the formation, so the figure shown beside a
  // rival matches the team that will fight.
  int sum = 0;
  for (const HeroPoolModel* hero : fightingRecords(rival))
    sum += LogicHelper::getInstance()->getHeroFight(hero);
  return sum;
}

void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// What a reply of "pvp.get_my_pvp" refreshes.
enum Part { kPartDefence = 1, kPartRank = 2, kPartState = 4, kPartRivals = 8 };

// Modes become bit sets so that requests can be merged with a bitwise or. An unknown mode yields
// 0: the request is still sent, but its reply redraws nothing.
int partsOf(int mode) {
  switch (mode) {
    case UIPVP::kFullRefresh:
      return kPartDefence | kPartRank | kPartState | kPartRivals;
    case UIPVP::kCountersOnly:
      return kPartState;
    case UIPVP::kDefenceOnly:
      return kPartDefence;
    default:
      Log::autoLog("UIPVP: unknown refresh mode %d", mode);
      return 0;
  }
}

// The defence team the server holds, as far as the player owns it (at most
// five; a hero not owned is left out, logged).
std::vector<int> ownedDefence() {
  std::vector<int> owned;
  for (int id : PvpPool::getInstance()->heroIds) {
    if (owned.size() >= static_cast<size_t>(UIPVP::kTeamSlots)) break;
    if (!HeroPool::getInstance()->getHero(id)) {
      Log::autoLog("UIPVP: the defence team names hero %d, which is not owned; left out", id);
      continue;
    }
    owned.push_back(id);
  }
  return owned;
}

// The result is borrowed from the arena pool, so callers look the rival up again by index instead
// of keeping the pointer. An index past the end gives null, which is how panels without a rival
// are recognised.
const PVPUserModel* rivalAt(int index) {
  const PvpPool::UserList& users = PvpPool::getInstance()->getPVPUsers();
  return index >= 0 && index < static_cast<int>(users.size()) ? users[static_cast<size_t>(index)].get()
                                                              : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

UIPVP* UIPVP::create() { return engine::finishCreate(new UIPVP(), &UIPVP::init); }

UIPVP::~UIPVP() {
  // The dialog is shown by the UI manager and can still be on screen when this window dies;
  // without this its buttons would call a destroyed object.
  if (dialog_) dialog_->setCallback(nullptr, 0);
}

// Connects a button to a member function with a click or return sound. It does not look at the
// busy flag, so an action that must not run during a request has to test it itself.
void UIPVP::wire(const char* name, void (UIPVP::*action)(), bool returnSound) {
  widgetkit::onTouchEnded(widgetkit::find(root_, name, kOwner), [this, action, returnSound] {
    if (returnSound) {
      SoundManager::getInstance()->playReturnMusic();
    } else {
      SoundManager::getInstance()->playClickMusic();
    }
    (this->*action)();
  });
}

bool UIPVP::init() {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);
  root_ = widgetkit::loadInto(this, kLayout);
  if (!root_) return false;
  // The cast is needed because showState changes the button's title. If it fails the pointer is
  // null, and both showState and onTouchAgain check for that.
  againButton_ = dynamic_cast<engine::ui::Button*>(widgetkit::find(root_, "again_button", kOwner));
  rankLabel_ = widgetkit::find(root_, "AtlasLabel_25", kOwner);
  fightLabel_ = widgetkit::find(root_, "zhandou_label", kOwner);
  countLabel_ = widgetkit::find(root_, "count_label", kOwner);
  limitLabel_ = widgetkit::find(root_, "limit_count_label", kOwner);
  timeLabel_ = widgetkit::find(root_, "time_limit_label", kOwner);
  diamondImage_ = widgetkit::find(root_, "diamond_image", kOwner);
  for (int k = 1; k <= kTeamSlots; ++k) {
    // A slot that is not found is stored as null, not skipped, so that position k in the list
    // stays slot k + 1 of the layout.
    teamSlots_.push_back(widgetkit::find(root_, "touxiang_" + std::to_string(k) + "_panel", kOwner));
  }
  for (int k = 1; k <= kRivals; ++k) {
    const std::string n = std::to_string(k);
    RivalPanel p;
    p.panel = widgetkit::find(root_, n + "_rival_panel", kOwner);
    p.head = widgetkit::find(root_, n + "_user_panel", kOwner);
    p.name = widgetkit::find(root_, n + "_user_name_label", kOwner);
    p.rank = widgetkit::find(root_, n + "_count_label", kOwner);
    p.fight = widgetkit::find(root_, n + "_zd_label", kOwner);
    p.level = widgetkit::find(root_, n + "_user_level_lebel", kOwner);
    p.button = widgetkit::find(root_, n + "_pk_button", kOwner);
    // Widget names count from 1 and the pool's rivals from 0. The handler keeps its own copy, so
    // the button of panel 3 challenges index 2 for good.
    const int index = k - 1;
    widgetkit::onTouchEnded(p.button, [this, index] {
      SoundManager::getInstance()->playClickMusic();
      goPVPFight(index);
    });
    rivals_.push_back(p);
  }
  wire("city_back_button", &UIPVP::onTouchBack, true);
  wire("rank_button", &UIPVP::onTouchRank);
  wire("pk_reward_button", &UIPVP::onTouchStore);
  wire("squad_button", &UIPVP::onTouchSquad);
  wire("rules_button", &UIPVP::onTouchRules);
  wire("again_button", &UIPVP::onTouchAgain);
  if (engine::ui::Widget* next = widgetkit::find(root_, "next_button", kOwner)) {
    next->setVisible(false);
    next->setEnabled(false);
  }
  // The arena tour points at again_button, then at the first challenge.
  UINewBee::getInstance()->getPvpBtn(againButton_, rivals_[0].button);
  // What the pool holds until the server answers.
  showRank();
  showDefence();
  showRivals();
  showState();
  return true;
}

void UIPVP::onEnter() {
  engine::ui::Widget::onEnter();
  GameLayer::getInstance()->hideChatWin();
  GameLayer::getInstance()->showComboBox();
  // The first drawing used whatever the pool held; this asks for everything, the rivals included,
  // each time the screen enters.
  doGetMyPvp(kFullRefresh);
}

void UIPVP::onExit() {
  // The countdown must not tick off screen. It starts again from the server's figure when the
  // reply to the next onEnter reaches showState.
  unschedule(kCooldownKey);
  engine::ui::Widget::onExit();
}

bool UIPVP::latch() {
  // Test and set in one call: false means a latched action is still waiting for its reply, and the
  // caller must drop the tap.
  if (busy_) return false;
  busy_ = true;
  return true;
}

// ---------------------------------------------------------------------------
// Requests
// ---------------------------------------------------------------------------

void UIPVP::doGetMyPvp(int mode) {
  // One request of a kind at a time: a second one would take over the
  // first's callback. What is asked meanwhile follows the reply.
  if (myPvpOut_) {
    // Requests made while one is out collapse into a single follow-up. Counters (4) and then
    // defence (1) give 5, so one more request serves both.
    queuedParts_ |= partsOf(mode);
    return;
  }
  sendMyPvp(partsOf(mode));
}

void UIPVP::sendMyPvp(int parts) {
  myPvpOut_ = true;
  NetGetMyPvp request;
  request.addCallFunc([this, parts] { onMyPvp(parts); }, owner_.guard());
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        myPvpOut_ = false;
        // A failure also drops what was waiting, so nothing is resent by itself and the next
        // doGetMyPvp starts afresh.
        queuedParts_ = 0;
        return false;  // the standard tip
      },
      owner_.guard());
  request.doGetMyPvp();
}

void UIPVP::onMyPvp(int parts) {
  // Cleared before anything else, as the follow-up below sets it again for its own request.
  myPvpOut_ = false;
  if (parts & kPartDefence) showDefence();
  if (parts & kPartRank) showRank();
  if (parts & kPartState) showState();
  // The rivals come from a request of their own, so this part is finished only when that second
  // reply arrives.
  if (parts & kPartRivals) doGetRival();
  if (queuedParts_ != 0) {
    const int next = queuedParts_;
    // Emptied before sending, so that parts asked for during the follow-up gather in a new set and
    // are not mixed with those it already carries.
    queuedParts_ = 0;
    sendMyPvp(next);
  }
}

void UIPVP::doGetRival() {
  // A caller that has just latched may return here too; the reply already on its way then releases
  // the latch for it.
  if (rivalsOut_) return;  // the reply on its way shows them
  rivalsOut_ = true;
  NetGetRival request;
  request.addCallFunc(
      [this] {
        rivalsOut_ = false;
        unlatch();
        showRivals();
        // A challenge button opens only where a rival exists, so the buttons have to be worked out
        // again whenever the list changes.
        showState();
      },
      owner_.guard());
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        rivalsOut_ = false;
        unlatch();
        return false;  // the standard tip
      },
      owner_.guard());
  request.doGetRival();
}

void UIPVP::doSetupPvpTopHeros() {
  std::vector<int> ids;
  if (FormationLS* formation = FormationFactory::getInstance()->getFormationLS(Formation_PVP)) {
    ids = formation->getHeroIds();
  }
  // Covers both a formation that could not be had and one without heroes; neither reaches the
  // server.
  if (ids.empty()) {  // the server keeps one to five
    MsgTips::getInstance()->showMsgTips(kEmptyArenaTeamTip);
    return;
  }
  NetSetupTopHeros request;
  // The team is read back from the server instead of being drawn from the local formation, so the
  // slots show what was really stored.
  request.addCallFunc([this] { doGetMyPvp(kDefenceOnly); }, owner_.guard());
  request.doSetupTopHeros(ids);
}

// ---------------------------------------------------------------------------
// What the screen shows
// ---------------------------------------------------------------------------

std::string UIPVP::cooldownText(int seconds) {
  char text[16];
  // Minutes and seconds, each padded to two digits: 125 seconds give 125 / 60 = 2 and 125 % 60 =
  // 5, so "02:05".
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 60, seconds % 60);
  return text;
}

void UIPVP::showRank() {
  const int rank = PvpPool::getInstance()->rank;
  // Ranks count from 0 in the pool and from 1 on screen: rank 0 reads "1". A negative rank means
  // there is none to show.
  widgetkit::setText(rankLabel_, rank >= 0 ? std::to_string(rank + 1) : "-");
}

void UIPVP::showDefence() {
  // The list is already closed up: with heroes A, B and C of which B is not owned, A and C take
  // the first two slots and no gap is left.
  const std::vector<int> shown = ownedDefence();
  int fight = 0;
  for (size_t k = 0; k < teamSlots_.size(); ++k) {
    engine::ui::Widget* slot = teamSlots_[k];
    if (!slot) continue;
    // The old head goes before the slot is known to have a new one, so a team that shrank from
    // five to three clears the last two slots.
    slot->removeChildByTag(kTeamHeadTag);
    if (k >= shown.size()) continue;
    TouchHero* head = TouchHero::create(shown[k]);
    if (!head) continue;
    head->setIconSize(slot->getContentSize());
    slot->addChild(head, 1, kTeamHeadTag);
    // Added only after the head was made and placed, so the total covers exactly the heroes that
    // can be seen.
    fight += LogicHelper::getInstance()->getHeroFight(shown[k]);
  }
  widgetkit::setText(fightLabel_, std::to_string(fight));
}

void UIPVP::showRivals() {
  for (int k = 0; k < kRivals; ++k) {
    RivalPanel& p = rivals_[static_cast<size_t>(k)];
    const PVPUserModel* rival = rivalAt(k);
    show(p.panel, rival != nullptr);
    // Removed before the test for a rival, otherwise the head of the previous one would stay on a
    // panel that has lost its rival.
    if (p.head) p.head->removeChildByTag(kHeadTag + k);
    if (!rival) continue;
    if (p.head) {
      if (TouchHead* head = TouchHead::createHead(rival->avatar)) {
        head->setHeadSize(p.head->getContentSize());
        // The handler keeps the panel's index, not the rival: the list may be replaced while the
        // head is shown, and a stored pointer would then dangle.
        head->addTouchEventCallFunc([this, k](TouchHead*, engine::Ref*, TouchEventType type) {
          if (type != TouchEventType::ENDED) return;
          SoundManager::getInstance()->playClickMusic();
          onTouchRivalHead(k);
        });
        p.head->addChild(head, 1, kHeadTag + k);
      }
    }
    widgetkit::setText(p.name, rival->nickName);
    widgetkit::setText(p.rank, std::to_string(rival->rank + 1));
    widgetkit::setText(p.level, std::to_string(rival->userLevel));
    widgetkit::setText(p.fight, std::to_string(rivalFight(*rival)));
  }
}

void UIPVP::showState() {
  const PvpPool* pool = PvpPool::getInstance();
  const bool battlesLeft = pool->free_battle_count > 0;
  widgetkit::setText(countLabel_, std::to_string(std::max(pool->free_battle_count, 0)));
  widgetkit::setText(limitLabel_, "/" + GameConfigDB("free_pvp_point").getConfigValue());
  // A negative figure from the pool counts as no cool-down. From here on the screen counts down
  // its own copy and leaves the pool's value alone.
  cooldownLeft_ = std::max(pool->remaining_cooldown_seconds, 0);
  const bool cooling = cooldownLeft_ > 0;
  for (int k = 0; k < kRivals; ++k) {
    engine::ui::Widget* button = rivals_[static_cast<size_t>(k)].button;
    if (!button) continue;
    // A challenge needs all three: no cool-down, a battle left and a rival in this panel.
    const bool open = !cooling && battlesLeft && rivalAt(k) != nullptr;
    button->setVisible(open);
    button->setEnabled(open);
  }
  show(timeLabel_, cooling);
  show(diamondImage_, cooling);
  // The old timer is stopped first because this method runs after many replies; the countdown then
  // restarts with the new figure, or stays off when the cool-down is over.
  unschedule(kCooldownKey);
  if (cooling) {
    widgetkit::setText(timeLabel_, cooldownText(cooldownLeft_));
    schedule([this](float) { tickCooldown(); }, 1.0f, kCooldownKey);
  }
  // The tag set here decides what onTouchAgain does, so tag and title must change together. No
  // battles left means buying, even during a cool-down. With 3 left it is ending the cool-down
  // while one runs, and new rivals otherwise.
  int tag = kBuyBattlesTag;
  const char* title = kBuyBattlesText;
  if (battlesLeft) {
    tag = cooling ? kCancelCooldownTag : kNewRivalsTag;
    title = cooling ? kResetNowText : kNewRivalsText;
  }
  if (againButton_) {
    againButton_->setTag(tag);
    againButton_->setTitleText(title);
  }
}

void UIPVP::tickCooldown() {
  --cooldownLeft_;
  // At zero the screen does not open the buttons itself; it asks the server, and showState opens
  // them from the reply. Starting from 3, it shows 2 and 1 and sends the request on the third
  // tick.
  if (cooldownLeft_ < 1) {
    unschedule(kCooldownKey);
    doGetMyPvp(kCountersOnly);
    return;
  }
  widgetkit::setText(timeLabel_, cooldownText(cooldownLeft_));
}

// ---------------------------------------------------------------------------
// again_button and its dialogs
// ---------------------------------------------------------------------------

void UIPVP::onTouchAgain() {
  if (!againButton_ || busy_) return;
  // The guide's step is told before the action and whatever the tag, so it is served even when the
  // tap only opens a dialog.
  UINewBee::getInstance()->doNewbeePvp(193, againButton_);
  switch (againButton_->getTag()) {
    case kNewRivalsTag:
      // The latch taken here is released by the rivals' reply, whether it succeeds or fails.
      if (latch()) doGetRival();
      return;
    case kBuyBattlesTag:
      askBuyBattles();
      return;
    case kCancelCooldownTag:
      askCancelCooldown();
      return;
    default:
      Log::autoLog("UIPVP: again_button has an unknown tag %d", againButton_->getTag());
  }
}

void UIPVP::askBuyBattles() {
  const PvpPool* pool = PvpPool::getInstance();
  // The VIP level bounds the purchases already made: at level 2 a count of 2 still passes, which
  // allows the third purchase, and a count of 3 is refused.
  if (UserPool::getInstance()->vip_level < pool->buy_count) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kVipShortPrompt));
    return;
  }
  // Price rows are numbered by purchase from 1, so after two purchases the next one is priced by
  // row 3.
  const int price = BuyPvpPointDB(pool->buy_count + 1).getNeedDiamond();
  dialog_ = Dialog::create();
  if (!dialog_) return;
  dialog_->setContentText(
      LogicHelper::formatNumbers(LogicHelper::getInstance()->getSystemPromp(kBuyPrompt),
                                 {pool->buy_count + 1, price, BuyPvpPointDB::kBattlesPerPurchase})
          .c_str());
  // Both dialogs report to the same handlers; the tag is what tells onPositiveClick which purchase
  // was agreed to.
  dialog_->setCallback(this, kBuyBattlesTag);
  UIManager::getInstance()->showUI(dialog_.get(), 999);
}

void UIPVP::askCancelCooldown() {
  const int cost = GameConfigDB::getIntValue("cancel_pvp_cooldown_diamond");
  dialog_ = Dialog::create();
  if (!dialog_) return;
  dialog_->setContentText(
      LogicHelper::formatNumber(LogicHelper::getInstance()->getSystemPromp(kCancelPrompt), cost).c_str());
  dialog_->setCallback(this, kCancelCooldownTag);
  UIManager::getInstance()->showUI(dialog_.get(), 999);
}

void UIPVP::onNegativeClick(int) { dialog_ = nullptr; }

void UIPVP::onPositiveClick(int tag) {
  // The reference is given up first, as the answer has been received. The checks below read the
  // current diamonds, price and VIP level again because these may have changed while the dialog
  // was open.
  dialog_ = nullptr;
  const int diamonds = UserPool::getInstance()->diamond;
  if (tag == kBuyBattlesTag) {
    const PvpPool* pool = PvpPool::getInstance();
    const BuyPvpPointDB row(pool->buy_count + 1);
    if (diamonds < row.getNeedDiamond()) {
      showDiamondShortage();
    } else if (UserPool::getInstance()->vip_level < pool->buy_count || row.isEmpty()) {
      MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kVipShortPrompt));
    } else {
      buyBattles();
    }
  } else if (tag == kCancelCooldownTag) {
    if (diamonds < GameConfigDB::getIntValue("cancel_pvp_cooldown_diamond")) {
      showDiamondShortage();
    } else {
      cancelCooldown();
    }
  }
}

void UIPVP::showDiamondShortage() { UIPayPrompt::show(UIPayPrompt::kDiamondShort); }

// A purchase with diamonds (battles, the cool-down's end): latched until
// its reply, after which the city's diamonds and the counters follow.
template <typename Request>
void UIPVP::spendDiamonds(void (Request::*send)()) {
  // A second confirmation before the reply is dropped here, so one latch covers both kinds of
  // purchase and they cannot be sent side by side.
  if (!latch()) return;
  Request request;
  request.addCallFunc(
      [this] {
        unlatch();
        GameLayer::getInstance()->refreshUserCoinUI();
        // The counters are fetched anew instead of being adjusted here; the reply then sets the
        // challenge buttons, the countdown and again_button together.
        doGetMyPvp(kCountersOnly);
      },
      owner_.guard());
  request.addFailedCallFunc(
      [this](int, const std::string&) {
        unlatch();
        return false;  // the standard tip
      },
      owner_.guard());
  (request.*send)();
}

void UIPVP::buyBattles() { spendDiamonds(&NetBuyPvpPoints::doBuyPvpPoints); }

void UIPVP::cancelCooldown() { spendDiamonds(&NetPvpCancelCooldown::doCancelCooldown); }

// ---------------------------------------------------------------------------
// The other buttons
// ---------------------------------------------------------------------------

void UIPVP::goPVPFight(int index) {
  // new rivals on their way replace the models the formation would hold
  if (rivalsOut_) return;
  const PVPUserModel* rival = rivalAt(index);
  if (!rival) {
    Log::autoLog("UIPVP: no rival %d to challenge", index);
    return;
  }
  // Only the first challenge button was registered with the guide in init, so the other rivals do
  // not touch the tour.
  if (index == 0) UINewBee::getInstance()->doNewbeePvp(195, rivals_[0].button);
  const std::vector<HeroPoolModel*> team = fightingRecords(*rival);
  // Happens when the rival has no heroes or none that the configuration knows; there would be
  // nobody to fight.
  if (team.empty()) {
    MsgTips::getInstance()->showMsgTips(kNoTeamTip);
    return;
  }
  // the rival's models stay in the arena pool while the window and the
  // battle use them
  UIPVPFormation* formation = UIPVPFormation::create();
  if (!formation) return;
  // Giving the formation a rival is what makes it a challenge; onTouchSquad opens the same window
  // with this screen as delegate instead.
  formation->setRival(rival->userName, team);
  UIManager::getInstance()->pushUI(formation);
}

// The arena formation edits the team; its start calls doSetupPvpTopHeros.
void UIPVP::onTouchSquad() {
  // The squad cannot be opened while a latched request is waiting for its reply.
  if (busy_) return;
  UIPVPFormation* formation = UIPVPFormation::create();
  if (!formation) return;
  formation->setPvpDelegate(this);
  UIManager::getInstance()->pushUI(formation);
}

void UIPVP::onTouchRules() {
  UIPvpInfo* info = UIPvpInfo::create(UIPvpInfo::kArenaTab);
  if (!info) return;
  UIManager::getInstance()->showUI(UIHelper::addUIToMaskNotAnimate(info), 999);
}

void UIPVP::onTouchStore() {
  if (UIOtherStore* store = UIOtherStore::create(ShopDB::kPvp)) UIManager::getInstance()->pushUI(store);
}

void UIPVP::onTouchRank() {
  if (UIRank* rank = UIRank::create()) UIManager::getInstance()->pushUI(rank);
}

void UIPVP::onTouchBack() { UIManager::getInstance()->popUI(); }

void UIPVP::onTouchRivalHead(int index) {
  // Looked up at the moment of the tap, so the details are those of the rival now in the panel,
  // and nothing opens if the list has become shorter.
  const PVPUserModel* rival = rivalAt(index);
  if (!rival) return;
  if (UIPvpRankInfo* info = UIPvpRankInfo::create(*rival)) {
    UIManager::getInstance()->showUI(UIHelper::addUIToMaskNotAnimate(info), 999);
  }
}
