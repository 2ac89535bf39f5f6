#pragma once
// Every heap allocation of the benchmark program is counted: operator new and
// the C allocation functions, which byte-array storage comes from (a realloc
// counts as one). Include it in one file of a program.

#include <atomic>
#include <cstddef>
#include <new>

inline std::atomic<long> allocations{0};

// Under AddressSanitizer the C functions stay its own (only operator new is
// counted then).
#if defined(__SANITIZE_ADDRESS__)
#define TARNIK_BENCH_COUNT_C_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNIK_BENCH_COUNT_C_ALLOCATIONS 0
#endif
#endif
#ifndef TARNIK_BENCH_COUNT_C_ALLOCATIONS
#define TARNIK_BENCH_COUNT_C_ALLOCATIONS 1
#endif

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

#if TARNIK_BENCH_COUNT_C_ALLOCATIONS
void* malloc(std::size_t n) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(std::size_t k, std::size_t n) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(k, n);
}
void* realloc(void* p, std::size_t n) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
void free(void* p) noexcept { __libc_free(p); }
#endif
}

// Kept out of line, so the compiler does not pair the free with a new expression.
[[gnu::noinline]] void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { __libc_free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
