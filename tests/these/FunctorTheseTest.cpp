/*
 * Checks These1, which holds an F part, a G part or both, first over plain lists and then over
 * non-empty lists. Values are built by hand and results compared with literals, so the expected
 * numbers and texts pin the order of the visit: the F part before the G part. Functions that are
 * not symmetric, such as subtraction or one that writes out its grouping, make a wrong order or
 * nesting visible. Laziness is checked with cells that raise or log when they are forced.
 */
#include <Data/Functor/These.hpp>

#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include "../support/RecordingMonad.hpp"

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::List::List;
using Data::Functor::These::That1;
using Data::Functor::These::These1;
using Data::Functor::These::This1;
using L = List<Int>;
using T1 = These1<List<>, List<>, Int>;
using Fo = Data::Foldable::Foldable<These1<List<>, List<>>>;
using V = std::vector<Int>;

TEST(These1, FoldsRunOverTheFPartThenTheGPart) {
  T1 t(L{1, 2}, L{3});
  EXPECT_EQ(Data::List::toVector(Fo::toList(t)), (V{1, 2, 3}));
  V seen;
  // The accumulator is handed back unchanged; the visiting order is captured through the side
  // effect on seen.
  Fo::foldl([&](Int acc, Int x) { seen.push_back(x); return acc; }, Int(0), t);
  EXPECT_EQ(seen, (V{1, 2, 3}));
  EXPECT_EQ(Fo::length(t), 3);
  EXPECT_EQ(Fo::sum(t), 6);
  // Subtraction tells the two nestings apart across the boundary between the parts: from the left
  // (10 - 3) - 2 = 5, from the right 10 - (3 - 2) = 9.
  EXPECT_EQ(Fo::foldl1([](Int a, Int b) { return a - b; }, T1(L{10}, L{3, 2})), 5);
  EXPECT_EQ(Fo::foldr1([](Int a, Data::Lazy::Lazy<Int> b) { return a - *b; }, T1(L{10}, L{3, 2})), 9);
  // One empty part does not make the whole empty: maximum skips the empty G list, and null is true
  // only when both lists are empty.
  EXPECT_EQ(Fo::maximum(T1(L{1}, L{})), 1);
  EXPECT_FALSE(Fo::null(T1(L{}, L{5})));
  EXPECT_TRUE(Fo::null(T1(L{}, L{})));
}

TEST(These1, EmptyStructuresFailWithTheirTexts) {
  struct Case {
    std::function<void()> call;
    const char* text;
  };
  // A structure counts as empty when the parts it has are all empty lists, so the rows cover both
  // parts present as well as This1 and That1 alone.
  for (const Case& c : std::vector<Case>{{[] { Fo::maximum(T1(L{}, L{})); }, "maximum: empty structure"},
                                         {[] { Fo::maximum(T1(This1<L>{L{}})); }, "maximum: empty structure"},
                                         {[] { Fo::minimum(T1(That1<L>{L{}})); }, "minimum: empty structure"},
                                         {[] { Fo::foldr1([](Int a, Data::Lazy::Lazy<Int>) { return a; }, T1(That1<L>{L{}})); },
                                          "foldr1: empty structure"}}) {
    try {
      c.call();
      // Reached only if the call returns, so a fold that quietly yields a value is reported too.
      ADD_FAILURE() << c.text;
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(These1, NonEmptyFolds) {
  using NE = Data::List::NonEmpty::NonEmpty<>;
  using N = These1<NE, NE, Int>;
  auto ne = [](V v) { return Data::List::NonEmpty::fromList(Data::List::fromVector(std::move(v))); };
  N t(ne({1, 2}), ne({3}));
  EXPECT_EQ(Data::Functor::These::head(t), 1);
  EXPECT_EQ(Data::Functor::These::last(t), 3);
  // With no F part, head comes from the G part.
  EXPECT_EQ(Data::Functor::These::head(N(That1<Data::List::NonEmpty::NonEmpty<Int>>{ne({3})})), 3);
  EXPECT_EQ(Text::Show::show(Data::Functor::These::toNonEmpty(N(ne({1, 2}), ne({3, 4})))), "1 :| [2,3,4]");
  EXPECT_EQ(Data::Functor::These::foldMap1([](Int x) { return std::to_string(x); }, t), "123");
}

// A semigroup that shows how its combinations were grouped.
struct Grouped {
  std::string text;
};

}  // namespace
// An explicit specialization has to stand in a namespace that encloses the template, so the
// unnamed namespace is closed before it and reopened after it.
template <>
struct Data::Semigroup::Semigroup<Grouped> : SemigroupDefaults<Grouped> {
  // Each combination adds one pair of parentheses, so (1 2) 3 gives "((12)3)" and 1 (2 3) gives
  // "(1(23))".
  static Grouped opLessGreater(const Grouped& a, const Grouped& b) { return {"(" + a.text + b.text + ")"}; }
};
namespace {

TEST(These1, NonEmptyFoldInterface) {
  using NE = Data::List::NonEmpty::NonEmpty<>;
  using NEI = Data::List::NonEmpty::NonEmpty<Int>;
  using N = These1<NE, NE, Int>;
  using F1 = Data::Foldable1::Foldable1<These1<NE, NE>>;
  auto ne = [](V v) { return Data::List::NonEmpty::fromList(Data::List::fromVector(std::move(v))); };
  auto h = [](Int x) { return "h" + std::to_string(x); };
  // The rest is forced while the text is built. strictK writes the same text from a ready
  // accumulator, so the lazy and the strict fold can share one expected string.
  auto lazyK = [](Int x, Data::Lazy::Lazy<std::string> rest) { return "k" + std::to_string(x) + "(" + *rest + ")"; };
  auto strictK = [](Int x, std::string acc) { return "k" + std::to_string(x) + "(" + acc + ")"; };
  auto leftK = [](std::string acc, Int x) { return "(" + acc + " k" + std::to_string(x) + ")"; };
  auto grouped = [](Int x) { return Grouped{std::to_string(x)}; };
  struct Case {
    N value;
    const char* foldrMap1;
    const char* foldlMap1;
    const char* foldMap1;
    const char* foldMap1Prime;
  };
  // The first two rows hold the same elements split differently. foldMap1 combines within each
  // part before joining the parts, so {1} and {2,3} give "(1(23))", while foldMap1Prime
  // accumulates from the left across the boundary and gives "((12)3)" for both splits. The last
  // two rows have one part only, and a single element passes through h without any combining.
  for (const Case& c : std::vector<Case>{
           {N(ne({1, 2}), ne({3})), "k1(k2(h3))", "((h1 k2) k3)", "((12)3)", "((12)3)"},
           {N(ne({1}), ne({2, 3})), "k1(k2(h3))", "((h1 k2) k3)", "(1(23))", "((12)3)"},
           {N(This1<NEI>{ne({1, 2})}), "k1(h2)", "(h1 k2)", "(12)", "(12)"},
           {N(That1<NEI>{ne({3})}), "h3", "h3", "3", "3"}}) {
    EXPECT_EQ(F1::foldrMap1(h, lazyK, c.value), c.foldrMap1);
    EXPECT_EQ(F1::foldrMap1Prime(h, strictK, c.value), c.foldrMap1);
    EXPECT_EQ(F1::foldlMap1(h, leftK, c.value), c.foldlMap1);
    EXPECT_EQ(F1::foldlMap1Prime(h, leftK, c.value), c.foldlMap1);
    EXPECT_EQ(F1::foldMap1(grouped, c.value).text, c.foldMap1);
    EXPECT_EQ(F1::foldMap1Prime(grouped, c.value).text, c.foldMap1Prime);
  }
  // The largest element sits in the F part and the smallest in the G part, so looking at one part
  // alone would miss one of them.
  N t(ne({4, 9}), ne({1, 7}));
  EXPECT_EQ(Data::Foldable1::head(t), 4);
  EXPECT_EQ(Data::Foldable1::last(t), 7);
  EXPECT_EQ(Data::Foldable1::maximum(t), 9);
  EXPECT_EQ(Data::Foldable1::minimum(t), 1);
  EXPECT_EQ(Text::Show::show(Data::Foldable1::toNonEmpty(t)), "4 :| [9,1,7]");
  using S = These1<NE, NE, std::string>;
  auto sne = [](std::vector<std::string> v) { return Data::List::NonEmpty::fromList(Data::List::fromVector(std::move(v))); };
  EXPECT_EQ(Data::Foldable1::fold1(S(sne({"a", "b"}), sne({"c"}))), "abc");
}

// The G part's fold is deferred: a k that stops early never reaches it.
TEST(These1, RightFoldOfBothPartsDefersTheGPart) {
  using NE = Data::List::NonEmpty::NonEmpty<>;
  using NEI = Data::List::NonEmpty::NonEmpty<Int>;
  using N = These1<NE, NE, Int>;
  // The raising head throws when it is forced and not when it is stored, so building t succeeds.
  NEI failing{Data::Lazy::Lazy<Int>::raising(Control::Exception::ErrorCall("g part")), List<Int>()};
  N t(Data::List::NonEmpty::fromList(L{1, 2}), failing);
  auto first = [](Int x, Data::Lazy::Lazy<Int>) { return x; };
  // first returns 1 without touching its lazy argument, so the failing element stays unforced;
  // last has to demand it and throws.
  EXPECT_EQ(Data::Foldable1::foldrMap1([](Int x) { return x; }, first, t), 1);
  EXPECT_THROW(Data::Foldable1::last(t), Control::Exception::ErrorCall);
}

TEST(These1, NonEmptyFoldsOfAMillionElements) {
  using NE = Data::List::NonEmpty::NonEmpty<>;
  using N = These1<NE, NE, Int>;
  // iterate has no end of its own, so take bounds it to 1 up to 1,000,000. At this length a fold
  // that nested one call for each element could exhaust the stack.
  auto big = Data::List::NonEmpty::fromList(Data::List::take(1'000'000, Data::List::iterate([](Int x) { return x + 1; }, Int(1))));
  N t(big, Data::List::NonEmpty::fromList(L{0}));
  EXPECT_EQ(Data::Foldable1::maximum(t), 1'000'000);
  // The sum is 1,000,000 * 1,000,001 / 2 = 500,000,500,000, which needs more than 32 bits. The G
  // part's 0 adds nothing, but it proves to be the last element below.
  EXPECT_EQ(Data::Foldable1::foldrMap1Prime([](Int x) { return x; }, [](Int x, Int acc) { return x + acc; }, t),
            500'000'500'000);
  EXPECT_EQ(Data::Foldable1::last(t), 0);
}

TEST(These1, MapAndTraverse) {
  auto m = Data::Functor::fmap([](Int x) { return x * 10; }, T1(L{1}, L{2}));
  EXPECT_EQ(m, T1(L{10}, L{20}));
  using R = RecordingMonad;
  auto act = Data::Traversable::Traversable<These1<List<>, List<>>>::traverse<R>(
      [](Int x) { return R::record(std::to_string(x), x); }, T1(L{1, 2}, L{3}));
  // run yields the rebuilt structure along with the recorded names, so shape and effect order are
  // checked from one traversal.
  auto [value, trace] = R::run(act);
  EXPECT_EQ(value, T1(L{1, 2}, L{3}));
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(These1, ComparisonOrdersVariantsThenParts) {
  // The variant decides before any contents: This1 is below That1, and That1 below These1,
  // whatever the lists hold. For equal variants the F parts come first, and the G parts break a
  // tie, as in 9 against 2 after equal 1s.
  EXPECT_TRUE(T1(This1<L>{L{9}}) < T1(That1<L>{L{0}}));
  EXPECT_TRUE(T1(L{0}, L{0}) > T1(That1<L>{L{5}}));
  EXPECT_TRUE(T1(L{1}, L{9}) > T1(L{1}, L{2}));
  EXPECT_FALSE(T1(L{1}, L{2}) == T1(L{2}, L{2}));
  using O = Data::Functor::Classes::Ord1<These1<List<>, List<>>>;
  EXPECT_EQ(O::liftCompare([](Int a, Int b) { return Data::Ord::compare(a, b); }, T1(L{1}, L{9}), T1(L{1}, L{2})),
            Data::Ord::GT);
}

TEST(These1, TextForms) {
  using Text::Show::show;
  EXPECT_EQ(show(T1(L{1}, L{2})), "These1 [1] [2]");
  std::string out;
  // Precedence 11 is that of a constructor argument, so the text gains parentheses that are absent
  // at the top level.
  Text::Show::showsPrec(11, T1(This1<L>{L{}}), out);
  EXPECT_EQ(out, "(This1 [])");
  EXPECT_EQ(show(T1(That1<L>{L{3}})), "That1 [3]");
  EXPECT_EQ(show(std::vector<T1>{T1(This1<L>{L{1}}), T1(That1<L>{L{2}})}), "[This1 [1],That1 [2]]");
  std::string lifted;
  Data::Functor::Classes::showsPrec1(0, T1(L{1}, L{2}), lifted);
  EXPECT_EQ(lifted, "These1 [1] [2]");
}

TEST(These1, Reading) {
  // Each parse is a pair of the value and the unread rest; an empty result means there was no
  // parse.
  auto p0 = Text::Read::Read<T1>::readsPrec(0, "These1 [1] [2]");
  ASSERT_EQ(p0.size(), 1u);
  EXPECT_EQ(p0[0].first, T1(L{1}, L{2}));
  EXPECT_TRUE(p0[0].second.empty());
  // Extra parentheses and inner spaces are accepted, but the space after the last parenthesis
  // stays in the rest.
  auto p11 = Text::Read::Read<T1>::readsPrec(11, " ( (This1 [5]) ) ");
  ASSERT_EQ(p11.size(), 1u);
  EXPECT_EQ(p11[0].first, T1(This1<L>{L{5}}));
  EXPECT_EQ(p11[0].second, " ");
  // At precedence 11 a bare constructor application is refused, and constructor names are
  // case-sensitive.
  EXPECT_TRUE(Text::Read::Read<T1>::readsPrec(11, "This1 [5]").empty());
  EXPECT_TRUE(Text::Read::Read<T1>::readsPrec(0, "this1 [5]").empty());
  auto lifted = Data::Functor::Classes::readsPrec1<T1>(0, "That1 [7]");
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].first, T1(That1<L>{L{7}}));
}

TEST(These1, DeepEvaluationGoesFPartFirst) {
  using LL = List<Data::Lazy::Lazy<Int>>;
  using TL = These1<List<>, List<>, Data::Lazy::Lazy<Int>>;
  std::vector<std::string> order;
  // name is copied because the cell runs after this function has returned; order is captured by
  // reference and outlives the cells.
  auto cell = [&](std::string name) {
    return Data::Lazy::delay([&order, name] { order.push_back(name); return Int(0); });
  };
  Control::DeepSeq::rnf(TL(LL{cell("f")}, LL{cell("g")}));
  EXPECT_EQ(order, (std::vector<std::string>{"f", "g"}));
}

}  // namespace
}  // namespace tarnik
