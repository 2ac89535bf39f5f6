/*
 * Raises the error of a `placeholder` array once something evaluates it.
 */
#include <Data/Raduda/Unboxed/Base.hpp>

#include <Control/Exception.hpp>
#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda::Unboxed::Base {

void undefinedPlaceholder(const char* file, Int line, Int startColumn, Int endColumn) {
  // One line is both start and end: `BaseSite<559, 47>` gives columns 47 to 56.
  Control::Exception::throwError(
      "Prelude.undefined",
      {{"undefined", Internal::Check::packageId, "Data.Raduda.Unboxed.Base", file, line, startColumn, line, endColumn}});
}

}  // namespace Data::Raduda::Unboxed::Base

}  // namespace tarnik
