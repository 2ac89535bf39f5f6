// Records that hold themselves: their JSON is that of the same shape written
// without self-reference, at any depth; the other described types that hold
// themselves have no JSON form and are refused naming the part at fault.
#include <Data/Jsonic.hpp>
#include <Data/Jsonic/Encode.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "support/SelfHolding.hpp"

using namespace tarnik;

namespace jsonic_selfholding_tests {

namespace SH = tarnik::selfholding;
using Data::Int::Int;

using JsonShapes = std::tuple<SH::RoseShape, SH::StmtShape, SH::ForestShape, SH::GroveShape>;

static_assert([]<class... S>(std::type_identity<std::tuple<S...>>) {
  return ((Data::Jsonic::IsToJSON<typename S::Type> && Data::Jsonic::IsToJSON<typename S::Twin>) && ...);
}(std::type_identity<JsonShapes>{}));

template <class... Path>
using NoForm = Data::Jsonic::refusal::this_type_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<
    Path...>;
template <class... Path>
using Alternatives = Data::Jsonic::refusal::described_alternatives_have_no_JSON_form_give_the_type_a_ToJSON_instance<Path...>;
template <class... Path>
using ByPosition = Data::Jsonic::refusal::
    a_type_described_by_position_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<Path...>;
template <class T>
using Refused = decltype(Data::Jsonic::toJSON(std::declval<const T&>()));

// Alternatives and constructors are described by position: no JSON form.
static_assert(std::same_as<Refused<SH::Value>, Alternatives<SH::Value>>);
static_assert(std::same_as<Refused<SH::Pick>, ByPosition<SH::Pick>>);
static_assert(std::same_as<Refused<std::vector<SH::Value>>, Alternatives<SH::Value, std::vector<SH::Value>>>);

// A part without a form, in a record that holds itself after it and in one
// of two records that hold each other.
static_assert(std::same_as<Refused<SH::Knot>, NoForm<SH::Opaque, SH::Knot>>);
static_assert(std::same_as<Refused<SH::Loop>, NoForm<SH::Opaque, SH::Tangle, std::vector<SH::Tangle>, SH::Loop>>);

std::string compact(const Data::Jsonic::Value& v) {
  return Data::ByteString::Lazy::toStdString(Data::Jsonic::Encode::encode(v));
}

TEST(JsonicSelfHolding, ConvertsAsTheTwin) {
  SH::forEachShape<JsonShapes>([]<class S>() {
    for (const auto& x : S::samples())
      EXPECT_EQ(compact(Data::Jsonic::toJSON(x)), compact(Data::Jsonic::toJSON(S::twin(x))));
  });
  EXPECT_EQ(compact(Data::Jsonic::toJSON(SH::RoseShape::samples()[3])),
            R"({"kids":[{"kids":[],"label":0},{"kids":[{"kids":[],"label":-4}],"label":2}],"label":0})");
  EXPECT_EQ(compact(Data::Jsonic::toJSON(SH::StmtShape::samples()[2])),
            R"({"line":0,"nested":{"body":[{"line":1,"nested":null}]}})");
  EXPECT_EQ(compact(Data::Jsonic::toJSON(SH::GroveShape::samples()[2])),
            R"({"byId":{"1":{"kids":[{"kids":[],"label":2}],"label":0},"4":{"kids":[],"label":-1}}})");
}

// 10^5 levels: converted on fresh stacks, written and released by the
// model's own loops.
TEST(JsonicSelfHolding, ConvertsEveryLevel) {
  constexpr Int depth = 100000;
  struct Expected {
    std::string open, innermost, close;
  };
  auto text = [](const Expected& e, Int n) {
    std::string s;
    for (Int i = 1; i < n; ++i) s += e.open;
    s += e.innermost;
    for (Int i = 1; i < n; ++i) s += e.close;
    return s;
  };
  const Expected rose{R"({"kids":[)", R"({"kids":[],"label":7})", R"(],"label":0})"};
  const Expected stmt{R"({"line":0,"nested":{"body":[)", R"({"line":7,"nested":null})", "]}}"};
  {
    SH::Deep<SH::RoseShape> x(SH::RoseShape::chain(depth, 7));
    EXPECT_EQ(compact(Data::Jsonic::toJSON(x.value)), text(rose, depth));
  }
  {
    SH::Deep<SH::StmtShape> x(SH::StmtShape::chain(depth, 7));
    EXPECT_EQ(compact(Data::Jsonic::toJSON(x.value)), text(stmt, depth));
  }
  SH::Deep<SH::ForestShape> x(SH::ForestShape::chain(depth, 7));
  EXPECT_EQ(compact(Data::Jsonic::toJSON(x.value)), R"({"tag":0,"trees":[)" + text(rose, depth) + "]}");
}

}  // namespace jsonic_selfholding_tests
