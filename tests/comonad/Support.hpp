#pragma once
// Non-empty lists written as vectors, integers under addition as positions
// and traces, cases run in a child process, and cases that leak on purpose.
#include <Data/List/NonEmpty.hpp>
#include <Data/Monoid.hpp>

#include <vector>

#include "../support/Outcome.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define COMONAD_TEST_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COMONAD_TEST_LEAK_CHECKER 1
#endif
#endif
#ifdef COMONAD_TEST_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace comonad_test {

// While it lives, what this thread allocates is not reported as a leak, where
// the leak checker runs: for a case that leaks on purpose.
#ifdef COMONAD_TEST_LEAK_CHECKER
using LeaksIgnored = __lsan::ScopedDisabler;
#else
struct LeaksIgnored {
  ~LeaksIgnored() {}
};
#endif

// Positions and traces: integers under addition.
struct Shift {
  tarnik::Data::List::Int value;
  bool operator==(const Shift&) const = default;
};

}  // namespace comonad_test

template <>
struct tarnik::Data::Semigroup::Semigroup<comonad_test::Shift> : SemigroupDefaults<comonad_test::Shift> {
  static comonad_test::Shift opLessGreater(const comonad_test::Shift& a, const comonad_test::Shift& b) {
    return {a.value + b.value};
  }
};
template <>
struct tarnik::Data::Monoid::Monoid<comonad_test::Shift> : MonoidDefaults<comonad_test::Shift> {
  static comonad_test::Shift mempty() { return {0}; }
};

namespace comonad_test {

inline tarnik::Data::List::NonEmpty::NonEmpty<int> ne(std::vector<int> xs) {
  return tarnik::Data::List::NonEmpty::fromList(tarnik::Data::List::fromRange(xs));
}

}  // namespace comonad_test
