// `read` of inclusive-or pairs (plain and functor-level), tagged values and
// fixed points, and the byte reader of inclusive-or pairs: what decodes
// encodes back to the bytes it consumed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <Check.hpp>
#include <Data/ByteSerial.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/Functor/These.hpp>
#include <Data/Maybe.hpp>
#include <Data/Recursor.hpp>
#include <Data/Tagged.hpp>
#include <Data/These.hpp>
#include <Reads.hpp>

using namespace tarnik;
using Data::Int::Int;
using Data::These::These;

namespace {

// Left empty because only the type is used, as the parameter that keeps one Tagged type apart from
// another.
struct Tag {};

// Input that does not decode ends the check quietly, so only accepted encodings are held to the
// round trip. Bytes left over after the value are allowed.
void bytes(const std::uint8_t* data, std::size_t size) {
  namespace BS = Data::ByteSerial;
  using T = These<Int, These<Int, Int>>;
  std::vector<Data::Word::Word8> in(data, data + size);
  auto r = BS::runGetOrFail(BS::getter<T>(), Data::ByteString::Lazy::pack(in));
  if (r.isLeft()) return;
  const auto& [rest, consumed, value] = r.right();
  std::vector<Data::Word::Word8> again = Data::ByteString::Lazy::unpack(BS::encode(value));
  // std::equal takes its length from `again` alone, so the size is compared with `consumed` first;
  // an encoding that came out longer could otherwise be compared past the end of `in`.
  FUZZ_CHECK(static_cast<Int>(again.size()) == consumed);
  FUZZ_CHECK(std::equal(again.begin(), again.end(), in.begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  fuzz::readRoundTrip<These<Int, std::string>>(s);
  fuzz::readRoundTrip<std::vector<These<Int, These<bool, Int>>>>(s);
  fuzz::readRoundTrip<Data::Functor::These::These1<Data::List::List<>, Data::Maybe::Maybe, Int>>(s);
  fuzz::readRoundTrip<Data::Tagged::Tagged<Tag, std::optional<Int>>>(s);
  fuzz::readRoundTrip<Data::Recursor::Fix<Data::Maybe::Maybe>>(s);
  fuzz::readRoundTrip<Data::Recursor::Nu<Data::Maybe::Maybe>>(s);
  // The binary reader runs on the raw bytes whether or not the text reads above accepted anything.
  bytes(data, size);
  return 0;
}
