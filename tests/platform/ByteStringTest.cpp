/*
 * Checks the strict, short and lazy byte strings against literal expectations, comparing storage
 * addresses and owners as well as contents, so an unexpected copy fails even when the bytes are
 * right. Small helpers turn text into byte strings and back, and another lists the chunks of a
 * lazy string, whose boundaries equality ignores. The lazy tests count how many chunks have been
 * produced and how many descriptors are open, so the order of their steps matters: a comparison or
 * a length forces chunks that an earlier check expects to be still pending. The file tests write
 * to the test temp directory and read back from it.
 */
#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/ByteString/Short.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <string>
#include <string_view>
#include <vector>

#include <Control/Exception.hpp>

using namespace tarnik;

namespace BS = Data::ByteString;
namespace BL = Data::ByteString::Lazy;
namespace SB = Data::ByteString::Short;
using BS::ByteString;
using Control::Exception::ErrorCall;
using Data::Int::Int;

namespace {

ByteString bs(std::string_view s) { return BS::pack(s); }
std::string str(const ByteString& s) { return {s.begin(), s.end()}; }

// Keeps the chunk boundaries visible: "ab" then "c" gives two entries, where toStrict would give
// "abc" for any split.
std::vector<std::string> chunkTexts(const BL::LazyByteString& s) {
  std::vector<std::string> out;
  for (const ByteString& c : BL::toChunks(s)) out.push_back(str(c));
  return out;
}

TEST(ByteString, PackAndUnpack) {
  // Packing keeps the low eight bits of an int, so 256 comes back as 0.
  EXPECT_EQ(BS::unpack(BS::pack(std::vector<int>{1, 255, 256})), (std::vector<BS::Word8>{1, 255, 0}));
  EXPECT_EQ(str(bs("abc")), "abc");
  EXPECT_TRUE(BS::null(BS::empty()));
  EXPECT_EQ(BS::length(BS::singleton(7)), 1);
  EXPECT_EQ(BS::singleton(7)[0], 7);
}

TEST(ByteString, SlicesShareTheStorage) {
  ByteString s = bs("hello world");
  struct Case {
    Int n;
    std::string taken, dropped;
  };
  // A count below zero acts as 0 and one past the 11 bytes acts as 11, so taken followed by
  // dropped gives the whole string in all five cases.
  const Case cases[] = {{-3, "", "hello world"}, {0, "", "hello world"}, {5, "hello", " world"},
                        {11, "hello world", ""}, {40, "hello world", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(str(BS::take(c.n, s)), c.taken) << c.n;
    EXPECT_EQ(str(BS::drop(c.n, s)), c.dropped) << c.n;
    auto [front, back] = BS::splitAt(c.n, s);
    EXPECT_EQ(str(front), c.taken);
    EXPECT_EQ(str(back), c.dropped);
  }
  // Equal contents would not reveal a copy, so the addresses are compared: the front starts where
  // s starts, and the rest starts 6 bytes into the same block.
  EXPECT_EQ(BS::take(5, s).data(), s.data());
  EXPECT_EQ(BS::drop(6, s).data(), s.data() + 6);
  EXPECT_TRUE(BS::drop(6, s).storage().owner() == s.storage().owner());
}

TEST(ByteString, JoiningAndCopyingMakeNewStorage) {
  ByteString s = bs("abcdef");
  ByteString joined = BS::append(BS::take(2, s), BS::drop(4, s));
  EXPECT_EQ(str(joined), "abef");
  EXPECT_FALSE(joined.storage().owner() == s.storage().owner());
  // Appending an empty string hands back the other operand's storage, unlike the join above, which
  // has to allocate.
  EXPECT_EQ(BS::append(s, BS::empty()).data(), s.data());
  EXPECT_EQ(str(BS::concat(std::vector<ByteString>{bs("x"), BS::empty(), bs("yz")})), "xyz");
  EXPECT_TRUE(BS::null(BS::concat(std::vector<ByteString>{})));
  ByteString c = BS::copy(BS::drop(2, s));
  EXPECT_EQ(str(c), "cdef");
  EXPECT_FALSE(c.storage().owner() == s.storage().owner());
}

TEST(ByteString, IndexIsChecked) {
  ByteString s = bs("ab");
  EXPECT_EQ(BS::index(s, 1), 'b');
  // Returns the message instead of letting the exception out; a call that fails to throw yields
  // "no error" and shows up as a plain text mismatch.
  auto text = [&](Int i) -> std::string {
    try {
      BS::index(s, i);
    } catch (const ErrorCall& e) {
      return e.what();
    }
    return "no error";
  };
  // With length 2 the last valid index is 1, so 2 is the first one rejected. Negative indexes have
  // a message of their own, without the length.
  EXPECT_EQ(text(2), "index: index too large: 2, length = 2");
  EXPECT_EQ(text(-1), "index: negative index: -1");
}

TEST(ByteString, OrderIsThatOfUnsignedBytes) {
  EXPECT_EQ(bs("abc"), BS::drop(1, bs("xabc")));
  EXPECT_NE(bs("abc"), bs("abd"));
  EXPECT_LT(bs("ab"), bs("abc"));
  EXPECT_LT(BS::empty(), bs("a"));
  // As signed bytes 0x80 would be -128 and sort below 0x7f; the order has to treat it as 128.
  EXPECT_LT(bs("\x7f"), bs("\x80"));
  // The first differing byte decides before length does; length matters only when one string is a
  // prefix of the other.
  EXPECT_GT(bs("b"), bs("abc"));
}

TEST(ByteString, AllFormsHashTheirBytesWithFnv1) {
  using Data::Hashable::hash;
  using Data::Hashable::hashWithSalt;
  // The top bit of the constant is set, so the cast gives a negative Int with the same bits.
  const Int abc = static_cast<Int>(0xd8dcca186bafadcbULL);  // FNV-1 of "abc" from the default salt
  EXPECT_EQ(hash(bs("abc")), abc);
  EXPECT_EQ(hash(BS::drop(1, bs("xabc"))), abc);
  EXPECT_EQ(hash(SB::pack(std::string_view("abc"))), abc);
  // The split after "a" must not show in the hash, so no chunk length or boundary may be mixed in.
  EXPECT_EQ(hash(BL::fromChunks({bs("a"), bs("bc")})), abc);
  // With no bytes to mix in, the salt comes back unchanged.
  EXPECT_EQ(hashWithSalt(5, ByteString()), 5);
  EXPECT_EQ(hashWithSalt(5, BL::empty()), 5);
  EXPECT_EQ(hashWithSalt(5, bs("\xff")), Data::Hashable::hashBytes(5, std::string_view("\xff")));
}

TEST(ShortByteString, HoldsItsBytesInOneArray) {
  // The source is a slice of a three-byte string; the short form must hold just the two bytes of
  // the slice, which the size of its array confirms.
  SB::ShortByteString s = SB::toShort(BS::drop(1, bs("xyz")));
  EXPECT_EQ(SB::length(s), 2);
  EXPECT_EQ(s.unSBS().size(), 2);
  EXPECT_EQ(str(SB::fromShort(s)), "yz");
  EXPECT_EQ(SB::unpack(SB::pack(std::string_view("ab"))), (std::vector<SB::Word8>{'a', 'b'}));
  EXPECT_TRUE(SB::null(SB::empty()));
  EXPECT_EQ(SB::index(s, 0), 'y');
  EXPECT_THROW(SB::index(s, 2), ErrorCall);
}

TEST(ShortByteString, JoinsAndCompares) {
  auto sb = [](std::string_view t) { return SB::pack(t); };
  EXPECT_EQ(SB::append(sb("ab"), sb("c")), sb("abc"));
  EXPECT_EQ(SB::concat(std::vector<SB::ShortByteString>{sb("a"), SB::empty(), sb("bc")}), sb("abc"));
  // These are the UTF-8 forms of U+FFFF and U+10000. Bytes decide at once, 0xEF < 0xF0, whereas
  // UTF-16 units would put the second one first.
  EXPECT_LT(sb("\xEF\xBF\xBF"), sb("\xF0\x90\x80\x80"));
  EXPECT_LT(sb("ab"), sb("abc"));
  // The explicit length keeps the zero byte, which a conversion from a bare literal would take as
  // the terminator.
  EXPECT_LT(SB::empty(), sb(std::string_view("\x00", 1)));
  SB::ShortByteString x = sb("same");
  EXPECT_EQ(x, SB::ShortByteString(x.unSBS()));
}

TEST(LazyByteString, ChunksAreNeverEmpty) {
  // Empty pieces are dropped while building, so a string is null exactly when it has no first
  // chunk, and code walking the chunks can count on a byte in every head.
  BL::LazyByteString s = BL::fromChunks(std::vector<ByteString>{BS::empty(), bs("ab"), BS::empty(), bs("c")});
  EXPECT_EQ(chunkTexts(s), (std::vector<std::string>{"ab", "c"}));
  EXPECT_EQ(BL::length(s), 3);
  EXPECT_FALSE(BL::null(s));
  EXPECT_TRUE(BL::null(BL::fromStrict(BS::empty())));
  EXPECT_TRUE(BL::toChunks(BL::empty()).empty());
  EXPECT_EQ(str(BL::toStrict(s)), "abc");
}

TEST(LazyByteString, ASingleChunkBecomesStrictWithoutACopy) {
  ByteString one = bs("only");
  // Equal addresses show that the lone chunk itself is handed back; joining several chunks needs a
  // new block.
  EXPECT_EQ(BL::toStrict(BL::fromStrict(one)).data(), one.data());
  EXPECT_TRUE(BS::null(BL::toStrict(BL::empty())));
}

TEST(LazyByteString, EqualityAndOrderIgnoreChunking) {
  auto chunks = [](std::vector<std::string> cs) {
    std::vector<ByteString> v;
    for (auto& c : cs) v.push_back(bs(c));
    return BL::fromChunks(v);
  };
  // The boundaries fall after 2 bytes on one side and after 1 on the other, so the comparison has
  // to advance through both lists by the shorter remaining piece, not chunk against chunk.
  EXPECT_EQ(chunks({"ab", "cd"}), chunks({"a", "bcd"}));
  EXPECT_NE(chunks({"ab", "cd"}), chunks({"a", "bc"}));
  EXPECT_LT(chunks({"a", "bc"}), chunks({"abcd"}));
  EXPECT_GT(chunks({"b"}), chunks({"a", "zz"}));
  EXPECT_EQ(BL::empty(), chunks({}));
  EXPECT_EQ(BL::unpack(chunks({"x", "y"})), (std::vector<BL::Word8>{'x', 'y'}));
}

TEST(LazyByteString, ChunksAreProducedOnDemand) {
  int produced = 0;
  // An endless sequence of one-byte chunks.
  std::function<BL::LazyByteString(int)> from = [&](int i) {
    // i is captured by value because the body runs after from has returned; produced and from are
    // captured by reference and must outlive the forcing of the list. The inner from(i + 1) only
    // wraps another delayed cell, so the endless definition does not recurse endlessly.
    return BL::LazyByteString::delay([&, i] {
      ++produced;
      return BL::chunk(BS::singleton(static_cast<BS::Word8>(i)), from(i + 1));
    });
  };
  BL::LazyByteString s = from(0);
  EXPECT_EQ(produced, 0);
  // first() forces one cell. Forcing the tail's first cell as well brings the count to 2 and gives
  // the chunk holding byte 1.
  const BL::Chunk* c = s.first();
  c = c->tail.first();
  EXPECT_EQ(c->head[0], 1);
  EXPECT_EQ(produced, 2);
  // Appending must not force s: the joined list's first cell comes from the strict "a", so the
  // count stays at 2.
  BL::LazyByteString joined = BL::append(BL::fromStrict(bs("a")), s);
  EXPECT_EQ(joined.first()->head[0], 'a');
  EXPECT_EQ(produced, 2);
  // from(1) yields 1, 2, 3 and so on, so the difference shows once the two-byte side has run out.
  // Measuring the lengths first would not end.
  EXPECT_NE(BL::fromStrict(bs("\x01\x02")), from(1));  // stops at the first difference
}

TEST(LazyByteString, AMillionChunksAreWalkedAndFreedWithoutRecursion) {
  BL::LazyByteString s;
  ByteString one = bs("x");
  // Moving s into the tail passes the list along as it grows by one cell at the front. At this
  // depth, one stack frame per chunk in length, append or the destructor could exhaust the stack.
  for (int i = 0; i < 1000000; ++i) s = BL::chunk(one, std::move(s));
  EXPECT_EQ(BL::length(s), 1000000);
  BL::LazyByteString t = BL::append(s, s);
  EXPECT_EQ(BL::length(t), 2000000);
}

}  // namespace

namespace {

TEST(ByteStringText, BytesShowAsCharactersOfTheSameCode) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // "\x80" and "1" are separate literals because the hex escape would otherwise swallow the 1. In
  // the output, \& ends an escape that the next character would extend: \128 before a digit, and
  // \SO before H, which would read as \SOH.
  const Case cases[] = {
      {"", "\"\""},
      {"abc", "\"abc\""},
      {"a\"b\\c\n", "\"a\\\"b\\\\c\\n\""},
      {std::string("\0", 1), "\"\\NUL\""},
      {"\x80" "1", "\"\\128\\&1\""},
      {"\xff", "\"\\255\""},
      {"\x0e" "H", "\"\\SO\\&H\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text::Show::show(BS::pack(c.bytes)), c.text);
    EXPECT_EQ(Text::Show::show(SB::pack(c.bytes)), c.text);
    // Splitting after the first byte puts "\x80" and "1" in different chunks, so the choice of \&
    // has to look across the boundary.
    EXPECT_EQ(Text::Show::show(BL::fromChunks(std::vector<ByteString>{BS::take(1, BS::pack(c.bytes)),
                                                                     BS::drop(1, BS::pack(c.bytes))})),
              c.text);
  }
  std::string out;
  // Precedence 11 puts parentheses around a constructor application, but a quoted string stands
  // alone and gets none.
  Text::Show::showsPrec(11, BS::pack(std::string("x")), out);
  EXPECT_EQ(out, "\"x\"");
  EXPECT_EQ(Text::Show::show(std::vector<ByteString>{BS::pack(std::string("a")), BS::empty()}), "[\"a\",\"\"]");
}

}  // namespace

namespace {

// Relies on Linux's /proc. The directory walk holds a descriptor of its own that is counted too,
// so only differences between two calls mean anything.
int openDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(LazyByteStringFiles, WrittenChunksReadBackLazily) {
  std::string path = ::testing::TempDir() + "lazy_bytestring_file";
  std::vector<ByteString> chunks;
  for (int i = 0; i < 5; ++i)
    chunks.push_back(BS::create(20000, [i](BS::Word8* p) { std::memset(p, 'a' + i, 20000); }));
  BL::LazyByteString written = BL::fromChunks(chunks);
  BL::writeFile(path, written);
  // Taken after the write and before the read, so the one extra descriptor below belongs to the
  // lazy read.
  int before = openDescriptors();
  BL::LazyByteString read = BL::readFile(path);
  EXPECT_EQ(openDescriptors(), before + 1);
  // The first read chunk covers the first written chunk of 20000 bytes and 12704 bytes of the
  // second, so the equality that follows also compares across differing boundaries.
  EXPECT_EQ(read.first()->head.size(), 32704);  // only the first chunk has been read
  // Comparing forces the read to its end, which is what closes the file for the next check;
  // swapping the two would break it.
  EXPECT_EQ(read, written);
  EXPECT_EQ(openDescriptors(), before);  // closed at the end, though `read` is still held
  // Writing again truncates.
  BL::writeFile(path, BL::pack(std::string("short")));
  EXPECT_EQ(str(BL::toStrict(BL::readFile(path))), "short");
  BL::writeFile(path, BL::empty());
  EXPECT_TRUE(BL::null(BL::readFile(path)));
  // An unread rest closes its file when dropped.
  { BL::LazyByteString dropped = BL::readFile(path); }
  EXPECT_EQ(openDescriptors(), before);
  std::filesystem::remove(path);
}

TEST(LazyByteStringFiles, FailuresAreIOErrors) {
  // The parent directory is missing too, so writing fails as well as reading, and does not create
  // the path.
  std::string path = ::testing::TempDir() + "no/such/file";
  try {
    // The file is opened by the call itself, so the error comes from here and not from the first
    // use of the chunks.
    BL::readFile(path);
    FAIL();
  } catch (const Control::Exception::IOError& e) {
    EXPECT_EQ(e.kind(), Control::Exception::IOErrorType::NoSuchThing);
    EXPECT_EQ(std::string(e.what()), path + ": readFile: does not exist (No such file or directory)");
  }
  EXPECT_THROW(BL::writeFile(path, BL::empty()), Control::Exception::IOError);
}

}  // namespace
