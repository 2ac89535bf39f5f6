#pragma once
// Helpers of the document tests: rendering at a width, building streams.

#include <string>

#include <Layoutic.hpp>
#include <Layoutic/Render/String.hpp>

namespace tarnik::layoutictest {

using namespace Layoutic;
using D = Doc<int>;
using S = SimpleDocStream<int>;

inline D txt(std::string_view s) { return fromString<int>(s); }

inline std::string pretty(Int w, const D& d, double ribbon = 1.0) {
  return Render::String::renderString(layoutPretty(LayoutOptions{AvailablePerLine{w, ribbon}}, d));
}
inline std::string smart(Int w, const D& d, double ribbon = 1.0) {
  return Render::String::renderString(layoutSmart(LayoutOptions{AvailablePerLine{w, ribbon}}, d));
}
inline std::string compact(const D& d) { return Render::String::renderString(layoutCompact(d)); }

}  // namespace tarnik::layoutictest
