/*
 * Checks how recursive structures look from outside: the text they are shown as and read from, and
 * what the reflection and type-record interfaces report. The samples are short chains from nat and
 * down, so the expected text can be written out in full. Values of Mu and Nu have no layers to
 * print directly, so their text goes through the equal Fix value, and reading them back is checked
 * by folding with count.
 */
#include <Data/Recursor.hpp>

#include <optional>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include "../support/Errors.hpp"
#include "../support/RecordingMonad.hpp"
#include "Nat.hpp"

#include <Data/Recursor/Reflection.hpp>

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::Maybe::Maybe;
using namespace Data::Recursor;
using namespace recursortest;
namespace DD = Data::Reflection;

TEST(Recursor, TextForms) {
  using Text::Show::show;
  EXPECT_EQ(show(nat(1)), "Fix (Just (Fix Nothing))");
  std::string out;
  // Precedence 11 is that of a constructor's argument, so the whole application gains parentheses
  // that plain show leaves out.
  Text::Show::showsPrec(11, nat(1), out);
  EXPECT_EQ(out, "(Fix (Just (Fix Nothing)))");
  EXPECT_EQ(show(unfoldMu(down, Int(1))), "unfoldMu unFix (Fix (Just (Fix Nothing)))");
  EXPECT_EQ(show(unfoldNu(down, Int(1))), "unfoldNu unFix (Fix (Just (Fix Nothing)))");
  EXPECT_EQ(show(std::vector<Nat>{nat(0), nat(0)}), "[Fix Nothing,Fix Nothing]");
}

TEST(Recursor, Reading) {
  using Text::Read::readMaybe;
  // Redundant parentheses are accepted, even doubled, but those around a compound argument are
  // required: "Fix Just (Fix Nothing)" is refused below. "Fixx" shows that the constructor must
  // match as a whole word.
  EXPECT_EQ(readMaybe<Nat>("Fix (Just (Fix Nothing))"), std::optional<Nat>(nat(1)));
  EXPECT_EQ(readMaybe<Nat>("(Fix (Just (Fix Nothing)))"), std::optional<Nat>(nat(1)));
  EXPECT_EQ(readMaybe<Nat>("((Fix Nothing))"), std::optional<Nat>(nat(0)));
  EXPECT_FALSE(readMaybe<Nat>("Fixx Nothing").has_value());
  EXPECT_FALSE(readMaybe<Nat>("Fix Just (Fix Nothing)").has_value());
  // At precedence 11 an unparenthesised application gives no parse at all, the counterpart of the
  // parentheses showsPrec adds.
  EXPECT_TRUE(Text::Read::Read<Nat>::readsPrec(11, "Fix Nothing").empty());
  auto mu = readMaybe<Mu<Maybe>>("unfoldMu  unFix (Fix (Just (Fix Nothing)))");
  // An assertion that ends the test is needed here, because the next line dereferences the
  // optional.
  ASSERT_TRUE(mu.has_value());
  EXPECT_EQ(foldMu<Int>(count, *mu), 1);
  EXPECT_FALSE(readMaybe<Mu<Maybe>>("unfoldMu unFix Fix Nothing").has_value());
  auto nu = readMaybe<Nu<Maybe>>("unfoldNu unFix (Fix Nothing)");
  ASSERT_TRUE(nu.has_value());
  EXPECT_EQ(foldNu<Int>(count, *nu), 0);
  EXPECT_EQ(readMaybe<std::vector<Nat>>("[Fix Nothing,(Fix Nothing)]")->size(), 2u);
  // What show writes reads back.
  for (Int k : {0, 1, 4}) EXPECT_EQ(readMaybe<Nat>(Text::Show::show(nat(k))), std::optional<Nat>(nat(k)));
}





TEST(RecursorReflection, TheFixConstructor) {
  Nat one = nat(1);
  DD::Constr c = DD::toConstr(one);
  EXPECT_EQ(DD::showConstr(c), "Fix");
  // Constructor indices count from 1, while the field indices given to gmapQi below count from 0.
  EXPECT_EQ(DD::constrIndex(c), 1);
  EXPECT_EQ(DD::constrFields(c), std::vector<std::string>{"unFix"});
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(one)), "Data.Recursor.Fix");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<Nat>()), "Fix Maybe");
  auto layers = Data::List::toVector(DD::gmapQ<bool>([](const auto& l) { return l.has_value(); }, one));
  EXPECT_EQ(layers, std::vector<bool>{true});
  // Fix has the single field 0, so asking for field 1 raises an error. The result is dereferenced
  // inside the lambda so that the error arises where errorOf can catch it.
  auto missing = testsupport::errorOf([&] { *DD::gmapQi<bool>(1, [](const auto&) { return true; }, one); });
  EXPECT_EQ(missing.callStack(), DD::gmapQiStack());
  EXPECT_TRUE(*DD::gmapQi<bool>(0, [](const auto& l) { return l.has_value(); }, one));
  // gunfold rebuilds a value from the constructor alone: the first function supplies an empty
  // layer for the one field, the second passes the constructor function through. The result is
  // therefore nat(0), not a copy of one.
  Nat rebuilt = DD::gunfold<Control::Monad::Identity, Nat>(
      [](auto, auto w) { return w(std::optional<Nat>()); }, [](auto g) { return g; }, c);
  EXPECT_EQ(rebuilt, nat(0));
}

TEST(RecursorReflection, TypeRecordsCarryThisLibrarysPackage) {
  using Data::Typeable::TyCon;
  struct Case {
    TyCon got;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{fixTyCon(), "Fix"},
                                         {muTyCon(), "Mu"},
                                         {nuTyCon(), "Nu"},
                                         {promotedFixTyCon(), "'Fix"},
                                         {promotedNuTyCon(), "'Nu"}})
    EXPECT_EQ(c.got, (TyCon{"Data.Recursor", c.name, "recursor-0.1.0-3f9c2a7e"})) << c.name;
  // The record inside a type's representation must equal the one its accessor returns, so that the
  // two ways to reach it agree.
  EXPECT_EQ(Data::Typeable::typeRep<Nat>().tyCon(), fixTyCon());
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<Mu<Maybe>>()), "Mu Maybe");
  EXPECT_EQ(Data::Typeable::typeRep<Nu<Maybe>>(),
            Data::Typeable::TypeRep(nuTyCon(), {Data::Typeable::TypeRep(TyCon{"Data.Maybe", "Maybe"})}));
}

}  // namespace
}  // namespace tarnik
