#pragma once
// The element count of a benchmark program: `fallback`, or the number in the
// environment variable TARNIK_BENCH_ELEMENTS (smaller runs for instruction
// counting under callgrind, where building the inputs dominates).

#include <cstdint>
#include <cstdlib>

inline std::int64_t benchElements(std::int64_t fallback) {
  const char* e = std::getenv("TARNIK_BENCH_ELEMENTS");
  if (e == nullptr) return fallback;
  const long long n = std::atoll(e);
  return n > 0 ? n : fallback;
}
