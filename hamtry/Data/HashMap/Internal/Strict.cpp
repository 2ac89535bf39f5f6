/*
 * Makes the errors behind alterF's placeholder values, each with one call-stack entry at fixed
 * coordinates instead of the C++ call site.
 */
#include <Data/HashMap/Internal/Strict.hpp>

namespace tarnik {

namespace Data::HashMap::Internal::Strict {

namespace {
// The line serves as both start and end: errorAt(344, 15, 20) spans 344:15 to 344:20.
Control::Exception::SrcLoc errorAt(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  return {"error", packageId, "Data.HashMap.Internal.Strict", "./Data/HashMap/Internal/Strict", line, startColumn, line,
          endColumn};
}
}  // namespace

// Returned, not thrown, so that the deferred cell in the header throws it when forced.
Control::Exception::ErrorCall testBottomError() {
  return Control::Exception::ErrorCall("Data.HashMap.alterF internal error: hit test_bottom", {errorAt(344, 15, 20)});
}

Control::Exception::ErrorCall impossibleAdjustError() {
  return Control::Exception::ErrorCall("Data.HashMap.alterF internal error: impossible adjust",
                                       {errorAt(350, 20, 25)});
}

// Declared [[noreturn]], so control must leave by the throw.
void bogusHash() {
  Control::Exception::throwError("Data.HashMap.alterF internal error: hit bogus#", {errorAt(347, 12, 17)});
}

}  // namespace Data::HashMap::Internal::Strict

}  // namespace tarnik
