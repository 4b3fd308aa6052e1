#include <gtest/gtest.h>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

TEST(AccountRules, NicknamesAreCheckedForLengthAndUniqueness) {
  RulesWorld w;
  const std::string bob = w.join("bob");
  engine::LogCapture capture;
  EXPECT_EQ(w.act("user.modify_nickname", object({{"nickname", "勇者小明"}})).status, 0);
  EXPECT_EQ(w.state()["nickname"].asString(), "勇者小明");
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
  EXPECT_EQ(w.act("user.guide_complete_stage", object({{"stage", 2}})).result["guide_complete_stage"].asInt(),
            3);
  w.edit([](Json::Value& s) { s["heros"]["1"]["level"] = 7; });
  auto done = w.act("user.complete_user_guide");
  ASSERT_EQ(done.status, 0) << done.message;
  // The guide heroes of user_guide row 1: hero 1 is kept as it is, hero 3
  // joins; the reply carries every hero.
  EXPECT_EQ(done.result["heros"]["1"]["level"].asInt(), 7);
  EXPECT_EQ(done.result["heros"]["3"]["level"].asInt(), 1);
  EXPECT_TRUE(done.result["heros"].isMember("2"));
  EXPECT_EQ(done.result["complete_user_guide"].asInt(), 1);
  const Json::Value after = w.state();
  EXPECT_EQ(after["heros"].size(), 3u);

  engine::LogCapture capture;
  auto again = w.act("user.complete_user_guide");
  EXPECT_EQ(again.status, 8);
  EXPECT_EQ(w.state(), after) << "a second completion changes nothing";
}

TEST(AccountRules, TasksPayOnceDoneAndMoveToTheNextInTheirChain) {
  RulesWorld w;
  engine::LogCapture capture;
  EXPECT_NE(w.act("task.get_reward", object({{"task_type", "check_point"}, {"task_id", 1}})).status, 0);
  ASSERT_EQ(w.act("battle.start_battle", object({{"check_point_id", 101}, {"position", array({1})}})).status,
            0);
  ASSERT_EQ(w.act("battle.end_battle", object({{"check_point_id", 101},
                                               {"status", "success"},
                                               {"hero_ids", array({1})},
                                               {"count", 1},
                                               {"star", 3}}))
                .status,
            0);
  auto task = w.act("task.get_reward", object({{"task_type", "check_point"}, {"task_id", 1}}));
  ASSERT_EQ(task.status, 0) << task.message;
  EXPECT_EQ(task.result["golds"].asInt(), 1100 + 50);
  EXPECT_EQ(task.result["task_rewards"]["check_point"]["normal"]["check_point_id"].asInt(), 2);
  EXPECT_EQ(task.result["task_rewards"]["check_point"]["normal"]["max_count"].asInt(), 3);
  // user level task 2 needs player level 2; hero count task needs three heroes
  EXPECT_NE(w.act("task.get_reward", object({{"task_type", "user_level"}, {"task_id", 2}})).status, 0);
  EXPECT_NE(w.act("task.get_reward", object({{"task_type", "hero_count"}, {"task_id", 1}})).status, 0);
  w.edit([](Json::Value& s) { s["user_level"] = 2; });
  auto level = w.act("task.get_reward", object({{"task_type", "user_level"}, {"task_id", 2}}));
  ASSERT_EQ(level.status, 0) << level.message;
  EXPECT_EQ(level.result["task_rewards"]["user_level"].asInt(), 3);
}

TEST(AccountRules, ADailyActivityPaysOnceItsCountIsReached) {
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
}

TEST(AccountRules, SignInGivesTheNextDayOncePerCalendarDay) {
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
}

TEST(AccountRules, VipInformationAndTheMonthlyCard) {
  RulesWorld w;
  auto info = w.act("vip.get_vip_info");
  ASSERT_EQ(info.status, 0);
  EXPECT_EQ(info.result["vip_level"].asInt(), 0);
  EXPECT_EQ(info.result["vip_buy_diamond"]["1"]["end_datetime"].asString(), "");
  engine::LogCapture capture;
  EXPECT_NE(w.act("vip.get_monthly_diamond").status, 0);  // no card
  w.edit([](Json::Value& s) { s["private"]["monthly"]["end_datetime"] = "2099-01-01 00:00:00"; });
  auto card = w.act("vip.get_monthly_diamond");
  ASSERT_EQ(card.status, 0) << card.message;
  EXPECT_EQ(card.result["diamond"].asInt(), 200);
  EXPECT_NE(w.act("vip.get_monthly_diamond").status, 0);  // once a day
}
