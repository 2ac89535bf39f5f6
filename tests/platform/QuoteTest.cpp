#include <Language/Quote.hpp>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace Q = Language::Quote;

TEST(Quote, PrintsExpressions) {
  Q::Exp f = Q::varE(Q::mkNameG_v("pkg", "M.N", "f"));
  Q::Exp one = Q::lift(std::int64_t{1});
  Q::Exp neg = Q::lift(std::int64_t{-2});
  EXPECT_EQ(Q::pprint(Q::appE(Q::appE(f, one), neg)), "M.N.f 1 (-2)");
  EXPECT_EQ(Q::pprint(Q::appE(f, Q::appE(f, one))), "M.N.f (M.N.f 1)");
  Q::Exp op = Q::varE(Q::mkNameG_v("pkg", "M", "+"));
  EXPECT_EQ(Q::pprint(Q::infixE(Q::appE(f, one), op, neg)), "(M.N.f 1 M.+ (-2))");
  EXPECT_EQ(Q::pprint(Q::infixE(std::nullopt, op, one)), "(M.+ 1)");
  EXPECT_EQ(Q::pprint(Q::lift(std::vector<std::int64_t>{1, 2})), "[1, 2]");
  EXPECT_EQ(Q::pprint(Q::lift(std::string("a\"b"))), "\"a\\\"b\"");
  EXPECT_TRUE(Q::lift(std::int64_t{3}) == Q::litE(Q::IntegerL{Data::Integer::Integer(3)}));
  EXPECT_FALSE(Q::lift(std::int64_t{3}) == Q::lift(std::int64_t{4}));
  EXPECT_TRUE(Q::liftTyped(true).unTypeCode == Q::lift(true));
}

}  // namespace
}  // namespace tarnik
