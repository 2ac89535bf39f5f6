#pragma once
// Wall-clock time and exact time differences.
//
// `UTCTime` is a moment of the wall clock and `NominalDiffTime` a signed
// difference of two moments; both count whole picoseconds in an `Integer`,
// so sums, differences and products never overflow.

#include <cstdint>

#include <Data/Integer.hpp>

namespace tarnik {

namespace Data::Time::Clock {

using Data::Integer::Integer;

struct NominalDiffTime {
  Integer picoseconds;
  friend bool operator==(const NominalDiffTime&, const NominalDiffTime&) = default;
  friend auto operator<=>(const NominalDiffTime&, const NominalDiffTime&) = default;
};

struct UTCTime {
  Integer picosecondsSinceEpoch;
  friend bool operator==(const UTCTime&, const UTCTime&) = default;
  friend auto operator<=>(const UTCTime&, const UTCTime&) = default;
};

inline constexpr std::int64_t picosecondsPerSecond = 1'000'000'000'000;

// The wall clock now.
UTCTime getCurrentTime();

// a - b
NominalDiffTime diffUTCTime(const UTCTime& a, const UTCTime& b);
UTCTime addUTCTime(const NominalDiffTime& d, const UTCTime& t);

NominalDiffTime secondsToNominalDiffTime(const Integer& seconds);
// The nearest double number of seconds.
double toSeconds(const NominalDiffTime& d);
// Whole seconds, halves to the even neighbour.
Integer roundToSeconds(const NominalDiffTime& d);

}  // namespace Data::Time::Clock

}  // namespace tarnik
