// The expedition as the player plays it: the city's expedition building
// opens the window against the reference game server started here, stages
// are fought on auto with the wounds of both sides carried by the server,
// boxes are opened, the expedition is reset. Bob (weak) and carol (strong)
// are the rivals, taken in turn: bob on odd stages, carol on even ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "App/FormationFactory.h"
#include "App/FormationLS.h"
#include "App/SceneManager.h"
#include "CityFixture.h"
#include "Data/Pool/PvePool.h"
#include "Fight/FightResult.h"
#include "Fight/HeroModel.h"
#include "Fight/PVEFightLayer.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Net/NetSocket/NetMask.h"
#include "View/UI/ExpeditionTeam.h"
#include "View/UI/UIExpeditionFormation.h"
#include "View/UI/UIPve.h"
#include "View/UI/UIPveInfo.h"
#include "View/UI/UIPveRewardInfo.h"
#include "View/UI/UIPvpInfo.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/TouchIcon.h"
#include "View/Widget/UIManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

// One hero of a roster. The tables below fill it by position as id, level, star, color, so
// reordering the fields would silently change every row.
struct Member {
  int id, level, star, color;
};

// Five heroes at level 40. Ids 11 and 21 are in kWeak too, so the same hero can be strong or weak
// depending on the table an account was given.
const std::vector<Member> kStrong = {
    {1, 40, 4, 6}, {3, 40, 4, 6}, {43, 40, 4, 6}, {21, 40, 4, 6}, {11, 40, 4, 6}};
// Two heroes at level 1, for the side that has to lose: bob in the default setup, alice in the
// lost-stage test.
const std::vector<Member> kWeak = {{11, 1, 1, 1}, {21, 1, 1, 1}};

// The helpers form a chain: openExpedition, a tap on a stage button, startThroughTheFormation,
// fightToResult, leaveResult. Each one looks for its widgets in what is on screen at that moment,
// so it relies on the step before it having finished.
class PveEndToEnd : public cityfx::CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    ASSERT_EQ(call(*service, "user.register", credentials("bob", "secret1"))["status"].asInt(), 0);
    ASSERT_EQ(call(*service, "user.register", credentials("carol", "secret1"))["status"].asInt(), 0);
    // These counters reveal a second reply that leaves the stored state unchanged. The first test
    // has no other sign that its repeated request was answered.
    NetHandlerManager::getInstance()->addHandler(new cityfx::Counting<HandlerPVEEndBattle>(&endBattles));
    NetHandlerManager::getInstance()->addHandler(new cityfx::Counting<HandlerResetPve>(&resets));
    // The arena ids have to come from the roster given in the same call. alice's list stays empty
    // because she is the one who attacks here.
    give("bob", kWeak, {11, 21});
    give("carol", kStrong, {1, 3, 43, 21, 11});
    give("alice", kStrong, {});
    edit([](Json::Value& s) { s["user_level"] = 20; });  // the expedition opens at 18
  }

  // `user` owns `team`; `arena` is the team others meet.
  void give(const std::string& user, const std::vector<Member>& team, const std::vector<int>& arena) {
    // Writes straight into the user's stored document. The tests call it before entering the city,
    // so the client starts from the new roster.
    edit(
        [&](Json::Value& s) {
          // The roster is replaced, not merged: when alice goes from kStrong to kWeak she keeps
          // just 11 and 21, at their weak levels.
          s["heros"] = Json::Value(Json::objectValue);
          for (const Member& m : team)
            s["heros"][std::to_string(m.id)] = heroDocument(m.id, m.level, m.star, m.color);
          // Starting from an array value makes an empty team be stored as [] and not as null.
          Json::Value ids(Json::arrayValue);
          for (int id : arena) ids.append(id);
          s["private"]["pvp"]["heros"] = ids;
        },
        user);
  }

  // The city, then its expedition building; the window once its state came.
  UIPve* openExpedition() {
    if (!enterCity()) return nullptr;
    // The building may lie outside the visible part of the city. A failed tap is followed by one
    // drag and one more try; if that fails too, the caller gets null.
    if (!engine::input::tapWidget("pve_panel_12")) {
      dragCity(-1200);
      if (!engine::input::tapWidget("pve_panel_12")) return nullptr;
    }
    frames(30);  // the building's tap animation
    // The window is looked up after the traffic has settled. Asking earlier could find it missing
    // or not yet filled.
    EXPECT_TRUE(settle());
    return window();
  }
  // Null when the window is not shown or has another type. A battle replaces the scene, so tests
  // must call this again afterwards and not keep the old pointer.
  static UIPve* window() { return dynamic_cast<UIPve*>(shown("UIPve")); }
  static UIPveInfo* info() { return dynamic_cast<UIPveInfo*>(shown("UIPveInfo")); }
  static std::string numbered(const char* format, int n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
  }
  // For taps that may send a request. False means either that the widget could not be tapped or
  // that the traffic did not settle, so callers assert on it before reading any state.
  static bool tapAndSettle(const std::string& name) {
    if (!engine::input::tapWidget(name)) return false;
    return settle();
  }

  // The stage window's start, then the expedition formation as the player
  // uses it: the team's portraits tapped in order (each placed before the
  // next tap), then its start button. The battle layer, or null.
  UIExpeditionFormation* openFormation(int stage) {
    if (!engine::input::tapWidget("next_button")) return nullptr;
    frames(1);
    EXPECT_EQ(info(), nullptr) << "the formation takes the stage window's place";
    // The window is registered under the name UIBattleFormation, so the name alone does not prove
    // that it is the expedition's own kind. The cast does, and gives null otherwise.
    auto* formation = dynamic_cast<UIExpeditionFormation*>(shown("UIBattleFormation"));
    if (formation == nullptr) return nullptr;
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a pointer.
    EXPECT_EQ(formation->getStageId(), stage);
    return formation;
  }
  // Checks that the portrait could be tapped, not that the hero joined. The lost-stage test uses
  // this to tap fallen heroes, who are refused.
  static void pick(int heroId) {
    EXPECT_TRUE(engine::input::tapWidget("list_hero_" + std::to_string(heroId))) << heroId;
    frames(20);  // the portrait's move to its slot
  }
  PVEFightLayer* startThroughTheFormation(int stage, const std::vector<int>& team) {
    UIExpeditionFormation* formation = openFormation(stage);
    if (formation == nullptr) return nullptr;
    for (int id : team) pick(id);
    // Catches a pick that was refused or came too early: with {1, 3, 43} the formation must hold
    // three ids before the start button is tapped.
    EXPECT_EQ(formation->getFormation()->getHeroIds().size(), team.size());
    if (!engine::input::tapWidget("start_button")) return nullptr;
    // Reads the saved formation back through a separate object, so the check covers what was
    // stored and not what the window still holds in memory.
    FormationLS saved("ExpeditionFormation");
    saved.read();
    EXPECT_TRUE(saved.getHeroIds().empty()) << "each stage is picked afresh, and the emptied team is saved";
    frames(1);
    // The scene is fetched after a frame has run, because the switch to the battle does not happen
    // inside the tap. The battle layer is expected as the scene's first child.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<PVEFightLayer*>(scene->getChildren()[0])
                                                  : nullptr;
  }
  // Auto battle on, as the player taps it; frames until the result window
  // shows (the battle as fast as it goes, then the server's reply on the
  // wall clock).
  PVPFightResult* fightToResult(PVEFightLayer* layer) {
    if (!engine::input::tapWidget("auto_battle_button")) return nullptr;
    // A wall-clock limit, so a battle that hangs or a reply that never comes ends in null and a
    // failed assertion instead of an endless loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < until) {
      frames(1);
      for (engine::Node* child : layer->getChildren()) {
        if (auto* result = dynamic_cast<PVPFightResult*>(child)) return result;
      }
      // While the battle runs, frames follow each other without a pause. Once it is over just the
      // reply is missing, and the short sleep gives it time to arrive without spinning.
      if (layer->isFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
  }
  // Back to the expedition from the result window; the window's look at
  // the server once it shows again.
  bool leaveResult() {
    // its button comes up half a second after the window
    const bool shown = waitFor([] {
      // The button can be found before it is visible, so its existence is not enough: the tap has
      // to wait until its ancestors are visible too.
      engine::ui::Widget* next = engine::input::findWidget("next_button");
      return next && next->isAncestorsVisible();
    });
    if (!shown || !engine::input::tapWidget("next_button")) return false;
    frames(2);  // the city comes back at the next frame
    return settle();
  }

  // Returns a copy of the stored state as it is now. It does not follow later changes, so tests
  // read it again after each step.
  Json::Value storedPve(const std::string& user = "alice") { return state(user)["private"]["pve"]; }
  // Looks through every catalog of the bag, so the caller need not know where an item is filed. An
  // item the player does not own counts as 0. The bag is const, so looking up a missing id adds no
  // entry.
  int bagCount(int itemId) {
    const Json::Value bag = state()["package"];
    for (const std::string& catalog : bag.getMemberNames()) {
      const Json::Value& entry = bag[catalog][std::to_string(itemId)];
      if (entry.isObject()) return entry["count"].asInt();
    }
    return 0;
  }
  // The placeholder text makes a missing animation fail the comparison with a readable message
  // instead of dereferencing null.
  static std::string movementOf(engine::armature::Armature* a) {
    return a ? a->getAnimation()->getCurrentMovementID() : "<none>";
  }

  // The handlers registered in SetUp hold pointers to these two. gtest builds a new fixture for
  // each test, so both start at 0.
  int endBattles = 0;
  int resets = 0;
};

// Follows one result through all its holders: the battle's own report, the server's document, the
// client's pool, the expedition window, the formation's bars and finally the heroes of the next
// battle.
TEST_F(PveEndToEnd, AWonStageStoresBothSidesWoundsGrantsItsBoxOnceAndTheNextStartsWounded) {
  UIPve* pve = openExpedition();
  ASSERT_NE(pve, nullptr);
  EXPECT_EQ(pve->getArrowTarget(), pve->getStageButton(1));
  EXPECT_EQ(text("count_label"), "1");
  // Gold and items are noted before the fight, so the box is checked as a difference: 2500 gold
  // and one item 9002, whatever the player started with.
  const int goldBefore = state()["golds"].asInt();
  const int itemsBefore = bagCount(9002);

  ASSERT_TRUE(tapAndSettle("Button_1"));
  ASSERT_NE(info(), nullptr);
  EXPECT_EQ(text("now_count_lebel"), "1");
  EXPECT_EQ(text("task_name_label"), "bob");
  PVEFightLayer* layer = startThroughTheFormation(1, {1, 3, 43});
  ASSERT_NE(layer, nullptr);
  // The full hit points are noted while the battle layer exists. The bar percentages further down
  // need them after the layer is gone.
  std::map<int, int> maxHp;
  for (int id : {1, 3, 43}) {
    ASSERT_NE(layer->getHeroByID(id), nullptr);
    maxHp[id] = layer->getHeroByID(id)->maxHp;
  }
  PVPFightResult* result = fightToResult(layer);
  ASSERT_NE(result, nullptr);
  // A copy, because the report is still compared after leaving the battle, when the layer can no
  // longer be asked.
  const PVEFightLayer::Report report = layer->getReport();
  ASSERT_TRUE(report.win);
  EXPECT_EQ(endBattles, 1);
  EXPECT_TRUE(log.contains("onPVEBegin(I)V args=1"));
  EXPECT_TRUE(log.contains("onPVEEnd(II)V args=1,1"));

  // the server keeps what the battle reported, and grants box 1
  Json::Value stored = storedPve();
  ASSERT_EQ(report.heros.size(), 3u);
  for (const auto& u : report.heros) {
    EXPECT_EQ(stored["heros"][std::to_string(u.heroId)]["hp"].asInt(), u.hp) << u.heroId;
    EXPECT_EQ(stored["heros"][std::to_string(u.heroId)]["EP"].asInt(), u.energy) << u.heroId;
  }
  for (const std::string& id : stored["stages"]["1"]["heros"].getMemberNames()) {
    EXPECT_EQ(stored["stages"]["1"]["heros"][id]["hp"].asInt(), 0) << "bob's hero " << id;
  }
  EXPECT_EQ(state()["golds"].asInt(), goldBefore + 2500);
  EXPECT_EQ(bagCount(9002), itemsBefore + 1);

  // the reply was lost, the request goes again: the stored reply, nothing twice
  NetMask::getInstance()->retry();
  // The balances must stay as they were, so they cannot show when the second reply has arrived.
  // The counter reaching 2 does.
  ASSERT_TRUE(waitFor([&] { return endBattles == 2; }));
  EXPECT_EQ(state()["golds"].asInt(), goldBefore + 2500);
  EXPECT_EQ(bagCount(9002), itemsBefore + 1);
  EXPECT_EQ(UserPool::getInstance()->golds, goldBefore + 2500);

  ASSERT_TRUE(leaveResult());
  pve = window();
  ASSERT_NE(pve, nullptr);
  // Stages and boxes share one numbering: stage k is position 2k - 1 and box k is position 2k.
  // After winning stage 1 the player therefore stands at 2, on box 1.
  EXPECT_EQ(pve->getPosition(), 2);
  EXPECT_EQ(pve->getArrowTarget(), pve->getBoxPanel(1)) << "onto the won stage's box";
  EXPECT_TRUE(pve->isStagePassed(1));

  // the formation's portraits: the carried bars, the fallen greyed and kept out
  for (const auto& u : report.heros) {
    SCOPED_TRACE(testing::Message() << "hero " << u.heroId << " hp " << u.hp << " energy " << u.energy);
    const ExpeditionTeam::Bars bars = ExpeditionTeam::barsOf(u.heroId);
    EXPECT_EQ(bars.fallen, u.hp == 0);
    EXPECT_EQ(bars.shown, u.hp != 0);
    // Integer division rounds down: 1 of 1000 hit points gives 0 percent, yet the bar must still
    // be shown because the hero is alive.
    EXPECT_EQ(bars.hpPercent, u.hp * 100 / maxHp[u.heroId]);
    // Energy is divided by 10, so 457 gives 45. A fallen hero shows 0 whatever energy the report
    // gave him.
    EXPECT_EQ(bars.energyPercent, u.hp == 0 ? 0 : u.energy / 10);
    // For a fallen hero this call also brings up the refusal message, so the check for that text
    // has to come after it.
    EXPECT_EQ(ExpeditionTeam::mayJoin(u.heroId), u.hp != 0);
    if (u.hp == 0) EXPECT_TRUE(sceneShows("该英雄已阵亡，不能上场"));
  }
  const ExpeditionTeam::Bars fresh = ExpeditionTeam::barsOf(21);  // owned, not fought yet
  EXPECT_FALSE(fresh.fallen);
  EXPECT_TRUE(fresh.shown);
  EXPECT_EQ(fresh.hpPercent, 100);
  EXPECT_EQ(fresh.energyPercent, 0);
  EXPECT_TRUE(ExpeditionTeam::mayJoin(21));

  // the box shows what it held and moves the arrow on; it grants nothing more
  ASSERT_TRUE(engine::input::tapWidget("reward_panel_1"));
  frames(1);
  auto* contents = dynamic_cast<UIPveRewardInfo*>(shown("UIPveRewardInfo"));
  ASSERT_NE(contents, nullptr);
  for (int slot = 1; slot <= 2; ++slot) {
    engine::Node* panel = engine::ui::Helper::seekWidgetByName(contents, "panel_" + std::to_string(slot));
    auto* count = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(panel, "count_label"));
    ASSERT_NE(count, nullptr);
    // Slot 1 is the gold and slot 2 the item, the same amounts that were added to the account when
    // the stage was won.
    EXPECT_EQ(count->getString(), slot == 1 ? "2500" : "1");
    ASSERT_EQ(contents->getHolder(slot)->getChildrenCount(), 1u) << "an icon in slot " << slot;
  }
  EXPECT_NE(dynamic_cast<TouchIcon*>(contents->getHolder(2)->getChildren()[0]), nullptr) << "item 9002";
  EXPECT_EQ(movementOf(pve->getBoxAnimation(1)), "open");
  EXPECT_EQ(pve->getArrowTarget(), pve->getStageButton(2));
  ASSERT_TRUE(engine::input::tapWidget("Button_52"));
  frames(1);
  EXPECT_EQ(shown("UIPveRewardInfo"), nullptr);
  // Read from the server again: opening the box is a matter of display, the grant came with the
  // battle's result.
  EXPECT_EQ(state()["golds"].asInt(), goldBefore + 2500);

  // stage 2 starts with the wounds the server stored
  ASSERT_TRUE(tapAndSettle("Button_2"));
  EXPECT_EQ(text("task_name_label"), "carol");
  layer = startThroughTheFormation(2, {1, 3, 43});
  ASSERT_NE(layer, nullptr);
  bool wounded = false;  // the first battle left its mark
  for (const auto& u : report.heros) {
    HeroModel* hero = layer->getHeroByID(u.heroId);
    if (u.hp == 0) {
      EXPECT_EQ(hero, nullptr) << "a fallen hero stays out";
      continue;
    }
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->curHp, u.hp) << u.heroId;
    EXPECT_EQ(hero->energy, u.energy) << u.heroId;
    // The equality checks above would also pass if every hero were at full health with no energy.
    // This flag demands that at least one carries a trace of the first battle.
    wounded = wounded || hero->curHp < hero->maxHp || hero->energy > 0;
  }
  EXPECT_TRUE(wounded);
  SceneManager::getInstance()->goMainScene();
  frames(1);
}

// The default roles are swapped: alice attacks with two heroes of level 1 and bob defends with
// five of level 40, so stage 1 is lost.
TEST_F(PveEndToEnd, ALostStageKeepsTheStageAndTheEnemysWoundsAndAResetClearsThem) {
  give("alice", kWeak, {});
  edit([](Json::Value& s) { s["user_level"] = 20; });
  give("bob", kStrong, {1, 3, 43, 21, 11});
  UIPve* pve = openExpedition();
  ASSERT_NE(pve, nullptr);
  ASSERT_TRUE(tapAndSettle("Button_1"));
  PVEFightLayer* layer = startThroughTheFormation(1, {11, 21});
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(fightToResult(layer), nullptr);
  const PVEFightLayer::Report report = layer->getReport();
  ASSERT_FALSE(report.win);
  EXPECT_EQ(endBattles, 1);
  Json::Value stored = storedPve();
  for (const auto& u : report.heros) EXPECT_EQ(stored["heros"][std::to_string(u.heroId)]["hp"].asInt(), u.hp);
  // After a loss the enemy's wounds are kept under the rival's carried entries. After a win the
  // first test finds them under the stage itself.
  for (const auto& u : report.enermys) {
    EXPECT_EQ(stored["rival"]["carried"][std::to_string(u.heroId)]["hp"].asInt(), u.hp)
        << "bob's " << u.heroId;
  }

  ASSERT_TRUE(leaveResult());
  pve = window();
  ASSERT_NE(pve, nullptr);
  EXPECT_EQ(pve->getPosition(), 1) << "the stage stays";
  EXPECT_EQ(pve->getArrowTarget(), pve->getStageButton(1));
  EXPECT_FALSE(pve->isStagePassed(1));
  // the fallen cannot go again; a team left empty starts nothing
  ASSERT_TRUE(tapAndSettle("Button_1"));
  UIExpeditionFormation* formation = openFormation(1);
  ASSERT_NE(formation, nullptr);
  // The loop skips survivors, so the count proves that it checked at least one hero.
  int fallen = 0;
  for (const auto& u : report.heros) {
    if (u.hp != 0) continue;
    ++fallen;
    EXPECT_TRUE(GrayRender::isGray(formation->getListHero(u.heroId)->getPortrait())) << u.heroId;
    EXPECT_EQ(formation->getListHero(u.heroId)->getChildByTag(UIExpeditionFormation::kHpBarTag), nullptr);
    pick(u.heroId);
  }
  ASSERT_GT(fallen, 0) << "a lost stage leaves someone down";
  EXPECT_TRUE(sceneShows("该英雄已阵亡，不能上场"));
  EXPECT_TRUE(formation->getFormation()->getHeroIds().empty());
  // Kept to compare scenes after the tap: a battle would have replaced this one within a frame, as
  // it does in startThroughTheFormation.
  engine::Scene* city = engine::Director::getInstance()->getRunningScene();
  ASSERT_TRUE(engine::input::tapWidget("start_button"));
  frames(1);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), city) << "no battle";
  // The prompt is looked for in the queue because the fallen hero's message came first and may
  // still be on screen.
  const std::deque<std::string> waiting = MsgTips::getInstance()->waiting();
  EXPECT_NE(std::find(waiting.begin(), waiting.end(), LogicHelper::getInstance()->getSystemPromp(39)),
            waiting.end())
      << "the empty team's prompt, after the fallen hero's";
  // Queued and visible messages are both gone before the test goes on, so they cannot get in the
  // way of the later taps and text checks.
  MsgTips::getInstance()->clear();
  ASSERT_TRUE(waitFor([] { return !MsgTips::getInstance()->isShowing(); }, 5000));
  ASSERT_TRUE(engine::input::tapWidget("city_back_button"));
  frames(1);
  ASSERT_TRUE(settle());
  // The same object as before: no battle was started, so the city and its window were never
  // replaced and pve stays usable.
  ASSERT_EQ(window(), pve);
  // the rival keeps its wounds for the next try
  ASSERT_TRUE(tapAndSettle("Button_1"));
  const PVPUserModel* rival = PvePool::getInstance()->getCurPveRival();
  ASSERT_NE(rival, nullptr);
  for (const auto& u : report.enermys) EXPECT_EQ(rival->getHero(u.heroId)->hp, u.hp) << u.heroId;
  ASSERT_TRUE(engine::input::tapWidget("close_button"));
  frames(1);

  // the reset: asked first, and nothing happens on "no"
  ASSERT_TRUE(engine::input::tapWidget("refresh_button"));
  frames(1);
  EXPECT_TRUE(sceneShows("重置后远征进度将从第一关开始，是否重置？"));
  // Settling after "no" matters: a request sent by mistake would have been answered, and counted,
  // before resets is compared.
  ASSERT_TRUE(tapAndSettle("no_button"));
  EXPECT_EQ(resets, 0);
  // The lost stage has an entry as well, so one is expected here although nothing was won. After
  // the reset there is none.
  EXPECT_EQ(storedPve()["stages"].size(), 1u);
  ASSERT_TRUE(engine::input::tapWidget("refresh_button"));
  frames(1);
  ASSERT_TRUE(tapAndSettle("yes_button"));
  EXPECT_EQ(resets, 1);
  stored = storedPve();
  EXPECT_EQ(stored["stages"].size(), 0u);
  EXPECT_EQ(stored["heros"].size(), 0u);
  EXPECT_EQ(stored["remain_reset_count"].asInt(), 0);
  EXPECT_EQ(text("count_label"), "0");
  EXPECT_EQ(pve->getArrowTarget(), pve->getStageButton(1));
  // -1 stands for no stored wound, which differs from 0, the value of a fallen hero.
  EXPECT_EQ(PvePool::getInstance()->getMyHeroHp(11), -1) << "the heroes are unhurt again";

  // none left: the prompt, and nothing is sent
  ASSERT_TRUE(engine::input::tapWidget("refresh_button"));
  frames(1);
  EXPECT_TRUE(sceneShows("今日重置次数已用完"));
  EXPECT_FALSE(sceneShows("重置后远征进度将从第一关开始，是否重置？"));
  // Any request the tap had sent would be answered by now, so the unchanged counter means that
  // none went out.
  ASSERT_TRUE(settle());
  EXPECT_EQ(resets, 1);
}

// A stored expedition with `beaten` stages won (bob's hero 11 down in each).
void beatStages(Json::Value& s, int beaten) {
  Json::Value& stages = s["private"]["pve"]["stages"];
  // Stages left from an earlier case are dropped. With beaten = 0 this leaves an empty object, not
  // null.
  stages = Json::Value(Json::objectValue);
  for (int k = 1; k <= beaten; ++k) {
    Json::Value& stage = stages[std::to_string(k)];
    stage["username"] = "bob";
    stage["nickname"] = "bob";
    stage["avatar"] = "1";
    stage["user_level"] = 3;
    // One hero per stage, which is why a test that opens such a stage expects a single lost label.
    // Hit points of 0 match what a won battle stores.
    stage["heros"]["11"] = heroDocument(11, 1, 1, 1);
    stage["heros"]["11"]["hp"] = 0;
    stage["heros"]["11"]["EP"] = 0;
  }
  s["private"]["pve"]["remain_reset_count"] = 1;
}

TEST_F(PveEndToEnd, ThePathIsRebuiltFromTheServersStages) {
  struct Case {
    int beaten;
    int position;
    float innerViews;  // inner width in view widths, + 50 points where half
  };
  // With 2 stages beaten the player stands at stage 3, position 2 * 3 - 1 = 5; with 11 at stage
  // 12, position 23. After all 15 there is no stage 16, so the position stays at 30, the last box.
  const Case cases[] = {{0, 1, 1.5f}, {2, 5, 1.5f}, {6, 13, 2.5f}, {11, 23, 3.0f}, {15, 30, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.beaten << " stages beaten");
    // The document is changed while the player is out of the city. Each round ends at the login
    // scene, so the next one builds the window from the new stages.
    edit([&](Json::Value& s) { beatStages(s, c.beaten); });
    UIPve* pve = openExpedition();
    ASSERT_NE(pve, nullptr);
    const int current = c.beaten + 1;
    EXPECT_EQ(pve->getPosition(), c.position);
    // With 15 beaten, current is 16 and has no button, so the arrow must be on box 15. The cast
    // gives both branches a common type.
    EXPECT_EQ(pve->getArrowTarget(), current <= 15 ? static_cast<engine::Node*>(pve->getStageButton(current))
                                                   : pve->getBoxPanel(15));
    for (int k = 1; k <= UIPve::kStages; ++k) {
      // With 2 beaten, stages 1 and 2 are passed while 1 to 3 can be tapped: the current stage is
      // open but not yet won.
      EXPECT_EQ(pve->isStagePassed(k), k < current) << "stage " << k;
      EXPECT_EQ(pve->getStageButton(k)->isTouchEnabled(), k <= current) << "stage " << k;
      // the last box stays closed under the arrow: it does not move on
      EXPECT_EQ(movementOf(pve->getBoxAnimation(k)), k < std::min(current, 15) ? "open" : "close")
          << "box " << k;
    }
    const float view = pve->getScrollView()->getContentSize().width;
    const float inner = pve->getScrollView()->getInnerContainerSize().width;
    // The half in the table is replaced by 50 points: 1.5 means one view width plus 50, 2.5 means
    // two plus 50, and 3.0 is exactly three.
    EXPECT_EQ(inner, c.innerViews == 3.0f ? 3 * view : (c.innerViews - 0.5f) * view + 50);
    SceneManager::getInstance()->goLoginScene();
    frames(1);
  }
}

TEST_F(PveEndToEnd, AfterTheLastStageTheLastBoxOpensWithoutMovingOn) {
  edit([](Json::Value& s) { beatStages(s, 15); });
  UIPve* pve = openExpedition();
  ASSERT_NE(pve, nullptr);
  EXPECT_EQ(pve->getPosition(), UIPve::kLastPosition);
  EXPECT_TRUE(pve->isBoxFlagged(15));
  // Called directly because no tap leads further from here; the position must stay at its upper
  // end.
  pve->doWinOrNext();  // nothing past the end
  EXPECT_EQ(pve->getPosition(), UIPve::kLastPosition);
  ASSERT_TRUE(engine::input::tapWidget("Button_15"));  // a passed stage can still be looked at
  ASSERT_TRUE(settle());
  ASSERT_NE(info(), nullptr);
  EXPECT_FALSE(engine::input::findWidget("next_button")->isVisible());
}

TEST_F(PveEndToEnd, APassedStageShowsItsRivalDownWithoutAStartAndABoxAheadItsContents) {
  edit([](Json::Value& s) { beatStages(s, 2); });
  UIPve* pve = openExpedition();
  ASSERT_NE(pve, nullptr);
  ASSERT_TRUE(tapAndSettle("Button_1"));
  UIPveInfo* passed = info();
  ASSERT_NE(passed, nullptr);
  EXPECT_TRUE(passed->isPassed());
  EXPECT_FALSE(engine::input::findWidget("next_button")->isVisible());
  EXPECT_TRUE(engine::input::findWidget("lost_label_1")->isVisible());
  EXPECT_FALSE(engine::input::findWidget("lost_label_2")->isVisible()) << "one label per hero";
  // The portrait is taken as the panel's last child, so anything added to the panel after it would
  // make this cast fail.
  auto* portrait =
      dynamic_cast<TouchHero*>(engine::input::findWidget("touxiang_1_panel")->getChildren().back());
  ASSERT_NE(portrait, nullptr);
  EXPECT_TRUE(GrayRender::isGray(portrait->getPortrait())) << "bob's hero is down";
  ASSERT_TRUE(engine::input::tapWidget("close_button"));
  frames(1);
  EXPECT_EQ(info(), nullptr);

  // box 3 lies ahead: its preview
  ASSERT_TRUE(engine::input::tapWidget("reward_panel_3"));
  frames(1);
  engine::Node* preview = shown("UIPveBoxInfo");
  ASSERT_NE(preview, nullptr);
  auto* count = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(preview, "count_label"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->getString(), "3500");
  EXPECT_EQ(pve->getPosition(), 5) << "a preview moves nothing";
}

TEST_F(PveEndToEnd, TheStoreButtonOpensTheExpeditionStore) {
  UIPve* pve = openExpedition();
  ASSERT_NE(pve, nullptr);
  // Measured before the tap, so the test asks for exactly one more window and does not depend on
  // how many the expedition itself uses.
  const size_t below = UIManager::getInstance()->getStackSize();
  ASSERT_TRUE(engine::input::tapWidget("pve_store_button"));
  frames(1);
  ASSERT_TRUE(settle());
  engine::Node* store = shown("UIOtherStore");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), below + 1);
  EXPECT_EQ(store->getParent()->getLocalZOrder(), 999);  // its stack container
}

// The rules button shows the arena's rules window on its expedition tab,
// over the expedition on its own mask; its close button takes it away.
TEST_F(PveEndToEnd, TheRulesButtonShowsTheExpeditionsRules) {
  UIPve* pve = openExpedition();
  ASSERT_NE(pve, nullptr);
  ASSERT_TRUE(engine::input::tapWidget("rules_button"));
  frames(1);
  auto* rules = dynamic_cast<UIPvpInfo*>(shown("UIPvpInfo"));
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->getTab(), UIPvpInfo::kExpeditionTab);
  // Searches inside the rules window alone, since the expedition beneath it is still in the scene
  // and could hold widgets of the same name.
  auto panel = [&](const char* name) { return engine::ui::Helper::seekWidgetByName(rules->getRoot(), name); };
  ASSERT_NE(panel("pve_panel"), nullptr);
  ASSERT_NE(panel("pvp_panel"), nullptr);
  EXPECT_TRUE(panel("pve_panel")->isVisible());
  EXPECT_FALSE(panel("pvp_panel")->isVisible()) << "not the arena's rules";
  // A missing label gives the placeholder, so the comparison fails with a message and null is
  // never dereferenced.
  auto textOf = [&](const char* name) {
    auto* t = dynamic_cast<engine::ui::Text*>(panel(name));
    return t != nullptr ? t->getString() : std::string("<no text>");
  };
  EXPECT_EQ(textOf("pve_title_label"), "远征规则");
  EXPECT_NE(textOf("pve_rules_label").find("远征共有15关"), std::string::npos) << textOf("pve_rules_label");
  EXPECT_TRUE(rules->getShownReward().empty()) << "no arena reward on the expedition's tab";
  ASSERT_TRUE(engine::input::tapWidget("close_button"));
  frames(1);
  EXPECT_EQ(shown("UIPvpInfo"), nullptr);
  // Comparing pointers shows that the expedition window was kept and not closed and opened again.
  EXPECT_EQ(window(), pve) << "the expedition stays";
}

}  // namespace
