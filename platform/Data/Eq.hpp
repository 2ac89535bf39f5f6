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
// (Clang's first line names the parameters, not the constraint). The other
// remedies: an instance written by hand (`Eq`, `Ord`, `Hashable`) or a C++
// `==`/`<=>`.
namespace refusal {
template <class T>
struct describe_T_with_describe_and_include_Data_Derive_hpp;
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

template <IsEq T>
bool opEqualEqual(const T& a, const T& b) {
  return Eq<T>::opEqualEqual(a, b);
}
template <IsEq T>
bool opSlashEqual(const T& a, const T& b) {
  return Eq<T>::opSlashEqual(a, b);
}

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
