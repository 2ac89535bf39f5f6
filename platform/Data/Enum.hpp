#pragma once
// Enumeration and bounds.
//
// `Bounded<T>` gives `minBound()` and `maxBound()`. `Enum<T>` gives `succ`,
// `pred`, `toEnum` (from an Int position), `fromEnum` (to one) and the four
// enumerations `enumFrom`, `enumFromThen`, `enumFromTo` and
// `enumFromThenTo`. An enumeration is a lazy range: each element is computed
// when the iteration reaches it, and it may be endless. An instance provides
// `toEnum` and `fromEnum` and inherits the rest from `EnumDefaults<T>`
// (positions up to Int's bounds) or, for a bounded type, from
// `BoundedEnumDefaults<T>` (positions up to the type's bounds).
//
// Integers and characters step through their values and stop at the type's
// bounds without wrapping; `succ` of the largest value and `pred` of the
// smallest raise `ErrorCall`, as do `toEnum` of a position outside the type
// and `fromEnum` of a value outside Int. A floating enumeration from x with
// step s (1, or the second value minus x) yields x + k*s for k = 0, 1, ...;
// bounded by y it goes on while the element is at most y + s/2 (at least,
// for a negative step).
//
// `Integer` and `Natural` enumerate without bounds: their open enumerations
// are endless, except a descending `Natural` one, which stops at 0. `pred 0`
// and `toEnum` of a negative position raise `Underflow` for a `Natural`;
// `fromEnum` of a value outside Int raises `ErrorCall` for both.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <utility>

#include <Data/Char.hpp>
#include <Data/Int.hpp>
#include <Data/Ord.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Integer {
class Integer;
}

namespace Data::Enum {

using Data::Int::Int;

// ---------------------------------------------------------------- Bounded

template <class T>
struct Bounded;

template <class T>
concept IsBounded = requires {
  { Bounded<T>::minBound() } -> std::same_as<T>;
  { Bounded<T>::maxBound() } -> std::same_as<T>;
};

template <IsBounded T>
T minBound() {
  return Bounded<T>::minBound();
}
template <IsBounded T>
T maxBound() {
  return Bounded<T>::maxBound();
}

template <Data::Int::MachineInteger T>
struct Bounded<T> {
  static T minBound() { return std::numeric_limits<T>::min(); }
  static T maxBound() { return std::numeric_limits<T>::max(); }
};
template <>
struct Bounded<char32_t> {
  static char32_t minBound() { return 0; }
  static char32_t maxBound() { return 0x10FFFF; }
};
template <>
struct Bounded<bool> {
  static bool minBound() { return false; }
  static bool maxBound() { return true; }
};
template <>
struct Bounded<Data::Ord::Ordering> {
  static Data::Ord::Ordering minBound() { return Data::Ord::LT; }
  static Data::Ord::Ordering maxBound() { return Data::Ord::GT; }
};
template <>
struct Bounded<Data::Unit::Unit> {
  static Data::Unit::Unit minBound() { return {}; }
  static Data::Unit::Unit maxBound() { return {}; }
};
template <class A, class B>
  requires IsBounded<A> && IsBounded<B>
struct Bounded<std::pair<A, B>> {
  static std::pair<A, B> minBound() { return {Bounded<A>::minBound(), Bounded<B>::minBound()}; }
  static std::pair<A, B> maxBound() { return {Bounded<A>::maxBound(), Bounded<B>::maxBound()}; }
};
template <class... Ts>
  requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 7 && (IsBounded<Ts> && ...))
struct Bounded<std::tuple<Ts...>> {
  static std::tuple<Ts...> minBound() { return {Bounded<Ts>::minBound()...}; }
  static std::tuple<Ts...> maxBound() { return {Bounded<Ts>::maxBound()...}; }
};

// ---------------------------------------------------------------- Enum

template <class T>
struct Enum;

namespace detail {
__extension__ typedef __int128 Wide;

// Raisers of the enumeration errors.
[[noreturn]] void throwPastBound(const char* op, const char* type);
[[noreturn]] void throwTagOutside(const char* type, Int tag, Wide lo, Wide hi);
[[noreturn]] void throwValueOutsideInt(const char* type, Wide value);
[[noreturn]] void throwBadArgument(const char* type, const char* op);
// The position of a floating value: the integer part, as `truncate` gives it.
Int truncateToInt(double x);
Int truncateToInt(float x);

// The value at an integer position: the value itself for integral types,
// `toEnum` otherwise.
template <class T>
T fromPosition(Wide p) {
  if constexpr (std::is_integral_v<T>)
    return static_cast<T>(p);
  else
    return Enum<T>::toEnum(static_cast<Int>(p));
}
}  // namespace detail

// The values at positions first, first + step, ... up to last (down to last
// for a negative step); endless for step 0 when first is not past last.
template <class T>
class Enumeration {
 public:
  Enumeration(detail::Wide first, detail::Wide step, detail::Wide last) : first_(first), step_(step), last_(last) {}

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    T operator*() const { return detail::fromPosition<T>(at_); }
    iterator& operator++() {
      at_ += step_;
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) {
      return it.step_ >= 0 ? it.at_ > it.last_ : it.at_ < it.last_;
    }

   private:
    friend class Enumeration;
    iterator(detail::Wide at, detail::Wide step, detail::Wide last) : at_(at), step_(step), last_(last) {}
    detail::Wide at_ = 0, step_ = 0, last_ = 0;
  };

  iterator begin() const { return iterator(first_, step_, last_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  detail::Wide first_, step_, last_;
};

// x + k*step for k = 0, 1, ...: while the element is at most limit (at
// least, when descending), or endlessly without a limit.
template <class F>
class FloatEnumeration {
 public:
  FloatEnumeration(F x, F step) : first_{x, step, false, true, 0, 0} {}
  FloatEnumeration(F x, F step, bool up, F limit) : first_{x, step, true, up, limit, 0} {}

  class iterator {
   public:
    using value_type = F;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    F operator*() const { return value(); }
    iterator& operator++() {
      k_ += 1;
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) {
      if (!it.bounded_) return false;
      F v = it.value();
      return it.up_ ? !(v <= it.limit_) : !(v >= it.limit_);
    }

   private:
    friend class FloatEnumeration;
    iterator(F x, F step, bool bounded, bool up, F limit, F k)
        : x_(x), step_(step), bounded_(bounded), up_(up), limit_(limit), k_(k) {}
    F value() const { return x_ + k_ * step_; }
    F x_ = 0, step_ = 0;
    bool bounded_ = false, up_ = true;
    F limit_ = 0, k_ = 0;
  };

  iterator begin() const { return first_; }
  std::default_sentinel_t end() const { return {}; }

 private:
  iterator first_;
};

template <class R, class T>
concept RangeOf = std::ranges::input_range<R> && std::same_as<std::ranges::range_value_t<R>, T>;

template <class T>
concept IsEnum = requires(const T& x, Int n) {
  { Enum<T>::succ(x) } -> std::same_as<T>;
  { Enum<T>::pred(x) } -> std::same_as<T>;
  { Enum<T>::toEnum(n) } -> std::same_as<T>;
  { Enum<T>::fromEnum(x) } -> std::same_as<Int>;
  { Enum<T>::enumFrom(x) } -> RangeOf<T>;
  { Enum<T>::enumFromThen(x, x) } -> RangeOf<T>;
  { Enum<T>::enumFromTo(x, x) } -> RangeOf<T>;
  { Enum<T>::enumFromThenTo(x, x, x) } -> RangeOf<T>;
};

// Everything from `toEnum` and `fromEnum`, over positions up to Int's bounds.
template <class T>
struct EnumDefaults {
  static T succ(const T& x) { return Enum<T>::toEnum(Enum<T>::fromEnum(x) + 1); }
  static T pred(const T& x) { return Enum<T>::toEnum(Enum<T>::fromEnum(x) - 1); }
  static Enumeration<T> enumFrom(const T& x) {
    return Enumeration<T>(Enum<T>::fromEnum(x), 1, std::numeric_limits<Int>::max());
  }
  static Enumeration<T> enumFromThen(const T& x, const T& y) {
    Int a = Enum<T>::fromEnum(x), b = Enum<T>::fromEnum(y);
    return Enumeration<T>(a, detail::Wide(b) - a,
                          b >= a ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min());
  }
  static Enumeration<T> enumFromTo(const T& x, const T& y) {
    return Enumeration<T>(Enum<T>::fromEnum(x), 1, Enum<T>::fromEnum(y));
  }
  static Enumeration<T> enumFromThenTo(const T& x, const T& y, const T& z) {
    Int a = Enum<T>::fromEnum(x), b = Enum<T>::fromEnum(y);
    return Enumeration<T>(a, detail::Wide(b) - a, Enum<T>::fromEnum(z));
  }
};

// As `EnumDefaults`, with the open enumerations ending at the type's bounds.
template <class T>
struct BoundedEnumDefaults : EnumDefaults<T> {
  static Enumeration<T> enumFrom(const T& x) {
    return Enumeration<T>(Enum<T>::fromEnum(x), 1, Enum<T>::fromEnum(Bounded<T>::maxBound()));
  }
  static Enumeration<T> enumFromThen(const T& x, const T& y) {
    Int a = Enum<T>::fromEnum(x), b = Enum<T>::fromEnum(y);
    T bound = b >= a ? Bounded<T>::maxBound() : Bounded<T>::minBound();
    return Enumeration<T>(a, detail::Wide(b) - a, Enum<T>::fromEnum(bound));
  }
};

template <IsEnum T>
T succ(const T& x) {
  return Enum<T>::succ(x);
}
template <IsEnum T>
T pred(const T& x) {
  return Enum<T>::pred(x);
}
template <IsEnum T>
T toEnum(Int n) {
  return Enum<T>::toEnum(n);
}
template <IsEnum T>
Int fromEnum(const T& x) {
  return Enum<T>::fromEnum(x);
}
template <IsEnum T>
auto enumFrom(const T& x) {
  return Enum<T>::enumFrom(x);
}
template <IsEnum T>
auto enumFromThen(const T& x, const T& y) {
  return Enum<T>::enumFromThen(x, y);
}
template <IsEnum T>
auto enumFromTo(const T& x, const T& y) {
  return Enum<T>::enumFromTo(x, y);
}
template <IsEnum T>
auto enumFromThenTo(const T& x, const T& y, const T& z) {
  return Enum<T>::enumFromThenTo(x, y, z);
}

// Raises the error of `fromEnum` of an integer of any size (of the type
// named) that lies outside Int.
[[noreturn]] void throwValueOutsideInt(const char* type, const Data::Integer::Integer& value);

namespace detail {
// The name of a machine integer type in messages.
template <class T>
constexpr const char* integerName() {
  constexpr bool s = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1: return s ? "Int8" : "Word8";
    case 2: return s ? "Int16" : "Word16";
    case 4: return s ? "Int32" : "Word32";
    default: return s ? "Int" : "Word";
  }
}

// Integral values stepping through themselves, between lo and hi.
template <class T, Wide lo, Wide hi>
struct IntegralEnum {
  static Enumeration<T> enumFrom(T x) { return Enumeration<T>(x, 1, hi); }
  static Enumeration<T> enumFromThen(T x, T y) { return Enumeration<T>(x, Wide(y) - Wide(x), y >= x ? hi : lo); }
  static Enumeration<T> enumFromTo(T x, T y) { return Enumeration<T>(x, 1, y); }
  static Enumeration<T> enumFromThenTo(T x, T y, T z) { return Enumeration<T>(x, Wide(y) - Wide(x), z); }
};

// A closed set of values at positions 0 to Info::last.
template <class T, class Info>
struct FiniteEnum : BoundedEnumDefaults<T> {
  static T succ(T x) {
    Int i = Info::index(x);
    if (i == Info::last) detail::throwBadArgument(Info::name, "succ");
    return Info::at(i + 1);
  }
  static T pred(T x) {
    Int i = Info::index(x);
    if (i == 0) detail::throwBadArgument(Info::name, "pred");
    return Info::at(i - 1);
  }
  static T toEnum(Int n) {
    if (n < 0 || n > Info::last) detail::throwBadArgument(Info::name, "toEnum");
    return Info::at(n);
  }
  static Int fromEnum(T x) { return Info::index(x); }
};

struct BoolInfo {
  static constexpr const char* name = "Bool";
  static constexpr Int last = 1;
  static bool at(Int i) { return i == 1; }
  static Int index(bool b) { return b ? 1 : 0; }
};
struct OrderingInfo {
  static constexpr const char* name = "Ordering";
  static constexpr Int last = 2;
  static Data::Ord::Ordering at(Int i) { return static_cast<Data::Ord::Ordering>(i - 1); }
  static Int index(Data::Ord::Ordering o) { return static_cast<Int>(o) + 1; }
};
struct UnitInfo {
  static constexpr const char* name = "()";
  static constexpr Int last = 0;
  static Data::Unit::Unit at(Int) { return {}; }
  static Int index(Data::Unit::Unit) { return 0; }
};
}  // namespace detail

template <Data::Int::MachineInteger T>
struct Enum<T> : detail::IntegralEnum<T, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()> {
  static T succ(T x) {
    if (x == std::numeric_limits<T>::max()) detail::throwPastBound("succ", detail::integerName<T>());
    return static_cast<T>(x + 1);
  }
  static T pred(T x) {
    if (x == std::numeric_limits<T>::min()) detail::throwPastBound("pred", detail::integerName<T>());
    return static_cast<T>(x - 1);
  }
  static T toEnum(Int n) {
    constexpr detail::Wide lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    if (n < lo || n > hi) detail::throwTagOutside(detail::integerName<T>(), n, lo, hi);
    return static_cast<T>(n);
  }
  static Int fromEnum(T x) {
    if (detail::Wide(x) > std::numeric_limits<Int>::max()) detail::throwValueOutsideInt(detail::integerName<T>(), x);
    return static_cast<Int>(x);
  }
};

template <>
struct Enum<char32_t> : detail::IntegralEnum<char32_t, 0, 0x10FFFF> {
  static char32_t succ(char32_t c) {
    if (c >= 0x10FFFF) detail::throwBadArgument("Char", "succ");
    return c + 1;
  }
  static char32_t pred(char32_t c) {
    if (c == 0) detail::throwBadArgument("Char", "pred");
    return c - 1;
  }
  static char32_t toEnum(Int n) { return Data::Char::chr(n); }
  static Int fromEnum(char32_t c) { return c; }
};

template <>
struct Enum<bool> : detail::FiniteEnum<bool, detail::BoolInfo> {};
template <>
struct Enum<Data::Ord::Ordering> : detail::FiniteEnum<Data::Ord::Ordering, detail::OrderingInfo> {};
template <>
struct Enum<Data::Unit::Unit> : detail::FiniteEnum<Data::Unit::Unit, detail::UnitInfo> {};

namespace detail {
template <class F>
struct FloatEnum {
  static F succ(F x) { return x + 1; }
  static F pred(F x) { return x - 1; }
  static F toEnum(Int n) { return static_cast<F>(n); }
  static Int fromEnum(F x) { return detail::truncateToInt(x); }
  static FloatEnumeration<F> enumFrom(F x) { return FloatEnumeration<F>(x, 1); }
  static FloatEnumeration<F> enumFromThen(F x, F y) { return FloatEnumeration<F>(x, y - x); }
  static FloatEnumeration<F> enumFromTo(F x, F y) { return FloatEnumeration<F>(x, 1, true, y + F(1) / F(2)); }
  static FloatEnumeration<F> enumFromThenTo(F x, F y, F z) {
    F step = y - x;
    return FloatEnumeration<F>(x, step, y >= x, z + step / F(2));
  }
};
}  // namespace detail

template <>
struct Enum<double> : detail::FloatEnum<double> {};
template <>
struct Enum<float> : detail::FloatEnum<float> {};

}  // namespace Data::Enum

}  // namespace tarnik
