#include <Data/HashSet/Internal.hpp>

namespace tarnik {

namespace Data::HashSet::Internal {

const Lazy<Unit>& unitCell() {
  static const Lazy<Unit> cell{Unit{}};
  return cell;
}

Language::Quote::Name hashSetConName() {
  return Language::Quote::mkNameG_d(H::packageId, "Data.HashSet.Internal", "HashSet");
}

}  // namespace Data::HashSet::Internal

}  // namespace tarnik
