#pragma once
// A wall-clock moment in the player's time zone, and its .NET tick form: saves store the time of
// the last save as a DateTime (100 ns ticks since 0001-01-01, kind "local").
#include <cstdint>
#include <string>

namespace tw::engine {

struct LocalTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  static LocalTime Now();

  // Ticks of 100 ns since 0001-01-01 00:00 in the same (local) calendar, proleptic Gregorian.
  int64_t ToTicks() const;
  static LocalTime FromTicks(int64_t ticks);

  // The 64-bit DateTime value with the kind in the top two bits (local = 2), as saves hold it.
  uint64_t ToDateTimeData() const;
  // Ignores the kind bits; any kind reads as the calendar value it carries.
  static LocalTime FromDateTimeData(uint64_t data);

  std::string ToString() const;  // "2024-05-01 18:30:05"

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

}  // namespace tw::engine
