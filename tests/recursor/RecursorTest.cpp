/*
 * Checks the laws and the laziness of folds, unfolds and the conversions between Fix, Mu and Nu on
 * short chains. Most cases build a chain with down, send it through one operation and count its
 * layers, so a lost or added layer changes the number. Others plant a cell that raises an error
 * when forced, which shows exactly when a layer is demanded. The last case checks that the generic
 * representation shares the layer's cell.
 */
#include <Data/Recursor.hpp>

#include "Nat.hpp"

#include <optional>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include "../support/RecordingMonad.hpp"

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::Maybe::Maybe;
using namespace Data::Recursor;
using namespace recursortest;

TEST(Recursor, FoldOfAnUnfold) {
  // down turns 5 into layers holding 4, 3, 2, 1 and 0, and the seed 0 gives Nothing. That makes
  // five Just layers, each adding 1. The pairs foldFix and cata, unfoldFix and ana, refold and
  // hylo are used alike.
  EXPECT_EQ(foldFix<Int>(count, nat(5)), 5);
  EXPECT_EQ(cata<Int>(count, ana(down, Int(3))), 3);
  EXPECT_EQ(refold<Int>(count, down, Int(4)), 4);
  EXPECT_EQ(hylo<Int>(count, down, Int(0)), 0);
}

TEST(Recursor, AnAlgebraThatIgnoresItsArgumentTouchesNothing) {
  // The error sits in the outermost layer. Building the value is harmless; count has to look at
  // the layer, so the fold raises it.
  Nat failing{Lazy<std::optional<Nat>>::raising(Control::Exception::ErrorCall("boom"))};
  EXPECT_THROW(foldFix<Int>(count, failing), Control::Exception::ErrorCall);
  // The layer is forced, but a child result nobody demands is never folded.
  Nat oneFailing{Lazy<std::optional<Nat>>(std::optional<Nat>(failing))};
  // The algebra returns 42 without touching its child, so the error one layer down stays unforced.
  EXPECT_EQ(foldFix<Int>([](const std::optional<Lazy<Int>>&) { return Int(42); }, oneFailing), 42);
}

TEST(Recursor, EndlessUnfoldsAreReadAsFarAsNeeded) {
  // The step never returns an empty optional, so this chain has no end and only the layers that
  // are asked for can be built.
  Nat forever = unfoldFix([](Int s) { return std::optional<Int>(s + 1); }, Int(0));
  const Nat* at = &forever;
  for (int i = 0; i < 5; ++i) {
    // The assertion also guards the next line, which dereferences the layer.
    ASSERT_TRUE(unFix(*at).has_value());
    at = &*unFix(*at);
  }
  // Comparison stops at the first difference, even of endless structures.
  EXPECT_FALSE(toFix(unfoldNu([](Int s) { return std::optional<Int>(s); }, Int(0))) == nat(3));
}

TEST(Recursor, HoistsAgree) {
  // An identity on layers must leave the structure unchanged. It is generic because the hoists may
  // apply it to layers with different child types.
  auto keep = [](const auto& l) { return l; };
  EXPECT_EQ(foldFix<Int>(count, hoistFix<Maybe>(keep, nat(6))), 6);
  EXPECT_EQ(foldFix<Int>(count, hoistFixPrime<Maybe>(keep, nat(6))), 6);
  EXPECT_TRUE(hoistFix<Maybe>(keep, nat(6)) == hoistFixPrime<Maybe>(keep, nat(6)));
  EXPECT_EQ(foldMu<Int>(count, hoistMu<Maybe>(keep, unfoldMu(down, Int(4)))), 4);
  EXPECT_EQ(foldNu<Int>(count, hoistNu<Maybe>(keep, unfoldNu(down, Int(4)))), 4);
}

TEST(Recursor, EncodedFormsFoldAsTheirLayers) {
  // Wrapping puts one more Just layer around a chain of two, which is why the count is 3.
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
  // The seed itself raises when forced. Building, hoisting and copying must all leave it alone;
  // the error may appear only at unwrapNu or when show walks the layers.
  auto seed = Lazy<Int>::raising(Control::Exception::ErrorCall("seed"));
  Nu<Maybe> n = unfoldNu(down, seed);
  Nu<Maybe> h = hoistNu<Maybe>([](const auto& l) { return l; }, n);
  Nu<Maybe> copy = h;
  EXPECT_THROW(unwrapNu(copy), Control::Exception::ErrorCall);
  EXPECT_THROW(Text::Show::show(n), Control::Exception::ErrorCall);
}

TEST(Recursor, ComparisonFollowsTheLayers) {
  // Nothing orders below Just, so the shorter chain is the smaller one.
  EXPECT_TRUE(nat(0) < nat(1));
  EXPECT_EQ(Data::Ord::compare(nat(2), nat(2)), Data::Ord::EQ);
  // Different seed types and steps, equal structures.
  auto strDown = [](const std::string& s) { return s.empty() ? std::optional<std::string>() : std::optional<std::string>(s.substr(1)); };
  // "abc" loses one character per step and so gives three layers, as the number 3 does. Equality
  // looks at the layers, not at the seeds.
  EXPECT_TRUE(unfoldNu(down, Int(3)) == unfoldNu(strDown, std::string("abc")));
  EXPECT_FALSE(unfoldNu(down, Int(3)) == unfoldNu(strDown, std::string("ab")));
  EXPECT_TRUE(unfoldMu(down, Int(1)) < unfoldMu(strDown, std::string("ab")));
}

TEST(Recursor, HashingAndDeepEvaluationFollowTheLayers) {
  using Data::Hashable::hashWithSalt;
  const Int salt = 99;
  // Fix (Just (Fix Nothing)) hashes as the optional values it wraps.
  EXPECT_EQ(hashWithSalt(salt, nat(1)), hashWithSalt(salt, std::optional<std::optional<Int>>(std::optional<Int>())));
  // hash is hashWithSalt started from the default salt.
  EXPECT_EQ(Data::Hashable::hash(nat(3)), hashWithSalt(Data::Hashable::defaultSalt, nat(3)));
  EXPECT_NE(hashWithSalt(salt, nat(2)), hashWithSalt(salt, nat(3)));
  // The outer layer is sound and the error lies one level down, so rnf raises it only if it goes
  // past the first layer.
  Nat broken = wrapFix(std::optional<Nat>(Nat{Lazy<std::optional<Nat>>::raising(Control::Exception::ErrorCall("deep"))}));
  EXPECT_THROW(Control::DeepSeq::rnf(broken), Control::Exception::ErrorCall);
  EXPECT_NO_THROW(Control::DeepSeq::rnf(nat(4)));
}

}  // namespace
}  // namespace tarnik


namespace tarnik {
namespace {

TEST(Recursor, GenericRepresentationKeepsTheLayerDeferred) {
  using G = Data::Generics::Generic<Nat>;
  Nat failing{Lazy<std::optional<Nat>>::raising(Control::Exception::ErrorCall("layer"))};
  auto rep = G::from(failing);
  // sameCell compares the identity of the cells. The conversion must hand over the deferred layer
  // itself, since forcing it to make a copy would raise the error here.
  EXPECT_TRUE(rep.unK1.sameCell(failing.unFix));
  EXPECT_TRUE(G::to(rep).unFix.sameCell(failing.unFix));
  EXPECT_EQ(G::meta().constructors.at(0).fieldNames, std::vector<std::string>{"unFix"});
}

}  // namespace
}  // namespace tarnik
