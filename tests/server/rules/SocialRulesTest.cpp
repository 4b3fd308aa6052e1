/*
 * Plays chat and mail requests against a rules world and checks both the replies and the stored
 * player state. Each test builds its own RulesWorld; act() without a session speaks for alice,
 * while other players pass the session that join() returned. Sending and polling are one chat
 * action: the reply lists messages newer than the request's latest_message_id, so tests carry an
 * id from one reply into the next request. Mail tests move w.now forward before listing, and then
 * claim by the id found in the list.
 */
#include <gtest/gtest.h>

#include <set>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

TEST(ChatRules, WorldAndPrivateMessagesCarryIncreasingIdsAndReachOnlyTheirReaders) {
  RulesWorld w;
  const std::string bob = w.join("bob");
  const std::string carol = w.join("carol");
  // With 0 as the latest id nothing is filtered out, so the single message in the reply is the one
  // just sent. Its id becomes the baseline for the next request.
  auto first = w.act("chat.send_to_world", object({{"message", "大家好"}, {"latest_message_id", 0}}));
  ASSERT_EQ(first.status, 0) << first.message;
  ASSERT_EQ(first.result["messages"].size(), 1u);
  const int id = first.result["messages"][0]["message_id"].asInt();
  EXPECT_EQ(first.result["messages"][0]["sender"].asString(), "alice");
  // Bob passes the id of alice's message and gets back only his own. The filter is therefore
  // strictly "greater than": an inclusive one would answer with two messages.
  auto second = w.act("chat.send_to_world", object({{"message", "hi"}, {"latest_message_id", id}}), bob);
  ASSERT_EQ(second.result["messages"].size(), 1u);
  EXPECT_GT(second.result["messages"][0]["message_id"].asInt(), id);

  auto secret = w.act("chat.send_to_player",
                      object({{"message", "悄悄话"}, {"receiver", "bob"}, {"latest_message_id", 0}}));
  ASSERT_EQ(secret.status, 0) << secret.message;
  EXPECT_EQ(secret.result["messages"][0]["receiver"].asString(), "bob");
  // A request without "message" only polls. The one private message shows up for its receiver and
  // not for carol, who is a bystander.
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
  // The claim names the mail by id and by the list it came from, and hands back the date exactly
  // as the list gave it.
  auto take =
      w.act("email.get_reward",
            object({{"email_id", id}, {"email_type", "system_emails"}, {"email_time", mail["date"]}}));
  ASSERT_EQ(take.status, 0) << take.message;
  EXPECT_EQ(take.result["golds"].asInt(), 2000);
  EXPECT_EQ(take.result["diamond"].asInt(), 150);
  EXPECT_EQ(take.result["user_emails"]["system_emails"], array({id}));
  engine::LogCapture capture;
  // The whole state is kept as text, so the comparison after the two refusals covers every field
  // in it, not just the currencies. One refusal repeats a claim already paid, the other names an
  // id that was not listed.
  const std::string before = RulesWorld::text(w.state());
  EXPECT_NE(w.act("email.get_reward", object({{"email_id", id}, {"email_type", "system_emails"}})).status, 0);
  EXPECT_NE(w.act("email.get_reward", object({{"email_id", 99}, {"email_type", "pvp_rank"}})).status, 0);
  EXPECT_EQ(RulesWorld::text(w.state()), before);
}

TEST(MailRules, ANewDayBringsTheArenaRankMail) {
  RulesWorld w;
  ASSERT_EQ(w.act("pvp.get_my_pvp").result["pvp_info"]["rank"].asInt(), 0);  // the best rank
  // One day in seconds, so the date changes once whatever time of day the world starts at.
  w.now += 86400;
  auto list = w.act("email.list");
  const Json::Value fresh = list.result["user_emails"]["user_emails"]["pvp_rank"]["new"];
  ASSERT_EQ(fresh.size(), 1u);
  const int id = fresh[0][0].asInt();
  auto take =
      w.act("email.get_reward", object({{"email_id", id}, {"email_type", "pvp_rank"}, {"email_time", ""}}));
  ASSERT_EQ(take.status, 0) << take.message;
  // This is the balance after the claim, not the amount paid: the state holds the same 150 below.
  // At 50 diamonds a day the player began with 100.
  EXPECT_EQ(take.result["diamond"].asInt(), 150);
  EXPECT_EQ(take.result["user_emails"]["user_emails"]["pvp_rank"]["get_rewards"], array({id}));
  // a taken rank mail is still listed as new, and pays once
  EXPECT_EQ(w.act("email.list").result["user_emails"]["user_emails"]["pvp_rank"]["new"], fresh);
  engine::LogCapture capture;
  EXPECT_NE(
      w.act("email.get_reward", object({{"email_id", id}, {"email_type", "pvp_rank"}, {"email_time", ""}}))
          .status,
      0);
  EXPECT_EQ(w.state()["diamond"].asInt(), 150);
}

TEST(MailRules, RankMailsAreShownByTheirRewardRowAndEachDayOfARowPays) {
  RulesWorld w;
  ASSERT_EQ(w.act("pvp.get_my_pvp").result["pvp_info"]["rank"].asInt(), 0);  // the best rank
  // two days at the best rank: two mails of reward row 1, one entry for the client
  w.now += 86400;
  // Puts a request on the first new day. Without it the clock would jump two days at once, and the
  // case of a player seen on each day would go untested.
  w.act("user.refresh_energy");
  w.now += 86400;
  const Json::Value list = w.act("email.list").result["user_emails"]["user_emails"]["pvp_rank"];
  ASSERT_EQ(list["new"].size(), 1u) << RulesWorld::text(list);
  EXPECT_EQ(list["new"][0][0].asInt(), 1) << "the pvp_day_rank_reward row the client draws";
  EXPECT_TRUE(list["get_rewards"].empty());
  // The same request is sent every time. Its email_id is the reward row, 1, and not the number of
  // a single mail, which is why repeating it can pay again.
  auto take = [&] {
    return w.act("email.get_reward",
                 object({{"email_id", 1}, {"email_type", "pvp_rank"}, {"email_time", ""}}));
  };
  // The first claim pays one day and the second pays the other: 100 + 50 + 50 = 200. A third finds
  // no unpaid day left and must leave the balance alone.
  ASSERT_EQ(take().status, 0);
  EXPECT_EQ(take().result["user_emails"]["user_emails"]["pvp_rank"]["get_rewards"], array({1}));
  EXPECT_EQ(w.state()["diamond"].asInt(), 200) << "50 diamonds a day";
  engine::LogCapture capture;
  EXPECT_NE(take().status, 0);
  EXPECT_EQ(w.state()["diamond"].asInt(), 200);
}

TEST(ChatRules, AClientPollingRarelyPagesThroughEveryMessageNewestFirst) {
  RulesWorld w;
  const std::string bob = w.join("bob");
  auto first = w.act("chat.send_to_world", object({{"message", "0"}, {"latest_message_id", 0}}));
  ASSERT_EQ(first.status, 0) << first.message;
  int latest = first.result["messages"][0]["message_id"].asInt();
  const int oldest = latest;
  // 120 messages do not fit in two pages of 50, so alice needs at least three polls to catch up.
  for (int i = 1; i <= 120; ++i) {
    ASSERT_EQ(
        w.act("chat.send_to_world", object({{"message", std::to_string(i)}, {"latest_message_id", 0}}), bob)
            .status,
        0);
  }
  // The client keeps the first element's id as its latest: every poll
  // must answer newest first, and the next poll must start where it ended.
  std::set<int> seen;
  // The bound of ten polls ends the loop even if the replies stop making progress. An empty
  // message polls without sending, so alice adds nothing to the count.
  for (int poll = 0; poll < 10 && seen.size() < 120; ++poll) {
    auto page = w.act("chat.send_to_world", object({{"message", ""}, {"latest_message_id", latest}}));
    ASSERT_EQ(page.status, 0) << page.message;
    const Json::Value& messages = page.result["messages"];
    ASSERT_FALSE(messages.empty());
    EXPECT_LE(messages.size(), 50u);
    for (Json::ArrayIndex i = 0; i < messages.size(); ++i) {
      if (i > 0) EXPECT_GT(messages[i - 1]["message_id"].asInt(), messages[i]["message_id"].asInt());
      seen.insert(messages[i]["message_id"].asInt());
    }
    // The newest id of this page is where the next one starts. A page must therefore hold the
    // oldest unread messages, though listed newest first: if the first poll answered with the
    // newest 50 of 120, latest would jump to the end and 70 would be lost.
    latest = messages[0]["message_id"].asInt();
  }
  EXPECT_EQ(seen.size(), 120u) << "no message between polls is skipped";
  EXPECT_EQ(*seen.begin(), oldest + 1);
  // A window just opened sees the newest page.
  auto fresh = w.act("chat.send_to_world", object({{"latest_message_id", 0}}), bob);
  // A latest id of 0 is a case of its own: it gets the newest 50, whereas a real id gets the page
  // that follows it.
  EXPECT_EQ(fresh.result["messages"].size(), 50u);
  EXPECT_EQ(fresh.result["messages"][0]["message_id"].asInt(), latest);
}

TEST(ChatRules, TheChatKeepsABoundedHistory) {
  // The history is cut to 10 so that 25 sends overflow it. Messages m0 to m14 drop out, leaving
  // m24 at index 0 and m15 at index 9.
  RulesWorld w([](vserver::ServerConfig& c) { c.chatHistory = 10; });
  for (int i = 0; i < 25; ++i) {
    ASSERT_EQ(w.act("chat.send_to_world", object({{"message", "m" + std::to_string(i)}})).status, 0);
  }
  auto all = w.act("chat.send_to_world", object({{"latest_message_id", 0}}));
  ASSERT_EQ(all.result["messages"].size(), 10u);
  EXPECT_EQ(all.result["messages"][0]["message"].asString(), "m24");
  EXPECT_EQ(all.result["messages"][9]["message"].asString(), "m15");
}

TEST(ChatRules, OnlyValidTextOfAtMostAHundredCharactersIsStored) {
  struct Case {
    const char* what;
    std::string message;
    bool raw;  // the bytes go into the request text as they are
    bool stored;
  };
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "字";  // 300 bytes, 100 characters
  // The limit counts characters, not bytes: 300 bytes pass as 100 characters, and one more letter
  // fails. A line feed is stored while an escape byte is refused. The cut character lacks the last
  // of its three bytes, and the overlong one spells "/" in two bytes where UTF-8 allows one.
  const Case cases[] = {
      {"a hundred characters of three bytes", hundred, false, true},
      {"one more", hundred + "a", false, false},
      {"a line break", "第一行\n第二行", false, true},
      {"a control character", "a\x01b", false, false},
      {"an escape sequence", "\x1b[2J", false, false},
      {"raw valid text", "原样", true, true},
      {"a broken byte", "ab\xff", true, false},
      {"a cut character", "a\xe5\xad", true, false},
      {"an overlong encoding", "\xc0\xaf", true, false},
  };
  RulesWorld w;
  const std::string bob = w.join("bob");
  // A request whose message bytes are not re-encoded by a JSON writer.
  auto send = [&](const char* action, const Case& c) {
    Json::Value r(Json::objectValue);
    // The placeholder is plain ASCII, so the JSON writer leaves it alone. Its 9 bytes are then
    // swapped for the message bytes in the finished text, which goes straight to the service; that
    // is why the fields around the action are filled in by hand.
    r["message"] = c.raw ? std::string("@message@") : c.message;
    r["receiver"] = "bob";
    r["latest_message_id"] = 0;
    if (!c.raw) return w.act(action, r).status;
    r["id"] = 0;
    r["action"] = action;
    r["sessionid"] = w.alice;
    r["version"] = "1.2729";
    std::string text = toJson(r);
    text.replace(text.find("@message@"), 9, c.message);
    return parseJson(w.service->handle(text))["status"].asInt();
  };
  engine::LogCapture capture;
  for (const Case& c : cases) {
    for (const char* action : {"chat.send_to_world", "chat.send_to_player"}) {
      // Bob can read both the world chat and alice's private messages, so one reader serves both
      // actions. Three cases are stored per action, far below a page of 50, so the count can still
      // grow by one.
      const Json::Value before = w.act(action, object({{"latest_message_id", 0}}), bob).result["messages"];
      EXPECT_EQ(send(action, c) == 0, c.stored) << c.what << " in " << action;
      const Json::Value seen = w.act(action, object({{"latest_message_id", 0}}), bob).result["messages"];
      ASSERT_EQ(seen.size(), before.size() + (c.stored ? 1 : 0)) << c.what << " in " << action;
      if (c.stored) EXPECT_EQ(seen[0]["message"].asString(), c.message) << c.what << " in " << action;
    }
  }
  // a private message to oneself goes nowhere
  EXPECT_NE(w.act("chat.send_to_player", object({{"message", "自言自语"}, {"receiver", "alice"}})).status, 0);
}
