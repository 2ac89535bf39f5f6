#pragma once
// Arrays of every layout (boxed, primitive, unboxed, foreign-memory) as JSON
// arrays of their elements in index order. Include the layout's own header
// too; the program links raduda.

#include <Data/Raduda/Generic.hpp>
// After the library: the model opens Data::Text, which hides ::tarnik::Text.
#include <Data/Jsonic.hpp>

namespace tarnik {

namespace Data::Jsonic {

template <Data::Raduda::Generic::Base::RadudaInstance V>
  requires IsToJSON<std::remove_cvref_t<decltype(*Data::Raduda::Generic::toList(std::declval<const V&>()).begin())>>
struct ToJSON<V> {
  static Value toJSON(const V& v) { return Jsonic::arrayOf(Data::Raduda::Generic::toList(v)); }
};

}  // namespace Data::Jsonic

}  // namespace tarnik
