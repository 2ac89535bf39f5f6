#pragma once
// UUIDs as their 36-character text. The program links keyform.

#include <Data/Keyform.hpp>
// After the library: the model opens Data::Text, which hides ::tarnik::Text.
#include <Data/Jsonic.hpp>

namespace tarnik {

namespace Data::Jsonic {

template <>
struct ToJSON<Data::Keyform::UUID> {
  static Value toJSON(const Data::Keyform::UUID& u) { return Value::string(Data::Keyform::Internal::toString(u)); }
};

}  // namespace Data::Jsonic

}  // namespace tarnik
