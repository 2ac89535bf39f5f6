#pragma once
// The operations that raise on an empty string or a bad index.

#include <Data/CompactStr/Internal.hpp>

namespace tarnik {

namespace Data::CompactStr::Partial {

using Internal::Char;
using Internal::CompactStr;
using Internal::Int;

Char head(const CompactStr& t);
CompactStr tail(const CompactStr& t);
CompactStr init(const CompactStr& t);
Char last(const CompactStr& t);
Char index(const CompactStr& t, Int i);

}  // namespace Data::CompactStr::Partial

}  // namespace tarnik
