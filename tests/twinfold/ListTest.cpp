/*
 * Checks alignment, zipping, padding and unzipping of lists, and of ZipList, which wraps one. Most
 * cases turn a result into a vector and compare it with a literal. Laziness is checked in two
 * ways: by counting how often a passed function has run, and by lists that throw as soon as a cell
 * past a given length is examined. Such a list proves that an operation stopped in time, so the
 * order in which a case reads its results matters.
 */
#include <Data/Twinfold.hpp>
#include <Data/Twinfold/Indexed.hpp>

#include <gtest/gtest.h>

#include "Vectors.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;
using namespace tarnik::Data::Twinfold;
using testsupport::vec;
using Data::List::Int;
using Data::List::List;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using Indexed::ialignWith;
using Indexed::irepeat;
using Indexed::izipWith;

namespace {
using T = These<Int, Int>;
using L = List<Int>;

// A list whose cells fail when examined after the first n.
L failingAfter(Int n) {
  // The recursive call sits inside the delayed function, so building the list examines nothing.
  // The elements count down: for n = 2 they are 2 and 1, and examining the third cell throws.
  return Data::List::lazyList<Int>([n]() -> L::Node {
    if (n == 0) throw std::runtime_error("examined");
    return Data::List::consNode(Data::Lazy::Lazy<Int>(n), failingAfter(n - 1));
  });
}
}  // namespace

TEST(ListAlign, PositionsOfEitherListInOrder) {
  struct Case {
    L xs, ys;
    std::vector<T> want;
  };
  std::vector<Case> cases = {
      {{1, 2, 3}, {10}, {T(1, 10), This<Int>{2}, This<Int>{3}}},
      {{}, {10, 20}, {That<Int>{10}, That<Int>{20}}},
      {{}, {}, {}},
      {{1, 2}, {10, 20}, {T(1, 10), T(2, 20)}},
  };
  for (const auto& c : cases) EXPECT_EQ(vec(align(c.xs, c.ys)), c.want);
}

TEST(ListAlign, LawsOnATableOfLists) {
  std::vector<L> lists = {{}, {1}, {1, 2, 3}, {7, 8}};
  for (const L& xs : lists) {
    // Aligning with nil keeps every element on its side.
    EXPECT_EQ(vec(align(xs, nil<List<>, Int>())), vec(Data::List::map([](Int x) { return T(This<Int>{x}); }, xs)));
    EXPECT_EQ(vec(align(nil<List<>, Int>(), xs)), vec(Data::List::map([](Int x) { return T(That<Int>{x}); }, xs)));
    for (const L& ys : lists) {
      // Alignment loses nothing, so taking it apart must give back both inputs, whichever is
      // longer and also when one is empty.
      auto [l, r] = unalign(align(xs, ys));
      EXPECT_EQ(vec(l), vec(xs));
      EXPECT_EQ(vec(r), vec(ys));
      // zip agrees with align on the common positions.
      std::vector<std::pair<Int, Int>> common;
      // The positions that have both elements form the common prefix: for {1, 2, 3} and {7, 8}
      // they are (1, 7) and (2, 8), and 3 is left out.
      for (const T& t : vec(align(xs, ys)))
        if (t.isThese()) common.emplace_back(t.here(), t.there());
      EXPECT_EQ(vec(zip(xs, ys)), common);
    }
  }
}

TEST(ListAlign, EndlessListWithFiniteOneGivesItsPrefixLazily) {
  L ones = Data::List::repeat<Int>(1);
  auto a = align(ones, L{5, 6});
  // The alignment is as endless as its left list, so take has to cut it before vec walks it. The
  // expected vector is in parentheses because braces don't keep the macro from splitting at
  // commas.
  EXPECT_EQ(vec(Data::List::take(3, a)), (std::vector<T>{T(1, 5), T(1, 6), This<Int>{1}}));
  // The right list's cell is examined before the left one's, and only as far
  // as the result is read.
  auto b = align(L{1, 2}, failingAfter(2));
  EXPECT_EQ(vec(Data::List::take(2, b)), (std::vector<T>{T(1, 2), T(2, 1)}));
  // Reading past the second position asks the right list for a third cell, which throws.
  EXPECT_THROW(vec(b), std::runtime_error);
}

TEST(ListAlign, ElementsAreDeferred) {
  int calls = 0;
  auto r = alignWith(
      [&calls](const T& t) {
        ++calls;
        return t.isThese() ? 1 : 0;
      },
      L{1, 2}, L{3});
  // The length needs only the cells, so it leaves the function unrun; head then runs it for the
  // first element alone.
  EXPECT_EQ(Data::List::length(r), 2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Data::List::head(r), 1);
  EXPECT_EQ(calls, 1);
}

TEST(ListIndexed, IndicesArePositions) {
  auto h = [](Int i, const T& t) { return std::pair<Int, T>(i, t); };
  EXPECT_EQ(vec(ialignWith(h, L{1}, L{10, 11})),
            (std::vector<std::pair<Int, T>>{{0, T(1, 10)}, {1, That<Int>{11}}}));
  // Only position 0 has both elements: 0 * 100 + 1 + 10 = 11.
  EXPECT_EQ(vec(izipWith([](Int i, Int a, Int b) { return i * 100 + a + b; }, L{1, 2, 3}, L{10})),
            (std::vector<Int>{11}));
  int calls = 0;
  auto r = irepeat<List<>>([&calls](Int i) {
    ++calls;
    return i * i;
  });
  // Reaching element 5 passes five others without running the function on them.
  EXPECT_EQ(Data::List::opBangBang(r, 5), 25);
  EXPECT_EQ(calls, 1);
}

TEST(ListPadding, PaddingZips) {
  using P = std::pair<std::optional<Int>, std::optional<Int>>;
  EXPECT_EQ(vec(padZip(L{1, 2}, L{10})), (std::vector<P>{{1, 10}, {2, std::nullopt}}));
  EXPECT_EQ(vec(padZip(L{}, L{10})), (std::vector<P>{{std::nullopt, 10}}));
  EXPECT_EQ(vec(padZipWith([](const std::optional<Int>& a, const std::optional<Int>& b) { return a.value_or(0) + b.value_or(0); },
                           L{1, 2}, L{10})),
            (std::vector<Int>{11, 2}));
  using LP = std::pair<std::optional<Int>, Int>;
  // The right list decides the length here: 3 has no partner and is dropped, while a missing left
  // element becomes an empty optional. In rpadZip the left list decides.
  EXPECT_EQ(vec(lpadZip(L{1, 2, 3}, L{10, 20})), (std::vector<LP>{{1, 10}, {2, 20}}));
  EXPECT_EQ(vec(lpadZip(L{1}, L{10, 20, 30})), (std::vector<LP>{{1, 10}, {std::nullopt, 20}, {std::nullopt, 30}}));
  EXPECT_TRUE(vec(lpadZip(L{1, 2}, L{})).empty());
  using RP = std::pair<Int, std::optional<Int>>;
  EXPECT_EQ(vec(rpadZip(L{1, 2, 3}, L{10})), (std::vector<RP>{{1, 10}, {2, std::nullopt}, {3, std::nullopt}}));
  EXPECT_EQ(vec(rpadZip(L{1}, L{10, 20})), (std::vector<RP>{{1, 10}}));
  EXPECT_TRUE(vec(rpadZip(L{}, L{1})).empty());
  // The elements beyond the kept list's length are never examined.
  EXPECT_EQ(vec(lpadZip(failingAfter(1), L{10})), (std::vector<LP>{{1, 10}}));
}

TEST(ListDerived, SalignAndUnzip) {
  using S = List<std::string>;
  // Where both lists have an element the two are appended, left first; the lone "z" passes
  // unchanged.
  EXPECT_EQ(vec(salign(S{"x"}, S{"y", "z"})), (std::vector<std::string>{"xy", "z"}));
  EXPECT_TRUE(vec(salign(S{}, S{})).empty());
  auto [a, b] = unzip(List<std::pair<Int, Int>>{{1, 2}, {3, 4}});
  EXPECT_EQ(vec(a), (std::vector<Int>{1, 3}));
  EXPECT_EQ(vec(b), (std::vector<Int>{2, 4}));
  // A failing second component leaves the first list usable.
  auto bad = Data::List::map([](Int x) { return std::pair<Int, Data::Lazy::Lazy<Int>>(x, Data::Lazy::Lazy<Int>::delay([]() -> Int { throw std::runtime_error("second"); })); }, L{1, 2});
  // The second component is itself a Lazy that throws, so the unzip must hand it on without
  // forcing it.
  auto [firsts, seconds] = unzipDefault(bad);
  EXPECT_EQ(vec(firsts), (std::vector<Int>{1, 2}));
  // The first force takes the element out of its cell, the second runs the element's own delayed
  // computation.
  EXPECT_THROW(seconds.cell()->head.force().force(), std::runtime_error);
}

TEST(ZipListAlign, TheListsCodeUnderTheWrapper) {
  using Z = Control::Applicative::ZipList<Int>;
  using ZT = Control::Applicative::ZipList<>;
  EXPECT_EQ(vec(align(Z{{1, 2, 3}}, Z{{10}}).getZipList), (std::vector<T>{T(1, 10), This<Int>{2}, This<Int>{3}}));
  EXPECT_TRUE(vec(nil<ZT, Int>().getZipList).empty());
  EXPECT_EQ(vec(zip(Z{{1, 2}}, Z{{10, 20, 30}}).getZipList), (std::vector<std::pair<Int, Int>>{{1, 10}, {2, 20}}));
  // An empty left list ends the zip before the right one is examined.
  EXPECT_TRUE(vec(zip(Z{}, Z{failingAfter(0)}).getZipList).empty());
  auto ir = irepeat<ZT>([](Int i) { return i * i; });
  EXPECT_EQ(Data::List::opBangBang(ir.getZipList, 5), 25);
  // One common position: 0 + 1 * 4 = 4.
  EXPECT_EQ(vec(izipWith([](Int i, Int a, Int b) { return i + a * b; }, Z{{1, 2, 3}}, Z{{4}}).getZipList), (std::vector<Int>{4}));
  // The unzip returns its pair without examining its input.
  auto [a, b] = unzipWith([](Int x) { return std::pair<Int, Int>(x, -x); }, Z{failingAfter(2)});
  // Two cells are all that take asks for, so the failing third one stays untouched; reading the
  // other half to its end does reach it.
  EXPECT_EQ(vec(Data::List::take(2, b.getZipList)), (std::vector<Int>{-2, -1}));
  EXPECT_THROW(vec(a.getZipList), std::runtime_error);
}
