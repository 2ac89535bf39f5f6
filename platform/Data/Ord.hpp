#pragma once
// Ordering over one type.
//
// `Ord<T>` is the interface: an instance provides `compare` and inherits the
// rest (`opLess`, `opLessEqual`, `opGreater`, `opGreaterEqual`, `max`, `min`)
// from `OrdDefaults<T>`, which derives them from `compare` alone. A type with
// a C++ `<=>` needs no instance of its own: the fallback below uses the
// operator. The floating types order as the processor compares them: `<` and
// friends are false when a NaN is involved, and `compare` answers `GT` then.
//
// Types ordered field by field (pairs, tuples, optional values, described
// records, variant types) derive their relations from `<` instead
// (`DerivedOrdDefaults`, `lessByFields`): `<` is the lexicographic test, the
// deciding field by its own `<`; x <= y is not (y < x), x > y is y < x,
// x >= y is not (x < y); max x y is x when y < x, else y. With totally
// ordered fields both give the order of `compare`; with an unordered field
// (a NaN) `compare` alone would make x <= y and y <= x both false.

#include <compare>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <Data/Eq.hpp>

namespace tarnik {

namespace Data::Ord {

// The result of a three-way comparison.
enum class Ordering : signed char { LT = -1, EQ = 0, GT = 1 };
inline constexpr Ordering LT = Ordering::LT;
inline constexpr Ordering EQ = Ordering::EQ;
inline constexpr Ordering GT = Ordering::GT;

// The result of a C++ three-way comparison as an `Ordering`; an unordered
// result counts as `GT`.
template <class C>
constexpr Ordering fromThreeWay(C c) noexcept {
  if (c < 0) return LT;
  if (c == 0) return EQ;
  return GT;
}
// An `Ordering` as the result a C++ `<=>` returns.
constexpr std::weak_ordering toWeakOrdering(Ordering o) noexcept {
  if (o == LT) return std::weak_ordering::less;
  if (o == EQ) return std::weak_ordering::equivalent;
  return std::weak_ordering::greater;
}

template <class T>
struct Ord;

// T has an ordering instance (and, as its base, an equality instance).
template <class T>
concept IsOrd = Eq::IsEq<T> && requires(const T& a, const T& b) {
  { Ord<T>::compare(a, b) } -> std::same_as<Ordering>;
  { Ord<T>::opLess(a, b) } -> std::convertible_to<bool>;
  { Ord<T>::opLessEqual(a, b) } -> std::convertible_to<bool>;
  { Ord<T>::opGreater(a, b) } -> std::convertible_to<bool>;
  { Ord<T>::opGreaterEqual(a, b) } -> std::convertible_to<bool>;
  Ord<T>::max(a, b);
  Ord<T>::min(a, b);
};

// A type an ordered container may be named with: one with an ordering, or
// one only declared so far (a forward declaration), whose ordering the
// container's operations need once it is defined.
template <class T>
concept IsOrdOrIncomplete = !requires { sizeof(T); } || IsOrd<T>;

template <class T>
struct OrdDefaults {
  static bool opLess(const T& a, const T& b) { return Ord<T>::compare(a, b) == LT; }
  static bool opLessEqual(const T& a, const T& b) { return Ord<T>::compare(a, b) != GT; }
  static bool opGreater(const T& a, const T& b) { return Ord<T>::compare(a, b) == GT; }
  static bool opGreaterEqual(const T& a, const T& b) { return Ord<T>::compare(a, b) != LT; }
  static T max(const T& a, const T& b) { return Ord<T>::opLessEqual(a, b) ? b : a; }
  static T min(const T& a, const T& b) { return Ord<T>::opLessEqual(a, b) ? a : b; }
};

// The relations of a field-by-field ordering, from the instance's `opLess`;
// `max` and `min` follow through `opLessEqual`.
template <class T>
struct DerivedOrdDefaults : OrdDefaults<T> {
  static bool opLessEqual(const T& a, const T& b) { return !Ord<T>::opLess(b, a); }
  static bool opGreater(const T& a, const T& b) { return Ord<T>::opLess(b, a); }
  static bool opGreaterEqual(const T& a, const T& b) { return !Ord<T>::opLess(a, b); }
};

// x < y for two values given as tuples of their fields (references allowed):
// `compare` decides each field but the last, which decides by its own `<`.
template <class... F, class... G>
  requires(sizeof...(F) == sizeof...(G))
bool lessByFields(const std::tuple<F...>& a, const std::tuple<G...>& b) {
  constexpr std::size_t n = sizeof...(F);
  if constexpr (n == 0) {
    return false;
  } else {
    using Fields = std::tuple<std::remove_cvref_t<F>...>;
    Ordering o = EQ;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (void)((o = Ord<std::tuple_element_t<I, Fields>>::compare(std::get<I>(a), std::get<I>(b)), o == EQ) && ...);
    }(std::make_index_sequence<n - 1>{});
    if (o != EQ) return o == LT;
    return Ord<std::tuple_element_t<n - 1, Fields>>::opLess(std::get<n - 1>(a), std::get<n - 1>(b));
  }
}

namespace refusal {
// What `compare` and the relations called with a type that has no ordering
// give: never complete, so the error stands at the caller's line and names
// this. The first argument is the type without one (the second form when it
// has no equality either), the others the types it sits in, out to the one
// the call was made with.
template <class... Path>
struct this_type_has_no_ordering_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_three_way_operator_or_an_Ord_instance;
template <class... Path>
struct this_type_has_neither_ordering_nor_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_defaulted_Cpp_three_way_operator_or_Eq_and_Ord_instances;
}  // namespace refusal

// The refusal naming the way in to a type without ordering, that type first.
template <class P, class... Out>
struct OrderingRefusal {
  using type =
      refusal::this_type_has_no_ordering_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_three_way_operator_or_an_Ord_instance<
          P, Out...>;
};
template <class P, class... Out>
  requires(!Eq::IsEq<P>)
struct OrderingRefusal<P, Out...> {
  using type = refusal::
      this_type_has_neither_ordering_nor_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_defaulted_Cpp_three_way_operator_or_Eq_and_Ord_instances<
          P, Out...>;
};
// The refusal of a call with T: naming T alone here; `Data/Derive.hpp` names
// the part at fault inside a type made of parts.
template <class T>
struct NoOrdering : OrderingRefusal<T> {};

template <IsOrd T>
Ordering compare(const T& a, const T& b) {
  return Ord<T>::compare(a, b);
}
template <class T>
  requires(!IsOrd<T>)
typename NoOrdering<T>::type compare(const T& a, const T& b);
template <IsOrd T>
bool opLess(const T& a, const T& b) {
  return Ord<T>::opLess(a, b);
}
template <class T>
  requires(!IsOrd<T>)
typename NoOrdering<T>::type opLess(const T& a, const T& b);
template <IsOrd T>
bool opLessEqual(const T& a, const T& b) {
  return Ord<T>::opLessEqual(a, b);
}
template <class T>
  requires(!IsOrd<T>)
typename NoOrdering<T>::type opLessEqual(const T& a, const T& b);
template <IsOrd T>
bool opGreater(const T& a, const T& b) {
  return Ord<T>::opGreater(a, b);
}
template <class T>
  requires(!IsOrd<T>)
typename NoOrdering<T>::type opGreater(const T& a, const T& b);
template <IsOrd T>
bool opGreaterEqual(const T& a, const T& b) {
  return Ord<T>::opGreaterEqual(a, b);
}
template <class T>
  requires(!IsOrd<T>)
typename NoOrdering<T>::type opGreaterEqual(const T& a, const T& b);
template <IsOrd T>
T max(const T& a, const T& b) {
  return Ord<T>::max(a, b);
}
template <IsOrd T>
T min(const T& a, const T& b) {
  return Ord<T>::min(a, b);
}

// Types with a C++ three-way comparison.
template <class T>
  requires std::three_way_comparable<T>
struct Ord<T> : OrdDefaults<T> {
  static Ordering compare(const T& a, const T& b) { return tarnik::Data::Ord::fromThreeWay(a <=> b); }
  static bool opLess(const T& a, const T& b) { return a < b; }
  static bool opLessEqual(const T& a, const T& b) { return a <= b; }
  static bool opGreater(const T& a, const T& b) { return a > b; }
  static bool opGreaterEqual(const T& a, const T& b) { return a >= b; }
};

namespace detail {
template <class F>
struct FloatOrd : OrdDefaults<F> {
  static Ordering compare(F a, F b) { return a < b ? LT : a == b ? EQ : GT; }
  static bool opLess(F a, F b) { return a < b; }
  static bool opLessEqual(F a, F b) { return a <= b; }
  static bool opGreater(F a, F b) { return a > b; }
  static bool opGreaterEqual(F a, F b) { return a >= b; }
};
}  // namespace detail

template <>
struct Ord<double> : detail::FloatOrd<double> {};
template <>
struct Ord<float> : detail::FloatOrd<float> {};

// Lexicographic: the first differing element decides, a proper prefix is less.
template <class T>
struct Ord<std::vector<T>> : OrdDefaults<std::vector<T>> {
  static Ordering compare(const std::vector<T>& a, const std::vector<T>& b)
    requires IsOrd<T>
  {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
      Ordering o = Ord<T>::compare(a[i], b[i]);
      if (o != EQ) return o;
    }
    return tarnik::Data::Ord::fromThreeWay(a.size() <=> b.size());
  }
};

// The empty value is less than every present one.
template <class T>
struct Ord<std::optional<T>> : DerivedOrdDefaults<std::optional<T>> {
  static Ordering compare(const std::optional<T>& a, const std::optional<T>& b)
    requires IsOrd<T>
  {
    if (a && b) return Ord<T>::compare(*a, *b);
    return tarnik::Data::Ord::fromThreeWay(a.has_value() <=> b.has_value());
  }
  static bool opLess(const std::optional<T>& a, const std::optional<T>& b)
    requires IsOrd<T>
  {
    if (a && b) return Ord<T>::opLess(*a, *b);
    return !a && b;
  }
};

template <class A, class B>
struct Ord<std::pair<A, B>> : DerivedOrdDefaults<std::pair<A, B>> {
  static Ordering compare(const std::pair<A, B>& a, const std::pair<A, B>& b)
    requires IsOrd<A> && IsOrd<B>
  {
    Ordering o = Ord<A>::compare(a.first, b.first);
    return o != EQ ? o : Ord<B>::compare(a.second, b.second);
  }
  static bool opLess(const std::pair<A, B>& a, const std::pair<A, B>& b)
    requires IsOrd<A> && IsOrd<B>
  {
    return tarnik::Data::Ord::lessByFields(std::tie(a.first, a.second), std::tie(b.first, b.second));
  }
};

template <class... Ts>
struct Ord<std::tuple<Ts...>> : DerivedOrdDefaults<std::tuple<Ts...>> {
  static Ordering compare(const std::tuple<Ts...>& a, const std::tuple<Ts...>& b)
    requires(IsOrd<Ts> && ...)
  {
    Ordering o = EQ;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (void)((o = Ord<Ts>::compare(std::get<I>(a), std::get<I>(b)), o == EQ) && ...);
    }(std::index_sequence_for<Ts...>{});
    return o;
  }
  static bool opLess(const std::tuple<Ts...>& a, const std::tuple<Ts...>& b)
    requires(IsOrd<Ts> && ...)
  {
    return tarnik::Data::Ord::lessByFields(a, b);
  }
};

// A value ordered the other way round: `Down{x} < Down{y}` when y < x.
template <class A>
struct Down {
  A getDown;

  friend bool operator==(const Down&, const Down&) = default;
  friend auto operator<=>(const Down& a, const Down& b) { return b.getDown <=> a.getDown; }
};

template <class A>
Down(A) -> Down<A>;

}  // namespace Data::Ord

}  // namespace tarnik
