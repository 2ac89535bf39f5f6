#include <Data/Recursor.hpp>
#include <Data/Recursor/Reflection.hpp>

#include <Data/Lazy.hpp>

namespace tarnik {

namespace Data::Recursor {

const tarnik::Data::Data::DataType& fixDataType() {
  return tarnik::Data::Lazy::once(
      [] { return tarnik::Data::Data::mkDataType("Data.Recursor.Fix", {{"Fix", {"unFix"}, tarnik::Data::Data::Fixity::Prefix}}); });
}

}  // namespace Data::Recursor

}  // namespace tarnik
