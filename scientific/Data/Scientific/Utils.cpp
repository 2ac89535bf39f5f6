/*
 * Computes powers of ten as big integers and rounds decimal digit strings, exact halves to even.
 * `magnitudeInteger` reads the table that `expts10` fills on its first call and multiplies only
 * past its end. `roundTo` turns its digits into characters, leaves the rounding to `roundDigitsTo`
 * and converts the result back, so both follow one rule.
 */
#include <Data/Scientific/Utils.hpp>

#include <algorithm>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Utils {

const std::array<Integer, 324>& expts10() {
  static const std::array<Integer, 324> table = [] {
    std::array<Integer, 324> t;
    t[0] = Integer(1);
    t[1] = Integer(10);
    // Ascending k matters: t[k] must be filled before it is squared. The last round, k = 161,
    // fills entries 322 and 323.
    for (std::size_t k = 1; 2 * k < t.size(); ++k) {
      t[2 * k] = t[k] * t[k];
      if (2 * k + 1 < t.size()) t[2 * k + 1] = t[2 * k] * Integer(10);
    }
    return t;
  }();
  return table;
}

Integer magnitudeInteger(Int e) {
  if (e < 0) Control::Exception::throwError("Utils.magnitude: negative exponent: " + std::to_string(e));
  if (e < maxExpt) return expts10()[static_cast<std::size_t>(e)];
  return expts10()[323] * Data::Integer::pow(Integer(10), e - 323);
}

// A negative d means no cut. s must not view out, which is cleared before s is read.
Int roundDigitsTo(Int d, Int zeros, std::string_view s, std::string& out) {
  auto at = [&](Int i) { return i < zeros ? '0' : s[static_cast<std::size_t>(i - zeros)]; };
  out.clear();
  // d >= zeros + |s| without the sum, which can pass the 64-bit range.
  if (d < 0 || d - static_cast<Int>(s.size()) >= zeros) {
    // No cut: everything, padded with zeros to d digits.
    const Int n = zeros + static_cast<Int>(s.size());
    out.append(static_cast<std::size_t>(zeros), '0');
    out.append(s);
    if (d > n) out.append(static_cast<std::size_t>(d - n), '0');
    return 0;
  }
  out.reserve(static_cast<std::size_t>(d) + 1);
  for (Int i = 0; i < d; ++i) out.push_back(at(i));
  const char x = at(d);
  // With no digit kept, the cut counts as following an even digit: "5" at d = 0 gives an empty
  // out, "51" gives "1" with carry 1.
  const bool evenBefore = d == 0 || (at(d - 1) - '0') % 2 == 0;
  bool up = x > '5';
  if (x == '5') {
    if (!evenBefore) {
      up = true;
    } else {
      Int from = std::max(d + 1, zeros) - zeros;
      up = std::any_of(s.begin() + from, s.end(), [](char c) { return c != '0'; });
    }
  }
  if (!up) return 0;
  // Each 9 becomes 0 and passes the carry left: "995" at d = 2 goes from "99" through "00" to
  // "100", carry 1.
  for (Int i = d - 1; i >= 0; --i) {
    char& c = out[static_cast<std::size_t>(i)];
    if (c != '9') {
      ++c;
      return 0;
    }
    c = '0';
  }
  out.insert(out.begin(), '1');
  return 1;
}

std::pair<Int, std::vector<Int>> roundTo(Int d, const std::vector<Int>& digits) {
  std::string s;
  s.reserve(digits.size());
  for (Int x : digits) s.push_back(i2d(x));
  std::string out;
  Int carry = roundDigitsTo(d, 0, s, out);
  if (carry != 0 && carry != 1) {
    Control::Exception::throwError("roundTo: bad Value", {Control::Exception::SrcLoc{
                                                             "error", "scientific-0.1.0-3f9c2a7e", "Utils",
                                                             "src/Utils", 31, 16, 31, 16}});
  }
  std::vector<Int> r;
  r.reserve(out.size());
  for (char c : out) r.push_back(c - '0');
  return {carry, std::move(r)};
}

}  // namespace Utils

}  // namespace tarnik
