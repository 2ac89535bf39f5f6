#pragma once
// Length hints: exactly n, at most n, or unknown, with checked arithmetic.
//
// The number inside a hint is a deferred value: a minimum or difference that
// may fail or that nobody asks for is computed on first demand. Operations
// compute it at once when their inputs are already evaluated, since nothing
// can then be observed of the difference.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <Data/Raduda/Fusion/Util.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Size {

using Int = std::int64_t;
using Util::Deferred;

struct Exact {
  Deferred<Int> n;
};
struct Max {
  Deferred<Int> n;
};
struct Unknown {};

class Size {
 public:
  Size(Exact e) : v_(std::move(e)) {}
  Size(Max m) : v_(std::move(m)) {}
  Size(Unknown u) : v_(u) {}
  // By index, inline (see Util::Deferred).
  [[gnu::always_inline]] Size(const Size& o) : v_(copy(o.v_)) {}
  [[gnu::always_inline]] Size(Size&& o) noexcept : v_(move(o.v_)) {}
  Size& operator=(const Size&) = default;
  Size& operator=(Size&&) = default;

  const std::variant<Exact, Max, Unknown>& variant() const noexcept { return v_; }
  bool isExact() const noexcept { return v_.index() == 0; }
  bool isMax() const noexcept { return v_.index() == 1; }
  bool isUnknown() const noexcept { return v_.index() == 2; }
  // The number of an `Exact` or `Max` hint, unevaluated.
  const Deferred<Int>& number() const { return isExact() ? std::get<0>(v_).n : std::get<1>(v_).n; }

 private:
  using V = std::variant<Exact, Max, Unknown>;
  static V copy(const V& v) {
    if (const Exact* e = std::get_if<0>(&v)) return V(std::in_place_index<0>, *e);
    if (const Max* m = std::get_if<1>(&v)) return V(std::in_place_index<1>, *m);
    return V(std::in_place_index<2>);
  }
  static V move(V& v) noexcept {
    if (Exact* e = std::get_if<0>(&v)) return V(std::in_place_index<0>, std::move(*e));
    if (Max* m = std::get_if<1>(&v)) return V(std::in_place_index<1>, std::move(*m));
    return V(std::in_place_index<2>);
  }
  V v_;
};

bool operator==(const Size& a, const Size& b);

Size operator+(const Size& a, const Size& b);
Size operator-(const Size& a, const Size& b);
Size negate(const Size& a);
// Not defined for hints: each raises as soon as it is called.
[[noreturn]] Size operator*(const Size& a, const Size& b);
[[noreturn]] Size abs(const Size& a);
[[noreturn]] Size signum(const Size& a);
Size fromInteger(Int i);

Size toMax(const Size& s);
Int lowerBound(const Size& s);
std::optional<Int> upperBound(const Size& s);
Size larger(const Size& a, const Size& b);
Size smaller(const Size& a, const Size& b);
Size smallerThan(Int m, const Size& s);
Size clampedSubtract(const Size& a, const Size& b);

// m + n, raising "...checkedAdd: overflow: <sum>" when the wrapped sum is
// below either operand.
Int checkedAdd(Int m, Int n);
// m - n, raising "...checkedSubtract: underflow: <difference>" below 0.
Int checkedSubtract(Int m, Int n);

// Text form, appended to out.
void showsPrec(int d, const Size& s, std::string& out);
std::string show(const Size& s);
void showList(const std::vector<Size>& xs, std::string& out);

}  // namespace Data::Raduda::Fusion::Bundle::Size

}  // namespace tarnik
