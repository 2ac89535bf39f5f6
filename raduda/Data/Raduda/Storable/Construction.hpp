#pragma once
// Making foreign-memory arrays: from nothing, a value, a count and a
// function, a seed, an enumeration, other arrays, a list, a monadic producer
// or the caller's own mutable array.

#include <concepts>
#include <functional>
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

namespace detail {

// The element of the optional pair a seed step gives.
template <class F, class Seed>
using UnfoldElem = std::decay_t<typename std::invoke_result_t<F&, const Seed&>::value_type::first_type>;

// The immutable array a mutable one freezes into.
template <class MV>
struct FrozenOf;
template <IsStorable T>
struct FrozenOf<Mutable::MRaduda<T>> {
  using type = Raduda<T>;
};

}  // namespace detail

template <IsStorable T>
Raduda<T> empty() {
  return G::empty<Raduda<T>>();
}

template <IsStorable T>
Raduda<T> singleton(T x) {
  return G::singleton<Raduda<T>>(x);
}

// max(n, 0) copies of x.
template <IsStorable T>
Raduda<T> replicate(Int n, T x) {
  return G::replicate<Raduda<T>>(n, x);
}

// f(0), ..., f(n - 1), each computed as it is stored.
template <class F, class T = std::decay_t<std::invoke_result_t<F&, Int>>>
  requires IsStorable<T>
Raduda<T> generate(Int n, F f) {
  return G::generate<Raduda<T>>(n, std::move(f));
}

// x, f(x), f(f(x)), ...: max(n, 0) of them.
template <class F, IsStorable T>
Raduda<T> iterateN(Int n, F f, T x) {
  return G::iterateN<Raduda<T>>(n, std::move(f), x);
}

// Elements while f gives one; the buffer doubles from 1 and is not trimmed.
template <class F, class Seed, class T = detail::UnfoldElem<F, Seed>>
  requires IsStorable<T>
Raduda<T> unfoldr(F f, Seed s) {
  return G::unfoldr<Raduda<T>>(std::move(f), std::move(s));
}

// At most max(n, 0) elements, in a buffer of that bound.
template <class F, class Seed, class T = detail::UnfoldElem<F, Seed>>
  requires IsStorable<T>
Raduda<T> unfoldrN(Int n, F f, Seed s) {
  return G::unfoldrN<Raduda<T>>(n, std::move(f), std::move(s));
}

// Exactly max(n, 0) elements; f gives a pair, not an optional one.
template <class F, class Seed,
          class T = std::decay_t<typename std::invoke_result_t<F&, const Seed&>::first_type>>
  requires IsStorable<T>
Raduda<T> unfoldrExactN(Int n, F f, Seed s) {
  return G::unfoldrExactN<Raduda<T>>(n, std::move(f), std::move(s));
}

// x, x + 1, (x + 1) + 1, ...: max(n, 0) of them.
template <IsStorable T>
Raduda<T> enumFromN(T x, Int n) {
  return G::enumFromN<Raduda<T>>(x, n);
}

// x, x + y, (x + y) + y, ...: max(n, 0) of them, by repeated addition.
template <IsStorable T>
Raduda<T> enumFromStepN(T x, T y, Int n) {
  return G::enumFromStepN<Raduda<T>>(x, y, n);
}

// The element type's enumeration from x to y, in a doubling buffer.
template <IsStorable T>
Raduda<T> enumFromTo(T x, T y) {
  return G::enumFromTo<Raduda<T>>(x, y);
}

template <IsStorable T>
Raduda<T> enumFromThenTo(T x, T y, T z) {
  return G::enumFromThenTo<Raduda<T>>(x, y, z);
}

// The elements of a list, in a buffer that doubles from 1.
template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
  requires IsStorable<T>
Raduda<T> fromList(R&& xs) {
  return G::fromList<Raduda<T>>(std::forward<R>(xs));
}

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

// The arrays' elements in list order: one allocation of the checked total,
// one block copy per array; the result never shares an argument's storage.
template <std::ranges::input_range R, class V = std::ranges::range_value_t<R>>
V concat(R&& arrays) {
  return G::concat(std::forward<R>(arrays));
}

// Monadic producers run every action first, then build the array from the
// gathered results.
template <class M, IsStorable T, class P>
auto replicateM(Int n, P action) {
  return G::replicateM<M, Raduda<T>>(n, std::move(action));
}

template <class M, IsStorable T, class F>
auto generateM(Int n, F f) {
  return G::generateM<M, Raduda<T>>(n, std::move(f));
}

template <class M, class F, IsStorable T>
auto iterateNM(Int n, F f, T x) {
  return G::iterateNM<M, Raduda<T>>(n, std::move(f), x);
}

template <class M, IsStorable T, class F, class Seed>
auto unfoldrM(F f, Seed s) {
  return G::unfoldrM<M, Raduda<T>>(std::move(f), std::move(s));
}

template <class M, IsStorable T, class F, class Seed>
auto unfoldrNM(Int n, F f, Seed s) {
  return G::unfoldrNM<M, Raduda<T>>(n, std::move(f), std::move(s));
}

template <class M, IsStorable T, class F, class Seed>
auto unfoldrExactNM(Int n, F f, Seed s) {
  return G::unfoldrExactNM<M, Raduda<T>>(n, std::move(f), std::move(s));
}

// Runs the state-thread action f and freezes the array it gives in place:
// the result keeps its storage, offset and length.
template <class F, class V = typename detail::FrozenOf<std::decay_t<std::invoke_result_t<F&>>>::type>
V create(F f) {
  return G::create<V>(std::move(f));
}

// The same for every array of the container f gives, in its order.
template <class F, class R = std::decay_t<std::invoke_result_t<F&>>,
          class V = typename detail::FrozenOf<std::ranges::range_value_t<R>>::type>
auto createT(F f) {
  return G::createT<V>(std::move(f));
}

}  // namespace Data::Raduda::Storable

}  // namespace tarnik
