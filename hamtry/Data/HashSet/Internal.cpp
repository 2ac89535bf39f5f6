/*
 * Holds the set's non-template pieces: the shared unit cell, the quoted constructor name, and a
 * reflected type whose one constructor is fromList.
 */
#include <Data/HashSet/Internal.hpp>

namespace tarnik {

namespace Data::HashSet::Internal {

const Lazy<Unit>& unitCell() {
  // Built on the first call, so code running during static initialization elsewhere still gets a
  // finished cell.
  static const Lazy<Unit> cell{Unit{}};
  return cell;
}

Language::Quote::Name hashSetConName() {
  return Language::Quote::mkNameG_d(H::packageId, "Data.HashSet.Internal", "HashSet");
}

const tarnik::Data::Reflection::DataType& hashSetDataType() {
  return tarnik::Data::Lazy::once([] {
    return tarnik::Data::Reflection::mkDataType("Data.HashSet.Internal.HashSet", {{"fromList", {}, tarnik::Data::Reflection::Fixity::Prefix}});
  });
}

const tarnik::Data::Reflection::Constr& fromListConstr() {
  // Constructors count from 1, so 1 picks fromList, the sole entry.
  return tarnik::Data::Lazy::once([] { return tarnik::Data::Reflection::indexConstr(hashSetDataType(), 1); });
}

void gunfoldError() {
  Control::Exception::throwError(
      "gunfold", {{"error", H::packageId, "Data.HashSet.Internal", "./Data/HashSet/Internal", 234, 14, 234, 19}});
}

}  // namespace Data::HashSet::Internal

}  // namespace tarnik
