#include "ZipTesting.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace tarnik;

namespace {

using namespace ziptest;

// ---------------------------------------------------------------------------
// The machines: which input each step pulls, what it gives, and the chunks.

struct MachineCase {
  const char* name;
  std::vector<std::vector<Ev>> scripts;  // input k is named "k"
  const char* elems;                     // the element stream's steps
  const char* pulls;                     // the input steps it runs
};

const std::vector<MachineCase>& machineCases() {
  static const std::vector<MachineCase> cases{
      {"two, second shorter", {yields({1, 2, 3}), yields({10, 20})}, "K Y11 K Y22 K D",
       "1:1 2:10 1:2 2:20 1:3 2:done"},
      {"two, first shorter", {yields({1, 2}), yields({10, 20, 30})}, "K Y11 K Y22 D", "1:1 2:10 1:2 2:20 1:done"},
      {"two, first empty", {{}, yields({10})}, "D", "1:done"},
      {"two, second empty", {yields({1}), {}}, "K D", "1:1 2:done"},
      {"two, skips keep the held element", {{K(), Y(1)}, {K(), K(), Y(10)}}, "K K K K Y11 D",
       "1:skip 1:1 2:skip 2:skip 2:10 1:done"},

      {"three, lengths 4 2 3", {yields({1, 2, 3, 4}), yields({10, 20}), yields({100, 200, 300})},
       "K K Y111 K K Y222 K D", "1:1 2:10 3:100 1:2 2:20 3:200 1:3 2:done"},
      {"three, first empty", {{}, yields({10}), yields({100})}, "D", "1:done"},
      {"three, second empty", {yields({1}), {}, yields({100})}, "K D", "1:1 2:done"},
      {"three, third empty", {yields({1}), yields({10}), {}}, "K K D", "1:1 2:10 3:done"},
      {"three, third skips", {yields({1}), yields({10}), {K(), Y(100)}}, "K K K Y111 D",
       "1:1 2:10 3:skip 3:100 1:done"},

      {"four, lengths 2 2 2 2", {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000, 2000})},
       "K K K Y1111 K K K Y2222 D", "1:1 2:10 3:100 4:1000 1:2 2:20 3:200 4:2000 1:done"},
      {"four, second empty", {yields({1}), {}, yields({100}), yields({1000})}, "K D", "1:1 2:done"},
      {"four, fourth shorter", {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000})},
       "K K K Y1111 K K K D", "1:1 2:10 3:100 4:1000 1:2 2:20 3:200 4:done"},
      {"four, lengths 3 1 2 2", {yields({1, 2, 3}), yields({10}), yields({100, 200}), yields({1000, 2000})},
       "K K K Y1111 K D", "1:1 2:10 3:100 4:1000 1:2 2:done"},
      {"four, third skips", {yields({1}), yields({10}), {K(), Y(100)}, yields({1000})}, "K K K K Y1111 D",
       "1:1 2:10 3:skip 3:100 4:1000 1:done"},

      {"five, lengths 2 2 2 2 2",
       {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000, 2000}), yields({10000, 20000})},
       "K K K K Y11111 K K K K Y22222 D",
       "1:1 2:10 3:100 4:1000 5:10000 1:2 2:20 3:200 4:2000 5:20000 1:done"},
      {"five, third empty", {yields({1}), yields({10}), {}, yields({1000}), yields({10000})}, "K K D",
       "1:1 2:10 3:done"},
      {"five, lengths 3 3 1 3 3",
       {yields({1, 2, 3}), yields({10, 20, 30}), yields({100}), yields({1000, 2000, 3000}),
        yields({10000, 20000, 30000})},
       "K K K K Y11111 K K D", "1:1 2:10 3:100 4:1000 5:10000 1:2 2:20 3:done"},
      {"five, skips at every position",
       {yields({1, 2}), {K(), Y(10)}, {Y(100), K(), Y(200)}, yields({1000}), {K(), K(), Y(10000)}},
       "K K K K K K K Y11111 K D", "1:1 2:skip 2:10 3:100 4:1000 5:skip 5:skip 5:10000 1:2 2:done"},

      {"six, lengths 2 2 2 2 2 2",
       {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000, 2000}), yields({10000, 20000}),
        yields({100000, 200000})},
       "K K K K K Y111111 K K K K K Y222222 D",
       "1:1 2:10 3:100 4:1000 5:10000 6:100000 1:2 2:20 3:200 4:2000 5:20000 6:200000 1:done"},
      {"six, first empty", {{}, yields({10}), yields({100}), yields({1000}), yields({10000}), yields({100000})}, "D",
       "1:done"},
      {"six, fourth empty", {yields({1}), yields({10}), yields({100}), {}, yields({10000}), yields({100000})},
       "K K K D", "1:1 2:10 3:100 4:done"},
      {"six, lengths 3 5 2 4 6 3",
       {yields({1, 2, 3}), yields({10, 20, 30, 40, 50}), yields({100, 200}), yields({1000, 2000, 3000, 4000}),
        yields({10000, 20000, 30000, 40000, 50000, 60000}), yields({100000, 200000, 300000})},
       "K K K K K Y111111 K K K K K Y222222 K K D",
       "1:1 2:10 3:100 4:1000 5:10000 6:100000 1:2 2:20 3:200 4:2000 5:20000 6:200000 1:3 2:30 3:done"},
      {"six, sixth shorter",
       {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000, 2000}), yields({10000, 20000}),
        yields({100000})},
       "K K K K K Y111111 K K K K K D",
       "1:1 2:10 3:100 4:1000 5:10000 6:100000 1:2 2:20 3:200 4:2000 5:20000 6:done"},
      {"six, first skips once",
       {{K(), Y(1)}, yields({10}), yields({100}), yields({1000}), yields({10000}), yields({100000})},
       "K K K K K K Y111111 D", "1:skip 1:1 2:10 3:100 4:1000 5:10000 6:100000 1:done"},
  };
  return cases;
}

std::vector<std::string> asChunks(std::vector<std::string> steps) {
  for (auto& s : steps)
    if (s[0] == 'Y') s = "C1:" + s.substr(1);
  return steps;
}

template <Form F>
void checkMachine(const MachineCase& c) {
  auto log = std::make_shared<Log>();
  std::vector<ScriptBundle<Id>> bs;
  for (std::size_t i = 0; i < c.scripts.size(); ++i) bs.push_back(bundle<Id>(c.scripts[i], std::to_string(i + 1), log));
  Trace t = withZip<F>(bs, [&](const auto& z) {
    EXPECT_TRUE(log->empty()) << "making the zip ran a step";
    EXPECT_FALSE(z.sRaduda.has_value());
    return trace(z, log);
  });
  EXPECT_EQ(t.elems, words(c.elems));
  EXPECT_EQ(t.pulls, words(c.pulls));
  // The chunk stream is a second run of the same machine.
  EXPECT_EQ(t.chunks, asChunks(words(c.elems)));
  EXPECT_EQ(t.chunkPulls, words(c.pulls));
}

TEST(BundleZips, EveryStepPullsOneInputInTurn) {
  for (const auto& c : machineCases()) {
    SCOPED_TRACE(c.name);
    {
      SCOPED_TRACE("monadic form");
      checkMachine<Form::Monadic>(c);
    }
    {
      SCOPED_TRACE("pure form");
      checkMachine<Form::Pure>(c);
    }
    {
      SCOPED_TRACE("tuple form");
      checkMachine<Form::Tuple>(c);
    }
  }
}

// In a monad with effects, f's action follows the input steps that gave its
// arguments, runs never for elements dropped at the end, and runs again when
// the chunk stream is traversed.
TEST(BundleZips, MonadicFunctionRunsAfterItsInputsInEachTraversal) {
  for (int n = 2; n <= 6; ++n) {
    SCOPED_TRACE(n);
    std::vector<ScriptBundle<R>> bs;
    Log expected;
    for (int k = 1; k <= n; ++k) {
      bs.push_back(bundle<R>(k < n ? yields({k, k}) : yields({k}), std::to_string(k), nullptr));
      expected.push_back(std::to_string(k) + ":" + std::to_string(k));
    }
    expected.push_back("f");
    for (int k = 1; k < n; ++k) expected.push_back(std::to_string(k) + ":" + std::to_string(k));
    expected.push_back(std::to_string(n) + ":done");

    auto [elems, elemEffects, chunkCount, chunkEffects] = withZip<Form::Monadic>(bs, [](const auto& z) {
      auto [xs, t] = R::run(S::toList(z.sElems));
      auto [cs, tc] = R::run(S::toList(z.sChunks));
      std::vector<int> values;
      for (const auto& x : xs) values.push_back(force(x));
      return std::tuple(values, t.effects, cs.size(), tc.effects);
    });
    EXPECT_EQ(elems, std::vector<int>{n * (n + 1) / 2});
    EXPECT_EQ(elemEffects, expected);
    EXPECT_EQ(chunkCount, 1u);
    EXPECT_EQ(chunkEffects, expected);
  }
}

TEST(BundleZips, PureFormsDeferTheirFunction) {
  int calls = 0;
  auto f = [&](int a, int b, int c, int d, int e, int g) {
    ++calls;
    return a + b + c + d + e + g;
  };
  auto in = [] { return B::fromStream(S::fromList<Id>({1, 2}), Hint(E(2))); };
  auto z = B::zipWith6(f, in(), in(), in(), in(), in(), in());
  EXPECT_EQ(S::length(z.sElems), 2);
  EXPECT_EQ(S::length(z.sChunks), 2);
  EXPECT_EQ(calls, 0);

  auto xs = S::toList(z.sElems);
  EXPECT_EQ(force(xs[0]), 6);
  EXPECT_EQ(force(xs[0]), 6);
  EXPECT_EQ(calls, 1);

  // A chunk hands its own deferred application to the target unevaluated.
  auto cs = S::toList(z.sChunks);
  TestMVec<int> target(1);
  force(cs[1]).write(Id{}, target);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ((*target.slots)[0]->force(), 12);
  EXPECT_EQ(calls, 2);
}

TEST(BundleZips, FailuresOfThePureFunctionWaitForTheirElement) {
  auto f = [](int a, int b) {
    if (a == 2) throw Boom();
    return a + b;
  };
  auto z = B::zipWith(f, B::fromStream(S::fromList<Id>({1, 2, 3}), Hint(U())),
                      B::fromStream(S::fromList<Id>({10, 20, 30, 40}), Hint(U())));
  auto xs = S::toList(z.sElems);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_EQ(force(xs[0]), 11);
  EXPECT_THROW(force(xs[1]), Boom);
  EXPECT_EQ(force(xs[2]), 33);
}

TEST(BundleZips, TuplesHoldTheElementsUnevaluatedInArgumentOrder) {
  auto in = [](std::initializer_list<int> xs) { return B::fromStream(S::fromList<Id>(xs), Hint(U())); };
  EXPECT_EQ(values(B::zip(in({1, 2}), in({3})).sElems), (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(values(B::zip4(in({1}), in({2}), in({3}), in({4})).sElems),
            (std::vector<std::tuple<int, int, int, int>>{{1, 2, 3, 4}}));
  EXPECT_EQ(values(B::zip6(in({1}), in({2}), in({3}), in({4}), in({5}), in({6})).sElems),
            (std::vector<std::tuple<int, int, int, int, int, int>>{{1, 2, 3, 4, 5, 6}}));

  auto bad = B::fromStream(S::map(
                               [](int x) {
                                 if (x == 2) throw Boom();
                                 return x;
                               },
                               S::fromList<Id>({1, 2})),
                           Hint(U()));
  auto z = B::zip5(in({1, 2, 3}), bad, in({1, 2}), in({1, 2}), in({1, 2}));
  auto xs = S::toList(z.sElems);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_EQ(force(xs[0]), std::make_tuple(1, 1, 1, 1, 1));
  EXPECT_THROW(force(xs[1]), Boom);
  // Writing the tuple into a boxed array does not evaluate it either.
  auto cs = S::toList(z.sChunks);
  TestMVec<std::tuple<int, int, int, int, int>> target(1);
  EXPECT_NO_THROW(force(cs[1]).write(Id{}, target));
  EXPECT_THROW((*target.slots)[0]->force(), Boom);
}

TEST(BundleZips, ResultHasNoSourceArrayAndOneElementChunks) {
  TestVec a{std::make_shared<const std::vector<int>>(std::vector<int>{1, 2, 3})};
  TestVec b{std::make_shared<const std::vector<int>>(std::vector<int>{10, 20})};
  auto ba = B::fromRaduda<Id>(a);
  auto bb = B::fromRaduda<Id>(b);
  ASSERT_TRUE(ba.sRaduda.has_value());
  auto z = B::zipWith([](int x, int y) { return x + y; }, ba, bb);
  EXPECT_FALSE(z.sRaduda.has_value());
  EXPECT_EQ(Sz::show(B::sSize(z)), "Exact 2");
  EXPECT_EQ(walk(z.sChunks, showChunk<int>()), words("K C1:11 K C1:22 K D"));
}

}  // namespace
