#pragma once
// Arrays of every layout (boxed, primitive, unboxed, foreign-memory) as JSON
// arrays of their elements in index order. Include the layout's own header
// too; the program links raduda.

#include <Data/Raduda/Generic.hpp>
// After the library: the model opens Data::Text, which hides ::tarnik::Text.
#include <Data/Jsonic.hpp>

namespace tarnik {

namespace Data::Jsonic {

namespace detail {
template <class V>
using RadudaElement = std::remove_cvref_t<decltype(*Data::Raduda::Generic::toList(std::declval<const V&>()).begin())>;
}  // namespace detail

template <Data::Raduda::Generic::Base::RadudaInstance V>
  requires detail::HasToJSON<detail::RadudaElement<V>>
struct ToJSON<V> {
  static Value toJSON(const V& v) { return Jsonic::arrayOf(Data::Raduda::Generic::toList(v)); }
};
template <Data::Raduda::Generic::Base::RadudaInstance V>
struct detail::PartsOf<V> : detail::Parts<detail::RadudaElement<V>> {};

}  // namespace Data::Jsonic

}  // namespace tarnik
