#pragma once
// Making boxed arrays: the shared empty array, one element, counts and
// functions, seeds, enumerations, lists, other arrays, monadic producers and
// the caller's own mutable arrays. Elements are stored as given, unevaluated;
// an argument that is a `Lazy<T>` or `Deferred<T>` stays deferred.
//
// Most are the generic operations at this representation; the own ones fix
// what the boxed arrays decide: the shared `empty`, the list fill (a buffer
// that doubles from 1 and is not trimmed), the deferred chain of `enumFromN`.

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

#include <Control/Monad/ST.hpp>
#include <Data/List.hpp>
#include <Data/Raduda/Boxed/Construct.hpp>
#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Generic.hpp>

namespace tarnik {

namespace Data::Raduda {

namespace detail {

// The element a handle argument stands for: T for T, Lazy<T> and Deferred<T>.
template <class X>
using ElemOf = Fusion::Util::ValueOf<std::decay_t<X>>;

// The element of the optional pair a seed step gives.
template <class F, class Seed>
using UnfoldElem = std::decay_t<typename std::invoke_result_t<F&, const Seed&>::value_type::first_type>;

template <class MV>
struct FrozenOf;
template <class T>
struct FrozenOf<Mutable::MRaduda<T>> {
  using type = Raduda<T>;
};

template <class R>
inline constexpr bool isList = false;
template <class T>
inline constexpr bool isList<Data::List::List<T>> = true;

template <class R>
struct RangeElem {};
template <std::ranges::range R>
struct RangeElem<R> {
  using type = std::ranges::range_value_t<R>;
};
template <class T>
struct RangeElem<Data::List::List<T>> {
  using type = T;
};

}  // namespace detail

// The one empty array of element type T: made on first demand and shared by
// every use.
template <class T>
Raduda<T> empty() {
  static const Raduda<T>* const e = new Raduda<T>{
      0, 0, Data::Primitive::Array::unsafeFreezeArray(Mutable::allocate<T>(0, Data::Raduda::uninitialised<T>())._array)};
  return *e;
}

// One slot holding x, unevaluated.
template <class X, class T = detail::ElemOf<X>>
Raduda<T> singleton(X x) {
  auto mv = Mutable::allocate<T>(1, Fusion::Util::toDeferred(std::move(x)));
  return Raduda<T>{0, 1, Data::Primitive::Array::unsafeFreezeArray(std::move(mv._array))};
}

// The list fill: each element stored unevaluated in the next slot of a buffer
// that doubles from 1; the buffer is frozen as it is, offset 0. A platform
// list is walked cell by cell and its elements stay deferred.
template <std::ranges::input_range R, class T = typename detail::RangeElem<std::remove_cvref_t<R>>::type>
Raduda<T> fromList(R&& xs) {
  GrowingBuffer<T> buf;
  if constexpr (detail::isList<std::remove_cvref_t<R>>) {
    Data::List::List<T> rest = xs;
    while (const auto* c = rest.cell()) {
      buf.push(Slot<T>(c->head));
      Data::List::List<T> next = c->tail;
      rest = std::move(next);
    }
  } else {
    for (auto&& x : xs) buf.push(Slot<T>(std::forward<decltype(x)>(x)));
  }
  return std::move(buf).finish();
}
template <class T>
Raduda<T> fromList(std::initializer_list<T> xs) {
  return Data::Raduda::fromList<std::initializer_list<T>&, T>(xs);
}

namespace detail {

template <class T>
Data::List::List<T> listFrom(Raduda<T> v, Int i) {
  return Data::List::lazyList<T>([v = std::move(v), i]() -> typename Data::List::List<T>::Node {
    if (i >= v.length) return std::nullopt;
    return Data::List::consNode(v.array[v.offset + i].toLazy(), detail::listFrom(v, i + 1));
  });
}

}  // namespace detail

// The elements in index order as a lazy list whose heads are the slots,
// unevaluated.
template <class T>
Data::List::List<T> toList(const Raduda<T>& v) {
  return detail::listFrom(v, 0);
}

// max(n, 0) slots sharing the reference x.
template <class X, class T = detail::ElemOf<X>>
Raduda<T> replicate(Int n, X x) {
  auto mv = Mutable::allocate<T>(n > 0 ? n : 0, Fusion::Util::toDeferred(std::move(x)));
  return Raduda<T>{0, mv._size, Data::Primitive::Array::unsafeFreezeArray(std::move(mv._array))};
}

// Slot i holds the deferred f(i).
template <class F, class T = std::decay_t<std::invoke_result_t<F&, Int>>>
Raduda<T> generate(Int n, F f) {
  return Generic::generate<Raduda<T>>(n, std::move(f));
}

// x, f x, f (f x), ...: max(n, 0) of them.
template <class F, class T>
Raduda<T> iterateN(Int n, F f, T x) {
  return Generic::iterateN<Raduda<T>>(n, std::move(f), std::move(x));
}

// Elements while f gives one, in a buffer that doubles from 1.
template <class F, class Seed, class T = detail::UnfoldElem<F, Seed>>
Raduda<T> unfoldr(F f, Seed s) {
  return Generic::unfoldr<Raduda<T>>(std::move(f), std::move(s));
}
// At most max(n, 0) elements, in a buffer of that bound.
template <class F, class Seed, class T = detail::UnfoldElem<F, Seed>>
Raduda<T> unfoldrN(Int n, F f, Seed s) {
  return Generic::unfoldrN<Raduda<T>>(n, std::move(f), std::move(s));
}
// Exactly max(n, 0) elements; f gives a pair, not an optional one.
template <class F, class Seed,
          class T = std::decay_t<typename std::invoke_result_t<F&, const Seed&>::first_type>>
Raduda<T> unfoldrExactN(Int n, F f, Seed s) {
  return Generic::unfoldrExactN<Raduda<T>>(n, std::move(f), std::move(s));
}

// x, x + 1, (x + 1) + 1, ...: max(n, 0) slots, slot k the deferred sum of
// slot k - 1 and one, so nothing is added until an element is demanded.
template <class T>
Raduda<T> enumFromN(T x, Int n) {
  if (n <= 0)
    return Raduda<T>{0, 0, Data::Primitive::Array::unsafeFreezeArray(Mutable::allocate<T>(0, Data::Raduda::uninitialised<T>())._array)};
  auto mv = Mutable::allocate<T>(n, Slot<T>(std::move(x)));
  for (Int k = 1; k < n; ++k) {
    Slot<T> prev = mv._array[k - 1];
    mv._array[k] = Slot<T>::delay([prev = std::move(prev), one = T(1)] { return T(prev.force() + one); });
  }
  return Raduda<T>{0, n, Data::Primitive::Array::unsafeFreezeArray(std::move(mv._array))};
}

// x, x + y, (x + y) + y, ...: max(n, 0) of them.
template <class T>
Raduda<T> enumFromStepN(T x, T y, Int n) {
  return Generic::enumFromStepN<Raduda<T>>(std::move(x), std::move(y), n);
}

// The element type's enumeration from x to y, by the list fill.
template <class T>
Raduda<T> enumFromTo(T x, T y) {
  GrowingBuffer<T> buf;
  auto b = Fusion::Bundle::enumFromTo(std::move(x), std::move(y));
  auto state = b.sElems.init;
  for (;;) {
    auto r = b.sElems.step(std::move(state));
    if (r.isDone()) break;
    if (r.isYield()) buf.push(Fusion::Util::toDeferred(std::move(r.element())));
    state = std::move(r.state());
  }
  return std::move(buf).finish();
}

template <class T>
Raduda<T> enumFromThenTo(T x, T y, T z) {
  return Generic::enumFromThenTo<Raduda<T>>(std::move(x), std::move(y), std::move(z));
}

// x in front of v, v followed by x, and a followed by b: new arrays of the
// checked summed length.
using Generic::cons;
using Generic::snoc;
using Generic::opPlusPlus;

// The arrays' elements in list order: one allocation of the total, one block
// copy per array.
using Generic::concat;

// Monadic producers run every action first; the array is a deferred value
// built from the collected results when first demanded.
template <class M, class T, class P>
auto replicateM(Int n, P action) {
  return Generic::replicateM<M, Raduda<T>>(n, std::move(action));
}
template <class M, class T, class F>
auto generateM(Int n, F f) {
  return Generic::generateM<M, Raduda<T>>(n, std::move(f));
}
template <class M, class F, class T>
auto iterateNM(Int n, F f, T x) {
  return Generic::iterateNM<M, Raduda<T>>(n, std::move(f), std::move(x));
}
template <class M, class T, class F, class Seed>
auto unfoldrM(F f, Seed s) {
  return Generic::unfoldrM<M, Raduda<T>>(std::move(f), std::move(s));
}
template <class M, class T, class F, class Seed>
auto unfoldrNM(Int n, F f, Seed s) {
  return Generic::unfoldrNM<M, Raduda<T>>(n, std::move(f), std::move(s));
}
template <class M, class T, class F, class Seed>
auto unfoldrExactNM(Int n, F f, Seed s) {
  return Generic::unfoldrExactNM<M, Raduda<T>>(n, std::move(f), std::move(s));
}

// Runs the state-thread action f and freezes the array it gives in place:
// the result keeps its storage, offset and length.
template <class F, class V = typename detail::FrozenOf<std::decay_t<std::invoke_result_t<F&>>>::type>
V create(F f) {
  return Generic::create<V>(std::move(f));
}
// The same for every array of the container f gives, in its order.
template <class F, class R = std::decay_t<std::invoke_result_t<F&>>,
          class V = typename detail::FrozenOf<std::ranges::range_value_t<R>>::type>
auto createT(F f) {
  return Generic::createT<V>(std::move(f));
}

// A copy into storage of exactly v's length, offset 0: slots outside v's
// window are no longer kept alive through it.
using Generic::force;

}  // namespace Data::Raduda

}  // namespace tarnik
