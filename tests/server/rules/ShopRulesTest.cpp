/*
 * Checks the rules of the shop and draw actions by sending requests to a real game service and
 * comparing both the answer and the stored state with sums taken from the configuration rows. Each
 * test, and each case of the table-driven ones, builds its own RulesWorld, so nothing carries over
 * between them. Extra SQL passed to the constructor adapts the configuration before the server
 * starts, while edit puts the player into the wanted situation afterwards. When a test moves the
 * clock by more than a day, it logs alice in again before it sends requests under her session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RulesWorld.h"
#include "engine/base/Console.h"
#include "rules/RuleContext.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

// The clock stands still throughout, so no scheduled restock can fall due and each change of group
// comes from a paid refresh. The normal store has rows 1 and 2 in group 1 and row 3 in group 2.
TEST(ShopRules, BuyingMarksTheGoodsAndAPaidRefreshMovesToTheNextGroup) {
  RulesWorld w;
  auto buy = w.act("shop.buy_items",
                   object({{"refresh_group", 1}, {"store_name", "normal"}, {"store_ids", array({1})}}));
  ASSERT_EQ(buy.status, 0) << buy.message;
  // Row 1 sells one item 501 for 100 gold: 1000 - 100 = 900, and the two supplies alice starts
  // with become three.
  EXPECT_EQ(buy.result["golds"].asInt(), 900);
  EXPECT_EQ(buy.result["package"]["supply"]["501"]["count"].asInt(), 3);
  EXPECT_EQ(buy.result["buy_items"]["normal"]["buy_ids"], array({1}));
  // bought once only
  EXPECT_NE(w.act("shop.buy_items",
                  object({{"refresh_group", 1}, {"store_name", "normal"}, {"store_ids", array({1})}}))
                .status,
            0);

  // asked with the group shown before its scheduled time: answered as it is, for nothing
  auto early = w.act("shop.refresh_store", object({{"refresh_group", 1}, {"store_name", "normal"}}));
  ASSERT_EQ(early.status, 0) << early.message;
  EXPECT_EQ(early.result["buy_items"]["normal"]["refresh_group"].asInt(), 1);
  EXPECT_EQ(early.result["buy_items"]["normal"]["buy_ids"], array({1}));
  EXPECT_EQ(early.result["diamond"].asInt(), 100);

  // a paid refresh asks for the next group and costs refresh_store_diamond
  auto paid = w.act("shop.refresh_store", object({{"refresh_group", 2}, {"store_name", "normal"}}));
  ASSERT_EQ(paid.status, 0) << paid.message;
  EXPECT_EQ(paid.result["diamond"].asInt(), 90);
  EXPECT_EQ(paid.result["buy_items"]["normal"]["refresh_group"].asInt(), 2);
  EXPECT_EQ(paid.result["buy_items"]["normal"]["store_ids"], array({3}));
  // A restock also forgets what was bought, otherwise the goods of a group could not be bought
  // when it comes round again.
  EXPECT_EQ(paid.result["buy_items"]["normal"]["buy_ids"], Json::Value(Json::arrayValue));
  // from the highest group back to the first
  auto wrap = w.act("shop.refresh_store", object({{"refresh_group", 1}, {"store_name", "normal"}}));
  ASSERT_EQ(wrap.status, 0) << wrap.message;
  // Wrapping round is charged like any other paid refresh: 100 - 10 - 10 = 80.
  EXPECT_EQ(wrap.result["diamond"].asInt(), 80);
  EXPECT_EQ(wrap.result["buy_items"]["normal"]["refresh_group"].asInt(), 1);
  EXPECT_EQ(w.state()["buy_items"]["normal"]["refresh_group"].asInt(), 1);
}

// The arena store (two groups here) restocks daily at 18:00:00, the normal
// store at refresh_store_time (09:00:00 and 21:00:00): free, once for every
// scheduled time that has come since the last restock.
TEST(ShopRules, StoresRestockFreeAtTheirScheduledTimes) {
  // The base rows give the arena store group 1 only. A second group is needed to see a restock, as
  // it shows as a change from group 1 to 2.
  const std::string moreGoods = "INSERT INTO normal_store VALUES (10,1,2,0,601,1,0,50);";
  struct Case {
    const char* store;
    // askHour may pass 23; the date helper then carries it into the next day.
    int lastHour, askHour, askMinute, askSecond;  // 2026-01-05, the last restock at lastHour:00:00
    bool free;
  };
  // The first two rows bracket the tolerance for early requests: 120 seconds before the time is
  // refused a restock, 30 seconds before is granted one.
  const Case cases[] = {
      {"pvp", 10, 17, 58, 0, false},  // two minutes early: not yet
      {"pvp", 10, 17, 59, 30, true},  // a clock half a minute ahead is not charged
      {"pvp", 10, 18, 0, 0, true},    // at the time itself
      {"pvp", 10, 19, 0, 0, true},    // any time later that day
      {"pvp", 18, 23, 0, 0, false},   // once a day
      {"normal", 10, 20, 58, 0, false},  {"normal", 10, 21, 0, 0, true},
      {"normal", 21, 23, 59, 59, false}, {"normal", 21, 33, 0, 0, true},  // the next morning's 09:00:00
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.store) + " asked at " + std::to_string(t.askHour) + ":" +
                 std::to_string(t.askMinute) + ":" + std::to_string(t.askSecond));
    RulesWorld w({}, moreGoods);
    w.now = RulesWorld::at(2026, 1, 5, t.askHour, t.askMinute, t.askSecond);
    // The login has to come before the edit. It restocks whatever is due by itself, so in the
    // other order it would use up the restock that the request below is meant to show.
    w.relogin();
    w.edit([&](Json::Value& s) {
      s["private"]["stores"][t.store] =
          static_cast<Json::Int64>(RulesWorld::at(2026, 1, 5, t.lastHour, 0, 0));
      s["buy_items"][t.store]["refresh_group"] = 1;
      // These are the goods of group 1 in each store: row 7 for the arena, rows 1 and 2 for the
      // normal store.
      s["buy_items"][t.store]["store_ids"] = std::string(t.store) == "pvp" ? array({7}) : array({1, 2});
    });
    auto r = w.act("shop.refresh_store", object({{"refresh_group", 1}, {"store_name", t.store}}));
    ASSERT_EQ(r.status, 0) << r.message;
    EXPECT_EQ(r.result["buy_items"][t.store]["refresh_group"].asInt(), t.free ? 2 : 1);
    EXPECT_EQ(r.result["diamond"].asInt(), 100) << "a restock asked with the group shown never costs";
    // right after, nothing more is due
    auto again =
        w.act("shop.refresh_store", object({{"refresh_group", t.free ? 2 : 1}, {"store_name", t.store}}));
    // The first request must have recorded its restock. This matters most for the one granted at
    // 17:59:30, where 18:00:00 is still to come and must not count a second time.
    ASSERT_EQ(again.status, 0) << again.message;
    EXPECT_EQ(again.result["buy_items"][t.store]["refresh_group"].asInt(), t.free ? 2 : 1);
  }
}

TEST(ShopRules, TheLoginShowsAReturningPlayersDayAndStoresAsOfNow) {
  RulesWorld w({}, "INSERT INTO normal_store VALUES (10,1,2,0,601,1,0,50);");
  // Leaves the player as she might have been on the 5th at 10:00, with two gold purchases made and
  // no free draws left, so that a daily reset shows in both counters.
  w.edit([](Json::Value& s) {
    s["private"]["day"] = "2026-01-05";
    for (const char* store : {"normal", "pvp", "pve", "vip"})
      s["private"]["stores"][store] = static_cast<Json::Int64>(RulesWorld::at(2026, 1, 5, 10, 0, 0));
    s["buy_golds_count"] = 2;
    s["draw"]["normal"]["free_draw_count"] = 0;
  });
  w.now = RulesWorld::at(2026, 1, 6, 8, 0, 0);  // after 18:00 and 21:00, before 09:00
  // The request is made directly because relogin keeps only the session id, and this test needs
  // the whole answer.
  Json::Value login = call(*w.service, "user.login", credentials("alice", "secret1"));
  ASSERT_EQ(login["status"].asInt(), 0);
  const Json::Value& stores = login["result"]["buy_items"];
  // Since 10:00 on the 5th the normal store has passed 21:00:00 and the arena store 18:00:00. With
  // two groups in each store, a second restock would lead back to group 1, so 2 proves exactly
  // one.
  EXPECT_EQ(stores["normal"]["refresh_group"].asInt(), 2) << "one restock for the two times passed";
  EXPECT_EQ(stores["normal"]["store_ids"], array({3}));
  EXPECT_EQ(stores["pvp"]["refresh_group"].asInt(), 2);
  // The restock made at login is saved, not just shown in the answer.
  EXPECT_EQ(w.state()["buy_items"]["pvp"]["refresh_group"].asInt(), 2);
  EXPECT_EQ(login["result"]["buy_golds_count"].asInt(), 0) << "a new day";
  EXPECT_EQ(login["result"]["draw"]["normal"]["free_draw_count"].asInt(), 5);
  EXPECT_FALSE(login["result"].isMember("private"));
}

// Row 7 costs 40, so 50 coins become 10. Its currency_type is 0, the same as goods paid in gold in
// the normal store, so here it is the store that decides the currency and the gold stays at 1000.
TEST(ShopRules, TheArenaStoreIsPaidInArenaCoins) {
  RulesWorld w;
  w.edit([](Json::Value& s) { s["pvp_coins"] = 50; });
  auto r = w.act("shop.buy_items",
                 object({{"refresh_group", 1}, {"store_name", "pvp"}, {"store_ids", array({7})}}));
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.result["pvp_coins"].asInt(), 10);
  EXPECT_EQ(r.result["golds"].asInt(), 1000);
}

// The purchases share one purse of 100 diamonds, so their order and prices matter: 20 and 40 for
// energy leave 40, and 30 for skill points leaves 10.
TEST(ShopRules, ExchangesFollowTheirTablesAndDailyLimits) {
  RulesWorld w;
  auto energy = w.act("shop.buy_energy");
  ASSERT_EQ(energy.status, 0) << energy.message;
  // Row 1 adds 60 to the starting 50, which is above the uplimit of 60 that user_level gives level
  // 1; bought energy is not cut off there.
  EXPECT_EQ(energy.result["energy"].asInt(), 110);
  EXPECT_EQ(energy.result["buy_energy_count"].asInt(), 1);
  ASSERT_EQ(w.act("shop.buy_energy").status, 0);  // row 2, 40 diamonds
  EXPECT_NE(w.act("shop.buy_energy").status, 0);  // row 3 needs VIP 1
  EXPECT_EQ(w.state()["buy_energy_count"].asInt(), 2);

  auto sell = w.act("shop.sell_item",
                    object({{"items", array({object({{"id", 501}, {"count", 2}, {"catalog", "supply"}})})}}));
  ASSERT_EQ(sell.status, 0) << sell.message;
  // Item 501 has a price of 5, so two bring 10 gold.
  EXPECT_EQ(sell.result["golds"].asInt(), 1010);
  EXPECT_EQ(sell.result["package"]["supply"]["501"]["count"].asInt(), 0);

  auto skill = w.act("shop.buy_skill_point");
  ASSERT_EQ(skill.status, 0) << skill.message;
  EXPECT_EQ(skill.result["skill_point"].asInt(), 20);
  EXPECT_NE(w.act("shop.buy_skill_point").status, 0);  // one a day
}

// buy_gold here: row 1 (VIP 0's limit 2) and row 2 cost 10 and 20 diamonds
// for 1000 and 3000 gold, group 1; row 3 (VIP 2's limit 9) is group 2.
TEST(ShopRules, GoldPurchasesRunFromTheNextOneWithinTheLimitAndTheGroup) {
  struct Case {
    const char* what;
    // `made` is the number of gold purchases already made that day. `buyId` is the number of the
    // last purchase wanted, so one request covers made + 1 up to buyId.
    int vip, made, diamonds, buyId;
    bool ok;
    int gold, spent;
  };
  // "Two at once" adds up rows 1 and 2: 1000 + 3000 = 4000 gold for 10 + 20 = 30 diamonds. With 29
  // diamonds the whole request is refused, although the first purchase alone could be paid. VIP 2
  // may buy nine times, so "across two groups" fails because of the group and not the limit.
  const Case cases[] = {
      {"the next purchase", 0, 0, 100, 1, true, 1000, 10},
      {"two at once", 0, 0, 100, 2, true, 4000, 30},
      {"the second after the first", 0, 1, 100, 2, true, 3000, 20},
      {"beyond the day's limit", 0, 0, 100, 3, false, 0, 0},
      {"across two groups", 2, 0, 100, 3, false, 0, 0},
      {"the last of the group", 2, 1, 100, 2, true, 3000, 20},
      {"one made already", 0, 1, 100, 1, false, 0, 0},
      {"diamonds for one of two", 0, 0, 29, 2, false, 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    RulesWorld w({}, "INSERT INTO buy_gold VALUES (3,2,2,9,30,5000);");
    w.edit([&](Json::Value& s) {
      s["vip_level"] = t.vip;
      s["buy_golds_count"] = t.made;
      s["diamond"] = t.diamonds;
      // This matches the day of `now`. With an older day the request would open a new one and set
      // the purchase count back to 0.
      s["private"]["day"] = "2026-01-01";
    });
    engine::LogCapture capture;
    auto r = w.act("shop.buy_golds", object({{"buy_id", t.buyId}}));
    const Json::Value s = w.state();
    // A refusal is all or nothing: neither the count nor the diamonds may move.
    if (!t.ok) {
      EXPECT_NE(r.status, 0);
      EXPECT_EQ(s["buy_golds_count"].asInt(), t.made);
      EXPECT_EQ(s["diamond"].asInt(), t.diamonds);
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.message;
    EXPECT_EQ(r.result["golds"].asInt(), 1000 + t.gold);
    EXPECT_EQ(r.result["diamond"].asInt(), t.diamonds - t.spent);
    EXPECT_EQ(r.result["buy_golds_count"].asInt(), t.buyId);
    // The daily task counts purchases, not requests, so buying two at once adds 2.
    EXPECT_EQ(r.result["daily_action_reward"]["buy_golds"]["done_count"].asInt(), t.buyId - t.made);
    EXPECT_EQ(s["golds"].asInt(), 1000 + t.gold);
  }
}

TEST(ShopRules, TenDrawsCostTheIntegerPartOfTheFactorTimesTenSinglePrices) {
  struct Case {
    const char* factor;
    int singles;
  };
  // 0.85 times ten is 8.5 and is cut to 8, which gives 5000 - 800 = 4200 gold. 0.9 and 0.7 have no
  // exact binary form, yet must still come to 9 and 7 and not one less.
  for (const Case& t : {Case{"0.9", 9}, Case{"0.85", 8}, Case{"1.0", 10}, Case{"0.7", 7}}) {
    SCOPED_TRACE(t.factor);
    RulesWorld w(
        {}, std::string("UPDATE game_config SET value='") + t.factor + "' WHERE key='ten_draw_discount';");
    w.edit([](Json::Value& s) { s["golds"] = 5000; });
    auto ten = w.act("draw.ten_draw", object({{"draw_type", "normal"}}));
    ASSERT_EQ(ten.status, 0) << ten.message;
    EXPECT_EQ(ten.result["golds"].asInt(), 5000 - t.singles * 100);
  }
}

// luck_draw_gold_seconds is 600 here; the second of the draw itself counts.
TEST(ShopRules, AFreeDrawComesOneSecondBeforeItsCoolDownHasFullyPassed) {
  struct Case {
    int since;
    bool free;
  };
  // 598 and 599 seconds bracket the limit, one second short of the configured 600.
  for (const Case& t : {Case{598, false}, Case{599, true}, Case{600, true}}) {
    SCOPED_TRACE(t.since);
    RulesWorld w;
    w.edit([&](Json::Value& s) {
      s["private"]["draw_time"]["normal"] = static_cast<Json::Int64>(w.now - t.since);
      // Starting from 3 and not from the daily 5 lets a used draw (2) be told from a daily reset.
      // Storing the current day below prevents that reset.
      s["draw"]["normal"]["free_draw_count"] = 3;
      s["private"]["day"] = "2026-01-01";
    });
    engine::LogCapture capture;
    auto r = w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}}));
    EXPECT_EQ(r.status == 0, t.free) << r.message;
    const Json::Value s = w.state();
    EXPECT_EQ(s["draw"]["normal"]["free_draw_count"].asInt(), t.free ? 2 : 3);
    // A refused draw must leave the stamp alone, or each early attempt would push the next free
    // draw further away.
    EXPECT_EQ(s["private"]["draw_time"]["normal"].asInt64(), t.free ? w.now : w.now - t.since);
    // The gold also stays the same on a refusal, so an early free draw is not turned into a paid
    // one.
    EXPECT_EQ(s["golds"].asInt(), 1000);
  }
}

TEST(ShopRules, OnlyAFreeDrawRestartsTheCoolDown) {
  RulesWorld w;
  ASSERT_EQ(w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}})).status, 0);
  const Json::Int64 stamp = w.state()["private"]["draw_time"]["normal"].asInt64();
  // Half the cool-down has passed, so a free draw would still be refused while a paid one goes
  // through for 100 gold.
  w.now += 300;
  auto paid = w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 0}}));
  ASSERT_EQ(paid.status, 0) << paid.message;
  EXPECT_EQ(paid.result["golds"].asInt(), 900);
  EXPECT_EQ(w.state()["private"]["draw_time"]["normal"].asInt64(), stamp);
  EXPECT_EQ(paid.result["draw"]["normal"]["last_draw_datetime"].asString(), rules::dateTimeText(stamp));
  // 300 + 299 = 599 seconds since the free draw but only 299 since the paid one. Had the paid draw
  // restarted the cool-down, this request would be refused.
  w.now += 299;  // 599 s after the free draw
  EXPECT_EQ(w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}})).status, 0);
}

// Pools here: gold draws rows 1 and 2 (row 2 three times as likely), diamond
// draws row 3; row 4 has no weight and never comes.
TEST(ShopRules, ASeededServerRepeatsEachPlayersDrawsFromTheDrawTypesPool) {
  // The base table has neither a draw_type nor a weight column, so both are added here. Row 3 gets
  // a type but its weight stays NULL, and the diamond draws still return it.
  const std::string pools =
      "ALTER TABLE luck_draw ADD COLUMN draw_type TEXT; ALTER TABLE luck_draw ADD COLUMN weight INTEGER;"
      "UPDATE luck_draw SET draw_type='normal', weight=1 WHERE id=1;"
      "UPDATE luck_draw SET draw_type='normal', weight=3 WHERE id=2;"
      "UPDATE luck_draw SET draw_type='diamond' WHERE id=3;"
      "INSERT INTO luck_draw VALUES (4,4,7001,9,'normal',0);";
  auto seeded = [](vserver::ServerConfig& c) { c.drawSeed = 20150307; };
  auto play = [&](RulesWorld& w) {
    // The starting purse would not last: three ten-draws cost 2700 gold and three diamond draws
    // 150 diamonds. Setting both amounts here also evens out the gold purchase made in the second
    // world.
    w.edit([](Json::Value& s) {
      s["golds"] = 100000;
      s["diamond"] = 10000;
    });
    std::vector<int> normal, diamond;
    for (int round = 0; round < 3; ++round) {
      auto ten = w.act("draw.ten_draw", object({{"draw_type", "normal"}}));
      EXPECT_EQ(ten.status, 0) << ten.message;
      for (const Json::Value& id : ten.result["rewards"]) normal.push_back(id.asInt());
      auto one = w.act("draw.one_draw", object({{"draw_type", "diamond"}, {"free_draw", 0}}));
      EXPECT_EQ(one.status, 0) << one.message;
      diamond.push_back(one.result["reward"].asInt());
    }
    return std::make_pair(normal, diamond);
  };
  RulesWorld first(seeded, pools);
  RulesWorld second(seeded, pools);
  const auto a = play(first);
  // other requests between the draws change nothing
  second.act("shop.buy_golds", object({{"buy_id", 1}}));
  const auto b = play(second);
  // Equal lists mean that the draws depend on the seed and not on how many requests came before.
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.first.size(), 30u);
  const int twos = static_cast<int>(std::count(a.first.begin(), a.first.end(), 2));
  for (int id : a.first) EXPECT_TRUE(id == 1 || id == 2) << id;
  // Weights of 1 and 3 make 22 or 23 of 30 draws likely. The seed is fixed, so the count does not
  // vary from run to run.
  EXPECT_GT(twos, 15) << "row 2 weighs three times row 1";
  EXPECT_EQ(a.second, std::vector<int>({3, 3, 3}));
}

// The guide heroes here are 1, 3 and 2; alice owns 1 and 2.
TEST(ShopRules, TheGuidesDrawsGiveGuideHeroesOneAndTwoOnceUntilStageTwoIsSaved) {
  // The entries hold the hero ids times 1000. Counted from 0 they are heroes 1, 3 and 2, so
  // newbee1 gives entry 1 (hero 3) and newbee2 entry 2 (hero 2).
  RulesWorld w({}, "UPDATE user_guide SET heros='1000,3000,2000';");
  w.edit([](Json::Value& s) { s["guide_complete_stage"] = 1; });
  auto first = w.act("draw.one_draw", object({{"draw_type", "newbee1"}, {"free_draw", 0}}));
  ASSERT_EQ(first.status, 0) << first.message;
  EXPECT_EQ(first.result["heros"]["3"]["id"].asInt(), 3);
  EXPECT_EQ(first.result["golds"].asInt(), 1000) << "free";
  ASSERT_TRUE(w.state()["heros"].isMember("3"));
  // The text of the whole state is kept, so the repeated draw below is checked for side effects
  // anywhere, not just among the heroes.
  const std::string afterFirst = RulesWorld::text(w.state());
  // asked again (a guide resumed after a restart): the same hero, nothing changes
  auto again = w.act("draw.one_draw", object({{"draw_type", "newbee1"}, {"free_draw", 0}}));
  ASSERT_EQ(again.status, 0) << again.message;
  EXPECT_EQ(again.result["heros"]["3"]["id"].asInt(), 3);
  EXPECT_EQ(RulesWorld::text(w.state()), afterFirst);

  auto second = w.act("draw.one_draw", object({{"draw_type", "newbee2"}, {"free_draw", 0}}));
  ASSERT_EQ(second.status, 0) << second.message;
  EXPECT_EQ(second.result["heros"]["2"]["id"].asInt(), 2) << "a guide hero owned already stays as it is";
  // Hero 3 is the one addition to heroes 1 and 2; drawing hero 2 again adds no entry.
  EXPECT_EQ(w.state()["heros"].size(), 3u);

  // Once stage 2 is saved the same draw that was repeated freely above is refused.
  ASSERT_EQ(w.act("user.guide_complete_stage", object({{"stage", 2}})).status, 0);
  engine::LogCapture capture;
  EXPECT_NE(w.act("draw.one_draw", object({{"draw_type", "newbee1"}, {"free_draw", 0}})).status, 0);
}

// vip_luck_draw here: row i holds fragment 7100 + i for i = 1 ... 21; the
// week's hot fragment is 7003.
TEST(ShopRules, TheHotDrawGivesOneOfTheFragmentsItsPanelShowsThatDay) {
  // 21 rows make three for each day of the week. The new fragments need item rows as well, with
  // type 4 like the fragments in the base table.
  std::string rows = "DELETE FROM vip_luck_draw;";
  for (int i = 1; i <= 21; ++i) {
    rows += "INSERT INTO item VALUES (" + std::to_string(7100 + i) + ",4,1,0,0);";
    rows += "INSERT INTO vip_luck_draw VALUES (" + std::to_string(i) + "," + std::to_string(7100 + i) + ");";
  }
  struct Case {
    int day;  // January 2026: the 5th is a Monday
    std::set<int> fragments;
  };
  // Monday takes rows 1 to 3, Saturday, five days on, rows 16 to 18, and Sunday rows 19 to 21, so
  // the week starts on Monday. Fragment 7003 belongs to each day.
  const Case cases[] = {
      {5, {7003, 7101, 7102, 7103}}, {10, {7003, 7116, 7117, 7118}}, {11, {7003, 7119, 7120, 7121}}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.day);
    RulesWorld w([](vserver::ServerConfig& c) { c.drawSeed = 5; }, rows);
    w.now = RulesWorld::at(2026, 1, t.day, 12, 0, 0);
    w.relogin();
    // Forty draws at 30 diamonds cost 1200, far more than the starting 100.
    w.edit([](Json::Value& s) { s["diamond"] = 3000; });
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
      auto r = w.act("draw.hot_draw");
      ASSERT_EQ(r.status, 0) << r.message;
      seen.insert(r.result["reward"]["item_id"].asInt());
    }
    // Comparing the sets checks both sides: nothing outside the day's four fragments came, and
    // each of the four did come. The fixed seed keeps this from failing by chance.
    EXPECT_EQ(seen, t.fragments);
  }
}

TEST(ShopRules, TheFreeDrawCoolsDownAndTenDrawsCostTheDiscountedPrice) {
  RulesWorld w;
  auto free = w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}}));
  ASSERT_EQ(free.status, 0) << free.message;
  EXPECT_EQ(free.result["golds"].asInt(), 1000);
  EXPECT_EQ(free.result["free_draw_count"].asInt(), 4);
  EXPECT_EQ(free.result["draw"]["normal"]["free_draw_count"].asInt(), 4);
  // The reward is the id of a luck_draw row. Without a draw_type column a gold draw can give any
  // of the three rows, including row 3.
  const int reward = free.result["reward"].asInt();
  EXPECT_TRUE(reward >= 1 && reward <= 3) << reward;
  EXPECT_EQ(free.result["daily_action_reward"]["draw"]["done_count"].asInt(), 1);
  // cooling down
  EXPECT_NE(w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}})).status, 0);
  w.now += 600;
  EXPECT_EQ(w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}})).status, 0);

  auto paid = w.act("draw.one_draw", object({{"draw_type", "diamond"}, {"free_draw", 0}}));
  ASSERT_EQ(paid.status, 0) << paid.message;
  EXPECT_EQ(paid.result["diamond"].asInt(), 50);

  auto ten = w.act("draw.ten_draw", object({{"draw_type", "normal"}}));
  ASSERT_EQ(ten.status, 0) << ten.message;
  // The two free draws and the diamond draw cost no gold, so all 1000 are still there; ten draws
  // at factor 0.9 take 900.
  EXPECT_EQ(ten.result["golds"].asInt(), 1000 - 9 * 100);
  ASSERT_EQ(ten.result["rewards"].size(), 10u);
  // every draw's reward lands in the bag (rows: 7001 x1, 7003 x2, 501 x1)
  const Json::Value bag = w.state()["package"];
  // Each draw adds exactly one to this sum, as row 2 gives two of 7003 and is halved. The thirteen
  // are two free draws, one diamond draw and the ten-draw.
  int total = bag["hero_broken"]["7001"]["count"].asInt() + bag["hero_broken"]["7003"]["count"].asInt() / 2 +
              bag["supply"]["501"]["count"].asInt();
  EXPECT_EQ(total, 12 + 2 + 13) << "twelve starting fragments, two starting supplies, thirteen draws";
}

TEST(ShopRules, RefusalsLeaveTheStoredStateUntouched) {
  struct Case {
    const char* what;
    const char* action;
    Json::Value request;
  };
  // Most cases fail on the starting stock: three of item 501 when two are owned, or 450 diamonds
  // for ten draws when there are 100. The case "goods beyond the gold" asks for row 7, whose price
  // of 40 is due in arena coins.
  const Case cases[] = {
      {"unknown store", "shop.buy_items",
       object({{"refresh_group", 1}, {"store_name", "moon"}, {"store_ids", array({1})}})},
      {"buy with a stale refresh group", "shop.buy_items",
       object({{"refresh_group", 2}, {"store_name", "normal"}, {"store_ids", array({1})}})},
      {"goods of another store", "shop.buy_items",
       object({{"refresh_group", 1}, {"store_name", "normal"}, {"store_ids", array({7})}})},
      {"goods beyond the gold", "shop.buy_items",
       object({{"refresh_group", 1}, {"store_name", "pvp"}, {"store_ids", array({7})}})},
      {"sell more than owned", "shop.sell_item",
       object({{"items", array({object({{"id", 501}, {"count", 3}})})}})},
      {"sell nothing", "shop.sell_item", object({{"items", Json::Value(Json::arrayValue)}})},
      {"gold purchase beyond the day's limit", "shop.buy_golds", object({{"buy_id", 3}})},
      {"gold purchase made already", "shop.buy_golds", object({{"buy_id", 0}})},
      {"unknown draw type", "draw.one_draw", object({{"draw_type", "gold"}, {"free_draw", 0}})},
      {"ten diamond draws without the diamonds", "draw.ten_draw", object({{"draw_type", "diamond"}})},
      {"hot draw without the diamonds", "draw.hot_draw", object({})},
  };
  for (const Case& c : cases) {
    RulesWorld w;
    // The case is picked out by its label, so renaming it would leave 100 diamonds and let the
    // draw succeed. 29 is one short of the price of 30.
    if (std::string(c.what).find("hot draw") != std::string::npos)
      w.edit([](Json::Value& s) { s["diamond"] = 29; });
    // Taken after the edit above, so that only the request itself can make a difference.
    const std::string before = RulesWorld::text(w.state());
    engine::LogCapture capture;
    auto r = w.act(c.action, c.request);
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_EQ(RulesWorld::text(w.state()), before) << c.what;
  }
}
