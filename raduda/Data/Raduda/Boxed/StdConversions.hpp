#pragma once
// Boxed arrays to and from the standard containers: data in from any range,
// out into a std::vector, without loops on the caller's side.

#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Raduda/Boxed/Construction.hpp>
#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda {

// The elements of a range, in order: a sized range in one allocation of its
// exact size, any other by the list fill. Slots (`Slot<T>`, `Lazy<T>`) stay
// deferred: a range of them gives an array of their element type.
template <std::ranges::input_range R, class X = std::ranges::range_value_t<R>,
          class T = Fusion::Util::ValueOf<std::remove_cvref_t<X>>>
Raduda<T> fromRange(R&& xs) {
  if constexpr (std::ranges::sized_range<R>) {
    const Int n = static_cast<Int>(std::ranges::size(xs));
    auto mv = Mutable::allocate<T>(n, Data::Raduda::uninitialised<T>());
    Int i = 0;
    for (auto&& x : xs) {
      // A range that yields more than its size says is not written past.
      if (i == n) Internal::Check::internalError("./Data/Raduda", 0, "fromRange", Internal::Check::checkIndex_msg(i, n));
      mv._array[i++] = Fusion::Util::toDeferred(X(std::forward<decltype(x)>(x)));
    }
    return Raduda<T>{0, i, Data::Primitive::Array::unsafeFreezeArray(std::move(mv._array))};
  } else {
    GrowingBuffer<T> buf;
    for (auto&& x : xs) buf.push(Fusion::Util::toDeferred(X(std::forward<decltype(x)>(x))));
    return std::move(buf).finish();
  }
}

// The values of the elements in index order, each evaluated as it is copied.
template <class T>
std::vector<T> toVector(const Raduda<T>& v) {
  std::vector<T> out;
  out.reserve(static_cast<std::size_t>(v.length));
  for (Int i = 0; i < v.length; ++i) out.push_back(v.array[v.offset + i].force());
  return out;
}

}  // namespace Data::Raduda

}  // namespace tarnik
