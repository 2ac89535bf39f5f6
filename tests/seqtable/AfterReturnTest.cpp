// Deferred results built from a caller's function, demanded after the call
// that built them has returned: each must own the function it calls. The
// functions hold state, and each map is made in a frame of its own whose
// stack is reused before the result is forced.
#include <Control/Monad/Trans/Reader.hpp>
#include <Data/List.hpp>
#include <Data/Seqset.hpp>
#include <Data/Seqtable/IntMap.hpp>
#include <Data/Seqtable/Seq.hpp>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace S = Data::Seqtable::Seq;
namespace I = Data::Seqtable::IntMap;
namespace Q = Data::Seqset;
namespace Rd = Control::Monad::Trans::Reader;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using Env = Rd::Reader<Int>;

// A combining function whose result depends on what it holds.
auto comb() {
  return [bias = Int{1000}, name = std::string(40, 'x')](Int a, Int c) {
    return a * 10 + c + bias + Int(name.size()) - 40;
  };
}

[[gnu::noinline]] void scribble() {
  volatile char junk[4096];
  std::memset(const_cast<char*>(junk), 0x5a, sizeof junk);
}

[[gnu::noinline]] S::Seqtable<Int, Int> seqUnionWith() {
  return S::unionWith(comb(), S::fromList<Int, Int>({{1, 1}}), S::fromList<Int, Int>({{1, 2}}));
}
[[gnu::noinline]] I::Seqtable<Int, Int> intMapUnionWith() {
  return I::unionWith(comb(), I::fromList<Int, Int>({{1, 1}}), I::fromList<Int, Int>({{1, 2}}));
}
[[gnu::noinline]] S::Seqtable<Int, Int> seqInsertWith() {
  return S::insertWith(comb(), Int{1}, Int{2}, S::fromList<Int, Int>({{1, 1}}));
}
[[gnu::noinline]] I::Seqtable<Int, Int> intMapIntersectionWith() {
  return I::intersectionWith(comb(), I::fromList<Int, Int>({{1, 1}}), I::fromList<Int, Int>({{1, 2}}));
}
[[gnu::noinline]] S::Seqtable<Int, Int> seqAdjust() {
  return S::adjust([f = comb()](Int v) { return f(v, 2); }, Int{1}, S::fromList<Int, Int>({{1, 1}}));
}
[[gnu::noinline]] I::Seqtable<Int, Int> intMapMapWithKey() {
  return I::mapWithKey([f = comb()](Int k, Int v) { return f(k, v + 1); }, I::fromList<Int, Int>({{1, 1}}));
}

TEST(AfterReturn, CombinedValuesForcedLater) {
  struct Case {
    const char* name;
    std::function<Int()> valueOfKey1;  // makes the map, reuses the stack, then forces
    Int expected;
  };
  const Case cases[] = {
      {"Seq unionWith", [] { auto m = seqUnionWith(); scribble(); return S::lookup(Int{1}, m)->force(); }, 1012},
      {"IntMap unionWith", [] { auto m = intMapUnionWith(); scribble(); return I::lookup(Int{1}, m)->force(); }, 1012},
      // The new value comes first.
      {"Seq insertWith", [] { auto m = seqInsertWith(); scribble(); return S::lookup(Int{1}, m)->force(); }, 1021},
      {"IntMap intersectionWith",
       [] { auto m = intMapIntersectionWith(); scribble(); return I::lookup(Int{1}, m)->force(); }, 1012},
      {"Seq adjust", [] { auto m = seqAdjust(); scribble(); return S::lookup(Int{1}, m)->force(); }, 1012},
      {"IntMap mapWithKey", [] { auto m = intMapMapWithKey(); scribble(); return I::lookup(Int{1}, m)->force(); }, 1012},
  };
  for (const Case& c : cases) EXPECT_EQ(c.valueOfKey1(), c.expected) << c.name;
}

// A right fold whose result holds its deferred rest.
[[gnu::noinline]] List<Int> seqsetFoldr() {
  return Q::foldr([bias = comb()](Int x, Lazy<List<Int>> rest) {
    return Data::List::cons(Lazy<Int>(bias(x, 2)), List<Int>::delay([rest] { return rest.force(); }));
  }, List<Int>(), Q::fromList<Int>({1, 2}));
}
[[gnu::noinline]] List<Int> seqFoldr() {
  return S::foldrWithKey([bias = comb()](Int, Int v, Lazy<List<Int>> rest) {
    return Data::List::cons(Lazy<Int>(bias(v, 2)), List<Int>::delay([rest] { return rest.force(); }));
  }, List<Int>(), S::fromList<Int, Int>({{5, 1}, {6, 2}}));
}

TEST(AfterReturn, FoldedRestForcedLater) {
  for (auto make : {seqsetFoldr, seqFoldr}) {
    List<Int> xs = make();
    scribble();
    std::vector<Int> got;
    for (Int x : xs) got.push_back(x);
    EXPECT_EQ(got, (std::vector<Int>{1012, 1022}));
  }
}

// Traversals in a reader: the function runs for all but the first entry
// when the action does.
[[gnu::noinline]] auto seqTraverse() {
  return S::traverseWithKey<Env>(
      [f = comb()](Int k, Int v) { return Rd::asks<Int, Control::Monad::Identity>([f, k, v](Int e) { return f(v, e) + k; }); },
      S::fromList<Int, Int>({{1, 1}, {2, 1}}));
}
[[gnu::noinline]] auto intMapTraverse() {
  return I::traverseWithKey<Env>(
      [f = comb()](Int k, Int v) { return Rd::asks<Int, Control::Monad::Identity>([f, k, v](Int e) { return f(v, e) + k; }); },
      I::fromList<Int, Int>({{1, 1}, {2, 1}}));
}

TEST(AfterReturn, TraversalsRunLater) {
  auto s = seqTraverse();
  auto i = intMapTraverse();
  scribble();
  EXPECT_EQ(S::lookup(Int{2}, Rd::runReader(s, Int{1}))->force(), 1013);
  EXPECT_EQ(I::lookup(Int{2}, Rd::runReader(i, Int{1}))->force(), 1013);
}

}  // namespace
}  // namespace tarnik
