// Decimal numbers from outside input: the text reader (read back from what
// it shows), the conversions of what it reads, and the binary reader.
#include <cstdint>
#include <cstring>

#include <Check.hpp>
#include <Reads.hpp>

#include <Data/ByteSerial.hpp>
#include <Data/Scientific.hpp>

using namespace tarnik;
using Data::Scientific::Scientific;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  fuzz::readRoundTrip<Scientific>(s);
  if (auto x = Text::Read::readMaybe<Scientific>(s)) {
    // Refused, never huge: these answer at once whatever the exponent.
    (void)Data::Scientific::toRealFloat<double>(*x);
    (void)Data::Scientific::toBoundedInteger<Data::Int::Int>(*x);
    (void)Data::Scientific::formatScientific(Data::Scientific::FPFormat::Exponent, 3, *x);
    try {
      (void)Data::Scientific::formatScientific(Data::Scientific::FPFormat::Fixed, std::nullopt, *x);
    } catch (const Control::Exception::ErrorCall&) {
    }
  }
  std::vector<std::uint8_t> bytes(data, data + size);
  auto input = Data::ByteString::Lazy::fromStrict(Data::ByteString::pack(bytes));
  auto r = Data::ByteSerial::runGetOrFail(
      Data::ByteSerial::Get<Scientific>{[](Data::ByteSerial::Input& in) { return Data::ByteSerial::Serial<Scientific>::get(in); }},
      input);
  if (r.isRight()) {
    const Scientific& x = std::get<2>(r.right());
    Scientific back = Data::ByteSerial::decode<Scientific>(Data::ByteSerial::encode(x));
    FUZZ_CHECK(back.coefficient() == x.coefficient() && back.base10Exponent() == x.base10Exponent());
  }
  return 0;
}
