#pragma once
// Unsigned integer types. Their arithmetic is that of Data.Int.

#include <cstdint>

#include <Data/Int.hpp>

namespace tarnik {

namespace Data::Word {

using Word = std::uint64_t;
using Word8 = std::uint8_t;
using Word16 = std::uint16_t;
using Word32 = std::uint32_t;
using Word64 = std::uint64_t;

}  // namespace Data::Word

}  // namespace tarnik
