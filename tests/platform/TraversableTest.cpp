/*
 * Runs one operation, traversal, along two axes: several applicatives over a list, then several
 * containers under Maybe or the recording monad. A traversal applies a function to the elements in
 * order, combines the effects and rebuilds the container's shape inside the applicative. Results
 * therefore have two layers, the effect outside and the container inside. Two shared functions
 * supply the effects: one fails on odd numbers, the other records its argument.
 */
#include <Data/Traversable.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <Control/Monad/IO.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Functor/Sum.hpp>
#include <Data/Proxy.hpp>

#include "support/RecordingMonad.hpp"

using namespace tarnik;

using namespace Data::Traversable;
using Data::Functor::Compose::Compose;
using Data::List::NonEmpty::NonEmpty;
using Data::List::toVector;
using Data::Maybe::Maybe;
using Data::Proxy::Proxy;
using R = RecordingMonad;
using Effects = std::vector<std::string>;

namespace {

// Inside, so that a monoid's Product or Sum brought in beside this file does not clash.
using Data::Functor::Product::Product;
using Data::Functor::Sum::InL;
using Data::Functor::Sum::InR;
using Data::Functor::Sum::Sum;

constexpr std::int64_t kMillion = 1'000'000;

auto half = [](int x) { return x % 2 == 0 ? std::optional(x / 2) : std::nullopt; };
// Records x itself but yields x * 10, so trace and result cannot be confused.
auto logged = [](int x) { return R::record(std::to_string(x), x * 10); };

TEST(Traversable, TraversesAListInEachKindOfApplicative) {
  EXPECT_EQ(toVector(*traverse<Maybe>(half, List<int>{2, 4})), (std::vector<int>{1, 2}));
  int calls = 0;
  EXPECT_EQ(traverse<Maybe>(
                [&](int x) {
                  // Counts calls to show where the traversal stops: 2 passes, 3 fails, and 4 is
                  // never handed over.
                  ++calls;
                  return half(x);
                },
                List<int>{2, 3, 4}),
            std::nullopt);
  EXPECT_EQ(calls, 2);

  // The list applicative tries all combinations, 2 * 2 = 4 lists, with the choice for the last
  // element changing fastest.
  auto choices = traverse<List<>>([](int x) { return List<int>{x, -x}; }, List<int>{1, 2});
  std::vector<std::vector<int>> all;
  for (const auto& c : choices) all.push_back(toVector(c));
  EXPECT_EQ(all, (std::vector<std::vector<int>>{{1, 2}, {1, -2}, {-1, 2}, {-1, -2}}));

  auto [result, trace] = R::run(traverse<R>(logged, List<int>{1, 2, 3}));
  EXPECT_EQ(toVector(result), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(trace.effects, (Effects{"1", "2", "3"}));

  std::vector<int> seen;
  // In IO the function returns a plain int and its effect happens during the call, so the order in
  // `seen` is the order of the effects.
  auto direct = traverse<Control::Monad::IO::IO>(
      [&seen](int x) {
        seen.push_back(x);
        return x + 1;
      },
      List<int>{5, 6});
  EXPECT_EQ(toVector(direct), (std::vector<int>{6, 7}));
  EXPECT_EQ(seen, (std::vector<int>{5, 6}));

  // The product of two monads traverses each side in its own monad.
  using PM = Product<Maybe, Maybe>;
  // The first side always succeeds while the second fails on 3; the failure must not spread, so
  // the first side still holds the full list.
  auto both = traverse<PM>([](int x) { return Product<Maybe, Maybe, int>{x, half(x)}; }, List<int>{2, 3});
  EXPECT_EQ(toVector(*both.first), (std::vector<int>{2, 3}));
  EXPECT_FALSE(both.second);
}

TEST(Traversable, SequencesAndMapsThroughTheDefaults) {
  List<std::optional<int>> actions{1, 2};
  EXPECT_EQ(toVector(*sequenceA<Maybe>(actions)), (std::vector<int>{1, 2}));
  EXPECT_EQ(sequence<Maybe>(List<std::optional<int>>{1, std::nullopt}), std::nullopt);
  EXPECT_EQ(toVector(*mapM<Maybe>(half, List<int>{4})), (std::vector<int>{2}));
  // forM is mapM with its arguments swapped, so the two must agree.
  EXPECT_EQ(toVector(*forM<Maybe>(List<int>{4}, half)), (std::vector<int>{2}));
}

TEST(Traversable, TraversesTheOtherContainers) {
  EXPECT_EQ(*traverse<Maybe>(half, std::optional<int>(4)), std::optional<int>(2));
  // An empty optional has no element to fail on: the outer layer is present and the inner one
  // empty. With 3, just below, it is the outer layer that is missing.
  EXPECT_EQ(*traverse<Maybe>(half, std::optional<int>()), std::nullopt);
  EXPECT_EQ(traverse<Maybe>(half, std::optional<int>(3)), std::nullopt);

  auto ne = traverse<Maybe>(half, Data::List::NonEmpty::opColonBar(2, List<int>{6}));
  EXPECT_EQ(toVector(Data::List::NonEmpty::toList(*ne)), (std::vector<int>{1, 3}));

  EXPECT_EQ(traverse<Maybe>(half, tarnik::Data::Functor::Identity::Identity<int>{8})->runIdentity, 4);
  // A Proxy holds no elements, so the traversal succeeds without calling `half`.
  EXPECT_TRUE(traverse<Maybe>(half, Proxy<int>{}).has_value());

  // The empty slot keeps its place between 10 and 20 and leaves no entry in the trace.
  auto [c, t1] = R::run(traverse<R>(logged, Compose<List<>, Maybe, int>{List<std::optional<int>>{1, std::nullopt, 2}}));
  EXPECT_EQ(toVector(c.getCompose), (std::vector<std::optional<int>>{10, std::nullopt, 20}));
  EXPECT_EQ(t1.effects, (Effects{"1", "2"}));

  // The first component's effects come before the second's, so 3 is recorded ahead of 4 and 5.
  auto [p, t2] = R::run(traverse<R>(logged, Product<Maybe, List<>, int>{3, List<int>{4, 5}}));
  EXPECT_EQ(p.first, std::optional<int>(30));
  EXPECT_EQ(toVector(p.second), (std::vector<int>{40, 50}));
  EXPECT_EQ(t2.effects, (Effects{"3", "4", "5"}));

  using S = Sum<Maybe, List<>, int>;
  // Only the side that is held gets traversed, and the result stays on that side.
  auto [s, t3] = R::run(traverse<R>(logged, S(InR<List<int>>{List<int>{7}})));
  EXPECT_FALSE(s.isInL());
  EXPECT_EQ(t3.effects, (Effects{"7"}));
  EXPECT_EQ(traverse<Maybe>(half, S(InL<std::optional<int>>{3})), std::nullopt);
}

TEST(Traversable, TraversesAMillionElementsInTheIdentityMonads) {
  auto xs = Data::List::replicate(kMillion, 1);
  // With this Identity the function returns a bare int and the traversal a bare list; the wrapped
  // Identity further down needs runIdentity. Both have to cope with a million elements.
  auto direct = traverse<Control::Monad::Identity>([](int x) { return x + 1; }, xs);
  EXPECT_EQ(Data::List::length(direct), kMillion);
  EXPECT_EQ(Data::List::last(direct), 2);
  using I = tarnik::Data::Functor::Identity::Identity<>;
  auto wrapped = traverse<I>([](int x) { return tarnik::Data::Functor::Identity::Identity<int>{x * 3}; }, xs);
  EXPECT_EQ(Data::List::sum(wrapped.runIdentity), 3 * kMillion);
}

}  // namespace
