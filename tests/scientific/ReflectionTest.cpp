/*
 * Checks how the reflection functions see a Scientific: as an algebraic type with one constructor
 * and two fields, the coefficient and then the exponent. The traversals are given small function
 * objects with one overload for Integer and one for Int, so the output shows which field was
 * visited, with which type and in what order. The last steps build values from mapped or default
 * fields and look at a cast that does not apply.
 */
#include "Support.hpp"

#include <Control/Monad.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>

// Last: see the header.
#include <Data/Scientific/Reflection.hpp>

#include <gtest/gtest.h>

#include "../support/Errors.hpp"

using namespace scitest;
namespace DD = Data::Reflection;

namespace {
// A field's text: the coefficient or the exponent in decimal.
struct FieldText {
  // The prefix tells which overload ran, and with it the type under which the field was passed.
  std::string operator()(const Integer& c) const { return "c" + c.toString(); }
  std::string operator()(Int e) const { return "e" + std::to_string(e); }
};
}  // namespace

TEST(ScientificReflection, Descriptions) {
  Scientific s = sci(10, 0);
  DD::DataType t = DD::dataTypeOf(s);
  EXPECT_EQ(DD::dataTypeName(t), "Data.Scientific.Scientific");
  EXPECT_TRUE(DD::isAlgType(t));
  EXPECT_EQ(DD::maxConstrIndex(t), 1);
  DD::Constr c = DD::toConstr(s);
  EXPECT_EQ(DD::showConstr(c), "Scientific");
  // Constructor indices start at 1, while the field positions given to gmapQi below start at 0.
  EXPECT_EQ(DD::constrIndex(c), 1);
  EXPECT_EQ(DD::constrFields(c), (std::vector<std::string>{"coefficient", "base10Exponent"}));
  EXPECT_EQ(DD::constrFixity(c), DD::Fixity::Prefix);
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<Scientific>()), "Scientific");
}

TEST(ScientificReflection, Traversals) {
  Scientific s = sci(-1200, -3);
  // Fields in order, the representation unchanged.
  auto texts = Data::List::toVector(DD::gmapQ<std::string>(FieldText{}, s));
  // A traversal over the normalised number would give c-12 and e-1 instead.
  EXPECT_EQ(texts, (std::vector<std::string>{"c-1200", "e-3"}));
  auto l = DD::gmapQl([](std::string a, std::string b) { return "(" + a + " " + b + ")"; }, std::string("z"),
                      FieldText{}, s);
  // The left fold starts at z and takes the coefficient first; the right fold below has z
  // innermost, next to the exponent.
  EXPECT_EQ(l, "((z c-1200) e-3)");
  auto r = DD::gmapQr([](std::string a, std::string b) { return "(" + a + " " + b + ")"; }, std::string("z"),
                      FieldText{}, s);
  EXPECT_EQ(r, "(c-1200 (e-3 z))");
  EXPECT_EQ(DD::gmapQi<std::string>(0, FieldText{}, s).force(), "c-1200");
  EXPECT_EQ(DD::gmapQi<std::string>(1, FieldText{}, s).force(), "e-3");
  // Position 2 is one past the last field.
  auto missing = testsupport::errorOf([&] { DD::gmapQi<std::string>(2, FieldText{}, s).force(); });
  EXPECT_STREQ(missing.what(), "Maybe.fromJust: Nothing");
  EXPECT_EQ(missing.callStack(), DD::gmapQiStack());
  // gmapT: each field mapped, a new value built from the two.
  struct Bump {
    Integer operator()(const Integer& c) const { return c + Integer(1); }
    Int operator()(Int e) const { return e + 10; }
  };
  EXPECT_EQ(rep(DD::gmapT(Bump{}, s)), (Rep{-1199, 7}));
  // gunfold from the constructor: zero fields supplied as defaults.
  Scientific built = DD::gunfold<Control::Monad::Identity, Scientific>(
      [](auto t, auto w) { return w(typename decltype(t)::type{}); }, [](auto g) { return g; }, DD::toConstr(s));
  EXPECT_EQ(rep(built), (Rep{0, 0}));
  // Scientific has no type parameter to cast over, so the result is empty although the function
  // could supply a value.
  EXPECT_FALSE((DD::dataCast1<Control::Monad::Identity, Data::Maybe::Maybe, Scientific>([](auto) { return sci(1, 1); }))
                   .has_value());
}
