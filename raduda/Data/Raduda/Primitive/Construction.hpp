#pragma once
// Making primitive-element arrays: from nothing, a value, a count and a
// function, a seed, an enumeration, other arrays, a list, a monadic producer
// or the caller's own mutable array.

#include <concepts>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Primitive/Core.hpp>

namespace tarnik {

namespace Data::Raduda::Primitive {

namespace G = Generic;

// The constructors the layouts share; `fromListN` is this one's own.
#define RADUDA_FACE_ELEM IsPrim
#define RADUDA_FACE_ARRAY Raduda
#define RADUDA_FACE_MARRAY Mutable::MRaduda
#include <Data/Raduda/Faces/Construction.hpp>

// At most max(n, 0) elements of a list, read straight into one allocation of
// max(n, 0) slots (the list is neither copied first nor examined when n <= 0;
// the count is tested before each cell is looked at). A contiguous range is
// one block copy.
template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
  requires IsPrim<T>
Raduda<T> fromListN(Int n, R&& xs) {
  const Int m = n > 0 ? n : 0;
  Mutable::MRaduda<T> buf = Mutable::allocate<T>(m);
  Int count = 0;
  if (m > 0) {
    if constexpr (std::ranges::contiguous_range<R> && std::ranges::sized_range<R>) {
      const auto k = static_cast<Int>(std::ranges::size(xs));
      count = k < m ? k : m;
      if (count > 0)
        std::memcpy(buf.bytes.data(), std::ranges::data(xs), static_cast<std::size_t>(count) * sizeof(T));
    } else {
      auto it = std::ranges::begin(xs);
      const auto end = std::ranges::end(xs);
      while (it != end) {
        Data::Primitive::Types::writeByteArray<T>(buf.bytes, count, T(*it));
        if (++count == m) break;
        ++it;
      }
    }
  }
  return Raduda<T>{0, count, Data::Primitive::ByteArray::unsafeFreezeByteArray(std::move(buf.bytes))};
}

template <class T>
  requires IsPrim<T>
Raduda<T> fromListN(Int n, std::initializer_list<T> xs) {
  return Primitive::fromListN<std::initializer_list<T>&, T>(n, xs);
}

}  // namespace Data::Raduda::Primitive

}  // namespace tarnik
