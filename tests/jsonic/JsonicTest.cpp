// The JSON value model: construction, access, equality, the compact text and
// the conversions.
#include <Data/HashMap/Lazy.hpp>
#include <Data/HashSet.hpp>
#include <Data/Raduda.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Raduda/Storable.hpp>
#include <Data/Raduda/Unboxed.hpp>
#include <Data/Seqset.hpp>
#include <Data/Seqtable/Seq.hpp>
#include <Data/Keyform.hpp>
#include <Data/CompactStr.hpp>
// The model after the libraries: it opens Data::Text.
#include <Data/Jsonic.hpp>
#include <Data/Jsonic/CompactStr.hpp>
#include <Data/Jsonic/Encode.hpp>
#include <Data/Jsonic/HashMap.hpp>
#include <Data/Jsonic/HashSet.hpp>
#include <Data/Jsonic/Keyform.hpp>
#include <Data/Jsonic/Raduda.hpp>
#include <Data/Jsonic/Seqset.hpp>
#include <Data/Jsonic/Seqtable.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace tarnik;
using Data::Jsonic::Kind;
using Data::Jsonic::Member;
using Data::Jsonic::Value;
using Data::Jsonic::toJSON;
using Data::Scientific::Scientific;

namespace {

// Encodes the value both as bytes and through the text builder and expects the same characters, so
// every check made through this helper covers both encoders. A mismatch is recorded without
// stopping the test, and the bytes are returned.
std::string compact(const Value& v) {
  std::string bytes = Data::ByteString::Lazy::toStdString(Data::Jsonic::Encode::encode(v));
  std::string text = Data::Text::Lazy::toStdString(
      Data::Text::Lazy::Builder::toLazyText(Data::Jsonic::Encode::encodeToTextBuilder(v)));
  EXPECT_EQ(bytes, text);
  return bytes;
}

// Builds coefficient times ten to the exponent from decimal digits, for coefficients too large for
// a 64-bit literal. The text has to parse in base 10, because the result of fromString is
// dereferenced directly.
Value num(const char* coefficient, Data::Int::Int exponent) {
  return Value::number(Scientific(*Data::Integer::Integer::fromString(coefficient, 10), exponent));
}

struct Point {
  Data::Int::Int x;
  std::optional<std::string> label;
  std::vector<double> weights;
};
// The std::type_identity parameter names the type without needing a Point value, and lets
// argument-dependent lookup find this overload in Point's own namespace. The names given here
// become the object's keys.
constexpr auto describe(std::type_identity<Point>) {
  return Data::Derive::record("Point", Data::Derive::field("x", &Point::x), Data::Derive::field("label", &Point::label),
                              Data::Derive::field("weights", &Point::weights));
}

struct Shelf {
  std::string name;
  std::map<std::string, Data::Int::Int> counts;
};
constexpr auto describe(std::type_identity<Shelf>) {
  return Data::Derive::record("Shelf", Data::Derive::field("name", &Shelf::name),
                              Data::Derive::field("counts", &Shelf::counts));
}

}  // namespace

TEST(JsonicValue, KindsAndAccess) {
  // Pins the size of a value, so that a change of representation that makes it grow is noticed
  // here.
  EXPECT_EQ(sizeof(Value), 16u);
  EXPECT_EQ(Value().kind(), Kind::Null);
  EXPECT_EQ(Value::boolean(true).kind(), Kind::Bool);
  EXPECT_TRUE(Value::boolean(true).asBool());
  EXPECT_EQ(Value::number(5).kind(), Kind::Number);
  // The second argument is a power of ten: 15 with exponent -1 is 1.5.
  EXPECT_EQ(Value::number(15, -1).asNumber(), Data::Scientific::fromFloatDigits(1.5));
  // Short and long strings, held in the value and on the heap.
  for (std::string s : {std::string(""), std::string(14, 'a'), std::string(15, 'b'), std::string(1000, 'c')})
    EXPECT_EQ(Value::string(s).asString(), s);
  Value a = Value::array({Value::number(1), Value::string("x")});
  ASSERT_EQ(a.asArray().size(), 2u);
  EXPECT_EQ(a.asArray()[1].asString(), "x");
  EXPECT_EQ(Value::array({}).asArray().size(), 0u);
  // FAIL is reached only if asString returns. An exception of another type is not caught here and
  // fails the test through the framework.
  try {
    (void)Value::number(1).asString();
    FAIL();
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Data.Jsonic.asString: the value is not a string");
  }
}

TEST(JsonicValue, ObjectsHoldMembersInKeyOrderAndTheLastOfEqualKeys) {
  // Five members go in and four stay: the second "b" replaces the first, so lookup finds 4 and not
  // 1. The empty key sorts first, and "é" last because its UTF-8 bytes lie above ASCII.
  Value o = Value::object({Member("b", Value::number(1)), Member("a", Value::number(2)),
                           Member("é", Value::number(3)), Member("b", Value::number(4)), Member("", Value())});
  std::vector<std::string> keys;
  for (const Member& m : o.asObject()) keys.emplace_back(m.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"", "a", "b", "é"}));
  // An absent key gives a null pointer, so this has to be an ASSERT: the next line dereferences
  // the result.
  ASSERT_NE(o.lookup("b"), nullptr);
  EXPECT_EQ(*o.lookup("b"), Value::number(4));
  EXPECT_EQ(o.lookup("c"), nullptr);
}

TEST(JsonicValue, EqualityComparesNumbersByValue) {
  EXPECT_EQ(Value::number(100), Value::number(1, 2));
  // The same number from two constructions, 1 with exponent 2 and an Integer coefficient of 100
  // with exponent 0. Equality must not depend on how the factors were split.
  EXPECT_EQ(Value::number(1, 2), num("100", 0));
  EXPECT_NE(Value::number(1), Value::string("1"));
  EXPECT_NE(Value::array({Value()}), Value::array({}));
  EXPECT_NE(Value::object({Member("a", Value())}), Value::object({Member("b", Value())}));
}

TEST(JsonicValue, DeepNestingIsComparedWrittenAndReleasedWithoutDeepStack) {
  // Deep enough that one stack frame per level would exhaust an ordinary stack. Destroying a, b
  // and c at the end of the test puts the release under the same demand as comparing and writing.
  const int depth = 1000000;
  Value a, b;
  for (int i = 0; i < depth; ++i) {
    a = Value::array({std::move(a)});
    b = Value::object({Member("k", std::move(b))});
  }
  Value c = a;
  EXPECT_EQ(a, c);
  Data::ByteString::ByteString bytes = Data::ByteString::Lazy::toStrict(Data::Jsonic::Encode::encode(a));
  std::string text(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
  // The innermost null takes 4 bytes and each array adds two brackets: 2,000,004 in all.
  EXPECT_EQ(text.size(), 2u * depth + 4);
  EXPECT_EQ(text.substr(0, 3), "[[[");
  // Each object level adds six characters, two braces, the quoted k and a colon, around the same
  // 4-byte null: 6,000,004.
  EXPECT_EQ(Data::ByteString::Lazy::length(Data::Jsonic::Encode::encode(b)), 6 * depth + 4);
}

TEST(JsonicEncode, Strings) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", R"("")"},
      {"plain / text", R"("plain / text")"},
      {"\"\\", R"("\"\\")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      // Past the escapes, every character is its own UTF-8.
      {"\x7f é \u2028 \U0001F600", "\"\x7f é \u2028 \U0001F600\""},
      // Ill-formed UTF-8: one U+FFFD per maximal ill-formed part; a surrogate is one.
      {"a\xff" "b\xe2\x82" "c\xed\xa0\x80", "\"a\uFFFDb\uFFFDc\uFFFD\""},
  };
  for (const Case& c : cases) EXPECT_EQ(compact(Value::string(c.in)), c.out) << c.in;
  // Long strings are written in pieces; an escape may fall on a boundary.
  std::string longIn(10000, 'x');
  // The newline is the last byte of the first 4096 and the quote is the first byte after them, so
  // two escapes meet at that boundary. The expected text has 4095 plain characters before them and
  // 5903 after.
  longIn[4095] = '\n';
  longIn[4096] = '"';
  EXPECT_EQ(compact(Value::string(longIn)),
            "\"" + std::string(4095, 'x') + "\\n\\\"" + std::string(10000 - 4097, 'x') + "\"");
  // Plain bytes are copied in blocks of 16 and 64, the last ones through a
  // block of their own, and a short string held in the value as one block:
  // each byte at every place of strings of those lengths, among ASCII and
  // among multi-byte characters.
  struct Byte {
    // The table pairs characters that need an escape with their nearest neighbours that do not:
    // 0x1f with the space, the quote with '!' and '#', the backslash with '[' and ']'. A
    // comparison that is off by one in the scan would show at one of these. 0x7f is a control
    // character too, but is written as it stands.
    char in;
    const char* out;
  } bytes[] = {{'\0', "\\u0000"}, {'\x1f', "\\u001f"}, {'"', "\\\""}, {'\\', "\\\\"}, {'\n', "\\n"},
               {' ', " "},           {'!', "!"},             {'#', "#"},     {'[', "["},       {']', "]"},
               {'\x7f', "\x7f"}};
  // Lengths count characters, not bytes. With "x" as fill a string of 14 is 14 bytes long, with
  // the two-byte "é" it is 13 * 2 + 1 = 27, so the second fill also moves the tested byte to other
  // offsets.
  for (std::size_t length : {1, 7, 14, 17, 80, 130}) {
    for (std::string fill : {"x", "\u00e9"}) {
      for (const Byte& b : bytes) {
        for (std::size_t at = 0; at < length; ++at) {
          std::string before, after;
          for (std::size_t i = 0; i < at; ++i) before += fill;
          for (std::size_t i = at + 1; i < length; ++i) after += fill;
          // The tested byte is appended as a char, so '\0' becomes part of the string instead of
          // ending it.
          EXPECT_EQ(compact(Value::string(before + b.in + after)), "\"" + before + b.out + after + "\"")
              << int(b.in) << " at " << at << " of " << length;
        }
      }
    }
  }
  // As keys, short and long, and in arrays after other items.
  for (std::string key : {std::string("a\"b"), std::string(70, 'k') + "\n"}) {
    // The quoted form is taken from a string standing alone and then expected both as key and as
    // value, so the three places have to escape alike.
    std::string quoted = compact(Value::string(key));
    EXPECT_EQ(compact(Value::array({Value(), Value::object({Member(key, Value::string(key))})})),
              "[null,{" + quoted + ":" + quoted + "}]");
  }
}

// A string is never cut between chunks: one that does not fit in the rest
// of a chunk starts the next, and one whose escapes make it longer than a
// chunk makes a chunk of its own size.
TEST(JsonicEncode, LongStringsStayInOneChunk) {
  std::string spaced;
  // Every hundredth character is a newline, 100 in all. Each is written as two characters, so the
  // quoted text takes 10,000 + 100 + 2 = 10,102 bytes.
  for (int i = 0; i < 10000; ++i) spaced += i % 100 == 99 ? '\n' : static_cast<char>('a' + i % 26);
  std::string spacedText = "\"";
  for (char c : spaced) spacedText += c == '\n' ? std::string("\\n") : std::string(1, c);
  spacedText += "\"";
  // Each of these bytes is written as a six-character escape: 9000 bytes become 54,002 with the
  // quotes, more than the 32768 allowed below for ordinary chunks.
  std::string dense(9000, '\x01');
  std::string denseText = "\"";
  for (std::size_t i = 0; i < dense.size(); ++i) denseText += "\\u0001";
  denseText += "\"";
  std::vector<Value> xs;
  std::string expected = "[";
  for (int i = 0; i < 12; ++i) {
    // Items 3, 7 and 11 are the dense ones, so an oversized string is met after shorter ones have
    // been written, and is itself followed by shorter ones.
    const std::string& s = i % 4 == 3 ? dense : spaced;
    xs.push_back(Value::string(s));
    expected += std::string(i > 0 ? "," : "") + (i % 4 == 3 ? denseText : spacedText);
  }
  expected += "]";
  Value v = Value::array(std::move(xs));
  std::string joined;
  Data::ByteString::Lazy::LazyByteString bytes = Data::Jsonic::Encode::encode(v);
  // Follows the chain of chunks until first() gives null, joining the pieces again to check that
  // no byte is lost or repeated between them.
  for (const Data::ByteString::Lazy::Chunk* c = bytes.first(); c; c = c->tail.first()) {
    std::string chunk(reinterpret_cast<const char*>(c->head.data()), static_cast<std::size_t>(c->head.size()));
    joined += chunk;
    // The inputs contain no quote, so a chunk cut inside a string would end in some other
    // character. The final chunk is exempt because it ends with the closing bracket.
    if (c->tail.first()) {
      EXPECT_EQ(chunk.back(), '"') << joined.size();
    }
    // An ordinary chunk stays within 32768 bytes. One made for a dense string may reach that
    // string's quoted length plus two bytes for the punctuation around it.
    EXPECT_LE(chunk.size(), std::max<std::size_t>(32768, denseText.size() + 2));
  }
  EXPECT_EQ(joined, expected);
  EXPECT_EQ(compact(v), expected);
}

TEST(JsonicEncode, NumbersInTheModelsOwnText) {
  struct Case {
    // INT64_MIN appears with several exponents because its magnitude does not fit in a signed
    // 64-bit integer, so its digits cannot be had by negating it in that type. The exponent of
    // five billion has to be written without expanding the number into digits.
    Value v;
    const char* out;
  } cases[] = {
      {Value::number(0), "0"},
      {Value::number(0, 7), "0"},
      {Value::number(-7), "-7"},
      {Value::number(INT64_MIN), "-9223372036854775808"},
      {Value::number(1, 2), "100"},
      {Value::number(1500, -1), "150"},
      {Value::number(1, 19), "10000000000000000000"},
      {Value::number(-25, 19), "-250000000000000000000"},
      {Value::number(1, 21), "1.0e21"},
      {Value::number(5, -1), "0.5"},
      {Value::number(-5, -1), "-0.5"},
      {Value::number(-12345, -1), "-1234.5"},
      {Value::number(12345, -5), "0.12345"},
      {Value::number(12345678, -1), "1234567.8"},
      {Value::number(15000, -4), "1.5"},
      {Value::number(-12000, -3), "-12"},
      {Value::number(1, -3), "1.0e-3"},
      {Value::number(123456789, -1), "1.23456789e7"},
      {Value::number(INT64_MIN, -3), "-9.223372036854775808e15"},
      {Value::number(INT64_MIN, -19), "-0.9223372036854775808"},
      {Value::number(-1000000000000000000, -18), "-1"},
      {num("123456789012345678901234567890", 0), "123456789012345678901234567890"},
      {num("-123456789012345678901234567890", -40), "-1.2345678901234567890123456789e-11"},
      {Value::number(3, 5000000000LL), "3.0e5000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(compact(c.v), c.out);
}

TEST(JsonicEncode, CompoundsAreCompact) {
  // The last object is given "b" before "a\n" and is written in key order, with the newline in the
  // key escaped. Empty arrays and objects are tried both nested and as items.
  Value v = Value::array({Value::boolean(true), Value::array({Value(), Value::array({})}), Value::object({}),
                          Value::object({Member("b", Value::boolean(false)), Member("a\n", Value::number(1))})});
  EXPECT_EQ(compact(v), R"([true,[null,[]],{},{"a\n":1,"b":false}])");
}

TEST(JsonicToJSON, PlatformTypes) {
  EXPECT_EQ(compact(toJSON(true)), "true");
  EXPECT_EQ(compact(toJSON(Data::Unit::unit)), "null");
  // std::int8_t is a character type to C++ streams, but has to come out as a number here.
  EXPECT_EQ(compact(toJSON(std::int8_t{-5})), "-5");
  // The largest unsigned 64-bit value is above the signed range, so a conversion by way of a
  // signed integer would change it.
  EXPECT_EQ(compact(toJSON(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615");
  EXPECT_EQ(compact(toJSON(*Data::Integer::Integer::fromString("-123456789012345678901234567890", 10))),
            "-123456789012345678901234567890");
  // The shortest decimal that names the double is wanted, not the long expansion of its binary
  // value.
  EXPECT_EQ(compact(toJSON(0.1)), "0.1");
  EXPECT_EQ(compact(toJSON(1.5f)), "1.5");
  // JSON has no notation for NaN or the infinities, so they become null like an empty optional.
  EXPECT_EQ(compact(toJSON(std::nan(""))), "null");
  EXPECT_EQ(compact(toJSON(-std::numeric_limits<double>::infinity())), "null");
  EXPECT_EQ(compact(toJSON(U'é')), "\"é\"");
  EXPECT_EQ(compact(toJSON("text")), "\"text\"");
  EXPECT_EQ(compact(toJSON(std::string_view("v"))), "\"v\"");
  EXPECT_EQ(compact(toJSON(Data::Text::pack(std::string_view("t")))), "\"t\"");
  EXPECT_EQ(compact(toJSON(std::optional<int>())), "null");
  EXPECT_EQ(compact(toJSON(std::optional<int>(3))), "3");
  // Tuples and pairs become arrays, which lets their items differ in type.
  EXPECT_EQ(compact(toJSON(std::make_tuple(1, std::string("a"), false))), R"([1,"a",false])");
  EXPECT_EQ(compact(toJSON(std::make_pair(1, 2.5))), "[1,2.5]");
  EXPECT_EQ(compact(toJSON(std::vector<std::vector<int>>{{1}, {}})), "[[1],[]]");
  EXPECT_EQ(compact(toJSON(Data::List::List<int>{3, 2})), "[3,2]");
  EXPECT_EQ(compact(toJSON(Data::Map::fromList(std::vector<std::pair<std::string, int>>{{"b", 1}, {"a", 2}}))),
            R"({"a":2,"b":1})");
  // Integer keys are written as decimal strings, since JSON object keys have to be strings.
  auto intMap = Data::IntMap::fromList(std::vector<std::pair<Data::Int::Int, bool>>{{10, true}, {-2, false}});
  EXPECT_EQ(compact(toJSON(intMap)), R"({"-2":false,"10":true})");
  // Members follow key order, so "x" comes last although it is declared first. An empty optional
  // keeps its member with null instead of dropping it.
  EXPECT_EQ(compact(toJSON(std::vector<Point>{{1, std::nullopt, {}}, {-2, "p", {0.5}}})),
            R"([{"label":null,"weights":[],"x":1},{"label":"p","weights":[0.5],"x":-2}])");
}

TEST(JsonicToJSON, TypesOfTheLibraries) {
  // One list goes through four kinds of container that store it differently, and the same array is
  // expected from each.
  std::vector<Data::Int::Int> xs{1, -2, 3};
  const char* arr = "[1,-2,3]";
  EXPECT_EQ(compact(toJSON(Data::Raduda::fromList(xs))), arr);
  EXPECT_EQ(compact(toJSON(Data::Raduda::Primitive::fromList(xs))), arr);
  EXPECT_EQ(compact(toJSON(Data::Raduda::Unboxed::fromList(xs))), arr);
  EXPECT_EQ(compact(toJSON(Data::Raduda::Storable::fromList(xs))), arr);
  EXPECT_EQ(compact(toJSON(Data::Raduda::fromList(std::vector<std::string>{"a"}))), R"(["a"])");

  using Pairs = std::vector<std::pair<std::string, Data::Int::Int>>;
  Pairs ps{{"b", 1}, {"c", 2}, {"a", 3}};
  // The order of a hash map does not reach the text, because an object sorts its members by key.
  // The insertion-ordered table below loses its order b, c, a for the same reason.
  EXPECT_EQ(compact(toJSON(Data::HashMap::Lazy::fromList(ps))), R"({"a":3,"b":1,"c":2})");
  EXPECT_EQ(compact(toJSON(Data::Seqtable::Seq::fromList<std::string, Data::Int::Int>({{"b", 1}, {"c", 2}, {"a", 3}}))),
            R"({"a":3,"b":1,"c":2})");

  auto u = Data::Keyform::fromString("550e8400-e29b-41d4-a716-446655440000");
  // The optional is dereferenced on the next line, so a failed parse has to end the test here.
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(compact(toJSON(*u)), R"("550e8400-e29b-41d4-a716-446655440000")");
  EXPECT_EQ(compact(toJSON(Data::CompactStr::fromUtf8("ké\n"))), R"("ké\n")");
  EXPECT_EQ(compact(toJSON(Scientific::fromInt(25, -1))), "2.5");
}

// Every set is an array of its elements: the ordered sets ascending, the
// insertion-ordered set in insertion order, the hash set in its own order.
TEST(JsonicToJSON, Sets) {
  using Ints = std::vector<Data::Int::Int>;
  // The order of the array: ascending, first insertion, or the set's own
  // (checked as a set).
  enum class Order { Ascending, FirstSeen, Own };
  struct Case {
    const char* name;
    // Wrapping each conversion in a function from a plain vector lets containers of unrelated
    // types share one table and one loop.
    std::function<Value(const Ints&)> convert;
    Order order;
  } cases[] = {
      {"std::set", [](const Ints& xs) { return toJSON(std::set<Data::Int::Int>(xs.begin(), xs.end())); },
       Order::Ascending},
      {"Data::Set", [](const Ints& xs) { return toJSON(Data::Set::fromList(xs)); }, Order::Ascending},
      {"Data::IntSet", [](const Ints& xs) { return toJSON(Data::IntSet::fromList(xs)); }, Order::Ascending},
      {"Data::Seqset", [](const Ints& xs) { return toJSON(Data::Seqset::fromList(xs)); }, Order::FirstSeen},
      {"Data::HashSet", [](const Ints& xs) { return toJSON(Data::HashSet::fromList(xs)); }, Order::Own},
  };
  struct Elements {
    // The same input with its duplicates removed in two ways: 3, -5, 1, 3, 2, -5 gives -5, 1, 2, 3
    // when sorted and 3, -5, 1, 2 when the first occurrence counts.
    Ints in, ascending, firstSeen;
  } elements[] = {
      {{}, {}, {}},
      {{7}, {7}, {7}},
      {{3, -5, 1, 3, 2, -5}, {-5, 1, 2, 3}, {3, -5, 1, 2}},
  };
  for (const Case& c : cases) {
    for (const Elements& e : elements) {
      Value v = c.convert(e.in);
      // asArray is called next, so a value of another kind has to stop the test.
      ASSERT_EQ(v.kind(), Kind::Array) << c.name;
      Ints got;
      for (const Value& x : v.asArray())
        got.push_back(*Data::Scientific::toBoundedInteger<Data::Int::Int>(x.asNumber()));
      // The hash set promises no order, so its elements are sorted before the comparison. A
      // duplicate or a missing element would still show.
      if (c.order == Order::Own) std::sort(got.begin(), got.end());
      EXPECT_EQ(got, c.order == Order::FirstSeen ? e.firstSeen : e.ascending) << c.name;
    }
  }
  // Elements of any convertible type, and a set inside other values.
  EXPECT_EQ(compact(toJSON(std::set<std::string>{"b", "a\n"})), R"(["a\n","b"])");
  EXPECT_EQ(compact(toJSON(std::map<std::string, Data::Seqset::Seqset<std::string>>{
                {"tags", Data::Seqset::fromList(std::vector<std::string>{"red", "blue", "red"})}})),
            R"({"tags":["red","blue"]})");
  // The repeated "x" is held once, and the default-constructed second set gives an empty array.
  EXPECT_EQ(compact(toJSON(std::vector<Data::HashSet::HashSet<std::string>>{
                Data::HashSet::fromList(std::vector<std::string>{"x", "x"}), {}})),
            R"([["x"],[]])");
}

TEST(JsonicToJSON, StandardMaps) {
  // The object of the Data::Map with the same entries: keys in code-point
  // order, escaped, ill-formed ones made U+FFFD (of two that become equal,
  // the later in the map's order stays).
  using Entries = std::vector<std::pair<std::string, int>>;
  struct Case {
    // In the last case both keys are ill-formed and turn into U+FFFD. The map holds "\xfe" before
    // "\xff", so the entry of "\xff" comes later and its 1 stays, although it is listed first.
    Entries entries;
    const char* object;
  } cases[] = {
      {{}, "{}"},
      {{{"b", 1}, {"a", 2}}, R"({"a":2,"b":1})"},
      {{{"z", 1}, {"é", 2}, {"a\n\"", 3}, {"", 4}}, R"({"":4,"a\n\"":3,"z":1,"é":2})"},
      {{{"\xff", 1}, {"\xfe", 2}}, "{\"\uFFFD\":1}"},
  };
  for (const Case& c : cases) {
    // No case repeats a key exactly: std::map keeps the first of equal keys on insertion, so a
    // repeated one would make the result depend on that rule as well.
    std::map<std::string, int> m(c.entries.begin(), c.entries.end());
    EXPECT_EQ(compact(toJSON(m)), c.object);
    EXPECT_EQ(toJSON(m), toJSON(Data::Map::fromList(c.entries)));
  }
  // Every text key the Data::Map conversion takes, another comparator, and
  // values of any convertible type.
  std::map<Data::Text::Text, bool> texts{{Data::Text::pack(std::string_view("t")), true}};
  EXPECT_EQ(compact(toJSON(texts)), R"({"t":true})");
  std::map<std::string_view, std::optional<int>> views{{"v", std::nullopt}, {"u", 1}};
  EXPECT_EQ(compact(toJSON(views)), R"({"u":1,"v":null})");
  // This map iterates b before a, yet the text has a first: the order comes from the object and
  // not from the map's comparator.
  std::map<std::string, int, std::greater<>> down{{"a", 1}, {"b", 2}};
  EXPECT_EQ(compact(toJSON(down)), R"({"a":1,"b":2})");
  std::map<std::string, std::map<std::string, std::vector<int>>> nested{{"o", {{"k", {1, 2}}, {"e", {}}}}, {"n", {}}};
  EXPECT_EQ(compact(toJSON(nested)), R"({"n":{},"o":{"e":[],"k":[1,2]}})");
  // A record with a std::map field: a nested object.
  EXPECT_EQ(compact(toJSON(std::vector<Shelf>{{"top", {{"nuts", 3}, {"bolts", 0}}}, {"", {}}})),
            R"([{"counts":{"bolts":0,"nuts":3},"name":"top"},{"counts":{},"name":""}])");
}

// Which types convert: an instance over element types, and a record, holds
// only when its parts convert at any depth; toJSON with any other type is
// refused with the part at fault (the messages are tested in
// tests/refusals/).
namespace jsonic_form_tests {

namespace J = Data::Jsonic;
namespace D = Data::Derive;
using Data::Int::Int;

// Not described: no form of its own.
struct Plain {
  Int n = 0;
};
// Described, but positionally: no member names.
struct Positional {
  Int n = 0;
};
// Gives the members without names, so there is nothing to use as object keys. The type is
// therefore refused, although its Int would convert.
constexpr auto describe(std::type_identity<Positional>) { return D::constructor("Positional", &Positional::n); }
// Described as an enumeration: no JSON form is made up for it.
enum class Colour { Red, Blue };
constexpr auto describe(std::type_identity<Colour>) { return D::enumeration("Colour", {"Red", "Blue"}); }
// Recursive records: through a list and an optional map.
struct Node {
  Int v = 0;
  std::vector<Node> kids;
  std::optional<std::map<std::string, Node>> named;
};
// Looking at Node's parts leads back to Node, through kids and again through named. The answer has
// to be settled without first needing itself, or the static_asserts on Node could not be
// evaluated.
constexpr auto describe(std::type_identity<Node>) {
  return D::record("Node", D::field("v", &Node::v), D::field("kids", &Node::kids), D::field("named", &Node::named));
}
// Recursive like Node, but with a part that has no form. The recursion through kids must not hide
// the fault in marks.
struct BadNode {
  std::vector<BadNode> kids;
  std::deque<long> marks;
};
constexpr auto describe(std::type_identity<BadNode>) {
  return D::record("BadNode", D::field("kids", &BadNode::kids), D::field("marks", &BadNode::marks));
}
// The first field converts and the second does not, so the check has to go on past a good field.
struct HoldsUnordered {
  Int n = 0;
  std::unordered_map<long, long> m;
};
constexpr auto describe(std::type_identity<HoldsUnordered>) {
  return D::record("HoldsUnordered", D::field("n", &HoldsUnordered::n), D::field("m", &HoldsUnordered::m));
}
// The map type has a form when its keys are text; here the Int key is what rules it out.
struct HoldsHashMap {
  Data::HashMap::Lazy::HashMap<Int, Int> byId;
};
constexpr auto describe(std::type_identity<HoldsHashMap>) {
  return D::record("HoldsHashMap", D::field("byId", &HoldsHashMap::byId));
}

// Shorthand for asking whether toJSON accepts the type, at compile time and without a value of it.
template <class T>
constexpr bool has = J::IsToJSON<T>;
using Text = Data::Text::Text;

// With a form.
static_assert(has<Node> && has<std::vector<Node>> && has<Data::HashMap::Lazy::HashMap<std::string, Node>>);
// An IntMap is accepted although its keys are integers, unlike the general maps with Int keys
// refused below.
static_assert(has<std::vector<Point>> && has<std::tuple<int, Point>> && has<Data::IntMap::IntMap<Point>>);
static_assert(has<Data::Map::Map<Text, std::vector<int>>> && has<std::map<std::string_view, std::optional<Shelf>>>);
static_assert(has<Data::Raduda::Raduda<Point>> && has<Data::Seqtable::Seq::Seqtable<std::string, Node>>);
static_assert(has<std::set<Text>> && has<Data::Set::Set<std::vector<int>>> && has<Data::HashSet::HashSet<Text>>);
// Without: the type itself, or a part at any depth.
static_assert(!has<std::deque<long>> && !has<std::set<Plain>> && !has<std::unordered_set<int>>);
// A plain char has no form, while char32_t converts to a string and std::int8_t to a number.
static_assert(!has<char> && !has<Plain> && !has<Positional> && !has<HoldsUnordered>);
static_assert(!has<BadNode> && !has<std::vector<BadNode>> && !has<HoldsHashMap>);
static_assert(!has<std::vector<Plain>> && !has<std::optional<Plain>> && !has<std::pair<int, Plain>>);
static_assert(!has<std::tuple<int, Plain>> && !has<Data::List::List<Plain>> && !has<Data::IntMap::IntMap<Plain>>);
static_assert(!has<Data::Map::Map<Text, Plain>> && !has<std::map<std::string, Plain>> && !has<Data::Raduda::Raduda<Plain>>);
// The values would convert in these three, so the keys alone decide the refusal.
static_assert(!has<Data::Map::Map<Int, Int>> && !has<std::map<long, int>> && !has<Data::Seqtable::Seq::Seqtable<Int, Int>>);

// The path lists the type at fault first and then the types around it, from the inside out. These
// aliases shorten names that are long because they serve as the message a user reads.
template <class... Path>
using Other = J::refusal::this_type_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<Path...>;
template <class... Path>
using Keys = J::refusal::map_keys_must_be_text_use_Data_Text_Text_or_std_string<Path...>;
template <class... Path>
using Unordered = J::refusal::std_unordered_map_has_no_JSON_form_use_std_map_or_Data_HashMap_with_Data_Jsonic_HashMap_hpp<Path...>;
// Takes the return type of toJSON without evaluating the call. For a type that cannot convert this
// is one of the refusal types, so a refusal can be compared here without failing the build.
template <class T>
using Refused = decltype(J::toJSON(std::declval<const T&>()));

template <class... Path>
using Enumeration = J::refusal::a_described_enumeration_has_no_JSON_form_give_it_a_ToJSON_instance<Path...>;
template <class... Path>
using ByPosition =
    J::refusal::a_type_described_by_position_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<Path...>;

// With the type itself at fault the path has one entry. In the next assertion the element Plain
// comes first and the set that holds it second.
static_assert(std::same_as<Refused<std::deque<long>>, Other<std::deque<long>>>);
static_assert(std::same_as<Refused<std::set<Plain>>, Other<Plain, std::set<Plain>>>);
// A described type that is no record is named by its kind.
static_assert(std::same_as<Refused<Positional>, ByPosition<Positional>>);
// The optional is no obstacle, so the enumeration inside it is named and the optional follows as
// the place where it was found.
static_assert(std::same_as<Refused<std::optional<Colour>>, Enumeration<Colour, std::optional<Colour>>>);
// A standard hash map is pointed to the maps with a form, whatever its keys.
static_assert(std::same_as<Refused<HoldsUnordered>, Unordered<std::unordered_map<long, long>, HoldsUnordered>>);
// Text keys make no difference: the container is refused before its keys matter.
static_assert(std::same_as<Refused<std::unordered_map<std::string, int>>, Unordered<std::unordered_map<std::string, int>>>);
// So is a standard hash set, to the sets with a form.
template <class... Path>
using UnorderedSet = J::refusal::std_unordered_set_has_no_JSON_form_use_std_set_or_Data_HashSet_with_Data_Jsonic_HashSet_hpp<Path...>;
static_assert(std::same_as<Refused<std::optional<std::unordered_set<int>>>,
                           UnorderedSet<std::unordered_set<int>, std::optional<std::unordered_set<int>>>>);
using UnorderedInList = std::vector<std::optional<std::unordered_map<Text, Point>>>;
static_assert(std::same_as<Refused<UnorderedInList>, Unordered<std::unordered_map<Text, Point>,
                                                              std::optional<std::unordered_map<Text, Point>>,
                                                              UnorderedInList>>);
// The path goes from marks straight to BadNode and the vector. BadNode stands in it once, although
// kids also leads back to it.
static_assert(std::same_as<Refused<std::vector<BadNode>>, Other<std::deque<long>, BadNode, std::vector<BadNode>>>);
static_assert(std::same_as<Refused<std::optional<Plain>>, Other<Plain, std::optional<Plain>>>);
// int and Point convert, so the third item is named as the fault.
static_assert(std::same_as<Refused<std::tuple<int, Point, Plain>>, Other<Plain, std::tuple<int, Point, Plain>>>);
static_assert(std::same_as<Refused<Data::Raduda::Raduda<Plain>>, Other<Plain, Data::Raduda::Raduda<Plain>>>);
using Nested = std::vector<std::map<std::string, std::deque<int>>>;
static_assert(std::same_as<Refused<Nested>, Other<std::deque<int>, std::map<std::string, std::deque<int>>, Nested>>);
// A key that is not text is named before the values.
static_assert(std::same_as<Refused<std::map<long, Plain>>, Keys<long, std::map<long, Plain>>>);
// The values have a form here, so the Int key is the single fault, followed by the map that holds
// it.
static_assert(std::same_as<Refused<Data::Map::Map<Int, Point>>, Keys<Int, Data::Map::Map<Int, Point>>>);
// The path continues outward from the key through the map to the record with the field, so the
// message leads to the place where the type was written.
static_assert(std::same_as<Refused<HoldsHashMap>, Keys<Int, Data::HashMap::Lazy::HashMap<Int, Int>, HoldsHashMap>>);

// A recursive record converts, through each of its recursive fields.
TEST(JsonicToJSON, RecursiveRecords) {
  Node leaf{2, {}, std::nullopt};
  // The leaf is placed directly under kids, one level deeper inside the second kid, and under
  // named, so both recursive fields are followed and one of them twice in a row.
  Node tree{1, {leaf, Node{3, {leaf}, std::nullopt}}, std::map<std::string, Node>{{"x", leaf}}};
  EXPECT_EQ(compact(toJSON(tree)),
            R"({"kids":[{"kids":[],"named":null,"v":2},{"kids":[{"kids":[],"named":null,"v":2}],"named":null,"v":3}],)"
            R"("named":{"x":{"kids":[],"named":null,"v":2}},"v":1})");
  // The recursive record also converts as the value type of a hash map, with the entry's key
  // becoming the member name.
  auto byName = Data::HashMap::Lazy::fromList(std::vector<std::pair<std::string, Node>>{{"n", leaf}});
  EXPECT_EQ(compact(toJSON(byName)), R"({"n":{"kids":[],"named":null,"v":2}})");
}

}  // namespace jsonic_form_tests
