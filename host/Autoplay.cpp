#include "Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "App/BaseScene.h"
#include "App/FormationLS.h"
#include "App/GameLayer.h"
#include "App/SceneManager.h"
#include "Data/DB/ShopDB.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/UserPool.h"
#include "Fight/FightLayer.h"
#include "Fight/FightResult.h"
#include "Fight/FightUILayer.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/ReplyStatus.h"
#include "Net/NetSocket/UINetLoading.h"
#include "View/UI/CityScreens.h"
#include "View/UI/ExpeditionTeam.h"
#include "View/UI/UIAuthorGuide.h"
#include "View/UI/UIBattleInfo.h"
#include "View/UI/UIChatWin.h"
#include "View/UI/UIComboBox.h"
#include "View/UI/UIEmail.h"
#include "View/UI/UIExpeditionFormation.h"
#include "View/UI/UIGuideTalk.h"
#include "View/UI/UIMultiFightResult.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UINewHero.h"
#include "View/UI/UIPayPrompt.h"
#include "View/UI/UIPve.h"
#include "View/UI/UIShowHeroCard.h"
#include "View/UI/UIStoreWindow.h"
#include "View/UI/UITask.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "engine/armature/Armature.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/Widget.h"

// Sections: scene reading; replies; the tour's goals; the frame; guide
// actions; tour actions; summary.

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::Widget;

// A person taps about four times a second at most; the guide's slides and
// the cards' flights end within this.
constexpr long long kPaceFrames = 15;
// The guide showing nothing this long in the city means it waits for a
// screen of the tour, or is over.
constexpr long long kGuideIdleFrames = 120;
// A tour goal's next screen that has not shown after this is not there.
constexpr long long kGoalWaitFrames = 10 * 60;
constexpr long long kOptionalWaitFrames = 3 * 60;
constexpr int kGuideDone = 9;  // stages 1-8 saved
// How often a battle's screen is compared with its last look.
constexpr long long kBattleLookFrames = 30;

// --- scene reading -------------------------------------------------------------

// Shown on the running scene, it and every ancestor visible (the city's
// layer keeps its windows while a battle runs).
bool shownOnScreen(const Node* n) {
  const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  for (; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
    if (n == running) return true;
  }
  return false;
}

// Every shown node under `root` that `match` accepts, in drawing order
// (the last one is on top).
template <typename T, typename Match>
void findAll(Node* root, const Match& match, std::vector<T*>* out) {
  if (root == nullptr || !root->isVisible()) return;
  std::vector<Node*> children = root->getChildren();
  std::stable_sort(children.begin(), children.end(),
                   [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  if (auto* t = dynamic_cast<T*>(root); t != nullptr && match(t)) out->push_back(t);
  for (Node* c : children) findAll<T>(c, match, out);
}

template <typename T, typename Match>
std::vector<T*> shown(const Match& match) {
  std::vector<T*> out;
  findAll<T>(engine::Director::getInstance()->getRunningScene(), match, &out);
  return out;
}

template <typename T>
T* topmost() {
  std::vector<T*> all = shown<T>([](T*) { return true; });
  return all.empty() ? nullptr : all.back();
}

std::vector<UIMask*> guideMasks() {
  return shown<UIMask>([](UIMask* m) { return m->getTag() == UINewBee::kMaskTag; });
}

std::vector<UIAuthorGuide*> guideBubbles() {
  return shown<UIAuthorGuide>([](UIAuthorGuide* b) { return b->getTag() == UINewBee::kBubbleTag; });
}

// The pointing hands shown on a widget (a hand inside a mask points at its
// hole, which the mask action takes).
std::vector<engine::armature::Armature*> hands() {
  return shown<engine::armature::Armature>([](engine::armature::Armature* a) {
    return a->getArmatureName() == UIAuthorGuide::kHandArmature && dynamic_cast<Widget*>(a->getParent());
  });
}

// The window a person looks at: the topmost shown widget named as a
// window class ("UIMain", "UILuckDraw", ...), leaving out the city's bars
// that stay over every window, and the guide's own overlays.
Widget* topWindow() {
  static const std::set<std::string> chrome = {"UITop",         "UIComboBox",  "UIEnergyTime",
                                               "UIAuthorGuide", "UIGuideTalk", "UIUserInfo"};
  std::vector<Widget*> windows = shown<Widget>([](Widget* w) {
    const std::string& n = w->getName();
    return n.size() > 2 && n[0] == 'U' && n[1] == 'I' && n[2] >= 'A' && n[2] <= 'Z' && !chrome.count(n);
  });
  return windows.empty() ? nullptr : windows.back();
}

std::string nameOf(const Node* n) {
  if (n == nullptr) return "nothing";
  for (const Node* p = n; p != nullptr; p = p->getParent()) {
    if (!p->getName().empty()) return p->getName();
  }
  return engine::ui::typeName(n);
}

// Taps the point; what took the touch, by name.
std::string tapAt(const Vec2& point) {
  const bool claimed = engine::input::touchBegan(point);
  engine::RefPtr<Node> claimer(engine::EventDispatcher::getInstance()->getLastClaimer());
  engine::input::touchEnded(point);
  return claimed ? nameOf(claimer.get()) : "nothing";
}

// Taps the part of `w` that shows, as a person aims at a button partly
// covered by another: the centre first, then points towards its corners. A
// touch that something else takes is cancelled, so nothing else acts on
// it. What took the tap; empty when no point of the widget could be reached.
std::string tapWidget(Widget* w) {
  if (w == nullptr) return "";
  engine::RefPtr<Widget> keep(w);
  const engine::Size size = w->getContentSize();
  static const float kSpots[][2] = {{0.5f, 0.5f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f},
                                    {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}};
  for (const auto& spot : kSpots) {
    const Vec2 point = w->convertToWorldSpace(Vec2(size.width * spot[0], size.height * spot[1]));
    if (!engine::input::touchBegan(point)) {
      engine::input::touchCancelled();
      continue;
    }
    Node* claimer = engine::EventDispatcher::getInstance()->getLastClaimer();
    if (claimer == w || (claimer != nullptr && w->isAncestorOf(claimer))) {
      engine::input::touchEnded(point);
      return nameOf(w);
    }
    engine::input::touchCancelled();
  }
  engine::log("autoplay: %s is covered where it shows", nameOf(w).c_str());
  return "";
}

Widget* shownChild(Node* root, const std::string& name) {
  Widget* w = root != nullptr ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
  return w != nullptr && shownOnScreen(w) ? w : nullptr;
}

// The toasts on screen and waiting their turn, the newest last.
std::vector<std::string> toasts() {
  const MsgTips* tips = MsgTips::getInstance();
  std::vector<std::string> all;
  if (tips->isShowing()) all.push_back(tips->shownText());
  for (const std::string& t : tips->waiting()) all.push_back(t);
  return all;
}

bool netIdle() {
  const NetManager* net = NetManager::getInstance();
  return !net->isRequestInFlight() && net->queuedRequestCount() == 0 &&
         NetHandlerManager::getInstance()->pendingReplyCount() == 0;
}

// A screen as a person sees it at rest: no hero card flying over it (its
// dark mask hides the screen) and no loading overlay.
bool atRest() {
  if (Node* card = GameLayer::getInstance()->getChildByTag(UIShowHeroCard::kLayerTag);
      card != nullptr && shownOnScreen(card))
    return false;
  return shown<UINetLoading>([](UINetLoading* l) { return l->isLoadingShown(); }).empty();
}

bool inCity() { return dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene()); }

int completedStage() { return GuideStagePool::getInstance()->stage; }

}  // namespace

// --- the tour's goals ------------------------------------------------------------

// A goal of the tour: moves done one after another, each when its widget
// shows. A goal whose next widget does not show is skipped (that screen is
// not there for this player), and the next goal starts from the city.
struct Autoplay::Goal {
  struct Move {
    Move(std::string what, std::function<std::string()> tap, bool optional = false,
         std::function<std::string()> unavailable = nullptr, bool repeat = false,
         std::function<std::string()> refused = nullptr)
        : what(std::move(what)),
          tap(std::move(tap)),
          optional(optional),
          unavailable(std::move(unavailable)),
          repeat(repeat),
          refused(std::move(refused)) {}
    std::string what;
    // Taps when ready; returns what it tapped ("" when not ready yet).
    std::function<std::string()> tap;
    // A move that may not be offered (a battle's auto button): passed by
    // when it has not shown within kOptionalWaitFrames.
    bool optional = false;
    // Why the player cannot make this move on the screen that shows (no
    // finished task, no goods within the purse); empty while it may still
    // come. Asked when `tap` found nothing to tap.
    std::function<std::string()> unavailable;
    // Taken again while it taps something (the heroes of a team, one by
    // one); passed by once it has tapped and has nothing more to tap.
    bool repeat = false;
    // Why the game refuses this move now (a check point not open yet, a
    // button it hides from this player), looked at before each try; empty
    // when it does not.
    std::function<std::string()> refused;
  };
  std::string name;
  std::vector<Move> moves;
  std::function<bool()> available;  // may the player do this now
  // A refusal toast sends the goal back to this move (the player tries
  // again) up to `retries` times, instead of ending it; -1: it ends it.
  int retryMove = -1;
  int retries = 0;
};

namespace {

// A building of the city, brought into view first (the city scrolls).
std::function<std::string()> tapBuilding(const std::string& name) {
  return [name]() -> std::string {
    if (!inCity() || UIManager::getInstance()->getStackSize() > 1) return "";
    Widget* b = engine::input::findWidget(name);
    if (b == nullptr) return "";
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const Vec2 c = b->getWorldCenter();
    if (c.x < 60 || c.x > win.width - 60) {
      const float dx = std::clamp(win.width * 0.5f - c.x, -700.0f, 700.0f);
      const Vec2 from(win.width * 0.5f, win.height * 0.45f);
      engine::input::drag(from, from + Vec2(dx, 0), 16);
      return "";  // the city follows at the next frame
    }
    return tapAt(c);
  };
}

// A named widget inside the topmost window called `window`.
std::function<std::string()> tapIn(const std::string& window, const std::string& name) {
  return [window, name]() -> std::string {
    std::vector<Widget*> all = shown<Widget>([&](Widget* w) { return w->getName() == window; });
    if (all.empty()) return "";
    Widget* w = shownChild(all.back(), name);
    return tapWidget(w);
  };
}

// The named widget wherever it shows (a battle's result window).
std::function<std::string()> tapShown(const std::string& name) {
  return [name]() -> std::string {
    Widget* w = engine::input::findWidget(name);
    return w != nullptr && shownOnScreen(w) ? tapWidget(w) : "";
  };
}

// The store window's first goods that are not sold out and whose price the
// player covers, as a person picks what they can pay for.
Widget* affordableGoods() {
  UIStoreWindow* store = topmost<UIStoreWindow>();
  if (store == nullptr || store->isRestocking()) return nullptr;
  const UserPool* user = UserPool::getInstance();
  for (Widget* slot : store->getSlots()) {
    if (!shownOnScreen(slot) || slot->getTag() <= 0) continue;
    const Node* soldOut = slot->findChildByName("not_item_image");
    if (soldOut != nullptr && soldOut->isVisible()) continue;
    const ShopDB goods(slot->getTag());
    const int purse = goods.getCurrencyType() == 0   ? user->golds
                      : goods.getCurrencyType() == 1 ? user->diamond
                                                     : -1;
    if (purse >= goods.getPrice()) return slot;
  }
  return nullptr;
}

// The side menu pulled out (`out`) or pushed back; what was tapped, or the
// menu's state when it already is so.
std::function<std::string()> sideMenu(bool out) {
  return [out]() -> std::string {
    UIComboBox* menu = topmost<UIComboBox>();
    if (menu == nullptr) return "";
    if (menu->isOpen() == out) return out ? "the side menu, already out" : "the side menu, already in";
    return tapWidget(menu->getPullButton());
  };
}

// The first finished task of the task window, once its list shows.
UITaskCell* finishedTask() {
  UITask* window = topmost<UITask>();
  if (window == nullptr) return nullptr;
  for (UITaskCell* cell : window->getCellsInListOrder()) {
    if (cell->isFinished() && shownOnScreen(cell)) return cell;
  }
  return nullptr;
}

// The first unread mail of the mail window (the list comes with the reply
// to the window's request).
UIEmailListEvery* unreadMail() {
  UIEmail* window = topmost<UIEmail>();
  if (window == nullptr) return nullptr;
  for (UIEmailListEvery* row : window->getRows()) {
    if (!row->isRead()) return row;
  }
  return nullptr;
}

UIChatWin* chatWindow() { return topmost<UIChatWin>(); }

// The world list of the chat window holds `message` sent by this player.
bool chatShows(const std::string& message) {
  UIChatWin* chat = chatWindow();
  if (chat == nullptr || chat->getWorldScroll() == nullptr) return false;
  for (Node* row : chat->getWorldScroll()->getScrolledChildren()) {
    auto* line = dynamic_cast<UIChatWinChild*>(row);
    if (line == nullptr) continue;
    auto* talk = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(line, "Label_talk"));
    if (talk != nullptr && talk->getString() == message) return true;
  }
  return false;
}

// A nickname for a player who has none: the city's own tries at the first
// login all met taken names (names are drawn from the clock's second, so
// players who start in the same second draw the same ones). As a person
// does: the head opens the player window, its change-name button the
// nickname dialog; the dice draws a name and yes sends it. A taken name is
// refused with a toast: the dice again, once the clock's second has moved
// on (the same second draws the same name).
std::unique_ptr<Autoplay::Goal> nicknameGoal(std::vector<std::string>* refused, bool* waitingForClock) {
  auto g = std::make_unique<Autoplay::Goal>();
  g->name = "nickname";
  g->available = [] { return UserPool::getInstance()->nickname.empty(); };
  auto dialog = [] {
    std::vector<Widget*> all = shown<Widget>([](Widget* w) { return w->getName() == "UISetUserNickName"; });
    return all.empty() ? nullptr : all.back();
  };
  auto field = [dialog]() -> engine::ui::TextField* {
    Widget* d = dialog();
    return d != nullptr ? dynamic_cast<engine::ui::TextField*>(shownChild(d, "Text_Field")) : nullptr;
  };
  g->moves = {
      {"open the player window", tapShown("touch_panel")},
      {"change the nickname", tapIn("UISetUserInfo", "change_name_button")},
      {"roll the dice",
       [dialog, field, refused, waitingForClock]() -> std::string {
         // the toast of the last refusal goes first
         if (MsgTips::getInstance()->isShowing() || dialog() == nullptr) return "";
         const std::string hit = tapWidget(shownChild(dialog(), "change_name_button"));
         engine::ui::TextField* f = field();
         if (hit.empty() || f == nullptr) return "";
         const std::string name = f->getString();
         // a name met before: the clock has not moved on yet
         *waitingForClock =
             name.empty() || std::find(refused->begin(), refused->end(), name) != refused->end();
         if (*waitingForClock) return "";
         refused->push_back(name);
         return hit + " (" + name + ")";
       }},
      {"send it", tapIn("UISetUserNickName", "yes_button")},
      {"see the name taken",
       [dialog] {
         return dialog() == nullptr && !UserPool::getInstance()->nickname.empty() ? "the player window" : "";
       }},
      {"close the player window", tapIn("UISetUserInfo", "close_button")}};
  g->retryMove = 2;
  g->retries = 8;
  return g;
}

// The next button of a battle's result window, once it shows.
std::function<std::string()> tapResultNext() {
  return []() -> std::string {
    FightResult* result = topmost<FightResult>();
    return result != nullptr ? tapWidget(shownChild(result, "next_button")) : "";
  };
}

// A campaign check point opens once the one before it is passed (a lost
// battle leaves the next one closed, without a toast).
std::function<std::string()> notOpenAfter(int before) {
  return [before]() -> std::string {
    const LevelPoolModel* level = LevelPool::getInstance()->getLevel(before);
    if (level != nullptr && level->star > 0) return "";
    return "check point " + std::to_string(before) + " is not passed";
  };
}

// The first campaign check point won with three stars, the only ones the
// check point window offers to sweep.
std::function<std::string()> tapThreeStarCheckPoint() {
  return []() -> std::string {
    for (const auto& [id, level] : LevelPool::getInstance()->getCommonLevels()) {
      if (level == nullptr || level->star < 3) continue;
      Widget* w = engine::input::findWidget("check_point_" + std::to_string(id));
      if (w != nullptr && shownOnScreen(w)) return tapWidget(w);
    }
    return "";
  };
}

// Why there is nothing to sweep, once the campaign map shows.
std::function<std::string()> noThreeStarCheckPoint() {
  return []() -> std::string {
    if (!cityScreens().battleMap) return "";
    for (const auto& [id, level] : LevelPool::getInstance()->getCommonLevels()) {
      if (level != nullptr && level->star >= 3) return "";
    }
    return "no check point won with three stars";
  };
}

// The check point window hides its sweeps from a player below VIP level 1.
std::function<std::string()> sweepHidden() {
  return []() -> std::string {
    UIBattleInfo* info = topmost<UIBattleInfo>();
    if (info == nullptr || info->getSweepCount() > 0 || shownChild(info, "saodang_button") != nullptr)
      return "";
    if (UserPool::getInstance()->vip_level < UIBattleInfo::kSweepVipLevel)
      return "sweeps open at VIP level " + std::to_string(UIBattleInfo::kSweepVipLevel);
    return "check point " + std::to_string(info->getCheckPointId()) + " offers no sweep";
  };
}

// The sweep's results stand on a mask: a tap beside them takes them away.
std::function<std::string()> tapBesideSweepResults() {
  return []() -> std::string {
    if (topmost<UIMultiFightResult>() == nullptr) return "";
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const std::string hit = tapAt(Vec2(win.width * 0.03f, win.height * 0.5f));
    return hit == "nothing" ? "" : hit;
  };
}

// The expedition's next stage on its path.
std::function<std::string()> tapExpeditionStage() {
  return []() -> std::string {
    const int stage = UIPve::getPveNumber();
    if (stage < 1 || stage > UIPve::kStages) return "";
    return tapIn("UIPve", "Button_" + std::to_string(stage))();
  };
}

// One more hero into the team of the formation shown: the first owned one
// not in it (in the expedition, not fallen in an earlier stage either);
// nothing once the team is full.
std::function<std::string()> tapTeamHero() {
  return []() -> std::string {
    UIBattleFormation* window = topmost<UIBattleFormation>();
    FormationLS* team = window != nullptr ? window->getFormation() : nullptr;
    if (team == nullptr || team->isFormationFull()) return "";
    const bool expedition = dynamic_cast<UIExpeditionFormation*>(window) != nullptr;
    const std::vector<int> picked = team->getHeroIds();
    for (const auto& entry : HeroPool::getInstance()->getAllHeros()) {
      const int id = entry.first;
      if (std::find(picked.begin(), picked.end(), id) != picked.end() ||
          (expedition && ExpeditionTeam::barsOf(id).fallen))
        continue;
      if (Widget* portrait = shownChild(window, "list_hero_" + std::to_string(id)))
        return tapWidget(portrait);
    }
    return "";
  };
}

}  // namespace

const char* const Autoplay::kChatMessage = "大家好，我是新来的！";

Autoplay::Autoplay(Options options) : options_(options) {
  // The game server's answers, for the step log and the error count.
  NetHandlerManager::getInstance()->setReplyObserver([this](const std::string& action, int status) {
    if (!pendingAnswers_.empty()) pendingAnswers_ += ", ";
    pendingAnswers_ += action + " " + std::to_string(status);
    // A refused nickname answers the player's choice, which the city or the
    // player then mends; any other failure is the server's.
    if (status == ReplyStatus::kNicknameTaken || status == ReplyStatus::kBadNickname) {
      ++totals_.nicknamesRefused;
    } else if (status != 0) {
      ++totals_.errors;
    }
  });

  if (!options_.tour) return;
  auto goal = [this](std::string name, std::function<bool()> available, std::vector<Goal::Move> moves) {
    auto g = std::make_unique<Goal>();
    g->name = std::move(name);
    g->available = std::move(available);
    g->moves = std::move(moves);
    goals_.push_back(std::move(g));
  };
  // A gold draw in the draw hall, and back to the city.
  goal("draw", [] { return UserPool::getInstance()->golds > 0; },
       {{"open the draw hall", tapBuilding("choujiang_panel_11")},
        {"one gold draw", tapIn("1_luck_draw_panel", "buy_Button")},
        {"close the cards", tapIn("UILuckDrawTc", "ok_button")},
        {"back to the city", tapIn("UILuckDraw", "city_back_button")}});
  // Check points after the guide's, each from the map through its
  // window and the formation the guide filled to the battle on auto and its
  // result.
  auto battle = [](int checkPoint) {
    const std::string name = "check_point_" + std::to_string(checkPoint);
    return std::vector<Goal::Move>{
        {"open the campaign map", tapBuilding("fb_panel_2")},
        {"open " + name, tapShown(name), false, nullptr, false, notOpenAfter(checkPoint - 1)},
        {"to the formation", tapIn("UIBattleInfo", "next_button")},
        {"start the battle", tapIn("UIBattleFormation", "start_button")},
        {"auto battle", tapShown("auto_battle_button"), true},
        {"leave the result", tapResultNext()},
        {"back to the city", tapIn("UIBattleMap", "city_back_button")}};
  };
  const auto campaign = [] { return static_cast<bool>(cityScreens().battleMap); };
  goal("campaign battle 1002", campaign, battle(1002));
  goal("campaign battle 1003", campaign, battle(1003));
  // One sweep of a check point won with three stars, from its window; the
  // results are tapped away. A player below VIP level 1 is shown no sweep.
  goal("campaign sweep", campaign,
       {{"open the campaign map", tapBuilding("fb_panel_2")},
        {"open a check point won with three stars", tapThreeStarCheckPoint(), false, nullptr, false,
         noThreeStarCheckPoint()},
        {"sweep once", tapIn("UIBattleInfo", "saodang_button"), false, nullptr, false, sweepHidden()},
        {"leave the sweep results", tapBesideSweepResults()},
        {"close the check point", tapIn("UIBattleInfo", "city_back_button")},
        {"back to the city", tapIn("UIBattleMap", "city_back_button")}});
  // A challenge of the first rival in the arena (its battle plays by
  // itself), back through the result window and out of the arena. A player
  // without an arena team picks one in the arena's formation first. The
  // arena opens at a player level a new player has not reached: the city's
  // toast then ends the goal.
  goal("arena", nullptr,
       {{"open the arena", tapBuilding("pvp_panel_6")},
        {"challenge the first rival", tapIn("UIPVP", "1_pk_button")},
        {"pick a hero", tapTeamHero(), true, nullptr, true},
        {"start the challenge", tapIn("UIBattleFormation", "start_button"), true},
        {"leave the result", tapResultNext()},
        {"back to the city", tapIn("UIPVP", "city_back_button")}});
  // The expedition's next stage: its window, the formation (each stage's
  // team picked afresh from the heroes still standing), the battle on auto,
  // its result, and out. The expedition opens at a level a new player has
  // not reached: the city's toast ends the goal.
  goal("expedition stage", nullptr,
       {{"open the expedition", tapBuilding("pve_panel_12")},
        {"open the next stage", tapExpeditionStage()},
        {"to the formation", tapIn("UIPveInfo", "next_button")},
        {"pick a hero", tapTeamHero(), false, nullptr, true},
        {"start the stage", tapIn("UIBattleFormation", "start_button")},
        {"auto battle", tapShown("auto_battle_button"), true},
        {"leave the result", tapResultNext()},
        {"back to the city", tapIn("UIPve", "city_back_button")}});
  // The rewards first, as a player takes them: a finished task claimed
  // from the side menu's task window and its reward window closed.
  goal("task claim", nullptr,
       {{"pull the side menu out", sideMenu(true)},
        {"open the tasks",
         [] {
           // the menu's buttons answer once it has opened
           UIComboBox* menu = topmost<UIComboBox>();
           return menu != nullptr && menu->isOpen() ? tapWidget(menu->getButton(4)) : "";
         }},
        {"claim a finished task",
         [] {
           UITaskCell* cell = finishedTask();
           return cell != nullptr ? tapWidget(shownChild(cell, "image_task_alone")) : "";
         },
         false,
         [] {
           return topmost<UITask>() != nullptr && finishedTask() == nullptr ? "no task is finished" : "";
         }},
        {"close the reward", tapIn("task_ok_root", "ok_button")},
        {"close the tasks", tapIn("task_root", "close_button")},
        {"push the side menu back", sideMenu(false)}});
  // The first unread mail opened from the mail building and its
  // attachments taken (a new player's is the welcome mail).
  goal("mail claim", nullptr,
       {{"open the mail", tapBuilding("system_maill_panel_10")},
        {"open the first unread mail",
         [] {
           UIEmailListEvery* row = unreadMail();
           return row != nullptr ? tapWidget(row->getTouchArea()) : "";
         },
         false,
         [] {
           return topmost<UIEmail>() != nullptr && netIdle() && unreadMail() == nullptr ? "no unread mail"
                                                                                        : "";
         }},
        {"take the attachments", tapIn("system_tc_root", "yes_button")},
        {"close the mail", tapIn("mail_root", "close_button")}});
  // The city store: goods the player can pay for, bought through the goods
  // window; then a paid refresh of the goods. The store opens at a player
  // level and check point a new player may not have reached: the city's
  // toast ends the goal. The junk sale the store may offer on opening is
  // put away.
  const std::vector<Goal::Move> openStore = {
      {"open the city store", tapBuilding("shop_panel_4")},
      {"put the junk sale away", tapIn("UISellRubbish", "close_button"), true}};
  std::vector<Goal::Move> purchase = openStore;
  purchase.push_back({"choose goods within the purse", [] { return tapWidget(affordableGoods()); }, false,
                      [] {
                        UIStoreWindow* store = topmost<UIStoreWindow>();
                        return store != nullptr && !store->isRestocking() && affordableGoods() == nullptr
                                   ? "nothing on sale within the purse"
                                   : "";
                      }});
  purchase.push_back({"buy them", tapIn("UIStoreItem", "use_button")});
  purchase.push_back({"back to the city", tapIn("UICityStore", "back_button")});
  goal("store purchase", nullptr, purchase);
  std::vector<Goal::Move> refresh = openStore;
  refresh.push_back({"ask for a refresh", tapIn("UICityStore", "refresh_button")});
  refresh.push_back({"pay for the refresh", tapIn("UIRefreshStore", "yes_button")});
  refresh.push_back({"back to the city", tapIn("UICityStore", "back_button")});
  goal("store refresh", nullptr, refresh);
  // A line in the world channel: the chat window pulled out by its handle,
  // the message typed and sent, seen in the world list, the window pushed
  // back.
  goal("chat message", nullptr,
       {{"pull the chat window out", tapShown("right_button")},
        {"type a message",
         [] { return engine::input::typeText("TextField_talk", kChatMessage) ? "TextField_talk" : ""; }},
        {"send it", tapShown("button_talk_send")},
        {"see it in the world list", [] { return chatShows(kChatMessage) ? "the world list" : ""; }},
        {"push the chat window back", tapShown("right_button")}});

  if (!options_.goals.empty()) {
    for (const std::string& name : options_.goals) {
      if (std::none_of(goals_.begin(), goals_.end(), [&](const auto& g) { return g->name == name; }))
        engine::log("autoplay: no tour goal \"%s\"", name.c_str());
    }
    goals_.erase(std::remove_if(goals_.begin(), goals_.end(),
                                [&](const auto& g) {
                                  return std::find(options_.goals.begin(), options_.goals.end(), g->name) ==
                                         options_.goals.end();
                                }),
                 goals_.end());
  }
}

Autoplay::~Autoplay() { NetHandlerManager::getInstance()->setReplyObserver(nullptr); }

std::string Autoplay::currentScreen() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  std::string kind = dynamic_cast<LoginScene*>(scene)   ? "login"
                     : dynamic_cast<MainScene*>(scene)  ? "city"
                     : dynamic_cast<FightScene*>(scene) ? "battle"
                     : scene != nullptr                 ? "scene"
                                                        : "none";
  Widget* window = topWindow();
  return window != nullptr ? kind + "/" + window->getName() : kind;
}

bool Autoplay::wantsRealTime() const {
  return state_ == State::Playing && (phase_ == Phase::Login || waitingForClock_ || !netIdle());
}

// --- the frame -------------------------------------------------------------------

void Autoplay::afterFrame() {
  ++frames_;
  if (state_ != State::Playing) return;

  // What the player sees before acting this frame.
  const std::string screen = currentScreen();
  actingScreen_ = screen;
  if (screen != lastScreen_) {
    lastScreen_ = screen;
    progress();
  }
  const int stage = completedStage();
  if (stage != lastStage_) {
    if (lastStage_ >= 0 && stage > lastStage_) totals_.stagesSaved.push_back(stage);
    lastStage_ = stage;
    progress();
  }
  // A result window counts once, when it first shows.
  if (FightResult* result = topmost<FightResult>(); result != nullptr && result != lastResult_.get()) {
    lastResult_ = result;
    if (result->isSuccess()) ++totals_.battlesWon;
    progress();
  }
  // A battle advances by itself while its screen changes (its clock, the
  // units' bars) until its result shows; one held by a story or a tap it
  // waits for does not. The wave's time limit bounds it (overBounds).
  if (SceneManager::getInstance()->isInBattle() && topmost<FightResult>() == nullptr &&
      frames_ % kBattleLookFrames == 0) {
    const size_t look = std::hash<std::string>()(engine::ui::dumpUiTree());
    if (look != battleLook_) progress();
    battleLook_ = look;
  }
  if (overBounds(screen)) return;
  if (phase_ == Phase::Login) {
    login_.afterFrame();
    for (; loginTaps_ < login_.enterTaps(); ++loginTaps_)
      record("tap go_game_button (enter the server)", true);
    if (login_.inCity()) {
      phase_ = Phase::Guide;
      engine::log("autoplay: in the city at guide stage %d", completedStage() + 1);
    }
  }

  if (frames_ >= nextActFrame_ && netIdle()) {
    if (act()) nextActFrame_ = frames_ + kPaceFrames;
  }
  // Frames spent waiting on the game server do not count: the request
  // bound is on the wall clock (overBounds). A reply alone is no progress
  // either (a tap that sends the same request again and again).
  if (netIdle()) ++quietFrames_;
  if (state_ == State::Playing && static_cast<double>(quietFrames_) / 60.0 >= options_.stuckSeconds) {
    char reason[256];
    std::snprintf(reason, sizeof reason, "nothing advanced for %.0f game seconds on %s (guide stage %d)",
                  options_.stuckSeconds, screen.c_str(), completedStage() + 1);
    stop(State::Stuck, reason);
  }
}

bool Autoplay::overBounds(const std::string& screen) {
  char reason[320];
  // The wave clock runs from the frame a battle's wave first shows to its
  // result. The wave timer stops a wave at its limit (a defeat); the margin
  // covers the pauses of core skills and stories and the report's delay.
  FightLayer* battle = SceneManager::getInstance()->isInBattle() ? topmost<FightLayer>() : nullptr;
  if (battle == nullptr || topmost<FightResult>() != nullptr) {
    battle_ = nullptr;
  } else if (battle != battle_ || battle->turn != battleWave_) {
    battle_ = battle;
    battleWave_ = battle->turn;
    waveSince_ = frames_;
  } else if (static_cast<double>(frames_ - waveSince_) / 60.0 >
             FightUILayer::kWaveSeconds + options_.battleMarginSeconds) {
    // The guide's battle has no check point and no waves of its own.
    std::string which;
    if (battle->checkPointId > 0) which = ", check point " + std::to_string(battle->checkPointId);
    if (battle->maxTurn > 0)
      which += ", wave " + std::to_string(battle->turn) + " of " + std::to_string(battle->maxTurn);
    std::snprintf(reason, sizeof reason,
                  "the battle ran past its time limit (%d game seconds a wave) and a margin of %.0f game "
                  "seconds on %s%s",
                  FightUILayer::kWaveSeconds, options_.battleMarginSeconds, screen.c_str(), which.c_str());
    stop(State::Stuck, reason);
    return true;
  }
  // A request out: bounded on the wall clock, whatever the frames do.
  const auto now = std::chrono::steady_clock::now();
  if (netIdle()) {
    requestOut_ = false;
  } else if (!requestOut_) {
    requestOut_ = true;
    requestSince_ = now;
  } else if (std::chrono::duration<double>(now - requestSince_).count() > options_.requestSeconds) {
    std::snprintf(reason, sizeof reason,
                  "the game server has not answered a request for %.0f wall seconds on %s (guide stage %d)",
                  options_.requestSeconds, screen.c_str(), completedStage() + 1);
    stop(State::Stuck, reason);
    return true;
  }
  return false;
}

void Autoplay::stop(State state, const std::string& reason) {
  state_ = state;
  phase_ = Phase::Finished;
  if (state == State::Stuck) {
    stuckReason_ = reason;
    stuckDump_ = engine::ui::dumpUiTree();
    engine::log("autoplay: stuck: %s", reason.c_str());
  } else {
    engine::log("autoplay: done: %s", reason.c_str());
  }
}

void Autoplay::record(const std::string& action, bool distinct) {
  Step s;
  s.frame = frames_;
  s.gameSeconds = gameSeconds();
  s.stage = completedStage();
  s.screen = actingScreen_;
  // A screen's picture waits for the first step on it at rest.
  if (std::find(screensSeen_.begin(), screensSeen_.end(), s.screen) == screensSeen_.end() && atRest()) {
    screensSeen_.push_back(s.screen);
    if (onNewScreen) onNewScreen(s.screen);
  }
  s.action = action;
  const std::vector<UIAuthorGuide*> bubbles = guideBubbles();
  s.bubbles = static_cast<int>(bubbles.size());
  if (!bubbles.empty()) s.bubble = bubbles.back()->getText();
  s.masks = static_cast<int>(guideMasks().size());
  s.answer = pendingAnswers_;
  pendingAnswers_.clear();
  // The same action again on the same screen is no progress (a tap that
  // does nothing, repeated).
  const std::string key = s.screen + "|" + action;
  if (distinct && key != lastActionKey_) progress();
  lastActionKey_ = key;
  steps_.push_back(s);
  engine::log("autoplay: %.2fs %s: %s", s.gameSeconds, s.screen.c_str(), action.c_str());
  if (onStep) onStep(steps_.back());
}

bool Autoplay::act() {
  switch (phase_) {
    case Phase::Login:
      return false;  // AutoLogin, every frame
    case Phase::Guide:
      if (guideAction()) return true;
      if (completedStage() >= kGuideDone - 1 ||
          (idleSince_ >= 0 && frames_ - idleSince_ >= kGuideIdleFrames)) {
        if (completedStage() < kGuideDone - 1) {
          engine::log("autoplay: the guide shows nothing more at stage %d; on with the tour",
                      completedStage() + 1);
        }
        phase_ = Phase::Tour;
        // A player the city could give no nickname takes one first.
        if (options_.tour && UserPool::getInstance()->nickname.empty())
          goals_.insert(goals_.begin(), nicknameGoal(&triedNicknames_, &waitingForClock_));
      }
      return false;
    case Phase::Tour:
      // A guide step the tour brings up comes first.
      if (guideAction()) return true;
      return tourAction();
    case Phase::Finished:
      return false;
  }
  return false;
}

// --- guide actions -----------------------------------------------------------------

bool Autoplay::guideAction() {
  // A story line: any tap moves it on.
  if (UIGuideTalk* talk = topmost<UIGuideTalk>()) {
    idleSince_ = -1;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const int line = talk->getTalkId();  // the tap may close it
    tapAt(Vec2(win.width * 0.5f, win.height * 0.5f));
    record("story line " + std::to_string(line) + ": tap", true);
    return true;
  }
  // A new-hero window: its ok button.
  if (UINewHero* hero = topmost<UINewHero>()) {
    idleSince_ = -1;
    if (Widget* ok = shownChild(hero, "ok_button")) {
      const int id = hero->getHeroId();  // the tap closes it
      tapAt(ok->getWorldCenter());
      record("new hero " + std::to_string(id) + ": tap ok_button", true);
      return true;
    }
  }
  // A hero card: a tap on it.
  if (Node* card = GameLayer::getInstance()->getChildByTag(UIShowHeroCard::kLayerTag);
      card != nullptr && shownOnScreen(card)) {
    idleSince_ = -1;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    tapAt(Vec2(win.width * 0.5f, win.height * 0.5f));
    record("hero card: tap", true);
    return true;
  }
  // The guide mask: through its hole.
  std::vector<UIMask*> masks = guideMasks();
  if (!masks.empty()) {
    idleSince_ = -1;
    UIMask* mask = masks.back();
    Vec2 point;
    if (mask->getShowAreaKind() == UIMask::kShowRect) {
      const engine::Rect& r = mask->getShowRect();
      point = mask->convertToWorldSpace(Vec2(r.getMidX(), r.getMidY()));
    } else if (mask->getShowAreaKind() == UIMask::kShowCircle) {
      point = mask->convertToWorldSpace(mask->getShowCircle().centre);
    } else {
      return false;  // a mask without a hole waits for the game
    }
    const std::string hit = tapAt(point);
    record("guide: tap the hole over " + hit, true);
    return true;
  }
  // A pointing hand without a mask: the widget it points at.
  std::vector<engine::armature::Armature*> pointing = hands();
  if (!pointing.empty()) {
    idleSince_ = -1;
    auto* target = static_cast<Widget*>(pointing.back()->getParent());
    const std::string name = nameOf(target);
    const std::string hit = tapAt(target->getWorldCenter());
    record("guide: tap " + name + " under the hand (reached " + hit + ")", true);
    return true;
  }
  // A bubble alone asks to close the window it sits on.
  std::vector<UIAuthorGuide*> bubbles = guideBubbles();
  if (!bubbles.empty()) {
    idleSince_ = -1;
    for (Node* n = bubbles.back()->getParent(); n != nullptr; n = n->getParent()) {
      for (const char* name : {"ok_button", "close_button"}) {
        if (Widget* w = shownChild(n, name)) {
          const std::string hit = tapAt(w->getWorldCenter());
          record(std::string("guide: the bubble asks to close; tap ") + name + " (reached " + hit + ")",
                 true);
          return true;
        }
      }
      if (dynamic_cast<GameLayer*>(n) != nullptr) break;
    }
  }
  if (bubbles.empty() && inCity() && idleSince_ < 0) idleSince_ = frames_;
  return false;
}

// --- tour actions ------------------------------------------------------------------

bool Autoplay::tourAction() {
  // Each goal starts from the city itself: a window the guide left open
  // (the campaign map) is closed by its own back button first.
  if (goal_ < goals_.size() && move_ == 0 && inCity()) {
    if (Widget* window = topWindow(); window != nullptr && window->getName() != "UIMain") {
      for (const char* name : {"city_back_button", "back_button", "close_button"}) {
        if (Widget* back = shownChild(window, name)) {
          const std::string from = window->getName();
          if (tapWidget(back).empty()) {
            // The city's side menu, pulled out by the guide, lies over the
            // window's corner: a person pushes it back first.
            UIComboBox* menu = topmost<UIComboBox>();
            if (menu == nullptr || !menu->isOpen() || tapWidget(menu->getPullButton()).empty()) return false;
            record(std::string("tour: push the side menu back (it covers ") + name + ")", true);
            return true;
          }
          record("tour: back to the city from " + from + " (tap " + name + ")", true);
          moveSince_ = 0;
          return true;
        }
      }
    }
  }
  // A goal starts once the toast of the one before has gone: a toast seen
  // during a goal is then its own refusal.
  if (goal_ < goals_.size() && move_ == 0 && MsgTips::getInstance()->isShowing()) return false;
  while (goal_ < goals_.size()) {
    Goal& g = *goals_[goal_];
    if (move_ == 0 && moveSince_ == 0) {
      moveSince_ = frames_;
      if (g.available && !g.available()) {
        skipGoal(g.name + " (not open to this player)");
        continue;
      }
    }
    if (move_ >= g.moves.size()) {
      ++totals_.toursDone;
      ++goal_;
      retried_ = 0;
      move_ = 0;
      moveSince_ = 0;
      continue;
    }
    // A battle of the goal takes what it takes; its result is the next screen.
    // A cleared wave waits for the player's tap on the battle's next button
    // (only on auto does the next wave come by itself).
    if (move_ > 0 && SceneManager::getInstance()->isInBattle() && topmost<FightResult>() == nullptr) {
      moveSince_ = frames_;
      FightUILayer* hud = topmost<FightUILayer>();
      if (const std::string hit = hud != nullptr ? tapWidget(shownChild(hud, "next_button")) : "";
          !hit.empty()) {
        record("tour " + g.name + ": on to the next wave (reached " + hit + ")", true);
        return true;
      }
    }
    const Goal::Move& m = g.moves[move_];
    if (const std::string why = m.refused ? m.refused() : ""; !why.empty()) {
      skipGoal(g.name + " (refused: " + why + ")");
      return false;
    }
    const std::vector<std::string> toastsBefore = toasts();
    const std::string hit = m.tap();
    if (hit.empty() && m.repeat && moveTaps_ > 0) {
      nextMove();
      continue;
    }
    if (hit.empty()) {
      // A refusal (a function not open yet, a price not covered) is a
      // toast the last tap brought; the player reads it and leaves this
      // goal. One still fading from an earlier goal is no refusal.
      const std::string refusal = newToast();
      // (Back at the move tried again, the toast is still the last one's.)
      const bool again = retried_ > 0 && static_cast<int>(move_) == g.retryMove;
      if (move_ > 0 && !refusal.empty() && !again) {
        if (g.retryMove >= 0 && retried_ < g.retries) {
          ++retried_;
          record("tour " + g.name + ": refused (" + refusal + "); again from " + g.moves[g.retryMove].what,
                 true);
          move_ = static_cast<size_t>(g.retryMove);
          moveSince_ = frames_;
          return false;
        }
        skipGoal(g.name + " (refused: " + refusal + ")");
        return false;
      }
      // A price not covered may be a prompt instead: the player says no.
      if (UIPayPrompt* prompt = topmost<UIPayPrompt>(); move_ > 0 && prompt != nullptr) {
        const std::string why =
            prompt->getKind() == UIPayPrompt::kGoldShort ? "gold short" : "diamonds short";
        const std::string no = tapWidget(shownChild(prompt, "no_button"));
        skipGoal(g.name + " (refused: " + why + (no.empty() ? ")" : "; tap no_button)"));
        return !no.empty();
      }
      if (m.unavailable) {
        if (const std::string why = m.unavailable(); !why.empty()) {
          skipGoal(g.name + " (" + why + ")");
          return false;
        }
      }
      if (m.optional && frames_ - moveSince_ > kOptionalWaitFrames) {
        nextMove();
        return false;
      }
      // A screen of the goal that does not show is not there for this
      // player (a check point not open yet gives no toast either).
      if (frames_ - moveSince_ > kGoalWaitFrames) skipGoal(g.name + " (" + m.what + " does not show)");
      return false;
    }
    record("tour " + g.name + ": " + m.what + " (reached " + hit + ")", true);
    toastsAtTap_ = toastsBefore;
    if (m.repeat) {
      ++moveTaps_;
      moveSince_ = frames_;
    } else {
      nextMove();
    }
    return true;
  }
  stop(State::Done, "the tour is over");
  return false;
}

std::string Autoplay::newToast() const {
  const std::vector<std::string> now = toasts();
  for (auto t = now.rbegin(); t != now.rend(); ++t) {
    if (std::find(toastsAtTap_.begin(), toastsAtTap_.end(), *t) == toastsAtTap_.end()) return *t;
  }
  return "";
}

void Autoplay::nextMove() {
  ++move_;
  moveTaps_ = 0;
  moveSince_ = frames_;
}

void Autoplay::skipGoal(const std::string& why) {
  totals_.skipped.push_back(why);
  engine::log("autoplay: tour: skipped %s", why.c_str());
  record("tour: skipped " + why, true);
  ++goal_;
  retried_ = 0;
  waitingForClock_ = false;
  move_ = 0;
  moveTaps_ = 0;
  moveSince_ = 0;
}

// --- summary -----------------------------------------------------------------------

std::string Autoplay::summary() const {
  std::string stages;
  for (int s : totals_.stagesSaved) stages += (stages.empty() ? "" : ",") + std::to_string(s);
  const UserPool* user = UserPool::getInstance();
  char text[512];
  std::snprintf(text, sizeof text,
                "stages saved %s, heroes %zu, gold %d, diamonds %d, energy %d, battles won %d, tours %d, "
                "skipped %zu, server errors %d, nicknames refused %d, game seconds %.1f",
                stages.empty() ? "none" : stages.c_str(), HeroPool::getInstance()->getAllHeros().size(),
                user->golds, user->diamond, user->energy, totals_.battlesWon, totals_.toursDone,
                totals_.skipped.size(), totals_.errors, totals_.nicknamesRefused, gameSeconds());
  return text;
}
