#pragma once
// Making unboxed arrays: from nothing, a value, a count and a function, a
// seed, an enumeration, other arrays, a list, a monadic producer or the
// caller's own mutable array.

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Unboxed/Base.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed {

namespace G = Generic;
using Base::MRaduda;
using Base::Raduda;
using Base::Unbox;
using Int = std::int64_t;

// The constructors the layouts share; `fromListN` is this one's own.
#define RADUDA_FACE_ELEM Unbox
#define RADUDA_FACE_ARRAY Raduda
#define RADUDA_FACE_MARRAY MRaduda
#include <Data/Raduda/Faces/Construction.hpp>

// At most max(n, 0) elements of a list, in one allocation of max(n, 0).
template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
  requires Unbox<T>
Raduda<T> fromListN(Int n, R&& xs) {
  return G::fromListN<Raduda<T>>(n, std::forward<R>(xs));
}

template <class T>
  requires Unbox<T>
Raduda<T> fromListN(Int n, std::initializer_list<T> xs) {
  return Unboxed::fromListN<std::initializer_list<T>&, T>(n, xs);
}

}  // namespace Data::Raduda::Unboxed

}  // namespace tarnik
