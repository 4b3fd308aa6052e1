/*
 * Checks how points added to a piece of equipment are spread over its star steps and priced in
 * gold and diamond. The projection walks from the starting star through a lookup that returns one
 * row per star: next star, points needed, gold and diamond of the step. The walk ends when the
 * points run out or no further star can be reached. The star and points fields describe the step
 * on display, while finalStar() and finalPoints() give the state reached; the two differ at the
 * top, where the last step stays shown as full.
 */
#include "Logic/EquipStarProjection.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Star 0 -> 1 needs 20 points (100 gold, 5 a point), 1 -> 2 needs 40 (400
// gold, 10 a point), 2 is the top.
EquipStarRows threeStars() {
  // A star without a row yields a default row, which the walk must take as the end.
  return [](int star) {
    static const std::map<int, EquipStarRow> rows = {
        {0, {1, 20, 100, 5}}, {1, {2, 40, 400, 10}}, {2, {0, 0, 0, 0}}};
    auto it = rows.find(star);
    return it == rows.end() ? EquipStarRow() : it->second;
  };
}

}  // namespace

TEST(EquipStarProjection, WalksStarsAndPricesThePointsAdded) {
  struct Case {
    const char* what;
    int startStar, startPoints;
    long long added;
    int star, points, needed, nextStar;
    bool atMax;
    long long surplus, gold, diamond;
    int finalStar, finalPoints;
  };
  // Across a star: 10 points present plus 20 added fill the first 20 and leave 10, costing 10 x 5
  // + 10 x 10 = 150 gold. Diamond adds up whole steps, including the one on display, hence 5 + 10
  // = 15. With 80 added, 60 reach the top and 20 are surplus.
  const Case cases[] = {
      {"nothing added", 0, 0, 0, 0, 0, 20, 1, false, 0, 0, 5, 0, 0},
      {"within the first star", 0, 0, 10, 0, 10, 20, 1, false, 0, 50, 5, 0, 10},
      {"exactly one star", 0, 0, 20, 1, 0, 40, 2, false, 0, 100, 15, 1, 0},
      {"into the second star", 0, 0, 45, 1, 25, 40, 2, false, 0, 100 + 250, 15, 1, 25},
      {"starting points are already paid", 0, 10, 5, 0, 15, 20, 1, false, 0, 25, 5, 0, 15},
      {"starting points across a star", 0, 10, 20, 1, 10, 40, 2, false, 0, 100 - 50 + 100, 15, 1, 10},
      {"the top holds the rest back", 0, 0, 80, 1, 40, 40, 2, true, 20, 100 + 400, 15, 2, 0},
      {"exactly to the top", 1, 0, 40, 1, 40, 40, 2, true, 0, 400, 10, 2, 0},
      {"at the top from the start", 2, 0, 30, 2, 40, 40, 2, true, 30, 0, 0, 2, 0},
  };
  for (const Case& c : cases) {
    const EquipStarProjection p = projectEquipStar(threeStars(), c.startStar, c.startPoints, c.added);
    EXPECT_EQ(p.star, c.star) << c.what;
    EXPECT_EQ(p.points, c.points) << c.what;
    EXPECT_EQ(p.needed, c.needed) << c.what;
    EXPECT_EQ(p.nextStar, c.nextStar) << c.what;
    EXPECT_EQ(p.atMax, c.atMax) << c.what;
    EXPECT_EQ(p.surplus, c.surplus) << c.what;
    EXPECT_EQ(p.gold, c.gold) << c.what;
    EXPECT_EQ(p.diamond, c.diamond) << c.what;
    EXPECT_EQ(p.finalStar(), c.finalStar) << c.what;
    EXPECT_EQ(p.finalPoints(), c.finalPoints) << c.what;
  }
}

TEST(EquipStarProjection, RowsThatCannotBeFollowedShowTheTopInsteadOfDividingByZero) {
  struct Case {
    const char* what;
    std::map<int, EquipStarRow> rows;
    int startStar;
    int star;
    float percent;
  };
  const Case cases[] = {
      // a colour-0 piece: its only row leads nowhere and there is no row below
      {"no star above star 0", {{0, {0, 0, 0, 0}}}, 0, 0, 100.f},
      {"no row at all", {}, 3, 3, 100.f},
      {"a step that needs no points", {{0, {1, 0, 50, 5}}}, 0, 0, 100.f},
      {"a step that leads back down", {{0, {1, 10, 50, 5}}, {1, {0, 10, 50, 5}}}, 1, 1, 100.f},
      {"a loop in the rows", {{0, {1, 10, 50, 5}}, {1, {1, 10, 50, 5}}}, 0, 0, 100.f},
  };
  for (const Case& c : cases) {
    const auto& rows = c.rows;
    const EquipStarRows lookup = [&rows](int star) {
      auto it = rows.find(star);
      return it == rows.end() ? EquipStarRow() : it->second;
    };
    // 25 points are enough for two steps of 10, so the walk gets as far as the bad row in each
    // table.
    const EquipStarProjection p = projectEquipStar(lookup, c.startStar, 0, 25);
    EXPECT_TRUE(p.atMax) << c.what;
    EXPECT_EQ(p.star, c.star) << c.what;
    EXPECT_FLOAT_EQ(p.percent(), c.percent) << c.what;
    // Just the sign is checked, as a broken table has no meaningful price.
    EXPECT_GE(p.gold, 0) << c.what;
  }
}
