#pragma once
// Salted hashing.
//
// `Hashable<T>` is the interface: an instance provides
//   static Int hashWithSalt(Int salt, const T& x);
// and inherits `hash(x)`, the hash with the default salt, from
// `HashableDefaults<T>`. All arithmetic wraps modulo 2^64, and hashes are the
// same in every run and build. The rules:
//  - an integer, character or truth value hashes to its value (as Int);
//    `hashWithSalt(s, x)` is (s * 0x100000001b3) XOR hash(x);
//  - a double or float hashes to its bit pattern (a float's 32 bits zero-
//    extended), except that both zeros hash to 0; salted as integers are;
//  - unit hashes to 0 and an `Ordering` to 0, 1 or 2 (LT, EQ, GT), salted as
//    integers are;
//  - a pair or tuple threads the salt through its components, first to last;
//  - a list threads the salt through its elements, then mixes in its length
//    as an integer; a string is the list of its characters (code points);
//  - an optional or either value mixes its constructor's index (empty or
//    `Left` 0, present or `Right` 1) into the salt as an integer, then
//    threads the result through its payload;
//  - an `Integer` or `Natural` within Int's range hashes as that Int; a
//    larger one, held as n 64-bit words of its magnitude (least significant
//    first), hashes to h = (g * 0x100000001b3) XOR n, with g the byte hash
//    of those 8n bytes seeded with the salt, negated for a negative value;
//  - everything but the scalar types and the integers within Int's range
//    hashes with the default salt 0xcbf29ce484222325.
// `hashBytes` is FNV-1 seeded with the salt, for types that hash bytes.

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <Data/Either.hpp>
#include <Data/Eq.hpp>
#include <Data/Int.hpp>
#include <Data/Ord.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Integer {
class Integer;
}

namespace Data::Hashable {

using Data::Int::Int;

// 0xcbf29ce484222325.
inline constexpr Int defaultSalt = -3750763034362895579;
inline constexpr std::uint64_t fnvPrime = 0x100000001b3;

// FNV-1 over the bytes, seeded with the salt: for each byte,
// h = (h * 0x100000001b3) XOR byte.
Int hashBytes(Int salt, std::span<const std::uint8_t> bytes) noexcept;
Int hashBytes(Int salt, std::string_view bytes) noexcept;

namespace detail {
// (s * 0x100000001b3) XOR h, wrapping.
constexpr Int mix(Int s, Int h) noexcept {
  return static_cast<Int>((static_cast<std::uint64_t>(s) * fnvPrime) ^ static_cast<std::uint64_t>(h));
}
// A string as the list of its code points.
Int hashStringWithSalt(Int salt, std::string_view utf8) noexcept;
}  // namespace detail

// The hash of an integer of any size (that of `Integer` and `Natural`): as
// the Int it equals when it fits in one.
Int hashIntegerWithSalt(Int salt, const Data::Integer::Integer& n) noexcept;
Int hashInteger(const Data::Integer::Integer& n) noexcept;

template <class T>
struct Hashable;

// T has a hashing instance (and, as its base, an equality instance).
template <class T>
concept IsHashable = Eq::IsEq<T> && requires(Int salt, const T& x) {
  { Hashable<T>::hashWithSalt(salt, x) } -> std::same_as<Int>;
  { Hashable<T>::hash(x) } -> std::same_as<Int>;
};

// A type a hash container may be named with: one with hashing and
// equality, or one only declared so far (a forward declaration), whose
// instances the container's operations need once it is defined.
template <class T>
concept IsHashableOrIncomplete = !requires { sizeof(T); } || IsHashable<T>;

template <class T>
struct HashableDefaults {
  static Int hash(const T& x) { return Hashable<T>::hashWithSalt(defaultSalt, x); }
};

namespace refusal {
// What `hash` and `hashWithSalt` called with a type that has no hashing
// give: never complete, so the error stands at the caller's line and names
// this. The first argument is the type without one (the second form when it
// has no equality either, which hashing needs), the others the types it sits
// in, out to the one the call was made with.
template <class... Path>
struct this_type_has_no_hashing_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Hashable_instance;
template <class... Path>
struct this_type_has_neither_hashing_nor_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_and_a_Hashable_instance;
}  // namespace refusal

// The refusal naming the way in to a type without hashing, that type first.
template <class P, class... Out>
struct HashingRefusal {
  using type =
      refusal::this_type_has_no_hashing_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Hashable_instance<P, Out...>;
};
template <class P, class... Out>
  requires(!Eq::IsEq<P>)
struct HashingRefusal<P, Out...> {
  using type = refusal::
      this_type_has_neither_hashing_nor_equality_describe_it_and_include_Data_Derive_hpp_or_give_it_a_Cpp_eq_operator_and_a_Hashable_instance<
          P, Out...>;
};
// The refusal of a call with T: naming T alone here; `Data/Derive.hpp` names
// the part at fault inside a type made of parts.
template <class T>
struct NoHashing : HashingRefusal<T> {};

template <IsHashable T>
Int hashWithSalt(Int salt, const T& x) {
  return Hashable<T>::hashWithSalt(salt, x);
}
template <class T>
  requires(!IsHashable<T>)
typename NoHashing<T>::type hashWithSalt(Int salt, const T& x);
template <IsHashable T>
Int hash(const T& x) {
  return Hashable<T>::hash(x);
}
template <class T>
  requires(!IsHashable<T>)
typename NoHashing<T>::type hash(const T& x);

namespace detail {
// The instance of a type that hashes to one integer.
template <class T, Int (*toInt)(T)>
struct ScalarHashable {
  static Int hash(const T& x) { return toInt(x); }
  static Int hashWithSalt(Int salt, const T& x) { return detail::mix(salt, toInt(x)); }
};
template <class T>
constexpr Int integerHash(T x) {
  return static_cast<Int>(x);
}
constexpr Int doubleHash(double x) { return x == 0 ? Int{0} : std::bit_cast<Int>(x); }
constexpr Int floatHash(float x) { return x == 0 ? Int{0} : static_cast<Int>(std::bit_cast<std::uint32_t>(x)); }
constexpr Int unitHash(Data::Unit::Unit) { return 0; }
constexpr Int orderingHash(Data::Ord::Ordering o) { return static_cast<Int>(o) + 1; }
}  // namespace detail

template <std::integral T>
struct Hashable<T> : detail::ScalarHashable<T, detail::integerHash<T>> {};
template <>
struct Hashable<double> : detail::ScalarHashable<double, detail::doubleHash> {};
template <>
struct Hashable<float> : detail::ScalarHashable<float, detail::floatHash> {};
template <>
struct Hashable<Data::Unit::Unit> : detail::ScalarHashable<Data::Unit::Unit, detail::unitHash> {};
template <>
struct Hashable<Data::Ord::Ordering> : detail::ScalarHashable<Data::Ord::Ordering, detail::orderingHash> {};

template <>
struct Hashable<std::string> : HashableDefaults<std::string> {
  static Int hashWithSalt(Int salt, const std::string& s) { return detail::hashStringWithSalt(salt, s); }
};

template <class T>
struct Hashable<std::vector<T>> : HashableDefaults<std::vector<T>> {
  static Int hashWithSalt(Int salt, const std::vector<T>& xs)
    requires IsHashable<T>
  {
    for (const T& x : xs) salt = Hashable<T>::hashWithSalt(salt, x);
    return detail::mix(salt, static_cast<Int>(xs.size()));
  }
};

template <class A, class B>
struct Hashable<std::pair<A, B>> : HashableDefaults<std::pair<A, B>> {
  static Int hashWithSalt(Int salt, const std::pair<A, B>& p)
    requires IsHashable<A> && IsHashable<B>
  {
    return Hashable<B>::hashWithSalt(Hashable<A>::hashWithSalt(salt, p.first), p.second);
  }
};

template <class... Ts>
  requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 7)
struct Hashable<std::tuple<Ts...>> : HashableDefaults<std::tuple<Ts...>> {
  static Int hashWithSalt(Int salt, const std::tuple<Ts...>& t)
    requires(IsHashable<Ts> && ...)
  {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((salt = Hashable<Ts>::hashWithSalt(salt, std::get<I>(t))), ...);
    }(std::index_sequence_for<Ts...>{});
    return salt;
  }
};

template <class T>
struct Hashable<std::optional<T>> : HashableDefaults<std::optional<T>> {
  static Int hashWithSalt(Int salt, const std::optional<T>& x)
    requires IsHashable<T>
  {
    if (!x) return detail::mix(salt, 0);
    return Hashable<T>::hashWithSalt(detail::mix(salt, 1), *x);
  }
};

template <class A, class B>
struct Hashable<Data::Either::Either<A, B>> : HashableDefaults<Data::Either::Either<A, B>> {
  static Int hashWithSalt(Int salt, const Data::Either::Either<A, B>& e)
    requires IsHashable<A> && IsHashable<B>
  {
    if (e.isLeft()) return Hashable<A>::hashWithSalt(detail::mix(salt, 0), e.left());
    return Hashable<B>::hashWithSalt(detail::mix(salt, 1), e.right());
  }
};

}  // namespace Data::Hashable

}  // namespace tarnik
