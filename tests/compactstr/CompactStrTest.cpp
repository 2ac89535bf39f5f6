/*
 * Checks the public text operations by comparing their results with expected UTF-8 bytes, code
 * points, error texts and call stack positions. Most cases start from one shared sample and turn
 * results back into plain vectors or strings through two small helpers. Where an operation can
 * hand back its argument unchanged, sameStorage tells sharing from an equal copy. Counts and
 * positions are in code points throughout, while the serialized length is in bytes. The last test
 * repeats the cutting and indexing checks against a plain UTF-32 string as the model.
 */
#include <Data/CompactStr.hpp>
#include <Data/CompactStr/Partial.hpp>
#include <Data/CompactStr/Unsafe.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/Errors.hpp"
#include "support/IllFormedUtf8.hpp"

using namespace tarnik;
using namespace Data::CompactStr;

namespace {

using Bytes = std::vector<std::uint8_t>;
// Exposes the stored UTF-8, for cases where comparing characters would hide how they are encoded.
Bytes bytes(const CompactStr& t) { return Data::ByteString::Short::unpack(t.bytes()); }
// Decodes to code points in a string type that gtest can compare with a U"" literal.
std::u32string chars(const CompactStr& t) {
  auto v = Data::List::toVector(toString(t));
  return std::u32string(v.begin(), v.end());
}
// The shared sample has three code points in four bytes, 61 C3 A9 62, so a mix-up of bytes and
// characters changes the result.
const CompactStr aeb = fromString(U"a\u00e9b");

}  // namespace

TEST(CompactStr, ConversionsShareOrCopyAsTheyShould) {
  EXPECT_TRUE(null(fromString(U"")));
  // A lone surrogate has no UTF-8 form and is stored as U+FFFD, which is EF BF BD.
  EXPECT_EQ(bytes(fromString(U"\xD800")), (Bytes{0xEF, 0xBF, 0xBD}));
  // The literal is split because a hex escape takes every hex digit after it: without the break, b
  // would become part of the number.
  EXPECT_EQ(bytes(fromString(U"a\xDFFF" U"b")), (Bytes{0x61, 0xEF, 0xBF, 0xBD, 0x62}));
  // C0 80 is an overlong form of NUL and is refused, while the single byte 00 is accepted. E2 82
  // is refused because the third byte of the sequence is absent.
  EXPECT_FALSE(fromShortByteString(Data::ByteString::Short::pack(Bytes{0xC0, 0x80})));
  EXPECT_TRUE(fromShortByteString(Data::ByteString::Short::pack(Bytes{0x00})));
  EXPECT_FALSE(fromShortByteString(Data::ByteString::Short::pack(Bytes{0xE2, 0x82})));
  auto sbs = Data::ByteString::Short::pack(Bytes{0x61});
  // Validation does not copy: the accepted text keeps the very array it was given.
  EXPECT_TRUE(fromShortByteString(sbs)->sameStorage(CompactStr(sbs)));
  Data::Text::Text text = Data::Text::pack("xa\u00e9by");
  CompactStr whole = fromText(text);
  // A Text that spans its whole array can be taken over without copying.
  EXPECT_TRUE(whole.sameStorage(CompactStr(Data::ByteString::Short::ShortByteString(text.array()))));
  // Dropping x and taking three characters leaves a window of four bytes inside the larger array.
  // The result must hold just those bytes, or equality with the sample would fail.
  CompactStr part = fromText(Data::Text::take(3, Data::Text::drop(1, text)));
  EXPECT_EQ(part, aeb);
  EXPECT_EQ(Data::Text::unpack(toText(aeb)), "a\u00e9b");
  EXPECT_EQ(Data::ByteString::unpack(toByteString(aeb)), bytes(aeb));
  EXPECT_EQ(chars(aeb), U"a\u00e9b");
  // E9 opens a three-byte sequence, but the input ends there, so that one byte becomes one U+FFFD.
  EXPECT_EQ(fromUtf8("a\xE9"), fromString(U"a\uFFFD"));
}

// Plain UTF-8 from outside, and bytes decoded lazily by the transliterating
// encoding, both with one U+FFFD per maximal ill-formed subpart.
TEST(CompactStr, IllFormedBytesAreReplacedPartByPart) {
  // In this mode the decoder substitutes a replacement character where a strict one would raise an
  // error.
  const auto translit = System::IO::Encoding::mkUTF8(System::IO::Encoding::CodingFailureMode::TransliterateCodingFailure);
  for (const auto& c : testsupport::illFormedUtf8()) {
    SCOPED_TRACE(c.name);
    // Both routes are held to the same expected characters, so the direct conversion and the lazy
    // decoder cannot drift apart in how many replacements they make.
    EXPECT_EQ(chars(fromUtf8(c.bytes)), c.asBytes);
    auto decoded = Data::List::toVector(decodeStringShortPrime(translit, Data::ByteString::Short::pack(c.bytes)));
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.asBytes);
  }
  const std::string wellFormed = "a\u00e9\U0001F600";
  // Well-formed input must come through byte for byte.
  EXPECT_EQ(bytes(fromUtf8(wellFormed)), Bytes(wellFormed.begin(), wellFormed.end()));
  EXPECT_TRUE(null(fromUtf8("")));
}

TEST(CompactStr, BuilderEmitsTheBytes) {
  // The lazy result is flattened first, so how the builder splits its output into chunks does not
  // matter.
  auto built = Data::ByteString::Lazy::unpack(Data::ByteString::Builder::toLazyByteString(toBuilder(aeb)));
  EXPECT_EQ(Bytes(built.begin(), built.end()), bytes(aeb));
}

TEST(CompactStr, Instances) {
  // Byte order of UTF-8 agrees with code point order: EF BF BF sorts before F0 90 80 80. UTF-16
  // units would reverse the pair, since U+10000 starts with D800, which is below FFFF.
  CompactStr ffff = fromString(U"\uFFFF"), next = fromString(U"\U00010000");
  EXPECT_TRUE(Data::Ord::opLess(ffff, next));
  EXPECT_TRUE(Data::Ord::opLess(fromString(U"ab"), fromString(U"abc")));
  // The explicit length keeps the NUL; built from the pointer alone, the view would end before it
  // and be empty.
  EXPECT_TRUE(Data::Ord::opLess(fromString(U""), fromString(std::u32string_view(U"\0", 1))));
  CompactStr quoted = fromString(U"say \"hi\" \\ \u00e9");
  // A text is shown exactly as the list of its characters, with the same quoting and escapes.
  EXPECT_EQ(tarnik::Text::Show::show(quoted), tarnik::Text::Show::show(std::vector<char32_t>{U's', U'a', U'y', U' ', U'"', U'h', U'i', U'"', U' ', U'\\', U' ', U'\u00e9'}));
  std::string at11;
  // Precedence 11 puts parentheses around constructor applications, but a string literal needs
  // none. The escape is decimal: E9 is 233.
  tarnik::Text::Show::showsPrec(11, aeb, at11);
  EXPECT_EQ(at11, "\"a\\233b\"");
  // Reading undoes showing, including the escaped quotes, the backslash and é.
  EXPECT_EQ(tarnik::Text::Read::read<CompactStr>(tarnik::Text::Show::show(quoted)), quoted);
  // The hash is that of the underlying bytes under the same salt, so the two types can stand in
  // for each other as keys.
  EXPECT_EQ(Data::Hashable::hashWithSalt(7, aeb), Data::Hashable::hashWithSalt(7, aeb.bytes()));
  EXPECT_EQ(Data::Semigroup::opLessGreater(fromString(U"ab"), fromString(U"c")), fromString(U"abc"));
  EXPECT_TRUE(null(Data::Monoid::mempty<CompactStr>()));
}

TEST(CompactStr, CuttingByCount) {
  // One cut: the count and the two pieces expected, in text order.
  struct Case {
    Int k;
    std::u32string first, second;
  };
  // Counts beyond the length behave like the length, and negative ones like 0. At k = 2 the cut
  // falls after three bytes, since é takes two.
  for (const Case& c : std::vector<Case>{{1, U"a", U"\u00e9b"},
                                         {2, U"a\u00e9", U"b"},
                                         {3, U"a\u00e9b", U""},
                                         {10, U"a\u00e9b", U""},
                                         {0, U"", U"a\u00e9b"},
                                         {-1, U"", U"a\u00e9b"}}) {
    auto [a, b] = splitAt(c.k, aeb);
    EXPECT_EQ(chars(a), c.first) << c.k;
    EXPECT_EQ(chars(b), c.second) << c.k;
  }
  // When one side of a cut is the whole text, that side is the argument itself, not a copy.
  EXPECT_TRUE(splitAt(3, aeb).first.sameStorage(aeb));
  EXPECT_TRUE(splitAt(0, aeb).second.sameStorage(aeb));
  // Here the count measures the second piece from the end, yet the pair stays in text order: k = 1
  // gives "aé" and "b".
  for (const Case& c : std::vector<Case>{{1, U"a\u00e9", U"b"},
                                         {2, U"a", U"\u00e9b"},
                                         {3, U"", U"a\u00e9b"},
                                         {10, U"", U"a\u00e9b"},
                                         {0, U"a\u00e9b", U""}}) {
    auto [a, b] = splitAtEnd(c.k, aeb);
    EXPECT_EQ(chars(a), c.first) << c.k;
    EXPECT_EQ(chars(b), c.second) << c.k;
  }
  EXPECT_TRUE(null(take(-2, aeb)));
  // A negative count drops nothing, so the argument comes back with its storage.
  EXPECT_TRUE(drop(-2, aeb).sameStorage(aeb));
  EXPECT_TRUE(null(takeEnd(0, aeb)));
  EXPECT_TRUE(null(dropEnd(9, aeb)));
}

TEST(CompactStr, PrefixesSuffixesAndBulk) {
  // An empty prefix leaves the text untouched and shared. A prefix equal to the text leaves an
  // empty remainder, which is still a success, unlike the longer prefix after it.
  EXPECT_TRUE(stripPrefix(fromString(U""), aeb)->sameStorage(aeb));
  EXPECT_TRUE(null(*stripPrefix(aeb, aeb)));
  EXPECT_FALSE(stripPrefix(fromString(U"a\u00e9bc"), aeb));
  EXPECT_EQ(chars(*stripPrefix(fromString(U"a"), aeb)), U"\u00e9b");
  EXPECT_EQ(chars(*stripSuffix(fromString(U"b"), aeb)), U"a\u00e9");
  EXPECT_TRUE(isPrefixOf(fromString(U""), fromString(U"")));
  EXPECT_TRUE(isSuffixOf(fromString(U""), aeb));
  // With a single piece no separator is placed, so that piece is returned as it is.
  EXPECT_TRUE(intercalate(fromString(U","), {aeb}).sameStorage(aeb));
  EXPECT_EQ(intercalate(fromString(U""), {aeb, aeb}), concat({aeb, aeb}));
  EXPECT_EQ(chars(intercalate(fromString(U", "), {fromString(U"x"), fromString(U"y")})), U"x, y");
  // The separator goes through the same surrogate replacement as ordinary characters.
  EXPECT_EQ(bytes(intersperse(0xD800, fromString(U"ab"))), (Bytes{0x61, 0xEF, 0xBF, 0xBD, 0x62}));
  // Two separately built texts do not share storage even when equal, which is what gives the check
  // after this one its meaning.
  EXPECT_TRUE(intersperse(U',', fromString(U"\u00e9")).sameStorage(fromString(U"\u00e9")) == false);
  CompactStr e = fromString(U"\u00e9");
  // One character has no gap to fill, so the argument is returned. The test is on characters, not
  // bytes: é is two bytes long.
  EXPECT_TRUE(intersperse(U',', e).sameStorage(e));
  EXPECT_EQ(bytes(intersperse(U',', fromString(U"\u00e9b"))), (Bytes{0xC3, 0xA9, 0x2C, 0x62}));
  // A zero or negative count gives the empty text, as does repeating an empty one.
  EXPECT_TRUE(null(replicate(0, aeb)));
  EXPECT_TRUE(null(replicate(-3, aeb)));
  EXPECT_TRUE(null(replicate(3, fromString(U""))));
  EXPECT_EQ(chars(replicate(3, fromString(U"a\u00e9"))), U"a\u00e9a\u00e9a\u00e9");
  // The sample takes 4 bytes, and 4 times 2^62 is 2^64, which wraps to 0 in 64 bits. The size must
  // therefore be checked before it is used, and the call must raise.
  EXPECT_THROW(replicate(std::int64_t{1} << 62, aeb), Control::Exception::ErrorCall);
  // Characters change places but the bytes inside each keep their order; a bytewise reversal would
  // not be UTF-8.
  EXPECT_EQ(bytes(reverse(fromString(U"a\u00e9\U0001F600"))), (Bytes{0xF0, 0x9F, 0x98, 0x80, 0xC3, 0xA9, 0x61}));
  EXPECT_FALSE(any([](Char) { return true; }, fromString(U"")));
  // Both ends are checked: -1 lies before the text, and 3 equals its length, one past the last
  // valid index.
  EXPECT_FALSE(opBangQuery(aeb, -1));
  EXPECT_FALSE(opBangQuery(aeb, 3));
}

TEST(CompactStr, PartialOperations) {
  EXPECT_EQ(Partial::head(aeb), U'a');
  EXPECT_EQ(Partial::last(aeb), U'b');
  EXPECT_EQ(chars(Partial::tail(aeb)), U"\u00e9b");
  EXPECT_EQ(chars(Partial::init(aeb)), U"a\u00e9");
  // Removing the only character is allowed and leaves an empty text; the error is for a text that
  // had none.
  EXPECT_TRUE(null(Partial::tail(fromString(U"x"))));
  EXPECT_EQ(Partial::index(aeb, 0), U'a');
  // A failing call with the message and the source line its error must report.
  struct Case {
    std::function<void()> call;
    const char* message;
    std::int64_t line;
  };
  CompactStr none;
  // The expected line numbers are those of the raising calls in the library's partial module, so
  // code moved there means updating them here. An index equal to the length fails just like a
  // negative one.
  for (const Case& c : std::vector<Case>{{[&] { Partial::head(none); }, "head: empty CompactStr", 45},
                                         {[&] { Partial::tail(none); }, "tail: empty CompactStr", 57},
                                         {[&] { Partial::init(none); }, "init: empty CompactStr", 69},
                                         {[&] { Partial::last(none); }, "last: empty CompactStr", 82},
                                         {[&] { Partial::index(aeb, 3); }, "index: not within CompactStr", 96},
                                         {[&] { Partial::index(aeb, -1); }, "index: not within CompactStr", 96}}) {
    auto e = testsupport::errorOf(c.call);
    // One side is a std::string, so the comparison is of contents, not of pointers.
    EXPECT_EQ(e.what(), std::string(c.message));
    EXPECT_EQ(e.callStack().at(0).startLine, c.line);
    EXPECT_EQ(e.callStack().at(0).module, "Data.CompactStr.Partial");
  }
}

TEST(CompactStr, FoldsAndSearches) {
  CompactStr t123 = fromString(U"\u0001\u0002\u0003");
  // Subtraction is used because it is not associative, so a fold that grouped from the wrong side
  // gives another number.
  auto minus = [](Int a, Char c) { return a - Int(c); };
  // From the left: 10 - 1 - 2 - 3 = 4, for the strict and the lazy fold alike.
  EXPECT_EQ(foldlPrime(minus, Int{10}, t123), 4);
  EXPECT_EQ(foldl(minus, Data::Lazy::Lazy<Int>(10), t123).force(), 4);
  // From the right: 3 - 10 = -7, then 2 + 7 = 9, then 1 - 9 = -8.
  EXPECT_EQ(foldr([](Char c, const Data::Lazy::Lazy<Int>& acc) { return Int(c) - acc.force(); },
                  Data::Lazy::Lazy<Int>(10), t123),
            -8);
  // A single character is its own result; there is no second one to combine it with.
  EXPECT_EQ(foldr1([](Char c, const Data::Lazy::Lazy<Char>& acc) { return Char(c + acc.force()); },
                   fromString(U"\u0005")),
            U'\u0005');
  CompactStr none;
  EXPECT_EQ(testsupport::errorOf([&] { foldl1([](Char a, Char) { return a; }, none); }).what(),
            std::string("foldl1: empty CompactStr"));
  EXPECT_EQ(testsupport::errorOf([&] { foldl1Prime([](Char a, Char) { return a; }, none); }).callStack().at(0).startLine,
            600);
  EXPECT_EQ(testsupport::errorOf([&] { foldr1([](Char a, const Data::Lazy::Lazy<Char>&) { return a; }, none); }).what(),
            std::string("foldr1: empty CompactStr"));
  // The predicate refuses everything, yet the answer is true because there is no character to
  // refuse.
  EXPECT_TRUE(all([](Char) { return false; }, none));
  // One character of each encoded size, then x. Its index is 4 while its byte offset is 1 + 2 + 3
  // + 4 = 10, so a byte offset returned by mistake shows up.
  CompactStr mixed = fromString(U"a\u00e9\u20ac\U0001F600x");
  EXPECT_EQ(findIndex([](Char c) { return c == U'x'; }, mixed), 4);
  EXPECT_EQ(indexMaybe(mixed, 3), U'\U0001F600');
  EXPECT_FALSE(indexMaybe(mixed, 5));
  // Positions from the end start at 0 for the last character, so 4 is the first of the five and 5
  // is out of range.
  EXPECT_EQ(indexEndMaybe(mixed, 0), U'x');
  EXPECT_EQ(indexEndMaybe(mixed, 4), U'a');
  EXPECT_FALSE(indexEndMaybe(mixed, 5));
  // The right fold stops where f stops demanding.
  std::u32string longText(1'000'000, U'z');
  // The function ignores its lazy accumulator, so the fold can return after one of the million
  // characters. A version that recursed to the end first would risk running out of stack.
  EXPECT_EQ(foldr([](Char c, const Data::Lazy::Lazy<Int>&) { return Int(c); }, Data::Lazy::Lazy<Int>(Int{0}),
                  fromString(longText)),
            Int(U'z'));
}

TEST(CompactStr, SpansSplittingAndCodePoints) {
  auto comma = [](Char c) { return c == U','; };
  // Splits at commas and collects the pieces as plain strings.
  auto pieces = [&](std::u32string s) {
    std::vector<std::u32string> out;
    for (const CompactStr& p : split(comma, fromString(s))) out.push_back(chars(p));
    return out;
  };
  // The number of pieces is one more than the number of commas, so leading, trailing and doubled
  // commas yield empty pieces, and an empty text yields one empty piece, not none.
  EXPECT_EQ(pieces(U"a,b"), (std::vector<std::u32string>{U"a", U"b"}));
  EXPECT_EQ(pieces(U",a,"), (std::vector<std::u32string>{U"", U"a", U""}));
  EXPECT_EQ(pieces(U"a,,b"), (std::vector<std::u32string>{U"a", U"", U"b"}));
  EXPECT_EQ(pieces(U""), (std::vector<std::u32string>{U""}));
  CompactStr plain = fromString(U"abc");
  // Without a separator, the single piece is the argument itself.
  EXPECT_TRUE(Data::List::head(split(comma, plain)).sameStorage(plain));
  EXPECT_TRUE(span([](Char) { return true; }, plain).first.sameStorage(plain));
  // The predicate fails on the first character, so the whole text ends up in the second part and
  // is shared.
  EXPECT_TRUE(span([](Char c) { return c != U'a'; }, plain).second.sameStorage(plain));
  // spanEnd tests from the end and fails at once on c, so the first part is the whole text.
  EXPECT_TRUE(spanEnd([](Char c) { return c != U'c'; }, plain).first.sameStorage(plain));
  auto space = [](Char c) { return c == U' '; };
  EXPECT_EQ(chars(dropAround(space, fromString(U"  x "))), U"x");
  EXPECT_TRUE(dropAround(space, plain) == plain);
  // With nothing but spaces, the trims from both sides meet and must not cross.
  EXPECT_TRUE(null(dropAround(space, fromString(U"   "))));
  EXPECT_EQ(filter([](Char) { return true; }, plain), plain);
  EXPECT_TRUE(null(filter([](Char) { return false; }, plain)));
  EXPECT_EQ(chars(filter([](Char c) { return c != U'c'; }, plain)), U"ab");
  // Dropping four-byte characters between one-byte ones makes the kept bytes move up by more than
  // one place each time.
  EXPECT_EQ(chars(filter([](Char c) { return c != U'\U0001F600'; }, fromString(U"a\U0001F600b\U0001F600c"))), U"abc");
  auto un = uncons(fromString(U"x"));
  EXPECT_EQ(un->first, U'x');
  EXPECT_TRUE(null(un->second));
  auto sn = unsnoc(fromString(U"a\U0001F600"));
  EXPECT_EQ(chars(sn->first), U"a");
  EXPECT_EQ(sn->second, U'\U0001F600');
  // An empty text has no first character, which is reported as an empty optional and not as an
  // error.
  EXPECT_FALSE(uncons(CompactStr()));
  EXPECT_EQ(bytes(cons(U'\u20ac', fromString(U"a"))), (Bytes{0xE2, 0x82, 0xAC, 0x61}));
  EXPECT_EQ(bytes(snoc(fromString(U"a"), U'\u20ac')), (Bytes{0x61, 0xE2, 0x82, 0xAC}));
  // cons replaces a surrogate too; otherwise the stored bytes would no longer be valid UTF-8.
  EXPECT_EQ(bytes(cons(0xD800, fromString(U"a"))), (Bytes{0xEF, 0xBF, 0xBD, 0x61}));
  EXPECT_EQ(cons(U'q', CompactStr()), singleton(U'q'));
}

TEST(CompactStr, SerializedForm) {
  namespace S = Data::ByteSerial;
  // Runs the writer and flattens its lazy output.
  auto bytesOf = [](const S::Put& p) {
    auto v = Data::ByteString::Lazy::unpack(S::runPut(p));
    return Bytes(v.begin(), v.end());
  };
  // The form is an eight-byte big-endian length followed by the bytes, so the empty text is eight
  // zeros.
  EXPECT_EQ(bytesOf(S::put(CompactStr())), Bytes(8, 0));
  // The length counts bytes, 4 here, not the three characters.
  EXPECT_EQ(bytesOf(S::put(aeb)), (Bytes{0, 0, 0, 0, 0, 0, 0, 4, 0x61, 0xC3, 0xA9, 0x62}));
  // Feeds raw bytes to the reader. A failure is the left side; tuple slot 1 of a result holds the
  // bytes consumed and slot 2 the value or message.
  auto run = [](Bytes in) {
    return S::runGetOrFail(S::getter<CompactStr>(), Data::ByteString::Lazy::fromStrict(Data::ByteString::pack(in)));
  };
  auto roundTrip = run(bytesOf(S::put(aeb)));
  ASSERT_TRUE(roundTrip.isRight());
  EXPECT_EQ(std::get<2>(roundTrip.right()), aeb);
  // The prefix reads as -5. A negative length counts as zero: the result is empty, 8 bytes are
  // consumed and the 61 stays unread.
  auto negative = run({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0x61});
  ASSERT_TRUE(negative.isRight());
  EXPECT_TRUE(null(std::get<2>(negative.right())));
  EXPECT_EQ(std::get<1>(negative.right()), 8);
  // Both announced bytes are present, but 28 cannot continue C3, so the failure comes from
  // validation and not from the length.
  auto invalid = run({0, 0, 0, 0, 0, 0, 0, 2, 0xC3, 0x28});
  ASSERT_TRUE(invalid.isLeft());
  EXPECT_EQ(std::get<2>(invalid.left()), "Binary.get(CompactStr): Invalid UTF-8 stream");
  // Four bytes are announced and three follow, so reading stops before validation.
  auto shortInput = run({0, 0, 0, 0, 0, 0, 0, 4, 0x61, 0x62, 0x63});
  ASSERT_TRUE(shortInput.isLeft());
  EXPECT_EQ(std::get<2>(shortInput.left()), "not enough bytes");
  // A char32_t past Unicode is stored as U+FFFD, so what is written reads back.
  const char32_t past[] = {U'a', char32_t{0x110000}, U'b'};
  EXPECT_EQ(fromString(std::u32string_view(past, 3)), fromString(U"a\uFFFDb"));
  // Each way of putting in a character is covered, since one that skipped the replacement would
  // write bytes the validating reader refuses.
  for (const CompactStr& t : {fromString(std::u32string_view(past, 3)), cons(0x110000, aeb), snoc(aeb, 0xFFFFFFFF),
                              intersperse(0x200000, aeb)}) {
    EXPECT_TRUE(isValidUtf8(t));
    auto back = run(bytesOf(S::put(t)));
    ASSERT_TRUE(back.isRight());
    EXPECT_EQ(std::get<2>(back.right()), t);
  }
}

TEST(CompactStr, Lifting) {
  std::string text = Language::Quote::pprint(Language::Quote::lift(aeb));
  EXPECT_NE(text.find("fromString"), std::string::npos) << text;
  // The printed literal holds é itself, unlike show, which writes it as a decimal escape.
  EXPECT_NE(text.find("\"a\u00e9b\""), std::string::npos) << text;
}

TEST(CompactStr, CountsAndPositionsAreCodePoints) {
  // Every cut and position against the code points themselves, over texts of
  // one- to four-byte characters and combining marks.
  for (std::u32string model : {std::u32string(U"e\u0301\U0001F600\u65e5x"), std::u32string(U"\u0301\u0301"),
                               std::u32string(U"\U0001F600\U0001F601\U0001F602"), std::u32string(U"")}) {
    // Combining marks count on their own: the first model has five code points even though e and
    // U+0301 are drawn as one letter.
    CompactStr t = fromString(model);
    Int n = static_cast<Int>(model.size());
    EXPECT_EQ(length(t), n);
    // The range runs one step past both ends, so clamping is checked as well as the real cuts.
    for (Int k = -1; k <= n + 1; ++k) {
      // The clamped count, which keeps the substr calls on the model in range.
      std::size_t front = static_cast<std::size_t>(std::clamp<Int>(k, 0, n));
      EXPECT_EQ(chars(take(k, t)), model.substr(0, front)) << k;
      EXPECT_EQ(chars(drop(k, t)), model.substr(front)) << k;
      EXPECT_EQ(chars(takeEnd(k, t)), model.substr(model.size() - front)) << k;
      EXPECT_EQ(chars(dropEnd(k, t)), model.substr(0, model.size() - front)) << k;
      // Cutting clamps but indexing does not: outside 0 to n - 1 the answer is an empty optional.
      bool inside = k >= 0 && k < n;
      EXPECT_EQ(indexMaybe(t, k), inside ? std::optional<Char>(model[std::size_t(k)]) : std::nullopt) << k;
      EXPECT_EQ(indexEndMaybe(t, k), inside ? std::optional<Char>(model[model.size() - 1 - std::size_t(k)]) : std::nullopt)
          << k;
    }
    for (Int k = 0; k < n; ++k) {
      // Characters may repeat, so the expected position is the first occurrence: in the model of
      // two U+0301, both rounds expect 0.
      Char c = model[std::size_t(k)];
      EXPECT_EQ(findIndex([c](Char x) { return x == c; }, t), static_cast<Int>(model.find(c)));
    }
  }
}
