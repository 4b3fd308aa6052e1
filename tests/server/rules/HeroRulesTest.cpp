/*
 * Checks the hero and item actions: star, quality, equipment, experience and skill upgrades,
 * summoning and crafting. Each success test prepares a fresh RulesWorld with edit(), sends the
 * action and compares the reply with totals worked out from the world's 1000 gold, 100 diamonds
 * and small bag. The closing table sends requests that must be refused and compares the stored
 * state before and after. Several of its rows are the success tests with one condition taken away,
 * so the two should be changed together.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RulesWorld.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;
using rulestest::RulesWorld;

namespace {

// Wears the six pieces of hero 1's colour-1 recipe (all in alice's bag).
void wearRecipe(RulesWorld& w, int heroId) {
  // The action takes the ids of all six slots at once, so the pieces go on one request at a time
  // with the earlier ones repeated. For slot 3 the list is 3001, 3002, 3003 and three nulls.
  for (int slot = 1; slot <= 6; ++slot) {
    Json::Value ids(Json::arrayValue);
    // Read again on each round, because the previous request changed it. An empty slot is null,
    // and its "id" reads as null too, which leaves that slot empty in the request.
    const Json::Value wear = w.state()["heros"][std::to_string(heroId)]["wear"];
    for (int s = 1; s <= 6; ++s) ids.append(s == slot ? Json::Value(3000 + slot) : wear[s - 1]["id"]);
    auto r = w.act("hero.wear_equipment", object({{"hero_id", heroId}, {"equipment_ids", ids}}));
    // A fatal assertion leaves this helper only; the calling test goes on and fails at its own
    // checks.
    ASSERT_EQ(r.status, 0) << r.message;
  }
}

}  // namespace

// The reply carries the new totals, not the differences: 500 gold left of 1000, and two fragments
// left. The stored state is read as well, to show that the same values were saved.
TEST(HeroRules, StarUpSpendsFragmentsAndGoldAndAnswersAbsoluteValues) {
  RulesWorld w;
  auto r = w.act("hero.upgrade_star", object({{"hero_id", 1}}));
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.result["golds"].asInt(), 500);
  EXPECT_EQ(r.result["heros"]["1"]["star"].asInt(), 2);
  EXPECT_EQ(r.result["package"]["hero_broken"]["7001"]["count"].asInt(), 2);
  EXPECT_EQ(w.state()["heros"]["1"]["star"].asInt(), 2);
  EXPECT_EQ(w.state()["package"]["hero_broken"]["7001"]["count"].asInt(), 2);
}

TEST(HeroRules, QualityUpUsesTheSixWornPiecesAndOpensTheNextSkillSlot) {
  RulesWorld w;
  // Has to come before wearRecipe(), whose sixth piece is refused at the hero's initial level.
  w.edit([](Json::Value& s) { s["heros"]["1"]["level"] = 10; });
  wearRecipe(w, 1);
  // 3006 needs hero level 5; the wear above succeeded at level 10
  EXPECT_FALSE(w.state()["package"]["equipment"].isMember("3001"));
  auto r = w.act("hero.upgrade_color", object({{"hero_id", 1}}));
  ASSERT_EQ(r.status, 0) << r.message;
  const Json::Value hero = r.result["heros"]["1"];
  EXPECT_EQ(hero["color"].asInt(), 2);
  // The quality-up consumes the worn pieces, so the hero comes back with six empty slots.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(hero["wear"][i].isNull()) << i;
  // Skill 1002 is locked until this quality-up; the table below has a raise of it refused.
  EXPECT_EQ(hero["skills"]["1002"]["level"].asInt(), 1);
  EXPECT_TRUE(r.result["task_rewards"].isObject());
}

// Fills the third slot alone and leaves the other five null, which is a valid request as long as
// the list has six entries.
TEST(HeroRules, WearAnswersTheHeroAndTheBagCount) {
  RulesWorld w;
  auto r = w.act(
      "hero.wear_equipment",
      object({{"hero_id", 1}, {"equipment_ids", array({Json::Value(), Json::Value(), 3003, {}, {}, {}})}}));
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.result["heros"]["1"]["wear"][2]["id"].asInt(), 3003);
  // The last piece is now worn, so the count reads 0. The stored bag drops such an entry
  // altogether, as the quality-up test checks for 3001; jsoncpp reads an absent count as 0 as
  // well.
  EXPECT_EQ(r.result["package"]["equipment"]["3003"]["count"].asInt(), 0);
}

// The remainder is kept on the worn piece, so a later upgrade continues from 25 points rather than
// from zero.
TEST(HeroRules, GoldUpgradeRaisesStarsAndKeepsTheRemainder) {
  RulesWorld w;
  w.act("hero.wear_equipment",
        object({{"hero_id", 1}, {"equipment_ids", array({3001, Json::Value(), {}, {}, {}, {}})}}));
  // three pieces of 601 give 45 points: star 0 -> 1 takes 20, 25 remain towards star 2 (40);
  // the gold is the whole step of star 0 (100) and 25 points of star 1 at 400 / 40
  auto r = w.act("hero.upgrade_equipment",
                 object({{"hero_id", 1},
                         {"wear_index", 0},
                         {"upgrades", array({object({{"catalog", "supply"}, {"count", 3}, {"id", 601}})})}}));
  ASSERT_EQ(r.status, 0) << r.message;
  // Wear indexes count from 0, so wear_index 0 is the slot that holds 3001.
  const Json::Value worn = r.result["heros"]["1"]["wear"][0];
  EXPECT_EQ(worn["star"].asInt(), 1);
  EXPECT_EQ(worn["upgrade_star_remaining"].asInt(), 25);
  // 1000 - 100 - 250 leaves 650. The same 350 gold is the price that the refusal table undercuts
  // by one.
  EXPECT_EQ(r.result["golds"].asInt(), 1000 - 100 - 25 * 10);
  EXPECT_EQ(r.result["package"]["supply"]["601"]["count"].asInt(), 1);
  EXPECT_EQ(r.result["daily_action_reward"]["upgrade_equipment"]["done_count"].asInt(), 1);
}

TEST(HeroRules, DiamondUpgradePaysEveryStepToTheTarget) {
  RulesWorld w;
  // VIP level 4 is the lowest that may pay with diamonds; the table has the action refused below
  // it.
  w.edit([](Json::Value& s) { s["vip_level"] = 4; });
  w.act("hero.wear_equipment",
        object({{"hero_id", 1}, {"equipment_ids", array({3001, Json::Value(), {}, {}, {}, {}})}}));
  auto r = w.act("hero.diamond_upgrade_equipment",
                 object({{"hero_id", 1}, {"wear_index", 0}, {"target_star", 2}}));
  ASSERT_EQ(r.status, 0) << r.message;
  // Both steps are charged, 5 and 10 diamonds for going from star 0 to star 2, which leaves 85.
  EXPECT_EQ(r.result["diamond"].asInt(), 100 - 5 - 10);
  EXPECT_EQ(r.result["heros"]["1"]["wear"][0]["star"].asInt(), 2);
}

TEST(HeroRules, ExperienceItemsLevelTheHeroUpToThePlayerLevelCap) {
  RulesWorld w;
  // 2 x 60 = 120 experience: level 1 -> 2 takes 50, 70 remain towards level 3 (100)
  auto r = w.act("hero.upgrade_exp",
                 object({{"args", array({object({{"hero_id", 1}, {"item_count", 2}, {"item_id", 501}})})}}));
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.result["heros"]["1"]["level"].asInt(), 2);
  // The stored experience counts from the start of the current level, not from level 1: 120 - 50 =
  // 70.
  EXPECT_EQ(r.result["heros"]["1"]["exp"].asInt(), 70);
  EXPECT_EQ(r.result["package"]["supply"]["501"]["count"].asInt(), 0);
}

TEST(HeroRules, SkillRaiseCostsGoldAndOneSkillPoint) {
  RulesWorld w;
  // The row for skill level 2 is out of reach unless the hero's level is high enough, so the level
  // is set first.
  w.edit([](Json::Value& s) { s["heros"]["1"]["level"] = 5; });
  // The request names no hero; the rules find the owner from the skill id, and the reply lists the
  // change under hero 1.
  auto r = w.act("hero.upgrade_skill", object({{"skill_id", 1001}, {"skill_level", 2}}));
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.result["heros"]["1"]["skills"]["1001"]["level"].asInt(), 2);
  EXPECT_EQ(r.result["golds"].asInt(), 900);
  EXPECT_EQ(r.result["skill_point"].asInt(), 9);
  EXPECT_EQ(r.result["skill_point_remain_seconds"].asInt(), 300);
}

TEST(HeroRules, SummonAndCraftTakeTheirIngredients) {
  RulesWorld w;
  // Gives one fragment more than the summon of hero 3 takes (6 - 5 = 1) and exactly the three
  // pages that the craft uses up.
  w.edit([](Json::Value& s) {
    s["package"]["hero_broken"]["7003"] = object({{"id", 7003}, {"count", 6}});
    s["package"]["page_broken"]["802"] = object({{"id", 802}, {"count", 3}});
  });
  auto summon = w.act("hero.create", object({{"hero_id", 3}}));
  ASSERT_EQ(summon.status, 0) << summon.message;
  EXPECT_EQ(summon.result["heros"]["3"]["level"].asInt(), 1);
  EXPECT_EQ(summon.result["heros"]["3"]["star"].asInt(), 1);
  EXPECT_EQ(summon.result["package"]["hero_broken"]["7003"]["count"].asInt(), 1);
  EXPECT_EQ(summon.result["golds"].asInt(), 800);

  // Runs in the same world after the summon, so its gold starts at 800 and the cost of 100 leaves
  // 700.
  auto craft = w.act("item.mixin", object({{"item_id", 3002}}));
  ASSERT_EQ(craft.status, 0) << craft.message;
  EXPECT_EQ(craft.result["package"]["equipment"]["3002"]["count"].asInt(), 2);
  EXPECT_EQ(craft.result["package"]["page_broken"]["802"]["count"].asInt(), 0);
  // This action answers the gold inside "package", whereas the summon above answers it at the top
  // level.
  EXPECT_EQ(craft.result["package"]["golds"].asInt(), 700);
}

TEST(HeroRules, RefusalsLeaveTheStoredStateUntouched) {
  // a worn piece 3001 in slot 1 at `star`
  const auto wearing = [](int star) {
    // Returns a setup function for the table. The star is captured by value because the function
    // runs long after wearing() has returned.
    return [star](Json::Value& s) {
      s["heros"]["1"]["wear"][0] = object({{"id", 3001}, {"star", star}, {"upgrade_star_remaining", 0}});
    };
  };
  // Rows without a setup leave it empty, and the loop then uses the world as it comes.
  struct Case {
    const char* what;
    const char* action;
    Json::Value request;
    std::function<void(Json::Value&)> setup = nullptr;
  };
  // Each row should break a single rule. In the row with two experience entries the first is
  // valid, which shows that a request is refused as a whole and not applied up to the bad entry.
  const Case cases[] = {
      {"star-up of an unknown hero", "hero.upgrade_star", object({{"hero_id", 99}})},
      {"star-up without enough fragments", "hero.upgrade_star", object({{"hero_id", 2}})},
      {"quality-up without the pieces", "hero.upgrade_color", object({{"hero_id", 1}})},
      {"summon of an owned hero", "hero.create", object({{"hero_id", 1}})},
      {"summon without fragments", "hero.create", object({{"hero_id", 3}})},
      {"wear a piece of another slot", "hero.wear_equipment",
       object({{"hero_id", 1}, {"equipment_ids", array({3002, {}, {}, {}, {}, {}})}})},
      {"wear above the hero level", "hero.wear_equipment",
       object({{"hero_id", 1}, {"equipment_ids", array({{}, {}, {}, {}, {}, 3006})}})},
      {"wear with five slots", "hero.wear_equipment",
       object({{"hero_id", 1}, {"equipment_ids", array({3001, {}, {}, {}, {}})}})},
      {"upgrade an empty slot", "hero.upgrade_equipment",
       object(
           {{"hero_id", 1}, {"wear_index", 0}, {"upgrades", array({object({{"count", 1}, {"id", 601}})})}})},
      {"diamond upgrade of an empty slot", "hero.diamond_upgrade_equipment",
       object({{"hero_id", 1}, {"wear_index", 0}, {"target_star", 1}})},
      {"star-up at five stars", "hero.upgrade_star", object({{"hero_id", 1}}),
       [](Json::Value& s) { s["heros"]["1"]["star"] = 5; }},
      // (the world has a row for a sixth star and a recipe at colour nine)
      {"quality-up at colour nine", "hero.upgrade_color", object({{"hero_id", 1}}),
       [](Json::Value& s) {
         // All six slots are filled and a recipe exists, so neither missing pieces nor a missing
         // row can explain the refusal; the colour limit has to.
         s["heros"]["1"]["color"] = 9;
         for (int i = 0; i < 6; ++i)
           s["heros"]["1"]["wear"][i] = object({{"id", 3011}, {"star", 0}, {"upgrade_star_remaining", 0}});
       }},
      {"diamond upgrade below VIP level 4", "hero.diamond_upgrade_equipment",
       object({{"hero_id", 1}, {"wear_index", 0}, {"target_star", 1}}), wearing(0)},
      {"gold upgrade of a piece at its top star", "hero.upgrade_equipment",
       object(
           {{"hero_id", 1}, {"wear_index", 0}, {"upgrades", array({object({{"count", 1}, {"id", 601}})})}}),
       wearing(2)},
      {"gold upgrade the gold does not cover", "hero.upgrade_equipment",
       object(
           {{"hero_id", 1}, {"wear_index", 0}, {"upgrades", array({object({{"count", 3}, {"id", 601}})})}}),
       [&](Json::Value& s) {
         // The same piece and the same three items as in the gold upgrade test: 100 for the first
         // star and 25 * 10 towards the second make 350, one more than the player has.
         wearing(0)(s);
         s["golds"] = 349;  // the projection is 350
       }},
      {"skill of a hero below the row's level", "hero.upgrade_skill",
       object({{"skill_id", 1001}, {"skill_level", 3}})},
      {"skill of a locked slot", "hero.upgrade_skill", object({{"skill_id", 1002}, {"skill_level", 2}})},
      {"experience to an unknown second hero", "hero.upgrade_exp",
       object({{"args", array({object({{"hero_id", 1}, {"item_count", 1}, {"item_id", 501}}),
                               object({{"hero_id", 77}, {"item_count", 1}, {"item_id", 501}})})}})},
      {"more experience items than owned", "hero.upgrade_exp",
       object({{"args", array({object({{"hero_id", 1}, {"item_count", 3}, {"item_id", 501}})})}})},
      {"craft without ingredients", "item.mixin", object({{"item_id", 3002}})},
      {"craft of a plain item", "item.mixin", object({{"item_id", 501}})},
      {"hero id of the wrong type", "hero.upgrade_star", object({{"hero_id", "1"}})},
  };
  for (const Case& c : cases) {
    RulesWorld w;
    if (c.setup) w.edit(c.setup);
    // Taken after the setup, so that only the refused action itself can cause a difference.
    const std::string before = RulesWorld::text(w.state());
    engine::LogCapture capture;
    auto r = w.act(c.action, c.request);
    EXPECT_NE(r.status, 0) << c.what;
    // A refusal also has to explain itself with a message, whatever its text.
    EXPECT_FALSE(r.message.empty()) << c.what;
    EXPECT_EQ(RulesWorld::text(w.state()), before) << c.what;
  }
}
