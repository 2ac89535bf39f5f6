#pragma once
// Compact strings as JSON strings. The program links compactstr.

#include <Data/CompactStr.hpp>
// After the library: the model opens Data::Text, which hides ::tarnik::Text.
#include <Data/Jsonic.hpp>

namespace tarnik {

namespace Data::Jsonic {

template <>
struct ToJSON<Data::CompactStr::CompactStr> {
  static Value toJSON(const Data::CompactStr::CompactStr& s) {
    return Value::string(std::string_view(reinterpret_cast<const char*>(s.data()), static_cast<std::size_t>(s.size())));
  }
};

}  // namespace Data::Jsonic

}  // namespace tarnik
