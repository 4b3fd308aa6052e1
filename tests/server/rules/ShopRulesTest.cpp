#include <gtest/gtest.h>

#include <set>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

TEST(ShopRules, BuyingMarksTheGoodsAndRefreshingMovesToTheNextGroup) {
  RulesWorld w;
  auto buy = w.act("shop.buy_items",
                   object({{"refresh_group", 1}, {"store_name", "normal"}, {"store_ids", array({1})}}));
  ASSERT_EQ(buy.status, 0) << buy.message;
  EXPECT_EQ(buy.result["golds"].asInt(), 900);
  EXPECT_EQ(buy.result["package"]["supply"]["501"]["count"].asInt(), 3);
  EXPECT_EQ(buy.result["buy_items"]["normal"]["buy_ids"], array({1}));
  // bought once only
  EXPECT_NE(w.act("shop.buy_items",
                  object({{"refresh_group", 1}, {"store_name", "normal"}, {"store_ids", array({1})}}))
                .status,
            0);

  // the first refresh of the day is free after a scheduled time, the next costs diamonds
  auto refresh = w.act("shop.refresh_store", object({{"refresh_group", 1}, {"store_name", "normal"}}));
  ASSERT_EQ(refresh.status, 0) << refresh.message;
  EXPECT_EQ(refresh.result["buy_items"]["normal"]["refresh_group"].asInt(), 2);
  EXPECT_EQ(refresh.result["buy_items"]["normal"]["store_ids"], array({3}));
  EXPECT_EQ(refresh.result["buy_items"]["normal"]["buy_ids"], Json::Value(Json::arrayValue));
  EXPECT_EQ(refresh.result["diamond"].asInt(), 100);
  auto paid = w.act("shop.refresh_store", object({{"refresh_group", 2}, {"store_name", "normal"}}));
  ASSERT_EQ(paid.status, 0) << paid.message;
  EXPECT_EQ(paid.result["diamond"].asInt(), 90);
  EXPECT_EQ(paid.result["buy_items"]["normal"]["refresh_group"].asInt(), 1);
}

TEST(ShopRules, TheArenaStoreIsPaidInArenaCoins) {
  RulesWorld w;
  w.edit([](Json::Value& s) { s["pvp_coins"] = 50; });
  auto r = w.act("shop.buy_items",
                 object({{"refresh_group", 1}, {"store_name", "pvp"}, {"store_ids", array({7})}}));
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.result["pvp_coins"].asInt(), 10);
  EXPECT_EQ(r.result["golds"].asInt(), 1000);
}

TEST(ShopRules, ExchangesFollowTheirTablesAndDailyLimits) {
  RulesWorld w;
  auto gold = w.act("shop.buy_golds", object({{"buy_id", 1}}));
  ASSERT_EQ(gold.status, 0) << gold.message;
  EXPECT_EQ(gold.result["golds"].asInt(), 2000);
  EXPECT_EQ(gold.result["diamond"].asInt(), 90);
  EXPECT_EQ(gold.result["buy_golds_count"].asInt(), 1);
  EXPECT_EQ(gold.result["daily_action_reward"]["buy_golds"]["done_count"].asInt(), 1);

  auto energy = w.act("shop.buy_energy");
  ASSERT_EQ(energy.status, 0) << energy.message;
  EXPECT_EQ(energy.result["energy"].asInt(), 110);
  EXPECT_EQ(energy.result["buy_energy_count"].asInt(), 1);
  ASSERT_EQ(w.act("shop.buy_energy").status, 0);  // row 2, 40 diamonds
  EXPECT_NE(w.act("shop.buy_energy").status, 0);  // row 3 needs VIP 1
  EXPECT_EQ(w.state()["buy_energy_count"].asInt(), 2);

  auto sell = w.act("shop.sell_item",
                    object({{"items", array({object({{"id", 501}, {"count", 2}, {"catalog", "supply"}})})}}));
  ASSERT_EQ(sell.status, 0) << sell.message;
  EXPECT_EQ(sell.result["golds"].asInt(), 2010);
  EXPECT_EQ(sell.result["package"]["supply"]["501"]["count"].asInt(), 0);

  auto skill = w.act("shop.buy_skill_point");
  ASSERT_EQ(skill.status, 0) << skill.message;
  EXPECT_EQ(skill.result["skill_point"].asInt(), 20);
  EXPECT_NE(w.act("shop.buy_skill_point").status, 0);  // one a day
}

TEST(ShopRules, TheFreeDrawCoolsDownAndTenDrawsCostTheDiscountedPrice) {
  RulesWorld w;
  auto free = w.act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}}));
  ASSERT_EQ(free.status, 0) << free.message;
  EXPECT_EQ(free.result["golds"].asInt(), 1000);
  EXPECT_EQ(free.result["free_draw_count"].asInt(), 4);
  EXPECT_EQ(free.result["draw"]["normal"]["free_draw_count"].asInt(), 4);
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
  EXPECT_EQ(ten.result["golds"].asInt(), 1000 - 9 * 100);
  ASSERT_EQ(ten.result["rewards"].size(), 10u);
  // every draw's reward lands in the bag (rows: 7001 x1, 7003 x2, 501 x1)
  const Json::Value bag = w.state()["package"];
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
  const Case cases[] = {
      {"unknown store", "shop.buy_items",
       object({{"refresh_group", 1}, {"store_name", "moon"}, {"store_ids", array({1})}})},
      {"stale refresh group", "shop.buy_items",
       object({{"refresh_group", 2}, {"store_name", "normal"}, {"store_ids", array({1})}})},
      {"goods of another store", "shop.buy_items",
       object({{"refresh_group", 1}, {"store_name", "normal"}, {"store_ids", array({7})}})},
      {"goods beyond the gold", "shop.buy_items",
       object({{"refresh_group", 1}, {"store_name", "pvp"}, {"store_ids", array({7})}})},
      {"sell more than owned", "shop.sell_item",
       object({{"items", array({object({{"id", 501}, {"count", 3}})})}})},
      {"sell nothing", "shop.sell_item", object({{"items", Json::Value(Json::arrayValue)}})},
      {"gold row above the VIP level", "shop.buy_golds", object({{"buy_id", 2}})},
      {"unknown gold row", "shop.buy_golds", object({{"buy_id", 9}})},
      {"unknown draw type", "draw.one_draw", object({{"draw_type", "gold"}, {"free_draw", 0}})},
      {"ten diamond draws without the diamonds", "draw.ten_draw", object({{"draw_type", "diamond"}})},
      {"hot draw without the diamonds", "draw.hot_draw", object({})},
  };
  for (const Case& c : cases) {
    RulesWorld w;
    if (std::string(c.what).find("hot draw") != std::string::npos)
      w.edit([](Json::Value& s) { s["diamond"] = 29; });
    const std::string before = RulesWorld::text(w.state());
    engine::LogCapture capture;
    auto r = w.act(c.action, c.request);
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_EQ(RulesWorld::text(w.state()), before) << c.what;
  }
}

TEST(ShopRules, SkillPointsRegenerateToTheirTierLimitAndTheTierSetsThePurchases) {
  RulesWorld w;
  // VIP 4: the tier caps free points at 12 and allows two purchases a day
  w.edit([](Json::Value& s) {
    s["vip_level"] = 4;
    s["skill_point"] = 11;
  });
  w.act("shop.refresh_skill_point");  // the clock starts below the cap
  w.now += 3 * 300;
  auto refreshed = w.act("shop.refresh_skill_point");
  ASSERT_EQ(refreshed.status, 0) << refreshed.message;
  EXPECT_EQ(refreshed.result["skill_point"].asInt(), 12);
  EXPECT_EQ(refreshed.result["skill_point_remain_seconds"].asInt(), 0);
  w.now += 3600;
  EXPECT_EQ(w.act("shop.refresh_skill_point").result["skill_point"].asInt(), 12);

  // purchase 1 is priced by row 1, purchase 2 by row 2; bought points pass the cap
  auto first = w.act("shop.buy_skill_point");
  ASSERT_EQ(first.status, 0) << first.message;
  EXPECT_EQ(first.result["skill_point"].asInt(), 22);
  EXPECT_EQ(first.result["diamond"].asInt(), 70);
  auto second = w.act("shop.buy_skill_point");
  ASSERT_EQ(second.status, 0) << second.message;
  EXPECT_EQ(second.result["skill_point"].asInt(), 37);
  EXPECT_EQ(second.result["diamond"].asInt(), 30);
  EXPECT_EQ(second.result["buy_skill_point_count"].asInt(), 2);
  EXPECT_NE(w.act("shop.buy_skill_point").status, 0);
  EXPECT_EQ(w.state()["skill_point"].asInt(), 37);

  // above the cap nothing regenerates
  w.now += 3600;
  EXPECT_EQ(w.act("shop.refresh_skill_point").result["skill_point"].asInt(), 37);
}
