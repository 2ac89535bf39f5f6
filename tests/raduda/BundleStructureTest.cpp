/*
 * Checks the bundles that are built, cut and joined: their elements, their chunks and their size
 * hints. Elements and chunks are separate streams, so a test often reads both, and `fill` shows
 * through its operation log whether an array was written in blocks or one element at a time. In
 * the step texts, Y is an element, C a chunk with its length, K a Skip and D the end. Hints follow
 * from the input's hint alone, so many cases pair an empty stream with a made-up one.
 */
#include "StreamTesting.hpp"
#include "TestArrays.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using SizeHint = SZ::Size;
using Steps = std::vector<std::string>;

template <class Str>
auto scriptedBundle(Str s, SizeHint h) {
  return BM::fromStream(std::move(s), h);
}

TEST(BundleStructure, EmptySingletonReplicate) {
  auto e = BM::empty<Id, int>();
  EXPECT_EQ(steps(e.sElems, 3), (Steps{"D"}));
  EXPECT_EQ(chunkSteps(e), (Steps{"D"}));
  EXPECT_EQ(hint(e), "Exact 0");

  auto one = BM::singleton<Id>(4);
  EXPECT_EQ(values(one.sElems), (std::vector<int>{4}));
  EXPECT_EQ(chunkSteps(one), (Steps{"C1", "D"}));
  EXPECT_EQ(hint(one), "Exact 1");

  auto r = BM::replicate<Id>(3, 9);
  EXPECT_EQ(values(r.sElems), (std::vector<int>{9, 9, 9}));
  EXPECT_EQ(chunkSteps(r), (Steps{"C3", "D"}));
  EXPECT_EQ(hint(r), "Exact 3");
  auto f = fill<int>(r);
  EXPECT_EQ(values(f.array), (std::vector<int>{9, 9, 9}));
  // The three equal elements are one chunk, so one block operation fills them rather than three
  // writes.
  EXPECT_EQ(f.ops, (OpLog{"set 3"}));

  for (Int n : {Int{0}, Int{-2}}) {
    auto z = BM::replicate<Id>(n, 9);
    EXPECT_EQ(steps(z.sElems, 3), (Steps{"D"}));
    // Unlike `empty`, a replicate of nothing still yields one chunk, of length 0, before the end.
    EXPECT_EQ(chunkSteps(z), (Steps{"C0", "D"}));
    EXPECT_EQ(hint(z), "Exact 0");
  }
}

TEST(BundleStructure, ReplicateMAndGenerate) {
  auto never = BM::replicateM<Rec>(-1, Rec::record("a", 1));
  EXPECT_EQ(hint(never), "Exact 0");
  auto [xs, trace] = Rec::run(BM::toList(never));
  EXPECT_TRUE(xs.empty());
  EXPECT_TRUE(trace.effects.empty());
  // The chunk stream has its own steps, so it must be shown separately to run no action.
  auto [ys, ytrace] = Rec::run(S::toList(never.sChunks));
  EXPECT_TRUE(ys.empty());
  EXPECT_TRUE(ytrace.effects.empty());

  auto twice = BM::replicateM<Rec>(2, Rec::record("a", 1));
  EXPECT_EQ(hint(twice), "Exact 2");
  auto [cs, ctrace] = Rec::run(S::toList(twice.sChunks));
  EXPECT_EQ(cs.size(), 2u);
  // The action runs once for each one-element chunk, not once for the whole bundle.
  EXPECT_EQ(ctrace.effects, (Log{"a", "a"}));

  auto g0 = BM::generateM<Rec>(0, [](Int i) { return Rec::record("f", i); });
  EXPECT_EQ(hint(g0), "Exact 0");
  EXPECT_TRUE(Rec::run(BM::toList(g0)).second.effects.empty());

  std::vector<Int> calls;
  auto g = BM::generate<Id>(3, [&calls](Int i) {
    calls.push_back(i);
    return i * 10;
  });
  EXPECT_EQ(hint(g), "Exact 3");
  EXPECT_EQ(chunkSteps(g), (Steps{"C1", "C1", "C1", "D"}));
  // Walking the chunks gives their lengths without calling the function; it is called when the
  // elements are read.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(values(g.sElems), (std::vector<Int>{0, 10, 20}));
  EXPECT_EQ(calls, (std::vector<Int>{0, 1, 2}));
}

TEST(BundleStructure, TakeStopsPullingAndDropsSourceAndBlocks) {
  auto log = std::make_shared<Log>();
  auto t = BM::take(2, scriptedBundle(scripted<Id>(yields({1, 2, 3}), "s", log), SizeHint(SZ::Exact{3})));
  EXPECT_EQ(values(t.sElems), (std::vector<int>{1, 2}));
  // Neither s:3 nor s:done appears: after two elements the stream ends without asking the source
  // again.
  EXPECT_EQ(*log, (Log{"s:1", "s:2"}));
  EXPECT_EQ(hint(t), "Exact 2");

  auto fromArray = BM::take(2, BM::fromRaduda<Id>(arr<int>({1, 2, 3})));
  EXPECT_FALSE(BM::sRaduda(fromArray).has_value());
  // The array's single chunk of three would be too long for two elements, so the cut makes
  // one-element chunks.
  EXPECT_EQ(chunkSteps(fromArray), (Steps{"C1", "C1", "D"}));
  EXPECT_EQ(values(fill<int>(fromArray).array), (std::vector<int>{1, 2}));

  for (Int n : {Int{0}, Int{-1}}) {
    auto quiet = std::make_shared<Log>();
    auto z = BM::take(n, scriptedBundle(scripted<Id>(yields({1, 2, 3, 4, 5}), "s", quiet), SizeHint(SZ::Exact{5})));
    EXPECT_EQ(steps(z.sElems, 3), (Steps{"D"}));
    EXPECT_EQ(chunkSteps(z), (Steps{"D"}));
    // With nothing to take, the stream must end before the first pull, so the source's log stays
    // empty.
    EXPECT_TRUE(quiet->empty());
    EXPECT_EQ(hint(z), "Exact 0");
  }
}

// One hint case: `i` is the start and is used by slice alone, `n` is the count, and `out` is the
// hint expected from `in`.
struct CutCase {
  const char* op;
  Int i, n;
  SizeHint in;
  const char* out;
};

TEST(BundleStructure, HintsOfCuts) {
  // Take gives the smaller of count and size, and drop subtracts but stops at zero. Dropping 2
  // from Max 1 gives Exact 0, since nothing can be left, while taking -3 from Max 4 stays Max 0.
  // Slice drops `i`, then takes `n`: from 5, a start of 4 leaves 1 of the 3 asked for. Negative
  // numbers count as zero.
  const std::vector<CutCase> cases = {
      {"take", 0, 2, SZ::Exact{5}, "Exact 2"},   {"take", 0, 7, SZ::Exact{5}, "Exact 5"},
      {"take", 0, 2, SZ::Max{1}, "Max 1"},       {"take", 0, -3, SZ::Max{4}, "Max 0"},
      {"take", 0, 2, SZ::Unknown{}, "Unknown"},  {"drop", 0, 2, SZ::Exact{5}, "Exact 3"},
      {"drop", 0, 7, SZ::Exact{5}, "Exact 0"},   {"drop", 0, 2, SZ::Max{1}, "Exact 0"},
      {"drop", 0, 2, SZ::Max{5}, "Max 3"},       {"drop", 0, -1, SZ::Exact{5}, "Exact 5"},
      {"drop", 0, -1, SZ::Max{5}, "Max 5"},      {"drop", 0, 2, SZ::Unknown{}, "Unknown"},
      {"slice", 1, 2, SZ::Exact{5}, "Exact 2"},  {"slice", 4, 3, SZ::Exact{5}, "Exact 1"},
      {"slice", 6, 2, SZ::Exact{5}, "Exact 0"},  {"slice", 1, 2, SZ::Max{2}, "Max 1"},
      {"slice", 3, 2, SZ::Max{2}, "Exact 0"},    {"slice", -1, 2, SZ::Exact{5}, "Exact 2"},
      {"slice", 1, -3, SZ::Exact{5}, "Exact 0"}, {"slice", 1, 2, SZ::Unknown{}, "Unknown"},
  };
  for (const auto& c : cases) {
    auto in = BM::fromStream(S::empty<Id, int>(), c.in);
    std::string op = c.op;
    std::string got = op == "take"   ? hint(BM::take(c.n, in))
                      : op == "drop" ? hint(BM::drop(c.n, in))
                                     : hint(BM::slice(c.i, c.n, in));
    EXPECT_EQ(got, c.out) << c.op << " " << c.i << " " << c.n << " of " << SZ::show(c.in);
  }
}

TEST(BundleStructure, DropAndSliceElements) {
  auto five = BM::fromList<Id>(std::vector<int>{1, 2, 3, 4, 5});
  EXPECT_EQ(values(BM::drop(-1, five).sElems), (std::vector<int>{1, 2, 3, 4, 5}));
  // Even with nothing to drop, one Skip marks the change from dropping to passing elements on.
  EXPECT_EQ(steps(BM::drop(-1, five).sElems, 2), (Steps{"K", "Y1"}));
  EXPECT_EQ(values(BM::drop(2, five).sElems), (std::vector<int>{3, 4, 5}));
  // Two Skips for the dropped elements and one for the change, then a chunk for each of the three
  // left.
  EXPECT_EQ(chunkSteps(BM::drop(2, five)), (Steps{"K", "K", "K", "C1", "C1", "C1", "D"}));
  EXPECT_EQ(values(BM::slice(1, 2, five).sElems), (std::vector<int>{2, 3}));
  EXPECT_EQ(values(BM::slice(-1, 2, five).sElems), (std::vector<int>{1, 2}));
}

TEST(BundleStructure, InitAndTail) {
  auto three = BM::fromRaduda<Id>(arr<int>({1, 2, 3}));
  auto i = BM::init(three);
  EXPECT_EQ(values(i.sElems), (std::vector<int>{1, 2}));
  EXPECT_EQ(values(fill<int>(i).array), (std::vector<int>{1, 2}));
  EXPECT_EQ(hint(i), "Exact 2");
  auto t = BM::tail(three);
  EXPECT_EQ(values(t.sElems), (std::vector<int>{2, 3}));
  EXPECT_EQ(hint(t), "Exact 2");
  EXPECT_EQ(hint(BM::tail(BM::fromStream(S::empty<Id, int>(), SizeHint(SZ::Max{4})))), "Max 3");

  // Empty, but with an Unknown hint, so init and tail can find out only by running. Both streams
  // must then raise the same text.
  auto none = BM::fromStream(scripted<Id>({K()}), SizeHint(SZ::Unknown{}));
  EXPECT_EQ(hint(BM::init(none)), "Unknown");
  EXPECT_EQ(errorOf([&] { S::consume(BM::init(none).sElems); }).text(), streamSite + "335 (init): empty stream");
  EXPECT_EQ(errorOf([&] { fill<int>(BM::init(none)); }).text(), streamSite + "335 (init): empty stream");
  EXPECT_EQ(errorOf([&] { S::consume(BM::tail(none).sElems); }).text(), streamSite + "355 (tail): empty stream");
  EXPECT_EQ(errorOf([&] { fill<int>(BM::tail(none)); }).text(), streamSite + "355 (tail): empty stream");

  // The hint of an empty input underflows, but only when demanded.
  for (SizeHint h : {SizeHint(SZ::Exact{0}), SizeHint(SZ::Max{0})}) {
    auto b = BM::tail(BM::fromStream(S::empty<Id, int>(), h));
    // Tail takes one from the hint without stopping at zero as drop does, so 0 - 1 raises, for a
    // bound as well as for an exact size.
    EXPECT_EQ(errorOf([&] { BM::sSize(b); }).text(), "Data.Raduda.Fusion.Bundle.Size.checkedSubtract: underflow: -1");
  }
}

TEST(BundleStructure, JoinsKeepTheirInputsChunks) {
  auto a = BM::fromRaduda<Id>(arr<int>({1, 2}));
  auto b = BM::fromRaduda<Id>(arr<int>({3, 4, 5}));
  auto ab = BM::opPlusPlus(a, b);
  // The Skip is the step from the first bundle to the second; each array stays one chunk.
  EXPECT_EQ(chunkSteps(ab), (Steps{"C2", "K", "C3", "D"}));
  EXPECT_EQ(hint(ab), "Exact 5");
  EXPECT_FALSE(BM::sRaduda(ab).has_value());
  auto f = fill<int>(ab);
  EXPECT_EQ(values(f.array), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(f.ops, (OpLog{"copy 2", "copy 3"}));

  auto c = BM::cons(0, b);
  EXPECT_EQ(chunkSteps(c), (Steps{"C1", "K", "C3", "D"}));
  EXPECT_EQ(hint(c), "Exact 4");
  EXPECT_EQ(values(c.sElems), (std::vector<int>{0, 3, 4, 5}));
  auto fc = fill<int>(c);
  EXPECT_EQ(values(fc.array), (std::vector<int>{0, 3, 4, 5}));
  // The added element is a single write, and the array behind it is still copied as one block.
  EXPECT_EQ(fc.ops, (OpLog{"write", "copy 3"}));

  auto s = BM::snoc(b, 6);
  EXPECT_EQ(chunkSteps(s), (Steps{"C3", "K", "C1", "D"}));
  EXPECT_EQ(hint(s), "Exact 4");
  EXPECT_EQ(values(fill<int>(s).array), (std::vector<int>{3, 4, 5, 6}));

  // Joins of joins still copy each array as one block.
  auto f3 = fill<int>(BM::opPlusPlus(BM::cons(0, a), BM::snoc(b, 6)));
  EXPECT_EQ(values(f3.array), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f3.ops, (OpLog{"write", "copy 2", "copy 3", "write"}));
}

TEST(BundleStructure, HintsOfJoins) {
  auto with = [](SizeHint h) { return BM::fromStream(S::empty<Id, int>(), h); };
  EXPECT_EQ(hint(BM::cons(1, with(SZ::Unknown{}))), "Unknown");
  EXPECT_EQ(hint(BM::cons(1, with(SZ::Max{2}))), "Max 3");
  EXPECT_EQ(hint(BM::snoc(with(SZ::Max{2}), 1)), "Max 3");
  // An exact size plus a bound is only a bound, 2 + 3 = 5, and an Unknown on either side would
  // leave no number to add.
  EXPECT_EQ(hint(BM::opPlusPlus(with(SZ::Exact{2}), with(SZ::Max{3}))), "Max 5");
  EXPECT_EQ(hint(BM::opPlusPlus(with(SZ::Exact{2}), with(SZ::Unknown{}))), "Unknown");
  auto big = BM::opPlusPlus(with(SZ::Exact{maxInt}), with(SZ::Exact{1}));
  // Two empty streams give one Skip for the change and then the end, whatever their hints say. The
  // sum maxInt + 1 is checked only when the size is read.
  EXPECT_EQ(steps(big.sElems, 3), (Steps{"K", "D"}));
  EXPECT_EQ(errorOf([&] { BM::sSize(big); }).text(),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
}

}  // namespace
