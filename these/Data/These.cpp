/*
 * Builds the runtime descriptions of two inclusive-or types, the plain one and the one over
 * functors. Each function passes a captureless builder to `Lazy::once` and returns the result by
 * reference, so callers share a description instead of owning one. Constructors stand in variant
 * order, prefix, with empty field lists.
 */
#include <Data/These.hpp>

#include <Data/Functor/These.hpp>
#include <Data/Lazy.hpp>
#include <Data/These/Combinators.hpp>
#include <Data/Functor/These/Reflection.hpp>
#include <Data/These/Reflection.hpp>

namespace tarnik {

namespace Data::These {

const tarnik::Data::Reflection::DataType& theseDataType() {
  using tarnik::Data::Reflection::Fixity;
  return tarnik::Data::Lazy::once([] {
    return tarnik::Data::Reflection::mkDataType("Data.These.These",
                                  {{"This", {}, Fixity::Prefix}, {"That", {}, Fixity::Prefix}, {"These", {}, Fixity::Prefix}});
  });
}

}  // namespace Data::These

namespace Data::Functor::These {

const tarnik::Data::Reflection::DataType& these1DataType() {
  using tarnik::Data::Reflection::Fixity;
  return tarnik::Data::Lazy::once([] {
    return tarnik::Data::Reflection::mkDataType(
        "Data.Functor.These.These1",
        {{"This1", {}, Fixity::Prefix}, {"That1", {}, Fixity::Prefix}, {"These1", {}, Fixity::Prefix}});
  });
}

}  // namespace Data::Functor::These

}  // namespace tarnik
