// The sample game database carries enough content to play and test every
// screen and battle: these are the promises later code relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/DB/FixtureDB.h"
#include "Data/DB/GuideCheckDB.h"
#include "Data/DB/GuideTalkDB.h"
#include "engine/base/Console.h"

namespace {

class SampleContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::LogCapture quiet;
    ASSERT_TRUE(fixture::openSampleDatabase());
  }
  static void TearDownTestSuite() { Utils::DBUtils::destroyInstance(); }

  static int count(const std::string& sql) { return Utils::DBUtils::getInstance()->getRow(sql)["n"].asInt(); }
  static std::set<int> values(const std::string& sql) {
    std::set<int> out;
    Json::Value rows = Utils::DBUtils::getInstance()->getRows(sql);
    for (const auto& row : rows) out.insert(row["v"].asInt());
    return out;
  }
};

}  // namespace

TEST_F(SampleContent, HeroesWithSpecialBehaviourAndFourSkillsEach) {
  EXPECT_GE(count("select count(*) as n from hero"), 12);
  for (int id : {6, 9, 18, 35, 43, 52}) {
    EXPECT_EQ(count("select count(*) as n from hero where id = " + std::to_string(id)), 1) << id;
  }
  EXPECT_EQ(count("select count(*) as n from hero where id not in "
                  "(select hero_id from skill group by hero_id having count(distinct sequence) = 4)"),
            0);
  EXPECT_EQ(
      count("select count(*) as n from hero h where (select count(*) from hero_star s where s.hero_id = h.id "
            "and s.star between 1 and 5) <> 5"),
      0);
  EXPECT_EQ(
      count(
          "select count(*) as n from hero h where exists (select 1 from hero_color c where c.hero_id = h.id "
          "group by c.hero_color having count(distinct c.position) <> 6)"),
      0);
}

TEST_F(SampleContent, SkillsUseEveryControlKindAndEveryUltimateLayout) {
  EXPECT_EQ(values("select distinct control as v from skill_type"), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(values("select distinct big_type as v from skill_big"), (std::set<int>{0, 1, 2, 3, 4}));
  // Both target anchors: from the front (monster_1) and from the rear (monster_5 without monster_1).
  EXPECT_GT(count("select count(*) as n from skill_type where monster_1 = 1"), 0);
  EXPECT_GT(count("select count(*) as n from skill_type where monster_1 = 0 and monster_5 = 1"), 0);
}

TEST_F(SampleContent, LevelTablesReachThirtyAndMore) {
  EXPECT_GE(count("select max(hero_level) as n from hero_experience"), 30);
  EXPECT_EQ(count("select count(*) as n from hero_experience where next_level = 0"), 1);
  EXPECT_GE(count("select max(id) as n from user_level"), 30);
}

TEST_F(SampleContent, EquipmentItemsOfEveryCatalogueAndTwoLevelRecipes) {
  EXPECT_GE(count("select count(*) as n from equipment"), 40);
  EXPECT_EQ(
      count("select count(*) as n from equipment e where e.color >= 1 and "
            "not exists (select 1 from equipment_up u where u.equipment_id = e.id and u.next_star = 0)"),
      0);
  // Every item kind: equipment and page fragments, pages, hero fragments, supplies.
  EXPECT_EQ(values("select distinct type as v from item where type <> 3"), (std::set<int>{0, 1, 2, 4, 5}));
  // A recipe whose ingredient is itself crafted.
  EXPECT_GT(count("select count(*) as n from mixin a join mixin b on b.item_id = a.sub_item_id"), 0);
  for (int junk : {13001, 13002, 13003, 13004}) {
    EXPECT_EQ(count("select count(*) as n from item where item_id = " + std::to_string(junk)), 1) << junk;
  }
}

TEST_F(SampleContent, CampaignMapsDungeonsAndWaves) {
  for (int type : {0, 1}) {
    for (int map : {1, 2}) {
      int n = count("select count(*) as n from check_point where type = " + std::to_string(type) +
                    " and map_id = " + std::to_string(map));
      EXPECT_GE(n, 6) << type << "/" << map;
      EXPECT_LE(n, 10) << type << "/" << map;
    }
  }
  for (int map : {101, 102, 103, 104, 105}) {
    EXPECT_EQ(count("select count(*) as n from check_point where map_id = " + std::to_string(map)), 6) << map;
  }
  EXPECT_EQ(values("select distinct wave as v from monster"), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(count("select count(*) as n from check_point c where not exists "
                  "(select 1 from monster m where m.check_point_id = c.id and m.boss = 1)"),
            0);
}

TEST_F(SampleContent, RoundTheWorldTables) {
  EXPECT_EQ(count("select count(*) as n from pve_battle_map"), 15);
  EXPECT_EQ(count("select count(*) as n from pve_check_point_reward"), 15);
  EXPECT_GE(count("select count(*) as n from login"), 30);
  EXPECT_EQ(values("select distinct store_type as v from normal_store"), (std::set<int>{0, 1, 2, 3}));
  for (const char* table : {"task_check_point_reward",
                            "task_hero_color",
                            "task_user_level",
                            "task_hero_count",
                            "daily_reward",
                            "buy_gold",
                            "buy_energy",
                            "buy_skill_point",
                            "buy_pvp_point",
                            "vip_info_1",
                            "pvp_day_rank_reward",
                            "pvp_up_rank_reward",
                            "luck_draw",
                            "vip_luck_draw",
                            "currency_style",
                            "function_limit_level",
                            "user_name_change",
                            "guide_talk",
                            "guide_check",
                            "user_guide",
                            "first_battle"}) {
    EXPECT_GT(count(std::string("select count(*) as n from ") + table), 0) << table;
  }
}

TEST_F(SampleContent, NewAccountStartingStateIsConfigured) {
  for (const char* key : {"new_user_level", "new_user_golds", "new_user_diamond", "new_user_energy",
                          "new_user_heroes", "new_user_items"}) {
    EXPECT_EQ(count(std::string("select count(*) as n from game_config where key = '") + key + "'"), 1)
        << key;
  }
  Json::Value heroes =
      Utils::DBUtils::getInstance()->getRow("game_config", "key", std::string("new_user_heroes"));
  EXPECT_EQ(count("select count(*) as n from hero where id = " + heroes["value"].asString()), 1);
}

TEST_F(SampleContent, PlayerFacingTextsAreChinese) {
  Json::Value prompt = Utils::DBUtils::getInstance()->getRow("system_prompt", "id", 39);
  std::string text = prompt["info"].asString();
  ASSERT_FALSE(text.empty());
  EXPECT_GE(static_cast<unsigned char>(text[0]), 0xE4u);  // a CJK character in UTF-8
}

TEST_F(SampleContent, EveryGuideBubbleAndStoryLineHasChineseText) {
  for (int id : GuideCheckDB::guideBubbleIds()) {
    GuideCheckDB bubble(id);
    ASSERT_FALSE(bubble.isEmpty()) << id;
    const std::string text = bubble.getText();
    ASSERT_FALSE(text.empty()) << id;
    EXPECT_GE(static_cast<unsigned char>(text[0]), 0xE4u) << id;
    EXPECT_LE(text.size(), 255u) << id << ": fits the bubble";
  }
  // The first battle's stories and every story a check point tells.
  std::vector<std::pair<int, int>> stories = {{kFirstAttackStory.first, kFirstAttackStory.last},
                                              {kCoreSkillStory.first, kCoreSkillStory.last}};
  for (const auto& row : Utils::DBUtils::getInstance()->getRows(
           "select talk_before_start, talk_before_end, talk_after_start, talk_after_end from check_point "
           "where talk_before_start <> 0 or talk_after_start <> 0")) {
    stories.emplace_back(row["talk_before_start"].asInt(), row["talk_before_end"].asInt());
    if (row["talk_after_start"].asInt() != 0) {
      stories.emplace_back(row["talk_after_start"].asInt(), row["talk_after_end"].asInt());
    }
  }
  EXPECT_GE(stories.size(), 4u);
  for (const auto& [first, last] : stories) {
    ASSERT_LE(first, last);
    for (int id = first; id <= last; ++id) {
      GuideTalkDB line(id);
      ASSERT_FALSE(line.isEmpty()) << id;
      EXPECT_GE(static_cast<unsigned char>(line.getTalk()[0]), 0xE4u) << id;
      EXPECT_FALSE(line.getHeroName().empty()) << id;
    }
  }
}
