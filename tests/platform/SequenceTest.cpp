/*
 * Checks the persistent sequence against plain standard containers that go through the same steps.
 * Its main concern is sharing: copies, split halves and joined sequences may hold the same nodes,
 * and handing a sequence over with std::move must not change what another holder sees. The tests
 * therefore keep older copies beside the working sequence and compare them again after later
 * changes. The later tests cover indexing, folds, traversals, text form and ordering on small
 * inputs with results written out.
 */
#include <Data/Sequence.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include <Control/Monad.hpp>
#include <Text/Show.hpp>

#include "support/Errors.hpp"

namespace sequence_tests {

using namespace tarnik;
using namespace Data::Sequence;

namespace {

template <class A>
std::vector<A> elems(const Seq<A>& s) {
  return std::vector<A>(s.begin(), s.end());
}

template <class A>
void expectSame(const Seq<A>& s, const std::deque<A>& d) {
  // On a size mismatch ASSERT_EQ leaves this helper, so the indexing below cannot run past the end
  // of the deque. It does not end the calling test.
  ASSERT_EQ(s.size(), static_cast<Int>(d.size()));
  EXPECT_EQ(elems(s), std::vector<A>(d.begin(), d.end()));
  // Indexing is probed apart from iteration, at no more than seven positions: for 100 elements the
  // stride is 15 and the probes are 0, 15, up to 90.
  for (Int i = 0; i < s.size(); i += 1 + s.size() / 7) EXPECT_EQ(s[i], d[static_cast<std::size_t>(i)]);
}

}  // namespace

TEST(Sequence, RandomOperationsAgreeWithDeque) {
  // The fixed seed makes each run perform the same operations, so a failure can be repeated.
  std::mt19937_64 rng(7);
  for (int round = 0; round < 40; ++round) {
    Seq<int> s;
    std::deque<int> d;
    // Each entry pairs a copy of the sequence with a copy of the deque from the same moment.
    std::vector<std::pair<Seq<int>, std::deque<int>>> versions;
    for (int step = 0; step < 400; ++step) {
      int x = static_cast<int>(rng() % 1000);
      Int n = s.size();
      switch (rng() % 9) {
        case 0:
        case 1:
          s = opBarGreater(s, x);
          d.push_back(x);
          break;
        case 2:
        case 3:
          s = opLessBar(x, s);
          d.push_front(x);
          break;
        case 4: {
          // For an empty sequence the index is 0, which is out of range. The update must then
          // change nothing, so the deque is left alone too.
          Int i = n == 0 ? 0 : static_cast<Int>(rng() % static_cast<std::uint64_t>(n));
          s = update(i, x, s);
          if (n > 0) d[static_cast<std::size_t>(i)] = x;
          break;
        }
        case 5: {
          // The index runs from -1 to n + 1, one step beyond both valid ends. With n = 4 it lies
          // in -1 to 5, and the clamp below turns that into a cut at 0 to 4, which is what splitAt
          // is expected to do.
          Int i = static_cast<Int>(rng() % static_cast<std::uint64_t>(n + 3)) - 1;
          auto [a, b] = splitAt(i, s);
          Int k = std::clamp<Int>(i, 0, n);
          expectSame(a, std::deque<int>(d.begin(), d.begin() + k));
          expectSame(b, std::deque<int>(d.begin() + k, d.end()));
          // The halves are joined in swapped order, which rotates the elements. The deque is
          // rotated the same way through e, because d is still being read while e is built.
          s = opGreaterLess(b, a);
          std::deque<int> e(d.begin() + k, d.end());
          e.insert(e.end(), d.begin(), d.begin() + k);
          d = e;
          break;
        }
        case 6: {
          // Concatenation with a sequence built another way.
          std::vector<int> more(rng() % 30, x);
          s = opGreaterLess(s, fromList(more));
          d.insert(d.end(), more.begin(), more.end());
          break;
        }
        case 7:
          // pop_front on an empty deque is undefined, so empty rounds are skipped; the same holds
          // for pop_back below.
          if (n > 0) {
            s = drop(1, s);
            d.pop_front();
          }
          break;
        case 8:
          if (n > 0) {
            s = take(n - 1, s);
            d.pop_back();
          }
          break;
      }
      // Steps 0, 50, up to 350 leave eight versions in each round.
      if (step % 50 == 0) versions.emplace_back(s, d);
    }
    expectSame(s, d);
    // Old versions are unchanged by everything done after them.
    for (const auto& [v, e] : versions) expectSame(v, e);
  }
}

TEST(Sequence, SoleHolderGrowsInPlaceWithoutDisturbingCopies) {
  // At the back, at the front, and at both ends in turn; every fifth step
  // also replaces an element.
  for (int ends = 0; ends < 3; ++ends) {
    Seq<int> s;
    std::deque<int> d;
    std::vector<std::pair<Seq<int>, std::deque<int>>> snapshots;
    for (int i = 0; i < 300; ++i) {
      if (ends == 0 || (ends == 2 && i % 2 == 0)) {
        // The move gives up the only handle, except just after a snapshot, when the copy still
        // holds the same contents. Both situations thus occur in one run.
        s = opBarGreater(std::move(s), i);
        d.push_back(i);
      } else {
        s = opLessBar(i, std::move(s));
        d.push_front(i);
      }
      if (i % 5 == 0) {
        // An element was just added, so the size is at least 1 and the remainder is defined. At i
        // = 10 the size is 11 and k is 70 % 11 = 4.
        Int k = (i * 7) % s.size();
        s = update(k, -i, std::move(s));
        d[static_cast<std::size_t>(k)] = -i;
      }
      // Copies are taken at i = 0, 37, up to 296 and compared only after the loop, when many later
      // steps could have disturbed them.
      if (i % 37 == 0) snapshots.emplace_back(s, d);
    }
    for (const auto& [v, e] : snapshots) expectSame(v, e);
    expectSame(s, d);
  }
}

TEST(Sequence, HandedOverUpdatesLeaveSharedNodesAlone) {
  // The handed-over sequence shares its top level, inner nodes only, or its
  // own nodes twice (a sequence joined to itself); every element is
  // replaced in turn, and whatever else holds those nodes keeps its values.
  Seq<int> base;
  for (int i = 0; i < 2000; ++i) base = opBarGreater(std::move(base), i);
  std::vector<int> baseElems = elems(base);
  for (int shape = 0; shape < 3; ++shape) {
    // A second handle on base stays alive through all the updates below and is compared at the
    // end.
    Seq<int> other = base;
    Seq<int> s;
    if (shape == 0) s = base;
    if (shape == 1) {
      // Splitting and rejoining gives s a top of its own, while inner nodes can still belong to
      // base.
      auto [a, b] = splitAt(777, base);
      s = opGreaterLess(a, b);
    }
    if (shape == 2) s = opGreaterLess(base, base);
    std::vector<int> expect = elems(s);
    for (Int i = 0; i < s.size(); ++i) {
      s = update(i, -1 - static_cast<int>(i), std::move(s));
      s = adjust([](int x) { return x * 2; }, i, std::move(s));
      // update stores -1 - i and adjust doubles it: at i = 3 that is -4, then -8. No result equals
      // an original value, as those were all zero or more, so a missed or leaked write shows up.
      expect[static_cast<std::size_t>(i)] = -2 - 2 * static_cast<int>(i);
    }
    EXPECT_EQ(elems(s), expect);
    for (Int i = 0; i < s.size(); i += 97) EXPECT_EQ(s[i], expect[static_cast<std::size_t>(i)]);
    EXPECT_EQ(elems(other), baseElems);
    EXPECT_EQ(elems(base), baseElems);
  }
}

TEST(Sequence, AnotherArgumentMayReadTheSequenceHandedOver) {
  // The hand-over must not move the sequence away before the other
  // arguments, which read it, are computed (compilers differ in the order).
  Seq<Int> s;
  // The sizes read are 0, 1, 2 and 3, giving 0, 10, 20, 30. A sequence emptied too early would
  // report size 0 each time.
  for (int i = 0; i < 4; ++i) s = opBarGreater(std::move(s), s.size() * 10);
  // Step by step: 4 goes to the front; index 0 becomes the second element plus one, 0 + 1 = 1; the
  // identity adjust at index 1 changes nothing; the last adjust adds 5 at index 1, turning 0 into
  // 5.
  s = opLessBar(s.size(), std::move(s));
  s = update(0, index(s, 1) + 1, std::move(s));
  s = adjust([](Int x) { return x; }, index(s, 0), std::move(s));
  s = adjustPrime([](Int x) { return x + 5; }, index(s, 0), std::move(s));
  EXPECT_EQ(elems(s), (std::vector<Int>{1, 5, 10, 20, 30}));
}

TEST(Sequence, HandedOverJoinsLeaveOtherHoldersAlone) {
  auto upTo = [](int n) {
    Seq<int> s;
    for (int i = 0; i < n; ++i) s = opBarGreater(std::move(s), i);
    return s;
  };
  // The lengths run from empty and tiny to large, and mix long with short sides, so that joins of
  // very unequal sequences are covered. The right side has m + 1 elements because of the -1 in
  // front, so it is never empty.
  for (int n : {0, 1, 2, 9, 100, 1000}) {
    for (int m : {0, 1, 5, 333}) {
      Seq<int> a = upTo(n);
      Seq<int> b = opLessBar(-1, upTo(m));
      std::vector<int> ea = elems(a), eb = elems(b);
      std::vector<int> both = ea;
      both.insert(both.end(), eb.begin(), eb.end());
      // Sole holders; then with another handle on each; then halves of one
      // split, which share the nodes around the cut.
      EXPECT_EQ(elems(opGreaterLess(upTo(n), opLessBar(-1, upTo(m)))), both);
      // a and b keep their handles while the copies are handed over, so both must read the same
      // afterwards.
      Seq<int> a2 = a, b2 = b;
      EXPECT_EQ(elems(opGreaterLess(std::move(a2), std::move(b2))), both);
      EXPECT_EQ(elems(a), ea);
      EXPECT_EQ(elems(b), eb);
      Seq<int> whole = opGreaterLess(a, b);
      // Cutting at n gives back exactly the elements of a and of b, so joining the halves must
      // restore the whole.
      auto [l, r] = splitAt(n, whole);
      Seq<int> joined = opGreaterLess(std::move(l), std::move(r));
      EXPECT_EQ(elems(joined), both);
      EXPECT_EQ(elems(whole), both);
      for (Int i = 0; i < joined.size(); i += 13) EXPECT_EQ(joined[i], both[static_cast<std::size_t>(i)]);
    }
  }
  // One sequence handed over as both sides.
  Seq<int> s = upTo(50);
  // std::move is only a cast, so both arguments name the same object. The result must still hold 0
  // to 49 twice, 100 elements.
  Seq<int> twice = opGreaterLess(std::move(s), std::move(s));
  std::vector<int> e = elems(upTo(50));
  std::vector<int> ee = e;
  ee.insert(ee.end(), e.begin(), e.end());
  EXPECT_EQ(elems(twice), ee);
}

TEST(Sequence, IndexingLookupAndAdjust) {
  Seq<int> s = fromList({10, 20, 30});
  EXPECT_EQ(index(s, 1), 20);
  // Positions 3 and -1 lie just outside the three elements. lookup answers with an empty optional,
  // update returns the sequence unchanged, and index raises an error that names the position.
  EXPECT_EQ(lookup(3, s), std::nullopt);
  EXPECT_EQ(lookup(-1, s), std::nullopt);
  EXPECT_EQ(lookup(2, s), 30);
  EXPECT_EQ(elems(adjust([](int x) { return x + 1; }, 0, s)), (std::vector<int>{11, 20, 30}));
  EXPECT_EQ(elems(update(5, 0, s)), elems(s));
  EXPECT_EQ(testsupport::errorOf([&] { index(s, 3); }).what(),
            std::string("index out of bounds in call to: Data.Sequence.index 3"));
}

// A vector of bools has no element storage of its own to move items from.
TEST(Sequence, BuiltFromBools) {
  // std::vector<bool> packs its bits and yields proxy objects instead of references to bool, so
  // fromList needs to cope with that at several lengths.
  for (std::size_t n : {1u, 5u, 9u, 40u}) {
    std::vector<bool> bits(n);
    for (std::size_t i = 0; i < n; ++i) bits[i] = i % 3 == 0;
    Seq<bool> s = fromList(bits);
    EXPECT_EQ(elems(s), bits) << n;
  }
  EXPECT_EQ(elems(replicate(10, true)), std::vector<bool>(10, true));
}

TEST(Sequence, ZipMapUnzipAndFolds) {
  Seq<int> a = fromList({1, 2, 3, 4});
  Seq<std::string> b = fromList(std::vector<std::string>{"a", "b", "c"});
  // The shorter side sets the length, so the 4 in a has no partner and is dropped.
  auto z = zip(a, b);
  EXPECT_EQ(z.size(), 3);
  EXPECT_EQ(z[2], (std::pair<int, std::string>(3, "c")));
  auto [xs, ys] = unzip(z);
  EXPECT_EQ(elems(xs), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(elems(ys), (std::vector<std::string>{"a", "b", "c"}));
  // The index counts from 0: 0 * 100 + 1 is 1, and 3 * 100 + 4 is 304.
  EXPECT_EQ(elems(mapWithIndex([](Int i, int x) { return i * 100 + x; }, a)), (std::vector<Int>{1, 102, 203, 304}));
  EXPECT_EQ(elems(Data::Functor::fmap([](int x) { return x * 2; }, a)), (std::vector<int>{2, 4, 6, 8}));
  EXPECT_EQ(foldlWithIndex([](std::string acc, Int i, int x) { return acc + std::to_string(i) + ":" + std::to_string(x) + " "; },
                           std::string(), a),
            "0:1 1:2 2:3 3:4 ");
  // The right fold meets 4 first, and since each step appends, the digits come out reversed.
  EXPECT_EQ(foldrPrime([](int x, std::string acc) { return acc + std::to_string(x); }, std::string(), a), "4321");
  // The lazy right fold stops where f stops.
  Seq<int> big = replicate(1000000, 1);
  // The rest is forced while i is below 5, so f is called for the first six elements and not for
  // the other 999,994.
  EXPECT_EQ(foldrWithIndex([](Int i, int, Data::Lazy::Lazy<Int> rest) { return i == 5 ? i : rest.force(); }, Int(-1), big), 5);
  EXPECT_EQ(Data::Foldable::sum(a), 10);
  EXPECT_EQ(Data::List::toVector(Data::Foldable::toList(a)), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(elems(reverse(a)), (std::vector<int>{4, 3, 2, 1}));
}

TEST(Sequence, TraverseRunsEffectsInOrder) {
  Seq<int> a = fromList({1, 2, 3});
  auto r = Data::Traversable::traverse<Data::Maybe::Maybe>([](int x) { return std::optional<int>(x * 10); }, a);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(elems(*r), (std::vector<int>{10, 20, 30}));
  // One empty result, here for 2, makes the whole traversal empty.
  auto none = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [](int x) { return x == 2 ? std::optional<int>() : std::optional<int>(x); }, a);
  EXPECT_FALSE(none.has_value());
  // The callback writes down each index it is given, which shows the order of the effects and not
  // just that of the results.
  std::vector<Int> order;
  auto w = traverseWithIndex<Data::Maybe::Maybe>(
      [&](Int i, int x) {
        order.push_back(i);
        return std::optional<Int>(i * x);
      },
      a);
  EXPECT_EQ(order, (std::vector<Int>{0, 1, 2}));
  ASSERT_TRUE(w.has_value());
  EXPECT_EQ(elems(*w), (std::vector<Int>{0, 2, 6}));
  // With no elements nothing can fail, so the result is present and holds an empty sequence.
  auto e = Data::Traversable::traverse<Data::Maybe::Maybe>([](int x) { return std::optional<int>(x); }, Seq<int>());
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->size(), 0);
}

TEST(Sequence, TextFormEqualityAndOrder) {
  using Text::Show::show;
  EXPECT_EQ(show(fromList({1, 2, 3})), "fromList [1,2,3]");
  EXPECT_EQ(show(Seq<int>()), "fromList []");
  std::string out;
  // Precedence 11 asks for the form used as an argument, so "fromList [-1]" is put in parentheses;
  // the same happens inside Just below.
  Text::Show::showsPrec(11, fromList({-1}), out);
  EXPECT_EQ(out, "(fromList [-1])");
  EXPECT_EQ(show(std::optional<Seq<int>>(fromList({1}))), "Just (fromList [1])");
  // Equality looks at the elements, not at how the sequence was built.
  EXPECT_EQ(fromList({1, 2}), opBarGreater(singleton(1), 2));
  // A sequence comes before a longer one that it begins. Otherwise the first difference decides,
  // so 2 against 1 outweighs the shorter length.
  EXPECT_LT(fromList({1, 2}), fromList({1, 2, 0}));
  EXPECT_GT(fromList({2}), fromList({1, 9}));
}

}  // namespace sequence_tests
