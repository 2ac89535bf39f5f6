/*
 * Reads the system clocks and does exact `Integer` arithmetic on picosecond counts; only
 * `toSeconds` and `roundToSeconds` give up precision, both after splitting the count into whole
 * seconds and a remainder.
 */
#include <Data/Time/Clock.hpp>

#include <ctime>

namespace tarnik {

namespace Data::Time::Clock {

UTCTime getCurrentTime() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  // The product is formed in `Integer` because seconds since the epoch times 10^12 would overflow
  // 64 bits after about 107 days.
  return UTCTime{Integer(static_cast<std::int64_t>(ts.tv_sec)) * Integer(picosecondsPerSecond) +
                 Integer(static_cast<std::int64_t>(ts.tv_nsec)) * Integer(1000)};
}

std::int64_t coarseTimeLag() noexcept {
  // Queried on the first call only; concurrent first callers wait for that one initialisation.
  static const std::int64_t lag = [] {
    timespec res;
    clock_getres(CLOCK_REALTIME_COARSE, &res);
    // In nanoseconds: a 4 ms resolution gives 12'000'000.
    return 3 * (static_cast<std::int64_t>(res.tv_sec) * 1'000'000'000 + res.tv_nsec);
  }();
  return lag;
}

NominalDiffTime diffUTCTime(const UTCTime& a, const UTCTime& b) {
  return {a.picosecondsSinceEpoch - b.picosecondsSinceEpoch};
}

UTCTime addUTCTime(const NominalDiffTime& d, const UTCTime& t) {
  return {t.picosecondsSinceEpoch + d.picoseconds};
}

NominalDiffTime secondsToNominalDiffTime(const Integer& seconds) {
  return {seconds * Integer(picosecondsPerSecond)};
}

double toSeconds(const NominalDiffTime& d) {
  // Exact to the nearest: the quotient in whole seconds and the remainder
  // below one second each convert exactly enough for a double.
  Data::Integer::QuotRem qr = Data::Integer::divMod(d.picoseconds, Integer(picosecondsPerSecond));
  return mpz_get_d(qr.quotient.mpz()) +
         static_cast<double>(Data::Integer::fromInteger<std::int64_t>(qr.remainder)) / 1e12;
}

Integer roundToSeconds(const NominalDiffTime& d) {
  Data::Integer::QuotRem qr = Data::Integer::divMod(d.picoseconds, Integer(picosecondsPerSecond));
  Integer twice = qr.remainder * Integer(2);
  // The quotient is floored, so rounding only ever adds one: -2.5 s splits into -3 and half a
  // second, and odd -3 goes up to -2. The parity test compares with zero because `rem` of a
  // negative odd number is -1.
  if (twice > Integer(picosecondsPerSecond) ||
      (twice == Integer(picosecondsPerSecond) && Data::Integer::rem(qr.quotient, Integer(2)) != Integer(0)))
    return qr.quotient + Integer(1);
  return qr.quotient;
}

}  // namespace Data::Time::Clock

}  // namespace tarnik
