#pragma once
// Unicode text, strict and lazy, as its UTF-8 bytes in the byte-string
// form: the byte count (8 bytes, big-endian), then the bytes. Both forms
// give the same bytes and read each other's.
//
// Reading does not validate. A lazy text is decoded when first used, which
// raises the decoder's `UnicodeException` for ill-formed bytes; a strict
// text is a plain value, so it is decoded when the read hands it over, and
// the exception leaves the runner there.

#include <Data/Serialize.hpp>
#include <Data/Text.hpp>
#include <Data/Text/Lazy.hpp>

namespace tarnik {

namespace Data::Serialize {

template <>
struct Serialize<Data::Text::Text> {
  static P::Put put(const Data::Text::Text& t);
  static G::Get<Data::Text::Text> get();
};

template <>
struct Serialize<Data::Text::Lazy::Text> {
  static P::Put put(const Data::Text::Lazy::Text& t);
  static G::Get<Data::Text::Lazy::Text> get();
};

}  // namespace Data::Serialize

}  // namespace tarnik
