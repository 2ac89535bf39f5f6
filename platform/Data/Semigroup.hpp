#pragma once
// Semigroups: types with an associative combining operation `<>`.
//
// `Semigroup<T>` is the interface: an instance provides
//   static T opLessGreater(const T& a, const T& b);
// and inherits from `SemigroupDefaults<T>`
//   sconcat(xs)  - a non-empty range combined from the right:
//                  x1 <> (x2 <> (... <> xn)); one element is returned as is;
//                  an empty range raises `ErrorCall` "sconcat: empty list";
//   stimes(n, x) - x combined with itself n times (n of any integer type),
//                  by repeated doubling; a count below 1 raises `ErrorCall`
//                  "stimes: positive multiplier expected".
// Strings and vectors append (and concatenate in one pass); an `Ordering`
// keeps its first value that is not `EQ`; optional values combine their
// payloads, an empty one being neutral; pairs and tuples combine by
// component; an either value is its first `Right`, or the last `Left`.
// The wrappers name other ways: `Min` keeps the lesser value (the first of
// equal ones), `Max` the greater (the last of equal ones), `First` the first
// and `Last` the last; each is written as a record ("Min {getMin = 1}").

#include <concepts>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <Data/Either.hpp>
#include <Data/Int.hpp>
#include <Data/Ord.hpp>
#include <Data/Unit.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Semigroup {

using Data::Int::Int;

template <class T>
struct Semigroup;

// T has a semigroup instance.
template <class T>
concept IsSemigroup = requires(const T& a, const T& b, const std::vector<T>& xs, Int n) {
  { Semigroup<T>::opLessGreater(a, b) } -> std::same_as<T>;
  { Semigroup<T>::sconcat(xs) } -> std::same_as<T>;
  { Semigroup<T>::stimes(n, a) } -> std::same_as<T>;
};

namespace detail {
[[noreturn]] void throwStimesCount();
[[noreturn]] void throwSconcatEmpty();
}  // namespace detail

template <class T>
struct SemigroupDefaults {
  template <std::ranges::input_range R>
  static T sconcat(R&& xs) {
    if constexpr (std::ranges::bidirectional_range<R>) {
      auto first = std::ranges::begin(xs);
      auto it = std::ranges::next(first, std::ranges::end(xs));
      if (it == first) detail::throwSconcatEmpty();
      T acc = *--it;
      while (it != first) acc = Semigroup<T>::opLessGreater(*--it, acc);
      return acc;
    } else {
      std::vector<T> items(std::ranges::begin(xs), std::ranges::end(xs));
      return sconcat(items);
    }
  }

  template <class N>
  static T stimes(const N& n, const T& x) {
    if (n < N(1)) detail::throwStimesCount();
    // Walks the bits of n from the lowest: `power` is x combined 2^k times,
    // `acc` the powers taken so far.
    N k = n;
    T power = x;
    std::optional<T> acc;
    while (true) {
      if (k % N(2) == N(1)) acc = acc ? Semigroup<T>::opLessGreater(power, *acc) : power;
      k = k / N(2);
      if (k == N(0)) return std::move(*acc);
      power = Semigroup<T>::opLessGreater(power, power);
    }
  }
};

template <IsSemigroup T>
T opLessGreater(const T& a, const T& b) {
  return Semigroup<T>::opLessGreater(a, b);
}
// A non-empty range combined.
template <std::ranges::input_range R, class T = std::remove_cvref_t<std::ranges::range_value_t<R>>>
  requires IsSemigroup<T>
T sconcat(R&& xs) {
  return Semigroup<T>::sconcat(std::forward<R>(xs));
}
template <class N, IsSemigroup T>
T stimes(const N& n, const T& x) {
  return Semigroup<T>::stimes(n, x);
}

namespace detail {
// Appending sequences: `<>` appends, `sconcat` concatenates in one pass.
template <class S>
struct AppendSemigroup : SemigroupDefaults<S> {
  static S opLessGreater(const S& a, const S& b) {
    S out;
    out.reserve(a.size() + b.size());
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
  }
  template <std::ranges::input_range R>
  static S sconcat(R&& xs) {
    if (std::ranges::begin(xs) == std::ranges::end(xs)) throwSconcatEmpty();
    S out;
    for (const S& x : xs) out.insert(out.end(), x.begin(), x.end());
    return out;
  }
};
}  // namespace detail

template <>
struct Semigroup<std::string> : detail::AppendSemigroup<std::string> {};
template <class T>
struct Semigroup<std::vector<T>> : detail::AppendSemigroup<std::vector<T>> {};

template <>
struct Semigroup<Data::Ord::Ordering> : SemigroupDefaults<Data::Ord::Ordering> {
  static Data::Ord::Ordering opLessGreater(Data::Ord::Ordering a, Data::Ord::Ordering b) {
    return a == Data::Ord::EQ ? b : a;
  }
};

template <>
struct Semigroup<Data::Unit::Unit> : SemigroupDefaults<Data::Unit::Unit> {
  static Data::Unit::Unit opLessGreater(Data::Unit::Unit, Data::Unit::Unit) { return {}; }
};

template <class T>
struct Semigroup<std::optional<T>> : SemigroupDefaults<std::optional<T>> {
  static std::optional<T> opLessGreater(const std::optional<T>& a, const std::optional<T>& b)
    requires IsSemigroup<T>
  {
    if (!a) return b;
    if (!b) return a;
    return Semigroup<T>::opLessGreater(*a, *b);
  }
};

template <class A, class B>
struct Semigroup<std::pair<A, B>> : SemigroupDefaults<std::pair<A, B>> {
  static std::pair<A, B> opLessGreater(const std::pair<A, B>& a, const std::pair<A, B>& b)
    requires IsSemigroup<A> && IsSemigroup<B>
  {
    return {Semigroup<A>::opLessGreater(a.first, b.first), Semigroup<B>::opLessGreater(a.second, b.second)};
  }
};

template <class... Ts>
  requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 7)
struct Semigroup<std::tuple<Ts...>> : SemigroupDefaults<std::tuple<Ts...>> {
  static std::tuple<Ts...> opLessGreater(const std::tuple<Ts...>& a, const std::tuple<Ts...>& b)
    requires(IsSemigroup<Ts> && ...)
  {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::tuple<Ts...>(Semigroup<Ts>::opLessGreater(std::get<I>(a), std::get<I>(b))...);
    }(std::index_sequence_for<Ts...>{});
  }
};

template <class A, class B>
struct Semigroup<Data::Either::Either<A, B>> : SemigroupDefaults<Data::Either::Either<A, B>> {
  static Data::Either::Either<A, B> opLessGreater(const Data::Either::Either<A, B>& a,
                                                  const Data::Either::Either<A, B>& b) {
    return a.isLeft() ? b : a;
  }
};


// One-field wrappers naming a way to combine: the lesser, the greater, the
// first or the last of two values, or the wrapped type's own monoid.
template <class A>
struct Min {
  A getMin;
  friend bool operator==(const Min&, const Min&) = default;
  friend auto operator<=>(const Min&, const Min&) = default;
};
template <class A>
struct Max {
  A getMax;
  friend bool operator==(const Max&, const Max&) = default;
  friend auto operator<=>(const Max&, const Max&) = default;
};
template <class A>
struct First {
  A getFirst;
  friend bool operator==(const First&, const First&) = default;
  friend auto operator<=>(const First&, const First&) = default;
};
template <class A>
struct Last {
  A getLast;
  friend bool operator==(const Last&, const Last&) = default;
  friend auto operator<=>(const Last&, const Last&) = default;
};
template <class A>
struct WrappedMonoid {
  A unwrapMonoid;
  friend bool operator==(const WrappedMonoid&, const WrappedMonoid&) = default;
  friend auto operator<=>(const WrappedMonoid&, const WrappedMonoid&) = default;
};

// A key with a value carried along: compared by the key alone.
template <class A, class B>
struct Arg {
  A key;
  B value;
  friend bool operator==(const Arg& x, const Arg& y) { return x.key == y.key; }
  friend auto operator<=>(const Arg& x, const Arg& y) { return x.key <=> y.key; }
};

template <class A>
struct Semigroup<Min<A>> : SemigroupDefaults<Min<A>> {
  static Min<A> opLessGreater(const Min<A>& a, const Min<A>& b)
    requires Data::Ord::IsOrd<A>
  {
    return {Data::Ord::Ord<A>::min(a.getMin, b.getMin)};
  }
};
template <class A>
struct Semigroup<Max<A>> : SemigroupDefaults<Max<A>> {
  static Max<A> opLessGreater(const Max<A>& a, const Max<A>& b)
    requires Data::Ord::IsOrd<A>
  {
    return {Data::Ord::Ord<A>::max(a.getMax, b.getMax)};
  }
};
template <class A>
struct Semigroup<First<A>> : SemigroupDefaults<First<A>> {
  static First<A> opLessGreater(const First<A>& a, const First<A>&) { return a; }
};
template <class A>
struct Semigroup<Last<A>> : SemigroupDefaults<Last<A>> {
  static Last<A> opLessGreater(const Last<A>&, const Last<A>& b) { return b; }
};

}  // namespace Data::Semigroup

namespace Text::Show {

template <class A>
struct Show<Data::Semigroup::Min<A>> : ShowDefaults<Data::Semigroup::Min<A>> {
  static void showsPrec(Int d, const Data::Semigroup::Min<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "Min", out, tarnik::Text::Show::field("getMin", x.getMin));
  }
};
template <class A>
struct Show<Data::Semigroup::Max<A>> : ShowDefaults<Data::Semigroup::Max<A>> {
  static void showsPrec(Int d, const Data::Semigroup::Max<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "Max", out, tarnik::Text::Show::field("getMax", x.getMax));
  }
};
template <class A>
struct Show<Data::Semigroup::First<A>> : ShowDefaults<Data::Semigroup::First<A>> {
  static void showsPrec(Int d, const Data::Semigroup::First<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "First", out, tarnik::Text::Show::field("getFirst", x.getFirst));
  }
};
template <class A>
struct Show<Data::Semigroup::Last<A>> : ShowDefaults<Data::Semigroup::Last<A>> {
  static void showsPrec(Int d, const Data::Semigroup::Last<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "Last", out, tarnik::Text::Show::field("getLast", x.getLast));
  }
};

}  // namespace Text::Show

}  // namespace tarnik
