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

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::Maybe::Maybe;
using namespace Data::Recursor;
using Nat = Fix<Maybe>;

// n as a chain of n `Just` layers ending in `Nothing`.
auto down = [](Int n) { return n == 0 ? std::optional<Int>() : std::optional<Int>(n - 1); };
auto count = [](const std::optional<Lazy<Int>>& l) { return l ? 1 + **l : Int(0); };

Nat nat(Int n) { return unfoldFix(down, n); }

TEST(Recursor, FoldOfAnUnfold) {
  EXPECT_EQ(foldFix<Int>(count, nat(5)), 5);
  EXPECT_EQ(cata<Int>(count, ana(down, Int(3))), 3);
  EXPECT_EQ(refold<Int>(count, down, Int(4)), 4);
  EXPECT_EQ(hylo<Int>(count, down, Int(0)), 0);
}

// A structure a million layers deep: folding, unfolding and comparing it
// need no deep native stack.
constexpr Int million = 1000000;

TEST(Recursor, MillionLayerFoldAndUnfold) {
  EXPECT_EQ(foldFix<Int>(count, nat(million)), million);
}

TEST(Recursor, MillionLayerRefold) {
  EXPECT_EQ(refold<Int>(count, down, million), million);
}

TEST(Recursor, MillionLayerEquality) {
  EXPECT_TRUE(nat(million) == nat(million));
}

TEST(Recursor, MillionLayerMonadicForms) {
  auto counted =
      foldFixM<Control::Monad::Identity, Int>([](const std::optional<Int>& l) { return l ? *l + 1 : Int(0); }, nat(million));
  EXPECT_EQ(counted, million);
  auto rebuilt = unfoldFixM<Control::Monad::Identity, Maybe>(down, million);
  EXPECT_TRUE(unFix(rebuilt).has_value());
}

TEST(Recursor, AnAlgebraThatIgnoresItsArgumentTouchesNothing) {
  Nat failing{Lazy<std::optional<Nat>>::raising(Control::Exception::ErrorCall("boom"))};
  EXPECT_THROW(foldFix<Int>(count, failing), Control::Exception::ErrorCall);
  // The layer is forced, but a child result nobody demands is never folded.
  Nat oneFailing{Lazy<std::optional<Nat>>(std::optional<Nat>(failing))};
  EXPECT_EQ(foldFix<Int>([](const std::optional<Lazy<Int>>&) { return Int(42); }, oneFailing), 42);
}

TEST(Recursor, EndlessUnfoldsAreReadAsFarAsNeeded) {
  Nat forever = unfoldFix([](Int s) { return std::optional<Int>(s + 1); }, Int(0));
  const Nat* at = &forever;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(unFix(*at).has_value());
    at = &*unFix(*at);
  }
  // Comparison stops at the first difference, even of endless structures.
  EXPECT_FALSE(toFix(unfoldNu([](Int s) { return std::optional<Int>(s); }, Int(0))) == nat(3));
}

TEST(Recursor, HoistsAgree) {
  auto keep = [](const auto& l) { return l; };
  EXPECT_EQ(foldFix<Int>(count, hoistFix<Maybe>(keep, nat(6))), 6);
  EXPECT_EQ(foldFix<Int>(count, hoistFixPrime<Maybe>(keep, nat(6))), 6);
  EXPECT_TRUE(hoistFix<Maybe>(keep, nat(6)) == hoistFixPrime<Maybe>(keep, nat(6)));
  EXPECT_EQ(foldMu<Int>(count, hoistMu<Maybe>(keep, unfoldMu(down, Int(4)))), 4);
  EXPECT_EQ(foldNu<Int>(count, hoistNu<Maybe>(keep, unfoldNu(down, Int(4)))), 4);
}

TEST(Recursor, EncodedFormsFoldAsTheirLayers) {
  Mu<Maybe> m = wrapMu(std::optional<Mu<Maybe>>(unfoldMu(down, Int(2))));
  EXPECT_EQ(foldMu<Int>(count, m), 3);
  EXPECT_EQ(unwrapMu(m).has_value(), true);
  Nu<Maybe> n = wrapNu(std::optional<Nu<Maybe>>(unfoldNu(down, Int(2))));
  EXPECT_EQ(foldNu<Int>(count, n), 3);
  EXPECT_TRUE(toFix(n) == nat(3));
  EXPECT_TRUE(toFix(toMu(nat(7))) == nat(7));
  EXPECT_TRUE(toFix(toNu(nat(7))) == nat(7));
  EXPECT_EQ(wrapFix(std::optional<Nat>()), nat(0));
}

TEST(Recursor, NuWithAFailingSeedFailsOnlyWhenUnwrapped) {
  auto seed = Lazy<Int>::raising(Control::Exception::ErrorCall("seed"));
  Nu<Maybe> n = unfoldNu(down, seed);
  Nu<Maybe> h = hoistNu<Maybe>([](const auto& l) { return l; }, n);
  Nu<Maybe> copy = h;
  EXPECT_THROW(unwrapNu(copy), Control::Exception::ErrorCall);
  EXPECT_THROW(Text::Show::show(n), Control::Exception::ErrorCall);
}

TEST(Recursor, ComparisonFollowsTheLayers) {
  EXPECT_TRUE(nat(0) < nat(1));
  EXPECT_EQ(Data::Ord::compare(nat(2), nat(2)), Data::Ord::EQ);
  // Different seed types and steps, equal structures.
  auto strDown = [](const std::string& s) { return s.empty() ? std::optional<std::string>() : std::optional<std::string>(s.substr(1)); };
  EXPECT_TRUE(unfoldNu(down, Int(3)) == unfoldNu(strDown, std::string("abc")));
  EXPECT_FALSE(unfoldNu(down, Int(3)) == unfoldNu(strDown, std::string("ab")));
  EXPECT_TRUE(unfoldMu(down, Int(1)) < unfoldMu(strDown, std::string("ab")));
}

TEST(Recursor, TextForms) {
  using Text::Show::show;
  EXPECT_EQ(show(nat(1)), "Fix (Just (Fix Nothing))");
  std::string out;
  Text::Show::showsPrec(11, nat(1), out);
  EXPECT_EQ(out, "(Fix (Just (Fix Nothing)))");
  EXPECT_EQ(show(unfoldMu(down, Int(1))), "unfoldMu unFix (Fix (Just (Fix Nothing)))");
  EXPECT_EQ(show(unfoldNu(down, Int(1))), "unfoldNu unFix (Fix (Just (Fix Nothing)))");
  EXPECT_EQ(show(std::vector<Nat>{nat(0), nat(0)}), "[Fix Nothing,Fix Nothing]");
}

TEST(Recursor, Reading) {
  using Text::Read::readMaybe;
  EXPECT_EQ(readMaybe<Nat>("Fix (Just (Fix Nothing))"), std::optional<Nat>(nat(1)));
  EXPECT_EQ(readMaybe<Nat>("(Fix (Just (Fix Nothing)))"), std::optional<Nat>(nat(1)));
  EXPECT_EQ(readMaybe<Nat>("((Fix Nothing))"), std::optional<Nat>(nat(0)));
  EXPECT_FALSE(readMaybe<Nat>("Fixx Nothing").has_value());
  EXPECT_FALSE(readMaybe<Nat>("Fix Just (Fix Nothing)").has_value());
  EXPECT_TRUE(Text::Read::Read<Nat>::readsPrec(11, "Fix Nothing").empty());
  auto mu = readMaybe<Mu<Maybe>>("unfoldMu  unFix (Fix (Just (Fix Nothing)))");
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

// A rose tree: a label and a list of children.
using Node = Data::Functor::Compose::Compose<Data::Functor::PairOf<std::string>, Data::List::List<>>;
using Tree = Fix<Node>;
template <class R>
using Layer = Data::Functor::Apply<Node, R>;

TEST(Recursor, MonadicOrdersOfEffects) {
  using R = RecordingMonad;
  // root -> (a -> (a1), b)
  auto spec = [](const std::string& s) {
    Data::List::List<std::string> kids;
    if (s == "root") kids = Data::List::List<std::string>{"a", "b"};
    if (s == "a") kids = Data::List::List<std::string>{"a1"};
    return Layer<std::string>{{s, kids}};
  };
  Tree t = unfoldFix(spec, std::string("root"));
  auto alg = [](const Layer<Data::Unit::Unit>& l) { return R::record(l.getCompose.first, Data::Unit::Unit{}); };
  auto [u1, post] = R::run(foldFixM<R, Data::Unit::Unit>(alg, t));
  EXPECT_EQ(post.effects, (std::vector<std::string>{"a1", "a", "b", "root"}));

  auto coalg = [spec](const std::string& s) { return R::record(s, spec(s)); };
  auto [built, pre] = R::run(unfoldFixM<R, Node>(coalg, std::string("root")));
  EXPECT_EQ(pre.effects, (std::vector<std::string>{"root", "a", "a1", "b"}));
  EXPECT_EQ(Text::Show::show(built), Text::Show::show(t));

  auto [u2, both] = R::run(refoldM<R, Data::Unit::Unit, Node>(
      [](const Layer<Data::Unit::Unit>& l) { return R::record("alg " + l.getCompose.first, Data::Unit::Unit{}); },
      coalg, std::string("root")));
  EXPECT_EQ(both.effects,
            (std::vector<std::string>{"root", "a", "a1", "alg a1", "alg a", "b", "alg b", "alg root"}));
}

}  // namespace
}  // namespace tarnik

#include <Data/Recursor/Reflection.hpp>

namespace tarnik {
namespace {

namespace DD = Data::Data;

TEST(RecursorReflection, TheFixConstructor) {
  Nat one = nat(1);
  DD::Constr c = DD::toConstr(one);
  EXPECT_EQ(DD::showConstr(c), "Fix");
  EXPECT_EQ(DD::constrIndex(c), 1);
  EXPECT_EQ(DD::constrFields(c), std::vector<std::string>{"unFix"});
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(one)), "Data.Recursor.Fix");
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<Nat>()), "Fix Maybe");
  auto layers = Data::List::toVector(DD::gmapQ<bool>([](const auto& l) { return l.has_value(); }, one));
  EXPECT_EQ(layers, std::vector<bool>{true});
  auto missing = testsupport::errorOf([&] { *DD::gmapQi<bool>(1, [](const auto&) { return true; }, one); });
  EXPECT_EQ(missing.callStack(), DD::gmapQiStack());
  EXPECT_TRUE(*DD::gmapQi<bool>(0, [](const auto& l) { return l.has_value(); }, one));
  Nat rebuilt = DD::gunfold<Control::Monad::Identity, Nat>(
      [](auto, auto w) { return w(std::optional<Nat>()); }, [](auto g) { return g; }, c);
  EXPECT_EQ(rebuilt, nat(0));
}

}  // namespace
}  // namespace tarnik
