#pragma once
// Producers from lists, unfolds, iteration and enumerations.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/List.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Elementwise.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

// The elements of a finite list, shared by every run of a stream over them.
template <class A>
using ListData = std::shared_ptr<const std::vector<A>>;

// At most `limit` elements of xs (all when limit < 0), so that a prefix of
// an endless list is finite; a sized range is copied into one allocation.
template <std::ranges::input_range R>
auto listData(R&& xs, Int limit = -1) {
  using A = std::ranges::range_value_t<R>;
  auto v = std::make_shared<std::vector<A>>();
  if constexpr (std::ranges::sized_range<R>) {
    auto n = static_cast<Int>(std::ranges::size(xs));
    v->reserve(static_cast<std::size_t>(limit < 0 ? n : std::min(n, limit)));
  }
  if (limit == 0) return ListData<A>(std::move(v));
  for (auto&& x : xs) {
    v->push_back(std::forward<decltype(x)>(x));
    if (limit > 0 && static_cast<Int>(v->size()) == limit) break;
  }
  return ListData<A>(std::move(v));
}

namespace detail {

template <class M, class A>
struct FromListStep {
  using O = Out<M, A, std::size_t>;
  ListData<A> xs;
  MValue<M, typename O::StepT> operator()(std::size_t i) const {
    if (i < xs->size()) return O::yield((*xs)[i], i + 1);
    return O::done();
  }
};

// A lazy list is shared, not copied: its cells are immutable and the step
// keeps them alive. The state is the rest of the list still to run, null for
// the whole list (a pointer into the step itself would not survive a copy of
// the stream). Each step forces one cell and its element, as a walk does.
template <class M, class A>
struct FromLazyListStep {
  using L = Data::List::List<A>;
  using O = Out<M, A, const L*>;
  L xs;
  MValue<M, typename O::StepT> operator()(const L* rest) const {
    const auto* c = (rest ? rest : &xs)->cell();
    if (c == nullptr) return O::done();
    return O::yield(c->head.force(), &c->tail);
  }
};

template <class M, class A>
struct FromLazyListNStep {
  using L = Data::List::List<A>;
  using S = std::pair<const L*, Int>;
  using O = Out<M, A, S>;
  L xs;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (s.second <= 0) return O::done();
    const auto* c = (s.first ? s.first : &xs)->cell();
    if (c == nullptr) return O::done();
    return O::yield(c->head.force(), S{&c->tail, s.second - 1});
  }
};

template <class R>
inline constexpr bool isLazyList = false;
template <class A>
inline constexpr bool isLazyList<Data::List::List<A>> = true;

template <class M, class A>
struct FromListNStep {
  using S = std::pair<std::size_t, Int>;
  using O = Out<M, A, S>;
  ListData<A> xs;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (s.second <= 0 || s.first >= xs->size()) return O::done();
    return O::yield((*xs)[s.first], S{s.first + 1, s.second - 1});
  }
};

// The optional pair an unfolding function yields, taken apart.
template <class P>
struct UnfoldTypes;
template <class A, class S>
struct UnfoldTypes<std::optional<std::pair<A, S>>> {
  using Elem = A;
  using Seed = S;
};
template <class A, class S>
struct UnfoldTypes<std::pair<A, S>> {
  using Elem = A;
  using Seed = S;
};

// The unfolds: Counted adds a count; Exact takes a pair instead of an optional
// pair. f's result is examined as soon as its action yields it.
template <class M, class F, class Seed, bool Counted, bool Exact>
struct UnfoldStep {
  using R = ResultValue<M, F, const Seed&>;
  using H = typename UnfoldTypes<R>::Elem;
  using S = std::conditional_t<Counted, std::pair<Seed, Int>, Seed>;
  using O = Out<M, H, S>;
  [[no_unique_address]] F f;

  MValue<M, typename O::StepT> operator()(S&& s) const {
    if constexpr (Counted) {
      if (s.second <= 0) return O::done();
      return M::bind(f(s.first), [m = s.second - 1](R r) { return next(std::move(r), m); });
    } else {
      return M::bind(f(s), [](R r) { return next(std::move(r), 0); });
    }
  }
  static MValue<M, typename O::StepT> next(R r, [[maybe_unused]] Int m) {
    if constexpr (Exact) {
      return O::yield(std::move(r.first), S{std::move(r.second), m});
    } else {
      if (!r) return O::done();
      if constexpr (Counted)
        return O::yield(std::move(r->first), S{std::move(r->second), m});
      else
        return O::yield(std::move(r->first), std::move(r->second));
    }
  }
};

template <class M, class F, class A>
struct IterateNMStep {
  using H = A;
  using S = std::pair<A, Int>;
  using O = Out<M, H, S>;
  Int n;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (s.second <= 0) return O::done();
    if (s.second == n) return O::yield(s.first, S{s.first, s.second - 1});
    return M::bind(f(Util::force(s.first)), [m = s.second - 1](A a) { return O::yield(a, S{a, m}); });
  }
};

// iterateN keeps each value deferred: the element and the state share one
// cell, so f runs once per value, and only for values demanded.
template <class M, class F, class A>
struct IterateNStep {
  using H = Util::Deferred<A>;
  using S = std::pair<H, Int>;
  using O = Out<M, H, S>;
  Int n;
  [[no_unique_address]] F f;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (s.second <= 0) return O::done();
    if (s.second == n) return O::yield(s.first, S{s.first, s.second - 1});
    H a = H::delay([f = f, x = std::move(s.first)] { return f(x.force()); });
    return O::yield(a, S{a, s.second - 1});
  }
};

template <class M, class A>
struct EnumFromStepNStep {
  using S = std::pair<A, Int>;
  using O = Out<M, A, S>;
  A y;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (s.second <= 0) return O::done();
    return O::yield(s.first, S{next(s), s.second - 1});
  }
  // The addition after the last element is never made: for the built-in
  // arithmetic types it cannot fail (integers wrap), so it is made anyway.
  A next(const S& s) const {
    if constexpr (Data::Int::FixedInt<A>)
      return Data::Int::wrappingAdd(s.first, y);
    else if constexpr (std::is_floating_point_v<A>)
      return s.first + y;
    else
      return s.second == 1 ? s.first : static_cast<A>(s.first + y);
  }
};

// x, x + 1, ..., y over an integral or character type; the successor of the
// bound is never formed.
template <class M, class A>
struct EnumFromToIntegralStep {
  using S = Maybe<A>;
  using O = Out<M, A, S>;
  A y;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (!s) return O::done();
    A z = *s;
    if (z == y) return O::yield(z, std::nullopt);
    if (z < y) return O::yield(z, S(static_cast<A>(z + 1)));
    return O::done();
  }
};

template <class M>
struct EnumFromToCharStep {
  using O = Out<M, char32_t, Int>;
  Int yn;
  MValue<M, typename O::StepT> operator()(Int zn) const {
    if (zn > yn) return O::done();
    return O::yield(static_cast<char32_t>(zn), zn + 1);
  }
};

template <class M, class A>
struct EnumFromToDoubleStep {
  using O = Out<M, A, A>;
  A x;
  A lim;
  MValue<M, typename O::StepT> operator()(A k) const {
    A e = k + x;
    if (e <= lim) return O::yield(e, k + 1);
    return O::done();
  }
};

// The platform's enumeration from x, then x2, to y over an integral or
// character type: steps of x2 - x, up or down, never past y and never
// overflowing; a step of 0 repeats x.
template <class M, class A>
struct EnumFromThenToIntegralStep {
  using U = std::make_unsigned_t<A>;
  using S = Maybe<A>;
  using O = Out<M, A, S>;
  bool up;
  U step;
  A y;
  MValue<M, typename O::StepT> operator()(S&& s) const {
    if (!s) return O::done();
    A z = *s;
    U room = up ? static_cast<U>(static_cast<U>(y) - static_cast<U>(z)) : static_cast<U>(static_cast<U>(z) - static_cast<U>(y));
    if (room < step) return O::yield(z, std::nullopt);
    return O::yield(z, S(static_cast<A>(up ? static_cast<U>(z) + step : static_cast<U>(z) - step)));
  }
};

// The platform's enumeration of a floating type: x + k * d for k = 0, 1, ...
// while within half a step beyond y.
template <class M, class A>
struct EnumFromThenToFloatingStep {
  using O = Out<M, A, A>;
  A x;
  A d;
  A lim;
  MValue<M, typename O::StepT> operator()(A k) const {
    A e = x + k * d;
    if (d >= 0 ? e <= lim : e >= lim) return O::yield(e, k + 1);
    return O::done();
  }
};

template <class A>
concept Enumerable = (std::integral<A> && !std::same_as<A, bool>) || std::floating_point<A>;

}  // namespace detail

// The elements of a finite list (any input range), in order, unevaluated.
template <class M, std::ranges::input_range R>
auto fromList(R&& xs) {
  using A = std::ranges::range_value_t<R>;
  if constexpr (detail::isLazyList<std::remove_cvref_t<R>>) {
    using Step = detail::FromLazyListStep<M, A>;
    return Stream<M, A, const typename Step::L*, Step>{Step{std::forward<R>(xs)}, nullptr};
  } else {
    using Step = detail::FromListStep<M, A>;
    return Stream<M, A, std::size_t, Step>{Step{Monadic::listData(std::forward<R>(xs))}, 0};
  }
}

template <class M, class A>
auto fromList(std::initializer_list<A> xs) {
  return Monadic::fromList<M>(std::vector<A>(xs));
}

// The first n elements of the list (fewer if it is shorter).
template <class M, std::ranges::input_range R>
auto fromListN(Int n, R&& xs) {
  using A = std::ranges::range_value_t<R>;
  if constexpr (detail::isLazyList<std::remove_cvref_t<R>>) {
    using Step = detail::FromLazyListNStep<M, A>;
    return Stream<M, A, typename Step::S, Step>{Step{std::forward<R>(xs)}, {nullptr, n}};
  } else {
    using Step = detail::FromListNStep<M, A>;
    return Stream<M, A, typename Step::S, Step>{Step{Monadic::listData(std::forward<R>(xs), n < 0 ? 0 : n)}, {0, n}};
  }
}

// Elements while the action f s yields a pair (element, next seed).
template <class M, class F, class Seed>
auto unfoldrM(F f, Seed s0) {
  using Step = detail::UnfoldStep<M, F, Seed, false, false>;
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(f)}, std::move(s0)};
}

template <class M, class F, class Seed>
auto unfoldr(F f, Seed s0) {
  auto g = [f = std::move(f)](const Seed& s) { return M::pure(f(s)); };
  return Monadic::unfoldrM<M>(std::move(g), std::move(s0));
}

// At most n elements of the unfold.
template <class M, class F, class Seed>
auto unfoldrNM(Int n, F f, Seed s0) {
  using Step = detail::UnfoldStep<M, F, Seed, true, false>;
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(f)}, {std::move(s0), n}};
}

template <class M, class F, class Seed>
auto unfoldrN(Int n, F f, Seed s0) {
  auto g = [f = std::move(f)](const Seed& s) { return M::pure(f(s)); };
  return Monadic::unfoldrNM<M>(n, std::move(g), std::move(s0));
}

// Exactly max(n, 0) elements; f yields a pair (element, next seed).
template <class M, class F, class Seed>
auto unfoldrExactNM(Int n, F f, Seed s0) {
  using Step = detail::UnfoldStep<M, F, Seed, true, true>;
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{std::move(f)}, {std::move(s0), n}};
}

template <class M, class F, class Seed>
auto unfoldrExactN(Int n, F f, Seed s0) {
  auto g = [f = std::move(f)](const Seed& s) { return M::pure(f(s)); };
  return Monadic::unfoldrExactNM<M>(n, std::move(g), std::move(s0));
}

// x0, then the results of the action f on the previous element: n elements.
template <class M, class F, class A>
auto iterateNM(Int n, F f, A x0) {
  using Step = detail::IterateNMStep<M, F, A>;
  return Stream<M, A, typename Step::S, Step>{Step{n, std::move(f)}, {std::move(x0), n}};
}

// x0, f x0, f (f x0), ...: n elements, each deferred.
template <class M, class F, class A>
auto iterateN(Int n, F f, A x0) {
  using Step = detail::IterateNStep<M, F, A>;
  return Stream<M, typename Step::H, typename Step::S, Step>{Step{n, std::move(f)}, {Util::Deferred<A>(std::move(x0)), n}};
}

// x, x + y, x + y + y, ...: n elements, by repeated addition.
template <class M, class A>
auto enumFromStepN(A x, A y, Int n) {
  using Step = detail::EnumFromStepNStep<M, A>;
  return Stream<M, A, typename Step::S, Step>{Step{std::move(y)}, {std::move(x), n}};
}

// x, x + 1, ..., y for the signed 64-bit integer.
template <class M>
auto enumFromTo_int(Int x, Int y) {
  using Step = detail::EnumFromToIntegralStep<M, Int>;
  return Stream<M, Int, Maybe<Int>, Step>{Step{y}, x};
}

// x, x + 1, ..., y for an integral type; the four forms differ only in the
// length checks of their bundle forms.
template <class M, std::integral A>
auto enumFromTo_small(A x, A y) {
  using Step = detail::EnumFromToIntegralStep<M, A>;
  return Stream<M, A, Maybe<A>, Step>{Step{y}, x};
}
template <class M, std::integral A>
auto enumFromTo_intlike(A x, A y) {
  return Monadic::enumFromTo_small<M>(x, y);
}
template <class M, std::integral A>
auto enumFromTo_big_word(A x, A y) {
  return Monadic::enumFromTo_small<M>(x, y);
}
template <class M, std::integral A>
auto enumFromTo_big_int(A x, A y) {
  return Monadic::enumFromTo_small<M>(x, y);
}

// The characters with code points from that of x to that of y.
template <class M>
auto enumFromTo_char(char32_t x, char32_t y) {
  using Step = detail::EnumFromToCharStep<M>;
  return Stream<M, char32_t, Int, Step>{Step{static_cast<Int>(y)}, static_cast<Int>(x)};
}

// x, x + 1, x + 2, ... while at most y + 1/2; each element one addition of
// the counter to x.
template <class M, std::floating_point A>
auto enumFromTo_double(A x, A y) {
  using Step = detail::EnumFromToDoubleStep<M, A>;
  return Stream<M, A, A, Step>{Step{x, static_cast<A>(y + A(1) / A(2))}, A(0)};
}

// The platform's enumeration from x to y: integral and character types count
// by one, floating types as `enumFromTo_double`.
template <class M, class A>
  requires detail::Enumerable<A>
auto enumFromTo(A x, A y) {
  if constexpr (std::floating_point<A>)
    return Monadic::enumFromTo_double<M>(x, y);
  else
    return Monadic::enumFromTo_small<M>(x, y);
}

// The platform's enumeration from x, then x2, to y.
template <class M, class A>
  requires detail::Enumerable<A>
auto enumFromThenTo(A x, A x2, A y) {
  if constexpr (std::floating_point<A>) {
    using Step = detail::EnumFromThenToFloatingStep<M, A>;
    A d = x2 - x;
    return Stream<M, A, A, Step>{Step{x, d, static_cast<A>(y + d / A(2))}, A(0)};
  } else {
    using Step = detail::EnumFromThenToIntegralStep<M, A>;
    using U = typename Step::U;
    bool up = x2 >= x;
    U step = up ? static_cast<U>(static_cast<U>(x2) - static_cast<U>(x)) : static_cast<U>(static_cast<U>(x) - static_cast<U>(x2));
    bool any = up ? x <= y : x >= y;
    return Stream<M, A, Maybe<A>, Step>{Step{up, step, y}, any ? Maybe<A>(x) : std::nullopt};
  }
}

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik
