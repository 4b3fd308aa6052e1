// The server's clock, told by shifting the device clock by the offset
// measured once after login ("server.get_datetime"), and the date-time text
// helpers built around it. Date-times exchanged with the server are texts
// "%d-%02d-%02d %02d:%02d:%02d"; the readers below are position based (year
// 0-3, month 5-6, day 8-9, hour 11-12, minute 14-15, second 17-18). Main
// thread only; nothing is persisted.
//
// Sections: synchronisation, server clock, device clock, date texts.
#pragma once

#include <cstdint>
#include <string>

struct timeType {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class TimeDefault {
 public:
  static TimeDefault* getInstance();
  // Forgets the offsets; the next getInstance follows the device clock.
  static void destroyInstance();

  // --- synchronisation
  // Asks the server for its date-time ("server.get_datetime"); init() runs
  // once the reply has been stored in LoginTimePool.
  void initTime();
  // Measures the offsets between LoginTimePool's server text and the device
  // clock. A text that is not a valid date-time leaves both offsets 0
  // (server time = device time) and is logged.
  void init();
  int getDayOffset() const { return dayOffset_; }
  int getSecondOffset() const { return secondOffset_; }

  // --- server clock
  timeType getNowTimeType() const;
  std::string getNowTime() const;        // "%d-%02d-%02d %02d:%02d:%02d"
  std::string getServerTimeHMS() const;  // "%2d:%2d:%2d", space padded
  int getServerWeekday() const;          // 0 Sunday ... 6 Saturday
  int getYearSumDay() const;             // 1 for January 1

  // --- device clock
  static std::string getSysTime();     // "%d:%02d:%02d:%02d:%02d:%02d"
  static std::string getNowTimeHMS();  // "%02d:%02d:%02d"
  static int getWeekday();             // from the English weekday name; -1 if unknown
  static int getLocalDay();
  // Seconds x 1000000 + microseconds, truncated to 32 bits: only for timing
  // a computation (differences wrap correctly).
  static uint32_t getCurMicroSecond();

  // --- date texts
  static int getStringtoInt(char units, char tens, char hundreds, char thousands);
  static bool isleapyear(int year);
  static int getSumDaybyDate(const std::string& date);     // absolute day number
  static int getSumSecondbyDate(const std::string& date);  // seconds of the day
  static int getDayByDate(const std::string& date);
  static int getDayMonthByDate(const std::string& date);  // the month
  static int getMonthDayByDate(const std::string& date);  // days in that month
  // Runs of digits read from the end: second, minute, hour, day, month, year.
  static timeType covertTotimeType(const std::string& text);
  // The date n days later (n may be negative), following the calendar.
  static timeType addDay(const std::string& date, int n);
  static timeType addDay(const timeType& date, int n);
  static void initTimeType(timeType& t) { t = timeType(); }
  static int daysInMonth(int year, int month);
  // Whether the text is a date-time of the server format with valid fields.
  static bool isValidDateTime(const std::string& text);

 private:
  TimeDefault() = default;

  int dayOffset_ = 0;
  int secondOffset_ = 0;
};

// Server date "%04d-%02d-%02d" and time "%02d:%02d:%02d".
std::string getTimeOfYMD();
std::string getTimeOfHMS();

// Energy-gift windows from "refresh_energy" in game_config: four ascending
// times T0..T3 ("hh:mm:ss"), compared as texts. Before T0, exactly on a
// boundary or with an unusable setting the outputs are left unchanged.
void getStartAndEndTimeOfHMS(const std::string& now, std::string& start, std::string& end);
void getNextTimeOfHour(const std::string& now, std::string& next, std::string& afterNext);
// The same on a given setting text.
void getStartAndEndTimeOfHMS(const std::string& refreshTimes, const std::string& now, std::string& start,
                             std::string& end);
void getNextTimeOfHour(const std::string& refreshTimes, const std::string& now, std::string& next,
                       std::string& afterNext);
