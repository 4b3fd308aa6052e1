#include <gtest/gtest.h>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

namespace {

// Bob joins after alice and saves an arena team of hero 2.
std::string joinBob(RulesWorld& w) {
  const std::string bob = w.join("bob");
  EXPECT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({2})}}), bob).status, 0);
  return bob;
}

}  // namespace

TEST(ArenaRules, AWinOverABetterRankSwapsTheRanksAndSpendsABattle) {
  RulesWorld w;
  ASSERT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1, 2})}})).status, 0);  // alice: rank 1
  const std::string bob = joinBob(w);                                                        // bob: rank 2
  auto rivals = w.act("pvp.get_rival", {}, bob);
  ASSERT_EQ(rivals.status, 0) << rivals.message;
  ASSERT_EQ(rivals.result["rival_list"].size(), 1u);
  const Json::Value rival = rivals.result["rival_list"][0];
  EXPECT_EQ(rival["username"].asString(), "alice");
  EXPECT_EQ(rival["rank"].asInt(), 1);
  EXPECT_TRUE(rival["heros"].isMember("1"));
  EXPECT_TRUE(rival["heros"].isMember("2"));

  auto end = w.act("pvp.end_battle", object({{"rival_username", "alice"}, {"status", "success"}}), bob);
  ASSERT_EQ(end.status, 0) << end.message;
  EXPECT_EQ(end.result["pvp_info"]["rank"].asInt(), 1);
  EXPECT_EQ(end.result["pvp_info"]["free_battle_count"].asInt(), 4);
  EXPECT_GT(end.result["pvp_info"]["remaining_cooldown_seconds"].asInt(), 0);
  EXPECT_EQ(w.act("pvp.get_my_pvp").result["pvp_info"]["rank"].asInt(), 2);  // alice fell to 2

  // the rank list and the promotion mail follow
  auto top = w.act("pvp.get_top_players");
  ASSERT_EQ(top.result["top_players"].size(), 2u);
  EXPECT_EQ(top.result["top_players"][0]["username"].asString(), "bob");
  auto mail = w.act("email.list", {}, bob);
  EXPECT_EQ(mail.result["user_emails"]["user_emails"]["pvp_upgrade"]["new"].size(), 1u);
}

TEST(ArenaRules, BuyingBattlesAndSkippingTheCoolDownCostDiamonds) {
  RulesWorld w;
  const std::string bob = joinBob(w);
  ASSERT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1})}})).status, 0);
  ASSERT_EQ(w.act("pvp.get_rival", {}, bob).status, 0);
  ASSERT_EQ(w.act("pvp.end_battle", object({{"rival_username", "alice"}, {"status", "failure"}}), bob).status,
            0);
  auto skip = w.act("pvp.cancel_cooldown", {}, bob);
  ASSERT_EQ(skip.status, 0) << skip.message;
  EXPECT_EQ(skip.result["diamond"].asInt(), 80);
  EXPECT_NE(w.act("pvp.cancel_cooldown", {}, bob).status, 0);
  auto buy = w.act("pvp.buy_pvp_points", {}, bob);
  ASSERT_EQ(buy.status, 0) << buy.message;
  EXPECT_EQ(buy.result["free_battle_count"].asInt(), 9);
  EXPECT_EQ(buy.result["diamond"].asInt(), 70);
}

TEST(ArenaRules, ArenaRefusalsLeaveBothPlayersUntouched) {
  RulesWorld w;
  const std::string bob = joinBob(w);
  ASSERT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1})}})).status, 0);
  const std::string aliceBefore = RulesWorld::text(w.state("alice"));
  const std::string bobBefore = RulesWorld::text(w.state("bob"));
  engine::LogCapture capture;
  // not offered yet
  EXPECT_NE(w.act("pvp.end_battle", object({{"rival_username", "alice"}, {"status", "success"}}), bob).status,
            0);
  EXPECT_NE(w.act("pvp.setup_top_heros", object({{"hero_ids", array({9})}}), bob).status, 0);
  EXPECT_NE(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1, 1})}}), bob).status, 0);
  EXPECT_EQ(RulesWorld::text(w.state("alice")), aliceBefore);
  EXPECT_EQ(RulesWorld::text(w.state("bob")), bobBefore);
}

TEST(ExpeditionRules, WoundsCarryOverUntilTheStageIsWonAndAResetClearsThem) {
  RulesWorld w;
  joinBob(w);
  EXPECT_NE(w.act("pve.get_rival", object({{"check_point_id", 2}})).status, 0);  // stage 1 first
  auto rival = w.act("pve.get_rival", object({{"check_point_id", 1}}));
  ASSERT_EQ(rival.status, 0) << rival.message;
  EXPECT_EQ(rival.result["rival"]["username"].asString(), "bob");
  EXPECT_EQ(rival.result["rival"]["heros"]["2"]["hp"].asInt(), -1);

  auto lost =
      w.act("pve.end_battle", object({{"stage_id", 1},
                                      {"status", "failure"},
                                      {"heros", object({{"1", object({{"hp", 0}, {"EP", 300}})}})},
                                      {"stage_heros", object({{"2", object({{"hp", 40}, {"EP", 900}})}})}}));
  ASSERT_EQ(lost.status, 0) << lost.message;
  EXPECT_EQ(lost.result["pve"]["info"]["heros"]["1"]["hp"].asInt(), 0);
  // the rival keeps its wounds; the fallen hero cannot fight again
  auto again = w.act("pve.get_rival", object({{"check_point_id", 1}}));
  EXPECT_EQ(again.result["rival"]["heros"]["2"]["hp"].asInt(), 40);
  EXPECT_EQ(again.result["rival"]["heros"]["2"]["EP"].asInt(), 900);
  {
    engine::LogCapture capture;
    EXPECT_NE(w.act("pve.end_battle", object({{"stage_id", 1},
                                              {"status", "success"},
                                              {"heros", object({{"1", object({{"hp", 10}, {"EP", 0}})}})}}))
                  .status,
              0);
  }
  auto won = w.act("pve.end_battle", object({{"stage_id", 1},
                                             {"status", "success"},
                                             {"heros", object({{"2", object({{"hp", 55}, {"EP", 100}})}})},
                                             {"stage_heros", Json::Value()}}));
  ASSERT_EQ(won.status, 0) << won.message;
  EXPECT_EQ(won.result["golds"].asInt(), 1300);
  EXPECT_EQ(won.result["package"]["supply"]["501"]["count"].asInt(), 3);
  EXPECT_TRUE(won.result["pve"]["info"]["stages"].isMember("1"));
  EXPECT_EQ(won.result["pve"]["info"]["heros"]["2"]["hp"].asInt(), 55);

  auto reset = w.act("pve.reset");
  ASSERT_EQ(reset.status, 0) << reset.message;
  EXPECT_EQ(reset.result["pve"]["remain_reset_count"].asInt(), 0);
  EXPECT_EQ(reset.result["pve"]["info"]["stages"].size(), 0u);
  EXPECT_EQ(reset.result["pve"]["info"]["heros"].size(), 0u);
  EXPECT_NE(w.act("pve.reset").status, 0);
}

TEST(RankingRules, TheDiamondRankingListsTheRichestFirst) {
  RulesWorld w;
  w.join("bob");
  w.edit([](Json::Value& s) { s["diamond"] = 500; }, "bob");
  auto r = w.act("rank.get_diamond_ranking");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.result["ranking_list"].size(), 2u);
  EXPECT_EQ(r.result["ranking_list"][0]["username"].asString(), "bob");
  EXPECT_EQ(r.result["ranking_list"][0]["diamond"].asInt(), 500);
  EXPECT_EQ(r.result["ranking_list"][1]["nickname"].asString(), "alice");
}
