// The store and draw rules the client and the game server share.
#include "Data/DB/ShopDB.h"

#include <gtest/gtest.h>

#include <vector>

#include "Data/DB/LuckDrawDb.h"

namespace {

TEST(ShopDB, RestockTimesComeFromTheSettingForTheNormalStoreAndAre18ForTheOthers) {
  EXPECT_EQ(ShopDB::restockTimes(ShopDB::kNormal, "09:00:00,12:00:00,18:00:00,21:00:00"),
            (std::vector<int>{9 * 3600, 12 * 3600, 18 * 3600, 21 * 3600}));
  // out of order, repeated, malformed or out of range entries
  EXPECT_EQ(ShopDB::restockTimes(ShopDB::kNormal, "21:00:00, 09:30:00,09:30:00,25:00:00,noon,12:00:00x,"),
            (std::vector<int>{9 * 3600 + 30 * 60, 21 * 3600}));
  EXPECT_TRUE(ShopDB::restockTimes(ShopDB::kNormal, "").empty());
  for (int type : {ShopDB::kPvp, ShopDB::kPve, ShopDB::kVip})
    EXPECT_EQ(ShopDB::restockTimes(type, "09:00:00"), std::vector<int>{18 * 3600}) << type;
}

TEST(ShopDB, TheNextRestockIsStrictlyAfterNowAndTomorrowsFirstAfterTheLast) {
  const std::vector<int> times = {9 * 3600, 18 * 3600};
  struct Case {
    int now;
    int next;
    bool tomorrow;
  };
  const Case cases[] = {
      {0, 9 * 3600, false},
      {9 * 3600 - 1, 9 * 3600, false},
      {9 * 3600, 18 * 3600, false},  // the time itself has come: the next one
      {18 * 3600 - 1, 18 * 3600, false},
      {18 * 3600, 9 * 3600, true},
      {86399, 9 * 3600, true},
  };
  for (const Case& c : cases) {
    bool tomorrow = false;
    EXPECT_EQ(ShopDB::nextRestock(times, c.now, &tomorrow), c.next) << c.now;
    EXPECT_EQ(tomorrow, c.tomorrow) << c.now;
  }
  bool tomorrow = true;
  EXPECT_EQ(ShopDB::nextRestock({}, 100, &tomorrow), -1);
  EXPECT_FALSE(tomorrow);
}

TEST(ShopDB, APaidRefreshMovesToTheNextGroupAndFromTheHighestToTheFirst) {
  struct Case {
    int current, highest, next;
  };
  for (Case c : {Case{1, 3, 2}, Case{2, 3, 3}, Case{3, 3, 1}, Case{0, 3, 1}, Case{-1, 3, 1}, Case{1, 1, 1},
                 Case{4, 3, 1}}) {
    EXPECT_EQ(ShopDB::nextRefreshGroup(c.current, c.highest), c.next) << c.current << " of " << c.highest;
  }
}

TEST(LuckDrawDb, TenDrawsCostTheIntegerPartOfTheFactorTimesTen) {
  struct Case {
    double factor;
    int singles;
  };
  for (Case c : {Case{0.9, 9}, Case{0.85, 8}, Case{1.0, 10}, Case{0.7, 7}, Case{0.29, 2}, Case{0.999, 9},
                 Case{0, 0}, Case{-0.5, 0}}) {
    EXPECT_EQ(LuckDrawDb::tenDrawMultiplier(c.factor), c.singles) << c.factor;
  }
}

TEST(LuckDrawDb, AFreeDrawIsReadyOneSecondBeforeItsCoolDownHasFullyPassed) {
  EXPECT_EQ(LuckDrawDb::freeDrawRemaining(600, 598), 1);
  EXPECT_EQ(LuckDrawDb::freeDrawRemaining(600, 599), 0);
  EXPECT_EQ(LuckDrawDb::freeDrawRemaining(600, 600), -1);
  EXPECT_EQ(LuckDrawDb::freeDrawRemaining(172800, 0), 172799);
}

}  // namespace
