#pragma once
// Monoids: semigroups with a neutral value.
//
// `Monoid<T>` is the interface: an instance provides
//   static T mempty();
// and inherits from `MonoidDefaults<T>`
//   mappend(a, b) - a <> b;
//   mconcat(xs)   - a range combined from the right, ending with mempty:
//                   x1 <> (x2 <> (... <> (xn <> mempty))); mempty when empty.
// The neutral values: the empty string and vector, `EQ`, unit, the empty
// optional value, and tuples of their components' neutral values.

#include <concepts>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Ord.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Monoid {

template <class T>
struct Monoid;

// T has a monoid instance (and, as its base, a semigroup instance).
template <class T>
concept IsMonoid = Semigroup::IsSemigroup<T> && requires(const T& a, const T& b, const std::vector<T>& xs) {
  { Monoid<T>::mempty() } -> std::same_as<T>;
  { Monoid<T>::mappend(a, b) } -> std::same_as<T>;
  { Monoid<T>::mconcat(xs) } -> std::same_as<T>;
};

template <class T>
struct MonoidDefaults {
  static T mappend(const T& a, const T& b) { return Semigroup::Semigroup<T>::opLessGreater(a, b); }
  template <std::ranges::input_range R>
  static T mconcat(R&& xs) {
    if constexpr (std::ranges::bidirectional_range<R>) {
      auto first = std::ranges::begin(xs);
      auto it = std::ranges::next(first, std::ranges::end(xs));
      T acc = Monoid<T>::mempty();
      while (it != first) acc = Monoid<T>::mappend(*--it, acc);
      return acc;
    } else {
      std::vector<T> items(std::ranges::begin(xs), std::ranges::end(xs));
      return mconcat(items);
    }
  }
};

template <IsMonoid T>
T mempty() {
  return Monoid<T>::mempty();
}
template <IsMonoid T>
T mappend(const T& a, const T& b) {
  return Monoid<T>::mappend(a, b);
}
template <std::ranges::input_range R, class T = std::remove_cvref_t<std::ranges::range_value_t<R>>>
  requires IsMonoid<T>
T mconcat(R&& xs) {
  return Monoid<T>::mconcat(std::forward<R>(xs));
}

namespace detail {
// Appending sequences: `mconcat` concatenates in one pass.
template <class S>
struct AppendMonoid : MonoidDefaults<S> {
  static S mempty() { return S(); }
  template <std::ranges::input_range R>
  static S mconcat(R&& xs) {
    S out;
    for (const S& x : xs) out.insert(out.end(), x.begin(), x.end());
    return out;
  }
};
}  // namespace detail

template <>
struct Monoid<std::string> : detail::AppendMonoid<std::string> {};
template <class T>
struct Monoid<std::vector<T>> : detail::AppendMonoid<std::vector<T>> {};

template <>
struct Monoid<Data::Ord::Ordering> : MonoidDefaults<Data::Ord::Ordering> {
  static Data::Ord::Ordering mempty() { return Data::Ord::EQ; }
};

template <>
struct Monoid<Data::Unit::Unit> : MonoidDefaults<Data::Unit::Unit> {
  static Data::Unit::Unit mempty() { return {}; }
};

template <class T>
struct Monoid<std::optional<T>> : MonoidDefaults<std::optional<T>> {
  static std::optional<T> mempty()
    requires Semigroup::IsSemigroup<T>
  {
    return std::nullopt;
  }
};

template <class A, class B>
struct Monoid<std::pair<A, B>> : MonoidDefaults<std::pair<A, B>> {
  static std::pair<A, B> mempty()
    requires IsMonoid<A> && IsMonoid<B>
  {
    return {Monoid<A>::mempty(), Monoid<B>::mempty()};
  }
};

template <class... Ts>
  requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 7)
struct Monoid<std::tuple<Ts...>> : MonoidDefaults<std::tuple<Ts...>> {
  static std::tuple<Ts...> mempty()
    requires(IsMonoid<Ts> && ...)
  {
    return std::tuple<Ts...>(Monoid<Ts>::mempty()...);
  }
};


// One-field wrappers naming a monoid: the reversed one, addition,
// multiplication, conjunction, disjunction, an alternative's choice
// (`Alt<F, A>` holds an `F`-structure of A, F a type-constructor tag), and
// the first or last present value of optional ones.
template <class A>
struct Dual {
  A getDual;
  friend bool operator==(const Dual&, const Dual&) = default;
  friend auto operator<=>(const Dual&, const Dual&) = default;
};
template <class A>
struct Sum {
  A getSum;
  friend bool operator==(const Sum&, const Sum&) = default;
  friend auto operator<=>(const Sum&, const Sum&) = default;
};
template <class A>
struct Product {
  A getProduct;
  friend bool operator==(const Product&, const Product&) = default;
  friend auto operator<=>(const Product&, const Product&) = default;
};
struct All {
  bool getAll;
  friend bool operator==(const All&, const All&) = default;
  friend auto operator<=>(const All&, const All&) = default;
};
struct Any {
  bool getAny;
  friend bool operator==(const Any&, const Any&) = default;
  friend auto operator<=>(const Any&, const Any&) = default;
};
template <class F, class A>
struct Alt {
  typename F::template apply<A> getAlt;
  friend bool operator==(const Alt&, const Alt&) = default;
  friend auto operator<=>(const Alt&, const Alt&) = default;
};

template <class A>
struct First {
  std::optional<A> getFirst;
  friend bool operator==(const First&, const First&) = default;
  friend auto operator<=>(const First&, const First&) = default;
};
template <class A>
struct Last {
  std::optional<A> getLast;
  friend bool operator==(const Last&, const Last&) = default;
  friend auto operator<=>(const Last&, const Last&) = default;
};

}  // namespace Data::Monoid

}  // namespace tarnik
