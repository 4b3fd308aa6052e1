/*
 * Checks the calendar arithmetic and the replaceable device clock with a manual clock that moves
 * only when told to, so the expected dates are exact. One test installs a manual clock for the
 * whole process and must remove it again, or later readers would see a frozen time.
 */
#include "engine/platform/DeviceClock.h"

#include <gtest/gtest.h>

namespace {

using engine::ManualClock;

TEST(DeviceClock, ManualClockStandsStillAndAdvancesAcrossCalendarBoundaries) {
  struct Case {
    int y, mo, d, h, mi, s;
    double advance;
    const char* expected;
    const char* weekday;
  };
  // The rows cross the end of a day, a month and a year, in leap year 2016 and in 2015: one day
  // after 28 February gives the 29th in the first and 1 March in the second.
  const Case cases[] = {
      {2015, 3, 7, 23, 59, 50, 10, "2015-03-08 00:00:00", "Sunday"},
      {2016, 2, 28, 12, 0, 0, 86400, "2016-02-29 12:00:00", "Monday"},
      {2015, 2, 28, 12, 0, 0, 86400, "2015-03-01 12:00:00", "Sunday"},
      {2015, 12, 31, 23, 0, 0, 3600, "2016-01-01 00:00:00", "Friday"},
      {2016, 3, 1, 0, 30, 0, -3600, "2016-02-29 23:30:00", "Monday"},
      {2015, 1, 1, 0, 0, 0, 0, "2015-01-01 00:00:00", "Thursday"},
  };
  for (const auto& c : cases) {
    ManualClock clock(c.y, c.mo, c.d, c.h, c.mi, c.s);
    clock.advanceSeconds(c.advance);
    auto now = clock.localNow();
    EXPECT_EQ(now.toString(), c.expected);
    EXPECT_STREQ(now.weekdayName(), c.weekday) << c.expected;
  }
}

TEST(DeviceClock, MicrosecondsAdvanceWithTheClock) {
  ManualClock clock(2015, 3, 7, 9, 5, 3, 250);
  int64_t start = clock.microsecondsSinceEpoch();
  // 250 + 999750 is exactly 1000000 microseconds, so second 3 becomes 4 and the rest is 0.
  clock.advanceMicroseconds(999'750);
  EXPECT_EQ(clock.microsecondsSinceEpoch() - start, 999'750);
  auto now = clock.localNow();
  EXPECT_EQ(now.second, 4);
  EXPECT_EQ(now.microsecond, 0);
}

TEST(DeviceClock, UtcOffsetShiftsOnlyTheLocalTime) {
  ManualClock clock;
  clock.setUtcOffsetSeconds(8 * 3600);
  clock.setLocal(2015, 3, 7, 9, 0, 0);
  EXPECT_EQ(clock.localNow().toString(), "2015-03-07 09:00:00");
  // 09:00 local time at eight hours ahead of UTC is 01:00 UTC.
  EXPECT_EQ(clock.microsecondsSinceEpoch() / 1000000, engine::epochSecondsFromDateTime(2015, 3, 7, 1, 0, 0));
}

TEST(DeviceClock, InstalledClockIsWhatEveryoneReadsUntilRemoved) {
  auto* manual = engine::DeviceClock::install(std::make_unique<ManualClock>(2020, 1, 2, 3, 4, 5));
  EXPECT_EQ(engine::DeviceClock::get(), manual);
  EXPECT_EQ(engine::DeviceClock::get()->localNow().toString(), "2020-01-02 03:04:05");
  // Installing null brings back the system clock; the manual one was owned by the installation, so
  // its raw pointer must not be used after this.
  engine::DeviceClock::install(nullptr);
  auto now = engine::DeviceClock::get()->localNow();
  EXPECT_GE(now.year, 2024);
  EXPECT_GT(engine::DeviceClock::get()->microsecondsSinceEpoch(), 1'700'000'000'000'000LL);
}

TEST(DeviceClock, EpochConversionNormalisesOutOfRangeFields) {
  EXPECT_EQ(engine::epochSecondsFromDateTime(2015, 13, 1, 0, 0, 0),
            engine::epochSecondsFromDateTime(2016, 1, 1, 0, 0, 0));
  // Day 0 means the day before the first, here 28 February.
  EXPECT_EQ(engine::epochSecondsFromDateTime(2015, 3, 0, 0, 0, 0),
            engine::epochSecondsFromDateTime(2015, 2, 28, 0, 0, 0));
  EXPECT_EQ(engine::epochSecondsFromDateTime(2015, 0, 31, 0, 0, 0),
            engine::epochSecondsFromDateTime(2014, 12, 31, 0, 0, 0));
  // Times before 1970 must round down: -1 is the last second of the previous day.
  EXPECT_EQ(engine::dateTimeFromEpochSeconds(-1).toString(), "1969-12-31 23:59:59");
}

}  // namespace
