/*
 * Renders decimal numbers as text builders. A number goes through `decimalDigitText`, a ready
 * digit list through `doFmt`, and both end in `render`, which settles the notation, raises on an
 * empty digit list where Exponent without decimals needs one, and writes the text into one string.
 * A negative number is its sign followed by the text of its negation.
 */
#include <Data/Text/Lazy/Builder/Scientific.hpp>

namespace tarnik {

namespace Data::Text::Lazy::Builder::Scientific {

namespace S = ::tarnik::Data::Scientific;
using Data::Text::Lazy::Builder::Builder;

namespace {

Builder render(FPFormat format, std::optional<Int> decimals, std::string_view digits, S::Int128 x) {
  // Resolved before the check, so that a format which only resolves to Exponent is caught too.
  FPFormat f = S::resolveFormat(format, x);
  if (f == FPFormat::Exponent && !decimals && digits.empty()) {
    Control::Exception::throwError(
        "Data.Text.Lazy.Builder.Scientific.formatScientificBuilder/doFmt/Exponent: []",
        {Control::Exception::SrcLoc{"error", S::package, "Data.Text.Lazy.Builder.Scientific",
                                    "src/Data/Text/Lazy/Builder/Scientific", 58, 22, 58, 27}});
  }
  std::string out;
  S::renderDigits(out, f, decimals, digits, x);
  return fromString(out);
}

Builder nonNegative(FPFormat format, std::optional<Int> decimals, const S::Scientific& s) {
  S::DigitText t = S::decimalDigitText(s);
  return render(format, decimals, t.digits(), t.x);
}

}  // namespace

Builder formatScientificBuilder(FPFormat format, std::optional<Int> decimals, const S::Scientific& s) {
  if (s.sign() < 0) {
    // The closure holds its own copy of s, as it may run after the caller's reference has ended.
    return append(singleton(U'-'), Builder::delay([format, decimals, s] {
                    return nonNegative(format, decimals, S::negate(s));
                  }));
  }
  return nonNegative(format, decimals, s);
}

Builder scientificBuilder(const S::Scientific& s) { return formatScientificBuilder(FPFormat::Generic, std::nullopt, s); }

Builder doFmt(FPFormat format, std::optional<Int> decimals, const std::vector<Int>& digits, Int x) {
  std::string d;
  d.reserve(digits.size());
  for (Int v : digits) d.push_back(Utils::i2d(v));
  return render(format, decimals, d, x);
}

}  // namespace Data::Text::Lazy::Builder::Scientific

}  // namespace tarnik
