/*
 * Defines the two error raisers out of line. They differ only in their message and in the position
 * record, built on packageId, that they hand to throwError.
 */
#include <WithIndex.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace WithIndex {

void throwTraversedValueUsed() {
  Control::Exception::throwError("Traversed: value used",
                                 {{"error", packageId, "WithIndex", "src/WithIndex", 662, 29, 662, 34}});
}

void throwSequencedValueUsed() {
  Control::Exception::throwError("Sequenced: value used",
                                 {{"error", packageId, "WithIndex", "src/WithIndex", 683, 31, 683, 36}});
}

}  // namespace WithIndex

}  // namespace tarnik
