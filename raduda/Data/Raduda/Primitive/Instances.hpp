#pragma once
// The standard instances of primitive-element arrays: equality, ordering
// (lexicographic; `max` keeps the second of equal arrays, `min` the first,
// both sharing the chosen argument's storage), text form and reading as the
// element list, and concatenation as a semigroup and monoid.

#include <array>
#include <string>
#include <vector>

#include <Data/Eq.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Primitive/Construction.hpp>
#include <Data/Raduda/Primitive/Core.hpp>
#include <Data/Semigroup.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Raduda::Primitive {

// v then w, in fresh storage of the checked total length.
template <IsPrim T>
Raduda<T> opPlusPlus(const Raduda<T>& v, const Raduda<T>& w) {
  return concat(std::array<Raduda<T>, 2>{v, w});
}

}  // namespace Data::Raduda::Primitive

// Lengths first: arrays of different lengths compare no element.
template <Data::Primitive::Types::IsPrim T>
  requires Data::Eq::IsEq<T>
struct Data::Eq::Eq<Data::Raduda::Primitive::Raduda<T>> : Data::Eq::EqDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static bool opEqualEqual(const Data::Raduda::Primitive::Raduda<T>& a, const Data::Raduda::Primitive::Raduda<T>& b) {
    return Data::Raduda::Generic::eq(a, b);
  }
};

template <Data::Primitive::Types::IsPrim T>
  requires Data::Ord::IsOrd<T>
struct Data::Ord::Ord<Data::Raduda::Primitive::Raduda<T>> : Data::Ord::OrdDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static Data::Ord::Ordering compare(const Data::Raduda::Primitive::Raduda<T>& a,
                                     const Data::Raduda::Primitive::Raduda<T>& b) {
    return Data::Raduda::Generic::cmp(a, b);
  }
};

// The element type's list form, at every precedence.
template <Data::Primitive::Types::IsPrim T>
  requires Text::Show::IsShow<T>
struct Text::Show::Show<Data::Raduda::Primitive::Raduda<T>> : Text::Show::ShowDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static void showsPrec(Int, const Data::Raduda::Primitive::Raduda<T>& v, std::string& out) {
    std::vector<T> elements;
    elements.reserve(static_cast<std::size_t>(v.length));
    for (Int i = 0; i < v.length; ++i)
      elements.push_back(Data::Primitive::Types::indexByteArray<T>(v.bytes, v.offset + i));
    Text::Show::Show<T>::showList(elements, out);
  }
};

// The element type's list syntax, every parse filled into an array.
template <Data::Primitive::Types::IsPrim T>
  requires Text::Read::IsRead<T>
struct Text::Read::Read<Data::Raduda::Primitive::Raduda<T>> : Text::Read::ReadDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static Text::Read::ReadPrec<Data::Raduda::Primitive::Raduda<T>> readPrec() {
    return Text::ParserCombinators::ReadPrec::fmap(
        [](const std::vector<T>& xs) { return Data::Raduda::Primitive::fromList(xs); },
        Text::Read::Read<T>::readListPrec());
  }
};

template <Data::Primitive::Types::IsPrim T>
struct Data::Semigroup::Semigroup<Data::Raduda::Primitive::Raduda<T>>
    : Data::Semigroup::SemigroupDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static Data::Raduda::Primitive::Raduda<T> opLessGreater(const Data::Raduda::Primitive::Raduda<T>& a,
                                                          const Data::Raduda::Primitive::Raduda<T>& b) {
    return Data::Raduda::Primitive::opPlusPlus(a, b);
  }
  // One allocation of the checked total: a total that would wrap raises
  // instead of passing the length tests.
  template <std::ranges::input_range R>
  static Data::Raduda::Primitive::Raduda<T> sconcat(R&& arrays) {
    if (std::ranges::empty(arrays))
      return Data::Semigroup::SemigroupDefaults<Data::Raduda::Primitive::Raduda<T>>::sconcat(arrays);
    return Data::Raduda::Primitive::concat(std::forward<R>(arrays));
  }
};

template <Data::Primitive::Types::IsPrim T>
struct Data::Monoid::Monoid<Data::Raduda::Primitive::Raduda<T>>
    : Data::Monoid::MonoidDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static Data::Raduda::Primitive::Raduda<T> mempty() { return Data::Raduda::Primitive::empty<T>(); }
  template <std::ranges::input_range R>
  static Data::Raduda::Primitive::Raduda<T> mconcat(R&& arrays) {
    return Data::Raduda::Primitive::concat(std::forward<R>(arrays));
  }
};

}  // namespace tarnik
