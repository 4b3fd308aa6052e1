// The player bot against the reference servers started here (account
// service, content server, game server; tests/View/UI/LoginFixture.h): a new
// player's tour from the sign-in through the guide and the city's screens,
// checked step by step against what the screens show and the server holds;
// and a tour that cannot go on stops with its reason and the UI tree.
#include "Autoplay.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "App/GameLayer.h"
#include "App/SceneManager.h"
#include "AutoplayFixture.h"
#include "Data/DB/FunctionLimitDB.h"
#include "Data/DB/GuideCheckDB.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/UserPool.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UIShowHeroCard.h"
#include "engine/base/JsonText.h"

namespace {

using autoplayfx::AutoplayTour;
using autoplayfx::Holdings;

TEST_F(AutoplayTour, ANewPlayerFollowsTheGuideThroughTheScreensAndTheServerHoldsEachStage) {
  Autoplay bot(Autoplay::Options{});
  std::vector<int> serverStages;  // the stage the server held at each step
  bot.onStep = [&](const Autoplay::Step& step) {
    const Json::Value state = storedState();
    serverStages.push_back(state.isNull() ? -1 : state["guide_complete_stage"].asInt());
    noteHoldings(bot, step, state);
  };
  // The screens as pictured: each at rest, not under a hero card in flight.
  std::vector<std::string> pictured, underACard;
  bot.onNewScreen = [&](const std::string& screen) {
    pictured.push_back(screen);
    engine::Node* card = GameLayer::getInstance()->getChildByTag(UIShowHeroCard::kLayerTag);
    if (card != nullptr && card->isVisible()) underACard.push_back(screen);
  };
  ASSERT_TRUE(play(bot)) << log(bot);
  EXPECT_NE(std::find(pictured.begin(), pictured.end(), "city/UIMain"), pictured.end());
  EXPECT_TRUE(underACard.empty()) << underACard.front();
  ASSERT_EQ(bot.state(), Autoplay::State::Done) << bot.stuckReason() << "\n" << log(bot);

  // Stages 1 to 8 saved one after another, through the city, the draws, the
  // campaign map, the formation, the first battle and the hero screens.
  const std::vector<int>& saved = bot.totals().stagesSaved;
  ASSERT_EQ(saved, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << log(bot);
  const Json::Value state = storedState();
  EXPECT_EQ(state["guide_complete_stage"].asInt(), saved.back());
  for (int k = 0; k < 3; ++k) {
    const int hero = UINewBee::getInstance()->getNewbeeHeroData(k);
    EXPECT_TRUE(state["heros"].isMember(std::to_string(hero))) << "guide hero " << k << ": " << hero;
    EXPECT_NE(HeroPool::getInstance()->getHero(hero), nullptr) << hero;
  }
  // The stage the server holds never runs behind by more than the reply on
  // its way, and never ahead of the client.
  ASSERT_EQ(serverStages.size(), bot.steps().size());
  ASSERT_EQ(serverStages[0], -1) << "the first step is the login's";
  for (size_t i = 1; i < serverStages.size(); ++i) {
    EXPECT_LE(serverStages[i], bot.steps()[i].stage) << i;
    EXPECT_GE(serverStages[i], bot.steps()[i].stage - 1) << i;
  }

  // Every step: at most one guide mask and one bubble, whose text is a row
  // of guide_check the guide of that stage shows (any of the guide's rows
  // at the stages whose screens show bubbles of their own).
  const std::map<int, std::set<int>> expected = {
      {1, {kBubbleDrawBuilding, kBubbleFirstGuideHero, kBubbleSecondGuideHero}},
      {2, {kBubbleSecondGuideHero}},
      {3, {kBubbleCampaignBuilding}},
  };
  for (const Autoplay::Step& s : bot.steps()) {
    EXPECT_LE(s.masks, 1) << s.action;
    EXPECT_LE(s.bubbles, 1) << s.action;
    if (s.bubble.empty()) continue;
    auto rows = expected.find(s.stage);
    const std::vector<int>& all = GuideCheckDB::guideBubbleIds();
    const std::set<int> ids = rows != expected.end() ? rows->second : std::set<int>(all.begin(), all.end());
    bool known = false;
    for (int id : ids) known = known || GuideCheckDB(id).getText() == s.bubble;
    EXPECT_TRUE(known) << "stage " << s.stage << ": " << s.bubble;
  }
  // The holes lay over the widgets the guide points at, in its order.
  std::vector<std::string> holes;
  for (const Autoplay::Step& s : bot.steps()) {
    const std::string prefix = "guide: tap the hole over ";
    if (s.action.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string hit = s.action.substr(prefix.size());
    if (holes.empty() || holes.back() != hit) holes.push_back(hit);
  }
  const std::vector<std::string> first = {"choujiang_panel_11", "buy_Button", "fb_panel_2"};
  ASSERT_GE(holes.size(), first.size()) << log(bot);
  EXPECT_EQ(std::vector<std::string>(holes.begin(), holes.begin() + 3), first) << log(bot);
  EXPECT_EQ(UINewBee::getInstance()->getGuideMask(), nullptr) << "no mask is left";
  EXPECT_EQ(bot.totals().errors, 0) << log(bot);

  // After each step the server holds what the client shows.
  expectTheServerHeldWhatTheClientShowed(bot);
  const Holdings atEnd = Holdings::client();

  // The tour: every goal done or skipped with its reason. The arena, the
  // expedition and the city store are not open at this player's level: the
  // city says so and the tour goes on; nor are sweeps below VIP level 1. A
  // check point after a lost battle is not open either (battles are seeded
  // afresh each time). The task of the guide's first check point, the
  // welcome mail and the chat line are a new player's.
  // (tests/host/AutoplayGoalsTest.cpp plays the store with a player it is
  // open to, AutoplayOpenCityTest.cpp the sweep, the arena and the
  // expedition.)
  const std::vector<std::string>& skipped = bot.totals().skipped;
  EXPECT_EQ(bot.totals().toursDone + static_cast<int>(skipped.size()), static_cast<int>(bot.goalCount()))
      << log(bot);
  const std::string closedStore = " (refused: " + FunctionLimitDB(1).getDes() + ")";
  for (const std::string& refused : {"arena (refused: " + FunctionLimitDB(2).getDes() + ")",
                                     "expedition stage (refused: " + FunctionLimitDB(7).getDes() + ")",
                                     "store purchase" + closedStore, "store refresh" + closedStore}) {
    EXPECT_NE(std::find(skipped.begin(), skipped.end(), refused), skipped.end()) << refused << "\n"
                                                                                 << log(bot);
  }
  const bool threeStars = std::any_of(atEnd.stars.begin(), atEnd.stars.end(),
                                      [](const std::pair<const int, int>& s) { return s.second >= 3; });
  const std::string sweep = threeStars ? "campaign sweep (refused: sweeps open at VIP level 1)"
                                       : "campaign sweep (refused: no check point won with three stars)";
  EXPECT_NE(std::find(skipped.begin(), skipped.end(), sweep), skipped.end()) << sweep << "\n" << log(bot);
  for (const std::string& goal : {"task claim", "mail claim", "chat message"}) {
    EXPECT_TRUE(std::none_of(skipped.begin(), skipped.end(),
                             [&](const std::string& s) { return s.compare(0, goal.size(), goal) == 0; }))
        << goal << "\n"
        << log(bot);
  }
  // Every battle won is a check point the server holds as passed.
  int passed = 0;
  for (const std::string& id : state["check_point"]["normal"].getMemberNames()) {
    if (state["check_point"]["normal"][id]["star"].asInt() > 0) ++passed;
  }
  EXPECT_EQ(bot.totals().battlesWon, passed) << log(bot);
  EXPECT_EQ(UserPool::getInstance()->golds, state["golds"].asInt());
  EXPECT_EQ(UserPool::getInstance()->diamond, state["diamond"].asInt());
  EXPECT_EQ(HeroPool::getInstance()->getAllHeros().size(), state["heros"].size());
  EXPECT_NE(bot.summary().find("stages saved 1,2,3,4"), std::string::npos) << bot.summary();
  EXPECT_NE(bot.summary().find(", heroes " + std::to_string(state["heros"].size()) + ","), std::string::npos)
      << bot.summary();
}

// The first battle, entered from the city: the bot taps through both
// stories and the hero the hand points at once the core skill is ready,
// the battle plays to its end and the city comes back.
TEST_F(AutoplayTour, TheFirstBattlesStoriesAndTheHeldCoreSkillArePlayedThrough) {
  Autoplay::Options guideOnly;
  guideOnly.tour = false;  // the tour after the guide is the whole-tour test's
  Autoplay bot(guideOnly);
  bool fought = false;
  bot.onStep = [&](const Autoplay::Step&) {
    if (fought || !loginfx::inCity()) return;
    fought = true;
    SceneManager::getInstance()->goGuideFightScene();
  };
  ASSERT_TRUE(play(bot)) << log(bot);
  ASSERT_EQ(bot.state(), Autoplay::State::Done) << bot.stuckReason() << "\n" << log(bot);
  std::vector<std::string> inBattle;
  for (const Autoplay::Step& s : bot.steps()) {
    if (s.screen.compare(0, 6, "battle") == 0) inBattle.push_back(s.action);
  }
  ASSERT_GE(inBattle.size(), 5u) << log(bot);
  EXPECT_EQ(inBattle[0], "story line 1: tap");
  EXPECT_EQ(inBattle[1], "story line 2: tap");
  EXPECT_EQ(inBattle[2], "story line 3: tap");
  EXPECT_EQ(inBattle[3], "story line 4: tap");
  EXPECT_NE(inBattle[4].find("under the hand"), std::string::npos) << inBattle[4];
  EXPECT_TRUE(loginfx::inCity());
}

// The draw hall with the gold draw's button missing from its layout (a copy
// in the client's storage, which wins over the packaged one) cannot be
// built: the guide's hole over its building leads nowhere, so nothing
// advances however often it is tapped; the bot stops with the reason and
// the UI tree instead of waiting for ever.
TEST_F(AutoplayTour, AGuideStepWithoutItsWidgetStopsTheTourWithTheUiTree) {
  Json::Value layout;
  std::string error;
  ASSERT_TRUE(engine::json::parse(testenv::readFile(testenv::packageDir() + "/velto/luck_draw.json"), &layout,
                                  &error))
      << error;
  // The first "buy_Button" depth-first: the gold panel's.
  std::function<bool(Json::Value&)> drop = [&](Json::Value& node) {
    Json::Value& children = node["children"];
    for (Json::ArrayIndex i = 0; i < children.size(); ++i) {
      if (children[i]["name"].asString() == "buy_Button") {
        Json::Value removed;
        children.removeIndex(i, &removed);
        return true;
      }
      if (drop(children[i])) return true;
    }
    return false;
  };
  ASSERT_TRUE(drop(layout["root"]));
  world.content.store("velto/luck_draw.json", Json::writeString(Json::StreamWriterBuilder(), layout));

  Autoplay::Options options;
  options.stuckSeconds = 5;
  Autoplay bot(options);
  ASSERT_TRUE(play(bot)) << log(bot);
  ASSERT_EQ(bot.state(), Autoplay::State::Stuck) << log(bot);
  EXPECT_NE(bot.stuckReason().find("nothing advanced for 5 game seconds on city/UIMain (guide stage 2)"),
            std::string::npos)
      << bot.stuckReason() << "\n"
      << log(bot);
  Json::Value tree;
  ASSERT_TRUE(engine::json::parse(bot.stuckDump(), &tree, &error)) << error;
  EXPECT_EQ(tree["scene"].asString(), "MainScene");
  EXPECT_NE(bot.stuckDump().find("\"tag\" : 998"), std::string::npos) << "the guide mask is in the tree";
  EXPECT_NE(bot.stuckDump().find("\"text\" : \"" + GuideCheckDB(kBubbleDrawBuilding).getText() + "\""),
            std::string::npos)
      << "the bubble is in the tree";
  EXPECT_TRUE(capture.contains("autoplay: stuck: nothing advanced"));
  EXPECT_TRUE(capture.contains("UIMain: the draws could not be opened"));
}

}  // namespace
