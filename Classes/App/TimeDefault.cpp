/*
 * Derives the server's clock from the device's. `init` stores the difference between the two as a
 * day offset and a second offset, and `getNowTimeType` adds both to the device's local time at
 * each call; the other server readings build on it, while the device readings skip the offsets.
 * Date texts are mostly read by fixed character positions, so they need a four-digit year and
 * two-digit fields, whatever the separators.
 */
#include "App/TimeDefault.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "App/Log.h"
#include "Data/DB/EnergyGiftWindows.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/Pool/LoginTimePool.h"
#include "Net/NetSocket/LoginActions.h"
#include "engine/base/ProcessReset.h"
#include "engine/platform/DeviceClock.h"

namespace {

constexpr int kSecondsPerDay = 86400;
// February has its common-year length; callers add the leap day themselves.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The device's local date-time, its weekday and the microsecond clock.
struct DeviceNow {
  timeType local;
  std::string weekdayName;  // English
};

DeviceNow readDevice() {
  const engine::LocalDateTime t = engine::DeviceClock::get()->localNow();
  DeviceNow now;
  now.local = {t.year, t.month, t.day, t.hour, t.minute, t.second};
  now.weekdayName = t.weekdayName();
  return now;
}

// Character at a position of a date text; '0' beyond its end.
char at(const std::string& text, size_t pos) { return pos < text.size() ? text[pos] : '0'; }

// The units digit goes first. Positions beyond the text read as '0', so a text with only a date
// yields the time 00:00:00.
int twoDigits(const std::string& text, size_t pos) {
  return TimeDefault::getStringtoInt(at(text, pos + 1), at(text, pos), '0', '0');
}

int year(const std::string& d) { return TimeDefault::getStringtoInt(at(d, 3), at(d, 2), at(d, 1), at(d, 0)); }
int month(const std::string& d) { return twoDigits(d, 5); }
int day(const std::string& d) { return twoDigits(d, 8); }

std::string format(const char* fmt, int a, int b, int c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, fmt, a, b, c);
  return buffer;
}

// Days in the full months before `m`: March 2024 gives 31 + 28 + 1 = 60.
int daysBeforeMonth(int y, int m) {
  int days = 0;
  for (int i = 1; i < m && i <= 12; ++i) days += kMonthDays[i - 1];
  if (m > 2 && TimeDefault::isleapyear(y)) days += 1;
  return days;
}

timeType serverNow() { return TimeDefault::getInstance()->getNowTimeType(); }

}  // namespace

namespace {
TimeDefault* g_instance = nullptr;
}

TimeDefault* TimeDefault::getInstance() {
  if (g_instance == nullptr) g_instance = new TimeDefault();
  return g_instance;
}

void TimeDefault::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

// --- synchronisation

void TimeDefault::initTime() {
  NetGetSeverDateTime request;
  // The callback captures nothing and looks the instance up again, so it does not depend on the
  // object that sent the request.
  request.addCallFunc([] { TimeDefault::getInstance()->init(); });
  request.doGetServerTime();
}

void TimeDefault::init() {
  const std::string server = LoginTimePool::getInstance()->getServerTime();
  if (!isValidDateTime(server)) {
    Log::autoLog("TimeDefault::init: server date-time \"%s\" is not valid; using the device clock",
                 server.c_str());
    // Offsets from an earlier synchronisation are dropped as well, not kept.
    dayOffset_ = 0;
    secondOffset_ = 0;
    return;
  }
  const std::string device = getSysTime();
  // Both texts have their digits at the same positions. Days and seconds are subtracted
  // separately, so the signs may differ: server 03-16 00:10:00 against device 03-15 23:50:00 gives
  // +1 day and 600 - 85800 = -85200 seconds.
  dayOffset_ = getSumDaybyDate(server) - getSumDaybyDate(device);
  secondOffset_ = getSumSecondbyDate(server) - getSumSecondbyDate(device);
}

// --- server clock

timeType TimeDefault::getNowTimeType() const {
  const timeType local = readDevice().local;
  int s = local.hour * 3600 + local.minute * 60 + local.second + secondOffset_;
  int days = dayOffset_;
  // Both terms are less than a day in size, so one correction is enough. With +1 day and -85200
  // seconds, device time 00:05:00 gives -84900, which becomes 1500 (00:25:00) while the day offset
  // drops to 0.
  if (s >= kSecondsPerDay) {
    s -= kSecondsPerDay;
    days += 1;
  } else if (s < 0) {
    s += kSecondsPerDay;
    days -= 1;
  }
  timeType now = addDay(local, days);
  now.hour = s / 3600;
  now.minute = s % 3600 / 60;
  now.second = s % 60;
  return now;
}

std::string TimeDefault::getNowTime() const {
  const timeType t = getNowTimeType();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buffer;
}

std::string TimeDefault::getServerTimeHMS() const {
  const timeType t = getNowTimeType();
  // Pads with spaces, so 09:05:03 reads " 9: 5: 3"; `getTimeOfHMS` pads with zeros.
  return format("%2d:%2d:%2d", t.hour, t.minute, t.second);
}

int TimeDefault::getServerWeekday() const {
  const timeType t = getNowTimeType();
  int m = t.month;
  int y = t.year;
  if (m < 3) {  // January and February count as months 13 and 14 of the year before
    m += 12;
    y -= 1;
  }
  const int c = y / 100;
  const int yy = y % 100;
  // Zeller's congruence shifted so that Sunday is 0. For 2024-03-15: 15 + 24 + 6 + 5 + 10 - 40 - 1
  // = 19, and 19 % 7 = 5, Friday.
  int w = t.day + yy + yy / 4 + c / 4 + 26 * (m + 1) / 10 - 2 * c - 1;
  w %= 7;
  // The century term can make the sum negative, and C++ then gives a negative remainder.
  return w < 0 ? w + 7 : w;
}

int TimeDefault::getYearSumDay() const {
  const timeType t = getNowTimeType();
  // Counts from 1: 1 January is 1, and 31 December of a leap year is 366.
  return daysBeforeMonth(t.year, t.month) + t.day;
}

std::string getTimeOfYMD() {
  const timeType t = serverNow();
  return format("%04d-%02d-%02d", t.year, t.month, t.day);
}

std::string getTimeOfHMS() {
  const timeType t = serverNow();
  return format("%02d:%02d:%02d", t.hour, t.minute, t.second);
}

// --- device clock

std::string TimeDefault::getSysTime() {
  const timeType t = readDevice().local;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d:%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buffer;
}

std::string TimeDefault::getNowTimeHMS() {
  const timeType t = readDevice().local;
  return format("%02d:%02d:%02d", t.hour, t.minute, t.second);
}

// Uses the same numbering as `getServerWeekday`, Sunday = 0, found by the English name; -1 when no
// name matches.
int TimeDefault::getWeekday() {
  static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  const std::string name = readDevice().weekdayName;
  for (int i = 0; i < 7; ++i) {
    if (name == kNames[i]) return i;
  }
  return -1;
}

int TimeDefault::getLocalDay() { return readDevice().local.day; }

uint32_t TimeDefault::getCurMicroSecond() {
  // The cast keeps the low 32 bits, so the value wraps about every 71 minutes and suits only short
  // intervals.
  return static_cast<uint32_t>(engine::DeviceClock::get()->microsecondsSinceEpoch());
}

// --- date texts

int TimeDefault::getStringtoInt(char units, char tens, char hundreds, char thousands) {
  return (units - '0') + (tens - '0') * 10 + (hundreds - '0') * 100 + (thousands - '0') * 1000;
}

bool TimeDefault::isleapyear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int TimeDefault::daysInMonth(int y, int m) {
  // Keeps the table index in range for months read from unchecked text.
  if (m < 1 || m > 12) return 0;
  return (m == 2 && isleapyear(y)) ? 29 : kMonthDays[m - 1];
}

int TimeDefault::getSumDaybyDate(const std::string& date) {
  const int y = year(date);
  const int m = month(date);
  // A running day number meant for subtraction. The quotients count the leap days of earlier
  // years, and `daysBeforeMonth` adds this year's: 2024-03-01 minus 2024-02-28 is 61 - 59 = 2.
  return 365 * y + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400 + 1 + daysBeforeMonth(y, m) + day(date);
}

int TimeDefault::getSumSecondbyDate(const std::string& date) {
  return twoDigits(date, 11) * 3600 + twoDigits(date, 14) * 60 + twoDigits(date, 17);
}

int TimeDefault::getDayByDate(const std::string& date) { return day(date); }
int TimeDefault::getDayMonthByDate(const std::string& date) { return month(date); }
int TimeDefault::getMonthDayByDate(const std::string& date) { return daysInMonth(year(date), month(date)); }

bool TimeDefault::isValidDateTime(const std::string& text) {
  if (text.size() < 19) return false;
  for (size_t pos : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
    if (text[pos] < '0' || text[pos] > '9') return false;
  }
  // Any non-digit passes as a separator, and text after the 19th character is ignored.
  for (size_t pos : {4, 7, 10, 13, 16}) {
    if (text[pos] >= '0' && text[pos] <= '9') return false;
  }
  const int m = month(text);
  const int d = day(text);
  return m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(year(text), m) && twoDigits(text, 11) < 24 &&
         twoDigits(text, 14) < 60 && twoDigits(text, 17) < 60;
}

timeType TimeDefault::covertTotimeType(const std::string& text) {
  // Collect the digit runs from the end; each is one decimal number (kept
  // below a billion so that a hostile text cannot overflow it).
  std::vector<int> runs;
  size_t i = text.size();
  while (i > 0 && runs.size() < 6) {
    if (text[i - 1] < '0' || text[i - 1] > '9') {
      --i;
      continue;
    }
    size_t end = i;
    while (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9') --i;
    int value = 0;
    for (size_t k = i; k < end; ++k) {
      // Digits are dropped once the value has nine of them, so the largest result is 999999999.
      if (value < 100000000) value = value * 10 + (text[k] - '0');
    }
    runs.push_back(value);
  }
  timeType t;
  // Same order as the runs, last number first: "10:20" sets minute 10 and second 20 and leaves the
  // other fields at their defaults.
  int* fields[] = {&t.second, &t.minute, &t.hour, &t.day, &t.month, &t.year};
  for (size_t k = 0; k < runs.size(); ++k) *fields[k] = runs[k];
  return t;
}

timeType TimeDefault::addDay(const std::string& date, int n) {
  timeType t;
  t.year = year(date);
  t.month = month(date);
  t.day = day(date);
  t.hour = twoDigits(date, 11);
  t.minute = twoDigits(date, 14);
  t.second = twoDigits(date, 17);
  return addDay(t, n);
}

timeType TimeDefault::addDay(const timeType& date, int n) {
  timeType t = date;
  if (t.month < 1 || t.month > 12) return t;  // not a date: nothing to count on
  // Whole years first, so that a large n does not walk day by day.
  while (n >= 400 * 365 + 97) {
    // The calendar repeats after 400 years, or 146097 days, so month and day stay valid, even 29
    // February.
    t.year += 400;
    n -= 400 * 365 + 97;
  }
  while (n <= -(400 * 365 + 97)) {
    t.year -= 400;
    n += 400 * 365 + 97;
  }
  while (n > 0) {
    const int left = daysInMonth(t.year, t.month) - t.day;  // days to the month's end
    if (n <= left) {
      t.day += n;
      break;
    }
    // The extra 1 is the step onto the first of the next month: 2024-02-28 plus 3 uses 2 to reach
    // 1 March, then 1 more to reach 2 March.
    n -= left + 1;
    t.day = 1;
    if (++t.month > 12) {
      t.month = 1;
      ++t.year;
    }
  }
  while (n < 0) {
    if (-n < t.day) {
      t.day += n;
      break;
    }
    // Taking off the whole day number lands on the last day of the month before: 2024-03-02 minus
    // 3 goes to 29 February with 1 left, then to the 28th.
    n += t.day;
    if (--t.month < 1) {
      t.month = 12;
      --t.year;
    }
    t.day = daysInMonth(t.year, t.month);
  }
  return t;
}

// --- energy-gift windows

void getStartAndEndTimeOfHMS(const std::string& setting, const std::string& now, std::string& start,
                             std::string& end) {
  EnergyGiftWindows::Times t;
  const int w = EnergyGiftWindows::windowOf(setting, now, &t);
  // Without a matching window the caller's strings stay as they were.
  if (w < 0) return;
  start = t[w];
  // The last window closes at the end of the day instead of running on to the first time of the
  // next.
  end = w == 3 ? EnergyGiftWindows::kEndOfDay : t[w + 1];
}

void getNextTimeOfHour(const std::string& setting, const std::string& now, std::string& next,
                       std::string& afterNext) {
  EnergyGiftWindows::Times t;
  const int w = EnergyGiftWindows::windowOf(setting, now, &t);
  if (w < 0) return;
  // Wraps past the last time: window 3 is followed by times 0 and 1.
  next = t[(w + 1) % 4];
  afterNext = t[(w + 2) % 4];
}

void getStartAndEndTimeOfHMS(const std::string& now, std::string& start, std::string& end) {
  getStartAndEndTimeOfHMS(GameConfigDB("refresh_energy").getConfigValue(), now, start, end);
}

void getNextTimeOfHour(const std::string& now, std::string& next, std::string& afterNext) {
  getNextTimeOfHour(GameConfigDB("refresh_energy").getConfigValue(), now, next, afterNext);
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// Deleting the instance drops its offsets; the next `getInstance` builds a new one.
const engine::ProcessReset::Registrar kResetTimeDefault("TimeDefault", engine::ProcessReset::Stage::State,
                                                        [] { TimeDefault::destroyInstance(); });
}  // namespace
