#pragma once
// Pure constructors: a bundle producer followed by `unstream`, one loop with
// one allocation for a known hint and doubling growth for an unknown one.
// Negative counts give the empty array. Elements are handed to the
// representation unevaluated; values passed through `elemseq` let a strict
// representation evaluate them before anything is built.

#include <Data/Raduda/Generic/Conversion.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace detail {

// x made to count for V: a strict representation evaluates it now.
template <class V, class H>
void elemseq(const H& x) {
  Base::elemseq(static_cast<const V*>(nullptr), x, Data::Unit::unit);
}

}  // namespace detail

template <class V>
V empty() {
  using A = Fusion::Util::ValueOf<decltype(Base::basicUnsafeIndexM<Fusion::Util::Id>(std::declval<const V&>(), 0))>;
  return Generic::unstream<V>(FB::empty<A>());
}

template <class V, class A>
V singleton(A x) {
  detail::elemseq<V>(x);
  return Generic::unstream<V>(FB::singleton(std::move(x)));
}

// max(n, 0) copies of x, set with one `basicSet`.
template <class V, class A>
V replicate(Int n, A x) {
  detail::elemseq<V>(x);
  return Generic::unstream<V>(FB::replicate(n, std::move(x)));
}

// f(0), ..., f(n - 1), each a deferred application.
template <class V, class F>
V generate(Int n, F f) {
  return Generic::unstream<V>(FB::generate(n, std::move(f)));
}

template <class V, class F, class A>
V iterateN(Int n, F f, A x) {
  return Generic::unstream<V>(FB::iterateN(n, std::move(f), std::move(x)));
}

template <class V, class F, class Seed>
V unfoldr(F f, Seed s) {
  return Generic::unstream<V>(FB::unfoldr(std::move(f), std::move(s)));
}
template <class V, class F, class Seed>
V unfoldrN(Int n, F f, Seed s) {
  return Generic::unstream<V>(FB::unfoldrN(n, std::move(f), std::move(s)));
}
// One allocation of max(n, 0); the bundle's hint is the bound Max.
template <class V, class F, class Seed>
V unfoldrExactN(Int n, F f, Seed s) {
  return Generic::unstream<V>(FB::unfoldrExactN(n, std::move(f), std::move(s)));
}

// x, x + y, (x + y) + y, ...: each element the previous one plus y.
template <class V, class A>
V enumFromStepN(A x, A y, Int n) {
  detail::elemseq<V>(x);
  detail::elemseq<V>(y);
  return Generic::unstream<V>(FB::enumFromStepN(std::move(x), std::move(y), n));
}
template <class V, class A>
V enumFromN(A x, Int n) {
  return Generic::enumFromStepN<V>(std::move(x), A(1), n);
}
template <class V, class A>
V enumFromTo(A x, A y) {
  return Generic::unstream<V>(FB::enumFromTo(std::move(x), std::move(y)));
}
template <class V, class A>
V enumFromThenTo(A x, A y, A z) {
  return Generic::unstream<V>(FB::enumFromThenTo(std::move(x), std::move(y), std::move(z)));
}

template <class V, std::ranges::input_range R>
V fromList(R&& xs) {
  return Generic::unstream<V>(FB::fromList(std::forward<R>(xs)));
}
// The elements of a C++ range, in order: a sized range in one allocation of
// its exact size (never written past, whatever the range yields), any other
// by the list fill.
template <class V, std::ranges::input_range R>
V fromRange(R&& xs) {
  if constexpr (std::ranges::sized_range<R>) {
    const auto n = static_cast<Int>(std::ranges::size(xs));
    return Generic::unstream<V>(
        FB::unsafeFromList(Fusion::Util::Deferred<FB::Size::Size>(FB::Size::Exact{n}), std::forward<R>(xs)));
  } else {
    return Generic::fromList<V>(std::forward<R>(xs));
  }
}
template <class V, std::ranges::input_range R>
V fromListN(Int n, R&& xs) {
  return Generic::unstream<V>(FB::fromListN(n, std::forward<R>(xs)));
}

// The arrays' elements in list order: the total allocated once (its sum
// checked), one block copy per array.
template <std::ranges::input_range R, class V = std::ranges::range_value_t<R>>
V concat(R&& arrays) {
  return Generic::unstream<V>(FB::fromRadudas(std::forward<R>(arrays)));
}
template <std::ranges::input_range R, class V = std::ranges::range_value_t<R>>
V concatNE(R&& arrays) {
  return Generic::concat(std::forward<R>(arrays));
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
