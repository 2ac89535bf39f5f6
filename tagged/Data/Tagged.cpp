/*
 * Holds the two non-template pieces of the tagged type: the reflection record with its single
 * prefix constructor, and the error raised for `gunfold`, which carries a fixed source position.
 */
#include <Data/Tagged.hpp>

#include <Control/Exception.hpp>
#include <Data/Lazy.hpp>
#include <Data/Tagged/Reflection.hpp>

namespace tarnik {

namespace Data::Tagged {

const tarnik::Data::Reflection::DataType& taggedDataType() {
  return tarnik::Data::Lazy::once([] {
    return tarnik::Data::Reflection::mkDataType("Data.Tagged.Tagged", {{"Tagged", {}, tarnik::Data::Reflection::Fixity::Prefix}});
  });
}

void throwGunfold() {
  throw Control::Exception::ErrorCall(
      "gunfold", {Control::Exception::SrcLoc{"error", "tagged-0.1.0-3f9c2a7e", "Data.Tagged", "src/Data/Tagged", 144, 10,
                                            144, 15}});
}

}  // namespace Data::Tagged

}  // namespace tarnik
