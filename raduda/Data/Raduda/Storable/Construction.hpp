#pragma once
// Making foreign-memory arrays: from nothing, a value, a count and a
// function, a seed, an enumeration, other arrays, a list, a monadic producer
// or the caller's own mutable array.

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Storable/Core.hpp>
#include <Foreign/Marshal/Utils.hpp>

namespace tarnik {

namespace Data::Raduda::Storable {

namespace G = Generic;

// The constructors the layouts share; `fromListN` is this one's own.
#define RADUDA_FACE_ELEM IsStorable
#define RADUDA_FACE_ARRAY Raduda
#define RADUDA_FACE_MARRAY Mutable::MRaduda
#include <Data/Raduda/Faces/Construction.hpp>

// At most max(n, 0) elements of a list, written straight into one
// allocation of max(n, 0) elements (the list is neither copied first nor
// examined when n <= 0; the count is tested before each cell is looked at).
// A contiguous range of a type laid out as its own bytes is one block copy.
template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
  requires IsStorable<T>
Raduda<T> fromListN(Int n, R&& xs) {
  using S = Foreign::Storable::Storable<T>;
  const Int m = n > 0 ? n : 0;
  Mutable::MRaduda<T> buf = Mutable::allocate<T>(m);
  Int count = 0;
  if (m > 0) {
    if constexpr (std::ranges::contiguous_range<R> && std::ranges::sized_range<R> && NativeLayout<T>) {
      const auto k = static_cast<Int>(std::ranges::size(xs));
      count = k < m ? k : m;
      Foreign::Marshal::Utils::copyBytes(buf.ptr.address(), std::ranges::data(xs), count * S::sizeOf());
    } else {
      auto it = std::ranges::begin(xs);
      const auto end = std::ranges::end(xs);
      while (it != end) {
        S::pokeElemOff(buf.ptr.address(), count, T(*it));
        if (++count == m) break;
        ++it;
      }
    }
  }
  return Raduda<T>{count, std::move(buf.ptr)};
}

template <class T>
  requires IsStorable<T>
Raduda<T> fromListN(Int n, std::initializer_list<T> xs) {
  return Storable::fromListN<std::initializer_list<T>&, T>(n, xs);
}

}  // namespace Data::Raduda::Storable

}  // namespace tarnik
