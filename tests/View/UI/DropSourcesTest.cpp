// Where an item drops, as the where-to-get windows list it: the campaign's
// check points only (the dungeon halls have their own windows), each once,
// at most three, in the order of the reward rows.
#include "View/UI/DropSources.h"

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "support/ConfigFixture.h"

TEST(DropSources, OnlyCampaignCheckPointsAreListedEachOnceAtMostThree) {
  engine::LogCapture log;
  ASSERT_TRUE(testconfig::loadConfigSql(R"sql(
    create table check_point(id integer, type integer, map_id integer, sequence integer, name text,
      map_name text, "limit" integer);
    insert into check_point values (1001, 0, 1, 1, 'a', 'm', 0), (2001, 1, 1, 1, 'b', 'm', 3),
      (3001, 2, 101, 1, 'c', 'm', 0), (4001, 3, 103, 1, 'd', 'm', 0), (1002, 0, 1, 2, 'e', 'm', 0),
      (1003, 0, 1, 3, 'f', 'm', 0);
    create table check_point_reward(id integer, check_point_id integer, item_type integer, item_id integer,
      count integer);
    insert into check_point_reward values
      (1, 3001, 7, 7001, 1), (2, 2001, 7, 7001, 1), (3, 4001, 7, 7001, 1), (4, 2001, 7, 7001, 2),
      (5, 1001, 7, 7001, 1), (6, 1002, 7, 7001, 1), (7, 1003, 7, 7001, 1),
      (8, 3001, 4, 6013, 1), (9, 4001, 4, 6013, 1);
  )sql"));
  EXPECT_EQ(dropsources::campaignSources(7001), (std::vector<int>{2001, 1001, 1002}));
  EXPECT_EQ(dropsources::campaignSources(7001, 5), (std::vector<int>{2001, 1001, 1002, 1003}));
  EXPECT_TRUE(dropsources::campaignSources(6013).empty()) << "dungeon drops only";
  EXPECT_TRUE(dropsources::campaignSources(9999).empty());
}
