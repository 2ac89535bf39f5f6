// Indented JSON: layouts, member order, number notations, streaming.
#include <Data/Jsonic/Encode/Pretty.hpp>

#include <Data/Text/Lazy/Builder/Scientific.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tarnik;
using Data::Jsonic::Member;
using Data::Jsonic::Value;
namespace P = Data::Jsonic::Encode::Pretty;
namespace LB = Data::Text::Lazy::Builder;

namespace {

// Reads the builder's text to the end, so errors from the caller's functions would surface here.
std::string textOf(const LB::Builder& b) { return Data::Text::Lazy::toStdString(LB::toLazyText(b)); }

// Both entry points, which must agree.
std::string pretty(const P::Config& conf, const Value& v) {
  // Writes the value twice, once as bytes and once as text, so a custom number function or
  // comparison runs for both. Tests that count calls or expect exceptions therefore call the
  // library directly.
  std::string bytes = Data::ByteString::Lazy::toStdString(P::encodePrettyPrime(conf, v));
  EXPECT_EQ(bytes, textOf(P::encodePrettyToTextBuilderPrime(conf, v)));
  return bytes;
}

// The number notation and the key order stay at their defaults.
P::Config with(P::Indent indent, bool trailingNewline = false) {
  P::Config c = P::defConfig();
  c.confIndent = indent;
  c.confTrailingNewline = trailingNewline;
  return c;
}

// Keeps the default layout of four spaces, which matters for the expected text once a number
// stands in an array or object.
P::Config withFormat(P::NumberFormat f) {
  P::Config c = P::defConfig();
  c.confNumFormat = std::move(f);
  return c;
}

// Listed keys come first, in the order of the list; the others follow in ascending order.
P::Config ordered(std::vector<std::string> ks) {
  P::Config c = P::defConfig();
  c.confCompare = P::keyOrder(std::move(ks));
  return c;
}

Value b(bool x) { return Value::boolean(x); }

// [true, [null, []], {}]
Value example() { return Value::array({b(true), Value::array({Value(), Value::array({})}), Value::object({})}); }

// The order of the members given here is not the order written, which the configuration decides.
Value obj(std::vector<Member> ms) { return Value::object(std::move(ms)); }

}  // namespace

TEST(Pretty, LayoutsOfTheWorkedExamples) {
  // Zero spaces drop the line feeds and the space after the colon; a negative count drops only the
  // indentation, giving "k": with its space. Empty arrays and objects stay closed on one line in
  // every layout.
  struct Case {
    P::Config conf;
    Value v;
    std::string out;
  } cases[] = {
      {P::defConfig(), example(), "[\n    true,\n    [\n        null,\n        []\n    ],\n    {}\n]"},
      {with(P::Spaces{0}), example(), "[true,[null,[]],{}]"},
      {with(P::Tab{}), example(), "[\n\ttrue,\n\t[\n\t\tnull,\n\t\t[]\n\t],\n\t{}\n]"},
      {with(P::Spaces{-3}), example(), "[\ntrue,\n[\nnull,\n[]\n],\n{}\n]"},
      {with(P::Spaces{1}), example(), "[\n true,\n [\n  null,\n  []\n ],\n {}\n]"},
      {P::defConfig(), obj({Member("b", b(false)), Member("a", Value::array({}))}),
       "{\n    \"a\": [],\n    \"b\": false\n}"},
      {with(P::Spaces{0}), obj({Member("b", b(false)), Member("a", obj({Member("c", Value())}))}),
       R"({"a":{"c":null},"b":false})"},
      {with(P::Spaces{-1}), obj({Member("k", Value::array({Value::number(1)}))}), "{\n\"k\": [\n1\n]\n}"},
      // Trailing line feed: after the closing delimiter or the scalar, in every mode.
      {with(P::Spaces{0}, true), example(), "[true,[null,[]],{}]\n"},
      {with(P::Spaces{4}, true), Value::array({}), "[]\n"},
      {with(P::Tab{}, true), obj({}), "{}\n"},
      {with(P::Spaces{4}, true), Value::string("s"), "\"s\"\n"},
      {P::defConfig(), Value::string("s"), "\"s\""},
      {P::defConfig(), Value::number(-3), "-3"},
      {P::defConfig(), b(false), "false"},
      {with(P::Tab{}), Value(), "null"},
      // Keys are escaped exactly as strings.
      {with(P::Spaces{0}), obj({Member("q\"b\\c\x01\n", Value::string("q\"b\\c\x01\n"))}),
       R"({"q\"b\\c\u0001\n":"q\"b\\c\u0001\n"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(pretty(c.conf, c.v), c.out);
}

TEST(Pretty, KeyOrder) {
  Value v = obj({Member("size", Value::number(3)), Member("id", Value::number(1)), Member("name", Value::number(2))});
  // A repeated key counts at its first place, so size, id, size puts size before id. Listed keys
  // that the object lacks change nothing, and a key has to match in full: "nam" does not move
  // "name".
  struct Case {
    std::vector<std::string> keys;
    const char* out;
  } cases[] = {
      {{}, R"({"id":1,"name":2,"size":3})"},
      {{"name"}, R"({"name":2,"id":1,"size":3})"},
      {{"size", "id", "size"}, R"({"size":3,"id":1,"name":2})"},
      {{"zzz", "other"}, R"({"id":1,"name":2,"size":3})"},
      {{"nam"}, R"({"id":1,"name":2,"size":3})"},
  };
  for (const Case& c : cases) {
    P::Config conf = ordered(c.keys);
    // One line per object keeps the expected texts down to the order of the keys.
    conf.confIndent = P::Spaces{0};
    EXPECT_EQ(pretty(conf, v), c.out);
  }
  // At every depth, also inside arrays; unlisted keys keep ascending order.
  Value nested = Value::array({obj({Member("b", Value()), Member("z", v), Member("a", Value())})});
  P::Config conf = ordered({"z", "name"});
  conf.confIndent = P::Spaces{0};
  // The outer object puts z first and then a and b; the inner one has no z, so name leads and id
  // and size follow.
  EXPECT_EQ(pretty(conf, nested), R"([{"z":{"name":2,"id":1,"size":3},"a":null,"b":null}])");
  // The default comparison finds any two keys equal.
  EXPECT_EQ(P::defConfig().confCompare("a", "b"), Data::Ord::Ordering::EQ);
  // The listed "b" ranks before the unlisted "a", although "a" is the lower key.
  EXPECT_EQ(P::keyOrder({"b"})("a", "b"), Data::Ord::Ordering::GT);
  // Two unlisted keys compare as equal, and ascending order decides between them when they are
  // written.
  EXPECT_EQ(P::keyOrder({"b"})("x", "y"), Data::Ord::Ordering::EQ);
}

TEST(Pretty, KeysBeyondAsciiInCodePointOrder) {
  // Ascending key order is code-point order: a combining mark (U+0301)
  // sorts after its letter, U+00E9 after 'z', U+1F600 after U+65E5. Keys
  // and values are written unchanged, indented by spaces whatever their width.
  Value v = obj({Member("\U0001F600", b(true)), Member("\u65e5", b(false)), Member("\u00e9", Value()),
                 Member("z", Value()), Member("e\u0301", Value::string("na\u00efve"))});
  // The combined e begins with U+0065, below z at U+007A, while the single U+00E9 is above it, so
  // two keys that look alike land on either side of z.
  EXPECT_EQ(pretty(P::defConfig(), v),
            "{\n    \"e\u0301\": \"na\u00efve\",\n    \"z\": null,\n    \"\u00e9\": null,\n    \"\u65e5\": false,\n"
            "    \"\U0001F600\": true\n}");
  // An explicit list overrides code-point order and tells U+00E9 from plain e.
  EXPECT_EQ(pretty(ordered({"\u00e9", "e"}), obj({Member("e", Value()), Member("\u00e9", Value())})),
            "{\n    \"\u00e9\": null,\n    \"e\": null\n}");
}

TEST(Pretty, NumberFormats) {
  // Builds c × 10^e from decimal digits, for coefficients that an integer literal cannot hold. The
  // result of the parse is dereferenced at once, so c has to be a well-formed integer.
  auto big = [](const char* c, Data::Int::Int e) {
    return Value::number(Data::Scientific::Scientific(*Data::Integer::Integer::fromString(c, 10), e));
  };
  P::NumberFormat generic = P::Generic{};
  P::NumberFormat sci = P::Scientific{};
  P::NumberFormat dec = P::Decimal{};
  // The threshold goes by value, not by how the number is held: -10^20 × 10^-1 is exactly -10^19
  // and stays plain, while 10^19 + 1 turns to an exponent and keeps all its digits. Likewise -1234
  // × 10^-2 is -12.34, written "-1.234e1".
  struct Case {
    P::NumberFormat f;
    Value v;
    const char* out;
  } cases[] = {
      // The threshold: exactly ±10^19 in the model's own text, beyond it exponent notation.
      {generic, Value::number(1, 19), "10000000000000000000"},
      {generic, big("10000000000000000000", 0), "10000000000000000000"},
      {generic, big("-100000000000000000000", -1), "-10000000000000000000"},
      {generic, Value::number(2, 19), "2.0e19"},
      {generic, Value::number(-2, 19), "-2.0e19"},
      {generic, big("10000000000000000001", 0), "1.0000000000000000001e19"},
      {generic, big("-10000000000000000001", 0), "-1.0000000000000000001e19"},
      {generic, Value::number(1, 2), "100"},
      {generic, Value::number(5, -1), "0.5"},
      {generic, Value::number(1, -3), "1.0e-3"},
      {generic, Value::number(INT64_MIN), "-9223372036854775808"},
      {sci, Value::number(100), "1.0e2"},
      {sci, Value::number(5, -1), "5.0e-1"},
      {sci, Value::number(0), "0.0e0"},
      {sci, Value::number(-1234, -2), "-1.234e1"},
      {dec, Value::number(15, -4), "0.0015"},
      {dec, Value::number(100), "100.0"},
      {dec, Value::number(-2, 19), "-20000000000000000000.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(pretty(withFormat(c.f), c.v), c.out);

  // A custom text stands unchanged, in arrays and as member values.
  P::Config custom = withFormat(P::Custom{[](const Data::Scientific::Scientific& x) {
    // The brackets and the space are not JSON, so they would show any checking or trimming of the
    // custom text. The builder writes 3 as "3.0", where the default notation gives "3".
    return LB::append(LB::fromString("<"), LB::append(LB::Scientific::scientificBuilder(x), LB::fromString(" >")));
  }});
  EXPECT_EQ(pretty(custom, Value::array({Value::number(5, -1), obj({Member("k", Value::number(3))})})),
            "[\n    <0.5 >,\n    {\n        \"k\": <3.0 >\n    }\n]");
}

TEST(Pretty, FailuresOfTheCallersFunctionsReachTheReader) {
  P::Config conf = withFormat(P::Custom{[](const Data::Scientific::Scientific&) -> LB::Builder {
    throw std::runtime_error("custom");
  }});
  // Made outside the expectation on purpose of the check below: making the string must not call
  // the function yet, or the exception would end the test here.
  Data::ByteString::Lazy::LazyByteString s = P::encodePrettyPrime(conf, Value::array({Value::number(1)}));
  EXPECT_THROW(Data::ByteString::Lazy::toStdString(s), std::runtime_error);
  P::Config cmp = P::defConfig();
  cmp.confCompare = [](std::string_view, std::string_view) -> Data::Ord::Ordering { throw std::runtime_error("cmp"); };
  // Two members are needed, since a single key has nothing to be compared with.
  EXPECT_THROW(Data::ByteString::Lazy::toStdString(P::encodePrettyPrime(cmp, obj({Member("a", Value()), Member("b", Value())}))),
               std::runtime_error);
}

TEST(Pretty, ConvertsTheCallersValue) {
  std::vector<std::optional<int>> xs{1, std::nullopt};
  // The short forms take no configuration and write as `defConfig` does; an empty optional becomes
  // null.
  EXPECT_EQ(Data::ByteString::Lazy::toStdString(P::encodePretty(xs)), "[\n    1,\n    null\n]");
  EXPECT_EQ(textOf(P::encodePrettyToTextBuilder(xs)), "[\n    1,\n    null\n]");
  std::map<std::string, std::vector<int>> m{{"b", {}}, {"a", {1}}};
  EXPECT_EQ(Data::ByteString::Lazy::toStdString(P::encodePretty(m)),
            "{\n    \"a\": [\n        1\n    ],\n    \"b\": []\n}");
}

TEST(Pretty, InnerOperations) {
  P::PState st = P::initialState(with(P::Tab{}));
  // A level other than 0 shows which parts take their indentation from the state.
  st.pLevel = 2;
  EXPECT_EQ(textOf(P::prettyIndent(st)), "\t\t");
  // The opening bracket goes where the caller already stands and gets no indentation; the item is
  // at level 3 and the closing bracket back at level 2.
  EXPECT_EQ(textOf(P::prettyValue(st, Value::array({Value()}))), "[\n\t\t\tnull\n\t\t]");
  // 10^20 is past the threshold of the default notation, so the member shows that the number
  // format reaches its value.
  EXPECT_EQ(textOf(P::prettyMember(st, Member("k", Value::number(1, 20)))), "\"k\": 1.0e20");
  EXPECT_EQ(textOf(P::prettyNumber(st, Value::number(7))), "7");
  std::vector<Value> items{Value(), b(true)};
  // The delimiters and the function that writes an item are arguments, so arrays and objects can
  // share this layout.
  EXPECT_EQ(textOf(P::prettyCompound(st, LB::fromString("["), LB::fromString("]"), P::prettyValue, items)),
            "[\n\t\t\tnull,\n\t\t\ttrue\n\t\t]");
  // With no items only the delimiters are written, without a line feed, even at level 2.
  EXPECT_EQ(textOf(P::prettyCompound(st, LB::fromString("["), LB::fromString("]"), P::prettyValue,
                                     std::vector<Value>{})),
            "[]");
}

// A value's items one level deeper than its own; no indentation at a level
// of 0 or less.
TEST(Pretty, ValueAtALevel) {
  // Starting from -1, the outer items are at level 0 and get nothing, while the 2 is at level 1
  // and gets four spaces; the closing brackets, at 0 and -1, get none.
  struct Case {
    Data::Int::Int level;
    const char* out;
  } cases[] = {
      {-1, "[\n1,\n[\n    2\n]\n]"},
      {0, "[\n    1,\n    [\n        2\n    ]\n]"},
      {1, "[\n        1,\n        [\n            2\n        ]\n    ]"},
  };
  P::PState st = P::initialState(P::defConfig());
  for (const Case& c : cases) {
    st.pLevel = c.level;
    EXPECT_EQ(textOf(P::prettyValue(st, Value::array({Value::number(1), Value::array({Value::number(2)})}))), c.out)
        << c.level;
  }
}

TEST(Pretty, StreamsTheFirstChunksBeforeTheRestIsWritten) {
  const int n = 1000000;
  std::vector<Value> xs;
  xs.reserve(n);
  for (int i = 0; i < n; ++i) xs.push_back(Value::number(i));
  Value v = Value::array(std::move(xs));
  int written = 0;
  // Counts the numbers written so far, which shows how far the lazy output has run. The lambda
  // refers to `written`, so that variable has to outlive the reading of the string. The fixed "1"
  // makes the start of the output predictable.
  P::Config conf = withFormat(P::Custom{[&](const Data::Scientific::Scientific&) {
    ++written;
    return LB::fromString("1");
  }});
  Data::ByteString::Lazy::LazyByteString s = P::encodePrettyPrime(conf, v);
  // Asking for the first chunk is what starts the writing.
  const Data::ByteString::Lazy::Chunk* first = s.first();
  ASSERT_NE(first, nullptr);
  EXPECT_GT(written, 0);
  // Fewer than 10000 of the million numbers may be written for one chunk; writing the whole array
  // first would give 1000000.
  EXPECT_LT(written, n / 100);
  // The 14 characters are the bracket and line feed, four spaces and 1, the comma and line feed,
  // then four spaces and 1 again.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->head.data()), 14), "[\n    1,\n    1");
  // The next chunk continues where the first one stopped.
  int before = written;
  ASSERT_NE(first->tail.first(), nullptr);
  // The count has to rise, which shows that the second chunk was not already made together with
  // the first.
  EXPECT_GT(written, before);
  EXPECT_LT(written, n / 50);
}

// Each line starts with a copy of the separator, line feed and indentation
// of its level: lines wider than one copied block and than 1 KiB, levels
// beyond the run first made, and a top value below level 0.
TEST(Pretty, IndentationOfEveryWidthAndDepth) {
  // [[…[1, true]…, true], true], depth arrays deep, as the layout rules give it.
  auto nested = [](int depth) {
    // Wraps from the inside out: depth 2 gives [[1, true], true]. The `true` after each inner
    // array forces a separator and indentation on the way back up as well.
    Value v = Value::number(1);
    for (int i = 0; i < depth; ++i) v = Value::array({std::move(v), b(true)});
    return v;
  };
  // Held in a `std::function` because the lambda calls itself by name. Level is where the opening
  // bracket stands and depth is how many arrays remain; unit "    ", level 0 and depth 1 give "[\n
  // 1,\n    true\n]".
  std::function<std::string(const std::string&, int, int)> expected = [&](const std::string& unit, int level,
                                                                           int depth) -> std::string {
    if (depth == 0) return "1";
    std::string in, out;
    for (int i = 0; i < level + 1; ++i) in += unit;
    for (int i = 0; i < level; ++i) out += unit;
    return "[\n" + in + expected(unit, level + 1, depth - 1) + ",\n" + in + "true\n" + out + "]";
  };
  // The widest case reaches 5 × 300 = 1500 spaces on its innermost lines, and the tabs reach 70
  // levels with a unit of one character.
  struct Case {
    P::Indent indent;
    std::string unit;
    int depth;
  } cases[] = {
      {P::Spaces{4}, "    ", 20}, {P::Spaces{31}, std::string(31, ' '), 3}, {P::Spaces{33}, std::string(33, ' '), 3},
      {P::Spaces{100}, std::string(100, ' '), 2}, {P::Spaces{300}, std::string(300, ' '), 5}, {P::Tab{}, "\t", 70},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pretty(with(c.indent), nested(c.depth)), expected(c.unit, 0, c.depth)) << c.unit.size();
  P::PState st = P::initialState(with(P::Spaces{4}));
  st.pLevel = 9;
  // Items start at level 10 with 40 spaces and go down to level 12 with 48, while the last bracket
  // returns to level 9 with 36.
  EXPECT_EQ(textOf(P::prettyValue(st, nested(3))), expected("    ", 9, 3));
  // A scalar has no line of its own: however deep its level, nothing is
  // indented, nor made for it.
  st.pLevel = Data::Int::Int(1) << 40;
  // Indentation made in advance for this level would take 4 × 2^40 characters, so the check can
  // only pass if none is made.
  EXPECT_EQ(textOf(P::prettyValue(st, Value::number(7))), "7");
}

TEST(Pretty, DeepNestingIsLinear) {
  // The depth is even, so there are 500000 arrays and as many objects, and the last turn, with i
  // odd, leaves an array outermost.
  const int depth = 1000000;
  Value v = Value::number(0);
  for (int i = 0; i < depth; ++i) v = (i % 2) ? Value::array({std::move(v)}) : obj({Member("k", std::move(v))});
  std::string compact = Data::ByteString::Lazy::toStdString(P::encodePrettyPrime(with(P::Spaces{0}), v));
  // An array adds 2 characters and an object 6, {"k": and its closing brace; with the innermost 0
  // that makes 500000 × 8 + 1 = 4000001.
  EXPECT_EQ(compact.size(), depth / 2 * (2 + 6) + 1u);
  EXPECT_EQ(compact.substr(0, 7), "[{\"k\":[");
  // Line feeds without indentation keep the size proportional to the depth; four spaces per level
  // would come to about 4 × 10^12 characters here.
  std::string lines = textOf(P::encodePrettyToTextBuilderPrime(with(P::Spaces{-1}), v));
  // Two line feeds raise an array to 4 characters; an object has those and the space after the
  // colon, 9 in all, so the total is 500000 × 13 + 1 = 6500001.
  EXPECT_EQ(lines.size(), depth / 2 * (4 + 9) + 1u);
}
