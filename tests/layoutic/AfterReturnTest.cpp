// Documents that keep a caller's function (column, nesting, page width,
// annotation changes) and the layouts made of them, rendered after the
// building call has returned, with functions that hold state.
#include "support/AfterReturn.hpp"

#include <gtest/gtest.h>

#include <string>

#include "Support.hpp"

namespace tarnik::layoutictest {
namespace after_return_tests {

using testsupport::heldBias;
using Force = std::function<std::string()>;

// The number it is given, plus the bias less 1000.
auto shown() {
  return [b = heldBias()](Int n) { return txt(std::to_string(n + *b - 1000)); };
}
Force rendered(D d) {
  return [d] { return pretty(80, d); };
}

[[gnu::noinline]] Force columnCase() { return rendered(opLessGreater(txt("ab"), column<int>(shown()))); }
[[gnu::noinline]] Force nestingCase() { return rendered(nest(4, nesting<int>(shown()))); }
[[gnu::noinline]] Force pageWidthCase() {
  return rendered(pageWidth<int>([f = shown()](PageWidth w) -> D {
    const AvailablePerLine* p = w.available();
    return f(p ? p->columns : -1);
  }));
}
[[gnu::noinline]] Force reAnnotateCase() {
  D d = reAnnotate<int>([b = heldBias()](int a) { return int(a + *b); }, opLessGreater(txt("x"), column<int>(shown())));
  return rendered(d);
}
// The layout itself is read after the call.
[[gnu::noinline]] Force layoutCase() {
  S s = layoutPretty(LayoutOptions{AvailablePerLine{80, 1.0}}, opLessGreater(txt("abc"), column<int>(shown())));
  return [s] { return Render::String::renderString(s); };
}

TEST(AfterReturn, DocumentsOwnTheirFunctions) {
  testsupport::expectAfterReturn<std::string>({
      {"column", columnCase, "ab2"},
      {"nesting", nestingCase, "4"},
      {"pageWidth", pageWidthCase, "80"},
      {"reAnnotate", reAnnotateCase, "x1"},
      {"layoutPretty", layoutCase, "abc3"},
  });
}

}  // namespace after_return_tests
}  // namespace tarnik::layoutictest
