// A CompactStr under reflection: "fromString" applied to its characters.
#include <Data/CompactStr.hpp>
#include <Data/Reflection.hpp>

#include <Control/Monad.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include <string>

#include "support/Errors.hpp"

using namespace tarnik;
using Data::CompactStr::Internal::CompactStr;
using Data::List::List;
using testsupport::errorOf;
namespace R = Data::Reflection;
namespace I = Data::CompactStr::Internal;

namespace {

// Shorthand for the cases below; surrogates are replaced by U+FFFD on the way in, so the inputs
// here hold none.
CompactStr str(std::u32string_view s) { return I::fromString(s); }

// Reverses a character list, keeps anything else.
const auto reversed = [](const auto& d) {
  // The type is tested at compile time because the traversal calls this with whatever type a child
  // has, and both branches must return the type they were given.
  if constexpr (std::is_same_v<std::decay_t<decltype(d)>, List<char32_t>>)
    return Data::List::reverse(d);
  else
    return d;
};

TEST(CompactStrReflection, OneConstructorOverTheCharacters) {
  // The constructor does not depend on the contents: "abc" and the empty text give the same one.
  R::Constr c = R::toConstr(str(U"abc"));
  EXPECT_EQ(c, I::packConstr());
  EXPECT_EQ(c, R::toConstr(str(U"")));
  EXPECT_EQ(R::showConstr(c), "fromString");
  EXPECT_EQ(R::constrIndex(c), 1);
  EXPECT_EQ(R::constrFixity(c), R::Fixity::Prefix);
  EXPECT_TRUE(R::constrFields(c).empty());
  R::DataType t = R::dataTypeOf(str(U"x"));
  EXPECT_EQ(R::dataTypeName(t), "Data.CompactStr");
  ASSERT_EQ(R::maxConstrIndex(t), 1);
  EXPECT_EQ(R::indexConstr(t, 1), I::packConstr());

  // gmapT hands the one child, the character list, to the function and rebuilds the text from the
  // result, so é moves as a whole character.
  EXPECT_EQ(R::gmapT(reversed, str(U"h\u00e9llo")), str(U"oll\u00e9h"));
  auto length = [](const auto& d) -> std::int64_t { return Data::List::length(d); };
  // There is one child, hence one result, and it counts code points: U+1F600, a and b make 3,
  // though they take six bytes.
  EXPECT_EQ(Data::List::toVector(R::gmapQ<std::int64_t>(length, str(U"\U0001F600ab"))), std::vector<std::int64_t>{3});
  // The empty text still has its child at index 0, an empty list of length 0. Index 1 is past the
  // single child and raises once the result is forced.
  EXPECT_EQ(R::gmapQi<std::int64_t>(0, length, str(U"")).force(), 0);
  EXPECT_EQ(errorOf([&] { R::gmapQi<std::int64_t>(1, length, str(U"a")).force(); }).text(), "Maybe.fromJust: Nothing");
}

TEST(CompactStrReflection, GunfoldRebuildsFromTheCharacters) {
  // Stands in for the step that supplies a constructor argument: it ignores the function's own
  // type and passes it the list "ok".
  auto chars = [](auto, auto w) { return w(List<char32_t>{U'o', U'k'}); };
  auto inject = [](auto g) { return g; };
  EXPECT_EQ((R::gunfold<Control::Monad::Identity, CompactStr>(chars, inject, I::packConstr())), str(U"ok"));

  // A constructor with index 2 cannot belong to a type with a single constructor, so gunfold must
  // raise its own error for it.
  R::DataType two = R::mkDataType("T", {{"A", {}, R::Fixity::Prefix}, {"B", {}, R::Fixity::Prefix}});
  auto e = errorOf([&] { R::gunfold<Control::Monad::Identity, CompactStr>(chars, inject, R::indexConstr(two, 2)); });
  EXPECT_EQ(e.displayException(),
            "gunfold\nCallStack:\n  error, called at src/Data/CompactStr/Internal:189:10 in "
            "compactstr-0.1.0-3f9c2a7e:Data.CompactStr.Internal");
  // The call starts at column 10 and "error" has five letters, so the end column, which is
  // exclusive, is 15.
  EXPECT_EQ(e.callStack().at(0).endColumn, 15);
  // An integer's constructor has no index at all, so the failure comes from constrIndex, ahead of
  // gunfold's own error.
  EXPECT_EQ(
      errorOf([&] { R::gunfold<Control::Monad::Identity, CompactStr>(chars, inject, R::toConstr(std::int64_t{1})); })
          .text(),
      "constrIndex: not an algebraic data type: Int");
}

}  // namespace
