#pragma once
// A .NET DateTime as the format stores it: 100 ns ticks since 0001-01-01 00:00 of the clock named by kind.
#include <cstdint>

namespace tw::engine::nrbf {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct CivilTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ticks = 0;  // 100 ns units below the second, 0 to 9,999,999
};

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static DateTime FromCivil(const CivilTime& t, DateTimeKind kind);
  CivilTime ToCivil() const;

  // The 64-bit word of the stream: ticks in the low 62 bits, the kind in the top two.
  uint64_t Pack() const { return static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62); }
  // False for ticks beyond year 9999, which no .NET reader accepts either. The fourth kind value
  // (a local time inside the repeated hour of a clock change) reads as local.
  static bool Unpack(uint64_t word, DateTime& out);

  bool operator==(const DateTime&) const = default;
};

}  // namespace tw::engine::nrbf
