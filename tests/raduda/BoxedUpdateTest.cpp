// Reads, slices, updates, maps and concatMap of boxed arrays: their checks,
// allocations, and which elements they leave unevaluated.
#include <Control/Monad.hpp>
#include <Control/Monad/ST.hpp>
#include <Data/Functor.hpp>
#include <Data/Raduda.hpp>
#include <Data/Raduda/Mutable.hpp>

#include "BoxedProbe.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;

namespace {

namespace R = Data::Raduda;
namespace RM = Data::Raduda::Mutable;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using namespace boxedprobe;
using Ints = std::vector<int>;

// A monad whose return keeps the element as it is.
using BoxM = Data::Raduda::Fusion::Util::BoxMonad;

// On an empty array the total accessors raise, the optional ones return no value, and take and
// drop clamp a count of 3 to an empty result.
TEST(BoxedAccess, EmptyArrays) {
  auto e = R::empty<int>();
  EXPECT_EQ(R::length(e), 0);
  EXPECT_TRUE(R::null(e));
  EXPECT_FALSE(R::opBangQuery(e, 0).has_value());
  EXPECT_FALSE(R::uncons(e).has_value());
  EXPECT_FALSE(R::unsnoc(e).has_value());
  EXPECT_EQ(R::length(R::take(3, e)), 0);
  EXPECT_EQ(R::length(R::drop(3, e)), 0);
  struct Case {
    const char* name;
    std::function<void()> run;
    std::string text;
  };
  // The index errors show the requested index and then the length, so last and lastM ask for 0 - 1
  // = -1 and report (-1,0). init and tail fail inside slice, which reports start, length and
  // total: tail on length 0 asks for start 1 and length -1, hence (1,-1,0). A change to how these
  // functions delegate changes the texts.
  for (const Case& c : std::vector<Case>{
           {"head", [&] { (void)R::head(e); }, genericSite + "257 ((!)): index out of bounds (0,0)"},
           {"last", [&] { (void)R::last(e); }, genericSite + "257 ((!)): index out of bounds (-1,0)"},
           {"headM", [&] { (void)R::headM<BoxM>(e); }, genericSite + "342 (indexM): index out of bounds (0,0)"},
           {"lastM", [&] { (void)R::lastM<BoxM>(e); }, genericSite + "342 (indexM): index out of bounds (-1,0)"},
           {"indexM", [&] { (void)R::indexM<BoxM>(e, -1); }, genericSite + "342 (indexM): index out of bounds (-1,0)"},
           {"init", [&] { (void)R::init(e); }, genericSite + "408 (slice): invalid slice (0,-1,0)"},
           {"tail", [&] { (void)R::tail(e); }, genericSite + "408 (slice): invalid slice (1,-1,0)"},
           {"slice", [&] { (void)R::slice(0, 1, e); }, genericSite + "408 (slice): invalid slice (0,1,0)"},
       })
    EXPECT_EQ(failure(c.run), c.text) << c.name;
}

// The window covers 2, 3, 4 at offset 2 of a six-slot store. Taking the tail moves only the
// offset, to 3, and must keep the same store instead of copying.
TEST(BoxedAccess, SlicesOfAnOffsetWindow) {
  auto v = R::slice(2, 3, R::fromList({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(R::head(v).force(), 2);
  EXPECT_EQ(R::last(v).force(), 4);
  auto t = R::tail(v);
  EXPECT_EQ(t.offset, 3);
  EXPECT_TRUE(Data::Primitive::Array::sameArray(t.array, v.array));
  // splitAt clamps its position to the window: 10 acts like 3 and leaves the second half empty,
  // and -1 acts like 0 and leaves the first half empty.
  auto [all, none] = R::splitAt(10, v);
  EXPECT_EQ(values(all), (Ints{2, 3, 4}));
  EXPECT_EQ(none.length, 0);
  auto [none2, all2] = R::splitAt(-1, v);
  EXPECT_EQ(none2.length, 0);
  EXPECT_EQ(values(all2), (Ints{2, 3, 4}));
  // This one-element window starts at offset 2 + 1 = 3. Both init and tail of it are empty, yet
  // they differ in offset: init stays at 3 and tail ends at 4, one past the element.
  auto one = R::slice(1, 1, v);
  EXPECT_EQ(R::init(one).offset, one.offset);
  EXPECT_EQ(R::init(one).length, 0);
  EXPECT_EQ(R::tail(one).offset, one.offset + 1);
}

// The slots of a fresh array raise when forced, so any read that evaluated one would throw here. A
// successful read therefore shows that the slot was handed over as it is.
TEST(BoxedAccess, ReadsLeaveTheElementUnevaluated) {
  auto fresh = R::basicUnsafeFreeze<ST>(RM::new_<ST, int>(2));
  // The monadic reads hand the slot over without evaluating it.
  EXPECT_NO_THROW((void)R::headM<BoxM>(fresh));
  EXPECT_NO_THROW((void)R::indexM<BoxM>(fresh, 1));
  EXPECT_ANY_THROW((void)R::head(fresh).force());
  // The lookup runs outside the throw check, so finding the slot must not raise; only forcing it
  // may. The same holds for uncons below.
  auto q = R::opBangQuery(fresh, 1);
  ASSERT_TRUE(q.has_value());
  EXPECT_ANY_THROW((void)q->force());
  auto u = R::uncons(fresh);
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->second.length, 1);
  EXPECT_ANY_THROW((void)u->first.force());
}

TEST(BoxedUpdate, UpdatesCopyAndCheckEachIndex) {
  auto v = R::fromList({10, 20, 30});
  using P = std::pair<Int, int>;
  // Pairs are applied in order, so with index 1 given twice the later value 8 replaces 7.
  EXPECT_EQ(values(R::update(v, R::fromList({P{1, 7}, P{1, 8}}))), (Ints{10, 8, 30}));
  // The first pair is in range and the second is not. The expectations that follow still read 10
  // at index 0 of v, so the failed update must not have written to the original.
  EXPECT_EQ(failure([&] { R::update(v, R::fromList({P{0, 7}, P{3, 8}})); }),
            "./Data/Raduda/Generic/Mutable:991 (update): index out of bounds (3,3)");
  EXPECT_EQ(values(R::opSlashSlash(v, std::vector<P>{{2, 1}})), (Ints{10, 20, 1}));
  EXPECT_EQ(values(R::update_(v, R::fromList<Int>({0}), R::fromList({5}))), (Ints{5, 20, 30}));
  // Both pairs hit index 0 and add up: 10 + 1 + 2 = 13.
  EXPECT_EQ(values(R::accum([](int a, int b) { return a + b; }, v, std::vector<P>{{0, 1}, {0, 2}})),
            (Ints{13, 20, 30}));
  EXPECT_EQ(failure([&] { R::accum([](int a, int b) { return a + b; }, v, std::vector<P>{{-1, 1}}); }),
            "./Data/Raduda/Generic/Mutable:979 (accum): index out of bounds (-1,3)");

  // Updating a window copies only the window: the result starts at offset 0 over a store of 2
  // slots, not the 7 of the original array. Index 0 counts from the window, so it replaces the 5.
  auto offset = R::slice(5, 2, R::fromList({0, 1, 2, 3, 4, 5, 6}));
  auto u = R::update(offset, R::fromList({P{0, 9}}));
  EXPECT_EQ(u.offset, 0);
  EXPECT_EQ(u.array.size(), 2);
  EXPECT_EQ(values(u), (Ints{9, 6}));
}

TEST(BoxedUpdate, PermutationsAndModify) {
  auto v = R::fromList({10, 20, 30});
  // Result position i takes the element at the i-th index, so an index may repeat, as 2 does here,
  // and the result may be longer than the source.
  EXPECT_EQ(values(R::backpermute(v, R::fromList<Int>({2, 0, 2, 1}))), (Ints{30, 10, 30, 20}));
  EXPECT_EQ(failure([&] { R::backpermute(v, R::fromList<Int>({3})); }),
            genericSite + "1025 (backpermute): index out of bounds (3,3)");
  Probes p;
  auto probes = p.array(Ints{1, 2, 3});
  EXPECT_EQ(R::length(R::backpermute(probes, R::empty<Int>())), 0);
  EXPECT_EQ(values(R::reverse(R::slice(2, 3, R::fromList({1, 2, 3, 4, 5, 6})))), (Ints{5, 4, 3}));
  // The function writes to a mutable copy; the check on v afterwards fails if the copy is ever
  // skipped.
  auto m = R::modify([](const RM::MRaduda<int>& mv) { RM::write<ST>(mv, 0, 99); }, v);
  EXPECT_EQ(values(m), (Ints{99, 20, 30}));
  EXPECT_EQ(values(v), (Ints{10, 20, 30}));
  // Indices count from the start of the window, so the element 20 is paired with 0 although it
  // sits in slot 1 of the store.
  auto ix = R::indexed(R::slice(1, 2, v));
  EXPECT_EQ(values(ix), (std::vector<std::pair<Int, int>>{{0, 20}, {1, 30}}));
  EXPECT_EQ(R::reverse(probes).array.size(), 3);
  // Neither the empty backpermute nor the reversal may compute a probe, since both only move
  // slots.
  EXPECT_EQ(p.total(), 0);
}

TEST(BoxedUpdate, MapsStoreOneDeferredApplicationPerElement) {
  Probes p;
  auto v = p.array(Ints{1, 2, 3});
  int calls = 0;
  auto m = R::map(
      [&](int x) {
        ++calls;
        if (x == 2) Control::Exception::throwError("two");
        return x * 10;
      },
      v);
  EXPECT_EQ(R::length(m), 3);
  EXPECT_EQ(calls, 0);
  // The second force must return the stored result: two reads of index 2 leave calls at 1.
  EXPECT_EQ(R::opBang(m, 2).force(), 30);
  EXPECT_EQ(R::opBang(m, 2).force(), 30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(failure([&] { (void)R::opBang(m, 1).force(); }), "two");
  // Index 0 was never demanded. Index 1 counts 1 because the function needed its value before it
  // could raise.
  EXPECT_EQ(p.counts(), (std::vector<int>{0, 1, 1}));

  // The index passed to the function also counts from the window: the values 2 and 3 give 0 * 100
  // + 2 = 2 and 1 * 100 + 3 = 103.
  auto im = R::imap([](Int i, int x) { return int(i) * 100 + x; }, R::slice(1, 2, R::fromList({1, 2, 3})));
  EXPECT_EQ(values(im), (Ints{2, 103}));
  auto f = Data::Functor::fmap([](int x) { return x + 1; }, R::fromList({1, 2}));
  EXPECT_EQ(values(f), (Ints{2, 3}));
  Probes q;
  // All three positions share the one deferred element, so reading each of them computes it once,
  // not three times.
  auto c = Data::Functor::Functor<R::Raduda<>>::opLessDollar(q.element(0, 7), R::fromList({1, 2, 3}));
  EXPECT_EQ(values(c), (Ints{7, 7, 7}));
  EXPECT_EQ(q.count(0), 1);
  for (auto e : {R::map([](int x) { return x; }, R::empty<int>()), R::reverse(R::empty<int>())})
    EXPECT_EQ(e.length, 0);
}

// A map's cell may hold an operand's known value instead of its slot; every
// kind of slot must still give f its value, once, and only on demand.
TEST(BoxedUpdate, MapsOverEveryKindOfSlot) {
  Probes p;
  R::Slot<Int> evaluated = R::Slot<Int>::delay([] { return Int{5}; });
  (void)evaluated.force();
  // The four slots are a plain value, a deferred one that was already forced, a deferred one still
  // pending and one that raises. The first three hold 4, 5 and 6, so index i holds i + 4.
  auto v = boxedprobe::arrayOf<Int>({R::Slot<Int>(Int{4}), evaluated, p.element(0, Int{6}),
                                     boxedprobe::failing<Int>("seven")});
  int calls = 0;
  auto times10 = [&](Int x) {
    ++calls;
    return x * 10;
  };
  auto m = R::map(times10, v);
  auto im = R::imap([](Int i, Int x) { return i * 100 + x; }, v);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(p.total(), 0);
  for (Int i = 0; i < 3; ++i) {
    EXPECT_EQ(R::opBang(m, i).force(), (i + 4) * 10) << i;
    EXPECT_EQ(R::opBang(m, i).force(), (i + 4) * 10) << i;
    EXPECT_EQ(R::opBang(im, i).force(), i * 100 + i + 4) << i;
  }
  // The six reads of m call the function three times, once for each index.
  EXPECT_EQ(calls, 3);
  // Both m and im read the pending probe, which must be shared between them to be computed once.
  EXPECT_EQ(p.count(0), 1);
  EXPECT_EQ(failure([&] { (void)R::opBang(m, 3).force(); }), "probe failure: seven");
  EXPECT_EQ(failure([&] { (void)R::opBang(im, 3).force(); }), "probe failure: seven");
  // A failing operand raises before the function is entered, so the count stays at 3.
  EXPECT_EQ(calls, 3);
}

TEST(BoxedUpdate, ConcatMapGrowsItsBufferAndDoesNotTrim) {
  struct Case {
    const char* name;
    Ints lengths;
    Int length, capacity;
  };
  // Capacity is the size of the backing store, which may exceed the length. The 12 slots for 10
  // elements fit a buffer that doubles when full: 3 slots, then 6 for the fourth element, then 12
  // for the tenth. Empty pieces take no room.
  for (const Case& c : std::vector<Case>{{"3, 1, 1, 5", {3, 1, 1, 5}, 10, 12},
                                         {"all empty", {0, 0, 0}, 0, 0},
                                         {"0 then 1", {0, 1}, 1, 1},
                                         {"none", {}, 0, 0}}) {
    int calls = 0;
    auto r = R::concatMap(
        [&](int k) {
          ++calls;
          return R::replicate(k, k);
        },
        R::fromList(c.lengths));
    EXPECT_EQ(r.length, c.length) << c.name;
    EXPECT_EQ(r.array.size(), c.capacity) << c.name;
    // The function runs once for each input, also for those that yield an empty array.
    EXPECT_EQ(calls, int(c.lengths.size())) << c.name;
  }
}

}  // namespace
