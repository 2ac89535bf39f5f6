#pragma once
// Equality over one type.
//
// `Eq<T>` is the interface: an instance provides `opEqualEqual` and inherits
// `opSlashEqual` from `EqDefaults<T>` (or provides it too). A type with a C++
// `==` needs no instance of its own: the fallback below uses the operator.
// Vectors, optional values, pairs and tuples compare through their elements'
// instances, so elements that have only an `Eq` instance work there too; an
// instance over element types has its operations only when the elements have
// theirs, so `IsEq` tells the truth for such types.

#include <concepts>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace tarnik {

namespace Data::Eq {

template <class T>
struct Eq;

// Never defined: the result type of the overloads that refuse a call whose
// type lacks the equality, ordering or hashing the operation needs, so that
// the compiler's first error stands at the call and names the remedy (GCC:
// "invalid use of incomplete type", Clang: "implicit instantiation of
// undefined template"). The containers that need an instance of their key
// or element refuse it by a constraint instead, their key or element
// parameter named `describe_T_with_describe_and_include_Data_Derive_hpp`
// (the hash containers': `..._or_give_it_equality_and_a_Hashable_instance`;
// Clang's first line names the parameters, not the constraint). The other
// remedies: an instance written by hand (`Eq`, `Ord`, `Hashable`) or a C++
// `==`/`<=>`.
namespace refusal {
template <class T>
struct describe_T_with_describe_and_include_Data_Derive_hpp;
// What `opEqualEqual` and `opSlashEqual` called with a type that has no
// equality give: never complete, so the error stands at the caller's line
// and names this. The first argument is the type without one, the others
// the types it sits in, out to the one the call was made with.
template <class... Path>
struct this_type_has_no_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_or_an_Eq_instance;
}  // namespace refusal

// T has an equality instance.
template <class T>
concept IsEq = requires(const T& a, const T& b) {
  { Eq<T>::opEqualEqual(a, b) } -> std::convertible_to<bool>;
  { Eq<T>::opSlashEqual(a, b) } -> std::convertible_to<bool>;
};

template <class T>
struct EqDefaults {
  static bool opSlashEqual(const T& a, const T& b) { return !Eq<T>::opEqualEqual(a, b); }
};

// The refusal naming the way in to a type without equality, that type first.
template <class P, class... Out>
struct EqualityRefusal {
  using type =
      refusal::this_type_has_no_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_or_an_Eq_instance<
          P, Out...>;
};
// The refusal of a call with T: naming T alone here; `Data/Derive.hpp` names
// the part at fault inside a type made of parts (a described type's fields,
// a container's elements).
template <class T>
struct NoEquality : EqualityRefusal<T> {};

template <IsEq T>
bool opEqualEqual(const T& a, const T& b) {
  return Eq<T>::opEqualEqual(a, b);
}
template <class T>
  requires(!IsEq<T>)
typename NoEquality<T>::type opEqualEqual(const T& a, const T& b);
template <IsEq T>
bool opSlashEqual(const T& a, const T& b) {
  return Eq<T>::opSlashEqual(a, b);
}
template <class T>
  requires(!IsEq<T>)
typename NoEquality<T>::type opSlashEqual(const T& a, const T& b);

// Types with a C++ equality operator.
template <class T>
  requires std::equality_comparable<T>
struct Eq<T> {
  static bool opEqualEqual(const T& a, const T& b) { return a == b; }
  static bool opSlashEqual(const T& a, const T& b) { return !(a == b); }
};

template <class T>
struct Eq<std::vector<T>> : EqDefaults<std::vector<T>> {
  static bool opEqualEqual(const std::vector<T>& a, const std::vector<T>& b)
    requires IsEq<T>
  {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Eq<T>::opEqualEqual(a[i], b[i])) return false;
    return true;
  }
};

template <class T>
struct Eq<std::optional<T>> : EqDefaults<std::optional<T>> {
  static bool opEqualEqual(const std::optional<T>& a, const std::optional<T>& b)
    requires IsEq<T>
  {
    if (a.has_value() != b.has_value()) return false;
    return !a || Eq<T>::opEqualEqual(*a, *b);
  }
};

template <class A, class B>
struct Eq<std::pair<A, B>> : EqDefaults<std::pair<A, B>> {
  static bool opEqualEqual(const std::pair<A, B>& a, const std::pair<A, B>& b)
    requires IsEq<A> && IsEq<B>
  {
    return Eq<A>::opEqualEqual(a.first, b.first) && Eq<B>::opEqualEqual(a.second, b.second);
  }
};

template <class... Ts>
struct Eq<std::tuple<Ts...>> : EqDefaults<std::tuple<Ts...>> {
  static bool opEqualEqual(const std::tuple<Ts...>& a, const std::tuple<Ts...>& b)
    requires(IsEq<Ts> && ...)
  {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (Eq<Ts>::opEqualEqual(std::get<I>(a), std::get<I>(b)) && ...);
    }(std::index_sequence_for<Ts...>{});
  }
};

}  // namespace Data::Eq

}  // namespace tarnik
