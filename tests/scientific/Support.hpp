/*
 * Gives the tests short ways to build numbers and ratios, to turn both kinds of builder into plain
 * strings, and to look at a number's representation. rep takes a Scientific apart into a Rep,
 * which GoogleTest can compare and print.
 */
#pragma once
// Shared helpers of the decimal-number tests.
#include <Data/ByteString/Builder.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/Scientific.hpp>
#include <Data/Text/Lazy.hpp>
#include <Data/Text/Lazy/Builder.hpp>

#include <string>
#include <vector>

namespace scitest {

using namespace tarnik;
using Data::Int::Int;
using Data::Integer::Integer;
using Data::Scientific::Scientific;
using Data::Scientific::FPFormat;
using Data::Ratio::Rational;

// The digits must form a valid integer, because the parsed result is dereferenced without a test.
inline Integer big(std::string_view digits) { return *Integer::fromString(digits); }
inline Scientific sci(Int c, Int e) { return Scientific(Integer(c), e); }
inline Scientific sci(std::string_view c, Int e) { return Scientific(big(c), e); }
// A power of ten as an Integer.
inline Integer ten(Int k) { return Data::Integer::pow(Integer(10), k); }
inline Rational ratio(Int n, Int d) { return Data::Ratio::opPercent(Integer(n), Integer(d)); }

inline std::string bytesText(const Data::ByteString::Builder::Builder& b,
                             Data::ByteString::Builder::AllocationStrategy s = Data::ByteString::Builder::defaultStrategy) {
  std::string out;
  for (auto w : Data::ByteString::Lazy::unpack(Data::ByteString::Builder::toLazyByteStringWith(s, b)))
    out.push_back(static_cast<char>(w));
  return out;
}

inline std::string textText(const Data::Text::Lazy::Builder::Builder& b, Int chunk = 16384) {
  return Data::Text::Lazy::unpack(Data::Text::Lazy::Builder::toLazyTextWith(chunk, b));
}

// Coefficient and exponent as written, for comparisons of representations.
struct Rep {
  Integer c;
  Int e;
  bool operator==(const Rep&) const = default;
};
// Equality of Scientific goes by value, so 1e1 == 10e0; as Rep they are (1, 1) and (10, 0) and
// differ.
inline Rep rep(const Scientific& s) { return {s.coefficient(), s.base10Exponent()}; }
inline std::ostream& operator<<(std::ostream& o, const Rep& r) { return o << "(" << r.c.toString() << ", " << r.e << ")"; }

}  // namespace scitest
