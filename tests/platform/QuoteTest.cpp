/*
 * Builds syntax trees for expressions, types and patterns with small constructor functions, then
 * checks their printed text and their equality. Names come either with an explicit package and
 * module or from one dotted text that is split.
 */
#include <Language/Quote.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace Q = Language::Quote;

TEST(Quote, PrintsExpressions) {
  Q::Exp f = Q::varE(Q::mkNameG_v("pkg", "M.N", "f"));
  Q::Exp one = Q::lift(std::int64_t{1});
  Q::Exp neg = Q::lift(std::int64_t{-2});
  // Application nests to the left, so a function that is itself an application needs no
  // parentheses, while an applied argument or a negative literal does.
  EXPECT_EQ(Q::pprint(Q::appE(Q::appE(f, one), neg)), "M.N.f 1 (-2)");
  EXPECT_EQ(Q::pprint(Q::appE(f, Q::appE(f, one))), "M.N.f (M.N.f 1)");
  Q::Exp op = Q::varE(Q::mkNameG_v("pkg", "M", "+"));
  EXPECT_EQ(Q::pprint(Q::infixE(Q::appE(f, one), op, neg)), "(M.N.f 1 M.+ (-2))");
  // A missing left operand prints as an operator section.
  EXPECT_EQ(Q::pprint(Q::infixE(std::nullopt, op, one)), "(M.+ 1)");
  EXPECT_EQ(Q::pprint(Q::lift(std::vector<std::int64_t>{1, 2})), "[1, 2]");
  EXPECT_EQ(Q::pprint(Q::lift(std::string("a\"b"))), "\"a\\\"b\"");
  EXPECT_TRUE(Q::lift(std::int64_t{3}) == Q::litE(Q::IntegerL{Data::Integer::Integer(3)}));
  EXPECT_FALSE(Q::lift(std::int64_t{3}) == Q::lift(std::int64_t{4}));
  // The typed form wraps the plain expression, which `unTypeCode` gives back.
  EXPECT_TRUE(Q::liftTyped(true).unTypeCode == Q::lift(true));
}

}  // namespace
}  // namespace tarnik

namespace tarnik {
namespace {

namespace Qt = Language::Quote;

TEST(QuoteSyntax, NamesFromText) {
  struct Case {
    const char* text;
    const char* name;
    const char* module;
  };
  // The text splits at a dot only when what stands before it reads as a module name and something
  // follows. "Data.Map.Map" splits at its last dot, "a.b" stays whole because of the small letter,
  // "M." because nothing follows, and "M.." is the operator "." in M.
  for (const Case& c : std::vector<Case>{{"T", "T", ""},
                                         {"M.T", "T", "M"},
                                         {"Data.Map.Map", "Map", "Data.Map"},
                                         {"a.b", "a.b", ""},
                                         {"M.", "M.", ""},
                                         {".", ".", ""},
                                         {"M..", ".", "M"},
                                         {"", "", ""}}) {
    Qt::Name n = Qt::mkName(c.text);
    EXPECT_EQ(n.text, c.name) << c.text;
    EXPECT_EQ(n.module, c.module) << c.text;
    EXPECT_EQ(n.package, "") << c.text;
  }
}

TEST(QuoteSyntax, TypesPatternsAndSignatures) {
  Qt::Type maybeInt = Qt::appT(Qt::conT(Qt::mkName("Maybe")), Qt::conT(Qt::mkName("Int")));
  Qt::Type t = Qt::appT(Qt::conT(Qt::mkName("Either")), maybeInt);
  EXPECT_EQ(Qt::pprint(t), "Either (Maybe Int)");
  EXPECT_EQ(Qt::pprint(Qt::appT(Qt::appT(Qt::promotedConsT(), Qt::varT(Qt::mkName("a"))), Qt::promotedNilT())),
            "'(:) a '[]");
  EXPECT_EQ(Qt::pprint(Qt::sigE(Qt::varE(Qt::mkName("x")), maybeInt)), "(x :: Maybe Int)");
  Qt::Pat p = Qt::conP(Qt::mkName("Just"), {}, {Qt::conP(Qt::mkName("Nothing"), {}, {})});
  // A constructor pattern nested in another gets parentheses even without arguments, hence
  // "(Nothing)".
  EXPECT_EQ(Qt::pprint(Qt::sigP(p, maybeInt)), "(Just (Nothing) :: Maybe Int)");
  // Equality compares structure: a tree built anew from equal parts is equal.
  EXPECT_TRUE(t == Qt::appT(Qt::conT(Qt::mkName("Either")), maybeInt));
  EXPECT_FALSE(t == maybeInt);
}

}  // namespace
}  // namespace tarnik
