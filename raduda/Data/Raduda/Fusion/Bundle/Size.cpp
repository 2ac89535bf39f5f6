/*
 * Combines, compares and prints length hints by case on their kind. Unknown is ruled out before
 * number() is read, because it holds no number and std::get would throw. Plus and minus go through
 * the checked helpers and can raise during the call, whereas larger, smaller, smallerThan and
 * clampedSubtract can hand their work to combine and leave a failing number unnoticed until it is
 * demanded.
 */
#include <Data/Raduda/Fusion/Bundle/Size.hpp>

#include <vector>

#include <Control/Exception.hpp>
#include <Data/Int.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle::Size {

namespace {

// The line is passed twice because the reported range starts and ends on the same line.
[[noreturn]] void raise(std::string text, std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  Control::Exception::throwError(std::move(text), {Control::Exception::SrcLoc{
                                                      "error", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Fusion.Bundle.Size",
                                                      "./Data/Raduda/Fusion/Bundle/Size", line, startColumn, line,
                                                      endColumn}});
}

// f of the two numbers: at once when both values are known, else on first
// demand (a number that failed raises only when the result is demanded).
template <class F>
Deferred<Int> combine(const Deferred<Int>& m, const Deferred<Int>& n, F f) {
  if (m.hasValue() && n.hasValue()) return f(m.force(), n.force());
  // Captures copies, so the deferred result does not depend on the references passed in.
  return Deferred<Int>::delay([m, n, f] { return f(m.force(), n.force()); });
}

Int minimum(Int m, Int n) { return n < m ? n : m; }
Int maximum(Int m, Int n) { return n > m ? n : m; }

void showNumber(Int n, std::string& out) {
  if (n < 0) {
    out += '(';
    out += std::to_string(n);
    out += ')';
  } else {
    out += std::to_string(n);
  }
}

}  // namespace

// The sum has to wrap, since plain signed overflow is undefined and the test reads the wrapped
// value: the largest Int plus 1 becomes the smallest Int, which is below both operands.
Int checkedAdd(Int m, Int n) {
  Int r = Data::Int::wrappingAdd(m, n);
  if (r < m || r < n) raise("Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: " + std::to_string(r), 56, 7, 12);
  return r;
}

// For 3 and 5 the difference is -2, so this raises with "underflow: -2"; equal operands give 0.
Int checkedSubtract(Int m, Int n) {
  Int r = Data::Int::wrappingSub(m, n);
  if (r < 0) raise("Data.Raduda.Fusion.Bundle.Size.checkedSubtract: underflow: " + std::to_string(r), 65, 7, 12);
  return r;
}

// The kind counts as well as the number: Exact 3 and Max 3 differ, and two Unknown hints are
// equal.
bool operator==(const Size& a, const Size& b) {
  if (a.variant().index() != b.variant().index()) return false;
  if (a.isUnknown()) return true;
  return a.number().force() == b.number().force();
}

// An Unknown side returns before either number is forced. Exact 2 plus Max 3 is Max 5.
Size operator+(const Size& a, const Size& b) {
  if (a.isUnknown() || b.isUnknown()) return Unknown{};
  Int sum = checkedAdd(a.number().force(), b.number().force());
  if (a.isExact() && b.isExact()) return Exact{sum};
  return Max{sum};
}

Size operator-(const Size& a, const Size& b) {
  if (a.isUnknown()) return Unknown{};
  if (a.isExact()) {
    if (b.isExact()) return Exact{checkedSubtract(a.number().force(), b.number().force())};
    // At most b is taken away, possibly nothing, so the number of a remains the upper bound and is
    // not forced.
    if (b.isMax()) return Max{a.number()};
    return Unknown{};
  }
  if (b.isExact()) return Max{checkedSubtract(a.number().force(), b.number().force())};
  // Here a is Max and b is Max or Unknown, so no amount is certain to go and the bound stands.
  return a;
}

// Exact 3 raises an underflow of -3, while Exact 0 stays Exact 0 and any Max becomes Max 0.
Size negate(const Size& a) { return Size(Exact{0}) - a; }

Size operator*(const Size&, const Size&) {
  raise("raduda: internal error * for Bundle.size isn't defined", 47, 12, 17);
}
Size abs(const Size&) { raise("raduda: internal error abs for Bundle.size isn't defined", 48, 12, 17); }
Size signum(const Size&) { raise("raduda: internal error signum for Bundle.size isn't defined", 49, 12, 17); }

Size fromInteger(Int i) { return Exact{i}; }

Size toMax(const Size& s) {
  if (s.isExact()) return Max{s.number()};
  return s;
}

// Max and Unknown give 0 without forcing a number.
Int lowerBound(const Size& s) { return s.isExact() ? s.number().force() : 0; }

std::optional<Int> upperBound(const Size& s) {
  if (s.isUnknown()) return std::nullopt;
  return s.number().force();
}

Size larger(const Size& a, const Size& b) {
  if (a.isUnknown() || b.isUnknown()) return Unknown{};
  if (a.isExact() && b.isExact()) return Exact{combine(a.number(), b.number(), maximum)};
  if (a.isMax() && b.isMax()) return Max{combine(a.number(), b.number(), maximum)};
  // An exact and a bounded hint: the strictly greater number wins, the exact
  // one on a tie.
  const Size& exact = a.isExact() ? a : b;
  const Size& bound = a.isExact() ? b : a;
  Int m = a.number().force();
  Int n = b.number().force();
  if (m == n) return exact;
  // With a = Max 3 and b = Exact 5, m > n is false and so is a.isExact(), so they match and the
  // exact hint wins.
  return (m > n) == a.isExact() ? exact : bound;
}

// An Unknown side still leaves the other number as a bound, hence Max even when that side is
// Exact. Two Unknown hints stay Unknown through toMax.
Size smaller(const Size& a, const Size& b) {
  if (a.isUnknown()) return toMax(b);
  if (b.isUnknown()) return Max{a.number()};
  if (a.isExact() && b.isExact()) return Exact{combine(a.number(), b.number(), minimum)};
  return Max{combine(a.number(), b.number(), minimum)};
}

// Keeps the kind of s: 4 against Max 10 gives Max 4.
Size smallerThan(Int m, const Size& s) {
  if (s.isUnknown()) return s;
  Deferred<Int> n = combine(Deferred<Int>(m), s.number(), minimum);
  if (s.isExact()) return Exact{std::move(n)};
  return Max{std::move(n)};
}

Size clampedSubtract(const Size& a, const Size& b) {
  if (a.isUnknown() || b.isUnknown()) return Unknown{};
  if (a.isExact()) {
    if (b.isMax()) return Max{a.number()};
    return Exact{combine(a.number(), b.number(), [](Int m, Int n) {
      Int d = Data::Int::wrappingSub(m, n);
      return d < 0 ? Int{0} : d;
    })};
  }
  if (b.isMax()) return a;
  Int m = a.number().force();
  Int n = b.number().force();
  // Max 5 less Exact 3 is Max 2; once n reaches m nothing can be left, so the result is Exact 0.
  if (n < m) return Max{Data::Int::wrappingSub(m, n)};
  return Exact{0};
}

// Above precedence 10 the hint is bracketed, and a negative number has its own brackets as well:
// (Exact (-3)).
void showsPrec(int d, const Size& s, std::string& out) {
  if (s.isUnknown()) {
    out += "Unknown";
    return;
  }
  if (d > 10) out += '(';
  out += s.isExact() ? "Exact " : "Max ";
  showNumber(s.number().force(), out);
  if (d > 10) out += ')';
}

std::string show(const Size& s) {
  std::string out;
  showsPrec(0, s, out);
  return out;
}

void showList(const std::vector<Size>& xs, std::string& out) {
  out += '[';
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (i > 0) out += ',';
    showsPrec(0, xs[i], out);
  }
  out += ']';
}

}  // namespace Data::Raduda::Fusion::Bundle::Size

}  // namespace tarnik
