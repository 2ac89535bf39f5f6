/*
 * Checks the operations on These values: elimination, selection, mapping, regrouping,
 * partitioning, combining, folding and ordering. Most tests walk tables covering This, That and
 * both, because a variant that lacks a field takes its own path through each operation. Lists that
 * never end check that partitions read no further than demanded. The class instances act on the
 * right value and treat the left one as context that is combined or carried along, while the
 * two-sided folds visit left and then right.
 */
#include <Data/These.hpp>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include "../support/Outcome.hpp"
#include "../support/RecordingMonad.hpp"

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using namespace Data::These::Combinators;
using T = These<Int, Int>;
using V = std::vector<Int>;
using TV = These<V, V>;

TEST(These, EliminatorsAndMerges) {
  // Each handler writes a different word, so the result shows which of the three was chosen and
  // with which arguments.
  auto name = [](const T& t) {
    return Data::These::these([](Int a) { return "this " + std::to_string(a); },
                              [](Int b) { return "that " + std::to_string(b); },
                              [](Int a, Int b) { return "these " + std::to_string(a) + std::to_string(b); }, t);
  };
  EXPECT_EQ(name(This<Int>{1}), "this 1");
  EXPECT_EQ(name(That<Int>{2}), "that 2");
  EXPECT_EQ(name(T(1, 2)), "these 12");
  // The defaults 0 and 9 fill only the missing side: This 1 gives (1, 9) and That 2 gives (0, 2).
  EXPECT_EQ(Data::These::fromThese(Int(0), Int(9), T(This<Int>{1})), (std::pair<Int, Int>(1, 9)));
  EXPECT_EQ(Data::These::fromThese(Int(0), Int(9), T(That<Int>{2})), (std::pair<Int, Int>(0, 2)));
  auto plus = [](Int a, Int b) { return a + b; };
  // The combining function runs only when both values are present; a lone 7 is returned as it is.
  EXPECT_EQ(Data::These::mergeThese(plus, T(2, 3)), 5);
  EXPECT_EQ(Data::These::mergeThese(plus, T(That<Int>{7})), 7);
  auto len = [](const std::string& s) { return Int(s.size()); };
  // Each side is first brought to a common type and then combined: the length of "abc" is 3, and 3
  // + 4 = 7.
  EXPECT_EQ(Data::These::mergeTheseWith(len, [](Int b) { return b; }, plus, These<std::string, Int>("abc", 4)), 7);
}

TEST(These, SelectorsAndPredicates) {
  const std::vector<T> values{T(This<Int>{1}), T(That<Int>{2}), T(3, 4)};
  struct Row {
    // here and there are filled whenever that side is present, also in a These; this_ and that_
    // only when it is the sole side. For (3, 4) that gives here 3 but no this_.
    std::optional<Int> here, there, this_, that_;
    std::optional<std::pair<Int, Int>> these;
    bool isThis, isThat, isThese;
  };
  // Rows match values by position, so the two tables must keep the same order and length.
  const std::vector<Row> rows{{1, {}, 1, {}, {}, true, false, false},
                              {{}, 2, {}, 2, {}, false, true, false},
                              {3, 4, {}, {}, std::pair<Int, Int>(3, 4), false, false, true}};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const T& t = values[i];
    const Row& r = rows[i];
    EXPECT_EQ(justHere(t), r.here) << i;
    EXPECT_EQ(justThere(t), r.there) << i;
    EXPECT_EQ(justThis(t), r.this_) << i;
    EXPECT_EQ(justThat(t), r.that_) << i;
    EXPECT_EQ(justThese(t), r.these) << i;
    EXPECT_EQ(isThis(t), r.isThis) << i;
    EXPECT_EQ(isThat(t), r.isThat) << i;
    EXPECT_EQ(isThese(t), r.isThese) << i;
    EXPECT_EQ(hasHere(t), r.here.has_value()) << i;
    EXPECT_EQ(hasThere(t), r.there.has_value()) << i;
  }
  // The pairs add to both the here and the there lists but not to the This-only and That-only
  // ones, and input order is kept: catHere takes 1, 2 and 3, catThis just 1.
  Data::List::List<T> xs{T(This<Int>{1}), T(2, 20), T(That<Int>{30}), T(3, 40)};
  EXPECT_EQ(Data::List::toVector(catThese(xs)), (std::vector<std::pair<Int, Int>>{{2, 20}, {3, 40}}));
  EXPECT_EQ(Data::List::toVector(catHere(xs)), (V{1, 2, 3}));
  EXPECT_EQ(Data::List::toVector(catThere(xs)), (V{20, 30, 40}));
  EXPECT_EQ(Data::List::toVector(catThis(xs)), (V{1}));
  EXPECT_EQ(Data::List::toVector(catThat(xs)), (V{30}));
}

TEST(These, Mappers) {
  auto inc = [](Int x) { return x + 1; };
  EXPECT_EQ(mapThis(inc, T(This<Int>{1})), T(This<Int>{2}));
  // A mapper aimed at one variant returns the others unchanged.
  EXPECT_EQ(mapThis(inc, T(That<Int>{1})), T(That<Int>{1}));
  EXPECT_EQ(mapThat(inc, T(That<Int>{1})), T(That<Int>{2}));
  // The function gets both values as one pair and must return a pair, which is why it can swap
  // them.
  EXPECT_EQ(mapThese([](std::pair<Int, Int> p) { return std::pair<Int, Int>(p.second, p.first); }, T(1, 2)), T(2, 1));
  EXPECT_EQ(mapThese([](std::pair<Int, Int> p) { return p; }, T(This<Int>{5})), T(This<Int>{5}));
  auto str = [](Int x) { return std::to_string(x); };
  EXPECT_EQ(bimapThese(str, inc, T(1, 2)), (These<std::string, Int>("1", 3)));
  // The result type changes to a string on the left even though no left value exists, so the That
  // has to be rebuilt in the new type.
  EXPECT_EQ(mapHere(str, T(That<Int>{2})), (These<std::string, Int>(That<Int>{2})));
  EXPECT_EQ(mapHere(str, T(1, 2)), (These<std::string, Int>("1", 2)));
  EXPECT_EQ(mapThere(str, T(This<Int>{1})), (These<Int, std::string>(This<Int>{1})));
  EXPECT_EQ(swapThese(These<Int, std::string>(1, "x")), (These<std::string, Int>("x", 1)));
}

TEST(These, RegroupingByCase) {
  using AB = These<Int, std::string>;
  using In = These<AB, char32_t>;
  using BC = These<std::string, char32_t>;
  using Out = These<Int, BC>;
  struct Case {
    In in;
    Out out;
  };
  // With three possible values of which at least one is present there are seven combinations,
  // listed as a, b, ab, c, ac, bc and abc. Moving the brackets from ((a, b), c) to (a, (b, c))
  // keeps exactly the values present: a with c turns from These (This 1) 'c' into These 1 (That
  // 'c').
  const std::vector<Case> cases{
      {In(This<AB>{AB(This<Int>{1})}), Out(This<Int>{1})},
      {In(This<AB>{AB(That<std::string>{"b"})}), Out(That<BC>{BC(This<std::string>{"b"})})},
      {In(This<AB>{AB(1, "b")}), Out(1, BC(This<std::string>{"b"}))},
      {In(That<char32_t>{U'c'}), Out(That<BC>{BC(That<char32_t>{U'c'})})},
      {In(AB(This<Int>{1}), U'c'), Out(1, BC(That<char32_t>{U'c'}))},
      {In(AB(That<std::string>{"b"}), U'c'), Out(That<BC>{BC("b", U'c')})},
      {In(AB(1, "b"), U'c'), Out(1, BC("b", U'c'))}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(rebracketThese(cases[i].in), cases[i].out) << i;
    // The same table read backwards checks the inverse, so no case loses a value or its position.
    EXPECT_EQ(unrebracketThese(cases[i].out), cases[i].in) << i;
    EXPECT_EQ(Data::Bifunctor::Rebracket::rebracket(cases[i].in), cases[i].out) << i;
  }
  EXPECT_EQ(Data::Bifunctor::Swap::swap(T(1, 2)), T(2, 1));
}

TEST(These, Partitions) {
  Data::List::List<T> xs{T(1, 10), T(This<Int>{2}), T(That<Int>{20}), T(This<Int>{3})};
  // Three separate outputs: a pair goes whole into the third list and adds nothing to the first
  // two.
  auto [thises, thats, both] = Data::These::partitionThese(xs);
  EXPECT_EQ(Data::List::toVector(thises), (V{2, 3}));
  EXPECT_EQ(Data::List::toVector(thats), (V{20}));
  EXPECT_EQ(Data::List::toVector(both), (std::vector<std::pair<Int, Int>>{{1, 10}}));
  // Here a pair is split instead, so (1, 10) puts 1 in the left list and 10 in the right one,
  // ahead of the later single values.
  auto [heres, theres] = Data::These::partitionHereThere(xs);
  EXPECT_EQ(Data::List::toVector(heres), (V{1, 2, 3}));
  EXPECT_EQ(Data::List::toVector(theres), (V{10, 20}));
  auto [e1, e2, e3] = Data::These::partitionThese(Data::List::List<T>());
  EXPECT_TRUE(Data::List::null(e1) && Data::List::null(e2) && Data::List::null(e3));
  // An endless input is read only as far as the demanded elements need.
  auto endless = Data::List::cons(T(This<Int>{1}), Data::List::repeat(T(That<Int>{0})));
  // The first element already settles the head of the first list; reading on would never end, as
  // no further This follows.
  EXPECT_EQ(Data::List::head(std::get<0>(Data::These::partitionThese(endless))), 1);
}

TEST(These, PartitionEithersNonEmpty) {
  using E = Data::Either::Either<Int, Int>;
  using Data::Either::Left;
  using Data::Either::Right;
  using NE = Data::List::NonEmpty::NonEmpty<E>;
  // The helper goes through a finite vector, so it serves only inputs that end.
  auto ne = [](std::vector<E> v) { return Data::List::NonEmpty::fromList(Data::List::fromVector(std::move(v))); };
  auto show = [](const auto& t) { return Text::Show::show(t); };
  NE a = ne({E(Left<Int>{1}), E(Right<Int>{10}), E(Left<Int>{2})});
  // The non-empty input guarantees at least one side, and each side that is present is itself
  // non-empty. The variant reports which sides occurred.
  EXPECT_EQ(show(Data::These::partitionEithersNE(a)), "These (1 :| [2]) (10 :| [])");
  EXPECT_EQ(show(Data::These::partitionEithersNE(ne({E(Right<Int>{10})}))), "That (10 :| [])");
  // The left side stands first in the result although its element comes last in the input; order
  // is kept only within a side.
  EXPECT_EQ(show(Data::These::partitionEithersNE(ne({E(Right<Int>{10}), E(Right<Int>{20}), E(Left<Int>{5})}))),
            "These (5 :| []) (10 :| [20])");
  EXPECT_EQ(show(Data::These::partitionEithersNE(ne({E(Left<Int>{1}), E(Left<Int>{2})}))), "This (1 :| [2])");
}

// The first n elements of xs, shown.
template <class X>
std::string firstOf(Data::List::Int n, const Data::List::List<X>& xs) {
  // take bounds the list before it is shown, so an endless xs is fine as long as n elements can be
  // found.
  return Text::Show::show(Data::List::take(n, xs));
}

// s as a regular expression matching itself.
std::string literally(const std::string& s) {
  std::string r;
  for (char c : s) {
    // A backslash goes before each character with a special meaning, so "[1,3]" becomes "\[1,3\]".
    if (std::string_view("[](){}.*+?^$|\\").find(c) != std::string_view::npos) r += '\\';
    r += c;
  }
  return r;
}

TEST(These, PartitionsReadEndlessInputsOnlyAsFarAsDemanded) {
  using E = Data::Either::Either<Int, Int>;
  using Data::Either::Left;
  using Data::Either::Right;
  using NE = Data::List::NonEmpty::NonEmpty<E>;
  using N = Data::List::NonEmpty::NonEmpty<Int>;
  // The variant, the head of the side that is endless and three elements of the other.
  auto sides = [](const NE& xs, bool leftEndless) {
    // The partition happens inside the returned closure, so all of its work is done when the case
    // is run and not while the table is built. xs is copied in because the closure outlives this
    // call.
    return [xs, leftEndless]() -> std::string {
      These<N, N> t = Data::These::partitionEithersNE(xs);
      if (!t.isThese()) return "not These";
      // The side called endless is the one whose tail cannot be finished. For one left followed by
      // rights no second left ever turns up, so asking for the left tail would search forever; its
      // head is available and is all that is read.
      const N& endless = leftEndless ? t.here() : t.there();
      const N& other = leftEndless ? t.there() : t.here();
      return std::to_string(*endless.head) + " " + firstOf(3, Data::List::NonEmpty::toList(other));
    };
  };
  // Builds the cell directly from a head and a list, so the rest may be endless.
  auto ne = [](E first, Data::List::List<E> rest) { return NE{Data::Lazy::Lazy<E>(first), std::move(rest)}; };
  // The three variants repeat in turn, so each kind keeps coming and any finite prefix of every
  // output can be reached.
  auto endlessThese = Data::List::cycle(Data::List::List<T>{T(This<Int>{1}), T(That<Int>{2}), T(3, 4)});
  struct Case {
    const char* name;
    std::function<std::string()> run;
    const char* expected;
  };
  const Case cases[] = {
      {"partitionEithersNE, one left, then rights", sides(ne(E(Left<Int>{1}), Data::List::repeat(E(Right<Int>{2}))), true),
       "1 [2,2,2]"},
      {"partitionEithersNE, one right, then lefts", sides(ne(E(Right<Int>{1}), Data::List::repeat(E(Left<Int>{2}))), false),
       "1 [2,2,2]"},
      {"partitionEithersNE, a right among lefts",
       sides(ne(E(Left<Int>{1}), Data::List::cons(E(Right<Int>{4}), Data::List::repeat(E(Left<Int>{5})))), false),
       "4 [1,5,5]"},
      {"partitionThese",
       [endlessThese] {
         // Of each list only two elements are demanded, which needs the first six inputs.
         auto [thises, thats, both] = Data::These::partitionThese(endlessThese);
         return firstOf(2, thises) + firstOf(2, thats) + firstOf(2, both);
       },
       "[1,1][2,2][(3,4),(3,4)]"},
      {"partitionHereThere",
       [endlessThese] {
         // Lefts come from This and from pairs, giving 1, 3, 1, and rights from That and pairs,
         // giving 2, 4, 2.
         auto [heres, theres] = Data::These::partitionHereThere(endlessThese);
         return firstOf(3, heres) + firstOf(3, theres);
       },
       "[1,3,1][2,4,2]"},
      {"cat", [endlessThese] {
         return firstOf(2, catHere(endlessThese)) + firstOf(2, catThere(endlessThese)) + firstOf(2, catThis(endlessThese)) +
                firstOf(2, catThat(endlessThese)) + firstOf(1, catThese(endlessThese));
       },
       "[1,3][2,4][1,1][2,2][(3,4)]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected texts contain brackets and parentheses, which have to be escaped to match as
    // plain characters.
    EXPECT_OUTCOME_WITHIN(c.run, (testsupport::OutcomeLimits{10, 256L << 20}), "value:" + literally(c.expected));
  }
}

TEST(These, Distributions) {
  using P = std::pair<Int, Int>;
  using TP = These<P, Int>;
  // Distributing and then undoing it gives the start value back for each variant. The reverse
  // order can lose data, as the cases with mismatched pairs show.
  for (const TP& t : std::vector<TP>{TP(This<P>{P(1, 2)}), TP(That<Int>{3}), TP(P(1, 2), 3)})
    EXPECT_EQ(Data::These::undistrThesePair(Data::These::distrThesePair(t)), t);
  // A lone right value has no pair to split, so it is copied into both halves.
  EXPECT_EQ(Data::These::distrThesePair(TP(That<Int>{3})), (std::pair<T, T>(That<Int>{3}, That<Int>{3})));
  // When both halves hold a right value the first one wins, so 40 is dropped. A left value
  // survives only if both halves have one: 1 is lost here, whereas 1 and 2 below become the pair
  // (1, 2).
  EXPECT_EQ(Data::These::undistrThesePair(std::pair<T, T>(T(1, 30), That<Int>{40})), TP(That<Int>{30}));
  EXPECT_EQ(Data::These::undistrThesePair(std::pair<T, T>(T(1, 30), T(2, 40))), TP(P(1, 2), 30));
  // With a left in one half and a right in the other no left pair can be formed, so the right
  // value is what remains.
  EXPECT_EQ(Data::These::undistrThesePair(std::pair<T, T>(T(This<Int>{1}), That<Int>{40})), TP(That<Int>{40}));
  using PT = std::pair<T, Int>;
  for (const PT& p : std::vector<PT>{PT(This<Int>{1}, 9), PT(That<Int>{2}, 9), PT(T(1, 2), 9)})
    EXPECT_EQ(Data::These::undistrPairThese(Data::These::distrPairThese(p)), p);
  // The value shared by both sides is taken from the left pair: 5 is kept and 6 dropped.
  EXPECT_EQ(Data::These::undistrPairThese(These<P, P>(P(1, 5), P(2, 6))), PT(T(1, 2), 5));
}

TEST(These, SemigroupTable) {
  using SG = Data::Semigroup::Semigroup<TV>;
  // Vectors serve as fields because appending is not symmetric, so the order of each combination
  // is visible.
  TV this1(This<V>{{1}}), that2(That<V>{{2}});
  // This and That join into a These in either order, since each fills a different side.
  EXPECT_EQ(SG::opLessGreater(this1, that2), TV({1}, {2}));
  EXPECT_EQ(SG::opLessGreater(that2, this1), TV({1}, {2}));
  EXPECT_EQ(SG::opLessGreater(TV({1}, {2}), TV({3}, {4})), TV({1, 3}, {2, 4}));
  EXPECT_EQ(SG::opLessGreater(this1, this1), TV(This<V>{{1, 1}}));
  // Only the side present in both is appended, in argument order: {2} then {6} here, {6} then {2}
  // when the operands are exchanged.
  EXPECT_EQ(SG::opLessGreater(that2, TV({5}, {6})), TV({5}, {2, 6}));
  EXPECT_EQ(SG::opLessGreater(TV({5}, {6}), that2), TV({5}, {6, 2}));
  // The lefts {1} and {3} are joined in order although a That stands between them.
  EXPECT_EQ(SG::sconcat(std::vector<TV>{this1, that2, TV(This<V>{{3}})}), TV({1, 3}, {2}));
}

TEST(These, ApplicativeAndMonadAccumulateLeftValues) {
  using Tag = These<V>;
  using F = std::function<Int(Int)>;
  auto inc = F([](Int x) { return x + 1; });
  using Ap = Control::Applicative::Applicative<Tag>;
  // Left values are appended function first, giving {1, 2}, while the function is applied to the
  // right value: 5 + 1 = 6.
  EXPECT_EQ(Ap::opLessStarGreater(These<V, F>(V{1}, inc), These<V, Int>(V{2}, 5)), (These<V, Int>(V{1, 2}, 6)));
  // Without a right value on both sides there is nothing to apply, and the result is a This. If
  // the function side is the This, its own left value is the result.
  EXPECT_EQ(Ap::opLessStarGreater(These<V, F>(That<F>{inc}), These<V, Int>(This<V>{{2}})), (These<V, Int>(This<V>{{2}})));
  EXPECT_EQ(Ap::opLessStarGreater(These<V, F>(This<V>{{1}}), These<V, Int>(That<Int>{3})), (These<V, Int>(This<V>{{1}})));
  EXPECT_EQ(Tag::pure(Int(4)), (These<V, Int>(That<Int>{4})));
  auto k = [](Int x) { return These<V, Int>(V{2}, x + 1); };
  // The left value of the input goes before the one k returns, so {1} and {2} give {1, 2}.
  EXPECT_EQ(Tag::bind(These<V, Int>(V{1}, 5), k), (These<V, Int>(V{1, 2}, 6)));
  // A That from the continuation adds no left value but does not erase the earlier {1}.
  EXPECT_EQ(Tag::bind(These<V, Int>(V{1}, 5), [](Int) { return These<V, Int>(That<Int>{0}); }),
            (These<V, Int>(V{1}, 0)));
  // A This from the continuation drops the right value, yet the left values gathered so far are
  // kept in front of the new one.
  EXPECT_EQ(Tag::bind(These<V, Int>(V{1}, 5), [](Int) { return These<V, Int>(This<V>{{9}}); }),
            (These<V, Int>(This<V>{{1, 9}})));
  bool called = false;
  // A This has no right value to pass on, so the continuation must not run; the flag shows that
  // directly.
  Tag::bind(These<V, Int>(This<V>{{1}}), [&](Int x) { called = true; return These<V, Int>(That<Int>{x}); });
  EXPECT_FALSE(called);
}

TEST(These, FoldsAndTraversalsSeeTheRightValue) {
  using Fo = Data::Foldable::Foldable<These<Int>>;
  // The left value is not an element, so This behaves as an empty container and the other variants
  // as containers of one. Sum and product then give their neutral values 0 and 1.
  EXPECT_EQ(Fo::length(T(This<Int>{7})), 0);
  EXPECT_TRUE(Fo::null(T(This<Int>{7})));
  EXPECT_EQ(Fo::length(T(7, 5)), 1);
  EXPECT_EQ(Fo::sum(T(7, 5)), 5);
  EXPECT_EQ(Fo::sum(T(This<Int>{7})), 0);
  EXPECT_EQ(Fo::product(T(This<Int>{7})), 1);
  // 5 is present but on the left, so it is not found.
  EXPECT_FALSE(Fo::elem(Int(5), T(5, 6)));
  EXPECT_TRUE(Fo::elem(Int(6), T(5, 6)));
  struct Case {
    std::function<void()> call;
    const char* text;
  };
  // Folds without a start value have nothing to return for a This and raise, each with its own
  // name in the text.
  for (const Case& c : std::vector<Case>{{[] { Fo::maximum(T(This<Int>{7})); }, "maximum: empty structure"},
                                         {[] { Fo::minimum(T(This<Int>{7})); }, "minimum: empty structure"},
                                         {[] { Fo::foldr1([](Int a, Data::Lazy::Lazy<Int>) { return a; }, T(This<Int>{7})); },
                                          "foldr1: empty structure"},
                                         {[] { Fo::foldl1([](Int a, Int) { return a; }, T(This<Int>{7})); },
                                          "foldl1: empty structure"}}) {
    try {
      c.call();
      ADD_FAILURE() << c.text;
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_STREQ(e.what(), c.text);
      EXPECT_TRUE(e.callStack().empty());
    }
  }
  EXPECT_EQ(Fo::maximum(T(7, 5)), 5);
  EXPECT_EQ(Data::Functor::fmap([](Int x) { return x * 10; }, T(This<Int>{7})), (These<Int, Int>(This<Int>{7})));
  EXPECT_EQ(Data::Functor::fmap([](Int x) { return x * 10; }, T(1, 2)), T(1, 20));
  using Tr = Data::Traversable::Traversable<These<Int>>;
  auto nothing = [](Int) { return std::optional<Int>(); };
  // With no right value the function is not called, so the traversal succeeds even though that
  // function fails on everything. As soon as a right value exists its failure is the failure of
  // the whole.
  EXPECT_EQ(Tr::traverse<Data::Maybe::Maybe>(nothing, T(This<Int>{1})), std::optional<T>(T(This<Int>{1})));
  EXPECT_FALSE(Tr::traverse<Data::Maybe::Maybe>(nothing, T(That<Int>{2})).has_value());
  EXPECT_FALSE(Tr::traverse<Data::Maybe::Maybe>(nothing, T(1, 2)).has_value());
}

TEST(These, BifoldsAndBitraversal) {
  using BF = Data::Bifoldable::Bifoldable<These<>>;
  // The rest is forced and copied behind x, so the output order equals the visiting order.
  auto prepend = [](Int x, Data::Lazy::Lazy<V> rest) {
    V v{x};
    v.insert(v.end(), rest->begin(), rest->end());
    return v;
  };
  EXPECT_EQ(BF::bifoldr(prepend, prepend, V{}, T(1, 2)), (V{1, 2}));
  // Each element is put at the front, so a left fold that visits 1 and then 2 ends as {2, 1}.
  auto snoc = [](V acc, Int x) {
    acc.insert(acc.begin(), x);
    return acc;
  };
  EXPECT_EQ(BF::bifoldl(snoc, snoc, V{}, T(1, 2)), (V{2, 1}));
  auto one = [](Int x) { return V{x}; };
  EXPECT_EQ(BF::bifoldMap(one, one, T(1, 2)), (V{1, 2}));
  EXPECT_EQ(Data::These::bifold1(TV({1}, {2})), (V{1, 2}));
  // No empty vector is needed as a start value, because one side is always present; a single side
  // is mapped and returned without combining.
  EXPECT_EQ(Data::These::bifoldMap1(one, one, T(That<Int>{4})), (V{4}));
  using BF1 = Data::Bifoldable1::Bifoldable1<These<>>;
  EXPECT_EQ(BF1::bifold1(TV({1}, {2})), (V{1, 2}));
  EXPECT_EQ(BF1::bifold1(TV(This<V>{{5}})), (V{5}));
  // The two functions differ so that swapping them would show: 3 is mapped once and 4 is doubled.
  EXPECT_EQ(Data::Bifoldable1::bifoldMap1(one, [](Int x) { return V{x, x}; }, T(3, 4)), (V{3, 4, 4}));

  using R = RecordingMonad;
  // The function for the left side labels its effect "left", so the trace shows the order apart
  // from the rebuilt value.
  auto act = Data::Bitraversable::Bitraversable<These<>>::bitraverse<R>(
      [](Int a) { return R::record("left", a); }, [](Int b) { return R::record("right", b); }, T(1, 2));
  auto [value, trace] = R::run(act);
  EXPECT_EQ(value, T(1, 2));
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"left", "right"}));
}

TEST(These, ComparisonOrdersVariantsFirst) {
  EXPECT_FALSE(T(This<Int>{1}) == T(That<Int>{1}));
  // This is below That and That below These, whatever values they hold. Within one variant the
  // left value decides, and the right one only breaks a tie.
  EXPECT_TRUE(T(This<Int>{9}) < T(That<Int>{0}));
  EXPECT_TRUE(T(That<Int>{0}) < T(0, 0));
  EXPECT_TRUE(T(1, 9) < T(2, 0));
  EXPECT_TRUE(T(1, 9) > T(1, 0));
  EXPECT_EQ(Data::Ord::compare(T(1, 0), T(1, 0)), Data::Ord::EQ);
  // The right values are compared only when the left ones are equal.
  int rightCalls = 0;
  auto eqL = [](Int a, Int b) { return a == b; };
  // Counts its calls. The left values 1 and 2 differ, so the count stays 0; with equal lefts it
  // rises to 1.
  auto eqR = [&](Int a, Int b) { ++rightCalls; return a == b; };
  using C2 = Data::Functor::Classes::Eq2<These<>>;
  EXPECT_FALSE(C2::liftEq2(eqL, eqR, T(1, 5), T(2, 5)));
  EXPECT_EQ(rightCalls, 0);
  EXPECT_TRUE(C2::liftEq2(eqL, eqR, T(1, 5), T(1, 5)));
  EXPECT_EQ(rightCalls, 1);
  using O1 = Data::Functor::Classes::Ord1<These<Int>>;
  // The passed comparison is reversed, so 1 against 2 answers GT; the natural order of Int would
  // give LT.
  EXPECT_EQ(O1::liftCompare([](Int a, Int b) { return Data::Ord::compare(b, a); }, T(That<Int>{1}), T(That<Int>{2})),
            Data::Ord::GT);
}

// With an unordered field (NaN) the relations follow `<`: x <= y is
// not (y < x), x > y is y < x, x >= y is not (x < y), max x y is x when
// y < x and y otherwise, min x y is y when y < x and x otherwise.
TEST(These, RelationsFollowLessWithUnorderedFields) {
  using D = These<double, double>;
  // NaN is neither less than, greater than nor equal to any number, itself included.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    D x, y;
    // lt and gt are written out separately, because with NaN both can be false at once while le
    // and ge are both true.
    bool lt, le, gt, ge;
    bool maxIsX, minIsX;
  };
  // In the first six rows neither value is less, so max returns y and min returns x. (NaN, 0)
  // against (NaN, 5) is one of them: the lefts are not equal, so the rights do not get to decide.
  // The last three are settled before a NaN matters, by the variant or by unequal left values, as
  // in 2 against 1.
  const std::vector<Case> cases = {
      {D(This<double>{nan}), D(This<double>{1}), false, true, false, true, false, true},
      {D(This<double>{1}), D(This<double>{nan}), false, true, false, true, false, true},
      {D(That<double>{nan}), D(That<double>{nan}), false, true, false, true, false, true},
      {D(1, nan), D(1, 2), false, true, false, true, false, true},
      {D(nan, 0), D(1, 0), false, true, false, true, false, true},
      {D(nan, 0), D(nan, 5), false, true, false, true, false, true},
      {D(This<double>{nan}), D(That<double>{nan}), true, true, false, false, false, true},
      {D(0, nan), D(1, nan), true, true, false, false, false, true},
      {D(2, 0), D(1, nan), false, false, true, true, true, false},
  };
  using O = Data::Ord::Ord<D>;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // The class functions and the operators below are checked against the same columns, so the two
    // sets cannot drift apart.
    EXPECT_EQ(O::opLess(c.x, c.y), c.lt);
    EXPECT_EQ(O::opLessEqual(c.x, c.y), c.le);
    EXPECT_EQ(O::opGreater(c.x, c.y), c.gt);
    EXPECT_EQ(O::opGreaterEqual(c.x, c.y), c.ge);
    EXPECT_EQ(c.x < c.y, c.lt);
    EXPECT_EQ(c.x <= c.y, c.le);
    EXPECT_EQ(c.x > c.y, c.gt);
    EXPECT_EQ(c.x >= c.y, c.ge);
    // Which argument comes back, told apart by the variant or the NaN.
    auto same = [](const D& a, const D& b) { return Text::Show::show(a) == Text::Show::show(b); };
    EXPECT_TRUE(same(O::max(c.x, c.y), c.maxIsX ? c.x : c.y));
    EXPECT_TRUE(same(O::min(c.x, c.y), c.minIsX ? c.x : c.y));
  }
  // compare still answers greater for an unordered field.
  EXPECT_EQ(O::compare(D(This<double>{nan}), D(This<double>{1})), Data::Ord::GT);
}

}  // namespace
}  // namespace tarnik
