/*
 * Readers that load 4 or 8 bytes as an unsigned integer in the chosen byte order and reinterpret
 * its bits; each is built on first call and returned by value.
 */
#include <Data/Serialize/IEEE754.hpp>

namespace tarnik {

namespace Data::Serialize::IEEE754 {

namespace G = Data::Serialize::Get;
using Data::Word::Word32;
using Data::Word::Word64;

Get<float> getFloat32le() {
  static const Get<float> g = G::detail::fixed<float, 4>(detail::decode<float, Word32, false>);
  return g;
}
Get<float> getFloat32be() {
  // Bytes 3F 80 00 00 decode to 1.0f here; getFloat32le needs them reversed.
  static const Get<float> g = G::detail::fixed<float, 4>(detail::decode<float, Word32, true>);
  return g;
}
Get<double> getFloat64le() {
  static const Get<double> g = G::detail::fixed<double, 8>(detail::decode<double, Word64, false>);
  return g;
}
Get<double> getFloat64be() {
  static const Get<double> g = G::detail::fixed<double, 8>(detail::decode<double, Word64, true>);
  return g;
}

}  // namespace Data::Serialize::IEEE754

}  // namespace tarnik
