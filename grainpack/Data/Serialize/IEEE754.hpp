#pragma once
// IEEE-754 values as their exact bit patterns, in either byte order: the
// unsigned-integer writers and readers of the same width, the bits carried
// over unchanged (signed zeros, infinities, NaN payloads and all).

#include <bit>

#include <Data/Serialize/Get.hpp>
#include <Data/Serialize/Put.hpp>

namespace tarnik {

namespace Data::Serialize::IEEE754 {

using Data::Serialize::Get::Get;
using Data::Serialize::Put::Put;

inline Put putFloat32le(float x) { return Data::Serialize::Put::tell(Data::ByteString::Builder::floatLE(x)); }
inline Put putFloat32be(float x) { return Data::Serialize::Put::tell(Data::ByteString::Builder::floatBE(x)); }
inline Put putFloat64le(double x) { return Data::Serialize::Put::tell(Data::ByteString::Builder::doubleLE(x)); }
inline Put putFloat64be(double x) { return Data::Serialize::Put::tell(Data::ByteString::Builder::doubleBE(x)); }

namespace detail {
template <class F, class U, bool big>
F decode(const Data::Word::Word8* p) noexcept {
  return std::bit_cast<F>(big ? Data::ByteSerial::loadBE<U>(p) : Data::ByteSerial::loadLE<U>(p));
}
}  // namespace detail

Get<float> getFloat32le();
Get<float> getFloat32be();
Get<double> getFloat64le();
Get<double> getFloat64be();

}  // namespace Data::Serialize::IEEE754

}  // namespace tarnik
