#pragma once
// New boxed arrays from old ones: bulk updates and accumulations, reverse,
// back-permutation, a modified copy, pairing with positions, the maps and
// `concatMap`, and the functor instance. The generic operations at this
// representation: each result is one allocation of its exact length (the
// `concatMap` buffer grows and is not trimmed), frozen in place. Operand
// elements are copied as references; a map stores one deferred application
// per element, computed at most once, on demand.

#include <type_traits>
#include <utility>

#include <Data/Functor.hpp>
#include <Data/Raduda/Boxed/Construction.hpp>
#include <Data/Raduda/Generic.hpp>

namespace tarnik {

namespace Data::Raduda {

// Updates from a list (`//`, `unsafeUpd`), from an array of pairs (`update`,
// `unsafeUpdate`) or from an array of indices and one of values (the `_`
// forms): a copy of the operand, later pairs winning; a bad index raises
// "update" at line 991.
using Generic::opSlashSlash;
using Generic::unsafeUpd;
using Generic::update;
using Generic::update_;
using Generic::unsafeUpdate;
using Generic::unsafeUpdate_;

// Accumulations: element i becomes the deferred f(element i, b) for each pair
// (i, b) in order; a bad index raises "accum" at line 979.
using Generic::accum;
using Generic::unsafeAccum;
using Generic::accumulate;
using Generic::accumulate_;
using Generic::unsafeAccumulate;
using Generic::unsafeAccumulate_;

// The elements in reverse order.
using Generic::reverse;

// Element j is element ix[j] of v; a bad index raises "backpermute" at line
// 1025.
using Generic::backpermute;
using Generic::unsafeBackpermute;

// A copy of v after the state-thread action p has run on it.
using Generic::modify;

// Element i is the pair (i, element i), the element unevaluated.
template <class T>
Raduda<std::pair<Int, T>> indexed(const Raduda<T>& v) {
  return Generic::indexed<Raduda<std::pair<Int, T>>>(v);
}

namespace detail {

// An operand element whose value is known and is a small plain value is
// captured by value: the cell is smaller and holds nothing of the operand.
template <class T>
constexpr bool capturedByValue = std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(void*);

}  // namespace detail

// Element i is the deferred f(element i): one cell holding f and the operand's
// slot (or its known value), computed at most once; f is not called here.
template <class F, class T, class B = std::decay_t<std::invoke_result_t<F&, const T&>>>
Raduda<B> map(F f, const Raduda<T>& v) {
  return detail::fillSlots<B>(v.length, [&](Int i) -> Slot<B> {
    const Slot<T>& x = v.array[v.offset + i];
    if constexpr (detail::capturedByValue<T>)
      if (x.hasValue()) return Slot<B>::delay([f, y = x.force()] { return B(f(y)); });
    return Slot<B>::delay([f, x] { return B(f(x.force())); });
  });
}
// Element i is the deferred f(i, element i).
template <class F, class T, class B = std::decay_t<std::invoke_result_t<F&, Int, const T&>>>
Raduda<B> imap(F f, const Raduda<T>& v) {
  return detail::fillSlots<B>(v.length, [&](Int i) -> Slot<B> {
    const Slot<T>& x = v.array[v.offset + i];
    if constexpr (detail::capturedByValue<T>)
      if (x.hasValue()) return Slot<B>::delay([f, i, y = x.force()] { return B(f(i, y)); });
    return Slot<B>::delay([f, i, x] { return B(f(i, x.force())); });
  });
}

// The arrays f gives, joined in order: f runs for every element at once;
// before an array that does not fit, the buffer of capacity cap grows by
// max(max(cap, 1), need - cap).
using Generic::concatMap;
template <class F, class T, class W = std::decay_t<std::invoke_result_t<F&, const T&>>>
  requires std::is_same_v<W, Raduda<typename W::arg>>
W concatMap(F f, const Raduda<T>& v) {
  GrowingBuffer<typename W::arg> buf;
  for (Int i = 0; i < v.length; ++i) {
    const Slot<T> x = v.array[v.offset + i];
    const W w = f(x.force());
    buf.append(w);
  }
  return std::move(buf).finish();
}

}  // namespace Data::Raduda

namespace Data::Functor {

// `fmap` is `map`; `<$` fills a fresh array with the one reference b.
template <>
struct Functor<Data::Raduda::Raduda<>> {
  template <class F, class T>
  static auto fmap(F f, const Data::Raduda::Raduda<T>& v) {
    return Data::Raduda::map(std::move(f), v);
  }
  template <class B, class T>
  static Data::Raduda::Raduda<Data::Raduda::detail::ElemOf<B>> opLessDollar(B b, const Data::Raduda::Raduda<T>& v) {
    using E = Data::Raduda::detail::ElemOf<B>;
    auto mv = Data::Raduda::Mutable::allocate<E>(v.length, Data::Raduda::Fusion::Util::toDeferred(std::move(b)));
    return {0, v.length, Data::Primitive::Array::unsafeFreezeArray(std::move(mv._array))};
  }
};

}  // namespace Data::Functor

}  // namespace tarnik
