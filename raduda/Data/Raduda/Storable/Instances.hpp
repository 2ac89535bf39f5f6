#pragma once
// The standard instances of foreign-memory arrays: equality, ordering
// (lexicographic; `max` keeps the second of equal arrays, `min` the first,
// both sharing the chosen argument's storage), text form and reading as the
// element list, concatenation as a semigroup and monoid, and reflection as
// the one constructor "fromList" applied to the element list.

#include <string>
#include <vector>

#include <Data/Eq.hpp>
#include <Data/Lazy.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Storable/Construction.hpp>
#include <Data/Raduda/Internal/Check.hpp>
#include <Data/Raduda/Storable/Core.hpp>
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>
#include <Data/Semigroup.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

// Lengths first: arrays of different lengths compare no element.
template <Foreign::Storable::IsStorable T>
  requires Data::Eq::IsEq<T>
struct Data::Eq::Eq<Data::Raduda::Storable::Raduda<T>> : Data::Eq::EqDefaults<Data::Raduda::Storable::Raduda<T>> {
  static bool opEqualEqual(const Data::Raduda::Storable::Raduda<T>& a, const Data::Raduda::Storable::Raduda<T>& b) {
    return Data::Raduda::Generic::eq(a, b);
  }
};

template <Foreign::Storable::IsStorable T>
  requires Data::Ord::IsOrd<T>
struct Data::Ord::Ord<Data::Raduda::Storable::Raduda<T>> : Data::Ord::OrdDefaults<Data::Raduda::Storable::Raduda<T>> {
  static Data::Ord::Ordering compare(const Data::Raduda::Storable::Raduda<T>& a,
                                     const Data::Raduda::Storable::Raduda<T>& b) {
    return Data::Raduda::Generic::cmp(a, b);
  }
};

// The element type's list form, at every precedence.
template <Foreign::Storable::IsStorable T>
  requires tarnik::Text::Show::IsShow<T>
struct tarnik::Text::Show::Show<Data::Raduda::Storable::Raduda<T>> : tarnik::Text::Show::ShowDefaults<Data::Raduda::Storable::Raduda<T>> {
  static void showsPrec(Int d, const Data::Raduda::Storable::Raduda<T>& v, std::string& out) {
    Data::Raduda::Generic::showsPrec(d, v, out);
  }
};

// The element type's list syntax, every parse filled into an array.
template <Foreign::Storable::IsStorable T>
  requires tarnik::Text::Read::IsRead<T>
struct tarnik::Text::Read::Read<Data::Raduda::Storable::Raduda<T>> : tarnik::Text::Read::ReadDefaults<Data::Raduda::Storable::Raduda<T>> {
  static tarnik::Text::Read::ReadPrec<Data::Raduda::Storable::Raduda<T>> readPrec() {
    return Data::Raduda::Generic::readPrec<Data::Raduda::Storable::Raduda<T>>();
  }
};

template <Foreign::Storable::IsStorable T>
struct Data::Semigroup::Semigroup<Data::Raduda::Storable::Raduda<T>>
    : Data::Semigroup::SemigroupDefaults<Data::Raduda::Storable::Raduda<T>> {
  static Data::Raduda::Storable::Raduda<T> opLessGreater(const Data::Raduda::Storable::Raduda<T>& a,
                                                          const Data::Raduda::Storable::Raduda<T>& b) {
    return Data::Raduda::Generic::opPlusPlus(a, b);
  }
  // One allocation of the checked total: a total that would wrap raises
  // instead of passing the length tests.
  template <std::ranges::input_range R>
  static Data::Raduda::Storable::Raduda<T> sconcat(R&& arrays) {
    if (std::ranges::empty(arrays))
      return Data::Semigroup::SemigroupDefaults<Data::Raduda::Storable::Raduda<T>>::sconcat(arrays);
    return Data::Raduda::Storable::concat(std::forward<R>(arrays));
  }
};

template <Foreign::Storable::IsStorable T>
struct Data::Monoid::Monoid<Data::Raduda::Storable::Raduda<T>>
    : Data::Monoid::MonoidDefaults<Data::Raduda::Storable::Raduda<T>> {
  // One block for every use, unlike `empty`, which allocates each time.
  static Data::Raduda::Storable::Raduda<T> mempty() {
    return Data::Lazy::once([] { return Data::Raduda::Storable::empty<T>(); });
  }
  template <std::ranges::input_range R>
  static Data::Raduda::Storable::Raduda<T> mconcat(R&& arrays) {
    return Data::Raduda::Storable::concat(std::forward<R>(arrays));
  }
};

template <Foreign::Storable::IsStorable T>
  requires Data::Typeable::IsTypeable<T>
struct Data::Typeable::Typeable<Data::Raduda::Storable::Raduda<T>> {
  static TypeRep typeRep() {
    return applied<T>(TyCon{"Data.Raduda.Storable", "Raduda", Data::Raduda::Internal::Check::packageId});
  }
};

// Inside this namespace `Data` names the interface: other modules are named
// from the root.
namespace Data::Raduda::Storable::detail {
// The name the array type is exported under.
struct ArrayName {
  static constexpr const char* value = "Data.Raduda.Storable.Raduda";
};
}  // namespace Data::Raduda::Storable::detail

namespace Data::Reflection {

template <::tarnik::Foreign::Storable::IsStorable T>
  requires IsData<T>
struct Data<::tarnik::Data::Raduda::Storable::Raduda<T>>
    : ::tarnik::Data::Raduda::Generic::ArrayData<::tarnik::Data::Raduda::Storable::Raduda<T>, T, ::tarnik::Data::Raduda::Storable::detail::ArrayName> {};

}  // namespace Data::Reflection

}  // namespace tarnik
