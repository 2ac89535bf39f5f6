#pragma once
// The heap a call takes at its peak, above what was live when it began,
// counted through the sanitizer's allocation hooks.

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace fuzz {

namespace detail {

inline std::atomic<std::int64_t> liveBytes{0};
inline std::atomic<std::int64_t> peakBytes{0};

inline void onMalloc(const volatile void*, std::size_t n) {
  std::int64_t now = liveBytes.fetch_add(static_cast<std::int64_t>(n), std::memory_order_relaxed) +
                     static_cast<std::int64_t>(n);
  std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
inline void onFree(const volatile void* p) {
  // Still allocated while the hook runs, so its size can be asked for.
  liveBytes.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p))),
                      std::memory_order_relaxed);
}

}  // namespace detail

template <class F>
std::int64_t peakHeap(F&& f) {
  [[maybe_unused]] static const bool installed =
      __sanitizer_install_malloc_and_free_hooks(detail::onMalloc, detail::onFree) != 0;
  std::int64_t start = detail::liveBytes.load(std::memory_order_relaxed);
  detail::peakBytes.store(start, std::memory_order_relaxed);
  f();
  return detail::peakBytes.load(std::memory_order_relaxed) - start;
}

}  // namespace fuzz
