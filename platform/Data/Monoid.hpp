/*
 * Builds neutral values and whole-range combination on top of the `<>` that the `Semigroup`
 * instances define. The free functions check `IsMonoid` and hand over to `Monoid<T>`, whose
 * specialisations supply `mempty` and inherit the rest from `MonoidDefaults`. Those defaults call
 * back through `Monoid<T>`, so a member that an instance redefines is the one used. A wrapper such
 * as `Sum` is a bare one-field struct; its behaviour comes from separate `Monoid`, `Semigroup` and
 * `Show` specialisations, and the first two must agree on what is neutral.
 */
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
//
// The wrappers name other monoids: `Dual` combines the other way round,
// `Sum` adds (with C++'s `+`, neutral `A(0)`), `Product` multiplies (`*`,
// `A(1)`), `All` is "and" (neutral `true`), `Any` "or" (`false`), `First`
// and `Last` keep the first and the last present value of optional ones
// (neutral: none); the semigroups `Min` and `Max` of a bounded type are
// monoids with the largest and the smallest value as neutral. Each is
// written as a record ("Sum {getSum = 3}").

#include <concepts>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Enum.hpp>
#include <Data/Ord.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Unit.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Monoid {

// Left undefined on purpose of the concept below: for a type with no specialisation, naming a
// member fails the requirement, so `IsMonoid` is false instead of the program being ill-formed.
template <class T>
struct Monoid;

// T has a monoid instance (and, as its base, a semigroup instance).
template <class T>
concept IsMonoid = Semigroup::IsSemigroup<T> && requires(const T& a, const T& b, const std::vector<T>& xs) {
  { Monoid<T>::mempty() } -> std::same_as<T>;
  { Monoid<T>::mappend(a, b) } -> std::same_as<T>;
  { Monoid<T>::mconcat(xs) } -> std::same_as<T>;
};

// Base of the instances, with T the type being combined. It names `Monoid<T>` inside function
// bodies, which are instantiated on use, when the derived specialisation is complete.
template <class T>
struct MonoidDefaults {
  static T mappend(const T& a, const T& b) { return Semigroup::Semigroup<T>::opLessGreater(a, b); }
  // Works from the last element to the first, putting each element on the left of what has been
  // gathered. With `Dual` strings "a", "b", "c" the accumulator goes "", "c", "cb", "cba". The
  // order of the arguments matters, since `<>` need not be commutative.
  template <std::ranges::input_range R>
  static T mconcat(R&& xs) {
    if constexpr (std::ranges::bidirectional_range<R>) {
      auto first = std::ranges::begin(xs);
      // The end of a range may be a sentinel of another type, which cannot be decremented; this
      // yields a real iterator at the end.
      auto it = std::ranges::next(first, std::ranges::end(xs));
      // An empty range skips the loop and returns this value.
      T acc = Monoid<T>::mempty();
      while (it != first) acc = Monoid<T>::mappend(*--it, acc);
      return acc;
    } else {
      // This range cannot be walked backwards, and may allow just one pass, so its elements are
      // stored first.
      std::vector<T> items(std::ranges::begin(xs), std::ranges::end(xs));
      // The argument is now a vector, which is bidirectional, so this call takes the other branch
      // and goes no deeper.
      return mconcat(items);
    }
  }
};

// T appears in no parameter, so the caller names it, as in `mempty<Sum<int>>()`.
template <IsMonoid T>
T mempty() {
  return Monoid<T>::mempty();
}
template <IsMonoid T>
T mappend(const T& a, const T& b) {
  return Monoid<T>::mappend(a, b);
}
// T is taken from the range's element type. The call goes to the instance, so strings and vectors
// get their one-pass version.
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
  // Hides the inherited fold, which would build a new sequence at every step. Appending from the
  // left gives the same result because concatenation is associative; an empty range gives an empty
  // S.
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

// The neutral value is the absent one, so T needs a semigroup but no neutral value of its own. The
// constraint sits on `mempty`: for other T the specialisation still exists, but `IsMonoid` is
// false.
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

// Covers two to seven components. Each one must be a monoid, since the neutral tuple is built from
// all their neutral values.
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
  // Compares the stored values as they are: the reversal affects combining, not ordering.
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
  // F is a tag with a member template `apply`; with `Data::Maybe::Maybe` the field is a
  // `std::optional<A>`.
  typename F::template apply<A> getAlt;
  friend bool operator==(const Alt&, const Alt&) = default;
  friend auto operator<=>(const Alt&, const Alt&) = default;
};

template <class A>
struct First {
  std::optional<A> getFirst;
  friend bool operator==(const First&, const First&) = default;
  // By the ordering of `std::optional`, an absent value comes before every present one.
  friend auto operator<=>(const First&, const First&) = default;
};
template <class A>
struct Last {
  std::optional<A> getLast;
  friend bool operator==(const Last&, const Last&) = default;
  friend auto operator<=>(const Last&, const Last&) = default;
};

namespace detail {
// Construction from int is needed for the neutral `A(0)`. The sum need only convert to A, because
// C++ promotes small integers: two `unsigned char` values add up to an int.
template <class A>
concept Addable = std::constructible_from<A, int> && requires(const A& a, const A& b) {
  { a + b } -> std::convertible_to<A>;
};
template <class A>
concept Multipliable = std::constructible_from<A, int> && requires(const A& a, const A& b) {
  { a * b } -> std::convertible_to<A>;
};
}  // namespace detail

template <class A>
struct Monoid<Dual<A>> : MonoidDefaults<Dual<A>> {
  static Dual<A> mempty()
    requires IsMonoid<A>
  {
    return {Monoid<A>::mempty()};
  }
};
// `mempty` here and `<>` below carry the same constraint, so both are available for the same A.
template <class A>
struct Monoid<Sum<A>> : MonoidDefaults<Sum<A>> {
  static Sum<A> mempty()
    requires detail::Addable<A>
  {
    return {A(0)};
  }
};
template <class A>
struct Monoid<Product<A>> : MonoidDefaults<Product<A>> {
  static Product<A> mempty()
    requires detail::Multipliable<A>
  {
    return {A(1)};
  }
};
// With true as the start, an empty range gives true, and one false element is enough to make the
// result false. The inherited `mconcat` has no early exit, so it still visits the remaining
// elements.
template <>
struct Monoid<All> : MonoidDefaults<All> {
  static All mempty() { return {true}; }
};
template <>
struct Monoid<Any> : MonoidDefaults<Any> {
  static Any mempty() { return {false}; }
};
// A is unconstrained: two values are never merged, one of them is picked, so A needs no semigroup.
template <class A>
struct Monoid<First<A>> : MonoidDefaults<First<A>> {
  static First<A> mempty() { return {std::nullopt}; }
};
template <class A>
struct Monoid<Last<A>> : MonoidDefaults<Last<A>> {
  static Last<A> mempty() { return {std::nullopt}; }
};
// The smaller of x and the largest value is x, which is why the upper bound is neutral here; the
// lower bound would swallow every other value.
template <class A>
struct Monoid<Semigroup::Min<A>> : MonoidDefaults<Semigroup::Min<A>> {
  static Semigroup::Min<A> mempty()
    requires Data::Ord::IsOrd<A> && Data::Enum::IsBounded<A>
  {
    return {Data::Enum::Bounded<A>::maxBound()};
  }
};
template <class A>
struct Monoid<Semigroup::Max<A>> : MonoidDefaults<Semigroup::Max<A>> {
  static Semigroup::Max<A> mempty()
    requires Data::Ord::IsOrd<A> && Data::Enum::IsBounded<A>
  {
    return {Data::Enum::Bounded<A>::minBound()};
  }
};

}  // namespace Data::Monoid

namespace Data::Semigroup {

// The operands change places: `Dual` "a" <> `Dual` "b" holds "ba". A's neutral value works on both
// sides, so it serves the reversed monoid unchanged.
template <class A>
struct Semigroup<Monoid::Dual<A>> : SemigroupDefaults<Monoid::Dual<A>> {
  static Monoid::Dual<A> opLessGreater(const Monoid::Dual<A>& a, const Monoid::Dual<A>& b)
    requires IsSemigroup<A>
  {
    return {Semigroup<A>::opLessGreater(b.getDual, a.getDual)};
  }
};
template <class A>
struct Semigroup<Monoid::Sum<A>> : SemigroupDefaults<Monoid::Sum<A>> {
  // The cast brings a promoted result back to A. For an 8-bit `unsigned char`, 200 + 100 is the
  // int 300, stored as 300 - 256 = 44.
  static Monoid::Sum<A> opLessGreater(const Monoid::Sum<A>& a, const Monoid::Sum<A>& b)
    requires Monoid::detail::Addable<A>
  {
    return {static_cast<A>(a.getSum + b.getSum)};
  }
};
template <class A>
struct Semigroup<Monoid::Product<A>> : SemigroupDefaults<Monoid::Product<A>> {
  static Monoid::Product<A> opLessGreater(const Monoid::Product<A>& a, const Monoid::Product<A>& b)
    requires Monoid::detail::Multipliable<A>
  {
    return {static_cast<A>(a.getProduct * b.getProduct)};
  }
};
// `MonoidDefaults<All>` refers to this specialisation from a function body, so it may follow
// `Monoid<All>`. Code that combines `All` values must come after this point, because an explicit
// specialisation has to be declared before its first use.
template <>
struct Semigroup<Monoid::All> : SemigroupDefaults<Monoid::All> {
  static Monoid::All opLessGreater(Monoid::All a, Monoid::All b) { return {a.getAll && b.getAll}; }
};
template <>
struct Semigroup<Monoid::Any> : SemigroupDefaults<Monoid::Any> {
  static Monoid::Any opLessGreater(Monoid::Any a, Monoid::Any b) { return {a.getAny || b.getAny}; }
};
template <class A>
struct Semigroup<Monoid::First<A>> : SemigroupDefaults<Monoid::First<A>> {
  static Monoid::First<A> opLessGreater(const Monoid::First<A>& a, const Monoid::First<A>& b) {
    // Tests presence, not the value held, so a present 0 or false still wins. For none, 1, 2 the
    // fold from the right goes none, 2, 1, 1.
    return a.getFirst ? a : b;
  }
};
template <class A>
struct Semigroup<Monoid::Last<A>> : SemigroupDefaults<Monoid::Last<A>> {
  static Monoid::Last<A> opLessGreater(const Monoid::Last<A>& a, const Monoid::Last<A>& b) {
    // The right operand wins when present, otherwise the left one stays. For 1, 2, none the fold
    // goes none, none, 2, 2.
    return b.getLast ? b : a;
  }
};

}  // namespace Data::Semigroup

namespace Text::Show {

// The record and field names are literal text, not derived from the struct, so renaming `Dual` or
// `getDual` means changing them here too; the same goes for the instances below.
template <class A>
struct Show<Data::Monoid::Dual<A>> : ShowDefaults<Data::Monoid::Dual<A>> {
  static void showsPrec(Int d, const Data::Monoid::Dual<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "Dual", out, tarnik::Text::Show::field("getDual", x.getDual));
  }
};
template <class A>
struct Show<Data::Monoid::Sum<A>> : ShowDefaults<Data::Monoid::Sum<A>> {
  // The constraint is on this member, so a `Sum` whose A has no `Show` instance can still be
  // combined, just not shown.
  static void showsPrec(Int d, const Data::Monoid::Sum<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "Sum", out, tarnik::Text::Show::field("getSum", x.getSum));
  }
};
template <class A>
struct Show<Data::Monoid::Product<A>> : ShowDefaults<Data::Monoid::Product<A>> {
  static void showsPrec(Int d, const Data::Monoid::Product<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "Product", out, tarnik::Text::Show::field("getProduct", x.getProduct));
  }
};
template <>
struct Show<Data::Monoid::All> : ShowDefaults<Data::Monoid::All> {
  static void showsPrec(Int d, Data::Monoid::All x, std::string& out) {
    tarnik::Text::Show::showRecord(d, "All", out, tarnik::Text::Show::field("getAll", x.getAll));
  }
};
template <>
struct Show<Data::Monoid::Any> : ShowDefaults<Data::Monoid::Any> {
  static void showsPrec(Int d, Data::Monoid::Any x, std::string& out) {
    tarnik::Text::Show::showRecord(d, "Any", out, tarnik::Text::Show::field("getAny", x.getAny));
  }
};
template <class A>
struct Show<Data::Monoid::First<A>> : ShowDefaults<Data::Monoid::First<A>> {
  // Passes the whole optional as the field, so an absent value is shown too instead of being left
  // out.
  static void showsPrec(Int d, const Data::Monoid::First<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "First", out, tarnik::Text::Show::field("getFirst", x.getFirst));
  }
};
template <class A>
struct Show<Data::Monoid::Last<A>> : ShowDefaults<Data::Monoid::Last<A>> {
  static void showsPrec(Int d, const Data::Monoid::Last<A>& x, std::string& out)
    requires IsShow<A>
  {
    tarnik::Text::Show::showRecord(d, "Last", out, tarnik::Text::Show::field("getLast", x.getLast));
  }
};

}  // namespace Text::Show

}  // namespace tarnik
