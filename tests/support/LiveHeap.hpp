#pragma once
// The bytes the C allocator has handed out and not yet had back, for tests
// that a walk lets go of what it has passed. Under AddressSanitizer the
// allocator is its own and the figure means nothing: `liveHeapMeasured` is
// false there.

#include <cstddef>

#include <malloc.h>

namespace tarnik::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool liveHeapMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool liveHeapMeasured = false;
#else
inline constexpr bool liveHeapMeasured = true;
#endif
#else
inline constexpr bool liveHeapMeasured = true;
#endif

inline std::size_t liveHeapBytes() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

}  // namespace tarnik::test
