/*
 * Supplies the runtime description of `Fix`: one prefix constructor with one named field.
 */
#include <Data/Recursor.hpp>
#include <Data/Recursor/Reflection.hpp>

#include <Data/Lazy.hpp>

namespace tarnik {

namespace Data::Recursor {

const tarnik::Data::Reflection::DataType& fixDataType() {
  // The builder captures nothing, so its result depends on no caller.
  return tarnik::Data::Lazy::once(
      [] { return tarnik::Data::Reflection::mkDataType("Data.Recursor.Fix", {{"Fix", {"unFix"}, tarnik::Data::Reflection::Fixity::Prefix}}); });
}

}  // namespace Data::Recursor

}  // namespace tarnik
