#include "App/TimeDefault.h"

#include <gtest/gtest.h>

#include <string>

#include "Data/Pool/LoginTimePool.h"
#include "engine/base/Console.h"
#include "support/ConfigFixture.h"

namespace {

bool same(const timeType& a, const timeType& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

std::string text(const timeType& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buffer;
}

TEST(TimeDefault, AddsDaysAcrossMonthsYearsAndLeapDaysInBothDirections) {
  struct Case {
    const char* date;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"2015-03-07 09:05:00", 1, "2015-03-08 09:05:00"},
      {"2015-03-31 00:00:00", 1, "2015-04-01 00:00:00"},
      {"2015-12-31 23:59:59", 1, "2016-01-01 23:59:59"},
      {"2016-02-28 00:00:00", 1, "2016-02-29 00:00:00"},  // leap day
      {"2015-02-28 00:00:00", 1, "2015-03-01 00:00:00"},
      {"2016-03-01 00:30:00", -1, "2016-02-29 00:30:00"},
      {"2015-03-01 00:00:00", -1, "2015-02-28 00:00:00"},
      {"2016-01-01 00:00:00", -1, "2015-12-31 00:00:00"},
      {"2015-01-31 00:00:00", 30, "2015-03-02 00:00:00"},
      {"2015-03-02 00:00:00", -30, "2015-01-31 00:00:00"},
      {"2000-02-28 00:00:00", 1, "2000-02-29 00:00:00"},  // divisible by 400
      {"1900-02-28 00:00:00", 1, "1900-03-01 00:00:00"},  // divisible by 100
      {"2015-06-15 12:00:00", 0, "2015-06-15 12:00:00"},
      {"2015-01-01 00:00:00", 365, "2016-01-01 00:00:00"},
      {"2016-01-01 00:00:00", 366, "2017-01-01 00:00:00"},
      {"2016-01-01 00:00:00", 146097 + 366, "2417-01-01 00:00:00"},  // 400-year step
      {"2417-01-01 00:00:00", -(146097 + 366), "2016-01-01 00:00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(TimeDefault::addDay(c.date, c.n)), c.expected) << c.date << " " << c.n;
}

TEST(TimeDefault, DayNumbersDifferByTheCalendarDaysBetweenDates) {
  struct Case {
    const char* a;
    const char* b;
    int days;
  };
  const Case cases[] = {
      {"2015-03-07 00:00:00", "2015-03-08 00:00:00", 1},
      {"2016-02-28 00:00:00", "2016-03-01 00:00:00", 2},
      {"2015-02-28 00:00:00", "2015-03-01 00:00:00", 1},
      {"2015-12-31 00:00:00", "2016-01-01 00:00:00", 1},
      {"2015-01-01 00:00:00", "2016-01-01 00:00:00", 365},
      {"2016-01-01 00:00:00", "2017-01-01 00:00:00", 366},
      {"2015:03:07:23:59:50", "2015-03-08 00:00:10", 1},  // device and server separators
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeDefault::getSumDaybyDate(c.b) - TimeDefault::getSumDaybyDate(c.a), c.days)
        << c.a << " " << c.b;
  }
  EXPECT_EQ(TimeDefault::getSumSecondbyDate("2015-03-07 09:05:03"), 9 * 3600 + 5 * 60 + 3);
}

TEST(TimeDefault, ReadsDateFieldsByPosition) {
  EXPECT_EQ(TimeDefault::getStringtoInt('5', '1', '0', '2'), 2015);
  EXPECT_EQ(TimeDefault::getDayByDate("2016-02-09 10:00:00"), 9);
  EXPECT_EQ(TimeDefault::getDayMonthByDate("2016-02-09 10:00:00"), 2);
  struct Case {
    const char* date;
    int days;
  };
  const Case cases[] = {{"2016-02-01", 29}, {"2015-02-01", 28}, {"1900-02-01", 28}, {"2000-02-01", 29},
                        {"2015-04-01", 30}, {"2015-12-01", 31}, {"2015-13-01", 0},  {"short", 0}};
  for (const auto& c : cases) EXPECT_EQ(TimeDefault::getMonthDayByDate(c.date), c.days) << c.date;
  EXPECT_TRUE(TimeDefault::isleapyear(2016));
  EXPECT_TRUE(TimeDefault::isleapyear(2000));
  EXPECT_FALSE(TimeDefault::isleapyear(1900));
  EXPECT_FALSE(TimeDefault::isleapyear(2015));
}

TEST(TimeDefault, ConvertsDigitRunsFromTheEnd) {
  struct Case {
    const char* text;
    timeType expected;
  };
  const Case cases[] = {
      {"2015-03-07 09:05:00", {2015, 3, 7, 9, 5, 0}},
      {"2015:03:07:09:05:00", {2015, 3, 7, 9, 5, 0}},
      {" 9: 5: 3", {0, 0, 0, 9, 5, 3}},
      {"12:00:00", {0, 0, 0, 12, 0, 0}},
      {"", {}},
      {"abc", {}},
      {"99999999999999999999-1", {0, 0, 0, 0, 99999999 * 10 + 9, 1}},  // capped, no overflow
  };
  for (const auto& c : cases) {
    const timeType got = TimeDefault::covertTotimeType(c.text);
    EXPECT_TRUE(same(got, c.expected)) << c.text << " -> " << text(got);
  }
}

TEST(TimeDefault, RecognisesValidServerDateTimes) {
  const char* valid[] = {"2015-03-07 09:05:00", "2016-02-29 23:59:59", "2015-03-07 09:05:00.123"};
  const char* invalid[] = {"",
                           "2015-03-07",
                           "2015-3-7 9:5:0",
                           "2015-02-29 00:00:00",  // not a leap year
                           "2015-13-01 00:00:00",
                           "2015-03-07 24:00:00",
                           "2015-03-07 09:60:00",
                           "20150307 09:05:00xx",
                           "garbage text here!!"};
  for (const char* t : valid) EXPECT_TRUE(TimeDefault::isValidDateTime(t)) << t;
  for (const char* t : invalid) EXPECT_FALSE(TimeDefault::isValidDateTime(t)) << t;
}

TEST(TimeDefault, AnUnparsableServerTimeLeavesTheDeviceClock) {
  const char* texts[] = {"", "not a date", "2015-02-30 10:00:00"};
  for (const char* t : texts) {
    LoginTimePool::getInstance()->insertServerTime(t);
    engine::LogCapture capture;
    TimeDefault::getInstance()->init();
    EXPECT_EQ(TimeDefault::getInstance()->getDayOffset(), 0) << t;
    EXPECT_EQ(TimeDefault::getInstance()->getSecondOffset(), 0) << t;
    EXPECT_TRUE(capture.contains("is not valid")) << t;
  }
}

TEST(EnergyWindows, PickTheWindowAroundNowAndTheNextTwoTimes) {
  const std::string setting = "12:00:00,14:00:00,18:00:00,20:00:00";
  struct Case {
    const char* now;
    const char* start;
    const char* end;
    const char* next;
    const char* afterNext;
  };
  const Case cases[] = {
      {"13:00:00", "12:00:00", "14:00:00", "14:00:00", "18:00:00"},
      {"15:00:00", "14:00:00", "18:00:00", "18:00:00", "20:00:00"},
      {"19:00:00", "18:00:00", "20:00:00", "20:00:00", "12:00:00"},
      {"21:00:00", "20:00:00", "23:59:59", "12:00:00", "14:00:00"},
      {"11:00:00", "unchanged", "unchanged", "unchanged", "unchanged"},  // before T0
      {"14:00:00", "unchanged", "unchanged", "unchanged", "unchanged"},  // on a boundary
  };
  for (const auto& c : cases) {
    std::string start = "unchanged", end = "unchanged", next = "unchanged", afterNext = "unchanged";
    getStartAndEndTimeOfHMS(setting, c.now, start, end);
    getNextTimeOfHour(setting, c.now, next, afterNext);
    EXPECT_EQ(start, c.start) << c.now;
    EXPECT_EQ(end, c.end) << c.now;
    EXPECT_EQ(next, c.next) << c.now;
    EXPECT_EQ(afterNext, c.afterNext) << c.now;
  }
}

TEST(EnergyWindows, ASettingWithoutFourTimesChangesNothingAndIsLogged) {
  engine::LogCapture capture;
  for (const char* setting : {"", "12:00:00,14:00:00", "a,,b,c"}) {
    std::string start = "s", end = "e";
    getStartAndEndTimeOfHMS(setting, "13:00:00", start, end);
    EXPECT_EQ(start, "s") << setting;
    EXPECT_EQ(end, "e") << setting;
  }
  EXPECT_EQ(capture.count("does not hold four times"), 3u);
}

TEST(EnergyWindows, ReadTheirTimesFromTheGameConfig) {
  ASSERT_TRUE(testconfig::loadConfig(
      "insert into game_config values ('refresh_energy', '12:00:00,14:00:00,18:00:00,20:00:00');"));
  std::string start, end, next, afterNext;
  getStartAndEndTimeOfHMS("21:00:00", start, end);
  getNextTimeOfHour("13:00:00", next, afterNext);
  EXPECT_EQ(start, "20:00:00");
  EXPECT_EQ(end, "23:59:59");
  EXPECT_EQ(next, "14:00:00");
  EXPECT_EQ(afterNext, "18:00:00");
}

}  // namespace
