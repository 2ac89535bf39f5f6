#include <Data/ByteString/Builder/Scientific.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace tarnik {

namespace Data::ByteString::Builder::Scientific {

namespace S = ::tarnik::Data::Scientific;
using Data::ByteString::Builder::Builder;

namespace {

// Texts up to this long are written in place, those up to the builder's
// inline limit when the builder is made.
constexpr Int inPlaceLimit = 128;

Builder render(bool negative, FPFormat format, std::optional<Int> decimals, S::DigitText t) {
  FPFormat f = S::resolveFormat(format, t.x);
  if (f == FPFormat::Exponent && !decimals && t.digits().empty()) {
    Control::Exception::throwError(
        "Data.ByteString.Builder.Scientific.formatScientificBuilder/doFmt/Exponent: []",
        {Control::Exception::SrcLoc{"error", S::package, "Data.ByteString.Builder.Scientific",
                                    "src/Data/ByteString/Builder/Scientific", 64, 22, 64, 27}});
  }
  Int bound = S::renderBound(f, decimals, static_cast<Int>(t.digits().size()), t.x);
  if (bound < inPlaceLimit && t.big.empty()) {
    // Short text is written now, into the builder itself: appending it
    // then costs no node.
    // The text goes straight into what become the builder's words.
    alignas(8) char text[inPlaceLimit + 1];
    std::memset(text, 0, 24);
    char* end = text;
    if (negative) *end++ = '-';
    end = S::renderDigitsRaw(end, f, decimals ? std::optional<Int>(std::max<Int>(*decimals, 0)) : std::nullopt,
                             t.digits(), t.x);
    if (auto n = end - text; n <= Builder::inlineLimit) {
      Word64 w[3];
      std::memcpy(w, text, 24);
      return Builder::fromWords(w[0], w[1], w[2] | static_cast<Word64>(n) << 56);
    }
    // Only the digits' value, the exponent and the format travel with the
    // write, so the node stays small. Decimals past the bound cannot occur
    // here, and below zero they write as zero.
    std::uint64_t digits = 0;
    std::from_chars(t.buf, t.buf + t.len, digits);
    const auto dec = static_cast<std::int16_t>(decimals ? std::max<Int>(*decimals, 0) : -1);
    return boundedWrite(bound + 1, [digits, x = t.x, dec, f, negative](Word8* op) {
      char d[24];
      auto r = std::to_chars(d, d + sizeof d, digits);
      char* p = reinterpret_cast<char*>(op);
      if (negative) *p++ = '-';
      p = S::renderDigitsRaw(p, f, dec < 0 ? std::nullopt : std::optional<Int>(dec),
                             std::string_view(d, static_cast<std::size_t>(r.ptr - d)), x);
      return reinterpret_cast<Word8*>(p);
    });
  }
  std::string out;
  if (negative) out += '-';
  S::renderDigits(out, f, decimals, t.digits(), t.x);
  return byteString(Data::ByteString::pack(std::string_view(out)));
}

}  // namespace

Builder formatScientificBuilder(FPFormat format, std::optional<Int> decimals, const S::Scientific& s) {
  return render(s.sign() < 0, format, decimals, S::decimalDigitText(s));
}

Builder scientificBuilder(const S::Scientific& s) { return formatScientificBuilder(FPFormat::Generic, std::nullopt, s); }

Builder doFmt(FPFormat format, std::optional<Int> decimals, const std::vector<Int>& digits, Int x) {
  S::DigitText t;
  t.x = x;
  for (Int v : digits) t.big.push_back(Utils::i2d(v));
  if (t.big.empty()) t.len = 0;
  return render(false, format, decimals, std::move(t));
}

}  // namespace Data::ByteString::Builder::Scientific

}  // namespace tarnik
