/*
 * Exercises the account rules through the game service: a test builds its own RulesWorld, sends
 * actions and compares the status, the reply and the stored state. Status 0 means done and other
 * values are refusals; many checks repeat a claim to show that it pays once. Where playing up to a
 * situation would take long, the stored document is edited directly, and where a rule depends on
 * the date the world's clock is moved. Those edits and clock changes must come before the action
 * they are meant to affect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

TEST(AccountRules, NicknamesAreCheckedForLengthAndUniqueness) {
  RulesWorld w;
  // A second player is needed for the uniqueness check; passing this session makes bob the one who
  // acts.
  const std::string bob = w.join("bob");
  engine::LogCapture capture;
  EXPECT_EQ(w.act("user.modify_nickname", object({{"nickname", "勇者小明"}})).status, 0);
  EXPECT_EQ(w.state()["nickname"].asString(), "勇者小明");
  // A taken name is refused with 10, a name of bad length with 7: here the empty one and one of
  // nine characters.
  EXPECT_EQ(w.act("user.modify_nickname", object({{"nickname", "勇者小明"}}), bob).status, 10);
  EXPECT_EQ(w.act("user.modify_nickname", object({{"nickname", ""}}), bob).status, 7);
  EXPECT_EQ(w.act("user.modify_nickname", object({{"nickname", "一二三四五六七八九"}}), bob).status, 7);
  EXPECT_EQ(w.act("user.setup_avatar", object({{"avatar", 5}})).status, 0);
  EXPECT_EQ(w.state()["avatar"].asString(), "5");
  EXPECT_NE(w.act("user.setup_avatar", object({{"avatar", 2}})).status, 0);
}

TEST(AccountRules, StartingItemsAreFiledUnderTheCatalogueOfTheirKind) {
  RulesWorld w;
  const Json::Value bag = w.state()["package"];
  // The package is keyed by catalogue, then by the item id as text. Neighbouring ids can belong to
  // different catalogues: 801 is a page, 802 a page_broken.
  const std::pair<const char*, int> held[] = {{"supply", 501},    {"hero_broken", 7001}, {"equipment", 3001},
                                              {"supply", 601},    {"page", 801},         {"page_broken", 802},
                                              {"equipment", 3012}};
  for (const auto& [catalogue, id] : held) {
    EXPECT_TRUE(bag[catalogue].isMember(std::to_string(id)))
        << id << " in " << catalogue << ": " << w.text(bag);
  }
}

TEST(AccountRules, TheGuideCompletesOnceAndItsStageOnlyMovesForward) {
  RulesWorld w;
  EXPECT_EQ(w.act("user.guide_complete_stage", object({{"stage", 3}})).result["guide_complete_stage"].asInt(),
            3);
  // A lower stage does not replace the stored one; the reply still gives 3.
  EXPECT_EQ(w.act("user.guide_complete_stage", object({{"stage", 2}})).result["guide_complete_stage"].asInt(),
            3);
  // Level 7 tells the hero already owned from a new one, which joins at level 1.
  w.edit([](Json::Value& s) { s["heros"]["1"]["level"] = 7; });
  auto done = w.act("user.complete_user_guide");
  ASSERT_EQ(done.status, 0) << done.message;
  // The guide heroes of user_guide row 1: hero 1 is kept as it is, hero 3
  // joins; the reply carries every hero.
  EXPECT_EQ(done.result["heros"]["1"]["level"].asInt(), 7);
  EXPECT_EQ(done.result["heros"]["3"]["level"].asInt(), 1);
  EXPECT_TRUE(done.result["heros"].isMember("2"));
  EXPECT_EQ(done.result["complete_user_guide"].asInt(), 1);
  // Taken after the first completion, so the refused second one can be compared with the whole
  // state.
  const Json::Value after = w.state();
  EXPECT_EQ(after["heros"].size(), 3u);

  engine::LogCapture capture;
  auto again = w.act("user.complete_user_guide");
  EXPECT_EQ(again.status, 8);
  EXPECT_EQ(w.state(), after) << "a second completion changes nothing";
}

namespace {

Json::Value checkPointTask(RulesWorld& w) { return w.state()["task_rewards"]["check_point"]["normal"]; }

int claimTask(RulesWorld& w, const char* type, int id) {
  return w.act("task.get_reward", object({{"task_type", type}, {"task_id", id}})).status;
}

// Passes a check point with hero 1 alone and three stars. The start has to come first, since an
// end is accepted only for a battle that was started. A failed ASSERT leaves this helper but not
// the test that called it.
void pass(RulesWorld& w, int checkPoint) {
  ASSERT_EQ(
      w.act("battle.start_battle", object({{"check_point_id", checkPoint}, {"position", array({1})}})).status,
      0);
  ASSERT_EQ(w.act("battle.end_battle", object({{"check_point_id", checkPoint},
                                               {"status", "success"},
                                               {"hero_ids", array({1})},
                                               {"count", 1},
                                               {"star", 3}}))
                .status,
            0);
}

}  // namespace

TEST(AccountRules, CheckPointTasksWaitForTheirCheckPointsAndStayTakenAtTheEndOfTheChain) {
  RulesWorld w;
  engine::LogCapture capture;
  // task 102 counts two check points: 101 and 102 itself
  EXPECT_EQ(checkPointTask(w)["check_point_id"].asInt(), 101);
  EXPECT_NE(claimTask(w, "check_point", 101), 0) << "not passed yet";
  pass(w, 101);
  EXPECT_NE(claimTask(w, "check_point", 102), 0) << "only the waiting task";
  auto task = w.act("task.get_reward", object({{"task_type", "check_point"}, {"task_id", 101}}));
  ASSERT_EQ(task.status, 0) << task.message;
  EXPECT_EQ(task.result["golds"].asInt(), 1100 + 50);
  const Json::Value next = task.result["task_rewards"]["check_point"]["normal"];
  EXPECT_EQ(next["check_point_id"].asInt(), 102);
  // Check point 101, passed before task 102 was current, already counts toward it: 1 of 2.
  EXPECT_EQ(next["done_count"].asInt(), 1);
  EXPECT_EQ(next["max_count"].asInt(), 2);
  EXPECT_FALSE(next["get_reward"].asBool());
  EXPECT_NE(claimTask(w, "check_point", 101), 0) << "paid once";
  EXPECT_NE(claimTask(w, "check_point", 102), 0) << "1 of 2";

  pass(w, 102);
  // Read after the battle, so that the 10 added below is the task's reward alone.
  const int diamonds = w.state()["diamond"].asInt();
  ASSERT_EQ(claimTask(w, "check_point", 102), 0);
  EXPECT_EQ(w.state()["diamond"].asInt(), diamonds + 10);
  // the chain ends: its last task stays, taken, so the client shows nothing
  EXPECT_EQ(checkPointTask(w)["check_point_id"].asInt(), 102);
  EXPECT_TRUE(checkPointTask(w)["get_reward"].asBool());
  EXPECT_NE(claimTask(w, "check_point", 102), 0);
  EXPECT_EQ(w.state()["diamond"].asInt(), diamonds + 10);
}

TEST(AccountRules, OtherChainsTakeOnlyTheTaskAfterTheirLastClaimedOneWithItsGoalMet) {
  RulesWorld w;
  engine::LogCapture capture;
  EXPECT_EQ(w.state()["task_rewards"]["user_level"].asInt(), 0) << "nothing claimed yet";
  EXPECT_NE(claimTask(w, "user_level", 2), 0) << "level 2 not reached";
  // Level 3 meets the goals of tasks 2 and 3 alike, so the refusal of 3 below comes from the order
  // of the chain only.
  w.edit([](Json::Value& s) { s["user_level"] = 3; });
  EXPECT_NE(claimTask(w, "user_level", 3), 0) << "the chain starts at its first row";
  auto level = w.act("task.get_reward", object({{"task_type", "user_level"}, {"task_id", 2}}));
  ASSERT_EQ(level.status, 0) << level.message;
  EXPECT_EQ(level.result["task_rewards"]["user_level"].asInt(), 2) << "the last claimed task";
  EXPECT_EQ(level.result["golds"].asInt(), 1300);
  EXPECT_NE(claimTask(w, "user_level", 2), 0) << "paid once";
  ASSERT_EQ(claimTask(w, "user_level", 3), 0);
  // task 3 names no next task: the chain has ended
  EXPECT_EQ(w.state()["task_rewards"]["user_level"].asInt(), 3);
  EXPECT_NE(claimTask(w, "user_level", 3), 0);
  EXPECT_NE(claimTask(w, "user_level", 2), 0);

  // hero count task 3 wants as many heroes as its id
  EXPECT_NE(claimTask(w, "hero_count", 3), 0);
  // The player starts with heroes 1 and 2; a copy under key 3 makes the three heroes the task
  // wants.
  w.edit([](Json::Value& s) { s["heros"]["3"] = s["heros"]["1"]; });
  ASSERT_EQ(claimTask(w, "hero_count", 3), 0);
  EXPECT_EQ(w.state()["package"]["supply"]["501"]["count"].asInt(), 4);
  // hero colour task 1: one hero at colour 2 or above
  EXPECT_NE(claimTask(w, "hero_color", 1), 0);
  w.edit([](Json::Value& s) { s["heros"]["2"]["color"] = 2; });
  EXPECT_EQ(claimTask(w, "hero_color", 1), 0);
  EXPECT_NE(claimTask(w, "fly", 1), 0);
}

TEST(AccountRules, DocumentsThatHeldTheNextTaskOfEachChainKeepTheirPlace) {
  RulesWorld w;
  // an older document: the chains held the task to claim, a done normal
  // chain had no model
  w.edit([](Json::Value& s) {
    // Without this mark the document is taken for one of the older form.
    s["private"].removeMember("tasks_version");
    s["task_rewards"]["user_level"] = 3;
    s["task_rewards"]["hero_color"] = 1;
    s["task_rewards"]["hero_count"] = 0;
    s["task_rewards"]["check_point"].removeMember("normal");
  });
  auto refresh = w.act("user.refresh_energy");
  ASSERT_EQ(refresh.status, 0);
  const Json::Value tasks = w.state()["task_rewards"];
  // A task still to claim turns into the one before it: 3 becomes 2, and 1, the first of its
  // chain, becomes 0. The finished hero_count chain, stored as 0, becomes its last task 3, and the
  // missing normal chain becomes check point 102, already taken.
  EXPECT_EQ(tasks["user_level"].asInt(), 2);
  EXPECT_EQ(tasks["hero_color"].asInt(), 0);
  EXPECT_EQ(tasks["hero_count"].asInt(), 3) << "a done chain holds its last task";
  EXPECT_EQ(tasks["check_point"]["normal"]["check_point_id"].asInt(), 102);
  EXPECT_TRUE(tasks["check_point"]["normal"]["get_reward"].asBool());
  // A second conversion would take the 2 for a task still to claim and turn it into 0.
  w.act("user.refresh_energy");
  EXPECT_EQ(w.state()["task_rewards"], tasks) << "converted once";
}

TEST(AccountRules, ADailyActivityPaysItsOwnRewardCodesOnceItsCountIsReached) {
  RulesWorld w;
  engine::LogCapture capture;
  EXPECT_NE(w.act("daily_action.get_reward", object({{"reward_actions", array({"draw"})}})).status, 0);
  ASSERT_EQ(w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}})).status, 0);
  auto r = w.act("daily_action.get_reward", object({{"reward_actions", array({"draw"})}}));
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_TRUE(r.result["daily_action_reward"]["draw"]["get_reward"].asBool());
  EXPECT_FALSE(r.result["daily_action_reward"]["draw"]["last_get_reward_datetime"].asString().empty());
  EXPECT_NE(w.act("daily_action.get_reward", object({{"reward_actions", array({"draw"})}})).status, 0);
  EXPECT_NE(w.act("daily_action.get_reward", object({{"reward_actions", array({"fly"})}})).status, 0);

  // daily_reward codes: 10 arena coins, 9 expedition coins, 8 diamonds
  w.edit([](Json::Value& s) { s["daily_action_reward"]["pvp"]["done_count"] = 1; });
  const Json::Value before = w.state();
  ASSERT_EQ(w.act("daily_action.get_reward", object({{"reward_actions", array({"pvp"})}})).status, 0);
  const Json::Value after = w.state();
  EXPECT_EQ(after["pvp_coins"].asInt(), before["pvp_coins"].asInt() + 30);
  EXPECT_EQ(after["pve_coins"].asInt(), before["pve_coins"].asInt() + 40);
  // The reward codes of this activity name the two coins, so diamonds must not move.
  EXPECT_EQ(after["diamond"].asInt(), before["diamond"].asInt());
}

// refresh_energy 12:00:00,14:00:00,18:00:00,20:00:00: the windows 12-14,
// 14-18, 18-20 and 20 to the end of the day.
TEST(AccountRules, TheEnergyGiftIsReadyOncePerWindowAndNeverBeforeTheFirstOrOnABoundary) {
  struct Case {
    const char* what;
    const char* lastClaim;  // local date-time of an earlier claim, or ""
    const char* now;        // time of day on 2026-01-01
    bool paid;
  };
  // Windows open just after their time, not on it: 12:00:01 pays, while 12:00:00 and 14:00:00 do
  // not, though no claim was made that day. The last window lasts to 23:59:59, and a claim at
  // 19:00 falls in the 18-20 window, so it does not block one there.
  const Case cases[] = {
      {"never claimed, inside a window", "", "13:00:00", true},
      {"claimed earlier in this window", "2026-01-01 12:30:00", "13:00:00", false},
      {"claimed in the window before", "2026-01-01 13:00:00", "15:00:00", true},
      {"claimed in the last window yesterday", "2025-12-31 21:00:00", "12:00:01", true},
      {"claimed yesterday, before the first window", "2025-12-31 21:00:00", "11:59:59", false},
      {"on a boundary", "2025-12-31 21:00:00", "14:00:00", false},
      {"on the first time", "", "12:00:00", false},
      {"the last window runs to the end of the day", "2026-01-01 19:00:00", "23:59:59", true},
  };
  // Turns date and time text, read as local time, into a time_t. A std::tm counts years from 1900
  // and months from 0, so 2026-01 becomes 126 and 0; tm_isdst of -1 lets mktime work out daylight
  // saving.
  auto at = [](const std::string& text) {
    std::tm tm{};
    std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                &tm.tm_min, &tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the claim of one from blocking the next.
    RulesWorld w;
    engine::LogCapture capture;
    if (*c.lastClaim != '\0') {
      // The earlier claim is made through the service at its own time, so the stored date is the
      // one the server writes. It has to lie in an open window itself, or the whole test stops
      // here.
      w.now = at(c.lastClaim);
      ASSERT_EQ(w.act("daily_action.get_reward", object({{"reward_actions", array({"gift_energy"})}})).status,
                0)
          << c.what;
    }
    w.now = at(std::string("2026-01-01 ") + c.now);
    // Read at the same clock time as the claim, so the 60 is the gift alone.
    const int energy = w.act("user.refresh_energy").result["energy"].asInt();
    auto r = w.act("daily_action.get_reward", object({{"reward_actions", array({"gift_energy"})}}));
    EXPECT_EQ(r.status == 0, c.paid) << c.what;
    if (c.paid) {
      EXPECT_EQ(r.result["energy"].asInt(), energy + 60) << c.what;
      EXPECT_NE(w.act("daily_action.get_reward", object({{"reward_actions", array({"gift_energy"})}})).status,
                0)
          << c.what << ": once";
    }
  }
}

TEST(AccountRules, SignInGivesTheNextDayOncePerCalendarDayWithinTheMonth) {
  RulesWorld w;
  auto first = w.act("user.get_login_reward");
  ASSERT_EQ(first.status, 0) << first.message;
  EXPECT_EQ(first.result["diamond"].asInt(), 110);
  EXPECT_EQ(first.result["login_reward_days"], array({1}));
  engine::LogCapture capture;
  EXPECT_NE(w.act("user.get_login_reward").status, 0);
  w.now += 86400;
  auto second = w.act("user.get_login_reward");
  ASSERT_EQ(second.status, 0) << second.message;
  EXPECT_EQ(second.result["golds"].asInt(), 1500);
  EXPECT_EQ(second.result["login_reward_days"], array({1, 2}));

  // April has 30 days: with all of them signed there is no day 31, though
  // the table has one
  std::tm april{};
  april.tm_year = 2026 - 1900;
  april.tm_mon = 3;
  april.tm_mday = 30;
  april.tm_hour = 10;
  april.tm_isdst = -1;
  w.now = std::mktime(&april);
  // The clock has jumped by months; a fresh login gives the session that the following calls use.
  w.alice = call(*w.service, "user.login", credentials("alice", "secret1"))["result"]["sessionid"].asString();
  w.edit([](Json::Value& s) {
    s["login_reward_days"] = Json::Value(Json::arrayValue);
    for (int d = 1; d <= 30; ++d) s["login_reward_days"].append(d);
    s["private"]["sign_month"] = "2026-04";
    // The last sign-in is set to the day before, so the refusal on April 30 comes from the full
    // month and not from the once-a-day rule.
    s["private"]["last_sign_day"] = "2026-04-29";
  });
  EXPECT_NE(w.act("user.get_login_reward").status, 0);
  EXPECT_EQ(w.state()["login_reward_days"].size(), 30u);
  // the next month starts again at day 1
  w.now += 86400;
  auto may = w.act("user.get_login_reward");
  ASSERT_EQ(may.status, 0) << may.message;
  EXPECT_EQ(may.result["login_reward_days"], array({1}));
}

TEST(AccountRules, VipInformationAndTheMonthlyCard) {
  RulesWorld w;
  auto info = w.act("vip.get_vip_info");
  ASSERT_EQ(info.status, 0);
  EXPECT_EQ(info.result["vip_level"].asInt(), 0);
  EXPECT_EQ(info.result["vip_buy_diamond"]["1"]["end_datetime"].asString(), "");
  engine::LogCapture capture;
  EXPECT_NE(w.act("vip.get_monthly_diamond").status, 0);  // no card
  // The end date alone makes the card valid here; a date far ahead keeps it so whatever the
  // world's clock says.
  w.edit([](Json::Value& s) { s["private"]["monthly"]["end_datetime"] = "2099-01-01 00:00:00"; });
  auto card = w.act("vip.get_monthly_diamond");
  ASSERT_EQ(card.status, 0) << card.message;
  EXPECT_EQ(card.result["diamond"].asInt(), 200);
  EXPECT_NE(w.act("vip.get_monthly_diamond").status, 0);  // once a day
}
