#pragma once
// Wall-clock time and exact time differences.
//
// `UTCTime` is a moment of the wall clock and `NominalDiffTime` a signed
// difference of two moments; both count whole picoseconds in an `Integer`,
// so sums, differences and products never overflow.

#include <cstdint>
#include <ctime>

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

// Machine-word readings, for code that reads the clock often: whole
// nanoseconds since the epoch (until the year 2262).
namespace detail {
inline std::int64_t nanosOf(clockid_t clock) noexcept {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
}  // namespace detail

// The wall clock now, the moment `getCurrentTime` gives, read without allocating.
inline std::int64_t getCurrentTimeNanos() noexcept { return detail::nanosOf(CLOCK_REALTIME); }
// The wall clock as the system last advanced it, on its timer tick: several
// times cheaper to read than the exact clock, never ahead of it, and behind
// it by less than `coarseTimeLag()` unless a tick comes later than that.
inline std::int64_t getCoarseTimeNanos() noexcept { return detail::nanosOf(CLOCK_REALTIME_COARSE); }
// Three steps of the coarse clock. The system advances it by whole ticks on
// its timer tick, so it trails the exact clock by up to two of them; the
// third is room for a tick that comes late (on a loaded virtual machine with
// 4 ms ticks, readings trailed by up to 11 ms).
std::int64_t coarseTimeLag() noexcept;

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
