#pragma once
// The standard instances of unboxed arrays: equality, ordering
// (lexicographic; `max` keeps the second of equal arrays, `min` the first,
// both sharing the chosen argument's storage), text form and reading as the
// element list, concatenation as a semigroup and monoid. Reflection is
// the element layouts' module's.

#include <compare>
#include <string>
#include <vector>

#include <Data/Eq.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Unboxed/Construction.hpp>
#include <Data/Raduda/Unboxed/Base.hpp>
#include <Data/Semigroup.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

// Lengths first: arrays of different lengths compare no element.
template <Data::Raduda::Unboxed::Base::Unbox T>
  requires Data::Eq::IsEq<T>
struct Data::Eq::Eq<Data::Raduda::Unboxed::Raduda<T>> : Data::Eq::EqDefaults<Data::Raduda::Unboxed::Raduda<T>> {
  static bool opEqualEqual(const Data::Raduda::Unboxed::Raduda<T>& a, const Data::Raduda::Unboxed::Raduda<T>& b) {
    return Data::Raduda::Generic::eq(a, b);
  }
};

template <Data::Raduda::Unboxed::Base::Unbox T>
  requires Data::Ord::IsOrd<T>
struct Data::Ord::Ord<Data::Raduda::Unboxed::Raduda<T>> : Data::Ord::OrdDefaults<Data::Raduda::Unboxed::Raduda<T>> {
  static Data::Ord::Ordering compare(const Data::Raduda::Unboxed::Raduda<T>& a,
                                     const Data::Raduda::Unboxed::Raduda<T>& b) {
    return Data::Raduda::Generic::cmp(a, b);
  }
};

// The element type's list form, at every precedence.
template <Data::Raduda::Unboxed::Base::Unbox T>
  requires tarnik::Text::Show::IsShow<T>
struct tarnik::Text::Show::Show<Data::Raduda::Unboxed::Raduda<T>> : tarnik::Text::Show::ShowDefaults<Data::Raduda::Unboxed::Raduda<T>> {
  static void showsPrec(Int d, const Data::Raduda::Unboxed::Raduda<T>& v, std::string& out) {
    Data::Raduda::Generic::showsPrec(d, v, out);
  }
};

// The element type's list syntax, every parse filled into an array.
template <Data::Raduda::Unboxed::Base::Unbox T>
  requires tarnik::Text::Read::IsRead<T>
struct tarnik::Text::Read::Read<Data::Raduda::Unboxed::Raduda<T>> : tarnik::Text::Read::ReadDefaults<Data::Raduda::Unboxed::Raduda<T>> {
  static tarnik::Text::Read::ReadPrec<Data::Raduda::Unboxed::Raduda<T>> readPrec() {
    return Data::Raduda::Generic::readPrec<Data::Raduda::Unboxed::Raduda<T>>();
  }
};

template <Data::Raduda::Unboxed::Base::Unbox T>
struct Data::Semigroup::Semigroup<Data::Raduda::Unboxed::Raduda<T>>
    : Data::Semigroup::SemigroupDefaults<Data::Raduda::Unboxed::Raduda<T>> {
  static Data::Raduda::Unboxed::Raduda<T> opLessGreater(const Data::Raduda::Unboxed::Raduda<T>& a,
                                                          const Data::Raduda::Unboxed::Raduda<T>& b) {
    return Data::Raduda::Generic::opPlusPlus(a, b);
  }
  // One allocation of the checked total: a total that would wrap raises
  // instead of passing the length tests.
  template <std::ranges::input_range R>
  static Data::Raduda::Unboxed::Raduda<T> sconcat(R&& arrays) {
    if (std::ranges::empty(arrays))
      return Data::Semigroup::SemigroupDefaults<Data::Raduda::Unboxed::Raduda<T>>::sconcat(arrays);
    return Data::Raduda::Unboxed::concat(std::forward<R>(arrays));
  }
};

template <Data::Raduda::Unboxed::Base::Unbox T>
struct Data::Monoid::Monoid<Data::Raduda::Unboxed::Raduda<T>>
    : Data::Monoid::MonoidDefaults<Data::Raduda::Unboxed::Raduda<T>> {
  static Data::Raduda::Unboxed::Raduda<T> mempty() { return Data::Raduda::Unboxed::empty<T>(); }
  template <std::ranges::input_range R>
  static Data::Raduda::Unboxed::Raduda<T> mconcat(R&& arrays) {
    return Data::Raduda::Unboxed::concat(std::forward<R>(arrays));
  }
};

namespace Data::Raduda::Unboxed::Base {

// The C++ operators of the equality and ordering above.
template <Unbox T>
  requires Data::Eq::IsEq<T>
bool operator==(const Raduda<T>& a, const Raduda<T>& b) {
  return Generic::eq(a, b);
}
template <Unbox T>
  requires Data::Ord::IsOrd<T>
std::weak_ordering operator<=>(const Raduda<T>& a, const Raduda<T>& b) {
  return Data::Ord::toWeakOrdering(Generic::cmp(a, b));
}

}  // namespace Data::Raduda::Unboxed::Base

}  // namespace tarnik
