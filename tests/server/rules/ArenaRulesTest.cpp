/*
 * Plays arena, expedition, ranking and mail requests against the game rules and checks both the
 * replies and the stored player state. Except for the bot ladder, which starts its own
 * GameService, the tests build a fresh RulesWorld: w.act sends a request as alice unless a session
 * is passed, while w.edit and w.state reach the stored data directly. Arena ranks are stored from
 * 1 and answered from 0, so one place reads differently in the two views. A battle takes two
 * steps, a get_rival that fixes the opponent and an end_battle that reports the outcome.
 * Cool-downs and new days are reached by adding seconds to w.now.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

namespace {

// Bob joins after alice and saves an arena team of hero 2.
std::string joinBob(RulesWorld& w) {
  // The returned session is what later calls pass to act as bob; leaving it out would act as
  // alice.
  const std::string bob = w.join("bob");
  // EXPECT rather than ASSERT, because a gtest ASSERT returns from the function without a value
  // and cannot be used in a helper that returns a string.
  EXPECT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({2})}}), bob).status, 0);
  return bob;
}

}  // namespace

TEST(ArenaRules, AWinOverABetterRankSwapsTheRanksAndSpendsABattle) {
  RulesWorld w;
  // Ladder places go to players in the order of their first arena request, so alice has to set up
  // before bob joins for his win to have a better rank to take.
  ASSERT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1, 2})}})).status, 0);  // alice: rank 1
  const std::string bob = joinBob(w);                                                        // bob: rank 2
  // The offer has to be fetched before the battle: end_battle refuses an opponent who was not
  // offered to this player.
  auto rivals = w.act("pvp.get_rival", {}, bob);
  ASSERT_EQ(rivals.status, 0) << rivals.message;
  ASSERT_EQ(rivals.result["rival_list"].size(), 1u);
  const Json::Value rival = rivals.result["rival_list"][0];
  EXPECT_EQ(rival["username"].asString(), "alice");
  EXPECT_EQ(rival["rank"].asInt(), 0) << "answered from 0";
  // Heroes are keyed by their id as text, so hero 1 of the saved team is found under "1".
  EXPECT_TRUE(rival["heros"].isMember("1"));
  EXPECT_TRUE(rival["heros"].isMember("2"));

  // Bob holds stored rank 2 and alice 1. The win swaps them, so bob is answered 0 and alice 1, and
  // one of his five free battles is used, leaving 4.
  auto end = w.act("pvp.end_battle", object({{"rival_username", "alice"}, {"status", "success"}}), bob);
  ASSERT_EQ(end.status, 0) << end.message;
  EXPECT_EQ(end.result["pvp_info"]["rank"].asInt(), 0);
  EXPECT_EQ(end.result["pvp_info"]["max_rank"].asInt(), 0);
  EXPECT_EQ(end.result["pvp_info"]["free_battle_count"].asInt(), 4);
  EXPECT_EQ(end.result["pvp_info"]["remaining_cooldown_seconds"].asInt(), 0) << "a win starts no cool-down";
  // The same place as the 0 in the reply, seen in the store where counting starts at 1.
  EXPECT_EQ(w.state("bob")["private"]["pvp"]["rank"].asInt(), 1);
  EXPECT_EQ(w.act("pvp.get_my_pvp").result["pvp_info"]["rank"].asInt(), 1);  // alice fell to the second
  // rank follows the swap but max_rank keeps the best place ever held, so alice now has rank 1 and
  // max_rank 0.
  EXPECT_EQ(w.act("pvp.get_my_pvp").result["pvp_info"]["max_rank"].asInt(), 0) << "her best stays";

  // the rank list and the promotion mail follow
  auto top = w.act("pvp.get_top_players");
  ASSERT_EQ(top.result["top_players"].size(), 2u);
  EXPECT_EQ(top.result["top_players"][0]["username"].asString(), "bob");
  EXPECT_EQ(top.result["top_players"][0]["rank"].asInt(), 0);
  EXPECT_EQ(top.result["top_players"][1]["rank"].asInt(), 1);
  // Mails are grouped by type and then by state. Bob's climb must leave exactly one new mail of
  // type pvp_upgrade.
  auto mail = w.act("email.list", {}, bob);
  EXPECT_EQ(mail.result["user_emails"]["user_emails"]["pvp_upgrade"]["new"].size(), 1u);
}

TEST(ArenaRules, ALossStartsTheCoolDownWhichDiamondsOrTheClockEnd) {
  RulesWorld w;
  // Bob sets up first here and so stands above alice. His loss to a lower player must still leave
  // him at answered rank 0.
  const std::string bob = joinBob(w);
  ASSERT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1})}})).status, 0);
  ASSERT_EQ(w.act("pvp.get_rival", {}, bob).status, 0);
  auto lost = w.act("pvp.end_battle", object({{"rival_username", "alice"}, {"status", "failure"}}), bob);
  ASSERT_EQ(lost.status, 0) << lost.message;
  // The clock has not moved since the battle, so the full 600 seconds remain.
  EXPECT_EQ(lost.result["pvp_info"]["remaining_cooldown_seconds"].asInt(), 600);
  EXPECT_EQ(lost.result["pvp_info"]["rank"].asInt(), 0) << "a loss moves nobody";
  {
    engine::LogCapture capture;
    // Asking for rivals is allowed during the cool-down. Doing it first means the refusal below
    // comes from the cool-down and not from a lacking offer.
    ASSERT_EQ(w.act("pvp.get_rival", {}, bob).status, 0);
    EXPECT_NE(
        w.act("pvp.end_battle", object({{"rival_username", "alice"}, {"status", "success"}}), bob).status, 0)
        << "no battle while cooling down";
  }
  // 600 seconds less the 100 that pass here leaves 500: the remainder is worked out from the clock
  // at the time of the request.
  w.now += 100;
  EXPECT_EQ(w.act("pvp.get_my_pvp", {}, bob).result["pvp_info"]["remaining_cooldown_seconds"].asInt(), 500);

  auto skip = w.act("pvp.cancel_cooldown", {}, bob);
  ASSERT_EQ(skip.status, 0) << skip.message;
  // A new player starts with 100 diamonds and the skip costs 20, which leaves 80 in the reply and
  // in the store.
  EXPECT_EQ(skip.result["diamond"].asInt(), 80);
  EXPECT_EQ(w.state("bob")["diamond"].asInt(), 80);
  EXPECT_EQ(w.act("pvp.get_my_pvp", {}, bob).result["pvp_info"]["remaining_cooldown_seconds"].asInt(), 0);
  {
    engine::LogCapture capture;
    EXPECT_NE(w.act("pvp.cancel_cooldown", {}, bob).status, 0) << "nothing left to cancel";
  }
  // The refused second cancel must not charge: another 20 would show as 60.
  EXPECT_EQ(w.state("bob")["diamond"].asInt(), 80);

  // the next loss cools down again, and the clock ends it by itself
  ASSERT_EQ(w.act("pvp.end_battle", object({{"rival_username", "alice"}, {"status", "failure"}}), bob).status,
            0);
  // Exactly the length of the cool-down, so it has to read 0 at the very second it ends. The loss
  // above needed no new get_rival, since the offer fetched during the first cool-down still held.
  w.now += 600;
  EXPECT_EQ(w.act("pvp.get_my_pvp", {}, bob).result["pvp_info"]["remaining_cooldown_seconds"].asInt(), 0);
  engine::LogCapture capture;
  // A cool-down that ran out counts like one that was cancelled: there is nothing left to pay for.
  EXPECT_NE(w.act("pvp.cancel_cooldown", {}, bob).status, 0);
}

TEST(ArenaRules, BattlePurchasesArePricedByTheirNumberAndAllowedUpToTheVipLevelPlusOne) {
  struct Case {
    // Level plus one is the day's limit, but the price table can end sooner. VIP 0 gets one
    // purchase and VIP 1 two; VIP 6 would be allowed seven, yet stops after two because there is
    // no third price.
    int vip;
    std::vector<int> prices;  // of the purchases that go through, in order; the next one is refused
  };
  // buy_pvp_point holds two rows (10 and 20 diamonds)
  for (const Case& k : {Case{0, {10}}, Case{1, {10, 20}}, Case{6, {10, 20}}}) {
    RulesWorld w;
    w.edit([&](Json::Value& s) { s["vip_level"] = k.vip; });
    // Running totals from a new player's 100 diamonds and 5 battles. At VIP 1 the purchases give
    // 90 diamonds and 10 battles, then 70 and 15.
    int diamonds = 100, battles = 5;
    for (size_t n = 0; n < k.prices.size(); ++n) {
      // Each pass buys once more on the same day, so the price moves on to the next row.
      auto buy = w.act("pvp.buy_pvp_points");
      ASSERT_EQ(buy.status, 0) << "VIP " << k.vip << " purchase " << n + 1 << ": " << buy.message;
      diamonds -= k.prices[n];
      battles += 5;
      EXPECT_EQ(buy.result["diamond"].asInt(), diamonds) << k.vip;
      EXPECT_EQ(buy.result["free_battle_count"].asInt(), battles) << k.vip;
    }
    // Declared after the loop so that it covers the purchase that must fail; the ones before it
    // are expected to go through.
    engine::LogCapture capture;
    EXPECT_NE(w.act("pvp.buy_pvp_points").status, 0) << "VIP " << k.vip;
    // A refused purchase leaves the diamonds alone and is not counted, so buy_count equals the
    // number of prices listed in the case.
    EXPECT_EQ(w.state()["diamond"].asInt(), diamonds);
    EXPECT_EQ(w.act("pvp.get_my_pvp").result["pvp_info"]["buy_count"].asInt(),
              static_cast<int>(k.prices.size()));
  }
}

TEST(ArenaRules, ABattlePurchaseNeedsTheDiamondsAndANewDayStartsTheCountAgain) {
  RulesWorld w;
  // Less than the 10 diamonds of the first purchase, so only the balance stands in the way.
  w.edit([](Json::Value& s) { s["diamond"] = 5; });
  {
    engine::LogCapture capture;
    EXPECT_NE(w.act("pvp.buy_pvp_points").status, 0);
  }
  // Counting the failed attempt would make the next purchase cost 20 instead of 10.
  EXPECT_EQ(w.act("pvp.get_my_pvp").result["pvp_info"]["buy_count"].asInt(), 0);
  w.edit([](Json::Value& s) { s["diamond"] = 100; });
  ASSERT_EQ(w.act("pvp.buy_pvp_points").status, 0);
  // One full day in seconds. The count goes back to 0 and the battles to 5, so the five bought the
  // day before are not carried over.
  w.now += 86400;
  auto next = w.act("pvp.get_my_pvp");
  EXPECT_EQ(next.result["pvp_info"]["buy_count"].asInt(), 0);
  EXPECT_EQ(next.result["pvp_info"]["free_battle_count"].asInt(), 5);
  auto buy = w.act("pvp.buy_pvp_points");
  ASSERT_EQ(buy.status, 0) << buy.message;
  // 100 less 10 on each of the two days is 80. At the second row's price of 20 it would be 70.
  EXPECT_EQ(buy.result["diamond"].asInt(), 80) << "the first purchase of the day again";
}

TEST(ArenaRules, AnEndBattleNeedsAnOfferedRivalABattleLeftAndNoCoolDown) {
  struct Case {
    const char* what;
    // Run after everyone has joined, to bring the world into the state that the case is about;
    // bob's session is passed so that it can act for him.
    std::function<void(RulesWorld&, const std::string& bob)> setUp;
    Json::Value request;
  };
  // The report that would be accepted once alice is offered, so the cases using it differ only in
  // the state they prepare.
  const Json::Value win = object({{"rival_username", "alice"}, {"status", "success"}});
  const std::vector<Case> cases = {
      {"never offered", [](RulesWorld&, const std::string&) {}, win},
      {"another player than the offered ones",
       [](RulesWorld& w, const std::string& bob) { w.act("pvp.get_rival", {}, bob); },
       object({{"rival_username", "carol"}, {"status", "success"}})},
      {"no battle left",
       [](RulesWorld& w, const std::string& bob) {
         // The offer is made first, so that having no battle left is the reason for the refusal.
         w.act("pvp.get_rival", {}, bob);
         w.edit([](Json::Value& s) { s["private"]["pvp"]["free_battle_count"] = 0; }, "bob");
       },
       win},
      {"cooling down",
       [](RulesWorld& w, const std::string& bob) {
         w.act("pvp.get_rival", {}, bob);
         // The cool-down is stored as the moment it ends, not as a length, so 30 seconds are added
         // to the current time.
         w.edit([&](Json::Value& s) { s["private"]["pvp"]["cooldown_until"] = Json::Int64(w.now + 30); },
                "bob");
       },
       win},
      {"an unknown status", [](RulesWorld& w, const std::string& bob) { w.act("pvp.get_rival", {}, bob); },
       object({{"rival_username", "alice"}, {"status", "draw"}})},
  };
  for (const Case& k : cases) {
    RulesWorld w;
    ASSERT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1})}})).status, 0);
    // Carol exists as a player but takes no arena team, which makes her name a real one that bob
    // was not offered.
    w.join("carol");
    const std::string bob = joinBob(w);
    k.setUp(w, bob);
    // Taken after setUp, because the preparations themselves may change the players. From here on
    // a refusal must leave both of them exactly as they are.
    const std::string aliceBefore = RulesWorld::text(w.state("alice"));
    const std::string bobBefore = RulesWorld::text(w.state("bob"));
    engine::LogCapture capture;
    EXPECT_NE(w.act("pvp.end_battle", k.request, bob).status, 0) << k.what;
    // Both sides are compared, since a win would have written to alice as well as to bob.
    EXPECT_EQ(RulesWorld::text(w.state("alice")), aliceBefore) << k.what;
    EXPECT_EQ(RulesWorld::text(w.state("bob")), bobBefore) << k.what;
  }
}

TEST(ArenaRules, RivalsAreTheNearestPlayersWithATeamBestRankFirstAndShowFiveHeroesAtMost) {
  RulesWorld w;
  // Merely asking for the own arena page gives a player a place, so no team has to be saved here.
  ASSERT_EQ(w.act("pvp.get_my_pvp").status, 0);  // alice: rank 1
  std::vector<std::string> sessions;
  for (const char* name : {"bob", "carol", "dave", "erin", "frank"}) {
    sessions.push_back(w.join(name));
    ASSERT_EQ(w.act("pvp.get_my_pvp", {}, sessions.back()).status, 0);  // ranks 2 to 6
  }
  // Carol keeps stored rank 3 but has nobody to fight with, so the lists below must pass over her
  // and reach one player further.
  w.edit([](Json::Value& s) { s["heros"] = Json::Value(Json::objectValue); }, "carol");  // no team
  w.edit(
      [](Json::Value& s) {
        // Copies of hero 1 under new ids. The level equals the id, which makes 5 to 9 the five
        // strongest and easy to check by key.
        for (int id = 3; id <= 9; ++id) {
          s["heros"][std::to_string(id)] = s["heros"]["1"];
          s["heros"][std::to_string(id)]["id"] = id;
          s["heros"][std::to_string(id)]["level"] = id;
        }
      },
      "erin");  // nine heroes, no saved team

  // Keeps the order of the list, so the comparisons check the sorting as well as the choice.
  auto names = [](const Json::Value& list) {
    std::vector<std::string> out;
    for (const Json::Value& p : list) out.push_back(p["username"].asString());
    return out;
  };
  auto frank = w.act("pvp.get_rival", {}, sessions[4]);
  ASSERT_EQ(frank.status, 0) << frank.message;
  // Frank is sixth. Going up from him come erin (5), dave (4) and, with carol skipped, bob (2).
  // That makes three, so alice is not reached, and the answer lists them from the best rank down.
  EXPECT_EQ(names(frank.result["rival_list"]), (std::vector<std::string>{"bob", "dave", "erin"}));
  const Json::Value& erin = frank.result["rival_list"][2];
  EXPECT_EQ(erin["heros"].size(), 5u) << "the five best heroes of a player without a saved team";
  for (const char* id : {"5", "6", "7", "8", "9"}) EXPECT_TRUE(erin["heros"].isMember(id)) << id;

  // Nobody stands above alice, so the three places are filled from below her: bob, dave and erin,
  // again without carol.
  auto best = w.act("pvp.get_rival");
  EXPECT_EQ(names(best.result["rival_list"]), (std::vector<std::string>{"bob", "dave", "erin"}))
      << "the best player is offered those just below";
  auto bob = w.act("pvp.get_rival", {}, sessions[0]);
  // Only alice is above bob, so one rival comes from above and the other two, dave and erin, from
  // below.
  EXPECT_EQ(names(bob.result["rival_list"]), (std::vector<std::string>{"alice", "dave", "erin"}));
  EXPECT_EQ(bob.result["rival_list"][0]["rank"].asInt(), 0);
}

// --- expedition ---------------------------------------------------------------

namespace {

// One side of an end-battle report: {"<id>": {"hp", "EP"}}.
Json::Value units(std::initializer_list<std::array<int, 3>> list) {
  Json::Value v(Json::objectValue);
  // Each triple is id, hit points, energy: {2, 40, 900} becomes "2": {"hp": 40, "EP": 900}.
  for (const auto& u : list) v[std::to_string(u[0])] = object({{"hp", u[1]}, {"EP", u[2]}});
  return v;
}

// heros is the reporting player's side and stageHeros the rival's. Passing Json::Value() for a
// side sends null, which stands for a side that was not reported.
Json::Value endBattle(int stage, const char* status, const Json::Value& heros,
                      const Json::Value& stageHeros) {
  return object({{"stage_id", stage}, {"status", status}, {"heros", heros}, {"stage_heros", stageHeros}});
}

// Bob (heroes 1 and 2, 520 and 410 hit points) is every stage's rival.
void joinRivalBob(RulesWorld& w) {
  // A stage draws its rival from the other players with heroes; with bob as the only one, the turn
  // comes to him at each stage.
  const std::string bob = w.join("bob");
  EXPECT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({1, 2})}}), bob).status, 0);
}

}  // namespace

TEST(ExpeditionRules, WoundsCarryOverBothWaysUntilTheStageIsWonAndAResetClearsThem) {
  RulesWorld w;
  joinRivalBob(w);
  // Stages open one at a time, so the second is refused while the first has not been won.
  EXPECT_NE(w.act("pve.get_rival", object({{"check_point_id", 2}})).status, 0);  // stage 1 first
  auto rival = w.act("pve.get_rival", object({{"check_point_id", 1}}));
  ASSERT_EQ(rival.status, 0) << rival.message;
  EXPECT_EQ(rival.result["rival"]["username"].asString(), "bob");
  // -1 means unhurt. A number from 0 up appears only after a battle has been reported.
  EXPECT_EQ(rival.result["rival"]["heros"]["2"]["hp"].asInt(), -1);

  // Both sides are wounded: alice's hero 1 falls, bob's hero 1 falls and his hero 2 is left with
  // 40 of 410. With one enemy standing, this can only be a loss.
  auto lost = w.act("pve.end_battle",
                    endBattle(1, "failure", units({{1, 0, 300}}), units({{1, 0, 0}, {2, 40, 900}})));
  ASSERT_EQ(lost.status, 0) << lost.message;
  EXPECT_EQ(lost.result["pve"]["info"]["heros"]["1"]["hp"].asInt(), 0);
  // the fought stage is listed with the enemy's wounds, and stays the one to fight
  const Json::Value fought = lost.result["pve"]["info"]["stages"]["1"];
  EXPECT_EQ(fought["heros"]["2"]["hp"].asInt(), 40);
  EXPECT_EQ(fought["heros"]["1"]["hp"].asInt(), 0);
  // A loss stores the wounds but does not pass the stage, so the second one stays shut.
  EXPECT_NE(w.act("pve.get_rival", object({{"check_point_id", 2}})).status, 0);
  auto again = w.act("pve.get_rival", object({{"check_point_id", 1}}));
  EXPECT_EQ(again.result["rival"]["heros"]["2"]["hp"].asInt(), 40);
  EXPECT_EQ(again.result["rival"]["heros"]["2"]["EP"].asInt(), 900);

  // hero 1 fell; hero 2 finishes bob's last hero (the fallen one stays at 0)
  auto won = w.act("pve.end_battle", endBattle(1, "success", units({{2, 55, 100}}), units({{2, 0, 0}})));
  ASSERT_EQ(won.status, 0) << won.message;
  // 1000 gold at the start plus 300 from the stage's reward.
  EXPECT_EQ(won.result["golds"].asInt(), 1300);
  EXPECT_EQ(won.result["package"]["supply"]["501"]["count"].asInt(), 3);
  EXPECT_EQ(won.result["pve"]["info"]["heros"]["2"]["hp"].asInt(), 55);
  // The win reported hero 2 alone; hero 1 was already stored at 0. Reports are laid over the
  // stored wounds, so the whole side counts as down.
  EXPECT_EQ(won.result["pve"]["info"]["stages"]["1"]["heros"]["2"]["hp"].asInt(), 0);
  // a passed stage shows its rival as it was left; the next one opens
  auto passed = w.act("pve.get_rival", object({{"check_point_id", 1}}));
  ASSERT_EQ(passed.status, 0) << passed.message;
  EXPECT_EQ(passed.result["rival"]["heros"]["1"]["hp"].asInt(), 0);
  auto next = w.act("pve.get_rival", object({{"check_point_id", 2}}));
  ASSERT_EQ(next.status, 0) << next.message;
  EXPECT_EQ(next.result["rival"]["heros"]["2"]["hp"].asInt(), -1) << "a new stage's rival is unhurt";

  // The day's only reset empties both the stages and the wounds of the own heroes, which is why
  // hero 1 can fight again afterwards.
  auto reset = w.act("pve.reset");
  ASSERT_EQ(reset.status, 0) << reset.message;
  EXPECT_EQ(reset.result["pve"]["remain_reset_count"].asInt(), 0);
  EXPECT_EQ(reset.result["pve"]["info"]["stages"].size(), 0u);
  EXPECT_EQ(reset.result["pve"]["info"]["heros"].size(), 0u);
  {
    engine::LogCapture capture;
    EXPECT_NE(w.act("pve.reset").status, 0) << "one reset a day";
  }
  // After the reset the first stage is open again and its rival starts unhurt, with none of the
  // earlier wounds kept.
  EXPECT_EQ(
      w.act("pve.get_rival", object({{"check_point_id", 1}})).result["rival"]["heros"]["2"]["hp"].asInt(),
      -1);
}

TEST(ExpeditionRules, AnEndBattleOutsideTheRulesIsRefusedAndChangesNothing) {
  RulesWorld w;
  joinRivalBob(w);
  // alice owns heroes 1 to 6 (3 to 6 not in the small hero table: 1 hit point)
  w.edit([](Json::Value& s) {
    // Gives alice enough heroes for the report with six of them. Each is a copy of hero 2 under
    // its own id.
    for (int id = 3; id <= 6; ++id) {
      s["heros"][std::to_string(id)] = s["heros"]["2"];
      s["heros"][std::to_string(id)]["id"] = id;
    }
  });
  // The stage needs its rival before a battle can be reported, as the enemy's heroes are checked
  // against his.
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
  // Bob's hero 1 is already down, so hero 2 at 30 is the last one standing. This suits a loss and
  // contradicts a win.
  const Json::Value aliveEnemy = units({{2, 30, 0}});
  // The limits are tried one step outside: 521 of 520 hit points, 411 of 410 for the enemy, 1001
  // of 1000 energy. The win that reports no enemy fails because hero 2 is still stored with 400,
  // and the loss with hero 2 at 0 fails because nobody would be left standing.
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
  // One snapshot serves all the cases, since none of them may change anything; a case that did
  // would also spoil those after it.
  const std::string before = RulesWorld::text(w.state());
  engine::LogCapture capture;
  for (const Case& c : cases) {
    auto r = w.act("pve.end_battle", c.request);
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_EQ(RulesWorld::text(w.state()), before) << c.what;
  }
  // within the rules the same stage is won
  auto won = w.act("pve.end_battle", endBattle(1, "success", units({{1, 520, 1000}}), units({{2, 0, 0}})));
  // The win reports exactly 520 hit points and 1000 energy, so the maximums themselves are
  // accepted. It also shows that the refusals left the stage open.
  EXPECT_EQ(won.status, 0) << won.message;
}

TEST(ExpeditionRules, ARepeatedEndBattleGetsTheStoredReplyAndGrantsNothingTwice) {
  RulesWorld w;
  joinRivalBob(w);
  ASSERT_EQ(w.act("pve.get_rival", object({{"check_point_id", 1}})).status, 0);
  // Hero 1 falls in this report. Judged afresh, the same report would be refused for using a
  // fallen hero, so a second success can only come from recognising the repeat.
  const Json::Value lose = endBattle(1, "failure", units({{1, 0, 200}}), units({{1, 300, 500}}));
  auto lost = w.act("pve.end_battle", lose);
  ASSERT_EQ(lost.status, 0) << lost.message;
  const std::string afterLoss = RulesWorld::text(w.state());
  engine::LogCapture capture;
  auto lostAgain = w.act("pve.end_battle", lose);
  EXPECT_EQ(lostAgain.status, 0);
  // The whole reply is compared, not just the status, so a client that lost the first answer gets
  // the same content.
  EXPECT_EQ(RulesWorld::text(lostAgain.result), RulesWorld::text(lost.result));
  EXPECT_EQ(RulesWorld::text(w.state()), afterLoss);

  const Json::Value win = endBattle(1, "success", units({{2, 100, 0}}), units({{1, 0, 0}, {2, 0, 0}}));
  auto won = w.act("pve.end_battle", win);
  ASSERT_EQ(won.status, 0) << won.message;
  const std::string afterWin = RulesWorld::text(w.state());
  // The stage is already passed by now, yet the identical report still has to be answered as
  // before.
  auto wonAgain = w.act("pve.end_battle", win);
  EXPECT_EQ(wonAgain.status, 0);
  EXPECT_EQ(RulesWorld::text(wonAgain.result), RulesWorld::text(won.result));
  EXPECT_EQ(RulesWorld::text(w.state()), afterWin);
  // The starting 1000 plus 300 once; a second grant would show as 1600.
  EXPECT_EQ(w.state()["golds"].asInt(), 1300) << "box 1 once";
  EXPECT_TRUE(capture.contains("a repeated report of stage 1"));
  // anything else about stage 1 is refused: it is passed
  EXPECT_NE(
      w.act("pve.end_battle", endBattle(1, "success", units({{2, 99, 0}}), units({{1, 0, 0}, {2, 0, 0}})))
          .status,
      0);
  // The refused report differed from the accepted one only in hero 2's hit points, 99 instead of
  // 100. A repeat is therefore recognised by its full content, not by stage and status.
  EXPECT_EQ(w.state()["golds"].asInt(), 1300);
}

TEST(ExpeditionRules, EachStageTakesOneRivalWhenFirstAskedInTurnAmongThePlayers) {
  RulesWorld w;
  joinRivalBob(w);
  // Carol joins after bob, and this order decides which stage each of them gets.
  const std::string carol = w.join("carol");
  ASSERT_EQ(w.act("pvp.setup_top_heros", object({{"hero_ids", array({2})}}), carol).status, 0);
  const std::string first =
      w.act("pve.get_rival", object({{"check_point_id", 1}})).result["rival"]["username"].asString();
  EXPECT_EQ(first, "bob");  // the players with heroes in account order, stage 1 the first
  // Asking again must not move the turn on to carol: the choice is stored with the stage.
  EXPECT_EQ(w.act("pve.get_rival", object({{"check_point_id", 1}})).result["rival"]["username"].asString(),
            first)
      << "kept once chosen";
  ASSERT_EQ(
      w.act("pve.end_battle", endBattle(1, "success", units({{1, 1, 0}}), units({{1, 0, 0}, {2, 0, 0}})))
          .status,
      0);
  // The second stage takes the second player in turn. Alice, who is asking, is not among the
  // candidates.
  EXPECT_EQ(w.act("pve.get_rival", object({{"check_point_id", 2}})).result["rival"]["username"].asString(),
            "carol");
}

TEST(ExpeditionRules, TheHitPointMaximumCountsTheWornEquipmentWithItsStar) {
  RulesWorld w;
  joinRivalBob(w);
  // hero 1: 520, with 3001 at star 1 (100 x 1.5) and 3011 of colour 0 (30, no star gain)
  w.edit([](Json::Value& s) {
    // 100 x 1.5 gives 150 for the first piece. The second adds a flat 30 in spite of its star 3,
    // so the maximum is 520 + 150 + 30 = 700.
    s["heros"]["1"]["wear"][0] = object({{"id", 3001}, {"star", 1}, {"upgrade_star_remaining", 0}});
    s["heros"]["1"]["wear"][1] = object({{"id", 3011}, {"star", 3}, {"upgrade_star_remaining", 0}});
  });
  ASSERT_EQ(w.act("pve.get_rival", object({{"check_point_id", 1}})).status, 0);
  engine::LogCapture capture;
  const Json::Value enemy = units({{2, 5, 0}});
  // One point too many goes first. As a refusal changes nothing, the report with exactly 700 is
  // then judged from the same state.
  EXPECT_NE(w.act("pve.end_battle", endBattle(1, "failure", units({{1, 701, 0}}), enemy)).status, 0);
  auto r = w.act("pve.end_battle", endBattle(1, "failure", units({{1, 700, 0}}), enemy));
  EXPECT_EQ(r.status, 0) << r.message;
}

TEST(ExpeditionRules, AfterTheFifteenthStageNoStageIsOpen) {
  RulesWorld w;
  joinRivalBob(w);
  w.edit([](Json::Value& s) {
    // Written straight into the store instead of fighting fifteen battles: each record names bob
    // and has its listed hero at 0, as after a win.
    Json::Value stage =
        object({{"username", "bob"}, {"heros", object({{"2", object({{"hp", 0}, {"EP", 0}})}})}});
    for (int k = 1; k <= 15; ++k) s["private"]["pve"]["stages"][std::to_string(k)] = stage;
  });
  engine::LogCapture capture;
  EXPECT_NE(w.act("pve.get_rival", object({{"check_point_id", 16}})).status, 0);
  EXPECT_NE(w.act("pve.end_battle", endBattle(16, "success", units({{1, 1, 0}}), Json::Value())).status, 0);
  // The last stage can still be looked at, so the refusals above concern the number 16 and not the
  // expedition as a whole.
  EXPECT_EQ(w.act("pve.get_rival", object({{"check_point_id", 15}})).result["rival"]["username"].asString(),
            "bob");
}

TEST(RankingRules, TheDiamondRankingListsTheRichestFirst) {
  RulesWorld w;
  w.join("bob");
  // Alice keeps her starting 100 and was there first, so bob can lead only by his diamonds and not
  // by the order of joining.
  w.edit([](Json::Value& s) { s["diamond"] = 500; }, "bob");
  auto r = w.act("rank.get_diamond_ranking");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.result["ranking_list"].size(), 2u);
  EXPECT_EQ(r.result["ranking_list"][0]["username"].asString(), "bob");
  EXPECT_EQ(r.result["ranking_list"][0]["diamond"].asInt(), 500);
  EXPECT_EQ(r.result["ranking_list"][1]["nickname"].asString(), "alice");
}

TEST(ArenaRules, ANewDayMailsTheRewardOfTheRankHeldWithinMaxRewardRank) {
  struct Case {
    int rank;  // as stored, 1 the best
    bool mailed;
    // The zeros in the cases without a mail are placeholders: the loop moves on before it compares
    // them.
    int diamond, golds;  // after taking the mail (100 and 1000 before)
  };
  // pvp_day_rank_reward: rank 1 -> 50 diamonds, up to rank 10 -> 1000 gold;
  // max_reward_rank 100
  const Case cases[] = {{1, true, 150, 1000},
                        {2, true, 100, 2000},
                        {10, true, 100, 2000},
                        {11, false, 0, 0},
                        {101, false, 0, 0}};
  // The ranks sit on the edges: 1 and 2 fall into different reward rows, 10 is the last one
  // rewarded, 11 is within max_reward_rank but past the last row, and 101 is past both.
  for (const Case& c : cases) {
    RulesWorld w;
    ASSERT_EQ(w.act("pvp.get_my_pvp").status, 0);  // the first day is played
    // Alice is alone on the ladder and could not reach such a rank by playing, so it is written
    // directly.
    w.edit([&](Json::Value& s) { s["private"]["pvp"]["rank"] = c.rank; });
    w.now += 86400;
    // Listing the mails is the first request of the new day and must already show the reward,
    // without any visit to the arena.
    const Json::Value mails = w.act("email.list").result["user_emails"]["user_emails"]["pvp_rank"]["new"];
    ASSERT_EQ(mails.size(), c.mailed ? 1u : 0u) << "rank " << c.rank;
    if (!c.mailed) continue;
    // A mail in the list is itself an array whose first element is its id, hence the double index.
    auto take = w.act("email.get_reward",
                      object({{"email_id", mails[0][0]}, {"email_type", "pvp_rank"}, {"email_time", ""}}));
    ASSERT_EQ(take.status, 0) << take.message;
    // Rank 1 adds 50 diamonds to 100 and leaves the gold; ranks 2 and 10 add 1000 gold to 1000 and
    // leave the diamonds.
    EXPECT_EQ(w.state()["diamond"].asInt(), c.diamond) << "rank " << c.rank;
    EXPECT_EQ(w.state()["golds"].asInt(), c.golds) << "rank " << c.rank;
  }
}

TEST(ArenaBots, ANewServerSeedsALadderOnceWhoseLastRungsAreANewPlayersRivals) {
  vserver::ServerConfig config = testServerConfig();  // the packaged content
  config.arenaBots = 30;
  // Takes the service as a parameter because the test runs two of them, one after the other, and
  // needs a new login on each.
  auto session = [](vserver::GameService& service) {
    return call(service, "user.login", credentials("alice", "secret1"))["result"]["sessionid"].asString();
  };
  std::string firstTop;
  {
    // The inner scope ends this server before the next one opens the same data; only firstTop
    // outlives it.
    vserver::GameService service(config);
    ASSERT_TRUE(service.start());
    ASSERT_EQ(call(service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
    const std::string alice = session(service);
    // Thirty bots hold stored ranks 1 to 30, so alice is 31st and is answered 30.
    EXPECT_EQ(call(service, "pvp.get_my_pvp", {}, alice)["result"]["pvp_info"]["rank"].asInt(), 30)
        << "after the thirty bots";

    const Json::Value rivals = call(service, "pvp.get_rival", {}, alice)["result"]["rival_list"];
    ASSERT_EQ(rivals.size(), 3u);
    // The rivals are the three just above alice: bot:028, bot:029 and bot:030, answered with ranks
    // 27, 28 and 29.
    for (Json::ArrayIndex i = 0; i < 3; ++i) {
      EXPECT_EQ(rivals[i]["username"].asString(), "bot:0" + std::to_string(28 + i));
      EXPECT_EQ(rivals[i]["rank"].asInt(), static_cast<int>(27 + i));
      EXPECT_FALSE(rivals[i]["nickname"].asString().empty());
      const Json::Value& heros = rivals[i]["heros"];
      EXPECT_GE(heros.size(), 1u);
      EXPECT_LE(heros.size(), 5u);
      for (const std::string& id : heros.getMemberNames()) {
        // The key and the id inside the hero must agree, and wear must have its six slots, just as
        // for a real player's hero.
        EXPECT_EQ(heros[id]["id"].asString(), id);
        EXPECT_GE(heros[id]["level"].asInt(), 1);
        EXPECT_EQ(heros[id]["wear"].size(), 6u);
      }
    }
    EXPECT_EQ(rivals[2]["heros"].size(), 1u) << "the weakest bot fights alone";

    const Json::Value top = call(service, "pvp.get_top_players", {}, alice)["result"]["top_players"];
    // The list stops at ten although 31 players are ranked.
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top[0]["username"].asString(), "bot:001");
    EXPECT_EQ(top[0]["heros"].size(), 5u) << "the strongest bot fields a full team";
    for (Json::ArrayIndex i = 1; i < top.size(); ++i) {
      EXPECT_EQ(top[i]["rank"].asInt(), static_cast<int>(i));
      // Neighbours are compared, so team size and level may stay equal from one rung to the next
      // but must not grow on the way down.
      EXPECT_LE(top[i]["heros"].size(), top[i - 1]["heros"].size());
      EXPECT_LE(top[i]["user_level"].asInt(), top[i - 1]["user_level"].asInt());
    }
    // Kept as text so that the whole top list can be compared after the restart.
    firstTop = toJson(top);

    // bots are neither rich players nor expedition stages, and cannot sign in
    const Json::Value rich = call(service, "rank.get_diamond_ranking", {}, alice)["result"]["ranking_list"];
    // Thirty-one names stand on the ladder, but only alice may appear here.
    ASSERT_EQ(rich.size(), 1u);
    EXPECT_EQ(rich[0]["username"].asString(), "alice");
    engine::LogCapture quiet;
    // With bots as the only other players there is nobody to hold the first stage, so the request
    // has to fail.
    EXPECT_NE(call(service, "pve.get_rival", object({{"check_point_id", 1}}), alice)["status"].asInt(), 0);
    EXPECT_EQ(call(service, "user.login", credentials("bot:001", "secret1"))["status"].asInt(), 4);
  }
  // the same data again: nothing seeded twice
  vserver::GameService again(config);
  ASSERT_TRUE(again.start());
  const std::string alice = session(again);
  // A second seeding would add rungs or move alice; her place must still be the one after thirty
  // bots.
  EXPECT_EQ(call(again, "pvp.get_my_pvp", {}, alice)["result"]["pvp_info"]["rank"].asInt(), 30);
  EXPECT_EQ(toJson(call(again, "pvp.get_top_players", {}, alice)["result"]["top_players"]), firstTop);
  vserver::Account none;
  // The thirtieth bot is the last. A seeding that counted on from there would have created this
  // name.
  EXPECT_FALSE(again.store().findAccount("bot:031", &none));
}
