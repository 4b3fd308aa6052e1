// The device clock: local date and time and a microsecond wall clock. The
// system clock is the default; tests install a ManualClock to set the date
// and let time pass at will. Reading is thread-safe; install clocks from
// the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
  int weekday = 4;  // 0 = Sunday … 6 = Saturday

  // English weekday name ("Sunday" … "Saturday").
  const char* weekdayName() const;
  // "%d-%02d-%02d %02d:%02d:%02d"
  std::string toString() const;
};

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  // Local (time-zone adjusted) date and time now.
  virtual LocalDateTime localNow() const = 0;
  // Microseconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t microsecondsSinceEpoch() const = 0;

  // The clock in use (the system clock unless another was installed).
  static DeviceClock* get();
  // Installs `clock` (null restores the system clock) and returns it.
  static DeviceClock* install(std::unique_ptr<DeviceClock> clock);
};

class SystemClock : public DeviceClock {
 public:
  LocalDateTime localNow() const override;
  int64_t microsecondsSinceEpoch() const override;
};

// A clock that stands still until set or advanced; its local time has no
// time zone (local = UTC + a fixed offset, 0 by default).
class ManualClock : public DeviceClock {
 public:
  ManualClock() = default;
  ManualClock(int year, int month, int day, int hour, int minute, int second, int microsecond = 0);
  LocalDateTime localNow() const override;
  int64_t microsecondsSinceEpoch() const override;

  void setLocal(int year, int month, int day, int hour, int minute, int second, int microsecond = 0);
  void advanceMicroseconds(int64_t micros);
  void advanceSeconds(double seconds);
  // Local time = UTC + offset.
  void setUtcOffsetSeconds(int offset);

 private:
  mutable std::mutex mutex_;
  int64_t utcMicros_ = 0;
  int offsetSeconds_ = 0;
};

// Broken-down date of a count of seconds since the epoch (no time zone).
LocalDateTime dateTimeFromEpochSeconds(int64_t seconds, int microsecond = 0);
// Seconds since the epoch of a date and time taken as UTC; any field may be
// out of range (months 13, day 0, hour -1) and is normalised.
int64_t epochSecondsFromDateTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace engine
