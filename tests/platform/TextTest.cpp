/*
 * Checks strict texts, which hold UTF-8 bytes but are measured, indexed and compared by code
 * point. Tables of cases cover packing, slicing, splitting, stripping, the quoted text form, and
 * the byte encodings. Two rules recur: input that is no valid character is stored as U+FFFD, so a
 * text holds well-formed UTF-8, and slices share the array of the text they were cut from, which
 * sameByteArray confirms. Packing replaces bad bytes, while decodeUtf8 raises an error with their
 * offset.
 */
#include <Data/Text.hpp>
#include <Data/Text/Encoding.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/IllFormedUtf8.hpp"

using namespace tarnik;

namespace {

using namespace Data::Text;
// Data.Text's type, not the namespace of the text-form modules.
using Data::Text::Text;
using Control::Exception::ErrorCall;
using Data::Primitive::ByteArray::sameByteArray;

// Goes through the iterators, which decode one code point at a time, and so checks a different
// path from unpack, which gives the stored bytes.
std::u32string chars(const Text& t) { return std::u32string(t.begin(), t.end()); }

std::vector<std::string> strings(const std::vector<Text>& ts) {
  std::vector<std::string> out;
  for (const auto& t : ts) out.push_back(unpack(t));
  return out;
}

// Only an ErrorCall is turned into its text; another exception type passes through and fails the
// test. When nothing is thrown the fixed answer "no error" makes the comparison fail visibly.
std::string errorText(auto f) {
  try {
    f();
  } catch (const ErrorCall& e) {
    return e.text();
  }
  return "no error";
}

struct EncodingCase {
  Char c;
  std::string utf8;  // what the text stores
};

TEST(Text, CodePointsRoundTripThroughUtf8) {
  // The cases sit on both sides of each change in encoded length: 7F and 80, 7FF and 800, FFFF and
  // 10000.
  const EncodingCase cases[] = {
      {0x00, std::string(1, '\0')},
      {U'A', "A"},
      {0x7f, "\x7f"},
      {0x80, "\xc2\x80"},
      {0xe9, "\xc3\xa9"},
      {0x7ff, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x20ac, "\xe2\x82\xac"},
      {0xfffd, "\xef\xbf\xbd"},
      {0xffff, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x1f600, "\xf0\x9f\x98\x80"},
      {0x10ffff, "\xf4\x8f\xbf\xbf"},
      // Surrogates and values beyond Unicode are stored as U+FFFD.
      {0xd800, "\xef\xbf\xbd"},
      {0xdbff, "\xef\xbf\xbd"},
      {0xdc00, "\xef\xbf\xbd"},
      {0xdfff, "\xef\xbf\xbd"},
      {0x110000, "\xef\xbf\xbd"},
  };
  for (const auto& [c, utf8] : cases) {
    // The plus sign turns the character into a plain integer, so the stream prints its number in
    // hex.
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << +c);
    Text t = singleton(c);
    EXPECT_EQ(unpack(t), utf8);
    EXPECT_EQ(pack(std::u32string(1, c)), t);
    EXPECT_EQ(pack(utf8), t);
    EXPECT_EQ(length(t), 1);
    // The character the text should really hold; it differs from c only for the replaced values.
    Char stored = (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff ? Char{0xfffd} : c;
    EXPECT_EQ(index(t, 0), stored);
    EXPECT_EQ(chars(pack(unpack(t))), std::u32string(1, stored));
  }
}

TEST(Text, EveryCodePointRoundTrips) {
  std::u32string all;
  // Surrogates are included on purpose. Each becomes one U+FFFD, so the length is still 0x110000
  // and position and code point stay in step in the loop below.
  for (Char c = 0; c <= 0x10ffff; ++c) all.push_back(c);
  Text t = pack(all);
  ASSERT_EQ(length(t), 0x110000);
  Char expected = 0;
  for (Char c : t) {
    Char stored = expected >= 0xd800 && expected <= 0xdfff ? Char{0xfffd} : expected;
    ASSERT_EQ(c, stored) << std::hex << +expected;
    ++expected;
  }
  EXPECT_EQ(pack(unpack(t)), t);
}

// One input for packing with the characters expected from it. The bytes are set from literals
// without a length, so a zero byte would end the case early.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string decoded;
};

TEST(Text, IllFormedUtf8BecomesReplacementCharacters) {
  // The number of replacements depends on the kind of fault. A truncated sequence gives one for
  // the part that was read, so E2 82 becomes a single U+FFFD. A surrogate's three bytes also give
  // one. Overlong forms and values beyond U+10FFFF give one for each byte, so F4 90 80 80 becomes
  // four.
  const DecodeCase cases[] = {
      {"surrogate in three-byte form", "a\xed\xa0\x80z", U"a\ufffdz"},
      {"low surrogate", "\xed\xbf\xbf", U"\ufffd"},
      {"lone continuation byte", "\x80", U"\ufffd"},
      {"byte never used", "\xff\xfe", U"\ufffd\ufffd"},
      {"overlong two-byte form", "\xc0\x80", U"\ufffd\ufffd"},
      {"overlong three-byte form", "\xe0\x80\x80", U"\ufffd\ufffd\ufffd"},
      {"truncated at the end", "x\xe2\x82", U"x\ufffd"},
      {"truncated before ASCII", "\xe2\x82" "A", U"\ufffdA"},
      {"truncated four-byte form", "\xf0\x9f\x98", U"\ufffd"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},
      {"lead byte beyond F4", "\xf5\x80", U"\ufffd\ufffd"},
      {"well-formed replacement character", "\xef\xbf\xbd", U"\ufffd"},
      {"well-formed mixture", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", U"a\u00e9\u20ac\U0001F600"},
  };
  for (const auto& [name, bytes, decoded] : cases) {
    SCOPED_TRACE(name);
    Text t = pack(bytes);
    EXPECT_EQ(chars(t), decoded);
    // Packing the bytes and packing the decoded characters have to end in the same stored text.
    EXPECT_EQ(t, pack(decoded));
  }
}

TEST(Text, StringsOfEveryIllFormedKind) {
  for (const auto& c : testsupport::illFormedUtf8()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chars(pack(c.bytes)), c.asString);
    EXPECT_EQ(fromStdString(c.bytes), pack(c.asString));
  }
}

TEST(Text, LengthAndIndexCountCodePoints) {
  Text t = pack(U"a\u00e9\u20ac\U0001F600z");
  // The characters take 1 + 2 + 3 + 4 + 1 bytes, so 11 bytes hold 5 characters and an index cannot
  // be used as a byte position.
  EXPECT_EQ(t.lengthUtf8(), 11);
  EXPECT_EQ(length(t), 5);
  const Char expected[] = {U'a', 0xe9, 0x20ac, 0x1f600, U'z'};
  for (Int i = 0; i < 5; ++i) EXPECT_EQ(index(t, i), expected[i]);
  // The message gives the index and then the length. An index equal to the length is already out
  // of bounds, and for the empty text so is 0.
  EXPECT_EQ(errorText([&] { index(t, 5); }), "Data.Text.index: index out of bounds (5,5)");
  EXPECT_EQ(errorText([&] { index(t, -1); }), "Data.Text.index: index out of bounds (-1,5)");
  EXPECT_EQ(errorText([] { index(empty(), 0); }), "Data.Text.index: index out of bounds (0,0)");
  EXPECT_EQ(length(empty()), 0);
  EXPECT_TRUE(null(empty()));
  EXPECT_TRUE(null(pack("")));
  EXPECT_FALSE(null(pack(U"\u00e9")));
  // Long enough for the counting loop's runs to matter.
  std::string many;
  for (int i = 0; i < 10000; ++i) many += "x\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  // Each round adds 4 characters in 10 bytes, so 100000 bytes have to count as 40000.
  EXPECT_EQ(length(pack(many)), 40000);
}

TEST(Text, SlicesShareStorage) {
  Text t = pack(U"h\u00e9llo w\u00f6rld");
  auto [left, right] = splitAt(5, t);
  EXPECT_EQ(unpack(left), "h\xc3\xa9llo");
  EXPECT_EQ(unpack(right), " w\xc3\xb6rld");
  EXPECT_TRUE(sameByteArray(left.array(), t.array()));
  EXPECT_TRUE(sameByteArray(right.array(), t.array()));
  EXPECT_EQ(right.offset(), 6);

  Text inner = take(3, drop(2, t));
  EXPECT_EQ(unpack(inner), "llo");
  EXPECT_TRUE(sameByteArray(inner.array(), t.array()));
  EXPECT_EQ(inner.offset(), 3);
  EXPECT_EQ(take(2, inner), pack("ll"));
  EXPECT_EQ(length(drop(1, inner)), 2);

  // Counts are clamped.
  EXPECT_EQ(take(100, t), t);
  EXPECT_TRUE(sameByteArray(take(100, t).array(), t.array()));
  // A negative count acts as 0, and one past the end as the full length.
  EXPECT_EQ(take(-1, t), empty());
  EXPECT_EQ(drop(-1, t), t);
  EXPECT_EQ(drop(100, t), empty());
  EXPECT_EQ(splitAt(0, t).second, t);
}

TEST(Text, BuildingAndJoining) {
  Text ab = pack("ab");
  EXPECT_EQ(append(ab, pack(U"\u00e9")), pack(U"ab\u00e9"));
  // When one side is empty the other is returned with its own array, without copying. The concat
  // at the end of this test does the same when only one part has content.
  EXPECT_TRUE(sameByteArray(append(ab, empty()).array(), ab.array()));
  EXPECT_TRUE(sameByteArray(append(empty(), ab).array(), ab.array()));
  EXPECT_EQ(cons(0x1f600, ab), pack(U"\U0001F600ab"));
  // The surrogate is replaced on this way in as well, so no building function can store one.
  EXPECT_EQ(snoc(ab, 0xd800), pack(U"ab\ufffd"));
  EXPECT_EQ(concat({pack("x"), empty(), pack("yz"), pack(U"\u20ac")}), pack(U"xyz\u20ac"));
  EXPECT_EQ(concat(std::vector<Text>{}), empty());
  std::vector<Text> one{empty(), ab, empty()};
  EXPECT_TRUE(sameByteArray(concat(one).array(), ab.array()));
}

TEST(Text, Replicate) {
  Text ab = pack(U"a\u00e9");
  EXPECT_EQ(replicate(0, ab), empty());
  EXPECT_EQ(replicate(-3, ab), empty());
  EXPECT_EQ(replicate(5, empty()), empty());
  // One copy needs no new storage, so the array is shared. Counts of zero and below give the empty
  // text.
  EXPECT_TRUE(sameByteArray(replicate(1, ab).array(), ab.array()));
  EXPECT_EQ(replicate(3, ab), pack(U"a\u00e9a\u00e9a\u00e9"));
  EXPECT_EQ(replicate(3, singleton(0xd800)), pack(U"\ufffd\ufffd\ufffd"));
  Text many = replicate(1000, pack("xyz"));
  EXPECT_EQ(length(many), 3000);
  // The text has 3000 characters, so dropping 2997 leaves exactly the last copy.
  EXPECT_EQ(drop(2997, many), pack("xyz"));
}

TEST(Text, ReplicateChecksTheByteSizeForOverflow) {
  const Int kMax = std::numeric_limits<Int>::max();
  // 2^62 copies of two bytes is 2^63 bytes: one more than fits.
  const std::pair<Int, Text> cases[] = {{Int{1} << 62, pack("ab")}, {kMax / 3 + 1, pack(U"\u20ac")}, {kMax, pack("ab")}};
  for (const auto& [n, t] : cases) {
    try {
      replicate(n, t);
      ADD_FAILURE() << n;
    } catch (const ErrorCall& e) {
      EXPECT_EQ(e.text(), "overflow");
      // The call stack must hold a single entry, and it names the module of the text functions.
      ASSERT_EQ(e.callStack().size(), 1u);
      EXPECT_EQ(e.callStack()[0].module, "Data.Text");
    }
  }
}

TEST(Text, ComparisonIsByCodePoint) {
  // Each pair is in ascending order. A prefix sorts before the longer text, and U+FFFF sorts
  // before U+10000, which an order by UTF-16 units would reverse.
  const std::pair<std::u32string, std::u32string> ascending[] = {
      {U"", U"a"},
      {U"a", U"b"},
      {U"ab", U"b"},
      {U"a", U"ab"},
      {U"z", U"\u00e9"},
      {U"\u00ff", U"\u0100"},
      {U"\uffff", U"\U00010000"},
      {U"\ufffc", U"\U0010FFFF"},
  };
  for (const auto& [a, b] : ascending) {
    EXPECT_LT(pack(a), pack(b));
    EXPECT_GT(pack(b), pack(a));
    EXPECT_NE(pack(a), pack(b));
  }
  // Equal content compares equal whatever the storage.
  EXPECT_EQ(drop(1, pack("xab")), pack("ab"));
  EXPECT_EQ(pack("ab") <=> take(2, pack("abc")), std::strong_ordering::equal);
}

TEST(Text, HashesItsUtf8BytesWithFnv1) {
  using Data::Hashable::hash;
  using Data::Hashable::hashWithSalt;
  // FNV-1 of "abc" from the default salt.
  EXPECT_EQ(hash(pack("abc")), static_cast<Int>(0xd8dcca186bafadcbULL));
  // Equal texts must hash equally, so the skipped "x" in the shared array may not count.
  EXPECT_EQ(hash(drop(1, pack("xabc"))), hash(pack("abc")));
  EXPECT_EQ(hashWithSalt(42, empty()), 42);
  EXPECT_EQ(hashWithSalt(7, pack(U"\u00e9\U0001F600")),
            Data::Hashable::hashBytes(7, std::string_view("\xc3\xa9\xf0\x9f\x98\x80")));
}

TEST(Text, Lines) {
  // A newline ends a line and does not start another, so "a\n" is one line and "\n" is one empty
  // line. Only the newline is removed: in the last case the \r stays with "a", and the second
  // newline in a row gives an empty line.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\nb\n\n", {"a\r", "b", ""}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(strings(lines(pack(text))), expected) << text;
}

TEST(Text, Words) {
  // Runs of white space count as one separator, and white space at either end gives no empty word,
  // so a text of nothing else has no words. The no-break space and the wide spaces separate too.
  const std::pair<std::u32string, std::vector<std::string>> cases[] = {
      {U"  x\tyy\n\nz  ", {"x", "yy", "z"}},
      {U"", {}},
      {U" \t\n\r\v\f", {}},
      {U"one", {"one"}},
      {U"a\u00a0b\u3000c\u2003d", {"a", "b", "c", "d"}},
      // Not white space: next line, line separator, zero-width space.
      {U"a\u0085b\u2028c\u200bd", {"a\xc2\x85" "b\xe2\x80\xa8" "c\xe2\x80\x8b" "d"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(strings(words(pack(text))), expected);
}

TEST(Text, Splitting) {
  const Text nl = pack("\n");
  // An empty text still gives one piece, unlike lines, which gives none. In general there is one
  // piece more than there are delimiters, so "a\nb\n" ends in an empty one.
  EXPECT_EQ(strings(splitOn(nl, empty())), (std::vector<std::string>{""}));
  EXPECT_EQ(strings(splitOn(nl, pack("a\nb\n"))), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(strings(splitOn(nl, pack("\n\n"))), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(strings(splitOn(pack(","), pack("a,,b"))), (std::vector<std::string>{"a", "", "b"}));
  // The delimiter is found at 1, 4 and 6. That leaves "x", "y", the empty piece between the last
  // two matches and the empty piece after the end.
  EXPECT_EQ(strings(splitOn(pack("ab"), pack("xabyabab"))), (std::vector<std::string>{"x", "y", "", ""}));
  EXPECT_EQ(strings(splitOn(pack(U"\u00e9"), pack(U"a\u00e9b\u00e9"))), (std::vector<std::string>{"a", "b", ""}));
  // An empty delimiter would match everywhere without moving forward, so it is an error.
  EXPECT_EQ(errorText([] { splitOn(empty(), pack("a")); }), "Data.Text.splitOn: empty delimiter");

  auto comma = [](Char c) { return c == U','; };
  EXPECT_EQ(strings(split(comma, empty())), (std::vector<std::string>{""}));
  EXPECT_EQ(strings(split(comma, pack(",a,,b,"))), (std::vector<std::string>{"", "a", "", "b", ""}));
  auto parts = split([](Char c) { return c == 0x20ac; }, pack(U"x\u20acy"));
  EXPECT_EQ(strings(parts), (std::vector<std::string>{"x", "y"}));
  Text whole = pack(U"x\u20acy");
  // With no match the single piece is the whole text.
  EXPECT_EQ(split(comma, whole)[0], whole);
}

TEST(Text, Stripping) {
  // Only the ends are stripped, so the space inside "a b" stays. The next-line character U+0085 is
  // not white space here, just as for words.
  const std::pair<std::u32string, std::u32string> cases[] = {
      {U"  a b \n", U"a b"},
      {U"\u3000\u00a0x\u2000", U"x"},
      {U" \t ", U""},
      {U"", U""},
      {U"\u00e9 ", U"\u00e9"},
      {U"\u0085x\u0085", U"\u0085x\u0085"},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(strip(pack(text)), pack(stripped));
  EXPECT_EQ(stripStart(pack(U" a ")), pack(U"a "));
  EXPECT_EQ(stripEnd(pack(U" a ")), pack(U" a"));
  Text t = pack(U" \u00e9t\u00e9 ");
  // Stripping moves the two ends of the slice and copies nothing.
  EXPECT_TRUE(sameByteArray(strip(t).array(), t.array()));
}

TEST(Text, PredicateSlices) {
  auto isA = [](Char c) { return c == U'a'; };
  Text t = pack(U"aab\u00e9a");
  EXPECT_EQ(span(isA, t), std::make_pair(pack("aa"), pack(U"b\u00e9a")));
  // Stops in front of the first character that matches, which then begins the second part.
  EXPECT_EQ(break_([](Char c) { return c == 0xe9; }, t), std::make_pair(pack("aab"), pack(U"\u00e9a")));
  EXPECT_EQ(takeWhile(isA, t), pack("aa"));
  EXPECT_EQ(dropWhile(isA, t), pack(U"b\u00e9a"));
  EXPECT_EQ(dropWhileEnd(isA, t), pack(U"aab\u00e9"));
  EXPECT_EQ(dropWhileEnd(isA, pack("aaa")), empty());
  EXPECT_EQ(takeWhile(isA, empty()), empty());
}

TEST(Text, TextFormIsTheQuotedLiteral) {
  // In the case with \x01 the digit 2 can follow \SOH directly, but the 3 after \233 needs \& or
  // it would read as \2333. The surrogate is shown as 65533, the number of the U+FFFD that was
  // stored.
  const std::pair<std::u32string, std::string> cases[] = {
      {U"", "\"\""},
      {U"ab", "\"ab\""},
      {U"a\"b\\c\n", "\"a\\\"b\\\\c\\n\""},
      {U"\u00e9\U0001F600", "\"\\233\\128512\""},
      {U"\x01" U"2\u00e9" U"3", "\"\\SOH2\\233\\&3\""},
      {U"\xd800", "\"\\65533\""},
  };
  for (const auto& [chars, shown] : cases) EXPECT_EQ(::tarnik::Text::Show::show(pack(chars)), shown);
  EXPECT_EQ(::tarnik::Text::Show::show(std::vector<Data::Text::Text>{pack("a"), empty()}), "[\"a\",\"\"]");
  std::string out;
  ::tarnik::Text::Show::showsPrec(11, pack("x"), out);
  // A quoted literal needs no parentheses, even at precedence 11.
  EXPECT_EQ(out, "\"x\"");
}

TEST(Text, ReadingTakesBackTheTextForm) {
  // The last text tests a control character followed by a capital H: \SO next to H would read back
  // as \SOH, so the text form has to keep them apart.
  for (const auto& chars : {std::u32string(U""), std::u32string(U"ab"), std::u32string(U"a\"b\\c\n\t"),
                            std::u32string(U"\u00e9\U0001F600"), std::u32string(U"\x01" U"2\u00e9" U"3"),
                            std::u32string(U"\x7f" U"\x0e" U"H")}) {
    Text t = pack(chars);
    EXPECT_EQ(::tarnik::Text::Read::read<Text>(::tarnik::Text::Show::show(t)), t);
  }
  // Spaces and parentheses around the literal are skipped, and those inside the quotes are kept.
  EXPECT_EQ(::tarnik::Text::Read::read<Text>("  ( (\"x y\") ) "), pack("x y"));
  // A surrogate escape reads as U+FFFD.
  EXPECT_EQ(::tarnik::Text::Read::read<Text>("\"a\\55296\""), pack(U"a\ufffd"));
  EXPECT_EQ(::tarnik::Text::Read::readMaybe<Text>("ab"), std::nullopt);
  EXPECT_EQ(::tarnik::Text::Read::readMaybe<Text>("\"ab"), std::nullopt);
  EXPECT_EQ(::tarnik::Text::Read::read<std::vector<Text>>(" [\"a\", \"\"]"), (std::vector<Text>{pack("a"), empty()}));
  auto parses = ::tarnik::Text::Read::reads<Text>("\"a\" rest");
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].first, pack("a"));
  // The unread input is handed back as it is, with its leading space.
  EXPECT_EQ(parses[0].second, " rest");
}

Data::ByteString::ByteString bytesOf(const std::string& s) { return Data::ByteString::pack(s); }

TEST(Text, Utf8EncodingRoundTrips) {
  namespace E = Data::Text::Encoding;
  EXPECT_EQ(E::encodeUtf8(pack(U"\u00e9\U0001F600")), bytesOf("\xc3\xa9\xf0\x9f\x98\x80"));
  EXPECT_EQ(E::encodeUtf8(empty()), Data::ByteString::empty());
  EXPECT_EQ(E::decodeUtf8(Data::ByteString::empty()), empty());
  std::u32string all;
  // Steps of 7 keep the text short while still reaching each encoded length. The surrogates it
  // hits are already U+FFFD once packed, so the encoded bytes are well-formed and decodeUtf8
  // accepts them.
  for (Char c = 0; c <= 0x10ffff; c += 7) all.push_back(c);
  Text t = pack(all);
  EXPECT_EQ(E::decodeUtf8(E::encodeUtf8(t)), t);
  // Each byte stands for the code point of the same number, so this input cannot be ill-formed:
  // 0x80 becomes U+0080.
  EXPECT_EQ(E::decodeLatin1(bytesOf("A\xe9\xff\x80")), pack(U"A\u00e9\u00ff\u0080"));
}

TEST(Text, DecodingIllFormedUtf8Raises) {
  const std::pair<std::string, Int> cases[] = {
      {"\xff", 0},
      {"a\xed\xa0\x80", 1},  // a surrogate
      {"ab\xc3", 2},           // cut off by the end
      {"\xc0\x80", 0},        // overlong
      {"\xf4\x90\x80\x80", 0},
      {"\xe2\x28\xa1", 0},
      {"0123456789abcdef\x80", 16},
      {"\xc3\xa9\xc3", 2},
  };
  for (const auto& [bytes, offset] : cases) {
    try {
      Data::Text::Encoding::decodeUtf8(bytesOf(bytes));
      ADD_FAILURE() << offset;
    } catch (const Data::Text::Encoding::UnicodeException& e) {
      EXPECT_EQ(e.offset(), offset);
      EXPECT_EQ(std::string(e.what()), "Data.Text.Encoding.decodeUtf8: invalid UTF-8 at byte offset " + std::to_string(offset));
    }
  }
}

}  // namespace
