#pragma once
// Bundles from lists, unfolds, iteration and enumerations: the stream producer
// of the same name, one-element chunks, and the hint each can vouch for.

#include <cmath>
#include <algorithm>
#include <concepts>
#include <limits>
#include <ranges>

#include <Data/Raduda/Fusion/Bundle/Monadic/Transform.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Monadic {

namespace detail {

[[noreturn]] void raiseTooLarge(Int line);

// The checked lengths of the enumerations; each is computed when the hint's
// number is first demanded.
Int enumFromToIntLength(Int x, Int y);
Int enumFromToCharLength(char32_t x, char32_t y);

// The elements are x + k for a counter k = 0, 1, ... in the element type,
// while at most lim. Below 2^digits in magnitude the counter and the elements
// step by one and the count is at most trunc(lim - x) + 2. Elsewhere (an
// infinite bound included) the stream may never end or may repeat elements,
// so no bound can be vouched for: the range is too large. A start or bound
// that is not a number gives no element.
template <std::floating_point A>
Int enumFromToDoubleLength(A x, A lim) {
  if (std::isnan(x) || std::isnan(lim) || x > lim) return 0;
  const A big = std::ldexp(A(1), std::min(std::numeric_limits<A>::digits, 62));
  A d = lim - x;
  if (!(std::fabs(x) < big && std::fabs(lim) < big && d < big)) raiseTooLarge(1016);
  return static_cast<Int>(std::trunc(d)) + 2;
}

template <std::integral A>
Int toInt(A a) {
  return static_cast<Int>(a);
}

template <std::integral A>
A wrapAdd(A a, A b) {
  return Data::Int::wrappingAdd(a, b);
}
template <std::integral A>
A wrapSub(A a, A b) {
  return Data::Int::wrappingSub(a, b);
}

// The largest signed 64-bit integer made in A, as from an integer literal.
template <std::integral A>
A biggest() {
  return static_cast<A>(static_cast<std::uint64_t>(9223372036854775807));
}

}  // namespace detail

template <class M, std::ranges::input_range R>
auto fromList(R&& xs) {
  return Monadic::fromStream(St::fromList<M>(std::forward<R>(xs)), SizeHint(Unknown{}));
}
template <class M, class A>
auto fromList(std::initializer_list<A> xs) {
  return Monadic::fromStream(St::fromList<M>(xs), SizeHint(Unknown{}));
}

template <class M, std::ranges::input_range R>
auto fromListN(Int n, R&& xs) {
  return Monadic::fromStream(St::fromListN<M>(n, std::forward<R>(xs)), SizeHint(Max{detail::clamp0(n)}));
}

// The list's elements with the caller's hint, unexamined: the caller vouches
// for it.
template <class M, std::ranges::input_range R>
auto unsafeFromList(Deferred<SizeHint> h, R&& xs) {
  return Monadic::fromStream(St::fromList<M>(std::forward<R>(xs)), std::move(h));
}

template <class M, class F, class Seed>
auto unfoldr(F f, Seed s) {
  return Monadic::fromStream(St::unfoldr<M>(std::move(f), std::move(s)), SizeHint(Unknown{}));
}
template <class M, class F, class Seed>
auto unfoldrM(F f, Seed s) {
  return Monadic::fromStream(St::unfoldrM<M>(std::move(f), std::move(s)), SizeHint(Unknown{}));
}
template <class M, class F, class Seed>
auto unfoldrN(Int n, F f, Seed s) {
  return Monadic::fromStream(St::unfoldrN<M>(n, std::move(f), std::move(s)), SizeHint(Max{detail::clamp0(n)}));
}
template <class M, class F, class Seed>
auto unfoldrNM(Int n, F f, Seed s) {
  return Monadic::fromStream(St::unfoldrNM<M>(n, std::move(f), std::move(s)), SizeHint(Max{detail::clamp0(n)}));
}
// A bound, not an exact count.
template <class M, class F, class Seed>
auto unfoldrExactN(Int n, F f, Seed s) {
  return Monadic::fromStream(St::unfoldrExactN<M>(n, std::move(f), std::move(s)), SizeHint(Max{detail::clamp0(n)}));
}
template <class M, class F, class Seed>
auto unfoldrExactNM(Int n, F f, Seed s) {
  return Monadic::fromStream(St::unfoldrExactNM<M>(n, std::move(f), std::move(s)), SizeHint(Max{detail::clamp0(n)}));
}

template <class M, class F, class A>
auto iterateN(Int n, F f, A x0) {
  return Monadic::fromStream(St::iterateN<M>(n, std::move(f), std::move(x0)), SizeHint(Exact{detail::clamp0(n)}));
}
template <class M, class F, class A>
auto iterateNM(Int n, F f, A x0) {
  return Monadic::fromStream(St::iterateNM<M>(n, std::move(f), std::move(x0)), SizeHint(Exact{detail::clamp0(n)}));
}

// Always inlined: two of them zipped then count down the caller's one n,
// which the optimizer merges into a single loop counter.
template <class M, class A>
[[gnu::always_inline]] inline auto enumFromStepN(A x, A y, Int n) {
  return Monadic::fromStream(St::enumFromStepN<M>(std::move(x), std::move(y), n), SizeHint(Exact{detail::clamp0(n)}));
}

// x to y for the signed 64-bit integer; demanding the hint's number raises
// "raduda too large" when the count does not fit.
template <class M>
auto enumFromTo_int(Int x, Int y) {
  return Monadic::fromStream(St::enumFromTo_int<M>(x, y),
                    SizeHint(Exact{Deferred<Int>::delay([x, y] { return detail::enumFromToIntLength(x, y); })}));
}

// x to y for an integral type whose values and count fit the signed 64-bit
// integer; unchecked.
template <class M, std::integral A>
auto enumFromTo_small(A x, A y) {
  Int r = Data::Int::wrappingAdd(Data::Int::wrappingSub(detail::toInt(y), detail::toInt(x)), Int{1});
  return Monadic::fromStream(St::enumFromTo_small<M>(x, y), SizeHint(Exact{r > 0 ? r : 0}));
}

// x to y for an integral type no wider than the signed 64-bit integer.
template <class M, std::integral A>
auto enumFromTo_intlike(A x, A y) {
  auto length = [x, y]() -> Int {
    if (x > y) return 0;
    A n = detail::wrapAdd(detail::wrapSub(y, x), A(1));
    if (!(n > A(0))) detail::raiseTooLarge(881);
    return detail::toInt(n);
  };
  return Monadic::fromStream(St::enumFromTo_intlike<M>(x, y), SizeHint(Exact{Deferred<Int>::delay(length)}));
}

// x to y for an unsigned type that may be wider; the count is bounded by the
// largest signed 64-bit integer.
template <class M, std::integral A>
auto enumFromTo_big_word(A x, A y) {
  auto length = [x, y]() -> Int {
    if (x > y) return 0;
    A d = detail::wrapSub(y, x);
    if (!(d < detail::biggest<A>())) detail::raiseTooLarge(918);
    return detail::toInt(detail::wrapAdd(d, A(1)));
  };
  return Monadic::fromStream(St::enumFromTo_big_word<M>(x, y), SizeHint(Exact{Deferred<Int>::delay(length)}));
}

// x to y for a signed type that may be wider.
template <class M, std::integral A>
auto enumFromTo_big_int(A x, A y) {
  auto length = [x, y]() -> Int {
    if (x > y) return 0;
    A n = detail::wrapAdd(detail::wrapSub(y, x), A(1));
    if (!(n > A(0))) detail::raiseTooLarge(961);
    if (!(n <= detail::biggest<A>())) detail::raiseTooLarge(961);
    return detail::toInt(n);
  };
  return Monadic::fromStream(St::enumFromTo_big_int<M>(x, y), SizeHint(Exact{Deferred<Int>::delay(length)}));
}

template <class M>
auto enumFromTo_char(char32_t x, char32_t y) {
  return Monadic::fromStream(St::enumFromTo_char<M>(x, y), SizeHint(Exact{detail::enumFromToCharLength(x, y)}));
}

// x, x + 1, ... while at most y + 1/2; the hint is a bound, one more than the
// count where arithmetic is exact.
template <class M, std::floating_point A>
auto enumFromTo_double(A x, A y) {
  A lim = static_cast<A>(y + A(1) / A(2));
  return Monadic::fromStream(St::enumFromTo_double<M>(x, y),
                    SizeHint(Max{Deferred<Int>::delay([x, lim] { return detail::enumFromToDoubleLength(x, lim); })}));
}

template <class M, class A>
auto enumFromTo(A x, A y) {
  return Monadic::fromStream(St::enumFromTo<M>(x, y), SizeHint(Unknown{}));
}

template <class M, class A>
auto enumFromThenTo(A x, A x2, A y) {
  return Monadic::fromStream(St::enumFromThenTo<M>(x, x2, y), SizeHint(Unknown{}));
}

}  // namespace Data::Raduda::Fusion::Bundle::Monadic

}  // namespace tarnik
