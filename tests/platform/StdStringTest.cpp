/*
 * Checks the conversions between std::string and the strict and lazy byte strings and texts,
 * together with their stream output. A shared list of cases is run against all four types through
 * small adapters, which build each value by a route that avoids the conversions under test. Output
 * is judged against what a std::string does on the same stream, including padding, failure and the
 * final stream state. Separate tests cover views, ill-formed UTF-8, and the moment at which a lazy
 * value's pieces are produced.
 */
#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/Text.hpp>
#include <Data/Text/Lazy.hpp>

#include <gtest/gtest.h>

#include <iomanip>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <Control/Exception.hpp>

namespace stdstring_tests {

using namespace tarnik;

namespace BS = Data::ByteString;
namespace BL = Data::ByteString::Lazy;
namespace TS = Data::Text;
namespace TL = Data::Text::Lazy;

// The bytes of a case, in the pieces a lazy value is built of (empty ones
// included); the strict values take them joined.
struct Case {
  std::string name;
  std::vector<std::string> pieces;
  std::string joined() const {
    std::string s;
    for (const auto& p : pieces) s += p;
    return s;
  }
};

// Well-formed UTF-8 in every piece, so that every case is every type's.
std::vector<Case> cases() {
  using namespace std::string_literals;
  // Literals that contain NUL carry the s suffix, because conversion from a plain character
  // pointer would stop at the first NUL.
  std::vector<Case> all = {
      {"empty", {}},
      {"empty pieces", {"", "", ""}},
      {"NUL bytes", {"\0a\0\0b\0"s}},
      {"non-ASCII", {"h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x98\x80"}},
      {"several pieces", {"", "ab", "", "\0"s, "\xc3\xa9", "", "", "\xe2\x82\xac!", ""}},
  };
  // 10^5 bytes in pieces of 1 to 40 groups of 8 bytes, every seventh piece empty.
  Case large{"large", {}};
  // Each group is 8 bytes of complete characters, NUL included, so cutting between groups never
  // splits a character. The total reaches exactly 100000 after 12500 groups, and the inner test on
  // total stops the last piece there.
  const std::string group = "ab\xc3\xa9\0\xe2\x82\xac"s;
  std::size_t total = 0;
  for (int i = 0; total < 100000; ++i) {
    std::string piece;
    if (i % 7 != 3)
      for (int k = 0; k < 1 + i % 40 && total < 100000; ++k, total += group.size()) piece += group;
    large.pieces.push_back(piece);
  }
  all.push_back(large);
  return all;
}

// One type under test: how a case's value is built without the
// conversions under test, and the conversions from a std::string.
struct StrictBytes {
  using Type = BS::ByteString;
  // A slice of a longer string, so that the storage does not start at it.
  static Type make(const Case& c) {
    std::string s = c.joined();
    // For "abc" the packed bytes are "<<abc>>"; dropping 2 and taking 3 leaves "abc" in the middle
    // of the storage.
    return BS::take(static_cast<BS::Int>(s.size()), BS::drop(2, BS::pack("<<" + s + ">>")));
  }
  static Type from(std::string_view s) { return BS::fromStdString(s); }
};

struct LazyBytes {
  using Type = BL::LazyByteString;
  // Each piece deferred, so that writing it produces it.
  static Type make(const Case& c) {
    Type s;
    // Runs from the last piece to the first, since each piece is put in front of what is already
    // built. The index is unsigned, so it is compared with zero before being decremented. With no
    // pieces the default value is returned.
    for (auto i = c.pieces.size(); i-- > 0;) {
      std::string piece = c.pieces[i];
      // The piece is captured by value because the deferred function may run after this loop
      // iteration has ended.
      s = BL::append(Type::delay([piece] { return BL::fromStrict(BS::pack(piece)); }), s);
    }
    return s;
  }
  static Type from(std::string_view s) { return BL::fromStdString(s); }
};

struct StrictText {
  using Type = TS::Text;
  static Type make(const Case& c) {
    std::string s = c.joined();
    // The arguments are start and end offsets, not a start and a length: "abc" is the slice from 2
    // to 5.
    return TS::pack("<<" + s + ">>").sliceBytes(2, 2 + static_cast<TS::Int>(s.size()));
  }
  static Type from(std::string_view s) { return TS::fromStdString(s); }
};

struct LazyText {
  using Type = TL::Text;
  // Built back to front from deferred pieces, as for the lazy bytes. Each piece is packed on its
  // own, so it has to be well-formed UTF-8 by itself.
  static Type make(const Case& c) {
    Type t;
    for (auto i = c.pieces.size(); i-- > 0;) {
      std::string piece = c.pieces[i];
      t = TL::append(Type::delay([piece] { return TL::fromStrict(TS::pack(piece)); }), t);
    }
    return t;
  }
  static Type from(std::string_view s) { return TL::fromStdString(s); }
};

// What a stream of a given capacity holds after an output, and its state:
// the buffer refuses every byte past the capacity.
class Bounded : public std::streambuf {
 public:
  // The put area is exactly room_, and overflow is not overridden, so the inherited one reports
  // failure once the area is full. A capacity of 0 refuses the first byte.
  explicit Bounded(std::size_t capacity) : room_(capacity, '\0') { setp(room_.data(), room_.data() + room_.size()); }
  std::string written() const { return std::string(pbase(), pptr()); }

 private:
  std::string room_;
};

// Returns the accepted bytes along with the stream state, so one comparison covers both. The
// buffer is declared before the stream that points to it and therefore outlives it.
template <class Write>
std::pair<std::string, std::ios_base::iostate> writtenTo(std::size_t capacity, Write write) {
  Bounded buf(capacity);
  std::ostream os(&buf);
  write(os);
  return {buf.written(), os.rdstate()};
}

template <class K>
class StdStringEveryType : public ::testing::Test {};
using Kinds = ::testing::Types<StrictBytes, LazyBytes, StrictText, LazyText>;
// Each TYPED_TEST below is instantiated once per adapter, which it sees as TypeParam.
TYPED_TEST_SUITE(StdStringEveryType, Kinds);

TYPED_TEST(StdStringEveryType, ToStdStringGivesEveryByte) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::string s = toStdString(TypeParam::make(c));  // found by argument-dependent lookup
    EXPECT_EQ(s.size(), c.joined().size());
    EXPECT_EQ(s, c.joined());
  }
}

TYPED_TEST(StdStringEveryType, FromStdStringRoundTrips) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    auto x = TypeParam::from(c.joined());
    // The two values may be divided into chunks differently, so equality has to depend on contents
    // alone.
    EXPECT_TRUE(x == TypeParam::make(c));
    EXPECT_EQ(toStdString(x), c.joined());
    EXPECT_TRUE(TypeParam::from(toStdString(TypeParam::make(c))) == TypeParam::make(c));
  }
}

TYPED_TEST(StdStringEveryType, OutputWritesTheBytesAsAStringWould) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.joined();
    std::ostringstream os, expected;
    os << "[" << TypeParam::make(c) << "]";
    expected << "[" << bytes << "]";
    EXPECT_EQ(os.str(), expected.str());
    // Width, fill and adjustment apply to the whole, then the width is gone.
    for (std::streamsize width : {std::streamsize(0), std::streamsize(3), static_cast<std::streamsize>(bytes.size() + 4)})
      for (auto adjust : {std::ios_base::left, std::ios_base::right}) {
        std::ostringstream padded, padExpected;
        // The trailing 7 shows that the width was used up: were it still set, the 7 would be
        // padded too. For the empty case with width 3 the result is "***7".
        padded << std::setfill('*') << std::setiosflags(adjust) << std::setw(width) << TypeParam::make(c) << 7;
        padExpected << std::setfill('*') << std::setiosflags(adjust) << std::setw(width) << bytes << 7;
        EXPECT_EQ(padded.str(), padExpected.str()) << width;
      }
  }
}

TYPED_TEST(StdStringEveryType, OutputFailsAsAStringWould) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.joined();
    // Capacity size + 1 just fits the value and the full stop. With a width of 8, a shorter value
    // can overflow it through padding alone: the empty case has room for 1 byte but needs 9.
    for (std::size_t capacity : {std::size_t(0), std::size_t(5), bytes.size() + 1}) {
      auto value = TypeParam::make(c);
      EXPECT_EQ(writtenTo(capacity, [&](std::ostream& os) { os << value << "."; }),
                writtenTo(capacity, [&](std::ostream& os) { os << bytes << "."; }))
          << capacity;
      EXPECT_EQ(writtenTo(capacity, [&](std::ostream& os) { os << std::setw(8) << value << "."; }),
                writtenTo(capacity, [&](std::ostream& os) { os << std::setw(8) << bytes << "."; }))
          << capacity;
    }
    std::ostringstream failed;
    // On a stream that has already failed, output must write nothing.
    failed.setstate(std::ios_base::failbit);
    failed << TypeParam::make(c);
    EXPECT_EQ(failed.str(), "");
  }
}

TEST(StdString, ViewIsTheBytesInPlace) {
  using namespace std::string_literals;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    BS::ByteString s = StrictBytes::make(c);
    std::string_view v = BS::view(s);
    EXPECT_EQ(v, c.joined());
    // Equal addresses prove that the view refers to the byte string's own storage, even for a
    // slice that starts inside it, so it is valid only as long as that storage.
    EXPECT_EQ(static_cast<const void*>(v.data()), static_cast<const void*>(s.data()));
  }
  BS::ByteString bytes = BS::pack(std::vector<int>{0xff, 0, 0x80, 0xfe});
  EXPECT_EQ(BS::view(bytes), "\xff\0\x80\xfe"s);
  EXPECT_EQ(BS::view(BS::drop(1, BS::take(3, bytes))), "\0\x80"s);
  EXPECT_EQ(BS::view(BS::empty()).size(), 0u);
}

TEST(StdString, BytesKeepWhatIsNotUtf8) {
  // The length is given explicitly because the third byte is NUL. None of the sequences around it
  // is valid UTF-8, and bytes must pass through unchanged where text would substitute.
  const std::string bytes = std::string("\xff\xfe\x00\xc0\xaf\xed\xa0\x80", 8);
  EXPECT_EQ(BS::unpack(BS::fromStdString(bytes)), (std::vector<BS::Word8>{0xff, 0xfe, 0, 0xc0, 0xaf, 0xed, 0xa0, 0x80}));
  EXPECT_EQ(BS::toStdString(BS::fromStdString(bytes)), bytes);
  EXPECT_EQ(BL::toStdString(BL::fromStdString(bytes)), bytes);
  std::ostringstream os;
  os << BS::fromStdString(bytes) << BL::fromStdString(bytes);
  EXPECT_EQ(os.str(), bytes + bytes);
}

TEST(StdString, TextFromIllFormedUtf8HasReplacementCharacters) {
  const std::string fffd = "\xef\xbf\xbd";
  struct IllFormed {
    std::string in, out;
  };
  // The number of replacements depends on the sequence: a truncated E2 82 gives one, and so does
  // the whole surrogate ED A0 80, but C0 AF gives two and F4 90 80 80 gives four.
  const IllFormed cases[] = {
      {"\xff", fffd},
      {"a\xe2\x82", "a" + fffd},
      {"\xed\xa0\x80z", fffd + "z"},
      {"\xc0\xaf", fffd + fffd},
      {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TS::toStdString(TS::fromStdString(c.in)), c.out) << c.in;
    EXPECT_EQ(TL::toStdString(TL::fromStdString(c.in)), c.out) << c.in;
    EXPECT_EQ(TS::fromStdString(c.in), TS::pack(c.in));
  }
}

// A lazy value's first piece, then a piece that looks at the stream when it
// is produced and raises.
template <class Write>
std::string seenByTheSecondPiece(Write write) {
  std::ostringstream os;
  std::string seen;
  // Captures by reference, which holds because both locals outlive the write call that triggers
  // it. What it records is the stream's content at the moment the second piece is demanded.
  auto raise = [&os, &seen] {
    seen = os.str();
    Control::Exception::throwError("the second piece");
  };
  // The exception has to leave the output operator itself, not merely set a bit in the stream
  // state. The text already written stays.
  EXPECT_THROW(write(os, raise), Control::Exception::ErrorCall);
  EXPECT_EQ(os.str(), "<ab");
  return seen;
}

TEST(StdString, LazyOutputGoesChunkByChunk) {
  EXPECT_EQ(seenByTheSecondPiece([](std::ostream& os, auto raise) {
              // The first chunk is ready and only the tail is deferred. Seeing "<ab" from inside
              // the tail proves that the first chunk was written before the second was asked for.
              // The return after raise() is not reached; it gives the lambda its result type.
              os << "<" << BL::chunk(BS::pack(std::string_view("ab")), BL::LazyByteString::delay([raise] {
                       raise();
                       return BL::empty();
                     }));
            }),
            "<ab");
  EXPECT_EQ(seenByTheSecondPiece([](std::ostream& os, auto raise) {
              os << "<" << TL::chunk(TS::pack("ab"), TL::Text::delay([raise] {
                       raise();
                       return TL::empty();
                     }));
            }),
            "<ab");
}

}  // namespace stdstring_tests
