#include <gtest/gtest.h>

#include <array>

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

// --- expedition ---------------------------------------------------------------

namespace {

// One side of an end-battle report: {"<id>": {"hp", "EP"}}.
Json::Value units(std::initializer_list<std::array<int, 3>> list) {
  Json::Value v(Json::objectValue);
  for (const auto& u : list) v[std::to_string(u[0])] = object({{"hp", u[1]}, {"EP", u[2]}});
  return v;
}

Json::Value endBattle(int stage, const char* status, const Json::Value& heros,
                      const Json::Value& stageHeros) {
  return object({{"stage_id", stage}, {"status", status}, {"heros", heros}, {"stage_heros", stageHeros}});
}

// Bob (heroes 1 and 2, 520 and 410 hit points) is every stage's rival.
void joinRivalBob(RulesWorld& w) {
  const std::string bob = w.join("bob");
  EXPECT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1, 2})}}), bob).status, 0);
}

}  // namespace

TEST(ExpeditionRules, WoundsCarryOverBothWaysUntilTheStageIsWonAndAResetClearsThem) {
  RulesWorld w;
  joinRivalBob(w);
  EXPECT_NE(w.act("pve.get_rival", object({{"check_point_id", 2}})).status, 0);  // stage 1 first
  auto rival = w.act("pve.get_rival", object({{"check_point_id", 1}}));
  ASSERT_EQ(rival.status, 0) << rival.message;
  EXPECT_EQ(rival.result["rival"]["username"].asString(), "bob");
  EXPECT_EQ(rival.result["rival"]["heros"]["2"]["hp"].asInt(), -1);

  auto lost = w.act("pve.end_battle",
                    endBattle(1, "failure", units({{1, 0, 300}}), units({{1, 0, 0}, {2, 40, 900}})));
  ASSERT_EQ(lost.status, 0) << lost.message;
  EXPECT_EQ(lost.result["pve"]["info"]["heros"]["1"]["hp"].asInt(), 0);
  // the fought stage is listed with the enemy's wounds, and stays the one to fight
  const Json::Value fought = lost.result["pve"]["info"]["stages"]["1"];
  EXPECT_EQ(fought["heros"]["2"]["hp"].asInt(), 40);
  EXPECT_EQ(fought["heros"]["1"]["hp"].asInt(), 0);
  EXPECT_NE(w.act("pve.get_rival", object({{"check_point_id", 2}})).status, 0);
  auto again = w.act("pve.get_rival", object({{"check_point_id", 1}}));
  EXPECT_EQ(again.result["rival"]["heros"]["2"]["hp"].asInt(), 40);
  EXPECT_EQ(again.result["rival"]["heros"]["2"]["EP"].asInt(), 900);

  // hero 1 fell; hero 2 finishes bob's last hero (the fallen one stays at 0)
  auto won = w.act("pve.end_battle", endBattle(1, "success", units({{2, 55, 100}}), units({{2, 0, 0}})));
  ASSERT_EQ(won.status, 0) << won.message;
  EXPECT_EQ(won.result["golds"].asInt(), 1300);
  EXPECT_EQ(won.result["package"]["supply"]["501"]["count"].asInt(), 3);
  EXPECT_EQ(won.result["pve"]["info"]["heros"]["2"]["hp"].asInt(), 55);
  EXPECT_EQ(won.result["pve"]["info"]["stages"]["1"]["heros"]["2"]["hp"].asInt(), 0);
  // a passed stage shows its rival as it was left; the next one opens
  auto passed = w.act("pve.get_rival", object({{"check_point_id", 1}}));
  ASSERT_EQ(passed.status, 0) << passed.message;
  EXPECT_EQ(passed.result["rival"]["heros"]["1"]["hp"].asInt(), 0);
  auto next = w.act("pve.get_rival", object({{"check_point_id", 2}}));
  ASSERT_EQ(next.status, 0) << next.message;
  EXPECT_EQ(next.result["rival"]["heros"]["2"]["hp"].asInt(), -1) << "a new stage's rival is unhurt";

  auto reset = w.act("pve.reset");
  ASSERT_EQ(reset.status, 0) << reset.message;
  EXPECT_EQ(reset.result["pve"]["remain_reset_count"].asInt(), 0);
  EXPECT_EQ(reset.result["pve"]["info"]["stages"].size(), 0u);
  EXPECT_EQ(reset.result["pve"]["info"]["heros"].size(), 0u);
  {
    engine::LogCapture capture;
    EXPECT_NE(w.act("pve.reset").status, 0) << "one reset a day";
  }
  EXPECT_EQ(
      w.act("pve.get_rival", object({{"check_point_id", 1}})).result["rival"]["heros"]["2"]["hp"].asInt(),
      -1);
}

TEST(ExpeditionRules, AnEndBattleOutsideTheRulesIsRefusedAndChangesNothing) {
  RulesWorld w;
  joinRivalBob(w);
  // alice owns heroes 1 to 6 (3 to 6 not in the small hero table: 1 hit point)
  w.edit([](Json::Value& s) {
    for (int id = 3; id <= 6; ++id) {
      s["heros"][std::to_string(id)] = s["heros"]["2"];
      s["heros"][std::to_string(id)]["id"] = id;
    }
  });
  ASSERT_EQ(w.act("pve.get_rival", object({{"check_point_id", 1}})).status, 0);
  // a first loss: hero 2 fell, so did bob's hero 1
  ASSERT_EQ(
      w.act("pve.end_battle", endBattle(1, "failure", units({{2, 0, 0}}), units({{1, 0, 0}, {2, 400, 10}})))
          .status,
      0);
  struct Case {
    const char* what;
    Json::Value request;
  };
  const Json::Value aliveEnemy = units({{2, 30, 0}});
  const Case cases[] = {
      {"a stage that is not open", endBattle(2, "failure", units({{1, 10, 0}}), aliveEnemy)},
      {"an unknown status", endBattle(1, "draw", units({{1, 10, 0}}), aliveEnemy)},
      {"no hero", endBattle(1, "failure", Json::Value(), aliveEnemy)},
      {"six heroes",
       endBattle(1, "failure", units({{1, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {2, 0, 0}}),
                 aliveEnemy)},
      {"a hero not owned", endBattle(1, "failure", units({{9, 10, 0}}), aliveEnemy)},
      {"a hero that fell earlier", endBattle(1, "failure", units({{2, 0, 0}}), aliveEnemy)},
      {"hit points above the maximum", endBattle(1, "failure", units({{1, 521, 0}}), aliveEnemy)},
      {"negative hit points", endBattle(1, "failure", units({{1, -1, 0}}), aliveEnemy)},
      {"energy above 1000", endBattle(1, "failure", units({{1, 10, 1001}}), aliveEnemy)},
      {"negative energy", endBattle(1, "failure", units({{1, 10, -5}}), aliveEnemy)},
      {"hit points as text",
       endBattle(1, "failure", object({{"1", object({{"hp", "10"}, {"EP", 0}})}}), aliveEnemy)},
      {"an enemy that is not the rival's", endBattle(1, "failure", units({{1, 10, 0}}), units({{3, 5, 0}}))},
      {"an enemy above its maximum", endBattle(1, "failure", units({{1, 10, 0}}), units({{2, 411, 0}}))},
      {"a fallen enemy standing again", endBattle(1, "failure", units({{1, 10, 0}}), units({{1, 50, 0}}))},
      {"a win with an enemy standing", endBattle(1, "success", units({{1, 10, 0}}), aliveEnemy)},
      {"a win with an enemy not reported", endBattle(1, "success", units({{1, 10, 0}}), Json::Value())},
      {"a loss with every enemy down", endBattle(1, "failure", units({{1, 10, 0}}), units({{2, 0, 0}}))},
  };
  const std::string before = RulesWorld::text(w.state());
  engine::LogCapture capture;
  for (const Case& c : cases) {
    auto r = w.act("pve.end_battle", c.request);
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_EQ(RulesWorld::text(w.state()), before) << c.what;
  }
  // within the rules the same stage is won
  auto won = w.act("pve.end_battle", endBattle(1, "success", units({{1, 520, 1000}}), units({{2, 0, 0}})));
  EXPECT_EQ(won.status, 0) << won.message;
}

TEST(ExpeditionRules, ARepeatedEndBattleGetsTheStoredReplyAndGrantsNothingTwice) {
  RulesWorld w;
  joinRivalBob(w);
  ASSERT_EQ(w.act("pve.get_rival", object({{"check_point_id", 1}})).status, 0);
  const Json::Value lose = endBattle(1, "failure", units({{1, 0, 200}}), units({{1, 300, 500}}));
  auto lost = w.act("pve.end_battle", lose);
  ASSERT_EQ(lost.status, 0) << lost.message;
  const std::string afterLoss = RulesWorld::text(w.state());
  engine::LogCapture capture;
  auto lostAgain = w.act("pve.end_battle", lose);
  EXPECT_EQ(lostAgain.status, 0);
  EXPECT_EQ(RulesWorld::text(lostAgain.result), RulesWorld::text(lost.result));
  EXPECT_EQ(RulesWorld::text(w.state()), afterLoss);

  const Json::Value win = endBattle(1, "success", units({{2, 100, 0}}), units({{1, 0, 0}, {2, 0, 0}}));
  auto won = w.act("pve.end_battle", win);
  ASSERT_EQ(won.status, 0) << won.message;
  const std::string afterWin = RulesWorld::text(w.state());
  auto wonAgain = w.act("pve.end_battle", win);
  EXPECT_EQ(wonAgain.status, 0);
  EXPECT_EQ(RulesWorld::text(wonAgain.result), RulesWorld::text(won.result));
  EXPECT_EQ(RulesWorld::text(w.state()), afterWin);
  EXPECT_EQ(w.state()["golds"].asInt(), 1300) << "box 1 once";
  EXPECT_TRUE(capture.contains("a repeated report of stage 1"));
  // anything else about stage 1 is refused: it is passed
  EXPECT_NE(
      w.act("pve.end_battle", endBattle(1, "success", units({{2, 99, 0}}), units({{1, 0, 0}, {2, 0, 0}})))
          .status,
      0);
  EXPECT_EQ(w.state()["golds"].asInt(), 1300);
}

TEST(ExpeditionRules, EachStageTakesOneRivalWhenFirstAskedInTurnAmongThePlayers) {
  RulesWorld w;
  joinRivalBob(w);
  const std::string carol = w.join("carol");
  ASSERT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({2})}}), carol).status, 0);
  const std::string first =
      w.act("pve.get_rival", object({{"check_point_id", 1}})).result["rival"]["username"].asString();
  EXPECT_EQ(first, "bob");  // the players with heroes in account order, stage 1 the first
  EXPECT_EQ(w.act("pve.get_rival", object({{"check_point_id", 1}})).result["rival"]["username"].asString(),
            first)
      << "kept once chosen";
  ASSERT_EQ(
      w.act("pve.end_battle", endBattle(1, "success", units({{1, 1, 0}}), units({{1, 0, 0}, {2, 0, 0}})))
          .status,
      0);
  EXPECT_EQ(w.act("pve.get_rival", object({{"check_point_id", 2}})).result["rival"]["username"].asString(),
            "carol");
}

TEST(ExpeditionRules, TheHitPointMaximumCountsTheWornEquipmentWithItsStar) {
  RulesWorld w;
  joinRivalBob(w);
  // hero 1: 520, with 3001 at star 1 (100 x 1.5) and 3011 of colour 0 (30, no star gain)
  w.edit([](Json::Value& s) {
    s["heros"]["1"]["wear"][0] = object({{"id", 3001}, {"star", 1}, {"upgrade_star_remaining", 0}});
    s["heros"]["1"]["wear"][1] = object({{"id", 3011}, {"star", 3}, {"upgrade_star_remaining", 0}});
  });
  ASSERT_EQ(w.act("pve.get_rival", object({{"check_point_id", 1}})).status, 0);
  engine::LogCapture capture;
  const Json::Value enemy = units({{2, 5, 0}});
  EXPECT_NE(w.act("pve.end_battle", endBattle(1, "failure", units({{1, 701, 0}}), enemy)).status, 0);
  auto r = w.act("pve.end_battle", endBattle(1, "failure", units({{1, 700, 0}}), enemy));
  EXPECT_EQ(r.status, 0) << r.message;
}

TEST(ExpeditionRules, AfterTheFifteenthStageNoStageIsOpen) {
  RulesWorld w;
  joinRivalBob(w);
  w.edit([](Json::Value& s) {
    Json::Value stage =
        object({{"username", "bob"}, {"heros", object({{"2", object({{"hp", 0}, {"EP", 0}})}})}});
    for (int k = 1; k <= 15; ++k) s["private"]["pve"]["stages"][std::to_string(k)] = stage;
  });
  engine::LogCapture capture;
  EXPECT_NE(w.act("pve.get_rival", object({{"check_point_id", 16}})).status, 0);
  EXPECT_NE(w.act("pve.end_battle", endBattle(16, "success", units({{1, 1, 0}}), Json::Value())).status, 0);
  EXPECT_EQ(w.act("pve.get_rival", object({{"check_point_id", 15}})).result["rival"]["username"].asString(),
            "bob");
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
