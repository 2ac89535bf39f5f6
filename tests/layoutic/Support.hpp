#pragma once
// Helpers of the document tests: rendering at a width, building streams.

#include <string>

#include <Layoutic.hpp>
#include <Layoutic/Internal/Debug.hpp>
#include <Layoutic/Render/String.hpp>

namespace tarnik::layoutictest {

using namespace Layoutic;
using D = Doc<int>;
using S = SimpleDocStream<int>;

inline D txt(std::string_view s) { return fromString<int>(s); }
inline D ch(char32_t c) { return D::Char(c); }
// The structure of a document, as the debug view prints it.
inline std::string structure(const D& d) { return ::tarnik::Text::Show::show(Layoutic::Internal::Debug::diag(d)); }
// The characters of s as tokens, then rest.
inline S chars(std::string_view s, S rest = S::SEmpty()) {
  for (auto it = s.rbegin(); it != s.rend(); ++it) rest = S::SChar(static_cast<char32_t>(*it), rest);
  return rest;
}

inline const std::string uncaughtFail =
    "\u00bbSFail\u00ab must not appear in a rendered \u00bbSimpleDocStream\u00ab. This is a bug in the layout algorithm! "
    "Please report this as a bug";
inline const std::string notConsumed =
    "Conversion from SimpleDocStream to SimpleDocTree left unconsumed input! Please report this as a bug";

inline std::string pretty(Int w, const D& d, double ribbon = 1.0) {
  return Render::String::renderString(layoutPretty(LayoutOptions{AvailablePerLine{w, ribbon}}, d));
}
inline std::string smart(Int w, const D& d, double ribbon = 1.0) {
  return Render::String::renderString(layoutSmart(LayoutOptions{AvailablePerLine{w, ribbon}}, d));
}
inline std::string compact(const D& d) { return Render::String::renderString(layoutCompact(d)); }

}  // namespace tarnik::layoutictest
