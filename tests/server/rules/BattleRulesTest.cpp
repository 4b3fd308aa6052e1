/*
 * Drives battle, energy, session and login actions through a fresh RulesWorld for each test or
 * table row, then checks the reply, the stored state or both. A battle takes two calls:
 * battle.start_battle pays the energy and battle.end_battle reports the outcome. Another end for a
 * check point already won, sent without a new start, is a sweep of `count` runs. The expected
 * numbers build on the world's starting values, 50 energy and 1000 gold, so a change to those
 * shifts many expectations here.
 */
#include <gtest/gtest.h>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

namespace {

// Position holds five slots; `{}` is a null Json::Value and stands for an empty slot, so the
// default team is heroes 1 and 2 in the first two places.
Json::Value start(int checkPoint, Json::Value position = array({1, 2, {}, {}, {}})) {
  return object({{"check_point_id", checkPoint}, {"position", position}});
}

// The default hero_ids match the default team of start(). A test that starts another team has to
// pass its own list, unless it wants the mismatch refused.
Json::Value end(int checkPoint, const char* status, int star, int count = 1,
                Json::Value heroIds = array({1, 2})) {
  return object({{"check_point_id", checkPoint},
                 {"status", status},
                 {"hero_ids", heroIds},
                 {"count", count},
                 {"star", star}});
}

}  // namespace

// Follows one won battle from start to finish: 50 energy less 6 leaves 44, and the win adds 100
// gold to 1000.
TEST(BattleRules, StartSpendsEnergyAndAWonEndGrantsRewardsAndTheFirstPass) {
  RulesWorld w;
  auto s = w.act("battle.start_battle", start(101));
  ASSERT_EQ(s.status, 0) << s.message;
  EXPECT_EQ(s.result["energy"].asInt(), 44);

  auto e = w.act("battle.end_battle", end(101, "success", 2));
  ASSERT_EQ(e.status, 0) << e.message;
  EXPECT_EQ(e.result["check_point_id"].asInt(), 101);
  EXPECT_EQ(e.result["golds"].asInt(), 1100);
  EXPECT_EQ(e.result["user_exp"].asInt(), 0);  // no experience row: the reward rows are all a win grants
  // The bag begins with two of item 501 and the win adds one.
  EXPECT_EQ(e.result["package"]["supply"]["501"]["count"].asInt(), 3);
  EXPECT_EQ(e.result["heros"]["1"]["exp"].asInt(), 40);
  EXPECT_EQ(e.result["heros"]["2"]["exp"].asInt(), 40);
  // The outer array has one entry per run, so a single battle gives one entry and a sweep of three
  // gives three.
  EXPECT_EQ(e.result["rewards"], array({array({1, 2, 3})}));
  const Json::Value level = e.result["check_point"]["normal"]["101"];
  EXPECT_EQ(level["star"].asInt(), 2);
  EXPECT_EQ(level["count"].asInt(), 1);
  EXPECT_EQ(e.result["daily_action_reward"]["normal"]["done_count"].asInt(), 1);
  EXPECT_EQ(e.result["task_rewards"]["check_point"]["normal"]["done_count"].asInt(), 1);
  // The record of the running battle has to be gone once the end is applied; a null value and an
  // absent member both pass this check.
  EXPECT_TRUE(w.state()["private"]["battle"].isNull());
  // the next check point is unlocked now
  EXPECT_EQ(w.act("battle.start_battle", start(102)).status, 0);
}

// A reported defeat is a valid request and answers status 0. The 6 energy went at the start and is
// not paid back, gold stays at 1000, and no record of the check point is created.
TEST(BattleRules, ALostEndKeepsTheEnergySpentAndGrantsNothing) {
  RulesWorld w;
  ASSERT_EQ(w.act("battle.start_battle", start(101)).status, 0);
  auto e = w.act("battle.end_battle", end(101, "failure", 0));
  ASSERT_EQ(e.status, 0) << e.message;
  EXPECT_FALSE(e.result.isMember("check_point_id"));
  EXPECT_EQ(w.state()["energy"].asInt(), 44);
  EXPECT_EQ(w.state()["golds"].asInt(), 1000);
  EXPECT_FALSE(w.state()["check_point"]["normal"].isMember("101"));
}

TEST(BattleRules, SweepOfAThreeStarCheckPointPaysEnergyPerRunAndRewardsEachRun) {
  RulesWorld w;
  // Sweeping is refused at VIP level 0, so the level is raised before anything else.
  w.edit([](Json::Value& s) { s["vip_level"] = 1; });
  ASSERT_EQ(w.act("battle.start_battle", start(101)).status, 0);
  ASSERT_EQ(w.act("battle.end_battle", end(101, "success", 3)).status, 0);
  // No start comes before this call: it sweeps on the strength of the three stars won just above.
  // Three runs cost 3 * 6 = 18 energy, and gold and count include the first battle, hence 4 * 100
  // gold and a count of 4.
  auto e = w.act("battle.end_battle", end(101, "success", 3, 3));
  ASSERT_EQ(e.status, 0) << e.message;
  EXPECT_EQ(e.result["rewards"].size(), 3u);
  EXPECT_EQ(e.result["energy"].asInt(), 44 - 18);
  EXPECT_EQ(e.result["golds"].asInt(), 1000 + 4 * 100);
  EXPECT_EQ(e.result["check_point"]["normal"]["101"]["count"].asInt(), 4);
}

TEST(BattleRules, EnergyRegeneratesOnePointPerIntervalUpToTheCap) {
  RulesWorld w;
  ASSERT_EQ(w.act("battle.start_battle", start(101)).status, 0);  // 50 -> 44
  // Moves the world's clock by 820 seconds, which is two whole intervals of 360 and 100 seconds
  // more. Energy goes from 44 to 46, and the next point is 360 - 100 = 260 seconds away.
  w.now += 360 * 2 + 100;
  auto r = w.act("user.refresh_energy");
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.result["energy"].asInt(), 46);
  EXPECT_EQ(r.result["energy_remain_seconds"].asInt(), 260);
}

// Each row runs in its own world: all steps but the last have to succeed, then the last has to be
// refused without changing a byte of the state's text form.
TEST(BattleRules, RefusalsLeaveTheStoredStateUntouched) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Json::Value>> steps;  // the last one must be refused
  };
  // The texts are more than labels, because the loop below searches them for "VIP" and "attempts"
  // to choose the setup. In the energy row, the first battle leaves 44 and eight runs would cost
  // 48.
  const Case cases[] = {
      {"unknown check point", {{"battle.start_battle", start(999)}}},
      {"locked check point", {{"battle.start_battle", start(102)}}},
      {"player level too low", {{"battle.start_battle", start(103)}}},
      {"hero not owned", {{"battle.start_battle", start(101, array({1, 9, {}, {}, {}}))}}},
      {"same hero twice", {{"battle.start_battle", start(101, array({1, 1, {}, {}, {}}))}}},
      {"empty team", {{"battle.start_battle", start(101, array({{}, {}, {}, {}, {}}))}}},
      {"end without a start", {{"battle.end_battle", end(101, "success", 3)}}},
      {"end with a hero that did not start",
       {{"battle.start_battle", start(101, array({1, {}, {}, {}, {}}))},
        {"battle.end_battle", end(101, "success", 3)}}},
      {"end of another check point",
       {{"battle.start_battle", start(101)}, {"battle.end_battle", end(102, "success", 3)}}},
      {"end with five stars",
       {{"battle.start_battle", start(101)}, {"battle.end_battle", end(101, "success", 5)}}},
      {"end with a strange status",
       {{"battle.start_battle", start(101)}, {"battle.end_battle", end(101, "draw", 3)}}},
      {"sweep below three stars",
       {{"battle.start_battle", start(101)},
        {"battle.end_battle", end(101, "success", 2)},
        {"battle.end_battle", end(101, "success", 3, 2)}}},
      {"sweep beyond today's attempts",
       {{"battle.start_battle", start(201)},
        {"battle.end_battle", end(201, "success", 3)},
        {"battle.end_battle", end(201, "success", 3, 3)}}},
      {"sweep beyond the energy",
       {{"battle.start_battle", start(101)},
        {"battle.end_battle", end(101, "success", 3)},
        {"battle.end_battle", end(101, "success", 3, 8)}}},
      {"sweep at VIP level 0",
       {{"battle.start_battle", start(101)},
        {"battle.end_battle", end(101, "success", 3)},
        {"battle.end_battle", end(101, "success", 3, 1)}}},
      {"sweep of a dungeon check point",
       {{"battle.start_battle", start(301)},
        {"battle.end_battle", end(301, "success", 3)},
        {"battle.end_battle", end(301, "success", 3, 1)}}},
      {"battle of a dungeon closed today", {{"battle.start_battle", start(302)}}},
  };
  for (const Case& c : cases) {
    RulesWorld w;
    w.moveToWeekday(1);  // Monday: time dungeon 101 open, 102 closed
    // True when the text does not mention VIP. Those rows get level 1, so that a sweep is refused
    // for the reason the row names and not for a missing VIP level.
    const bool vip = std::string(c.what).find("VIP") == std::string::npos;
    w.edit([vip](Json::Value& s) { s["vip_level"] = vip ? 1 : 0; });
    if (std::string(c.what).find("attempts") != std::string::npos) {
      // the hard check point needs 101 passed
      w.edit([](Json::Value& s) {
        s["check_point"]["normal"]["101"] = object({{"id", 101}, {"star", 3}, {"count", 0}});
      });
    }
    for (size_t i = 0; i + 1 < c.steps.size(); ++i) {
      // An ASSERT, because after a failed preparation step the last request could be refused for
      // the wrong reason. It ends the whole test, so later rows do not run.
      ASSERT_EQ(w.act(c.steps[i].first, c.steps[i].second).status, 0) << c.what << " step " << i;
    }
    // Taken after the preparation steps, since those change the state legitimately.
    const std::string before = RulesWorld::text(w.state());
    engine::LogCapture capture;
    auto r = w.act(c.steps.back().first, c.steps.back().second);
    // Any nonzero status passes, so a new row should be wrong in one respect only.
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_EQ(RulesWorld::text(w.state()), before) << c.what;
  }
}

TEST(GameRules, RefusesUnknownActionsPlayersAndMalformedRequests) {
  RulesWorld w;
  engine::LogCapture capture;
  EXPECT_NE(w.act("hero.fly").status, 0);
  // The same request succeeds with a valid session, so the session is the one thing wrong here;
  // this is also the one refusal whose exact status is checked.
  EXPECT_EQ(w.act("hero.upgrade_star", object({{"hero_id", 1}}), "not-a-session").status, 5);
  EXPECT_NE(w.act("battle.start_battle", object({{"check_point_id", 101}, {"position", "1,2"}})).status, 0);
}

TEST(GameRules, TheNextLoginCarriesTheRulesChangesButNotTheirBookkeeping) {
  RulesWorld w;
  ASSERT_EQ(w.act("battle.start_battle", start(101)).status, 0);
  ASSERT_EQ(w.act("battle.end_battle", end(101, "success", 3)).status, 0);
  // Makes sure that there is something to hide: without stored bookkeeping, its absence from the
  // login reply below would prove nothing.
  ASSERT_TRUE(w.state().isMember("private"));
  Json::Value login = call(*w.service, "user.login", credentials("alice", "secret1"));
  ASSERT_EQ(login["status"].asInt(), 0);
  const Json::Value& r = login["result"];
  EXPECT_FALSE(r.isMember("private"));
  EXPECT_EQ(r["check_point"]["normal"]["101"]["star"].asInt(), 3);
  EXPECT_EQ(r["golds"].asInt(), 1100);
  EXPECT_EQ(r["package"]["supply"]["501"]["count"].asInt(), 3);
}

// The dungeon halls' days: on each weekday exactly the check points of that
// day's halls can be started.
TEST(BattleRules, DungeonCheckPointsStartOnlyOnTheDaysTheirHallIsOpen) {
  // Weekday 1 is Monday, so 0 is Sunday, the day on which all three halls are open. Hall 101 is
  // tried with check point 301, hall 102 with 302 and hall 104 with 401.
  struct Case {
    int weekday;
    bool hall101, hall102, hall104;
  };
  const Case cases[] = {{0, true, true, true},   {1, true, false, true}, {2, false, true, false},
                        {3, true, false, false}, {4, false, true, true}, {5, true, false, false},
                        {6, false, true, false}};
  for (const Case& c : cases) {
    RulesWorld w;
    w.moveToWeekday(c.weekday);
    engine::LogCapture capture;
    // The three starts share one world with no end between them. On Sunday all must succeed, so a
    // battle still running must not block the next start.
    EXPECT_EQ(w.act("battle.start_battle", start(301)).status == 0, c.hall101) << c.weekday;
    EXPECT_EQ(w.act("battle.start_battle", start(302)).status == 0, c.hall102) << c.weekday;
    auto r = w.act("battle.start_battle", start(401));
    EXPECT_EQ(r.status == 0, c.hall104) << c.weekday;
    // Shows that the refusal comes from the closed day and not from another condition, such as the
    // player's level or energy.
    if (!c.hall104) EXPECT_EQ(r.message, "dungeon closed today");
  }
}
