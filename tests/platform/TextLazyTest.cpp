/*
 * Checks lazy texts, which are sequences of strict chunks computed on demand, together with their
 * UTF-8 encoding and decoding. Most tests build the same content with different chunk borders and
 * expect equal results, because the borders must not show in comparison, hashing or the text form.
 * Others use deferred texts with a counter, a flag or a thrown error to pin down the moment at
 * which a part is computed. Two helpers build texts and byte strings from given pieces, and a
 * third lists the chunks that result.
 */
#include <Data/Text/Lazy.hpp>
#include <Data/Text/Lazy/Builder.hpp>
#include <Data/Text/Lazy/Encoding.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "support/IllFormedUtf8.hpp"

using namespace tarnik;

namespace L = Data::Text::Lazy;
namespace S = Data::Text;

namespace {

std::vector<std::string> chunkStrings(const L::Text& t) {
  std::vector<std::string> out;
  for (const auto& c : L::chunks(t)) out.push_back(S::unpack(c));
  return out;
}

// Empty strings are handed on as empty texts, which lets the tests check that they vanish from the
// result.
L::Text fromStrings(std::vector<std::string> cs) {
  std::vector<S::Text> texts;
  for (const auto& c : cs) texts.push_back(S::pack(c));
  return L::fromChunks(texts);
}

TEST(TextLazy, ChunksAreNeverEmpty) {
  EXPECT_TRUE(L::null(L::empty()));
  EXPECT_EQ(chunkStrings(L::empty()), std::vector<std::string>{});
  EXPECT_TRUE(L::null(L::fromStrict(S::empty())));
  EXPECT_TRUE(L::null(L::pack("")));
  L::Text t = fromStrings({"", "ab", "", "\xc3\xa9", ""});
  // Of the five pieces only the two with content remain; the empty ones at the start, middle and
  // end leave no chunk behind.
  EXPECT_EQ(chunkStrings(t), (std::vector<std::string>{"ab", "\xc3\xa9"}));
  EXPECT_EQ(L::toChunks(t).size(), 2u);
  EXPECT_EQ(L::toStrict(t), S::pack(U"ab\u00e9"));
  EXPECT_EQ(L::unpack(t), "ab\xc3\xa9");
  EXPECT_EQ(L::length(t), 3);
  EXPECT_FALSE(L::null(t));
  EXPECT_EQ(L::chunk(S::empty(), t), t);
}

TEST(TextLazy, PackReplacesSurrogates) {
  EXPECT_EQ(L::unpack(L::pack(U"a\xd800z")), "a\xef\xbf\xbdz");
  EXPECT_EQ(L::unpack(L::pack("a\xed\xa0\x80z")), "a\xef\xbf\xbdz");
}

TEST(TextLazy, StringsOfEveryIllFormedKindAsStrictText) {
  for (const auto& c : testsupport::illFormedUtf8()) {
    SCOPED_TRACE(c.name);
    const S::Text expected = S::pack(c.asString);
    EXPECT_EQ(L::toStrict(L::pack(c.bytes)), expected);
    EXPECT_EQ(L::toStrict(L::fromStdString(c.bytes)), expected);
    EXPECT_EQ(L::toStrict(Data::Text::Lazy::Builder::toLazyText(Data::Text::Lazy::Builder::fromString(c.bytes))), expected);
  }
}

TEST(TextLazy, EqualityAndOrderIgnoreChunking) {
  EXPECT_EQ(fromStrings({"ab", "c"}), fromStrings({"a", "bc"}));
  EXPECT_EQ(fromStrings({"abc"}), L::pack("abc"));
  EXPECT_EQ(L::empty(), fromStrings({"", ""}));
  // The first chunks "a" and "ab" differ in length, so the comparison has to run on into the next
  // chunk: "abc" against "abd".
  EXPECT_LT(fromStrings({"a", "bc"}), fromStrings({"ab", "d"}));
  EXPECT_LT(fromStrings({"ab"}), fromStrings({"a", "b", "c"}));
  EXPECT_GT(fromStrings({"b"}), fromStrings({"a", "zzz"}));
  // This is code point order, which UTF-8 bytes share (EF before F0). Comparing UTF-16 units would
  // turn it round, since U+10000 starts with a surrogate below FFFF.
  EXPECT_LT(L::pack(U"\uffff"), L::pack(U"\U00010000"));
  EXPECT_NE(L::pack("ab"), L::pack("abc"));
  EXPECT_LT(L::empty(), L::pack("a"));
}

TEST(TextLazy, HashesLikeTheStrictTextOfItsBytes) {
  using Data::Hashable::hash;
  EXPECT_EQ(hash(fromStrings({"a", "bc"})), hash(S::pack("abc")));
  EXPECT_EQ(hash(fromStrings({"ab", "c"})), hash(S::pack("abc")));
  // With no bytes to mix in, the salt comes back unchanged.
  EXPECT_EQ(Data::Hashable::hashWithSalt(9, L::empty()), 9);
}

TEST(TextLazy, TextFormIsThatOfTheCodePoints) {
  // The escape \233 ends one chunk and the digit 1 starts the next. The \& between them keeps the
  // two from reading as \2331, so showing has to look across the chunk border.
  EXPECT_EQ(::tarnik::Text::Show::show(fromStrings({"a\"", "\xc3\xa9", "1"})), "\"a\\\"\\233\\&1\"");
  EXPECT_EQ(::tarnik::Text::Show::show(L::empty()), "\"\"");
}

TEST(TextLazy, ReadingTakesBackTheTextForm) {
  L::Text t = fromStrings({"a\"", "\xc3\xa9", "1"});
  EXPECT_EQ(::tarnik::Text::Read::read<L::Text>(::tarnik::Text::Show::show(t)), t);
  EXPECT_EQ(::tarnik::Text::Read::read<L::Text>(" (\"\")"), L::empty());
  // A text form needs its quotes, so a bare x does not parse.
  EXPECT_EQ(::tarnik::Text::Read::readMaybe<L::Text>("x"), std::nullopt);
}

TEST(TextLazy, DelayedTextIsComputedOnceOnDemand) {
  std::atomic<int> runs = 0;
  L::Text t = L::Text::delay([&] {
    ++runs;
    return L::pack("xy");
  });
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(t.isEvaluated());
  // This first read runs the function; the unpack after it uses the stored result, which keeps the
  // count at 1.
  EXPECT_EQ(L::length(t), 2);
  EXPECT_EQ(L::unpack(t), "xy");
  EXPECT_EQ(runs, 1);
}

TEST(TextLazy, AppendLooksAtTheSecondTextOnlyPastTheFirst) {
  bool forced = false;
  L::Text second = L::Text::delay([&] {
    forced = true;
    return L::pack("cd");
  });
  // The append itself, and reading both chunks of the first text, must leave the flag unset. Only
  // the full listing further down goes past "b" and sets it.
  L::Text both = L::append(fromStrings({"a", "b"}), second);
  EXPECT_FALSE(forced);
  EXPECT_EQ(S::unpack(both.firstChunk()), "a");
  EXPECT_EQ(S::unpack(both.rest().firstChunk()), "b");
  EXPECT_FALSE(forced);
  EXPECT_EQ(chunkStrings(both), (std::vector<std::string>{"a", "b", "cd"}));
  EXPECT_TRUE(forced);
  EXPECT_EQ(L::append(L::empty(), L::pack("x")), L::pack("x"));
  EXPECT_EQ(L::append(L::pack("x"), L::empty()), L::pack("x"));
  EXPECT_EQ(L::concat(std::vector<L::Text>{L::pack("a"), L::empty(), L::pack("bc")}), L::pack("abc"));
}

TEST(TextLazy, FailuresSurfaceWhereTheyAreRead) {
  L::Text bad = L::append(L::pack("ok"), L::Text::delay([]() -> L::Text { Control::Exception::throwError("boom"); }));
  EXPECT_EQ(S::unpack(bad.firstChunk()), "ok");
  // Taking the rest succeeds up to the deferred part, and asking whether that part is empty forces
  // it and raises the error.
  EXPECT_THROW(bad.rest().isEmpty(), Control::Exception::ErrorCall);
  // Length has to visit every chunk, so it raises the error although the first chunk is fine.
  EXPECT_THROW(L::length(bad), Control::Exception::ErrorCall);
  EXPECT_THROW(L::empty().firstChunk(), Control::Exception::ErrorCall);
  EXPECT_THROW(L::empty().rest(), Control::Exception::ErrorCall);
}

TEST(TextLazy, MillionsOfChunksNeedNoDeepStack) {
  constexpr int n = 1000000;
  // A million one-byte chunks make a long chain, so a length that recursed per chunk would run out
  // of stack.
  std::vector<S::Text> pieces(n, S::pack("x"));
  L::Text flat = L::fromChunks(pieces);
  EXPECT_EQ(L::length(flat), n);

  EXPECT_EQ(L::length(L::concat(std::vector<L::Text>(n, L::pack("y")))), n);

  // The one chunk sits under a million appends, each nesting the previous
  // text one level deeper: reading it forces them all, one inside the other.
  L::Text nested = L::pack("y");
  for (int i = 0; i < n; ++i) nested = L::append(nested, L::empty());
  EXPECT_EQ(L::length(nested), 1);
  // The first characters, x and y, already decide the order.
  EXPECT_LT(flat, nested);
}

// Keeps the borders as given, even inside a character, which is how the decoding tests split one
// across chunks.
Data::ByteString::Lazy::LazyByteString byteChunks(std::vector<std::string> cs) {
  std::vector<Data::ByteString::ByteString> bs;
  for (const auto& c : cs) bs.push_back(Data::ByteString::pack(c));
  return Data::ByteString::Lazy::fromChunks(bs);
}

TEST(TextLazy, EncodingGoesChunkByChunk) {
  namespace E = Data::Text::Lazy::Encoding;
  auto encoded = E::encodeUtf8(fromStrings({"a", "\xc3\xa9", "bc"}));
  EXPECT_EQ(Data::ByteString::Lazy::toChunks(encoded).size(), 3u);
  // The literal is split because a hex escape takes in all the hex digits that follow, and b and c
  // are hex digits.
  EXPECT_EQ(Data::ByteString::Lazy::toStrict(encoded), Data::ByteString::pack(std::string("a\xc3\xa9" "bc")));
  EXPECT_TRUE(Data::ByteString::Lazy::null(E::encodeUtf8(L::empty())));
  EXPECT_EQ(E::decodeUtf8(encoded), L::pack(U"a\u00e9bc"));
  // Characters split across byte-string chunks.
  EXPECT_EQ(E::decodeUtf8(byteChunks({"a\xc3", "\xa9\xf0\x9f", "\x98", "\x80" "b"})), L::pack(U"a\u00e9\U0001F600b"));
  EXPECT_TRUE(L::null(E::decodeUtf8(byteChunks({}))));
}

TEST(TextLazy, DecodingRaisesWhereTheIllFormedBytesAreReached) {
  namespace E = Data::Text::Lazy::Encoding;
  // The offset counts from the start of the whole input, not of the chunk, and names the first
  // byte of the bad sequence. For "ok\xe2" followed by "\x28" it is 2, the place of E2, although
  // the fault only shows in the second chunk.
  const std::pair<std::vector<std::string>, Data::Text::Int> cases[] = {
      {{"ok", "\xff"}, 2},
      {{"ok\xe2\x82"}, 2},        // cut off by the end
      {{"ok\xe2", "\x82"}, 2},    // cut off by the end, across chunks
      {{"ok\xe2", "\x28"}, 2},    // ill-formed across chunks
      {{"ok", "\xed\xa0\x80"}, 2},
  };
  for (const auto& [chunks, offset] : cases) {
    L::Text t = E::decodeUtf8(byteChunks(chunks));
    // The well-formed bytes before the fault are delivered as a chunk first; the error waits until
    // the length asks for more.
    EXPECT_EQ(S::unpack(t.firstChunk()), "ok");
    try {
      L::length(t);
      ADD_FAILURE() << offset;
    } catch (const E::UnicodeException& e) {
      EXPECT_EQ(std::string(e.what()), "Data.Text.Lazy.Encoding.decodeUtf8: invalid UTF-8 at byte offset " + std::to_string(offset));
    }
  }
}

}  // namespace
