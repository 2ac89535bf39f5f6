#include <Layoutic/Internal.hpp>

#include <cmath>
#include <cstring>
#include <string>

#include <Control/Exception.hpp>
#include <Data/Primitive/ByteArray.hpp>

namespace tarnik {

namespace Layoutic::Internal {

void textOverflow() {
  // The text facility's own size failure.
  Control::Exception::throwError(
      "overflow", {{"error", "platform-0.1.0-3f9c2a7e", "Data.Text", "./Data/Text", 73, 24, 73, 34}});
}

Data::Text::Text textSpaces(Int n) {
  if (n <= 0) return Data::Text::Text();
  return Data::Text::replicate(n, Data::Text::singleton(U' '));
}

void unannotatedPop() {
  Control::Exception::throwError(
      "Tried skipping spaces in unannotated data! Please report this as a bug in 'layoutic'.",
      {{"error", "layoutic-0.1.0-3f9c2a7e", "Layoutic.Internal", "src/Layoutic/Internal", 1677, 22, 1677, 27}});
}

void emptyStructure(const char* function) { Control::Exception::throwError(std::string(function) + ": empty structure"); }

Int remainingWidth(Int lineLength, double ribbon, Int lineIndent, Int column) noexcept {
  Int ribbonWidth = 0;
  if (lineLength > 0) {
    double p = static_cast<double>(lineLength) * ribbon;
    // NaN and anything at or below 0 give 0; anything at or above the line
    // length gives the line length; only the rest is converted.
    if (p >= static_cast<double>(lineLength))
      ribbonWidth = lineLength;
    else if (p > 0) {
      auto f = static_cast<Int>(p);
      if (static_cast<double>(f) > p) --f;
      ribbonWidth = f < lineLength ? f : lineLength;
    }
  }
  Int inLine = subInt(lineLength, column);
  Int inRibbon = subInt(addInt(lineIndent, ribbonWidth), column);
  return inLine < inRibbon ? inLine : inRibbon;
}

}  // namespace Layoutic::Internal

}  // namespace tarnik
