#pragma once
// Decimal numbers written into the byte builder as ASCII, byte for byte the
// text of `formatScientific`.

#include <optional>
#include <vector>

#include <Data/ByteString/Builder.hpp>
#include <Data/Scientific.hpp>
#include <Data/Text/Lazy/Builder/RealFloat.hpp>

namespace tarnik {

namespace Data::ByteString::Builder::Scientific {

using Data::Int::Int;
using Data::Text::Lazy::Builder::RealFloat::FPFormat;

// The bytes of `formatScientific(format, decimals, s)`. A number whose text
// is short is one bounded write straight into the buffer; a longer one is
// made once and copied.
Data::ByteString::Builder::Builder formatScientificBuilder(FPFormat format, std::optional<Int> decimals,
                                                           const ::tarnik::Data::Scientific::Scientific& s);
// `Generic` notation without decimals; a negative number gets no parentheses.
Data::ByteString::Builder::Builder scientificBuilder(const ::tarnik::Data::Scientific::Scientific& s);

// The bytes of a non-negative number's digits (0 to 9) and exponent x.
Data::ByteString::Builder::Builder doFmt(FPFormat format, std::optional<Int> decimals, const std::vector<Int>& digits,
                                         Int x);

}  // namespace Data::ByteString::Builder::Scientific

}  // namespace tarnik
