#pragma once
// The standard instances of primitive-element arrays: equality, ordering
// (lexicographic; `max` keeps the second of equal arrays, `min` the first,
// both sharing the chosen argument's storage), text form and reading as the
// element list, concatenation as a semigroup and monoid, and reflection as
// the one constructor "fromList" applied to the element list.

#include <string>
#include <vector>

#include <Data/Eq.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Primitive/Construction.hpp>
#include <Data/Raduda/Internal/Check.hpp>
#include <Data/Raduda/Primitive/Core.hpp>
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>
#include <Data/Semigroup.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Raduda::Primitive {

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
  requires tarnik::Text::Show::IsShow<T>
struct tarnik::Text::Show::Show<Data::Raduda::Primitive::Raduda<T>> : tarnik::Text::Show::ShowDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static void showsPrec(Int d, const Data::Raduda::Primitive::Raduda<T>& v, std::string& out) {
    Data::Raduda::Generic::showsPrec(d, v, out);
  }
};

// The element type's list syntax, every parse filled into an array.
template <Data::Primitive::Types::IsPrim T>
  requires tarnik::Text::Read::IsRead<T>
struct tarnik::Text::Read::Read<Data::Raduda::Primitive::Raduda<T>> : tarnik::Text::Read::ReadDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static tarnik::Text::Read::ReadPrec<Data::Raduda::Primitive::Raduda<T>> readPrec() {
    return Data::Raduda::Generic::readPrec<Data::Raduda::Primitive::Raduda<T>>();
  }
};

template <Data::Primitive::Types::IsPrim T>
struct Data::Semigroup::Semigroup<Data::Raduda::Primitive::Raduda<T>>
    : Data::Semigroup::SemigroupDefaults<Data::Raduda::Primitive::Raduda<T>> {
  static Data::Raduda::Primitive::Raduda<T> opLessGreater(const Data::Raduda::Primitive::Raduda<T>& a,
                                                          const Data::Raduda::Primitive::Raduda<T>& b) {
    return Data::Raduda::Generic::opPlusPlus(a, b);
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

template <Data::Primitive::Types::IsPrim T>
  requires Data::Typeable::IsTypeable<T>
struct Data::Typeable::Typeable<Data::Raduda::Primitive::Raduda<T>> {
  static TypeRep typeRep() {
    return applied<T>(TyCon{"Data.Raduda.Primitive", "Raduda", Data::Raduda::Internal::Check::packageId});
  }
};

// Inside this namespace `Data` names the interface: other modules are named
// from the root.
namespace Data::Raduda::Primitive::detail {
// The name the array type is exported under.
struct ArrayName {
  static constexpr const char* value = "Data.Raduda.Primitive.Raduda";
};
}  // namespace Data::Raduda::Primitive::detail

namespace Data::Reflection {

template <::tarnik::Data::Primitive::Types::IsPrim T>
  requires IsData<T>
struct Data<::tarnik::Data::Raduda::Primitive::Raduda<T>>
    : ::tarnik::Data::Raduda::Generic::ArrayData<::tarnik::Data::Raduda::Primitive::Raduda<T>, T, ::tarnik::Data::Raduda::Primitive::detail::ArrayName> {};

}  // namespace Data::Reflection

}  // namespace tarnik
