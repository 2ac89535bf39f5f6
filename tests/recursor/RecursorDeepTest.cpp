// Long cases: structures a million layers deep.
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

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::Maybe::Maybe;
using namespace Data::Recursor;
using namespace recursortest;

// A structure a million layers deep: folding, unfolding and comparing it
// need no deep native stack.
constexpr Int million = 1000000;

// count needs its child's result before it can add one, so plain recursion would nest a call for
// each layer. The total equals the starting number because down stops at 0, where count gives 0.
TEST(Recursor, MillionLayerFoldAndUnfold) {
  EXPECT_EQ(foldFix<Int>(count, nat(million)), million);
}

// The same count with no Nat in between: down makes a layer from each seed and count consumes it.
TEST(Recursor, MillionLayerRefold) {
  EXPECT_EQ(refold<Int>(count, down, million), million);
}

TEST(Recursor, MillionLayerEquality) {
  // The two chains come from separate calls and are equal, so no early difference can end the
  // comparison before the last layer.
  EXPECT_TRUE(nat(million) == nat(million));
}

TEST(Recursor, MillionLayerHashAndDeepEvaluation) {
  Nat x = nat(million);
  EXPECT_EQ(Data::Hashable::hash(x), Data::Hashable::hash(x));
  EXPECT_NO_THROW(Control::DeepSeq::rnf(x));
}

TEST(Recursor, MillionLayerMonadicForms) {
  // The algebra of the monadic fold receives plain child results, not the Lazy ones that count
  // takes, so count itself does not fit here.
  auto counted =
      foldFixM<Control::Monad::Identity, Int>([](const std::optional<Int>& l) { return l ? *l + 1 : Int(0); }, nat(million));
  EXPECT_EQ(counted, million);
  auto rebuilt = unfoldFixM<Control::Monad::Identity, Maybe>(down, million);
  EXPECT_TRUE(unFix(rebuilt).has_value());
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
  // Effects of the children run before their parent's and siblings go left to right, hence "a1"
  // before "a" and "root" last.
  auto [u1, post] = R::run(foldFixM<R, Data::Unit::Unit>(alg, t));
  EXPECT_EQ(post.effects, (std::vector<std::string>{"a1", "a", "b", "root"}));

  // The label is recorded as its layer is made, so a parent now comes before its children.
  auto coalg = [spec](const std::string& s) { return R::record(s, spec(s)); };
  auto [built, pre] = R::run(unfoldFixM<R, Node>(coalg, std::string("root")));
  EXPECT_EQ(pre.effects, (std::vector<std::string>{"root", "a", "a1", "b"}));
  EXPECT_EQ(Text::Show::show(built), Text::Show::show(t));

  auto [u2, both] = R::run(refoldM<R, Data::Unit::Unit, Node>(
      [](const Layer<Data::Unit::Unit>& l) { return R::record("alg " + l.getCompose.first, Data::Unit::Unit{}); },
      coalg, std::string("root")));
  // Folding starts before unfolding has ended: "alg a1" and "alg a" come before "b" is expanded.
  // Unfolding the whole tree first would put all four labels ahead of the first "alg".
  EXPECT_EQ(both.effects,
            (std::vector<std::string>{"root", "a", "a1", "alg a1", "alg a", "b", "alg b", "alg root"}));
}

}  // namespace
}  // namespace tarnik
