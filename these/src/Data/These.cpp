/*
 * Defines the descriptions of These and These1 that generic code uses to name their constructors,
 * each built through Lazy::once.
 */
#include <Data/These.hpp>

#include <Data/Functor/These.hpp>
#include <Data/Lazy.hpp>
#include <Data/These/Combinators.hpp>
#include <Data/Functor/These/Reflection.hpp>
#include <Data/These/Reflection.hpp>

namespace tarnik {

namespace Data::These {

const tarnik::Data::Data::DataType& theseDataType() {
  using tarnik::Data::Data::Fixity;
  return tarnik::Data::Lazy::once([] {
    // The order must follow the variant's index order: toConstr asks for index() + 1, so a That,
    // with index 1, looks up constructor 2. Reordering the entries would give values the wrong
    // constructor.
    return tarnik::Data::Data::mkDataType("Data.These.These",
                                  {{"This", {}, Fixity::Prefix}, {"That", {}, Fixity::Prefix}, {"These", {}, Fixity::Prefix}});
  });
}

}  // namespace Data::These

namespace Data::Functor::These {

const tarnik::Data::Data::DataType& these1DataType() {
  using tarnik::Data::Data::Fixity;
  return tarnik::Data::Lazy::once([] {
    return tarnik::Data::Data::mkDataType(
        "Data.Functor.These.These1",
        {{"This1", {}, Fixity::Prefix}, {"That1", {}, Fixity::Prefix}, {"These1", {}, Fixity::Prefix}});
  });
}

}  // namespace Data::Functor::These

}  // namespace tarnik
