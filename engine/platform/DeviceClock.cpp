/*
 * Supplies the current date and time through one replaceable clock object, and converts between
 * calendar dates and seconds since the epoch with integer arithmetic. get() and install() share a
 * holder guarded by a mutex. SystemClock asks the operating system, while ManualClock stores a UTC
 * microsecond count plus an offset and derives its local date from them through the same
 * conversion functions. The conversions count years from March, which puts the leap day at the end
 * of a year.
 */
#include "engine/platform/DeviceClock.h"

#include "engine/base/ProcessReset.h"

#include <sys/time.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

struct Installed {
  std::mutex mutex;
  std::unique_ptr<DeviceClock> clock = std::make_unique<SystemClock>();
};

Installed& installed() {
  // Never freed, so the holder stays usable while static objects are being destroyed.
  static Installed* i = new Installed();
  return *i;
}

// Days since 1970-01-01 of a proleptic Gregorian date (any month value).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Normalise the month into 1..12 first.
  y += (m - 1) >= 0 ? (m - 1) / 12 : -((12 - m) / 12);
  // Month 13 of 2023 ends up as month 1 of 2024, and month 0 as December of the year before.
  m = ((m - 1) % 12 + 12) % 12 + 1;
  y -= m <= 2;
  // Floor division into 400-year eras: year -1 falls in era -1, not era 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + doe - 719468;
}

}  // namespace

const char* LocalDateTime::weekdayName() const {
  static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
  return (weekday >= 0 && weekday < 7) ? names[weekday] : "";
}

std::string LocalDateTime::toString() const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buffer;
}

LocalDateTime dateTimeFromEpochSeconds(int64_t seconds, int microsecond) {
  // Rounds down so that the rest stays within 0 to 86399: -1 second gives day -1 and rest 86399,
  // which is 1969-12-31 23:59:59.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t rest = seconds - days * 86400;
  // Civil date from days (inverse of daysFromCivil).
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so far, leaving whole years of 365 days in the range 0 to 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
  LocalDateTime t;
  t.year = static_cast<int>(y);
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  t.microsecond = microsecond;
  // days % 7 can be as low as -6; adding 11 keeps the sum positive and makes day 0 come out as 4.
  t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return t;
}

int64_t epochSecondsFromDateTime(int year, int month, int day, int hour, int minute, int second) {
  return daysFromCivil(year, month, day) * 86400 + static_cast<int64_t>(hour) * 3600 +
         static_cast<int64_t>(minute) * 60 + second;
}

DeviceClock* DeviceClock::get() {
  auto& i = installed();
  std::lock_guard<std::mutex> lock(i.mutex);
  return i.clock.get();
}

DeviceClock* DeviceClock::install(std::unique_ptr<DeviceClock> clock) {
  auto& i = installed();
  std::lock_guard<std::mutex> lock(i.mutex);
  // The previous clock is destroyed here, so a pointer taken earlier from get() must not be used
  // after an install.
  i.clock = clock ? std::move(clock) : std::make_unique<SystemClock>();
  return i.clock.get();
}

LocalDateTime SystemClock::localNow() const {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  tm local{};
  ::localtime_r(&secs, &local);
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.microsecond = static_cast<int>(tv.tv_usec);
  t.weekday = local.tm_wday;
  return t;
}

int64_t SystemClock::microsecondsSinceEpoch() const {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

ManualClock::ManualClock(int year, int month, int day, int hour, int minute, int second, int microsecond) {
  setLocal(year, month, day, hour, minute, second, microsecond);
}

LocalDateTime ManualClock::localNow() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int64_t local = utcMicros_ + static_cast<int64_t>(offsetSeconds_) * 1000000;
  // Rounds down as well: a local count of -1 gives second -1 and microsecond 999999.
  int64_t secs = local >= 0 ? local / 1000000 : -((-local + 999999) / 1000000);
  return dateTimeFromEpochSeconds(secs, static_cast<int>(local - secs * 1000000));
}

int64_t ManualClock::microsecondsSinceEpoch() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return utcMicros_;
}

void ManualClock::setLocal(int year, int month, int day, int hour, int minute, int second, int microsecond) {
  std::lock_guard<std::mutex> lock(mutex_);
  int64_t local = epochSecondsFromDateTime(year, month, day, hour, minute, second);
  // The offset in force now is taken off to store UTC; a later setUtcOffsetSeconds() shifts the
  // local time and leaves UTC alone.
  utcMicros_ = (local - offsetSeconds_) * 1000000 + microsecond;
}

void ManualClock::advanceMicroseconds(int64_t micros) {
  std::lock_guard<std::mutex> lock(mutex_);
  utcMicros_ += micros;
}

void ManualClock::advanceSeconds(double seconds) { advanceMicroseconds(std::llround(seconds * 1e6)); }

void ManualClock::setUtcOffsetSeconds(int offset) {
  std::lock_guard<std::mutex> lock(mutex_);
  offsetSeconds_ = offset;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const ProcessReset::Registrar kResetDeviceClock("DeviceClock", ProcessReset::Stage::State,
                                                [] { DeviceClock::install(nullptr); });
}  // namespace

}  // namespace engine
