// The forms every array layout takes alike: a braced list where a list is
// due, and, in a direct monad, a loop's action that gives nothing (a function
// returning void).
#include <Data/Raduda.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Raduda/Storable.hpp>
#include <Data/Raduda/Unboxed.hpp>
#include <Data/Raduda/Primitive/Mutable.hpp>
#include <Data/Raduda/Storable/Mutable.hpp>
#include <Data/Raduda/Unboxed/Mutable.hpp>

#include "Support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <forward_list>
#include <functional>
#include <list>
#include <ranges>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>

namespace layout_forms_tests {

using namespace tarnik;
using radudatest::errorOf;
using radudatest::Int;
using Data::Unit::Unit;
using Log = std::vector<std::string>;
using IO = Control::Monad::IO::IO;
using Identity = Control::Monad::Identity;
namespace R = Data::Raduda;
namespace P = Data::Raduda::Primitive;
namespace UX = Data::Raduda::Unboxed;
namespace Sto = Data::Raduda::Storable;
namespace PM = Data::Raduda::Primitive::Mutable;
namespace UXM = Data::Raduda::Unboxed::Mutable;
namespace StoM = Data::Raduda::Storable::Mutable;

// The calls of one layout's namespace, named alike.
#define LAYOUT_FORMS(NAME, NS)                                                                            \
  struct NAME {                                                                                            \
    template <class T>                                                                                     \
    static std::vector<T> values(const NS::Raduda<T>& v) {                                               \
      return Data::List::toVector(NS::toList(v));                                                         \
    }                                                                                                      \
    template <class T>                                                                                     \
    static std::vector<T> toVector(const NS::Raduda<T>& v) {                                             \
      return NS::toVector(v);                                                                             \
    }                                                                                                      \
    template <class Range>                                                                                 \
    static auto fromRange(Range&& xs) {                                                                    \
      return NS::fromRange(std::forward<Range>(xs));                                                      \
    }                                                                                                      \
    template <class V>                                                                                     \
    static auto drop(Int n, const V& v) {                                                                  \
      return NS::drop(n, v);                                                                              \
    }                                                                                                      \
    static auto braced() { return NS::fromList({1.5, 2.5, 3.5}); }                                        \
    static auto bracedEmpty() { return NS::fromList<double>({}); }                                        \
    static auto ranged() { return NS::fromList(std::vector<double>{1.5, 2.5, 3.5}); }                     \
    static auto bracedN(Int n) { return NS::fromListN(n, {1.5, 2.5, 3.5}); }                              \
    static auto rangedN(Int n) { return NS::fromListN(n, std::vector<double>{1.5, 2.5, 3.5}); }           \
    template <class M, class F, class V>                                                                   \
    static auto mapM_(F f, const V& v) {                                                                   \
      return NS::mapM_<M>(f, v);                                                                           \
    }                                                                                                      \
    template <class M, class F, class V>                                                                   \
    static auto forM_(const V& v, F f) {                                                                   \
      return NS::forM_<M>(v, f);                                                                           \
    }                                                                                                      \
    template <class M, class F, class V>                                                                   \
    static auto imapM_(F f, const V& v) {                                                                  \
      return NS::imapM_<M>(f, v);                                                                          \
    }                                                                                                      \
    template <class M, class F, class V>                                                                   \
    static auto iforM_(const V& v, F f) {                                                                  \
      return NS::iforM_<M>(v, f);                                                                          \
    }                                                                                                      \
    template <class M, class F, class V, class W>                                                          \
    static auto zipWithM_(F f, const V& v, const W& w) {                                                   \
      return NS::zipWithM_<M>(f, v, w);                                                                    \
    }                                                                                                      \
    template <class M, class F, class V, class W>                                                          \
    static auto izipWithM_(F f, const V& v, const W& w) {                                                  \
      return NS::izipWithM_<M>(f, v, w);                                                                   \
    }                                                                                                      \
  };

// Each expansion makes a struct with the same static names over another namespace, so the checks
// below can take the layout as a type parameter L. The braced calls are written out inside the
// macro because a braced list has no type that a forwarding template parameter could deduce. Their
// commas are harmless there, since they belong to the macro's body and not to its arguments.
LAYOUT_FORMS(Boxed, R)
LAYOUT_FORMS(Primitive, P)
LAYOUT_FORMS(Unboxed, UX)
LAYOUT_FORMS(Storable, Sto)
#undef LAYOUT_FORMS

using Doubles = std::vector<double>;

// Compares the braced form of fromList and fromListN with the form that takes a vector, for one
// layout. The values are halves, which a double holds exactly, so plain equality is enough.
template <class L>
void expectBracedLists() {
  EXPECT_EQ(L::values(L::braced()), (Doubles{1.5, 2.5, 3.5}));
  EXPECT_EQ(L::values(L::braced()), L::values(L::ranged()));
  // An empty braced list gives nothing to deduce an element type from, which is why bracedEmpty
  // names double itself.
  EXPECT_TRUE(L::values(L::bracedEmpty()).empty());
  // The counts cover a negative number, zero, fewer than the three elements, exactly three, and
  // more than three. The two forms are only required to agree with each other here.
  for (Int n : {-1, 0, 2, 3, 5}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(L::values(L::bracedN(n)), L::values(L::rangedN(n)));
  }
  // This pins down one actual result, so the loop above cannot pass merely because both forms are
  // wrong in the same way: a count of 2 keeps the first two elements.
  EXPECT_EQ(L::values(L::bracedN(2)), (Doubles{1.5, 2.5}));
}

// A sized range that yields one element more than its size says.
struct Undersized {
  Doubles xs;
  auto begin() const { return xs.begin(); }
  auto end() const { return xs.end(); }
  // With three elements this reports 2 while the iterators still yield 3. The vector must not be
  // empty, because 0 - 1 in an unsigned type wraps to a huge size.
  std::size_t size() const { return xs.size() - 1; }
};

// fromRange over the kinds of range, each read back by toVector and by the
// list; a range that yields more than its size is never written past.
template <class L>
void expectStdConversions() {
  const Doubles xs{2.5, 0.5, 1.5};
  // One row of the table: a label for failure messages, a function that does the conversion, and
  // the expected contents. Holding a function instead of a finished result delays the conversion
  // until the loop has set its trace, so a failure inside it is reported under the right name.
  struct Case {
    const char* name;
    std::function<Doubles()> built;
    Doubles expected;
  };
  // The rows differ in what the range offers: a vector is contiguous and sized, std::list knows
  // its size but is not contiguous, and std::forward_list has no size at all, so its length is
  // found only by walking it. The slice row drops one element first, so toVector must start at the
  // slice's own beginning: {2.5, 0.5, 1.5} becomes {0.5, 1.5}. Some rows capture xs by reference
  // and so must run while this function is active.
  const Case cases[] = {
      {"vector", [&] { return L::toVector(L::fromRange(xs)); }, xs},
      {"empty", [] { return L::toVector(L::fromRange(Doubles{})); }, {}},
      {"sized list", [] { return L::toVector(L::fromRange(std::list<double>{0, 0.5, 1, 1.5})); }, {0, 0.5, 1, 1.5}},
      {"forward list", [] { return L::toVector(L::fromRange(std::forward_list<double>{3.5, 4.5})); }, {3.5, 4.5}},
      {"slice", [&] { return L::toVector(L::drop(1, L::fromRange(xs))); }, {0.5, 1.5}},
      {"list agrees", [&] { return L::values(L::fromRange(xs)); }, xs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.built(), c.expected);
  }
  // The range claims two elements and yields three. The conversion has to end in an error with
  // some text; the wording is left open because it may differ between layouts.
  EXPECT_FALSE(errorOf([] { (void)L::fromRange(Undersized{{1, 2, 3}}); }).text().empty());
}

// The contiguous mutable arrays' writable views, named alike.
#define CONTIGUOUS_FORMS(NAME, NS, MNS)                                                                    \
  struct NAME {                                                                                            \
    static auto ints(const std::vector<Int>& xs) { return NS::fromRange(xs); }                            \
    static std::vector<Int> values(const NS::Raduda<Int>& v) { return NS::toVector(v); }                  \
    static auto sorted(const NS::Raduda<Int>& v) {                                                         \
      return NS::modify([](const MNS::MRaduda<Int>& mv) { std::ranges::sort(MNS::toSpan(mv)); }, v);     \
    }                                                                                                      \
    /* Writes through the view of a slice, after checking where it points. */                             \
    static auto throughSlice(const NS::Raduda<Int>& v) {                                                   \
      return NS::modify(                                                                                   \
          [](const MNS::MRaduda<Int>& mv) {                                                                \
            std::span<Int> whole = MNS::toSpan(mv), part = MNS::toSpan(MNS::slice(1, 2, mv));             \
            EXPECT_EQ(part.data(), whole.data() + 1);                                                      \
            EXPECT_EQ(part.size(), 2u);                                                                    \
            part[0] = -part[0];                                                                            \
            part[1] = 0;                                                                                   \
          },                                                                                               \
          v);                                                                                              \
    }                                                                                                      \
  };

// The boxed layout has no expansion here; only these three are tested for a writable view. Each
// struct hides its layout's namespace and that of its mutable arrays behind the same four names,
// so one template serves all three.
CONTIGUOUS_FORMS(PrimitiveSpan, P, PM)
CONTIGUOUS_FORMS(UnboxedSpan, UX, UXM)
CONTIGUOUS_FORMS(StorableSpan, Sto, StoM)
#undef CONTIGUOUS_FORMS

// A mutable array's view writes the array itself: a sort in `modify` sorts
// the copy in place, the original stays as it was.
template <class L>
void expectSpansWriteInPlace() {
  // The input is out of order and has no repeated values, so a sort that did nothing or lost an
  // element would show.
  const auto v = L::ints({5, 3, 9, 1});
  EXPECT_EQ(L::values(L::sorted(v)), (std::vector<Int>{1, 3, 5, 9}));
  // The empty array goes through the same path, so a view of length 0 must be accepted by the
  // sort.
  EXPECT_EQ(L::values(L::sorted(L::ints({}))), std::vector<Int>{});
  // The slice starts at index 1 and has length 2, covering 3 and 9. Writing through its view turns
  // 3 into -3 and 9 into 0, and the elements outside it, 5 and 1, stay.
  EXPECT_EQ(L::values(L::throughSlice(v)), (std::vector<Int>{5, -3, 0, 1}));
  // By now two modify calls have written to views made from v. Its contents are unchanged, so each
  // call worked on a copy of its own.
  EXPECT_EQ(L::values(v), (std::vector<Int>{5, 3, 9, 1}));
}

// Unboxed elements stored other than as one block of themselves have no view.
template <class MV>
concept HasSpan = requires(const MV& mv) { UXM::toSpan(mv); };
// These are settled at compile time. The concept can answer false only if toSpan is ruled out by
// its declaration; an error inside its body would stop the build instead, so the constraint has to
// stay on the signature.
static_assert(HasSpan<UXM::MRaduda<Int>> && HasSpan<UXM::MRaduda<float>>);
// std::span needs a run of real elements in memory, so these types must be refused at the call and
// not given a view that misreads their storage.
static_assert(!HasSpan<UXM::MRaduda<bool>> && !HasSpan<UXM::MRaduda<Unit>>);
// Pairs and wrapper types such as Sum are refused as well, even though the types they are made of
// are plain numbers.
static_assert(!HasSpan<UXM::MRaduda<std::pair<Int, double>>> && !HasSpan<UXM::MRaduda<Data::Monoid::Sum<Int>>>);

// Every loop of layout L with a void function, in direct monad M: each runs
// its calls in order (the zips up to the shorter array) and gives unit.
template <class L, class M>
void expectVoidActionsRun() {
  // The three elements of v and the two of w share their first two values, so the zips add equal
  // numbers: 1.5 + 1.5 = 3 and 2.5 + 2.5 = 5.
  const auto v = L::braced();
  const auto w = L::bracedN(2);
  Log log;
  // Doubling turns 1.5, 2.5 and 3.5 into 3, 5 and 7, so the cast to int loses nothing and the log
  // stays easy to read. The lambda returns void, which is the case under test.
  auto say = [&log](double x) { log.push_back(std::to_string(static_cast<int>(x * 2))); };
  auto sayAt = [&log](Int i, double x) { log.push_back(std::to_string(i) + ":" + std::to_string(static_cast<int>(x * 2))); };
  auto sayBoth = [&log](double x, double y) { log.push_back(std::to_string(static_cast<int>(x + y))); };
  auto sayBothAt = [&log](Int i, double x, double y) { log.push_back(std::to_string(i) + ":" + std::to_string(static_cast<int>(x + y))); };
  // In a direct monad the call itself runs the actions, with no separate run step, and its result
  // can be compared with Unit at once. Each of the six calls appends to the same log, so their
  // order matters for the final comparison.
  EXPECT_EQ(L::template mapM_<M>(say, v), Unit{});
  EXPECT_EQ(L::template forM_<M>(v, say), Unit{});
  EXPECT_EQ(L::template imapM_<M>(sayAt, v), Unit{});
  EXPECT_EQ(L::template iforM_<M>(v, sayAt), Unit{});
  // The shorter array is on the right here and on the left in the next call, so both sides are
  // shown to limit the length.
  EXPECT_EQ(L::template zipWithM_<M>(sayBoth, v, w), Unit{});
  EXPECT_EQ(L::template izipWithM_<M>(sayBothAt, w, v), Unit{});
  // The first twelve entries come from the four single-array loops, three each, the last six of
  // them with an index. The zips add only two entries each: "3", "5" and then "0:3", "1:5".
  EXPECT_EQ(log, (Log{"3", "5", "7", "3", "5", "7", "0:3", "1:5", "2:7", "0:3", "1:5", "2:7", "3", "5", "0:3", "1:5"}));
}

}  // namespace layout_forms_tests

using namespace layout_forms_tests;

// The checks are shared templates, so a failure would point at the same source line for each
// layout. The trace in each block adds the layout's name to the message.
TEST(RadudaLayoutForms, EveryLayoutTakesABracedList) {
  {
    SCOPED_TRACE("boxed");
    expectBracedLists<Boxed>();
  }
  {
    SCOPED_TRACE("primitive");
    expectBracedLists<Primitive>();
  }
  {
    SCOPED_TRACE("unboxed");
    expectBracedLists<Unboxed>();
    // The pairs are written with their full type because a nested brace such as {1, 0.5} has no
    // type of its own from which to deduce the element type.
    auto pairs = UX::fromList({std::pair<Int, double>(1, 0.5), std::pair<Int, double>(2, 1.5)});
    EXPECT_EQ(Unboxed::values(pairs), (std::vector<std::pair<Int, double>>{{1, 0.5}, {2, 1.5}}));
  }
  {
    SCOPED_TRACE("foreign memory");
    expectBracedLists<Storable>();
  }
  // The boxed fromListN names its element type or takes the range's.
  EXPECT_EQ(Boxed::values(R::fromListN<double>(1, Data::List::List<double>{4.5, 5.5})), (Doubles{4.5}));
}

// The boxed layout runs in both IO and Identity; each of the others runs in one of them. Between
// them the blocks cover all four layouts and both monads without testing each combination.
TEST(RadudaLayoutForms, InADirectMonadALoopsActionMayGiveNothing) {
  {
    SCOPED_TRACE("boxed");
    expectVoidActionsRun<Boxed, IO>();
    expectVoidActionsRun<Boxed, Identity>();
  }
  {
    SCOPED_TRACE("primitive");
    expectVoidActionsRun<Primitive, IO>();
  }
  {
    SCOPED_TRACE("unboxed");
    expectVoidActionsRun<Unboxed, IO>();
  }
  {
    SCOPED_TRACE("foreign memory");
    expectVoidActionsRun<Storable, Identity>();
  }
}

TEST(RadudaLayoutForms, EveryLayoutMovesDataToAndFromTheStandardRanges) {
  {
    SCOPED_TRACE("boxed");
    expectStdConversions<Boxed>();
  }
  {
    SCOPED_TRACE("primitive");
    expectStdConversions<Primitive>();
  }
  {
    SCOPED_TRACE("unboxed");
    expectStdConversions<Unboxed>();
    // A pair with a bool component is converted in and out again, as an element type for which the
    // unboxed layout offers no single block to copy.
    auto pairs = UX::fromRange(std::vector<std::pair<Int, bool>>{{1, true}, {2, false}});
    EXPECT_EQ(UX::toVector(pairs), (std::vector<std::pair<Int, bool>>{{1, true}, {2, false}}));
  }
  {
    SCOPED_TRACE("foreign memory");
    expectStdConversions<Storable>();
  }
  // A sized range is allocated exactly, where the list fill doubles its buffer.
  const Doubles three{1, 2, 3};
  // Three doubles must take exactly 3 * sizeof(double) bytes, 24 where a double has 8. A buffer
  // grown by doubling could end up larger, for example with room for four, so this checks that the
  // range's size is used up front.
  EXPECT_EQ(P::fromRange(three).bytes.size(), 3 * sizeof(double));
  // The unboxed array of doubles keeps its bytes one level down, in inner, so the same exact size
  // is checked there.
  EXPECT_EQ(UX::fromRange(three).inner.bytes.size(), 3 * sizeof(double));
}

// Each block runs the same sorting, slicing and copying checks, so a layout whose view pointed at
// a temporary copy would fail: the writes would not show up in the result of modify.
TEST(RadudaLayoutForms, TheContiguousMutableArraysViewAsWritableSpans) {
  {
    SCOPED_TRACE("primitive");
    expectSpansWriteInPlace<PrimitiveSpan>();
  }
  {
    SCOPED_TRACE("unboxed");
    expectSpansWriteInPlace<UnboxedSpan>();
  }
  {
    SCOPED_TRACE("foreign memory");
    expectSpansWriteInPlace<StorableSpan>();
  }
}
