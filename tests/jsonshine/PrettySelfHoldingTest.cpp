// Indented JSON of records that hold themselves: that of the same shape
// written without self-reference, at any depth.
#include <Data/Jsonic/Encode/Pretty.hpp>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/SelfHolding.hpp"

using namespace tarnik;

namespace pretty_selfholding_tests {

namespace SH = tarnik::selfholding;
namespace P = Data::Jsonic::Encode::Pretty;
using Data::Int::Int;

// Passes the record on unconverted, so its conversion to JSON is tested along with the writing.
template <class T>
std::string pretty(const P::Config& conf, const T& x) {
  return Data::ByteString::Lazy::toStdString(P::encodePrettyPrime(conf, x));
}

// Zero puts everything on one line; a negative count keeps the line feeds but indents nothing.
P::Config indented(Int spaces) {
  P::Config c = P::defConfig();
  c.confIndent = P::Spaces{spaces};
  return c;
}

// Comparing with the twin finds differences only, so one sample is also checked against a literal
// text.
TEST(PrettySelfHolding, WritesAsTheTwin) {
  SH::forEachShape<std::tuple<SH::RoseShape, SH::StmtShape, SH::ForestShape, SH::GroveShape>>([]<class S>() {
    for (const auto& x : S::samples()) EXPECT_EQ(pretty(P::defConfig(), x), pretty(P::defConfig(), S::twin(x)));
  });
  EXPECT_EQ(pretty(P::defConfig(), SH::RoseShape::samples()[2]),
            "{\n    \"kids\": [\n        {\n            \"kids\": [],\n            \"label\": 0\n        }\n    ],\n"
            "    \"label\": 0\n}");
}

// 10^5 levels, a line per member without indentation, and compact.
TEST(PrettySelfHolding, WritesEveryLevel) {
  constexpr Int depth = 100000;
  // Both loops start at 1, giving depth - 1 wrappers around the innermost record: depth 3 would be
  // open, open, innermost, close, close.
  auto text = [](const std::string& open, const std::string& innermost, const std::string& close) {
    std::string s;
    for (Int i = 1; i < depth; ++i) s += open;
    s += innermost;
    for (Int i = 1; i < depth; ++i) s += close;
    return s;
  };
  SH::Deep<SH::RoseShape> rose(SH::RoseShape::chain(depth, 7));
  // Keys are in ascending order, so "label" follows "kids" and belongs to the closing part.
  // Indenting by level would make the text grow with the square of the depth.
  EXPECT_EQ(pretty(indented(-1), rose.value),
            text("{\n\"kids\": [\n", "{\n\"kids\": [],\n\"label\": 7\n}", "\n],\n\"label\": 0\n}"));
  SH::Deep<SH::StmtShape> stmt(SH::StmtShape::chain(depth, 7));
  // Here "line" precedes "nested", so the number sits in the opening part.
  EXPECT_EQ(pretty(indented(0), stmt.value),
            text(R"({"line":0,"nested":{"body":[)", R"({"line":7,"nested":null})", "]}}"));
}

}  // namespace pretty_selfholding_tests
