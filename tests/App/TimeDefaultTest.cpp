/*
 * Checks TimeDefault's calendar arithmetic and text parsing, the choice of energy time windows,
 * and a clock that follows the server. The first tests call static functions on fixed strings and
 * need no clock. The ServerClock tests install a ManualClock as the device clock, store a server
 * text in LoginTimePool and call init(), which turns the difference into a day offset and a second
 * offset that later reads apply to the device time. LoginTimePool and TimeDefault are singletons
 * that keep their state between steps, so the device clock and the server text must both be set
 * before init() runs.
 */
#include "App/TimeDefault.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Data/Pool/LoginTimePool.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/support/ScriptedPeer.h"
#include "engine/base/Console.h"
#include "engine/platform/DeviceClock.h"
#include "support/ConfigFixture.h"

namespace {

bool same(const timeType& a, const timeType& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

// The year is printed unpadded and the other fields with at least two digits, so an all-zero value
// reads "0-00-00 00:00:00".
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
  // Each case crosses a boundary where a carry can go wrong. From 2015-01-31, 28 of the 30 days
  // reach 2015-02-28 and the last two give 2015-03-02. 146097 days are one full Gregorian cycle,
  // so 2016-01-01 moves to 2416-01-01, and the 366 days of leap year 2416 carry it to 2417-01-01.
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
    // Only the difference of two day numbers is checked, so the day from which they count stays
    // free. The time of day must not matter: 23:59:50 to 00:00:10 is 20 seconds but still one
    // calendar day.
    EXPECT_EQ(TimeDefault::getSumDaybyDate(c.b) - TimeDefault::getSumDaybyDate(c.a), c.days)
        << c.a << " " << c.b;
  }
  // Seconds count from midnight and leave out the date: 32400 + 300 + 3 = 32703.
  EXPECT_EQ(TimeDefault::getSumSecondbyDate("2015-03-07 09:05:03"), 9 * 3600 + 5 * 60 + 3);
}

TEST(TimeDefault, ReadsDateFieldsByPosition) {
  // The digits are passed units first, so '5', '1', '0', '2' means 5 + 10 + 0 + 2000.
  EXPECT_EQ(TimeDefault::getStringtoInt('5', '1', '0', '2'), 2015);
  EXPECT_EQ(TimeDefault::getDayByDate("2016-02-09 10:00:00"), 9);
  EXPECT_EQ(TimeDefault::getDayMonthByDate("2016-02-09 10:00:00"), 2);
  struct Case {
    const char* date;
    int days;
  };
  // A date without a time is enough here. Month 13 and a text too short to hold a month both give
  // 0 days instead of reading out of range.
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
  // The last run of digits is the second, the one before it the minute, and so on back to the
  // year, so the kind of separator does not matter and a bare time leaves the date fields at 0.
  // The twenty nines stop after nine digits at 999999999, which still fits a 32-bit int.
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
  // Unpadded fields are refused although the digit-run conversion could read them. The last two
  // texts are 19 characters long, just like a valid date and time, so a length check alone would
  // let them through.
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
  // The third text has the right shape but names a day that does not exist, so it has to be
  // refused by the calendar check and not by the format check.
  const char* texts[] = {"", "not a date", "2015-02-30 10:00:00"};
  for (const char* t : texts) {
    LoginTimePool::getInstance()->insertServerTime(t);
    // The capture must exist before init(), which writes the expected message.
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
  // The four times cut the day into consecutive windows, and the gaps between the pairs count too:
  // 15:00 lies in 14:00 to 18:00. After the last time the window ends at 23:59:59 instead of
  // running into the next day, while the next times wrap round to the first ones.
  const Case cases[] = {
      {"13:00:00", "12:00:00", "14:00:00", "14:00:00", "18:00:00"},
      {"15:00:00", "14:00:00", "18:00:00", "18:00:00", "20:00:00"},
      {"19:00:00", "18:00:00", "20:00:00", "20:00:00", "12:00:00"},
      {"21:00:00", "20:00:00", "23:59:59", "12:00:00", "14:00:00"},
      {"11:00:00", "unchanged", "unchanged", "unchanged", "unchanged"},  // before T0
      {"14:00:00", "unchanged", "unchanged", "unchanged", "unchanged"},  // on a boundary
  };
  for (const auto& c : cases) {
    // The marker text shows whether an output was written at all; a time before the first entry or
    // exactly on an entry must leave all four alone.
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
  // The last setting has four comma-separated fields, but one is empty, so it does not count as
  // four times either.
  for (const char* setting : {"", "12:00:00,14:00:00", "a,,b,c"}) {
    std::string start = "s", end = "e";
    getStartAndEndTimeOfHMS(setting, "13:00:00", start, end);
    EXPECT_EQ(start, "s") << setting;
    EXPECT_EQ(end, "e") << setting;
  }
  EXPECT_EQ(capture.count("does not hold four times"), 3u);
}

TEST(EnergyWindows, ReadTheirTimesFromTheGameConfig) {
  // The overloads without a setting argument take the list from the refresh_energy entry, so the
  // config has to be loaded before they are called.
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

// Sets the device clock and synchronises with a server text.
class ServerClock : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unique_ptr hands the clock over to DeviceClock; clock_ is only a borrowed pointer for
    // moving the time and must not be used once TearDown has installed something else.
    clock_ = static_cast<engine::ManualClock*>(
        engine::DeviceClock::install(std::make_unique<engine::ManualClock>()));
  }
  void TearDown() override { engine::DeviceClock::install(nullptr); }

  void sync(int y, int mo, int d, int h, int mi, int s, const std::string& server) {
    // The order matters: init() compares the device clock with the stored text at the moment it
    // runs, so both have to be in place first.
    clock_->setLocal(y, mo, d, h, mi, s);
    LoginTimePool::getInstance()->insertServerTime(server);
    TimeDefault::getInstance()->init();
  }
  // Server time = device time.
  void at(int y, int mo, int d, int h, int mi, int s) {
    // The same fields go to the device clock and to the server text, so a test can name a server
    // date directly without any shift.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    sync(y, mo, d, h, mi, s, text);
  }

  engine::ManualClock* clock_ = nullptr;
  TimeDefault* time_ = TimeDefault::getInstance();
};

TEST_F(ServerClock, FollowsAServerAheadAcrossMidnight) {
  sync(2015, 3, 7, 23, 59, 50, "2015-03-08 00:00:10");
  EXPECT_EQ(time_->getDayOffset(), 1);
  // The device stands at second 86390 of its day and the server at second 10, so the offset is 10
  // - 86390 = -86380. Together with the day offset of +1 the server is 20 seconds ahead.
  EXPECT_EQ(time_->getSecondOffset(), -86400 + 20);
  EXPECT_EQ(time_->getNowTime(), "2015-03-08 00:00:10");
  // There is no second init() here: the stored offsets must keep giving the right server time as
  // the device clock moves on, even past the next midnight.
  clock_->advanceSeconds(10);
  EXPECT_EQ(time_->getNowTime(), "2015-03-08 00:00:20");
  clock_->advanceSeconds(86400);
  EXPECT_EQ(time_->getNowTime(), "2015-03-09 00:00:20");
}

TEST_F(ServerClock, FollowsAServerBehindBackIntoALeapDay) {
  sync(2016, 3, 1, 0, 30, 0, "2016-02-29 23:30:00");
  EXPECT_EQ(time_->getNowTime(), "2016-02-29 23:30:00");
  // 31 days of January plus 29 of February; the count follows the server's date, not the device's
  // 1 March.
  EXPECT_EQ(time_->getYearSumDay(), 60);
  EXPECT_EQ(getTimeOfYMD(), "2016-02-29");
  clock_->advanceSeconds(30 * 60);
  EXPECT_EQ(time_->getNowTime(), "2016-03-01 00:00:00");
  // Across a year boundary too.
  sync(2016, 1, 1, 0, 0, 5, "2015-12-31 23:59:55");
  EXPECT_EQ(time_->getNowTime(), "2015-12-31 23:59:55");
}

TEST_F(ServerClock, WeekdayAndDayOfYearOfTheServerDate) {
  struct Case {
    int y, m, d;
    int weekday, yearDay;
  };
  // Weekdays run from 0 for Sunday to 6 for Saturday. 1 March is day 31 + 28 + 1 = 60 in a common
  // year and 61 in a leap year, so the table holds dates on both sides of the leap day.
  const Case cases[] = {
      {2015, 1, 1, 4, 1},      // Thursday
      {2016, 3, 1, 2, 61},     // Tuesday, day 61 of a leap year
      {2015, 3, 1, 0, 60},     // Sunday
      {2016, 2, 29, 1, 60},    // Monday
      {2000, 1, 1, 6, 1},      // Saturday
      {2015, 12, 31, 4, 365},  // Thursday
      {2016, 12, 31, 6, 366},  // Saturday
  };
  for (const auto& c : cases) {
    at(c.y, c.m, c.d, 12, 0, 0);
    EXPECT_EQ(time_->getServerWeekday(), c.weekday) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(time_->getYearSumDay(), c.yearDay) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST_F(ServerClock, FormatsServerAndDeviceTimes) {
  sync(2015, 3, 7, 8, 5, 3, "2015-03-07 09:05:03");  // server one hour ahead
  // getServerTimeHMS pads with blanks and getTimeOfHMS with zeros, so their texts cannot be
  // compared with each other directly.
  EXPECT_EQ(time_->getServerTimeHMS(), " 9: 5: 3");
  EXPECT_EQ(getTimeOfHMS(), "09:05:03");
  EXPECT_EQ(getTimeOfYMD(), "2015-03-07");
  // From here to getWeekday the static functions read the device clock without offsets, hence 08
  // instead of 09, and getSysTime puts colons between the date fields as well.
  EXPECT_EQ(TimeDefault::getSysTime(), "2015:03:07:08:05:03");
  EXPECT_EQ(TimeDefault::getNowTimeHMS(), "08:05:03");
  EXPECT_EQ(TimeDefault::getLocalDay(), 7);
  EXPECT_EQ(TimeDefault::getWeekday(), 6);  // Saturday
  const timeType t = time_->getNowTimeType();
  EXPECT_TRUE(same(t, {2015, 3, 7, 9, 5, 3}));
}

TEST_F(ServerClock, MicrosecondsAreTruncatedTo32Bits) {
  clock_->setLocal(2015, 3, 7, 9, 5, 3, 250);
  const int64_t micros = engine::DeviceClock::get()->microsecondsSinceEpoch();
  EXPECT_EQ(TimeDefault::getCurMicroSecond(), static_cast<uint32_t>(micros));
  const uint32_t before = TimeDefault::getCurMicroSecond();
  clock_->advanceMicroseconds(1500);
  // Unsigned subtraction works modulo 2^32, so the difference stays right even if the counter
  // wraps between the two readings.
  EXPECT_EQ(TimeDefault::getCurMicroSecond() - before, 1500u);
}

TEST_F(ServerClock, InitTimeAsksTheServerAndSynchronisesOnItsReply) {
  ScriptedPeer peer([](const std::string&) {
    return ScriptedPeer::reply(
        R"({"action":"server.get_datetime","status":0,"result":{"server_datetime":"2015-03-08 00:00:10"}})");
  });
  NetManager::getInstance()->setServerHost("127.0.0.1");
  NetManager::getInstance()->setServerPort(peer.port());
  NetHandlerManager::getInstance()->registerHandler();
  clock_->setLocal(2015, 3, 7, 23, 59, 50);
  // Clearing the stored text ensures that the value checked below came from the reply and not from
  // an earlier test.
  LoginTimePool::getInstance()->insertServerTime("");

  time_->initTime();
  // The deadline uses steady_clock because the device clock is a manual one that stands still
  // during the loop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The reply lies on the day after the device's date, so a day offset other than 0 shows that
  // synchronisation has happened. The loop calls update() itself so that the reply gets handled.
  while (time_->getDayOffset() == 0 && std::chrono::steady_clock::now() < until) {
    NetHandlerManager::getInstance()->update(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(LoginTimePool::getInstance()->getServerTime(), "2015-03-08 00:00:10");
  EXPECT_EQ(time_->getDayOffset(), 1);
  EXPECT_EQ(time_->getSecondOffset(), -86380);
  ASSERT_EQ(peer.requestCount(), 1u);
  EXPECT_NE(peer.requests()[0].find("server.get_datetime"), std::string::npos);
  // Workers have to finish before the local peer goes out of scope at the end of the test.
  EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
}

}  // namespace
