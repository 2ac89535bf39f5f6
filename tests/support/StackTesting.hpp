#pragma once
// What the tests of the stacks that deferred values run on share: the
// sanitizers in force and the calling thread's own stack.
#include <pthread.h>

#include <cstddef>
#include <cstdint>

namespace stack_testing {

#if defined(__SANITIZE_THREAD__)
#define STACK_TESTING_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define STACK_TESTING_TSAN 1
#endif
#endif
#if defined(STACK_TESTING_TSAN) || defined(__SANITIZE_ADDRESS__)
#define STACK_TESTING_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STACK_TESTING_SANITIZED 1
#endif
#endif

#if defined(STACK_TESTING_TSAN)
inline constexpr bool underThreadSanitizer = true;
#else
inline constexpr bool underThreadSanitizer = false;
#endif
// The sanitizers reserve terabytes and keep shadow memory of their own.
#if defined(STACK_TESTING_SANITIZED)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif

struct Range {
  std::uintptr_t low = 0, high = 0;
  bool holds(std::uintptr_t at) const { return at >= low && at < high; }
};

// The calling thread's own stack.
inline Range ownStack() {
  pthread_attr_t attr;
  void* low = nullptr;
  std::size_t size = 0;
  pthread_getattr_np(pthread_self(), &attr);
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  auto bottom = reinterpret_cast<std::uintptr_t>(low);
  return {bottom, bottom + size};
}

}  // namespace stack_testing
