// Byte layouts of IDX data and label files, read and written, their
// failures, block reading, chunked and hostile input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/ByteSerial.hpp>
#include <Data/IDX.hpp>

#include "Support.hpp"

using namespace tarnik;
using namespace tarnik::Data::IDX;
using namespace idx_test;
namespace BS = Data::ByteSerial;
namespace LBS = Data::ByteString::Lazy;
namespace I = Data::IDX::Internal;
using Bytes = std::vector<std::uint8_t>;
using T = IDXContentType;

namespace {

LBS::LazyByteString lazy(const Bytes& b) { return LBS::pack(b); }

// The same bytes, one chunk per byte.
LBS::LazyByteString byteChunks(const Bytes& b) {
  // With one byte per chunk, every size and every element wider than a byte crosses chunk
  // boundaries.
  std::vector<Data::ByteString::ByteString> cs;
  for (auto x : b) cs.push_back(Data::ByteString::pack(Bytes{x}));
  return LBS::fromChunks(std::move(cs));
}

// Encoding is lazy, and unpack demands all the bytes, so an element that cannot be written throws
// from here.
Bytes encoded(const IDXData& d) { return LBS::unpack(encodeIDX(d)); }

// "value <show>" or "fail <message> @<consumed>", for one run.
std::string outcome(const LBS::LazyByteString& s) {
  // Both sides of the result hold the consumed count at position 1 and the message or value at
  // position 2. Keeping the count in the text lets the tables check where reading stopped as well
  // as what was read.
  auto r = BS::runGetOrFail(BS::getter<IDXData>(), s);
  if (r.isLeft()) return "fail " + std::get<2>(r.left()) + " @" + std::to_string(std::get<1>(r.left()));
  return "value " + Text::Show::show(std::get<2>(r.right())) + " @" + std::to_string(std::get<1>(r.right()));
}

}  // namespace

TEST(IdxFormat, ReadsDataFiles) {
  struct Case {
    Bytes bytes;
    std::string expected;
  };
  // The count after '@' is 4 header bytes, 4 per dimension, then the elements: 4 + 4 + 3 = 11 in
  // the first row. Sizes and elements are big-endian, and sizes are signed. 0x9C40 is 40000
  // unsigned, so as a short it reads 40000 - 65536 = -25536. Sizes -1 and -1 multiply to 1, so one
  // element is read.
  const std::vector<Case> cases = {
      {{0, 0, 8, 1, 0, 0, 0, 3, 1, 2, 3}, "value IDXInts IDXUnsignedByte [3] [1,2,3] @11"},
      // Reserved bytes are not examined.
      {{0xFF, 0xFF, 8, 1, 0, 0, 0, 3, 1, 2, 3}, "value IDXInts IDXUnsignedByte [3] [1,2,3] @11"},
      // No dimensions: one element.
      {{0, 0, 0x0C, 0, 0, 0, 0, 0x2A}, "value IDXInts IDXInt [] [42] @8"},
      {{0, 0, 8, 1, 0, 0, 0, 0, 7}, "value IDXInts IDXUnsignedByte [0] [] @8"},
      {{0, 0, 8, 1, 0xFF, 0xFF, 0xFF, 0xFF, 7}, "value IDXInts IDXUnsignedByte [-1] [] @8"},
      {{0, 0, 8, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7}, "value IDXInts IDXUnsignedByte [-1,-1] [7] @13"},
      {{0, 0, 8, 1, 0, 0, 0, 1, 0xFF}, "value IDXInts IDXUnsignedByte [1] [255] @9"},
      {{0, 0, 9, 1, 0, 0, 0, 2, 0xFF, 0x7F}, "value IDXInts IDXSignedByte [2] [-1,127] @10"},
      {{0, 0, 0x0B, 1, 0, 0, 0, 2, 0x9C, 0x40, 0x7F, 0xFF}, "value IDXInts IDXShort [2] [-25536,32767] @12"},
      {{0, 0, 0x0C, 1, 0, 0, 0, 2, 0x80, 0, 0, 0, 0, 0, 1, 0}, "value IDXInts IDXInt [2] [-2147483648,256] @16"},
      {{0, 0, 0x0D, 1, 0, 0, 0, 1, 0x3D, 0xCC, 0xCC, 0xCD}, "value IDXDoubles IDXFloat [1] [0.10000000149011612] @12"},
      {{0, 0, 0x0D, 1, 0, 0, 0, 2, 0x7F, 0x80, 0, 0, 0xFF, 0xC0, 0, 0}, "value IDXDoubles IDXFloat [2] [Infinity,NaN] @16"},
      {{0, 0, 0x0E, 1, 0, 0, 0, 1, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, "value IDXDoubles IDXDouble [1] [1.5] @16"},
      // Bytes after the last element stay unconsumed.
      {{0, 0, 8, 1, 0, 0, 0, 1, 5, 6}, "value IDXInts IDXUnsignedByte [1] [5] @9"},
      // A count of 256 dimensions was written as 0: one element, taken from
      // the first size's bytes.
      {{0, 0, 8, 0, 0, 0, 0, 1}, "value IDXInts IDXUnsignedByte [] [0] @5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(lazy(c.bytes)), c.expected);
    // How the input is cut into chunks must change neither the value nor the consumed count.
    EXPECT_EQ(outcome(byteChunks(c.bytes)), c.expected) << "one byte per chunk";
  }
}

TEST(IdxFormat, ReportsReadFailures) {
  struct Case {
    Bytes bytes;
    std::string expected;
  };
  // An item that is cut short is not counted as consumed. Two shorts announced over three bytes
  // stop at 8 + 2 = 10, and a double with seven of its eight bytes stops at 8, right after the
  // header.
  const std::vector<Case> cases = {
      {{}, "fail not enough bytes @0"},
      {{0}, "fail not enough bytes @1"},
      {{0, 0}, "fail not enough bytes @2"},
      {{0, 0, 8}, "fail not enough bytes @3"},
      // The type byte is consumed; nothing after it is read.
      {{0, 0, 10}, "fail Unrecognized IDX content type: 10 @3"},
      {{0, 0, 0, 1}, "fail Unrecognized IDX content type: 0 @3"},
      {{0, 0, 7}, "fail Unrecognized IDX content type: 7 @3"},
      {{0, 0, 15}, "fail Unrecognized IDX content type: 15 @3"},
      {{0, 0, 255}, "fail Unrecognized IDX content type: 255 @3"},
      {{0, 0, 8, 1, 0, 0, 0}, "fail not enough bytes @4"},
      // One element short; the whole elements before it are consumed.
      {{0, 0, 8, 1, 0, 0, 0, 3, 1, 2}, "fail not enough bytes @10"},
      {{0, 0, 0x0B, 1, 0, 0, 0, 2, 0, 1, 0}, "fail not enough bytes @10"},
      {{0, 0, 0x0E, 1, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7}, "fail not enough bytes @8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(lazy(c.bytes)), c.expected);
    EXPECT_EQ(outcome(byteChunks(c.bytes)), c.expected) << "one byte per chunk";
    // decodeIDX reports the same failures as an empty result, without message or position.
    EXPECT_FALSE(decodeIDX(lazy(c.bytes)).has_value());
  }
}

TEST(IdxFormat, WritesDataFiles) {
  struct Case {
    IDXData value;
    Bytes expected;
  };
  // The largest single is about 3.4e38 and the smallest nonzero one about 1.4e-45, so these two
  // overflow and underflow when narrowed.
  const double big = 1e300, tiny = 1e-50;
  const std::vector<Case> cases = {
      {intData(T::IDXUnsignedByte, {3}, {1, 2, 3}), {0, 0, 8, 1, 0, 0, 0, 3, 1, 2, 3}},
      {intData(T::IDXUnsignedByte, {2}, {0, 255}), {0, 0, 8, 1, 0, 0, 0, 2, 0, 0xFF}},
      {intData(T::IDXSignedByte, {2}, {-128, 127}), {0, 0, 9, 1, 0, 0, 0, 2, 0x80, 0x7F}},
      {intData(T::IDXShort, {2}, {-32768, 32767}), {0, 0, 0x0B, 1, 0, 0, 0, 2, 0x80, 0, 0x7F, 0xFF}},
      {intData(T::IDXInt, {2}, {-2147483648, 2147483647}),
       {0, 0, 0x0C, 1, 0, 0, 0, 2, 0x80, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}},
      {intData(T::IDXInt, {}, {42}), {0, 0, 0x0C, 0, 0, 0, 0, 0x2A}},
      // The element count is the reader's: the wrapping product of the
      // dimensions, none when it is not positive (here 2^64, which wraps to 0).
      {intData(T::IDXUnsignedByte, {65536, 65536, 65536, 65536}, {}),
       {0, 0, 8, 4, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}},
      {doubleData(T::IDXFloat, {1}, {0.1}), {0, 0, 0x0D, 1, 0, 0, 0, 1, 0x3D, 0xCC, 0xCC, 0xCD}},
      // Past the single range: infinities and zeros of the sign, as IEEE
      // rounding gives.
      {doubleData(T::IDXFloat, {4}, {big, -big, tiny, -tiny}),
       {0, 0, 0x0D, 1, 0, 0, 0, 4, 0x7F, 0x80, 0, 0, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0}},
      {doubleData(T::IDXDouble, {1}, {-0.0}), {0, 0, 0x0E, 1, 0, 0, 0, 1, 0x80, 0, 0, 0, 0, 0, 0, 0}},
      // A pairing the reader never builds is written as it stands when it
      // has no element.
      {intData(T::IDXFloat, {0}, {}), {0, 0, 0x0D, 1, 0, 0, 0, 0}},
      {doubleData(T::IDXInt, {2, 0}, {}), {0, 0, 0x0C, 2, 0, 0, 0, 2, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text::Show::show(c.value));
    EXPECT_EQ(encoded(c.value), c.expected);
    // Only integer values under an integer content type are compared after a round trip. A float
    // such as 0.1 loses precision, and the empty pairings at the end of the table come back as the
    // other variant. The comparison relies on the integer types being ordered before IDXFloat.
    if (c.value.value.index() == 0 && idxType(c.value) <= T::IDXInt) {
      auto back = decodeIDX(encodeIDX(c.value));
      ASSERT_TRUE(back);
      EXPECT_TRUE(*back == c.value);
    }
  }
  // Reserved bytes are written as zeros whatever was read.
  auto d = decodeIDX(lazy({0xFF, 0xFF, 8, 1, 0, 0, 0, 1, 9}));
  // The assertion stops the test here, because dereferencing an empty result below would be
  // undefined.
  ASSERT_TRUE(d);
  EXPECT_EQ(encoded(*d), (Bytes{0, 0, 8, 1, 0, 0, 0, 1, 9}));
}

// What a file cannot hold is an error naming it, never bytes that read back
// as something else or not at all. The header's faults are raised when the
// writer is made, the elements' when the bytes reach them, before their
// first byte.
TEST(IdxFormat, RefusesWhatTheFileCannotHold) {
  struct Case {
    IDXData value;
    std::string message;
    bool whenMade;  // raised by encodeIDX itself, not when the bytes are read
  };
  // 256 ones multiply to 1, which agrees with the single element given, so the number of
  // dimensions is the only fault in that row.
  std::vector<Int> dims256(256, 1);
  // Each message names the value, its index and the limits, and the text is compared exactly.
  // 4294967298 is 2^32 + 2, which cut to 32 bits would pass for a size of 2. In the last row both
  // the content type and the count are wrong, and the content type is the one reported.
  const std::vector<Case> cases = {
      {intData(T::IDXShort, {1}, {40000}),
       "Data.IDX: element 40000 (index 0) does not fit IDXShort, which holds -32768 to 32767", false},
      {intData(T::IDXShort, {2}, {1, -32769}),
       "Data.IDX: element -32769 (index 1) does not fit IDXShort, which holds -32768 to 32767", false},
      {intData(T::IDXUnsignedByte, {2}, {256, 0}),
       "Data.IDX: element 256 (index 0) does not fit IDXUnsignedByte, which holds 0 to 255", false},
      {intData(T::IDXUnsignedByte, {2}, {0, -1}),
       "Data.IDX: element -1 (index 1) does not fit IDXUnsignedByte, which holds 0 to 255", false},
      {intData(T::IDXSignedByte, {2}, {-128, 128}),
       "Data.IDX: element 128 (index 1) does not fit IDXSignedByte, which holds -128 to 127", false},
      {intData(T::IDXInt, {1}, {2147483648}),
       "Data.IDX: element 2147483648 (index 0) does not fit IDXInt, which holds -2147483648 to 2147483647", false},
      {intData(T::IDXUnsignedByte, {2, 2}, {1, 2, 3}),
       "Data.IDX: dimensions [2,2] call for 4 elements, the value holds 3", false},
      {doubleData(T::IDXDouble, {2}, {1, 2, 3}), "Data.IDX: dimensions [2] call for 2 elements, the value holds 3",
       false},
      {intData(T::IDXInt, {}, {}), "Data.IDX: dimensions [] call for 1 element, the value holds 0", false},
      {intData(T::IDXUnsignedByte, dims256, {5}), "Data.IDX: 256 dimensions, more than the 255 a file holds", true},
      // A size outside the signed 32 bits it is read as.
      {intData(T::IDXUnsignedByte, {0x100000002, 1}, {}),
       "Data.IDX: dimension 4294967298 (index 0) does not fit a signed 32-bit size, which holds -2147483648 to "
       "2147483647",
       true},
      {intData(T::IDXUnsignedByte, {1, 2147483648}, {}),
       "Data.IDX: dimension 2147483648 (index 1) does not fit a signed 32-bit size, which holds -2147483648 to "
       "2147483647",
       true},
      {intData(T::IDXUnsignedByte, {1, -2147483649}, {}),
       "Data.IDX: dimension -2147483649 (index 1) does not fit a signed 32-bit size, which holds -2147483648 to "
       "2147483647",
       true},
      // Negative sizes with an element count their product does not give:
      // none when it is not positive, the product when it is.
      {intData(T::IDXInt, {-1}, {5}), "Data.IDX: dimensions [-1] call for 0 elements, the value holds 1", false},
      {intData(T::IDXUnsignedByte, {-3, 4}, {1, 2}),
       "Data.IDX: dimensions [-3,4] call for 0 elements, the value holds 2", false},
      {intData(T::IDXUnsignedByte, {-1, -1}, {}), "Data.IDX: dimensions [-1,-1] call for 1 element, the value holds 0",
       false},
      {doubleData(T::IDXDouble, {-2, -3}, {1, 2, 3, 4, 5}),
       "Data.IDX: dimensions [-2,-3] call for 6 elements, the value holds 5", false},
      // A content type the variant cannot write comes first.
      {intData(T::IDXFloat, {2}, {1}), "IDX.putIntegral IDXFloat", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Tells the two stages apart: it stays false when encodeIDX itself throws and turns true when
    // the error waits for unpack.
    bool made = false;
    try {
      LBS::LazyByteString s = encodeIDX(c.value);
      made = true;
      (void)LBS::unpack(s);
      // ADD_FAILURE records the failure and goes on, so one row that does not throw leaves the
      // remaining rows checked.
      ADD_FAILURE() << "no error";
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_EQ(e.text(), c.message);
      EXPECT_EQ(made, !c.whenMade);
    }
    // checkWritable throws at the call for every row, whether encodeIDX would report the fault at
    // once or only when its bytes are read.
    EXPECT_THROW(I::checkWritable(c.value), Control::Exception::ErrorCall);
  }
  // The element writer alone.
  EXPECT_EQ(LBS::unpack(BS::runPut(I::putIntegral(T::IDXUnsignedByte, 255))), Bytes{0xFF});
  // Used alone, putIntegral checks its value as soon as it is called. It has no position to
  // report, so the message says index 0.
  try {
    (void)I::putIntegral(T::IDXUnsignedByte, 300);
    ADD_FAILURE() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_EQ(e.text(), "Data.IDX: element 300 (index 0) does not fit IDXUnsignedByte, which holds 0 to 255");
  }
  // Labels.
  for (auto [labels, message] : std::vector<std::pair<std::vector<Int>, std::string>>{
           {{1, 256, 7}, "Data.IDX: label 256 (index 1) does not fit an unsigned byte, which holds 0 to 255"},
           {{-1}, "Data.IDX: label -1 (index 0) does not fit an unsigned byte, which holds 0 to 255"}}) {
    // Labels are checked when the encoder is called: the result is never unpacked here, and the
    // error must still appear. Data elements differ, as they are checked only when the bytes are
    // demanded.
    try {
      (void)encodeIDXLabels({ints(labels)});
      ADD_FAILURE() << "no error";
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_EQ(e.text(), message);
    }
  }
}

// Whatever the reader reads writes back to the bytes it was read from
// (reserved bytes as zeros), negative sizes included.
TEST(IdxFormat, WhatIsReadWritesBackAsItWas) {
  // Every row starts with two zero bytes, since other reserved values would not survive the trip.
  // In the last row the product is -2^31 * (2^31 - 1) * 2 = -2^63 + 2^32, which still fits 64 bits
  // and is negative, so no element follows.
  const std::vector<Bytes> files = {
      {0, 0, 8, 1, 0, 0, 0, 3, 1, 2, 3},
      {0, 0, 0x0C, 0, 0, 0, 0, 0x2A},
      {0, 0, 8, 1, 0, 0, 0, 0},
      {0, 0, 0x0E, 2, 0, 0, 0, 3, 0, 0, 0, 0},
      // -1: no element.
      {0, 0, 8, 1, 0xFF, 0xFF, 0xFF, 0xFF},
      // -1 twice: one element.
      {0, 0, 8, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7},
      // -2 and -3: six elements; -2 and 3: none.
      {0, 0, 9, 2, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0x80, 0xFF, 0, 1, 2, 0x7F},
      {0, 0, 0x0B, 2, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 3},
      {0, 0, 0x0D, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3D, 0xCC, 0xCC, 0xCD},
      // The extremes of a size: -2^31 alone, and beside 2^31 - 1 and 2.
      {0, 0, 0x0C, 1, 0x80, 0, 0, 0},
      {0, 0, 0x0C, 3, 0x80, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2},
  };
  for (const Bytes& b : files) {
    // If the row fails, the trace shows how the reader understood these bytes.
    SCOPED_TRACE(outcome(lazy(b)));
    auto d = decodeIDX(lazy(b));
    ASSERT_TRUE(d);
    EXPECT_EQ(encoded(*d), b);
    // The check before writing must accept everything the reader can produce, negative sizes
    // included; otherwise a file could be read but not saved again.
    EXPECT_NO_THROW(I::checkWritable(*d));
  }
}

// 255 dimensions are the most a file holds.
TEST(IdxFormat, WritesTwoHundredFiftyFiveDimensions) {
  // All sizes are 1, so the product is 1 and a single element is enough.
  std::vector<Int> dims(255, 1);
  Bytes c = encoded(intData(T::IDXUnsignedByte, dims, {5}));
  // 4 header bytes, 1020 bytes of sizes and 1 element make 1025.
  ASSERT_EQ(c.size(), 4u + 4 * 255 + 1);
  // The dimension count is one unsigned byte, so 255 must not turn negative on the way back.
  EXPECT_EQ(c[3], 255);
  auto back = decodeIDX(lazy(c));
  ASSERT_TRUE(back);
  EXPECT_EQ(Data::Raduda::Unboxed::length(idxDimensions(*back)), 255);
  EXPECT_EQ(Text::Show::show(idxIntContent(*back)), "[5]");
  // The last byte is the only element; without it the header still promises one, and the decode
  // has to fail.
  c.pop_back();
  EXPECT_FALSE(decodeIDX(lazy(c)));
}

TEST(IdxFormat, WriterFailuresSurfaceAtTheFirstElement) {
  // Nothing is raised until the bytes are consumed.
  LBS::LazyByteString s = encodeIDX(intData(T::IDXFloat, {1}, {7}));
  // The encodeIDX call above stands outside the try block, so an error raised while the writer is
  // made would escape and fail the test.
  try {
    (void)LBS::unpack(s);
    FAIL() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "IDX.putIntegral IDXFloat");
    // Asserted before the first entry is taken, since indexing an empty stack would be undefined.
    ASSERT_EQ(e.callStack().size(), 1u);
    const auto& loc = e.callStack()[0];
    EXPECT_EQ(loc.function, "error");
    EXPECT_EQ(loc.package, "digitfile-0.1.0-3f9c2a7e");
    EXPECT_EQ(loc.module, "Data.IDX.Internal");
    EXPECT_EQ(loc.file, "src/Data/IDX/Internal");
    // The location is part of the error's observable contents, so a change to any of these numbers
    // in the library has to be made here too.
    EXPECT_EQ(std::vector<Int>({loc.startLine, loc.startColumn, loc.endLine, loc.endColumn}),
              std::vector<Int>({238, 33, 238, 38}));
  }
  EXPECT_THROW((void)LBS::unpack(encodeIDX(intData(T::IDXDouble, {1}, {7}))), Control::Exception::ErrorCall);
  // The two variants fail differently: integers under a floating type raise ErrorCall, while
  // doubles under an integer type raise PatternMatchFail. Code that catches only one of them
  // misses the other.
  try {
    (void)LBS::unpack(encodeIDX(doubleData(T::IDXInt, {1}, {1.0})));
    FAIL() << "no error";
  } catch (const Control::Exception::PatternMatchFail& e) {
    EXPECT_STREQ(e.what(), "src/Data/IDX/Internal:(242,1)-(243,71)|function putReal");
  }
  // The single-element writers.
  EXPECT_EQ(LBS::unpack(BS::runPut(I::putIntegral(T::IDXShort, -1))), (Bytes{0xFF, 0xFF}));
  EXPECT_EQ(LBS::unpack(BS::runPut(I::putReal(T::IDXDouble, 1.5))), (Bytes{0x3F, 0xF8, 0, 0, 0, 0, 0, 0}));
  // Called directly, these writers reject the content type at once, without waiting for runPut.
  EXPECT_THROW((void)I::putIntegral(T::IDXFloat, 1), Control::Exception::ErrorCall);
  EXPECT_THROW((void)I::putReal(T::IDXUnsignedByte, 1), Control::Exception::PatternMatchFail);
}

TEST(IdxFormat, ContentTypesAndLists) {
  // The codes are not contiguous: 0x0A is missing between IDXSignedByte and IDXShort, so a code
  // cannot be computed from a type's position in the list.
  const std::vector<std::pair<T, std::uint8_t>> table = {
      {T::IDXUnsignedByte, 0x08}, {T::IDXSignedByte, 0x09}, {T::IDXShort, 0x0B},
      {T::IDXInt, 0x0C},          {T::IDXFloat, 0x0D},      {T::IDXDouble, 0x0E}};
  for (auto [t, b] : table) {
    EXPECT_EQ(LBS::unpack(BS::encode(t)), Bytes{b});
    EXPECT_EQ(BS::decode<T>(lazy({b})), t);
  }
  // A list is an 8-byte big-endian count followed by its items, so an empty one is eight zero
  // bytes.
  EXPECT_EQ(LBS::unpack(BS::runPut(BS::putList(std::vector<T>{}))), Bytes(8, 0));
  EXPECT_EQ(LBS::unpack(BS::runPut(BS::putList(std::vector<T>{T::IDXDouble}))), (Bytes{0, 0, 0, 0, 0, 0, 0, 1, 0x0E}));
  // 8 bytes for the count of 2, 8 for the empty label set (four zeros and a count of 0) and 9 for
  // the set holding 3 make 25 in all.
  Bytes two = LBS::unpack(BS::runPut(BS::putList(std::vector<IDXLabels>{{ints({})}, {ints({3})}})));
  EXPECT_EQ(two, (Bytes{0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3}));
}

TEST(IdxFormat, LabelFiles) {
  EXPECT_EQ(LBS::unpack(encodeIDXLabels({ints({})})), Bytes(8, 0));
  // Four zero bytes, a 4-byte big-endian count, then one byte per label.
  EXPECT_EQ(LBS::unpack(encodeIDXLabels({ints({1, 255, 0})})), (Bytes{0, 0, 0, 0, 0, 0, 0, 3, 1, 0xFF, 0}));
  struct Case {
    Bytes bytes;
    std::string expected;  // the labels, or "absent"
  };
  // The first four bytes are skipped whatever they hold, so the second row reads like the first.
  // The count is signed: 0x80000000 is -2^31 and gives no labels. Bytes after the last label are
  // ignored, but a missing label makes the whole result absent.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 7}, "[1,0,7]"},
      {{0, 0, 8, 1, 0, 0, 0, 3, 1, 0, 7}, "[1,0,7]"},
      {{0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 9}, "[255]"},
      {Bytes(8, 0), "[]"},
      {Bytes(7, 0), "absent"},
      {{0, 0, 0, 0, 0x80, 0, 0, 0}, "[]"},
      {{0, 0, 0, 0, 0, 0, 0, 3, 1, 0}, "absent"},
      // 2^31 - 1 labels announced, two present.
      {{0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 1, 2}, "absent"},
  };
  for (const auto& c : cases) {
    for (const auto& s : {lazy(c.bytes), byteChunks(c.bytes)}) {
      auto l = decodeIDXLabels(s);
      EXPECT_EQ(l ? Text::Show::show(l->labels) : "absent", c.expected);
    }
  }
}

TEST(IdxFormat, ReadsInBlocksOfFiveHundred) {
  struct Case {
    Int n;
    std::vector<Int> blocks;
  };
  // Up to 500 elements are asked for in one call, with zero and negative counts passed on
  // unchanged. Above that the remainder comes first and full blocks follow: 1234 gives 234, 500,
  // 500. An exact multiple still starts with its remainder, so 1000 gives 0, 500, 500.
  const std::vector<Case> cases = {
      {0, {0}}, {-3, {-3}}, {1, {1}}, {500, {500}}, {501, {1, 500}}, {1000, {0, 500, 500}}, {1234, {234, 500, 500}}};
  for (const auto& c : cases) {
    std::vector<Int> seen;
    Bytes b;
    // The bytes repeat every 256 positions, which does not divide 500, so blocks joined in the
    // wrong order would give wrong values.
    for (Int i = 0; i < std::max<Int>(c.n, 0); ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
    BS::Input in(lazy(b));
    auto block = [&seen](Int m, BS::Input& inp) {
      seen.push_back(m);
      std::vector<Int> xs;
      for (Int i = 0; i < m; ++i) xs.push_back(BS::getWord8(inp));
      return ints(xs);
    };
    IntArray xs = I::readContent<Int>(block, I::blockSize, c.n, in);
    EXPECT_EQ(seen, c.blocks) << c.n;
    ASSERT_EQ(Data::Raduda::Unboxed::length(xs), std::max<Int>(c.n, 0));
    for (Int i = 0; i < Data::Raduda::Unboxed::length(xs); ++i)
      ASSERT_EQ(Data::Raduda::Unboxed::toSpan(xs)[static_cast<std::size_t>(i)], (i * 7) & 0xFF);
  }
  BS::Input in(lazy({1, 2}));
  // This reader takes nothing from the input, so the exception below comes from the block size of
  // 0 and not from running out of bytes.
  auto none = [](Int, BS::Input&) { return ints({}); };
  EXPECT_THROW((void)I::readContent<Int>(none, 0, 2, in), Control::Exception::ArithException);
}

// A reader that is not of a fixed width goes element by element through the
// blocks; the result is the same as the fixed-width path's.
TEST(IdxFormat, GeneralElementReadersAgreeWithFixedOnes) {
  // 2468 bytes serve both halves of the test: 1234 shorts of two bytes or 617 floats of four.
  Bytes b;
  for (int i = 0; i < 2 * 1234; ++i) b.push_back(static_cast<std::uint8_t>(i * 31));
  // The lambda does the same work as I::getInt16 but is another type, so it is not recognised as a
  // fixed-width reader and takes the general path.
  auto general = [](BS::Input& in) { return I::getInt16(in); };
  for (const auto& s : {lazy(b), byteChunks(b)}) {
    // Each Input keeps its own position, so both paths start from the first byte of the same
    // string.
    BS::Input in1(s), in2(s);
    IDXData x = I::buildIntResult(1234, T::IDXShort, ints({1234}), general, in1);
    IDXData y = I::buildIntResult(1234, T::IDXShort, ints({1234}), I::getInt16, in2);
    EXPECT_TRUE(x == y);
    // Equal values are not enough: a path that read ahead would leave the following reader at the
    // wrong place.
    EXPECT_EQ(in1.consumed(), in2.consumed());
    BS::Input in3(s), in4(s);
    auto generalFloat = [](BS::Input& in) { return I::getFloat(in); };
    IDXData z = I::buildDoubleResult(617, T::IDXFloat, ints({617}), generalFloat, in3);
    IDXData w = I::buildDoubleResult(617, T::IDXFloat, ints({617}), I::getFloat, in4);
    EXPECT_EQ(encoded(z), encoded(w));  // by bit pattern: some elements are NaNs
  }
}

TEST(IdxFormat, HostileHeadersCostNoMemoryTheFileDoesNotHold) {
  // Dimensions whose product is 2^40, 2^62 or wraps, over a few real elements.
  struct Case {
    std::uint8_t type;
    std::vector<std::uint32_t> dims;
    std::string expected;
  };
  // The header takes 4 + 4 * 2 = 12 bytes, so with 1000 bytes of content the reader stops at 1012,
  // or at 1016 with three sizes. (2^31 - 1)^3 overflows too, but wraps to the positive 2^62 + 3 *
  // 2^31 - 1, so it still asks for elements and fails.
  const std::vector<Case> cases = {
      {0x08, {1u << 20, 1u << 20}, "fail not enough bytes @1012"},
      {0x0E, {1u << 20, 1u << 20}, "fail not enough bytes @1012"},
      {0x0C, {1u << 31, 1u << 31}, "fail not enough bytes @1012"},  // (-2^31)^2 = 2^62
      {0x08, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}, "fail not enough bytes @1016"},
      // 2^64 wraps to 0, 2^63 to -2^63: no element is read.
      {0x08, {1u << 16, 1u << 16, 1u << 16, 1u << 16}, "value"},
      {0x08, {1u << 21, 1u << 21, 1u << 21}, "value"},
  };
  for (const auto& c : cases) {
    Bytes b = {0, 0, c.type, static_cast<std::uint8_t>(c.dims.size())};
    // Sizes are appended from the highest byte down, the big-endian order the reader expects.
    for (auto d : c.dims)
      for (int k = 3; k >= 0; --k) b.push_back(static_cast<std::uint8_t>(d >> (8 * k)));
    // 1000 is a multiple of 1, 4 and 8, so at each of these element widths the content is used up
    // exactly before the failure.
    b.resize(b.size() + 1000, 1);
    std::string r = outcome(lazy(b));
    // Only the beginning is compared, as the rows marked "value" leave out the dimensions and the
    // count.
    EXPECT_EQ(r.substr(0, c.expected.size()), c.expected);
    if (c.expected == "value") {
      // The pattern is the end of the dimension list followed by an empty element list, which
      // proves that none of the 1000 bytes was taken as an element.
      EXPECT_NE(r.find("] [] @"), std::string::npos) << r;
    }
  }
}

TEST(IdxFormat, ReadsAMillionElementsAcrossChunks) {
  const Int n = 1000000;
  Bytes b = {0, 0, 0x0B, 1};
  for (int k = 3; k >= 0; --k) b.push_back(static_cast<std::uint8_t>(n >> (8 * k)));
  for (Int i = 0; i < n; ++i) {
    // The values run from -500000 to 2499997 and are cut to 16 bits, so both signs occur. The
    // first is -500000 + 8 * 65536 = 24288.
    auto v = static_cast<std::uint16_t>(i * 3 - 500000);
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
  }
  // Odd chunk sizes put elements across chunk boundaries.
  std::vector<Data::ByteString::ByteString> cs;
  // Elements start at even offsets, so the first boundary, at 4097, falls inside the element that
  // starts at 4096. The min keeps the last, shorter chunk within the data.
  for (std::size_t i = 0; i < b.size(); i += 4097)
    cs.push_back(Data::ByteString::pack(Bytes(b.begin() + static_cast<long>(i),
                                              b.begin() + static_cast<long>(std::min(b.size(), i + 4097)))));
  auto d = decodeIDX(LBS::fromChunks(std::move(cs)));
  ASSERT_TRUE(d);
  auto xs = Data::Raduda::Unboxed::toSpan(idxIntContent(*d));
  ASSERT_EQ(static_cast<Int>(xs.size()), n);
  // The cast to a signed 16-bit value wraps just as the unsigned cast did when the bytes were
  // built.
  for (Int i = 0; i < n; ++i) ASSERT_EQ(xs[static_cast<std::size_t>(i)], static_cast<std::int16_t>(i * 3 - 500000));
  // Writing the million elements again must give the input byte for byte, though it arrived in
  // chunks of another size.
  EXPECT_EQ(LBS::unpack(encodeIDX(*d)), b);
}
