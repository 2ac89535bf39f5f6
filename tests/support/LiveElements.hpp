#pragma once
// An element that counts how many of its kind are alive and the most that
// have been alive at once: for tests that a lazy list function lets go of
// what it has passed (a list held from a cell holds that cell's element and
// every later one that has been made). One thread at a time.

#include <algorithm>
#include <cstdint>

namespace tarnik::testsupport {

struct LiveElement {
  std::int64_t n;

  explicit LiveElement(std::int64_t k) : n(k) { made(); }
  LiveElement(const LiveElement& o) : n(o.n) { made(); }
  LiveElement& operator=(const LiveElement&) = default;
  ~LiveElement() { --live; }
  bool operator==(const LiveElement& o) const { return n == o.n; }

  // The most alive at once since the last call, counted from those alive now.
  static std::int64_t startCounting() { return most = live; }

  static inline std::int64_t live = 0;
  static inline std::int64_t most = 0;

 private:
  static void made() { most = std::max(most, ++live); }
};

}  // namespace tarnik::testsupport
