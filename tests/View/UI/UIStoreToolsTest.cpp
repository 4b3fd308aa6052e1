/*
 * Checks the store helpers: the next restock stamp for a store type, whether a saved stamp has
 * come due, the cutting of texts and the junk items held. The time tests put a manual clock in
 * place of the device's, so a stamp follows from the time a test sets and not from the day it
 * runs, and they end by installing a null clock so that the manual one does not outlast them.
 * Stamps are saved first and then judged as the clock moves on. The junk test works on the shared
 * package pool and sets its junk counts back to 0 when done.
 */
#include "View/UI/UIStoreTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/LS.h"
#include "Data/DB/ShopDB.h"
#include "Data/Pool/PackagePool.h"
#include "engine/platform/DeviceClock.h"

namespace {

// The installed clock belongs to DeviceClock; the pointer returned is only borrowed and must not
// be used after the next install.
engine::ManualClock* clockAt(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<engine::ManualClock*>(engine::DeviceClock::install(
      std::make_unique<engine::ManualClock>(year, month, day, hour, minute, second)));
}

// The sample content's refresh_store_time: 09:00:00, 12:00:00, 18:00:00 and
// 21:00:00.
TEST(UIStoreTools, TheNextRestockStampIsTheFirstScheduledTimeStrictlyAfterNow) {
  struct Case {
    int storeType;
    int month, day, hour, minute, second;
    const char* stamp;
  };
  // The types other than kNormal restock at 18:00:00 alone, while kNormal uses all four times. A
  // time equal to now is passed over: at 12:00:00 sharp kNormal gets 18:00:00. The December and
  // February rows check that tomorrow carries into the next month and year.
  const Case cases[] = {
      {ShopDB::kPvp, 3, 7, 17, 59, 59, "2015:03:07:18:00:00"},
      {ShopDB::kPvp, 3, 7, 18, 0, 0, "2015:03:08:18:00:00"},  // today's has come
      {ShopDB::kVip, 3, 7, 19, 0, 0, "2015:03:08:18:00:00"},
      {ShopDB::kPve, 12, 31, 23, 0, 0, "2016:01:01:18:00:00"},
      {ShopDB::kNormal, 3, 7, 8, 59, 59, "2015:03:07:09:00:00"},
      {ShopDB::kNormal, 3, 7, 12, 0, 0, "2015:03:07:18:00:00"},
      {ShopDB::kNormal, 2, 28, 21, 30, 0, "2015:03:01:09:00:00"},  // past every time: tomorrow's first
  };
  for (const Case& c : cases) {
    clockAt(2015, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(UIStoreTools::getStoreRefTime(c.storeType), c.stamp) << c.storeType << " " << c.hour;
  }
  engine::DeviceClock::install(nullptr);
}

TEST(UIStoreTools, AStoreIsDueFromItsStampOnAndNeverWithoutOne) {
  LS::getInstance()->prefix = "alice";
  engine::ManualClock* clock = clockAt(2015, 3, 7, 17, 0, 0);
  EXPECT_FALSE(UIStoreTools::isStoreRefreshDue(ShopDB::kPvp)) << "nothing saved";
  // Saves a stamp for the whole range of types while the clock stands at 17:00:00, so kPvp gets
  // 18:00:00 of the same day. The loop below can compare with freshly computed stamps because the
  // clock has not moved since.
  UIStoreTools::setStoreRefTime();
  for (int type = ShopDB::kNormal; type <= ShopDB::kVip; ++type)
    EXPECT_EQ(UIStoreTools::getSavedStoreRefTime(type), UIStoreTools::getStoreRefTime(type)) << type;
  struct Case {
    int hour, minute, second;
    bool due;
  };
  // The saved stamp stays at 18:00:00 while the clock moves, and the stamp's own second already
  // counts as due.
  for (Case c : {Case{17, 59, 59, false}, Case{18, 0, 0, true}, Case{19, 0, 0, true}}) {
    clock->setLocal(2015, 3, 7, c.hour, c.minute, c.second);
    EXPECT_EQ(UIStoreTools::isStoreRefreshDue(ShopDB::kPvp), c.due) << c.hour << ":" << c.minute;
  }
  // The clock still stands at 19:00:00 from the loop's last case, so the new stamp is tomorrow's.
  UIStoreTools::saveStoreRefTime(ShopDB::kPvp);
  EXPECT_FALSE(UIStoreTools::isStoreRefreshDue(ShopDB::kPvp)) << "saved again after the restock";
  EXPECT_EQ(UIStoreTools::getSavedStoreRefTime(ShopDB::kPvp), "2015:03:08:18:00:00");
  engine::DeviceClock::install(nullptr);
}

TEST(UIStoreTools, TextsAreCutAtEverySeparator) {
  struct Case {
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
  };
  // Empty pieces between or after separators are kept, so "a,,b," gives four. An empty text or an
  // empty separator gives no pieces at all.
  const Case cases[] = {
      {"09:00:00,12:00:00", ",", {"09:00:00", "12:00:00"}},
      {"a,,b,", ",", {"a", "", "b", ""}},
      {"a::b", "::", {"a", "b"}},
      {"abc", ",", {"abc"}},
      {"", ",", {}},
      {"abc", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(UIStoreTools::tokenize(c.text, c.separator), c.pieces) << c.text;
}

TEST(UIStoreTools, TheJunkHeldIsTheJunkItemsWithACount) {
  EXPECT_FALSE(UIStoreTools::haveRubbish());
  PackagePool::getInstance()->insertSupply(13002, 3);
  PackagePool::getInstance()->insertSupply(13004, 1);
  // Item 9001 is not junk, so its five pieces must not appear in the map below.
  PackagePool::getInstance()->insertSupply(9001, 5);
  EXPECT_EQ(UIStoreTools::getRubbish(), (std::map<int, int>{{13002, 3}, {13004, 1}}));
  PackagePool::getInstance()->insertSupply(13002, 0);
  PackagePool::getInstance()->insertSupply(13004, 0);
  EXPECT_FALSE(UIStoreTools::haveRubbish());
}

}  // namespace
