#pragma once
// The notation selector for writing floating-point and decimal numbers.

namespace tarnik {

namespace Data::Text::Lazy::Builder::RealFloat {

// Scientific notation ("1.5e-2"), positional notation ("0.015"), or one of
// the two chosen by the number's decimal exponent.
enum class FPFormat { Exponent, Fixed, Generic };

}  // namespace Data::Text::Lazy::Builder::RealFloat

}  // namespace tarnik
