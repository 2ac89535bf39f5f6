/*
 * Holds the one non-template raise that the uninitialised cells of all element types share.
 */
#include <Data/Raduda/Mutable.hpp>

#include <Control/Exception.hpp>
#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda::Mutable {

// Runs when such a cell is forced; reading or copying its slot does not trigger it.
void uninitialisedElement() {
  Control::Exception::throwError(
      "Data.Raduda.Mutable: uninitialised element. If you are trying to compact an array, use the "
      "'Data.Raduda.force' function to remove uninitialised elements from the underlying array.",
      {{"error", Internal::Check::packageId, "Data.Raduda.Mutable", "./Data/Raduda/Mutable", 205, 17, 205, 22}});
}

}  // namespace Data::Raduda::Mutable

}  // namespace tarnik
