#pragma once
// The index-range interface of arrays: `Ix<I>` gives, for bounds (l, u),
// `range` (the indices from l to u in order), `index` (the position of i
// within the range, raising `ErrorCall` outside it), `unsafeIndex`,
// `inRange`, `rangeSize` and `unsafeRangeSize`. A range whose upper bound is
// below its lower bound is empty: its size is 0, not negative. A size beyond
// the largest `Int` is given as the largest `Int` (nothing holds that many
// elements); the unsafe operations wrap around instead.
//
// Instances: the machine integers, `Char` (code points), `Bool`, and pairs of
// index types (row-major: the first component varies slowest).

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Int.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Ix {

using Data::Int::Int;

template <class I>
struct Ix;

template <class I>
using Bounds = std::pair<I, I>;

namespace detail {
// "Ix{<type>}.index: Index (<i>) out of range (<bounds>)".
[[noreturn]] void indexError(const std::string& type, const std::string& index, const std::string& bounds);

inline constexpr Int maxSize = std::numeric_limits<Int>::max();
// Wrapping arithmetic on offsets, without signed overflow.
constexpr Int wrap(std::uint64_t x) noexcept { return static_cast<Int>(x); }
constexpr Int plusOne(Int k) noexcept { return wrap(static_cast<std::uint64_t>(k) + 1); }
// The size of a range whose last offset is k >= 0.
constexpr Int sizeAfter(std::uint64_t k) noexcept {
  return k >= static_cast<std::uint64_t>(maxSize) ? maxSize : static_cast<Int>(k + 1);
}
constexpr Int timesSize(Int a, Int b) noexcept {
  Int r = 0;
  return __builtin_mul_overflow(a, b, &r) ? maxSize : r;
}
}  // namespace detail

template <class I>
struct IxDefaults {
  static Int rangeSize(const Bounds<I>& b) {
    if (!Ix<I>::inRange(b, b.second)) return 0;
    Int k = Ix<I>::unsafeIndex(b, b.second);
    return k < 0 ? detail::maxSize : detail::sizeAfter(static_cast<std::uint64_t>(k));
  }
  static Int unsafeRangeSize(const Bounds<I>& b) { return detail::plusOne(Ix<I>::unsafeIndex(b, b.second)); }
  static Int index(const Bounds<I>& b, const I& i) {
    if (!Ix<I>::inRange(b, i)) {
      std::string name;
      if constexpr (requires { Ix<I>::typeName; }) name = Ix<I>::typeName;
      detail::indexError(name, ::tarnik::Text::Show::show(i), ::tarnik::Text::Show::show(b));
    }
    return Ix<I>::unsafeIndex(b, i);
  }
};

template <class I>
concept IsIx = requires(const Bounds<I>& b, const I& i) {
  { Ix<I>::range(b) } -> std::same_as<std::vector<I>>;
  { Ix<I>::index(b, i) } -> std::same_as<Int>;
  { Ix<I>::unsafeIndex(b, i) } -> std::same_as<Int>;
  { Ix<I>::inRange(b, i) } -> std::same_as<bool>;
  { Ix<I>::rangeSize(b) } -> std::same_as<Int>;
};

template <class I>
  requires(std::integral<I> || std::same_as<I, char32_t>) && (!std::same_as<I, bool>)
struct Ix<I> : IxDefaults<I> {
  static constexpr const char* typeName = std::same_as<I, char32_t> ? "Char" : std::is_signed_v<I> ? "Int" : "Word";
  static std::vector<I> range(const Bounds<I>& b) {
    std::vector<I> r;
    if (b.second < b.first) return r;
    for (I i = b.first;; ++i) {
      r.push_back(i);
      if (i == b.second) break;
    }
    return r;
  }
  static Int unsafeIndex(const Bounds<I>& b, I i) noexcept { return detail::wrap(offset(b.first, i)); }
  static bool inRange(const Bounds<I>& b, I i) noexcept { return b.first <= i && i <= b.second; }
  static Int rangeSize(const Bounds<I>& b) noexcept {
    return b.second < b.first ? 0 : detail::sizeAfter(offset(b.first, b.second));
  }

 private:
  // i - l modulo 2^64: exact whenever l <= i, whatever the width and sign.
  static std::uint64_t offset(I l, I i) noexcept { return static_cast<std::uint64_t>(i) - static_cast<std::uint64_t>(l); }
};

template <>
struct Ix<bool> : IxDefaults<bool> {
  static constexpr const char* typeName = "Bool";
  static std::vector<bool> range(const Bounds<bool>& b) {
    std::vector<bool> r;
    for (int i = b.first; i <= static_cast<int>(b.second); ++i) r.push_back(i != 0);
    return r;
  }
  static Int unsafeIndex(const Bounds<bool>& b, bool i) noexcept { return Int(i) - Int(b.first); }
  static bool inRange(const Bounds<bool>& b, bool i) noexcept { return b.first <= i && i <= b.second; }
};

template <class A, class B>
  requires IsIx<A> && IsIx<B>
struct Ix<std::pair<A, B>> : IxDefaults<std::pair<A, B>> {
  using P = std::pair<A, B>;
  static std::vector<P> range(const Bounds<P>& b) {
    std::vector<P> r;
    std::vector<B> inner = Ix<B>::range({b.first.second, b.second.second});
    for (const A& a : Ix<A>::range({b.first.first, b.second.first}))
      for (const B& x : inner) r.emplace_back(a, x);
    return r;
  }
  static Int unsafeIndex(const Bounds<P>& b, const P& i) {
    auto a = static_cast<std::uint64_t>(Ix<A>::unsafeIndex({b.first.first, b.second.first}, i.first));
    auto n = static_cast<std::uint64_t>(Ix<B>::unsafeRangeSize({b.first.second, b.second.second}));
    auto x = static_cast<std::uint64_t>(Ix<B>::unsafeIndex({b.first.second, b.second.second}, i.second));
    return detail::wrap(a * n + x);
  }
  static bool inRange(const Bounds<P>& b, const P& i) {
    return Ix<A>::inRange({b.first.first, b.second.first}, i.first) &&
           Ix<B>::inRange({b.first.second, b.second.second}, i.second);
  }
  static Int rangeSize(const Bounds<P>& b) {
    return detail::timesSize(Ix<A>::rangeSize({b.first.first, b.second.first}),
                             Ix<B>::rangeSize({b.first.second, b.second.second}));
  }
};

template <IsIx I>
std::vector<I> range(const Bounds<I>& b) {
  return Ix<I>::range(b);
}
template <IsIx I>
Int index(const Bounds<I>& b, const I& i) {
  return Ix<I>::index(b, i);
}
template <IsIx I>
Int unsafeIndex(const Bounds<I>& b, const I& i) {
  return Ix<I>::unsafeIndex(b, i);
}
template <IsIx I>
bool inRange(const Bounds<I>& b, const I& i) {
  return Ix<I>::inRange(b, i);
}
template <IsIx I>
Int rangeSize(const Bounds<I>& b) {
  return Ix<I>::rangeSize(b);
}
template <IsIx I>
Int unsafeRangeSize(const Bounds<I>& b) {
  return Ix<I>::unsafeRangeSize(b);
}

}  // namespace Data::Ix

}  // namespace tarnik
