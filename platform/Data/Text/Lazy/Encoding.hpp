#pragma once
// Lazy text to and from lazy byte strings, chunk by chunk as a reader
// demands them. A character may be split across byte-string chunks.
//
// Decoding is strict, as for strict text: the chunks before an ill-formed
// sequence are delivered, and reading on to it raises
// `Data::Text::Encoding::UnicodeException`, its offset counted from the
// first byte of the whole byte string.

#include <Data/ByteString/Lazy.hpp>
#include <Data/Text/Encoding.hpp>
#include <Data/Text/Lazy.hpp>

namespace tarnik {

namespace Data::Text::Lazy::Encoding {

using Data::Text::Encoding::UnicodeException;

// One byte-string chunk per text chunk.
Data::ByteString::Lazy::LazyByteString encodeUtf8(const Data::Text::Lazy::Text& t);
Data::Text::Lazy::Text decodeUtf8(const Data::ByteString::Lazy::LazyByteString& bytes);

}  // namespace Data::Text::Lazy::Encoding

}  // namespace tarnik
