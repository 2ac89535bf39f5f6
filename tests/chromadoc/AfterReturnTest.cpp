// Documents that keep a caller's function (column, nesting, columns) and the
// lazily rendered streams made of them, rendered after the building call has
// returned, with functions that hold state.
#include "support/AfterReturn.hpp"

#include <Text/PrettyPrint/ANSI/Tintra.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace chromadoc_after_return_tests {

using namespace tarnik;
using namespace tarnik::Text::PrettyPrint::ANSI::Tintra;
using testsupport::heldBias;
using Force = std::function<std::string()>;

// The number it is given, plus the bias less 1000.
auto shown() {
  return [b = heldBias()](Int n) { return int_(n + *b - 1000); };
}
Force rendered(Doc d) {
  return [d] { return displayS(renderPretty(1.0f, 80, d))(""); };
}

[[gnu::noinline]] Force columnCase() { return rendered(text("ab") + column(shown())); }
[[gnu::noinline]] Force nestingCase() { return rendered(nest(4, nesting(shown()))); }
[[gnu::noinline]] Force columnsCase() {
  return rendered(columns([f = shown()](std::optional<Int> w) { return f(w.value_or(-1)); }));
}
// The rendered stream itself is read after the call.
[[gnu::noinline]] Force streamCase() {
  SimpleDoc s = renderPretty(1.0f, 80, text("abc") + column(shown()));
  return [s] { return displayS(s)(""); };
}

TEST(AfterReturn, DocumentsOwnTheirFunctions) {
  testsupport::expectAfterReturn<std::string>({
      {"column", columnCase, "ab2"},
      {"nesting", nestingCase, "4"},
      {"columns", columnsCase, "80"},
      {"renderPretty", streamCase, "abc3"},
  });
}

}  // namespace chromadoc_after_return_tests
