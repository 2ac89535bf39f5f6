// IDX data and label files from outside input: decoded whole and one byte
// per chunk (the same outcome either way), re-encoded to the bytes that were
// read, and cut into items.
#include <cstdint>
#include <optional>
#include <vector>

#include <Check.hpp>

#include <Control/Exception.hpp>
#include <Data/ByteSerial.hpp>
#include <Data/IDX.hpp>

using namespace tarnik;
namespace BS = Data::ByteSerial;
namespace LBS = Data::ByteString::Lazy;
namespace IDX = Data::IDX;

namespace {

LBS::LazyByteString byteChunks(const std::vector<std::uint8_t>& b) {
  std::vector<Data::ByteString::ByteString> cs;
  for (auto x : b) cs.push_back(Data::ByteString::pack(std::vector<std::uint8_t>{x}));
  return LBS::fromChunks(std::move(cs));
}

// Items and labelled items raise only the array library's errors. A first
// dimension of 2^31 - 1 over empty items is a list of that many: only its
// start is walked.
template <class L>
void cut(const L& items) {
  try {
    for (const auto& item : Data::List::take(1000, items)) (void)item;
  } catch (const Control::Exception::ErrorCall&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  LBS::LazyByteString whole = LBS::pack(bytes);

  auto r = BS::runGetOrFail(BS::getter<IDX::IDXData>(), whole);
  auto chunked = BS::runGetOrFail(BS::getter<IDX::IDXData>(), byteChunks(bytes));
  FUZZ_CHECK(r.isLeft() == chunked.isLeft());
  if (r.isLeft()) {
    FUZZ_CHECK(std::get<1>(r.left()) == std::get<1>(chunked.left()));
    FUZZ_CHECK(std::get<2>(r.left()) == std::get<2>(chunked.left()));
    FUZZ_CHECK(!IDX::decodeIDX(whole));
  } else {
    const IDX::IDXData& d = std::get<2>(r.right());
    auto consumed = static_cast<std::size_t>(std::get<1>(r.right()));
    FUZZ_CHECK(consumed == static_cast<std::size_t>(std::get<1>(chunked.right())));
    // What was read writes back as it was, the reserved bytes as zeros;
    // a signalling single-precision NaN comes back quiet.
    std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + static_cast<long>(consumed));
    expected[0] = expected[1] = 0;
    bool nan = false;
    if (IDX::idxType(d) == IDX::IDXContentType::IDXFloat)
      for (double x : Data::Raduda::Unboxed::toSpan(IDX::idxDoubleContent(d))) nan = nan || x != x;
    if (!nan) {
      FUZZ_CHECK(LBS::unpack(IDX::encodeIDX(d)) == expected);
      FUZZ_CHECK(LBS::unpack(IDX::encodeIDX(std::get<2>(chunked.right()))) == expected);
    } else {
      FUZZ_CHECK(IDX::encodeIDX(d) == IDX::encodeIDX(std::get<2>(chunked.right())));
    }
    cut(IDX::partitionedIntData(d));
    cut(IDX::partitionedDoubleData(d));
  }

  auto l = IDX::decodeIDXLabels(whole);
  auto lc = IDX::decodeIDXLabels(byteChunks(bytes));
  FUZZ_CHECK(l.has_value() == lc.has_value());
  if (l) {
    FUZZ_CHECK(l->labels == lc->labels);
    auto back = IDX::decodeIDXLabels(IDX::encodeIDXLabels(*l));
    FUZZ_CHECK(back && back->labels == l->labels);
    if (!r.isLeft()) {
      try {
        if (auto pairs = IDX::labeledIntData(*l, std::get<2>(r.right()))) cut(*pairs);
      } catch (const Control::Exception::ErrorCall&) {
      }
    }
  }
  return 0;
}
