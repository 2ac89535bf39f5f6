// Arrays as their element lists: text form, reading and reflection.
#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <Control/Monad.hpp>
#include <Data/Reflection.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <Text/Read.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace DD = Data::Reflection;
using namespace mtest;
using testsupport::errorOf;
using IV = VA<int>;
using CV = VA<char32_t>;
using Data::List::List;
using Data::Raduda::Fusion::Util::Deferred;


std::string shown(const IV& v, Int d = 0) {
  std::string out;
  G::showsPrec(d, v, out);
  return out;
}

std::vector<std::vector<int>> readAll(std::string_view s) {
  std::vector<std::vector<int>> out;
  for (auto& [v, rest] : Text::ParserCombinators::ReadPrec::readPrec_to_S(G::readPrec<IV>(), 0, s))
    if (rest.empty()) out.push_back(vals(v));
  return out;
}

}  // namespace

namespace tarnik::Data::Typeable {
template <>
struct Typeable<IV> {
  static TypeRep typeRep() { return applied<int>(TyCon{"Test", "Vec"}); }
};
}  // namespace tarnik::Data::Typeable

namespace tarnik::Data::Reflection {
// An array type's instance, made of the generic operations.
template <>
struct Data<IV> : DataDefaults<IV> {
  template <class C, class K, class Z>
  static typename C::template apply<IV> gfoldl(K&& k, Z&& z, const IV& v) {
    return G::gfoldl<C>(k, z, v);
  }
  template <class C, class K, class Z>
  static typename C::template apply<IV> gunfold(K&& k, Z&& z, const Constr& c) {
    return G::gunfold<C, IV>(k, z, c);
  }
  static Constr toConstr(const IV&) { return G::mkVecConstr("Test.Vec"); }
  static DataType dataTypeOf(const IV&) { return G::mkVecType("Test.Vec"); }
};
}  // namespace tarnik::Data::Reflection

namespace {

TEST(GenericTextForm, AnArrayShowsAsItsElementList) {
  EXPECT_EQ(shown(vec({1, -2, 3})), "[1,-2,3]");
  EXPECT_EQ(shown(vec({})), "[]");
  // No parentheses at any precedence, negative elements included.
  EXPECT_EQ(shown(vec({-1}), 11), "[-1]");
  std::string chars;
  G::showsPrec(11, freeze(fromValues<char32_t>({U'a', U'"', U'b'})), chars);
  EXPECT_EQ(chars, "\"a\\\"b\"");
  std::string lifted;
  G::liftShowsPrec([](Int, int, std::string&) { throw Boom{}; },
                   [](const auto& xs, std::string& o) { o += "<" + std::to_string(Data::List::length(xs)) + ">"; },
                   11, vec({4, 5}), lifted);
  EXPECT_EQ(lifted, "<2>");
}

TEST(GenericTextForm, ReadingAcceptsExactlyTheListForm) {
  EXPECT_EQ(readAll("[1,2,3]"), (std::vector<std::vector<int>>{{1, 2, 3}}));
  EXPECT_EQ(readAll(" ( [ -1 , 2 ] )"), (std::vector<std::vector<int>>{{-1, 2}}));
  EXPECT_EQ(readAll("[]"), (std::vector<std::vector<int>>{{}}));
  EXPECT_TRUE(readAll("fromList [1,2]").empty());
  EXPECT_TRUE(readAll("[1,2").empty());
  for (const IV& v : {vec({}), vec({7}), vec({-3, 0, 2147483647})})
    EXPECT_EQ(readAll(shown(v)), (std::vector<std::vector<int>>{vals(v)}));
  // The array's reader is the list reader: a character array reads a string.
  auto cs = Text::ParserCombinators::ReadPrec::readPrec_to_S(G::readPrec<CV>(), 11, "\"hi\"");
  ASSERT_EQ(cs.size(), 1u);
  EXPECT_EQ(values(MA<char32_t>{cs[0].first.store, cs[0].first.off, cs[0].first.len}),
            (std::vector<char32_t>{U'h', U'i'}));
}

TEST(GenericTextForm, LiftedReadingKeepsEveryParseOfTheListReader) {
  using Parses = std::vector<std::pair<std::vector<int>, std::string_view>>;
  auto twoParses = [](std::string_view s) { return Parses{{{1}, s.substr(1)}, {{2, 3}, s.substr(2)}}; };
  auto unusedElement = [](Int, std::string_view) -> std::vector<std::pair<int, std::string_view>> { throw Boom{}; };
  for (Int d : {0, 11}) {
    auto r = G::liftReadsPrec<IV>(unusedElement, twoParses, d, "abc");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(vals(r[0].first), (std::vector<int>{1}));
    EXPECT_EQ(r[0].second, "bc");
    EXPECT_EQ(vals(r[1].first), (std::vector<int>{2, 3}));
    EXPECT_EQ(r[1].second, "c");
  }
  EXPECT_TRUE(G::liftReadsPrec<IV>(unusedElement, [](std::string_view) { return Parses{}; }, 0, "x").empty());
}

TEST(GenericReflection, VectorTypeAndConstructorDescriptions) {
  DD::DataType t = G::mkVecType("Data.Raduda.Raduda");
  EXPECT_EQ(DD::dataTypeName(t), "Data.Raduda.Raduda");
  ASSERT_EQ(DD::maxConstrIndex(t), 1);
  DD::Constr c = DD::indexConstr(t, 1);
  EXPECT_EQ(DD::showConstr(c), "fromList");
  EXPECT_TRUE(DD::constrFields(c).empty());
  EXPECT_EQ(DD::constrFixity(c), DD::Fixity::Prefix);
  EXPECT_EQ(DD::dataTypeName(DD::constrType(c)), "Data.Raduda.Raduda");
  DD::Constr made = G::mkVecConstr("Data.Raduda.Raduda");
  EXPECT_EQ(made, c);
  EXPECT_EQ(DD::constrIndex(made), 1);
  EXPECT_EQ(DD::dataTypeName(DD::constrType(made)), "Data.Raduda.Raduda");
  EXPECT_NE(made, G::mkVecConstr("Data.Raduda.Unboxed.Raduda"));
  DD::DataType opaque = G::mkType("Data.Raduda.Mutable.MRaduda");
  EXPECT_EQ(DD::dataTypeName(opaque), "Data.Raduda.Mutable.MRaduda");
  EXPECT_EQ(DD::dataTypeRep(opaque), DD::DataRepKind::NoRep);
}

TEST(GenericReflection, GunfoldRebuildsFromTheListOrFails) {
  auto fromTheList = [](auto, auto w) { return w(List<int>{5, 6}); };
  auto inject = [](auto g) { return g; };
  IV v = G::gunfold<Control::Monad::Identity, IV>(fromTheList, inject, G::mkVecConstr("Test.Vec"));
  EXPECT_EQ(vals(v), (std::vector<int>{5, 6}));

  auto other = DD::mkConstr(DD::mkDataType("T", {{"A", {}, DD::Fixity::Prefix}, {"B", {}, DD::Fixity::Prefix}}), "B",
                            {}, DD::Fixity::Prefix);
  auto e = errorOf([&] { G::gunfold<Control::Monad::Identity, IV>(fromTheList, inject, other); });
  EXPECT_EQ(e.displayException(),
            "gunfold\nCallStack:\n  error, called at ./Data/Raduda/Generic:2478:8 in raduda-0.1.0-3f9c2a7e:Data.Raduda.Generic");
  ASSERT_EQ(e.callStack().size(), 1u);
  EXPECT_EQ(e.callStack()[0].endLine, 2478);
  EXPECT_EQ(e.callStack()[0].endColumn, 13);
  auto n = errorOf([&] { G::gunfold<Control::Monad::Identity, IV>(fromTheList, inject, DD::toConstr(Int{1})); });
  EXPECT_EQ(std::string(n.what()), "constrIndex: not an algebraic data type: Int");
}

// Reverses a list field, keeps any other.
const auto reversed = [](const auto& d) {
  if constexpr (std::is_same_v<std::decay_t<decltype(d)>, List<int>>)
    return Data::List::reverse(d);
  else
    return d;
};

TEST(GenericReflection, TraversalsSeeOneFieldTheElementList) {
  IV v = vec({1, 2, 3});
  IV r = DD::gmapT(reversed, v);
  EXPECT_EQ(vals(r), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(vals(v), (std::vector<int>{1, 2, 3}));
  EXPECT_NE(r.store, v.store);
  EXPECT_EQ(DD::gmapM<Control::Monad::Identity>(reversed, v).len, 3);

  auto length = [](const auto& d) -> Int { return Data::List::length(d); };
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<Int>(length, vec({}))), (std::vector<Int>{0}));
  EXPECT_EQ(DD::gmapQi<Int>(0, length, v).force(), 3);
  for (Int i : {Int{1}, Int{-1}}) {
    auto missing = DD::gmapQi<Int>(i, length, v);
    EXPECT_EQ(std::string(errorOf([&] { missing.force(); }).what()), "Maybe.fromJust: Nothing");
  }
  EXPECT_EQ(DD::showConstr(DD::toConstr(v)), "fromList");
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(v)), "Test.Vec");

  using Data::Maybe::Maybe;
  auto someReversed = [](const auto& d) { return std::optional<std::decay_t<decltype(d)>>(reversed(d)); };
  auto none = [](const auto& d) { return std::optional<std::decay_t<decltype(d)>>(); };
  auto mp = DD::gmapMp<Maybe>(someReversed, v);
  ASSERT_TRUE(mp.has_value());
  EXPECT_EQ(vals(*mp), (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(DD::gmapMp<Maybe>(none, v).has_value());
  EXPECT_FALSE(DD::gmapMo<Maybe>(none, v).has_value());
  auto both = [](const auto& d) { return List<std::decay_t<decltype(d)>>{d, reversed(d)}; };
  std::vector<std::vector<int>> results;
  for (const IV& w : DD::gmapMp<List<>>(both, v)) results.push_back(vals(w));
  EXPECT_EQ(results, (std::vector<std::vector<int>>{{1, 2, 3}, {3, 2, 1}}));
  results.clear();
  for (const IV& w : DD::gmapMo<List<>>(both, v)) results.push_back(vals(w));
  EXPECT_EQ(results, (std::vector<std::vector<int>>{{1, 2, 3}, {3, 2, 1}}));
}

TEST(GenericReflection, AFailingElementSurfacesOnlyWhenRead) {
  MA<int> m = fromValues<int>({1, 2, 3});
  m.at(1) = Deferred<int>::delay([]() -> int { throw Boom{}; });
  IV v = freeze(m);
  EXPECT_EQ(DD::gmapQ<Int>([](const auto& d) -> Int { return Data::List::length(d); }, v).force()->head.force(), 3);
  auto sum = DD::gmapQi<Int>(0, [](const auto& d) -> Int { return Data::List::sum(d); }, v);
  EXPECT_THROW(sum.force(), Boom);
}

}  // namespace
