#pragma once
// Decimal numbers appended to the lazy text builder, character for character
// the text of `formatScientific`.

#include <optional>
#include <vector>

#include <Data/Scientific.hpp>
#include <Data/Text/Lazy/Builder.hpp>
#include <Data/Text/Lazy/Builder/RealFloat.hpp>

namespace tarnik {

namespace Data::Text::Lazy::Builder::Scientific {

using Data::Int::Int;
using Data::Text::Lazy::Builder::RealFloat::FPFormat;

// The text of `formatScientific(format, decimals, s)`. The work for a
// negative number waits until a run gets past its "-".
Data::Text::Lazy::Builder::Builder formatScientificBuilder(FPFormat format, std::optional<Int> decimals,
                                                           const ::tarnik::Data::Scientific::Scientific& s);
// `Generic` notation without decimals; a negative number gets no parentheses.
Data::Text::Lazy::Builder::Builder scientificBuilder(const ::tarnik::Data::Scientific::Scientific& s);

// The text of a non-negative number's digits (0 to 9) and exponent x.
Data::Text::Lazy::Builder::Builder doFmt(FPFormat format, std::optional<Int> decimals, const std::vector<Int>& digits,
                                         Int x);

}  // namespace Data::Text::Lazy::Builder::Scientific

}  // namespace tarnik
