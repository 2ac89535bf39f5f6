/*
 * Replaces the global operator new and delete so that a test can make one chosen allocation fail.
 * Every form of new goes through one allocate function, which counts calls while armed and throws
 * when the count reaches the armed number. A test arms it, runs the operation, reads the count to
 * see whether the failing call was reached, then disarms. The replacements cannot be inline, so a
 * second including file would define them twice.
 */
#pragma once
// Allocation that fails on demand: armed with n > 0, the n-th operator new
// from then on raises std::bad_alloc. Include it in one file of a test
// program: it replaces operator new and delete in every form, all on the C
// allocator (so that the sanitizers see matching pairs).

#include <cstddef>
#include <cstdlib>
#include <new>

namespace tarnik::testsupport {

// The counters are plain longs without synchronization, so only one thread may allocate while
// armed.
struct FailingNew {
  // Stays readable after disarm; arm resets it.
  static inline long calls = 0;
  // 0 means disarmed, so arm(0) fails nothing.
  static inline long at = 0;
  static void arm(long n) {
    calls = 0;
    at = n;
  }
  static void disarm() { at = 0; }
};

namespace failing_new {
inline void* allocate(std::size_t n, std::size_t align) {
  // The count moves only while armed. It goes past the armed number after the throw, so one arming
  // fails one call: after arm(2) the second call throws and the third succeeds.
  if (FailingNew::at != 0 && ++FailingNew::calls == FailingNew::at) throw std::bad_alloc();
  // malloc(0) may return null, which would look like exhaustion below.
  if (n == 0) n = 1;
  // The plain forms pass 0 and take malloc. aligned_alloc gets a multiple of the alignment: 40
  // bytes at 32 become 64.
  void* p = align <= alignof(std::max_align_t) ? std::malloc(n) : std::aligned_alloc(align, (n + align - 1) / align * align);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
}  // namespace failing_new

}  // namespace tarnik::testsupport

void* operator new(std::size_t n) { return tarnik::testsupport::failing_new::allocate(n, 0); }
void* operator new[](std::size_t n) { return tarnik::testsupport::failing_new::allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) {
  return tarnik::testsupport::failing_new::allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return tarnik::testsupport::failing_new::allocate(n, static_cast<std::size_t>(a));
}
// The nothrow forms count too, and report the armed failure as null.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return tarnik::testsupport::failing_new::allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return tarnik::testsupport::failing_new::allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return tarnik::testsupport::failing_new::allocate(n, static_cast<std::size_t>(a));
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return tarnik::testsupport::failing_new::allocate(n, static_cast<std::size_t>(a));
  } catch (...) {
    return nullptr;
  }
}
// free takes memory from malloc and aligned_alloc alike, so size and alignment go unused.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
