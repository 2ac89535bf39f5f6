#pragma once
// Non-empty lists written as vectors, integers under addition as positions
// and traces, and cases run in a child process.
#include <Data/List/NonEmpty.hpp>
#include <Data/Monoid.hpp>

#include <vector>

#include "../support/Outcome.hpp"

namespace comonad_test {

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
