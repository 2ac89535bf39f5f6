/*
 * Checks how bundles are built from arrays, lists and scripted streams, and what length and null
 * read from them. A bundle offers its elements both one by one and as chunks, along with a size
 * hint and, in some cases, the array it came from. The tests spell out the steps of both views,
 * where K is a skip, D the end, Y a value and C a chunk with its length. Filling an array from a
 * bundle records whether chunks were copied or written singly. Scripted streams log each pull,
 * which shows when a hint alone gave the answer.
 */
#include "StreamTesting.hpp"
#include "TestArrays.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using SizeHint = SZ::Size;

TEST(BundleCore, FromRadudaReadsElementsUnevaluatedAndCopiesInOneBlock) {
  // The middle element raises when evaluated, so counting, chunking and filling can succeed only
  // if they pass slots along unread. The error appears once the values of the filled array are
  // read.
  auto a = arrOf<int>({Deferred<int>(1), Deferred<int>::delay([]() -> int { throw Boom(); }), Deferred<int>(3)});
  auto b = BM::fromRaduda<Id>(a);
  EXPECT_EQ(hint(b), "Exact 3");
  ASSERT_TRUE(BM::sRaduda(b).has_value());
  EXPECT_EQ(BM::sRaduda(b)->store, a.store);
  EXPECT_EQ(S::length(b.sElems), 3);
  EXPECT_EQ(chunkSteps(b), (std::vector<std::string>{"C3", "D"}));
  auto f = fill<int>(b);
  EXPECT_EQ(f.ops, (OpLog{"copy 3"}));
  EXPECT_THROW(values(f.array), Boom);
  EXPECT_EQ(f.array.store->slots[0].force(), 1);
}

TEST(BundleCore, FromRadudaOfEmptyArrayHasOneEmptyChunk) {
  auto b = BM::fromRaduda<Id>(arr<int>({}));
  EXPECT_EQ(steps(b.sElems, 3), (std::vector<std::string>{"D"}));
  // An empty array still gives one chunk, of length 0, although the element view ends at once.
  EXPECT_EQ(chunkSteps(b), (std::vector<std::string>{"C0", "D"}));
  EXPECT_EQ(hint(b), "Exact 0");
  EXPECT_TRUE(BM::sRaduda(b).has_value());
}

TEST(BundleCore, FromRadudasSkipsOnEntryAndExitOfEachArray) {
  auto b = BM::fromRadudas<Id>(std::vector{arr<int>({1, 2}), arr<int>({}), arr<int>({3})});
  // Entering and leaving an array each cost one skip. The four skips between 2 and 3 are leaving
  // the first array, entering and leaving the empty one, and entering the third.
  EXPECT_EQ(steps(b.sElems, 20), (std::vector<std::string>{"K", "Y1", "Y2", "K", "K", "K", "K", "Y3", "K", "D"}));
  EXPECT_EQ(chunkSteps(b), (std::vector<std::string>{"C2", "C0", "C1", "D"}));
  EXPECT_EQ(hint(b), "Exact 3");
  EXPECT_FALSE(BM::sRaduda(b).has_value());
  auto f = fill<int>(b);
  EXPECT_EQ(values(f.array), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.ops, (OpLog{"copy 2", "copy 0", "copy 1"}));

  // With no arrays there is no chunk either, unlike the single empty array above, but the hint is
  // still exact.
  auto none = BM::fromRadudas<Id>(std::vector<Arr<int>>{});
  EXPECT_EQ(steps(none.sElems, 3), (std::vector<std::string>{"D"}));
  EXPECT_EQ(chunkSteps(none), (std::vector<std::string>{"D"}));
  EXPECT_EQ(hint(none), "Exact 0");
}

TEST(BundleCore, ConcatRadudasCopiesEachInnerArray) {
  auto outer = BM::fromList<Id>(std::vector{arr<int>({1, 2}), arr<int>({3, 4, 5})});
  auto b = BM::concatRadudas(outer);
  // The total depends on the inner arrays, which are seen only while walking the outer bundle, so
  // no size can be given in advance.
  EXPECT_EQ(hint(b), "Unknown");
  EXPECT_EQ(values(b.sElems), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(chunkSteps(b), (std::vector<std::string>{"C2", "C3", "D"}));
  auto f = fill<int>(b);
  EXPECT_EQ(values(f.array), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(f.ops, (OpLog{"copy 2", "copy 3"}));
}

TEST(BundleCore, FromStreamAndReRadudaBuildOneElementChunks) {
  // Rebuilding from the element view drops the source array but keeps the hint. Filling then takes
  // one write per element, where the original would need a single copy.
  auto b = BM::reRaduda(BM::fromRaduda<Id>(arr<int>({7, 8, 9})));
  EXPECT_FALSE(BM::sRaduda(b).has_value());
  EXPECT_EQ(hint(b), "Exact 3");
  EXPECT_EQ(chunkSteps(b), (std::vector<std::string>{"C1", "C1", "C1", "D"}));
  auto f = fill<int>(b);
  EXPECT_EQ(values(f.array), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(f.ops, (OpLog{"write", "write", "write"}));

  // The chunk stream runs its own copy of the element steps.
  auto log = std::make_shared<Log>();
  auto s = BM::fromStream(scripted<Id>({Y(1), K(), Y(2)}, "s", log), SizeHint(SZ::Unknown{}));
  // Skips of the element stream reappear between the chunks.
  EXPECT_EQ(chunkSteps(s), (std::vector<std::string>{"C1", "K", "C1", "D"}));
  EXPECT_EQ(*log, (Log{"s:1", "s:skip", "s:2", "s:done"}));
}

TEST(BundleCore, LengthTrustsAnExactHintAndOtherwiseAddsChunkLengths) {
  auto log = std::make_shared<Log>();
  // The hint of 5 contradicts the two scripted elements on purpose: a result of 5 with an empty
  // log can only come from the hint.
  auto b = BM::fromStream(scripted<Id>(yields({1, 2}), "s", log), SizeHint(SZ::Exact{5}));
  EXPECT_EQ(BM::length(b), 5);
  EXPECT_TRUE(log->empty());

  auto joined = BM::opPlusPlus(BM::opPlusPlus(BM::fromRaduda<Id>(arr<int>({1, 2, 3})), BM::fromRaduda<Id>(arr<int>({}))),
                               BM::fromRaduda<Id>(arr<int>({4, 5, 6, 7})));
  // An upper bound does not settle the length, so the chunks are added up: 3 + 0 + 4 = 7. The
  // skips mark the passage from one operand to the next.
  auto bounded = BM::sized(joined, SizeHint(SZ::Max{10}));
  EXPECT_EQ(chunkSteps(bounded), (std::vector<std::string>{"C3", "K", "C0", "K", "C4", "D"}));
  EXPECT_EQ(BM::length(bounded), 7);
  EXPECT_EQ(hint(bounded), "Max 10");

  auto [n, trace] = Rec::run(BM::length(BM::fromStream(scripted<Rec>({Y(1), K(), Y(2)}), SizeHint(SZ::Unknown{}))));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(trace.effects, (Log{"s:1", "s:skip", "s:2", "s:done"}));
}

TEST(BundleCore, NullFromHintOrChunks) {
  auto log = std::make_shared<Log>();
  // Both hints contradict their scripts, so these answers show that an exact hint decides without
  // a pull.
  EXPECT_TRUE(BM::null(BM::fromStream(scripted<Id>(yields({1}), "s", log), SizeHint(SZ::Exact{0}))));
  EXPECT_FALSE(BM::null(BM::fromStream(scripted<Id>({}, "s", log), SizeHint(SZ::Exact{3}))));
  EXPECT_TRUE(log->empty());

  // Replacing the hint with an unknown one forces null to look at the chunks, and it must go past
  // all three empty ones before answering true.
  auto empties = BM::sized(BM::fromRadudas<Id>(std::vector{arr<int>({}), arr<int>({}), arr<int>({})}), SizeHint(SZ::Unknown{}));
  EXPECT_TRUE(BM::null(empties));
  EXPECT_TRUE(BM::null(BM::fromList<Id>(std::vector<int>{})));

  // In Id the rest is looked at only while the chunks so far are empty.
  auto idLog = std::make_shared<Log>();
  // The skip settles nothing, the chunk holding 1 does, and so the 2 is never pulled.
  EXPECT_FALSE(BM::null(BM::fromStream(scripted<Id>({K(), Y(1), Y(2)}, "s", idLog), SizeHint(SZ::Unknown{}))));
  EXPECT_EQ(*idLog, (Log{"s:skip", "s:1"}));
  // In a monad whose bind runs the first action first, every step runs.
  auto [r, trace] = Rec::run(BM::null(BM::fromStream(scripted<Rec>({K(), Y(1), Y(2)}), SizeHint(SZ::Unknown{}))));
  EXPECT_FALSE(r);
  EXPECT_EQ(trace.effects, (Log{"s:skip", "s:1", "s:2", "s:done"}));
  auto stLog = std::make_shared<Log>();
  using ST = Control::Monad::ST::ST;
  // ST behaves like the recording monad: the walk runs to the end although the first element
  // already decides the answer.
  EXPECT_FALSE(BM::null(BM::fromStream(scripted<ST>({Y(1), Y(2)}, "s", stLog), SizeHint(SZ::Unknown{}))));
  EXPECT_EQ(*stLog, (Log{"s:1", "s:2", "s:done"}));
}

TEST(BundleCore, LiftAndTransKeepChunksSourceAndHint) {
  auto a = arr<int>({1, 2});
  auto b = BM::fromRaduda<Id>(a);
  auto lifted = BM::lift<Rec>(b);
  EXPECT_EQ(BM::sRaduda(lifted)->store, a.store);
  EXPECT_EQ(hint(lifted), "Exact 2");
  auto [xs, trace] = Rec::run(BM::toList(lifted));
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_EQ(force(xs[1]), 2);
  auto [cs, ctrace] = Rec::run(S::toList(lifted.sChunks));
  ASSERT_EQ(cs.size(), 1u);
  EXPECT_EQ(force(cs[0]).length, 2);

  auto moved = BM::trans<Rec>([](auto step) { return Rec::record("t", std::move(step)); }, b);
  EXPECT_EQ(hint(moved), "Exact 2");
  EXPECT_TRUE(BM::sRaduda(moved).has_value());
  auto [ys, ytrace] = Rec::run(BM::toList(moved));
  EXPECT_EQ(ys.size(), 2u);
  // The function is applied to each step, not each element: two values and the end make three
  // records.
  EXPECT_EQ(ytrace.effects, (Log{"t", "t", "t"}));
}

TEST(BundleCore, SizedReplacesTheHintOnly) {
  // The new bound replaces Exact 2 outright instead of being combined with it, while source and
  // chunks stay as they were.
  auto b = BM::sized(BM::fromRaduda<Id>(arr<int>({1, 2})), SizeHint(SZ::Max{9}));
  EXPECT_EQ(hint(b), "Max 9");
  EXPECT_TRUE(BM::sRaduda(b).has_value());
  EXPECT_EQ(chunkSteps(b), (std::vector<std::string>{"C2", "D"}));
}

}  // namespace
