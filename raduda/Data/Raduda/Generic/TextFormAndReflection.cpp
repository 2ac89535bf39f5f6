/*
 * Builds the descriptions by which reflection sees an array as one constructor over its element
 * list, and raises the error for other constructor indices.
 */
#include <Data/Raduda/Generic/TextFormAndReflection.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Raduda::Generic {

namespace DD = Data::Reflection;

DD::DataType mkVecType(std::string name) {
  return DD::mkDataType(std::move(name), {{"fromList", {}, DD::Fixity::Prefix}});
}

DD::Constr mkVecConstr(std::string name) {
  // Name, fields and fixity repeat the entry in mkVecType; change both together.
  return DD::mkConstr(mkVecType(std::move(name)), "fromList", {}, DD::Fixity::Prefix);
}

DD::DataType mkType(std::string name) { return DD::mkNoRepType(std::move(name)); }

void throwGunfold() {
  // Must not return: the header declares this function [[noreturn]].
  Control::Exception::throwError(
      "gunfold",
      {{"error", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Generic", "./Data/Raduda/Generic", 2478, 8, 2478, 13}});
}

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
