#pragma once
// What raduda's test files share: one definition each, since files compiled
// in one batch share a translation unit. The helper namespaces of the other
// test headers bring these in.

#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Fusion/Bundle/Size.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <support/Errors.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarnik::radudatest {

using Int = std::int64_t;
using Data::Raduda::Fusion::Util::Deferred;
using SizeHint = Data::Raduda::Fusion::Bundle::Size::Size;
using testsupport::errorOf;

inline constexpr Int maxInt = std::numeric_limits<Int>::max();
inline constexpr Int minInt = std::numeric_limits<Int>::min();

// The length at which the tests check that a path loops instead of recursing
// once per element, and the sum 1 + 2 + ... + million.
inline constexpr Int million = 1'000'000;
inline constexpr Int millionSum = million * (million + 1) / 2;

// An exception that is not an ErrorCall, for checking that one passes through.
struct Boom : std::runtime_error {
  Boom() : std::runtime_error("boom") {}
};

// The text of the ErrorCall that f raises.
inline std::string errText(const std::function<void()>& f) { return errorOf(f).text(); }

// The files that the library's error texts name.
inline const std::string genericSite = "./Data/Raduda/Generic:";
inline const std::string mutableSite = "./Data/Raduda/Generic/Mutable:";
inline const std::string streamSite = "./Data/Raduda/Fusion/Stream/Monadic:";

inline const auto isEven = [](int x) { return x % 2 == 0; };
inline const auto plus = [](int a, int x) { return a + x; };
inline const auto plusInt = [](Int a, Int x) { return a + x; };

inline Deferred<SizeHint> exact(Int n) { return SizeHint(Data::Raduda::Fusion::Bundle::Size::Exact{n}); }
inline Deferred<SizeHint> atMost(Int n) { return SizeHint(Data::Raduda::Fusion::Bundle::Size::Max{n}); }
inline Deferred<SizeHint> unknown() { return SizeHint(Data::Raduda::Fusion::Bundle::Size::Unknown{}); }

// The text form of a bundle's size hint.
template <class Bundle>
std::string hint(const Bundle& b) {
  return Data::Raduda::Fusion::Bundle::Size::show(Data::Raduda::Fusion::Bundle::sSize(b));
}

// The elements of a pure bundle.
template <class Bundle>
std::vector<int> elems(const Bundle& b) {
  std::vector<int> out;
  for (const auto& h : Data::Raduda::Fusion::Bundle::toList(b)) out.push_back(h);
  return out;
}

// A pure bundle of 1, 2, ... whose step raises once it is pulled past `ok`
// elements.
inline auto failingAfter(int ok) {
  return Data::Raduda::Fusion::Bundle::unfoldr(
      [ok](int i) -> std::optional<std::pair<int, int>> {
        if (i > ok) throw Boom();
        return std::pair(i, i + 1);
      },
      1);
}

// The elements of an array, read through its own module's toList.
template <class V>
auto listValues(const V& v) {
  return Data::List::toVector(toList(v));
}

// The address of a foreign-memory array's first element.
std::uintptr_t addressOf(const auto& v) { return reinterpret_cast<std::uintptr_t>(v.ptr.address()); }

// A "monoid" that records how it was combined.
struct Shape {
  std::string text;
  bool operator==(const Shape&) const = default;
};

}  // namespace tarnik::radudatest

template <>
struct tarnik::Data::Semigroup::Semigroup<tarnik::radudatest::Shape>
    : tarnik::Data::Semigroup::SemigroupDefaults<tarnik::radudatest::Shape> {
  using Shape = tarnik::radudatest::Shape;
  static Shape opLessGreater(const Shape& a, const Shape& b) { return {"(" + a.text + " " + b.text + ")"}; }
};
template <>
struct tarnik::Data::Monoid::Monoid<tarnik::radudatest::Shape>
    : tarnik::Data::Monoid::MonoidDefaults<tarnik::radudatest::Shape> {
  static tarnik::radudatest::Shape mempty() { return {"e"}; }
};
