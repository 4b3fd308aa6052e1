// The arena as the player meets it, against the reference server started
// here: the screen opened from the city's building shows what the server
// holds (rank, defence team, rivals, counters, cool-down), again_button
// follows the state, purchases and the cool-down's end cost diamonds on
// both sides, a challenge is fought and reported once, and a refused report
// takes the player back to the city. Played through the input API.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/FormationFactory.h"
#include "App/FormationLS.h"
#include "App/ShellHooks.h"
#include "CityFixture.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/RankPool.h"
#include "Fight/FightResult.h"
#include "Fight/HeroModel.h"
#include "Fight/PVPFightLayer.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UIPVP.h"
#include "View/UI/UIPVPFormation.h"
#include "View/UI/UIPvpInfo.h"
#include "View/UI/UIPvpRankInfo.h"
#include "View/UI/UIRank.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "engine/ui/Button.h"

namespace {

// Plays the arena from the city's building to the fight's result, and checks the screen against
// the client's pools and the account stored on the server. addRival() and prepareAlice() write the
// server's side first; openArena() then enters the city, fills the client's formation and opens
// the screen, and challenge() and fightToOutcome() carry a fight to its end. Places follow the
// order of joining, so rivals are added before Alice opens the arena: three of them put her
// fourth. A change made later with edit() shows after reopen(), which fetches the arena again.
struct Hero {
  int id, level, star, color;
};

// Strong enough to beat kWeak within seconds, and the reverse.
const std::vector<Hero> kStrong = {
    {1, 40, 4, 6}, {3, 40, 4, 6}, {43, 40, 4, 6}, {21, 40, 4, 6}, {11, 40, 4, 6}};
const std::vector<Hero> kWeak = {{11, 1, 1, 1}};

class Arena : public cityfx::CityTest {
 protected:
  // The base set-up runs first and the battle hook is replaced after it, so that the fixed seed is
  // the one in force when a test starts a fight.
  void SetUp() override {
    CityTest::SetUp();
    // the real arena battle, on a seed of its own so it plays the same way
    shellHooks().createPVPFightLayer = [](const std::vector<int>& ids, const std::string& rival,
                                          const std::vector<HeroPoolModel*>& heroes) -> engine::Node* {
      return PVPFightLayer::create(ids, rival, heroes, 20261225);
    };
  }

  // Replaces the user's whole hero list, so heroes from an earlier set-up are dropped. The stored
  // object is keyed by the hero id written as text.
  void giveHeroes(const std::string& user, const std::vector<Hero>& team) {
    edit(
        [&](Json::Value& s) {
          s["heros"] = Json::Value(Json::objectValue);
          for (const Hero& h : team)
            s["heros"][std::to_string(h.id)] = storedHero(h.id, h.level, h.star, h.color);
        },
        user);
  }
  static Json::Value ids(const std::vector<Hero>& team) {
    Json::Value list(Json::arrayValue);
    for (const Hero& h : team) list.append(h.id);
    return list;
  }
  // Another player with an arena team, taking the next free rank.
  void addRival(const std::string& name, const std::string& nickname, const std::vector<Hero>& team) {
    // The steps depend on one another: the account must exist before it can be edited, and the
    // heroes are stored before the team that names them is set. The session is kept in a local
    // variable, so the client's own login stays Alice's. A failing ASSERT leaves this helper but
    // not the calling test.
    ASSERT_EQ(call(*service, "user.register", credentials(name, "secret1"))["status"].asInt(), 0);
    giveHeroes(name, team);
    edit([&](Json::Value& s) { s["nickname"] = nickname; }, name);
    const std::string session =
        call(*service, "user.login", credentials(name, "secret1"))["result"]["sessionid"].asString();
    Json::Value members(Json::objectValue);
    members["hero_ids"] = ids(team);
    ASSERT_EQ(call(*service, "pvp.setup_top_heros", members, session)["status"].asInt(), 0);
  }
  // Alice at level 10 with `team` as her arena team on both sides.
  void prepareAlice(const std::vector<Hero>& team) {
    edit([](Json::Value& s) { s["user_level"] = 10; });
    giveHeroes("alice", team);
    // Alice's team is written straight into her stored account, without the pvp.setup_top_heros
    // request that the rivals use.
    edit([&](Json::Value& s) { s["private"]["pvp"]["heros"] = ids(team); });
  }
  // The arena formation holds every hero the player owns.
  static void fillFormation() {
    // This is the client's own formation, separate from the defence team on the server. It is
    // built from HeroPool, so the heroes must have arrived first; openArena() therefore calls it
    // after entering the city. Clearing it keeps heroes of an earlier formation out.
    FormationLS* formation = FormationFactory::getInstance()->getFormationLS(Formation_PVP);
    formation->clear();
    for (const auto& hero : HeroPool::getInstance()->getAllHeros()) formation->insertHero(hero.first);
  }
  // The city, then the arena through its building, once it has its answers.
  UIPVP* openArena() {
    // Null tells the caller that the city, the building or the screen was not reached. The frames
    // let the screen open before settle() waits for its answers.
    if (!enterCity()) return nullptr;
    fillFormation();
    dragCity(-1200);  // the arena stands at the city's right end
    if (!engine::input::tapWidget("pvp_panel_6")) return nullptr;
    frames(30);
    EXPECT_TRUE(settle());
    return arena();
  }
  // Null when the arena is not shown, so tests use it both to reach the screen and to ask whether
  // it is there.
  static UIPVP* arena() { return dynamic_cast<UIPVP*>(shown("UIPVP")); }
  static engine::ui::Button* again() {
    return dynamic_cast<engine::ui::Button*>(engine::input::findWidget("again_button"));
  }
  // A widget hidden by one of its parents counts as hidden, and so does a name that is not found.
  // Expecting false therefore does not prove that the widget exists.
  static bool visible(const std::string& name) {
    engine::ui::Widget* w = engine::input::findWidget(name);
    return w && w->isVisible() && w->isAncestorsVisible();
  }
  // The arena shown afresh, after the server's state changed.
  UIPVP* reopen() {
    // An arena already on screen is popped first, so that tapping the building makes a new one
    // that reads the server's state again. After a fresh login there may be no arena, and the city
    // has to be scrolled to the building instead.
    if (arena()) {
      UIManager::getInstance()->popUI();
      frames(1);
    } else {
      dragCity(-1200);  // a city entered again starts at its left end
    }
    if (!engine::input::tapWidget("pvp_panel_6")) return nullptr;
    frames(30);
    EXPECT_TRUE(settle());
    return arena();
  }
  // Whole seconds of the test's clock, the unit in which cooldown_until is stored.
  int64_t now() const { return clock->microsecondsSinceEpoch() / 1000000; }

  // The arena battle on screen, or null.
  static PVPFightLayer* battle() {
    // Looks among the direct children of the running scene. Without a scene the loop runs over an
    // empty list and the answer is null.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
      if (auto* layer = dynamic_cast<PVPFightLayer*>(child)) return layer;
    }
    return nullptr;
  }
  // Frames as fast as they go until the battle has an outcome.
  static bool fightToOutcome(PVPFightLayer* layer) {
    // The limit of 6000 frames is 100 seconds of play at 60 frames a second. A fight that does not
    // end then fails the caller's check instead of hanging the test.
    for (int i = 0; i < 60 * 100 && !layer->isFinished(); ++i) frames(1);
    return layer->isFinished();
  }
  // The arena formation on screen, or null.
  static UIPVPFormation* formationWindow() {
    // The window is found under the name "UIBattleFormation"; the cast makes sure that it is the
    // arena's kind.
    return dynamic_cast<UIPVPFormation*>(shown("UIBattleFormation"));
  }
  // A tap toggles: a hero already in the team is taken out again.
  static void pick(int heroId) {
    EXPECT_TRUE(engine::input::tapWidget("list_hero_" + std::to_string(heroId))) << heroId;
    frames(20);  // the portrait's move to its slot
  }
  // A challenge as the player makes it: the rival's button opens the arena
  // formation, whose start enters the battle with the team it holds. The
  // battle, or null.
  static PVPFightLayer* challenge(int rival) {
    // The rival is counted from 1, as in the button names. A frame passes after each tap so that
    // the next window or the battle can appear, and any step that fails ends in null.
    if (!engine::input::tapWidget(std::to_string(rival) + "_pk_button")) return nullptr;
    frames(1);
    if (formationWindow() == nullptr) return nullptr;
    if (!engine::input::tapWidget("start_button")) return nullptr;
    frames(1);
    return battle();
  }
  // Null until the result window has been added to the battle, which makes it fit for polling with
  // waitFor().
  static PVPFightResult* resultOf(PVPFightLayer* layer) {
    for (engine::Node* child : layer->getChildren()) {
      if (auto* r = dynamic_cast<PVPFightResult*>(child)) return r;
    }
    return nullptr;
  }
};

TEST_F(Arena, TheScreenShowsTheRankTheDefenceTheRivalsAndTheCountersTheServerHolds) {
  addRival("bob", "鲍勃", kWeak);
  addRival("carol", "卡罗", {{3, 20, 2, 3}, {43, 20, 2, 3}});
  addRival("dave", "戴夫", kWeak);
  prepareAlice({{1, 10, 1, 1}, {3, 10, 1, 1}});
  UIPVP* screen = openArena();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(state()["private"]["pvp"]["rank"].asInt(), 4) << "after the three others";
  // The server stores the place counted from 1 and the pool keeps it from 0, so the same fourth
  // place is 4 there and 3 here.
  EXPECT_EQ(PvpPool::getInstance()->rank, 3);
  EXPECT_EQ(text("AtlasLabel_25"), "4") << "the zero-based rank plus one";
  // Alice's own heroes are looked up by id, whereas a rival's heroes below are passed as models,
  // since they are not in her pool.
  const int fight = LogicHelper::getInstance()->getHeroFight(1) + LogicHelper::getInstance()->getHeroFight(3);
  EXPECT_EQ(text("zhandou_label"), std::to_string(fight));
  // Two defenders fill the portraits up to panel 2 and leave panel 3 empty.
  EXPECT_NE(engine::input::findWidget("touxiang_2_panel")->getChildrenCount(), 0u);
  EXPECT_EQ(engine::input::findWidget("touxiang_3_panel")->getChildrenCount(), 0u);
  EXPECT_EQ(text("count_label"), "5");
  EXPECT_EQ(text("limit_count_label"), "/5");

  const char* names[] = {"鲍勃", "卡罗", "戴夫"};
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_EQ(text(n + "_user_name_label"), names[k - 1]);
    EXPECT_EQ(text(n + "_count_label"), n) << "rival " << k << " holds place " << k;
    EXPECT_TRUE(visible(n + "_pk_button"));
  }
  // The pool lists the rivals by place from index 0, so index 1 is the second place and matches
  // the labels that start with "2_".
  const PVPUserModel* carol = PvpPool::getInstance()->getPVPUsers()[1].get();
  int carolFight = 0;
  for (const auto& h : carol->getHeros()) carolFight += LogicHelper::getInstance()->getHeroFight(h.get());
  EXPECT_EQ(text("2_zd_label"), std::to_string(carolFight));
  EXPECT_EQ(text("2_user_level_lebel"), "1");
  EXPECT_EQ(again()->getTitleText(), "换一批");
  EXPECT_EQ(again()->getTag(), UIPVP::kNewRivalsTag);
  EXPECT_FALSE(visible("time_limit_label"));
  EXPECT_FALSE(visible("next_button"));

  // a rival's head opens its card
  engine::Node* head = engine::input::findWidget("2_user_panel")->getChildByTag(UIPVP::kHeadTag + 1);
  // The head was looked up by a tag that counts from 0, so kHeadTag + 1 belongs to the panel named
  // with a 2.
  ASSERT_NE(head, nullptr);
  ASSERT_TRUE(engine::input::tap(dynamic_cast<engine::ui::Widget*>(head)->getWorldCenter()));
  auto* card = dynamic_cast<UIPvpRankInfo*>(shown("UIPvpRankInfo"));
  ASSERT_NE(card, nullptr);
  // Searched from the card's own root, so that a label of the arena behind it cannot be taken by
  // mistake.
  auto* cardName = dynamic_cast<engine::ui::Text*>(
      engine::ui::Helper::seekWidgetByName(card->getRoot(), "user_name_label"));
  ASSERT_NE(cardName, nullptr);
  EXPECT_EQ(cardName->getString(), "卡罗");
  EXPECT_EQ(card->getShownHeroes().size(), 2u);
  EXPECT_EQ(card->getFight(), carolFight);
  ASSERT_TRUE(engine::input::tapWidget("close_button"));
  EXPECT_EQ(shown("UIPvpRankInfo"), nullptr);

  // the arena store is pushed over the arena, and leaves it as it was
  ASSERT_TRUE(engine::input::tapWidget("pk_reward_button"));
  ASSERT_TRUE(settle());
  ASSERT_NE(shown("UIOtherStore"), nullptr);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 3u);
  UIManager::getInstance()->popUI();
  frames(1);
  ASSERT_TRUE(visible("again_button"));

  // new rivals: one request, however often the button is pressed
  int asked = 0;
  // Counts the answers to the rival request as they are handled. The asked value below is
  // therefore the number of requests answered, not the number of taps.
  NetHandlerManager::getInstance()->addHandler(new cityfx::Counting<HandlerGetRival>(&asked));
  ASSERT_TRUE(engine::input::tapWidget("again_button"));
  // This tap still reaches the button and returns true. The screen is busy until the reply comes,
  // and that is what keeps a second request from going out.
  ASSERT_TRUE(engine::input::tapWidget("again_button"));
  EXPECT_TRUE(screen->isBusy());
  ASSERT_TRUE(settle());
  frames(1);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(screen->isBusy());
}

TEST_F(Arena, AgainButtonFollowsTheCoolDownAndTheBattlesLeft) {
  struct Case {
    int cooldown, battles;
    const char* title;
    int tag;
    bool challenges;
    const char* timer;  // null: hidden
  };
  // With no battles left the button sells battles, even while a cool-down runs; with battles left
  // a cool-down turns it into the reset button. Challenges are open only with battles left and no
  // cool-down. The timer shows minutes and seconds without hours: 3700 seconds are one hour, one
  // minute and 40 seconds, shown as "01:40".
  const Case cases[] = {
      {0, 5, "换一批", UIPVP::kNewRivalsTag, true, nullptr},
      {0, 0, "回复点数", UIPVP::kBuyBattlesTag, false, nullptr},
      {300, 3, "立即重置", UIPVP::kCancelCooldownTag, false, "05:00"},
      {300, 0, "回复点数", UIPVP::kBuyBattlesTag, false, "05:00"},
      {3700, 2, "立即重置", UIPVP::kCancelCooldownTag, false, "01:40"},  // minutes of the hour
  };
  addRival("bob", "鲍勃", kWeak);
  prepareAlice(kWeak);
  ASSERT_NE(openArena(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cooldown) + " s, " + std::to_string(c.battles) + " battles");
    edit([&](Json::Value& s) {
      // Stored as a point in time, not as a length: a cool-down of 0 ends at this very second and
      // counts as over.
      s["private"]["pvp"]["cooldown_until"] = static_cast<Json::Int64>(now() + c.cooldown);
      s["private"]["pvp"]["free_battle_count"] = c.battles;
    });
    ASSERT_NE(reopen(), nullptr);
    EXPECT_EQ(again()->getTitleText(), c.title);
    EXPECT_EQ(again()->getTag(), c.tag);
    EXPECT_EQ(visible("1_pk_button"), c.challenges);
    // A hidden button must also be disabled, so both are checked against the same expectation.
    EXPECT_EQ(engine::input::findWidget("1_pk_button")->isEnabled(), c.challenges);
    EXPECT_EQ(visible("time_limit_label"), c.timer != nullptr);
    if (c.timer) EXPECT_EQ(text("time_limit_label"), c.timer);
    EXPECT_EQ(text("count_label"), std::to_string(c.battles));
  }

  // the count runs each second, and at its end the screen asks again
  edit([&](Json::Value& s) {
    // Two seconds are enough to see one step, "00:02" to "00:01", and then the end. At the end the
    // screen sends a request, so settle() has to run before the buttons are looked at.
    s["private"]["pvp"]["cooldown_until"] = static_cast<Json::Int64>(now() + 2);
    s["private"]["pvp"]["free_battle_count"] = 4;
  });
  ASSERT_NE(reopen(), nullptr);
  EXPECT_EQ(text("time_limit_label"), "00:02");
  pass(1.0);
  EXPECT_EQ(text("time_limit_label"), "00:01");
  pass(1.0);
  ASSERT_TRUE(settle());
  frames(1);
  EXPECT_FALSE(visible("time_limit_label"));
  EXPECT_TRUE(visible("1_pk_button"));
  EXPECT_EQ(again()->getTag(), UIPVP::kNewRivalsTag);
}

TEST_F(Arena, APurchaseNeedsTheVipLevelAndTheDialogNamesItsNumberPriceAndFiveBattles) {
  struct Case {
    // bought is the number of purchases already made today; the dialog names the next one, so 2
    // bought reads as the third.
    int vip, bought;
    const char* shown;  // the dialog's text, or the tip (prompt 80)
    bool dialog;
  };
  // The first purchase costs 50 diamonds and is open at VIP 0, but a second one is refused there.
  // With two bought, VIP 2 may buy a third for 150, while VIP 1 gets the tip instead of the
  // dialog.
  const Case cases[] = {
      {0, 0, "是否进行今天第1次购买，花费50钻石购买5次挑战机会？", true},
      {0, 1, "VIP等级不足，今日购买次数已用完", false},
      {2, 2, "是否进行今天第3次购买，花费150钻石购买5次挑战机会？", true},
      {1, 2, "VIP等级不足，今日购买次数已用完", false},
  };
  addRival("bob", "鲍勃", kWeak);
  prepareAlice(kWeak);
  ASSERT_NE(openArena(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("VIP " + std::to_string(c.vip) + ", " + std::to_string(c.bought) + " bought");
    edit([&](Json::Value& s) {
      s["vip_level"] = c.vip;
      s["private"]["pvp"]["buy_count"] = c.bought;
      // Without battles left the button becomes the purchase button, whatever the other values
      // are.
      s["private"]["pvp"]["free_battle_count"] = 0;
    });
    ASSERT_TRUE(login());  // the VIP level reaches the client with the login
    ASSERT_NE(reopen(), nullptr);
    ASSERT_EQ(again()->getTag(), UIPVP::kBuyBattlesTag);
    ASSERT_TRUE(engine::input::tapWidget("again_button"));
    EXPECT_EQ(visible("pin_info_1_label"), c.dialog);
    EXPECT_TRUE(sceneShows(c.shown));
    // Declined, so that the row buys nothing and the dialog is gone before the next row opens the
    // arena again.
    if (c.dialog) ASSERT_TRUE(engine::input::tapWidget("no_button"));
    frames(90);  // the tip fades
  }

  // the first purchase of the day goes through: diamonds on both sides
  edit([](Json::Value& s) {
    s["vip_level"] = 0;
    // 120 less the price of 50 leaves the 70 that the server, the pool and the label must all
    // show.
    s["diamond"] = 120;
    s["private"]["pvp"]["buy_count"] = 0;
    s["private"]["pvp"]["free_battle_count"] = 0;
  });
  ASSERT_TRUE(login());
  ASSERT_NE(reopen(), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("again_button"));
  ASSERT_TRUE(engine::input::tapWidget("yes_button"));
  ASSERT_TRUE(settle());
  frames(1);
  EXPECT_EQ(state()["diamond"].asInt(), 70);
  EXPECT_EQ(state()["private"]["pvp"]["buy_count"].asInt(), 1);
  EXPECT_EQ(state()["private"]["pvp"]["free_battle_count"].asInt(), 5);
  EXPECT_EQ(UserPool::getInstance()->diamond, 70);
  EXPECT_EQ(text("rmb_label"), "70");
  EXPECT_EQ(text("count_label"), "5");
  EXPECT_EQ(again()->getTag(), UIPVP::kNewRivalsTag);

  // too few diamonds for the next: the shortage prompt, nothing sent
  edit([](Json::Value& s) {
    // VIP 3 with one purchase made is allowed to buy again, so the 10 diamonds are the one thing
    // in the way.
    s["vip_level"] = 3;
    s["diamond"] = 10;
    s["private"]["pvp"]["free_battle_count"] = 0;
  });
  ASSERT_TRUE(login());
  ASSERT_NE(reopen(), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("again_button"));
  ASSERT_TRUE(engine::input::tapWidget("yes_button"));
  EXPECT_TRUE(sceneShows(LogicHelper::getInstance()->getSystemPromp(1)));
  // Waits before the account is read, so that a request sent by mistake would have had time to
  // change it.
  ASSERT_TRUE(settle());
  EXPECT_EQ(state()["private"]["pvp"]["buy_count"].asInt(), 1);
  EXPECT_EQ(state()["diamond"].asInt(), 10);
}

TEST_F(Arena, AChallengeIsReportedOnceThreeSecondsAfterTheOutcomeAndAWinSwapsTheRanks) {
  addRival("bob", "鲍勃", kWeak);  // rank 1
  prepareAlice(kStrong);           // rank 2
  // the client talks to the server through a peer that keeps every request
  ScriptedPeer peer(
      [this](const std::string& request) { return ScriptedPeer::reply(service->handle(request)); });
  // Set before the city is entered, so the whole exchange passes through the peer, which hands
  // each request to the real service and keeps its text.
  NetManager::getInstance()->setServerPort(peer.port());
  ASSERT_NE(openArena(), nullptr);
  ASSERT_EQ(PvpPool::getInstance()->rank, 1);
  PVPFightLayer* layer = challenge(1);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getRivalUsername(), "bob");
  ASSERT_TRUE(fightToOutcome(layer));
  ASSERT_TRUE(layer->hasWon());
  // Goes through the kept requests afresh at each call, so it can be asked both before and after
  // the report is due.
  auto reports = [&peer] {
    std::vector<Json::Value> out;
    for (const std::string& text : peer.requests()) {
      Json::Value r = parseJson(text);
      if (r["action"].asString() == "pvp.end_battle") out.push_back(r);
    }
    return out;
  };
  // At 60 frames a second three seconds are 180 frames: 178 stay just short of it, and the three
  // frames further down pass it.
  frames(178);
  EXPECT_TRUE(reports().empty()) << "not before three seconds";
  EXPECT_NE(layer->mapLayer, nullptr);
  frames(3);
  ASSERT_TRUE(waitFor([&] { return resultOf(layer) != nullptr; }));
  EXPECT_EQ(layer->mapLayer, nullptr) << "the field is cleared before the report";
  // Four more seconds of play, enough for a second report to show up if one were sent.
  frames(240);  // nothing else comes
  const std::vector<Json::Value> sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["rival_username"].asString(), "bob");
  EXPECT_EQ(sent[0]["status"].asString(), "success");
  // JsonCpp gives the member names in sorted order, so this compares the complete set: one field
  // more or less in the report fails here.
  EXPECT_EQ(sent[0].getMemberNames(),
            (std::vector<std::string>{"action", "id", "rival_username", "sessionid", "status", "version"}));

  // the ranks swapped on the server and in the pool
  EXPECT_EQ(state()["private"]["pvp"]["rank"].asInt(), 1);
  EXPECT_EQ(state("bob")["private"]["pvp"]["rank"].asInt(), 2);
  EXPECT_EQ(state()["private"]["pvp"]["free_battle_count"].asInt(), 4);
  // Place 1 on the server is 0 in the pool, which counts from 0.
  EXPECT_EQ(PvpPool::getInstance()->rank, 0);
  EXPECT_EQ(PvpPool::getInstance()->free_battle_count, 4);
  EXPECT_EQ(PvpPool::getInstance()->remaining_cooldown_seconds, 0) << "a win starts no cool-down";
  PVPFightResult* result = resultOf(layer);
  EXPECT_EQ(result->getLocalZOrder(), 10);
  EXPECT_EQ(result->heroIds.size(), kStrong.size());

  // leaving the result goes back to the city's arena
  frames(150);  // the window's buttons are shown
  // The result's button is tapped after its window has had time to show it; a tap made too early
  // would find nothing to press.
  ASSERT_TRUE(engine::input::tapWidget("next_button"));
  frames(2);
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  EXPECT_EQ(formationWindow(), nullptr);
  EXPECT_NE(arena(), nullptr);
}

TEST_F(Arena, ALossStartsTheCoolDownAndEndingItCostsTheDiamondsOnBothSides) {
  addRival("bob", "鲍勃", kStrong);
  prepareAlice(kWeak);
  // 200 leaves 150 after the 50 that ending the cool-down costs.
  edit([](Json::Value& s) { s["diamond"] = 200; });
  ASSERT_NE(openArena(), nullptr);
  PVPFightLayer* layer = challenge(1);
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(fightToOutcome(layer));
  EXPECT_FALSE(layer->hasWon());
  frames(181);
  ASSERT_TRUE(waitFor([&] { return resultOf(layer) != nullptr; }));
  EXPECT_NE(resultOf(layer)->find("lost_title_label"), nullptr) << "the failure window";
  const Json::Value s = state();
  EXPECT_EQ(s["private"]["pvp"]["rank"].asInt(), 2) << "a loss moves nobody";
  // The end of the cool-down is a time on the test's clock, 600 seconds after now, while the pool
  // holds the seconds that remain.
  EXPECT_EQ(s["private"]["pvp"]["cooldown_until"].asInt64(), now() + 600);
  EXPECT_EQ(PvpPool::getInstance()->remaining_cooldown_seconds, 600);

  // the result closes the formation: the arena shows again, as it is now
  ASSERT_TRUE(engine::input::tapWidget("next_button"));
  frames(2);
  // The arena asks the server again when it comes back, so its answer has to be in before the
  // button and the timer are read.
  ASSERT_TRUE(settle());
  frames(1);
  ASSERT_NE(arena(), nullptr);
  EXPECT_EQ(formationWindow(), nullptr);
  EXPECT_EQ(again()->getTag(), UIPVP::kCancelCooldownTag);
  EXPECT_EQ(text("time_limit_label"), "10:00");
  EXPECT_FALSE(visible("1_pk_button"));
  ASSERT_TRUE(engine::input::tapWidget("again_button"));
  EXPECT_TRUE(sceneShows("是否花费50钻石清除冷却时间？"));
  ASSERT_TRUE(engine::input::tapWidget("yes_button"));
  ASSERT_TRUE(settle());
  frames(1);
  EXPECT_EQ(state()["diamond"].asInt(), 150);
  EXPECT_EQ(UserPool::getInstance()->diamond, 150);
  EXPECT_EQ(text("rmb_label"), "150");
  EXPECT_FALSE(visible("time_limit_label"));
  EXPECT_TRUE(visible("1_pk_button"));
  EXPECT_EQ(again()->getTag(), UIPVP::kNewRivalsTag);
}

TEST_F(Arena, ARefusedReportTakesThePlayerBackToTheCityWithOneMessage) {
  addRival("bob", "鲍勃", kWeak);
  prepareAlice(kStrong);
  ASSERT_NE(openArena(), nullptr);
  // Taken before the formation opens, so that the same number afterwards shows that the formation
  // was removed and the arena was not.
  const size_t windows = UIManager::getInstance()->getStackSize();
  PVPFightLayer* layer = challenge(1);
  ASSERT_NE(layer, nullptr);
  // the battles run out on the server meanwhile (another device)
  edit([](Json::Value& s) { s["private"]["pvp"]["free_battle_count"] = 0; });
  ASSERT_TRUE(fightToOutcome(layer));
  // Leaving the battle releases the layer, but resultOf(layer) still reads it further down. This
  // reference keeps it alive until the test ends.
  engine::RefPtr<PVPFightLayer> keep(layer);
  frames(181);
  // The refusal comes over the network, so the return to the city is waited for and not expected
  // after a fixed number of frames.
  ASSERT_TRUE(waitFor([] { return !SceneManager::getInstance()->isInBattle(); }));
  frames(1);
  EXPECT_EQ(resultOf(layer), nullptr);
  // the formation is closed, the arena it came from shows
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), windows);
  EXPECT_EQ(formationWindow(), nullptr);
  EXPECT_NE(arena(), nullptr);
  EXPECT_TRUE(sceneShows("主人我又调皮了～"));
  EXPECT_EQ(state()["private"]["pvp"]["rank"].asInt(), 2) << "nothing was kept";
}

TEST_F(Arena, TheRankingsListWhatTheServerAnswersInOrder) {
  addRival("bob", "鲍勃", kWeak);
  addRival("carol", "卡罗", kWeak);
  addRival("dave", "戴夫", kWeak);
  addRival("erin", "艾琳", {{3, 12, 2, 2}, {43, 12, 2, 2}});
  prepareAlice(kWeak);
  edit([](Json::Value& s) { s["diamond"] = 500; }, "carol");
  edit([](Json::Value& s) { s["diamond"] = 900; }, "erin");
  edit([](Json::Value& s) { s["diamond"] = 10; }, "bob");
  edit([](Json::Value& s) { s["diamond"] = 10; }, "dave");
  edit([](Json::Value& s) { s["diamond"] = 40; });
  ASSERT_NE(openArena(), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("rank_button"));
  ASSERT_TRUE(settle());
  frames(1);
  auto* rank = dynamic_cast<UIRank*>(shown("UIRank"));
  ASSERT_NE(rank, nullptr);
  auto rowText = [](engine::ui::Widget* row, const char* name) {
    auto* t = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(row, name));
    return t ? t->getString() : std::string("<none>");
  };
  auto medal = [](engine::ui::Widget* row) {
    return engine::ui::Helper::seekWidgetByName(row, "rank_image")->isVisible();
  };
  // The arena order is the order of joining, with Alice last as she enters after the four rivals.
  const std::vector<std::string> ranked = {"鲍勃", "卡罗", "戴夫", "艾琳", "阿丽丝"};
  ASSERT_EQ(rank->getRows().size(), ranked.size());
  for (size_t i = 0; i < ranked.size(); ++i) {
    engine::ui::Widget* row = rank->getRows()[i];
    EXPECT_EQ(rowText(row, "user_name_label"), ranked[i]) << i;
    // The first three rows carry a medal image; from the fourth on the place is written as a
    // number, so index 3 reads "4".
    EXPECT_EQ(medal(row), i < 3) << i;
    if (i >= 3) EXPECT_EQ(rowText(row, "rank_label"), std::to_string(i + 1));
  }
  EXPECT_EQ(text("hero_label"), UIRank::kArenaTitle);
  // a row's button opens that player's card
  ASSERT_TRUE(engine::input::tap(
      engine::ui::Helper::seekWidgetByName(rank->getRows()[3], "info_button")->getWorldCenter()));
  auto* card = dynamic_cast<UIPvpRankInfo*>(shown("UIPvpRankInfo"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getShownHeroes(), (std::vector<int>{3, 43}));
  ASSERT_TRUE(engine::input::tapWidget("close_button"));

  ASSERT_TRUE(engine::input::tapWidget("title_diamond_button"));
  ASSERT_TRUE(settle());
  frames(1);
  // The diamonds decide the order here, not the arena rank. Bob and Dave both have 10 and keep the
  // order that they have in the arena.
  const std::vector<std::pair<std::string, std::string>> rich = {
      {"艾琳", "900"}, {"卡罗", "500"}, {"阿丽丝", "40"}, {"鲍勃", "10"}, {"戴夫", "10"}};
  ASSERT_EQ(rank->getRows().size(), rich.size());
  for (size_t i = 0; i < rich.size(); ++i) {
    EXPECT_EQ(rowText(rank->getRows()[i], "user_name_label"), rich[i].first) << i;
    EXPECT_EQ(rowText(rank->getRows()[i], "diamond_count_lebel"), rich[i].second) << i;
  }
  EXPECT_EQ(text("hero_label"), UIRank::kDiamondTitle);
  ASSERT_TRUE(engine::input::tapWidget("city_back_button_0"));
  frames(1);
  EXPECT_EQ(shown("UIRank"), nullptr);
  EXPECT_NE(arena(), nullptr);
}

TEST_F(Arena, TheRulesShowTheDailyRewardOfTheRankHeld) {
  for (const char* name : {"bob", "carol", "dave", "erin", "frank", "gina", "hugo", "ivan", "jane", "kate"})
    addRival(name, name, kWeak);
  prepareAlice(kWeak);  // rank 11: the row of rank 50
  ASSERT_NE(openArena(), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("rules_button"));
  auto* info = dynamic_cast<UIPvpInfo*>(shown("UIPvpInfo"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(text("rank_label"), "当前排名：11");
  ASSERT_EQ(info->getShownReward().size(), 5u);
  EXPECT_EQ(info->getShownReward()[0].type, 9);
  EXPECT_EQ(info->getShownReward()[0].count, 100);
  EXPECT_TRUE(visible("reward_5_panel"));
  EXPECT_FALSE(visible("no_reward_label"));
  // beyond max_reward_rank there is none
  EXPECT_TRUE(UIPvpInfo::dailyReward(5001).empty());
  // These look places up directly, without a window. Place 1 has its own row, and place 4 falls to
  // a later row and gets 125.
  EXPECT_EQ(UIPvpInfo::dailyReward(1)[0].count, 500);
  EXPECT_EQ(UIPvpInfo::dailyReward(4)[0].count, 125) << "the first row whose rank is not below the place";
  ASSERT_TRUE(engine::input::tapWidget("close_button"));
  EXPECT_EQ(shown("UIPvpInfo"), nullptr);

  // the expedition's tab shows its own rules only
  engine::RefPtr<UIPvpInfo> expedition = UIPvpInfo::create(UIPvpInfo::kExpeditionTab);
  ASSERT_TRUE(expedition);
  // This window is created but not shown, so its panels are searched from its own root and not on
  // the screen.
  EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(expedition->getRoot(), "pve_panel")->isVisible());
  EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(expedition->getRoot(), "pvp_panel")->isVisible());
  EXPECT_TRUE(expedition->getShownReward().empty());
}

TEST_F(Arena, TheArenaTourPointsAtTheAgainButtonThenAtTheFirstChallenge) {
  addRival("bob", "鲍勃", kWeak);
  prepareAlice(kStrong);
  ASSERT_NE(enterCity(), nullptr);
  fillFormation();
  UINewBee* guide = UINewBee::getInstance();
  // Starts the tour for level 10. The formation was filled before, so the challenge at the tour's
  // end has a team to fight with.
  GameLayer::getInstance()->doNewbeeLv(10);  // the city scrolls to the arena and holds there
  ASSERT_TRUE(engine::input::tapWidget("pvp_panel_6"));
  frames(30);
  ASSERT_TRUE(settle());
  frames(1);
  ASSERT_NE(arena(), nullptr);
  // step 192: the hole lies over again_button, the rest of the screen waits
  UIMask* mask = guide->getGuideMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->showAreaContainsPoint(engine::input::findWidget("again_button")->getWorldCenter()));
  // A tap outside the hole is stopped by the mask and reports false, so these two lines prove that
  // the rest of the arena cannot be used at this step.
  EXPECT_FALSE(engine::input::tapWidget("1_pk_button"));
  EXPECT_FALSE(engine::input::tapWidget("rank_button"));
  ASSERT_TRUE(engine::input::tapWidget("again_button"));  // 193, then 194
  // Fetched again, because the tap has moved the tour on and the hole must now lie over the first
  // challenge button.
  mask = guide->getGuideMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->showAreaContainsPoint(engine::input::findWidget("1_pk_button")->getWorldCenter()));
  // The tapped button also asked for new rivals. Their answer has to arrive before the challenge
  // is tapped, as the screen is busy until then.
  ASSERT_TRUE(settle());  // the new rivals
  frames(1);
  ASSERT_TRUE(engine::input::tapWidget("1_pk_button"));  // 195: the tour ends as the challenge starts
  EXPECT_EQ(guide->getGuideMask(), nullptr);
  frames(1);
  ASSERT_NE(formationWindow(), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("start_button"));
  frames(1);
  EXPECT_NE(battle(), nullptr);
}

TEST_F(Arena, TheSquadButtonsFormationSavesTheDefenceOnTheServerAndTheScreen) {
  addRival("bob", "鲍勃", kWeak);
  prepareAlice({{1, 10, 1, 1}, {3, 10, 1, 1}, {43, 10, 1, 1}});
  // The heroes stay owned but the stored defence is emptied, so the fight power starts at 0 and
  // what shows later can only come from the save.
  edit([](Json::Value& s) { s["private"]["pvp"]["heros"] = Json::Value(Json::arrayValue); });
  ASSERT_NE(openArena(), nullptr);
  EXPECT_EQ(text("zhandou_label"), "0");
  FormationLS* formation = FormationFactory::getInstance()->getFormationLS(Formation_PVP);
  // Emptied and saved, so that the window opens without a team and the two picks below make up the
  // whole of it.
  formation->clear();
  formation->save();
  const size_t windows = UIManager::getInstance()->getStackSize();

  ASSERT_TRUE(engine::input::tapWidget("squad_button"));
  frames(1);
  ASSERT_NE(formationWindow(), nullptr);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), windows + 1);
  pick(3);
  pick(43);
  // Opened from squad_button, this start saves the defence and closes the window; the same button
  // enters a battle when the window was opened by a challenge.
  ASSERT_TRUE(engine::input::tapWidget("start_button"));
  frames(1);
  EXPECT_EQ(formationWindow(), nullptr) << "the window closes on its start";
  ASSERT_TRUE(settle());
  frames(1);
  ASSERT_NE(arena(), nullptr);
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  const std::vector<int> team = formation->getHeroIds();
  // The formation decides the order of its heroes, which need not be the order of the picks. A
  // sorted copy checks who is in the team, and the unsorted one is then compared with the server
  // and the pool to check the order.
  std::vector<int> sorted = team;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted, (std::vector<int>{3, 43}));
  const Json::Value stored = state();
  std::vector<int> saved;
  for (const Json::Value& id : stored["private"]["pvp"]["heros"]) saved.push_back(id.asInt());
  EXPECT_EQ(saved, team) << "in formation order";
  EXPECT_EQ(PvpPool::getInstance()->heroIds, team);
  const int fight =
      LogicHelper::getInstance()->getHeroFight(3) + LogicHelper::getInstance()->getHeroFight(43);
  EXPECT_EQ(text("zhandou_label"), std::to_string(fight));
  EXPECT_NE(engine::input::findWidget("touxiang_2_panel")->getChildrenCount(), 0u);
  EXPECT_EQ(engine::input::findWidget("touxiang_3_panel")->getChildrenCount(), 0u);
  // the formation is kept for the next start
  FormationLS kept("PVPFormation");
  // A new object reads the stored formation, so this proves that it was saved and not merely held
  // in memory by the factory.
  kept.read();
  EXPECT_EQ(kept.getHeroIds(), team);
}

TEST_F(Arena, AChallengesFormationStartsFromTheSavedTeamAndFightsWithTheHeroesChosen) {
  addRival("bob", "鲍勃", kWeak);
  prepareAlice({{1, 10, 1, 1}, {3, 30, 1, 1}, {43, 20, 1, 1}});
  ASSERT_NE(openArena(), nullptr);
  FormationLS* formation = FormationFactory::getInstance()->getFormationLS(Formation_PVP);
  formation->clear();
  formation->insertHero(3);
  // Saved with hero 3 alone, although openArena() had put every owned hero into the formation. The
  // window has to start from this team.
  formation->save();

  ASSERT_TRUE(engine::input::tapWidget("1_pk_button"));
  frames(1);
  UIPVPFormation* window = formationWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->getFormationLayer()->getChildByName("slot_hero_3"), nullptr) << "the saved team";
  pick(43);
  // The team goes from {3} to {3, 43} and then to {43}, so the battle must get neither the saved
  // team nor all owned heroes.
  pick(3);  // taken out again
  ASSERT_EQ(formation->getHeroIds(), (std::vector<int>{43}));
  ASSERT_TRUE(engine::input::tapWidget("start_button"));
  frames(1);
  PVPFightLayer* layer = battle();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getRivalUsername(), "bob");
  ASSERT_EQ(layer->heros.size(), 1u);
  EXPECT_EQ(layer->heros[0]->heroId, 43);
  FormationLS stored("PVPFormation");
  stored.read();
  EXPECT_EQ(stored.getHeroIds(), (std::vector<int>{43})) << "saved at the start";
}

TEST_F(Arena, WithoutAHeroTheSquadButtonAndTheChallengeSendNothing) {
  addRival("bob", "鲍勃", kWeak);
  prepareAlice({});
  ScriptedPeer peer(
      [this](const std::string& request) { return ScriptedPeer::reply(service->handle(request)); });
  // The peer keeps the requests, so the end of the test can look for a team that was sent although
  // it was empty.
  NetManager::getInstance()->setServerPort(peer.port());
  ASSERT_NE(openArena(), nullptr);
  ASSERT_TRUE(HeroPool::getInstance()->getAllHeros().empty());
  // Both ways into the formation are tried, because start saves the defence in one and enters a
  // battle in the other; with an empty team each has to stop at the tip.
  for (const char* button : {"squad_button", "1_pk_button"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(engine::input::tapWidget(button));
    frames(1);
    ASSERT_NE(formationWindow(), nullptr);
    ASSERT_TRUE(engine::input::tapWidget("start_button"));
    frames(1);
    EXPECT_TRUE(sceneShows(kEmptyArenaTeamTip));
    ASSERT_NE(formationWindow(), nullptr) << "the window stays for a team";
    ASSERT_TRUE(engine::input::tapWidget("city_back_button"));
    // Lets the tip fade, so that the second round cannot pass on the tip left by the first.
    frames(90);
    ASSERT_EQ(formationWindow(), nullptr);
  }
  // Pending requests are finished first; one sent late would otherwise be missing from the list
  // searched below.
  ASSERT_TRUE(settle());
  EXPECT_EQ(battle(), nullptr);
  for (const std::string& text : peer.requests()) {
    EXPECT_NE(parseJson(text)["action"].asString(), "pvp.setup_top_heros");
  }
  EXPECT_TRUE(FormationFactory::getInstance()->getFormationLS(Formation_PVP)->getHeroIds().empty());
}

// A server that answers the arena with records the client must survive: a
// rival with seven heroes (one unknown), one without heroes, and only two
// rivals; and a defence team naming a hero the player does not own.
class ArenaHostileReplies : public Arena {
 protected:
  // The rival list is made up here in full, while other requests go to the real service. The reply
  // to pvp.get_my_pvp is then altered on its way back, so login and the rest of the arena work as
  // usual.
  std::vector<uint8_t> answer(const std::string& text) {
    Json::Value request = parseJson(text);
    const std::string action = request["action"].asString();
    if (action == "pvp.get_rival") {
      Json::Value reply =
          parseJson(R"({"action":"pvp.get_rival","status":0,"message":"","result":{"rival_list":[
        {"username":"many","nickname":"七人","avatar":"1","user_level":9,"rank":0,"heros":{
          "1":{"id":1,"level":5,"star":1,"color":1},"3":{"id":3,"level":5,"star":1,"color":1},
          "4242":{"id":4242,"level":5,"star":1,"color":1},"43":{"id":43,"level":5,"star":1,"color":1},
          "21":{"id":21,"level":5,"star":1,"color":1},"11":{"id":11,"level":5,"star":1,"color":1},
          "52":{"id":52,"level":5,"star":1,"color":1}}},
        {"username":"none","avatar":"5","user_level":3,"rank":1,"heros":{}}]}})");
      return ScriptedPeer::reply(toJson(reply));
    }
    std::string replyText = service->handle(text);
    if (action == "pvp.get_my_pvp") {
      Json::Value reply = parseJson(replyText);
      Json::Value team(Json::arrayValue);
      // Put in front of the real ids, so leaving this hero out must not cost the owned heroes
      // behind it their places.
      team.append(777);  // not owned
      for (const Json::Value& id : reply["result"]["pvp_info"]["heros"]) team.append(id);
      reply["result"]["pvp_info"]["heros"] = team;
      replyText = toJson(reply);
    }
    return ScriptedPeer::reply(replyText);
  }
};

TEST_F(ArenaHostileReplies, OddRivalRecordsNeverOverflowThePanelsOrCrash) {
  prepareAlice(kStrong);
  ScriptedPeer peer([this](const std::string& request) { return answer(request); });
  NetManager::getInstance()->setServerPort(peer.port());
  ASSERT_NE(openArena(), nullptr);
  EXPECT_TRUE(log.contains("UIPVP: the defence team names hero 777, which is not owned; left out"));
  // Alice's five owned heroes make up the sum; hero 777 adds nothing to it.
  EXPECT_EQ(text("zhandou_label"), [] {
    int sum = 0;
    for (int id : {1, 3, 43, 21, 11}) sum += LogicHelper::getInstance()->getHeroFight(id);
    return std::to_string(sum);
  }());
  // two rivals: the third panel and its button are hidden
  EXPECT_TRUE(visible("1_rival_panel"));
  EXPECT_TRUE(visible("2_rival_panel"));
  EXPECT_FALSE(visible("3_rival_panel"));
  EXPECT_FALSE(visible("3_pk_button"));
  EXPECT_EQ(text("2_user_name_label"), "none") << "no nickname: the user name";
  // the first rival fights with five known heroes, its fight power counts them
  const PVPUserModel* many = PvpPool::getInstance()->getPVPUsers()[0].get();
  // The pool keeps the record as it came, with seven heroes. Choosing which of them count is left
  // to the screen and the battle.
  ASSERT_EQ(many->getHeros().size(), 7u);
  int fight = 0, counted = 0;
  for (const auto& h : many->getHeros()) {
    // Seven heroes less the unknown one are six, and the sixth is left out because a team holds
    // five. The loop follows the pool's order, so the same five are counted as on the panel.
    if (h->heroId == 4242 || counted == 5) continue;
    fight += LogicHelper::getInstance()->getHeroFight(h.get());
    ++counted;
  }
  EXPECT_EQ(text("1_zd_label"), std::to_string(fight));
  EXPECT_TRUE(log.contains("UIPVP: rival many has an unknown hero 4242; left out"));

  // a rival without heroes cannot be challenged
  ASSERT_TRUE(engine::input::tapWidget("2_pk_button"));
  frames(1);
  EXPECT_TRUE(sceneShows(UIPVP::kNoTeamTip));
  EXPECT_EQ(battle(), nullptr);
  EXPECT_EQ(formationWindow(), nullptr);
  // Waits for the tip to fade before the first rival is challenged.
  frames(90);
  PVPFightLayer* layer = challenge(1);
  ASSERT_NE(layer, nullptr);
  // The battle applies the same two limits as the panel: five heroes at most, and the unknown one
  // is not among them.
  EXPECT_EQ(layer->monsters.size(), 5u);
  for (HeroModel* m : layer->monsters) EXPECT_NE(m->heroId, 4242);
}

}  // namespace
