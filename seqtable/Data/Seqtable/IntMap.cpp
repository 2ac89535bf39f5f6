/*
 * Raises the error with which `opBang` answers an absent key; it never returns, so `opBang` needs
 * no fallback value.
 */
#include <Data/Seqtable/IntMap.hpp>

namespace tarnik {

namespace Data::Seqtable::IntMap::detail {

void keyNotFound() {
  Control::Exception::throwError(
      "Data.Seqtable.IntMap.(!): key not found",
      {{"error", packageId, "Data.Seqtable.IntMap", "src/Data/Seqtable/IntMap", 101, 16, 101, 21}});
}

}  // namespace Data::Seqtable::IntMap::detail

}  // namespace tarnik
