#include <gtest/gtest.h>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

TEST(ChatRules, WorldAndPrivateMessagesCarryIncreasingIdsAndReachOnlyTheirReaders) {
  RulesWorld w;
  const std::string bob = w.join("bob");
  const std::string carol = w.join("carol");
  auto first = w.act("chat.send_to_world", object({{"message", "大家好"}, {"latest_message_id", 0}}));
  ASSERT_EQ(first.status, 0) << first.message;
  ASSERT_EQ(first.result["messages"].size(), 1u);
  const int id = first.result["messages"][0]["message_id"].asInt();
  EXPECT_EQ(first.result["messages"][0]["sender"].asString(), "alice");
  auto second = w.act("chat.send_to_world", object({{"message", "hi"}, {"latest_message_id", id}}), bob);
  ASSERT_EQ(second.result["messages"].size(), 1u);
  EXPECT_GT(second.result["messages"][0]["message_id"].asInt(), id);

  auto secret = w.act("chat.send_to_player",
                      object({{"message", "悄悄话"}, {"receiver", "bob"}, {"latest_message_id", 0}}));
  ASSERT_EQ(secret.status, 0) << secret.message;
  EXPECT_EQ(secret.result["messages"][0]["receiver"].asString(), "bob");
  EXPECT_EQ(w.act("chat.send_to_player", object({{"latest_message_id", 0}}), bob).result["messages"].size(),
            1u);
  EXPECT_EQ(w.act("chat.send_to_player", object({{"latest_message_id", 0}}), carol).result["messages"].size(),
            0u);

  engine::LogCapture capture;
  EXPECT_NE(w.act("chat.send_to_player", object({{"message", "x"}, {"receiver", "nobody"}})).status, 0);
  EXPECT_NE(w.act("chat.send_to_world", object({{"message", std::string(101, 'a')}})).status, 0);
}

TEST(MailRules, TheWelcomeMailsAttachmentsAreTakenOnce) {
  RulesWorld w;
  auto list = w.act("email.list");
  ASSERT_EQ(list.status, 0) << list.message;
  ASSERT_EQ(list.result["system_emails"].size(), 1u);
  const Json::Value mail = list.result["system_emails"][0];
  for (const char* k : {"art", "date", "sender"}) EXPECT_TRUE(mail[k].isString()) << k;
  const int id = mail["id"].asInt();
  auto take =
      w.act("email.get_reward",
            object({{"email_id", id}, {"email_type", "system_emails"}, {"email_time", mail["date"]}}));
  ASSERT_EQ(take.status, 0) << take.message;
  EXPECT_EQ(take.result["golds"].asInt(), 2000);
  EXPECT_EQ(take.result["diamond"].asInt(), 150);
  EXPECT_EQ(take.result["user_emails"]["system_emails"], array({id}));
  engine::LogCapture capture;
  const std::string before = RulesWorld::text(w.state());
  EXPECT_NE(w.act("email.get_reward", object({{"email_id", id}, {"email_type", "system_emails"}})).status, 0);
  EXPECT_NE(w.act("email.get_reward", object({{"email_id", 99}, {"email_type", "pvp_rank"}})).status, 0);
  EXPECT_EQ(RulesWorld::text(w.state()), before);
}

TEST(MailRules, ANewDayBringsTheArenaRankMail) {
  RulesWorld w;
  ASSERT_EQ(w.act("pvp.get_my_pvp").result["pvp_info"]["rank"].asInt(), 1);
  w.now += 86400;
  auto list = w.act("email.list");
  const Json::Value fresh = list.result["user_emails"]["user_emails"]["pvp_rank"]["new"];
  ASSERT_EQ(fresh.size(), 1u);
  const int id = fresh[0][0].asInt();
  auto take =
      w.act("email.get_reward", object({{"email_id", id}, {"email_type", "pvp_rank"}, {"email_time", ""}}));
  ASSERT_EQ(take.status, 0) << take.message;
  EXPECT_EQ(take.result["diamond"].asInt(), 150);
  EXPECT_EQ(take.result["user_emails"]["user_emails"]["pvp_rank"]["get_rewards"], array({id}));
}
