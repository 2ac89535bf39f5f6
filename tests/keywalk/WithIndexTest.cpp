/*
 * Checks indexed maps, folds and traversals across lists, non-empty lists, one-element and
 * element-free containers, pairs and functions. Counters, logs and throwing functions show not
 * just the results but when, in what order and whether a function is called. A small three-field
 * container then supplies only a plain traversal, and the same operations are run on it through
 * the default implementations. The last tests cover the supporting pieces: neutral actions whose
 * value raises when read, the numbering applicative, coercing compositions and type records.
 */
#include <WithIndex.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CoerceCompat.hpp>
#include <Control/Monad/IO.hpp>
#include <Control/Monad/State.hpp>
#include <Data/Functor/WithIndex.hpp>
#include <WithIndex/Reflection.hpp>

#include "support/Errors.hpp"
#include "support/RecordingMonad.hpp"

using namespace tarnik;
using namespace tarnik::WithIndex;
using Data::List::NonEmpty::NonEmpty;
using Data::List::toVector;
using R = RecordingMonad;
using Effects = std::vector<std::string>;
using Pairs = std::vector<std::pair<Int, std::string>>;
using IO = Control::Monad::IO::IO;

namespace {

// (index, element) pairs collected by the lazy right fold.
template <class T>
Pairs collect(const T& t) {
  // Every step forces the rest before it adds its own pair in front, so the pairs come out in
  // index order. For the same reason it ends only on finite containers.
  auto l = ifoldr(
      [](Int i, const std::string& x, Lazy<List<std::pair<Int, std::string>>> rest) {
        return Data::List::cons(std::pair<Int, std::string>(i, x), rest.force());
      },
      List<std::pair<Int, std::string>>(), t);
  return toVector(l);
}

const List<std::string> letters{"u", "v", "w"};

}  // namespace

TEST(WithIndexList, MapsFoldsAndTraversesWithPositions) {
  EXPECT_EQ(toVector(imap([](Int i, const std::string& x) { return x + std::to_string(i); }, letters)),
            (std::vector<std::string>{"u0", "v1", "w2"}));
  EXPECT_EQ(collect(letters), (Pairs{{0, "u"}, {1, "v"}, {2, "w"}}));
  // Left folds take index, accumulator, element.
  EXPECT_EQ(ifoldl([](Int i, std::string acc, const std::string& x) { return "(" + acc + std::to_string(i) + x + ")"; },
                   std::string("z"), letters),
            "(((z0u)1v)2w)");
  // Strings combine by concatenation, so the result spells out the order in which the parts were
  // joined.
  EXPECT_EQ(ifoldMap([](Int i, const std::string& x) { return x + std::to_string(i); }, letters), "u0v1w2");
  EXPECT_EQ(ifoldMapPrime([](Int i, const std::string& x) { return x + std::to_string(i); }, letters), "u0v1w2");

  // Strict folds: the order in which the steps run.
  std::vector<Int> steps;
  // The accumulator passes through unchanged, because only the order of the pushes matters here.
  // The comma operator is needed since push_back returns void.
  ifoldlPrime([&](Int i, Int acc, const std::string&) { return steps.push_back(i), acc; }, Int{0}, letters);
  ifoldrPrime([&](Int i, const std::string&, Int acc) { return steps.push_back(i), acc; }, Int{0}, letters);
  // Both folds write to the same vector: the left one adds 0, 1, 2 and the right one then adds 2,
  // 1, 0.
  EXPECT_EQ(steps, (std::vector<Int>{0, 1, 2, 2, 1, 0}));
}

TEST(WithIndexList, EmptyListsCallNothing) {
  const List<std::string> none;
  // Returns a string so that it fits both the map and the monoidal folds; on an empty list those
  // folds must fall back to the empty string.
  auto boom = [](Int, const std::string&) -> std::string { throw std::logic_error("called"); };
  EXPECT_TRUE(toVector(imap(boom, none)).empty());
  EXPECT_EQ(ifoldMap(boom, none), "");
  EXPECT_EQ(ifoldMapPrime(boom, none), "");
  EXPECT_EQ(ifoldr([](Int, const std::string&, Lazy<Int>) -> Int { throw std::logic_error("called"); }, Int{7}, none),
            7);
  EXPECT_EQ(ifoldl([](Int, Int, const std::string&) -> Int { throw std::logic_error("called"); }, Int{7}, none), 7);
  auto r = itraverse<Data::Maybe::Maybe>([](Int, const std::string&) -> std::optional<int> { return 1; }, none);
  // An empty list traverses to a present, empty result, not to nullopt.
  ASSERT_TRUE(r);
  EXPECT_TRUE(toVector(*r).empty());
}

TEST(WithIndexList, EndlessListsAreMappedAndFoldedOnDemand) {
  int calls = 0;
  auto naturals = Data::List::iterate([](Int n) { return n + 1; }, Int{0});
  // Counts its own calls, so the test can tell mapping on demand from mapping ahead. The factor
  // 100 keeps index and element apart: position 2 gives 2 * 100 + 2 = 202.
  auto mapped = imap([&calls](Int i, Int x) { return ++calls, i * 100 + x; }, naturals);
  EXPECT_EQ(toVector(Data::List::take(3, mapped)), (std::vector<Int>{0, 101, 202}));
  // Only the three elements taken were computed, although the list has no end.
  EXPECT_EQ(calls, 3);
  // A right fold that stops at the first index above 4.
  auto upTo = ifoldr([](Int i, Int, Lazy<Int> rest) { return i > 4 ? i : rest.force(); }, Int{-1}, naturals);
  // Indices 0 to 4 each force the rest and 5 is returned as it is. The starting value -1 is never
  // reached, since the list has no last element.
  EXPECT_EQ(upTo, 5);
}

TEST(WithIndexList, EffectsRunInIndexOrder) {
  auto [result, trace] = R::run(itraverse<R>([](Int i, const std::string& x) { return R::record(x, i * 10); }, letters));
  EXPECT_EQ(toVector(result), (std::vector<Int>{0, 10, 20}));
  EXPECT_EQ(trace.effects, (Effects{"u", "v", "w"}));

  // In the direct IO monad an effect happens when its action is made.
  Effects log;
  // The function logs the element but returns the index, so the result and the log check two
  // separate things.
  auto io = itraverse<IO>([&log](Int i, const std::string& x) { return log.push_back(x), i; }, letters);
  EXPECT_EQ(toVector(io), (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(log, (Effects{"u", "v", "w"}));

  // The list applicative: every alternative has every element.
  auto choices = itraverse<List<>>([](Int i, const std::string&) { return List<Int>{i, -i}; }, letters);
  // Each of three elements offers two choices, so there are 2 * 2 * 2 = 8 lists. At index 0 the
  // choices i and -i are both 0, and the resulting duplicates are kept.
  EXPECT_EQ(Data::List::length(choices), 8);
  for (const auto& c : choices) EXPECT_EQ(Data::List::length(c), 3);

  // From a first index.
  std::vector<Int> seen;
  // The offset shifts only the indices: three elements starting from 5 are numbered 5, 6 and 7.
  itraverseListOff<IO>(5, [&seen](Int i, const std::string&) { return seen.push_back(i), i; }, letters);
  EXPECT_EQ(seen, (std::vector<Int>{5, 6, 7}));
}

TEST(WithIndexNonEmpty, HeadAtZeroTailFromOne) {
  NonEmpty<std::string> ne = Data::List::NonEmpty::opColonBar(std::string("u"), List<std::string>{"v", "w"});
  auto m = imap([](Int i, const std::string& x) { return x + std::to_string(i); }, ne);
  // The head is stored lazily, so it has to be forced before it can be compared; the tail is an
  // ordinary list.
  EXPECT_EQ(m.head.force(), "u0");
  EXPECT_EQ(toVector(m.tail), (std::vector<std::string>{"v1", "w2"}));
  // The accumulator passes from the head straight into the tail, and the numbering goes on from 0
  // to 1 and 2 without a restart.
  EXPECT_EQ(ifoldl([](Int i, std::string acc, const std::string& x) { return acc + std::to_string(i) + x; },
                   std::string("z"), ne),
            "z0u1v2w");
  Effects log;
  auto io = itraverse<IO>([&log](Int i, const std::string& x) { return log.push_back(x), i; }, ne);
  EXPECT_EQ(io.head.force(), 0);
  EXPECT_EQ(log, (Effects{"u", "v", "w"}));
  // The head is not computed until it is read.
  NonEmpty<Int> bad{Lazy<Int>::delay([]() -> Int { throw std::runtime_error("undefined"); }), List<Int>{}};
  // The mapped function reads its element, so a map that ran it at once would throw here, outside
  // the EXPECT_THROW below.
  auto mb = imap([](Int, Int x) { return x; }, bad);
  EXPECT_THROW(mb.head.force(), std::runtime_error);
}

TEST(WithIndexSmallTypes, OneElementAndElementFreeContainers) {
  using Data::Functor::Const::Const;
  using Data::Functor::Identity::Identity;
  using Data::Proxy::Proxy;
  const Unit u{};
  // The index parameter is generic, so the same function serves containers with different index
  // types.
  auto tagged = [](const auto&, int x) { return x + 1; };

  EXPECT_EQ(imap(tagged, std::optional<int>(4)), std::optional<int>(5));
  EXPECT_EQ(imap(tagged, std::optional<int>()), std::nullopt);
  EXPECT_EQ(ifoldMap([](Unit, int x) { return std::to_string(x); }, std::optional<int>(4)), "4");
  EXPECT_EQ(ifoldr([](Unit, int x, Lazy<int> z) { return x + z.force(); }, 10, std::optional<int>()), 10);
  EXPECT_EQ(imap(tagged, Identity<int>{4}).runIdentity, 5);
  // Subtraction shows the argument order: accumulator minus element is 10 - 4 = 6, while the
  // reverse would be -6.
  EXPECT_EQ(ifoldl([](Unit, int z, int x) { return z - x; }, 10, Identity<int>{4}), 6);
  (void)u;

  // Pairs are indexed by their first component.
  auto p = std::pair<std::string, int>("k", 2);
  // The first component is both passed in as the index and kept unchanged in the result; only the
  // second is replaced.
  EXPECT_EQ(imap([](const std::string& k, int x) { return k + std::to_string(x); }, p),
            (std::pair<std::string, std::string>("k", "k2")));
  EXPECT_EQ(ifoldl([](const std::string& k, std::string z, int x) { return z + k + std::to_string(x); }, std::string(">"), p),
            ">k2");
  auto pt = itraverse<Data::Maybe::Maybe>([](const std::string&, int x) { return std::optional<int>(x * 3); }, p);
  EXPECT_EQ(pt, (std::optional<std::pair<std::string, int>>(std::pair<std::string, int>("k", 6))));

  // Proxy and Const hold no element: the function is never called.
  auto never = [](const Data::Void::Void&, int) -> int { throw std::logic_error("called"); };
  // The function would give "x", so the empty string shows that the fold used the neutral value
  // alone.
  EXPECT_EQ(ifoldMap([](const Data::Void::Void&, int) { return std::string("x"); }, Proxy<int>{}), "");
  EXPECT_EQ(imap(never, Const<std::string, int>{"c"}).getConst, "c");
  EXPECT_EQ(ifoldr([](const Data::Void::Void&, int, Lazy<int>) { return 0; }, 3, Const<std::string, int>{"c"}), 3);
  // The function would fail if it were called. A present result therefore proves that it was not,
  // and the stored "c" is carried through.
  auto ct = itraverse<Data::Maybe::Maybe>([](const Data::Void::Void&, int) { return std::optional<int>(); },
                                          Const<std::string, int>{"c"});
  ASSERT_TRUE(ct);
  EXPECT_EQ(ct->getConst, "c");

  // Functions are indexed by their argument.
  std::function<int(int)> g = [](int x) { return x * 2; };
  auto h = imap([](int x, int gx) { return x + gx; }, g);
  // The argument 5 arrives as the index and g(5) = 10 as the element, so the sum is 15.
  EXPECT_EQ(h(5), 15);
}

// ---------------------------------------------------------------------------
// The defaults, on a container whose record gives only `itraverse` through
// the numbering of its own traversal.

namespace testing_defaults {

// Leaving out the argument selects the specialisation for Hole below. Three<> thus names the
// container itself, while Three<A> holds three elements of type A.
template <class A = Data::Functor::Hole>
struct Three {
  using tag = Three<>;
  using arg = A;
  A a, b, c;
};
// Holds no elements. The library's specialisations are keyed on this type, and apply turns it back
// into a container of a given element type.
template <>
struct Three<Data::Functor::Hole> {
  template <class A>
  using apply = Three<A>;
};

}  // namespace testing_defaults

// The one operation written by hand for this container. Like the specialisations after it, it must
// be declared before any use that would instantiate the primary template for the same type.
template <>
struct tarnik::Data::Traversable::Traversable<testing_defaults::Three<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const testing_defaults::Three<A>& t) {
    using B = tarnik::Data::Traversable::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>;
    using Ops = tarnik::Control::Applicative::Applicative<Ap>;
    // The three actions are made in separate statements because C++ leaves the evaluation order of
    // function arguments open. In a monad such as direct IO, where making an action runs it, this
    // fixes the order a, b, c.
    auto fa = f(t.a);
    auto fb = f(t.b);
    auto fc = f(t.c);
    // liftA2 joins two actions at a time, so the first two results travel as a pair until the
    // third is added.
    auto ab = Ops::liftA2([](const B& x, const B& y) { return std::pair<B, B>(x, y); }, std::move(fa), std::move(fb));
    return Ops::liftA2([](const std::pair<B, B>& xy, const B& z) { return testing_defaults::Three<B>{xy.first, xy.second, z}; },
                       std::move(ab), std::move(fc));
  }
};
// Sets only the index type and inherits the rest. The defaults can number the elements because the
// Traversable specialisation above visits them in a fixed order.
template <>
struct tarnik::WithIndex::TraversableWithIndex<testing_defaults::Three<>>
    : TraversableWithIndexDefaults<testing_defaults::Three<>> {
  using Index = Int;
};
// Mapping needs no code of its own here; Index must agree with the one given for the traversal,
// since both describe the same positions.
template <>
struct tarnik::WithIndex::FunctorWithIndex<testing_defaults::Three<>>
    : FunctorWithIndexDefaults<testing_defaults::Three<>> {
  using Index = Int;
};
template <>
struct tarnik::WithIndex::FoldableWithIndex<testing_defaults::Three<>>
    : FoldableWithIndexDefaults<testing_defaults::Three<>> {
  using Index = Int;
};

TEST(WithIndexDefaults, EverythingFollowsFromTheTraversal) {
  const testing_defaults::Three<std::string> t{"u", "v", "w"};
  auto m = imap([](Int i, const std::string& x) { return x + std::to_string(i); }, t);
  // Joining the fields by name checks that each result landed back in the field its element came
  // from.
  EXPECT_EQ(m.a + m.b + m.c, "u0v1w2");
  EXPECT_EQ(ifoldMap([](Int i, const std::string& x) { return x + std::to_string(i); }, t), "u0v1w2");
  EXPECT_EQ(collect(t), (Pairs{{0, "u"}, {1, "v"}, {2, "w"}}));
  EXPECT_EQ(ifoldl([](Int i, std::string z, const std::string& x) { return "(" + z + std::to_string(i) + x + ")"; },
                   std::string("z"), t),
            "(((z0u)1v)2w)");
  std::vector<Int> steps;
  ifoldlPrime([&](Int i, Int z, const std::string&) { return steps.push_back(i), z; }, Int{0}, t);
  ifoldrPrime([&](Int i, const std::string&, Int z) { return steps.push_back(i), z; }, Int{0}, t);
  // The derived right fold really steps from last to first, although the traversal beneath it
  // visits the fields from first to last.
  EXPECT_EQ(steps, (std::vector<Int>{0, 1, 2, 2, 1, 0}));
  EXPECT_EQ(ifoldMapPrime([](Int i, const std::string& x) { return x + std::to_string(i); }, t), "u0v1w2");

  Effects log;
  auto io = itraverse<IO>([&log](Int i, const std::string& x) { return log.push_back(x + std::to_string(i)), i; }, t);
  EXPECT_EQ(io.c, 2);
  // The logged index sits beside its element, so this checks the numbering as well as the order of
  // the effects.
  EXPECT_EQ(log, (Effects{"u0", "v1", "w2"}));
  auto [rec, trace] = R::run(itraverse<R>([](Int i, const std::string& x) { return R::record(x, i); }, t));
  EXPECT_EQ(rec.b, 1);
  EXPECT_EQ(trace.effects, (Effects{"u", "v", "w"}));
}

TEST(WithIndexAuxiliary, NeutralActionsRaiseOnlyWhenTheirValueIsRead) {
  using T = Traversed<Lazy<int>, Data::Maybe::Maybe>;
  auto e = Data::Monoid::Monoid<T>::mempty();
  // The neutral action itself is present and can be inspected; only forcing the value inside it
  // raises.
  ASSERT_TRUE(e.getTraversed);
  auto err = testsupport::errorOf([&] { e.getTraversed->force(); });
  EXPECT_STREQ(err.what(), "Traversed: value used");
  // ASSERT guards the next check, which indexes the first entry of the call stack.
  ASSERT_EQ(err.callStack().size(), 1u);
  EXPECT_EQ(err.callStack()[0], (Control::Exception::SrcLoc{"error", "keywalk-0.1.0-3f9c2a7e", "WithIndex",
                                                            "src/WithIndex", 662, 29, 662, 34}));
  // Combining keeps the second action's value: the combination of a real
  // action with mempty still raises when read.
  auto both = Data::Semigroup::Semigroup<T>::opLessGreater(T{Lazy<int>(1)}, e);
  ASSERT_TRUE(both.getTraversed);
  // The left action holds a usable 1, but the right one's value is the one kept, so forcing the
  // result raises.
  EXPECT_THROW(both.getTraversed->force(), Control::Exception::ErrorCall);

  using S = Sequenced<Lazy<int>, Data::Maybe::Maybe>;
  auto serr = testsupport::errorOf([] { Data::Monoid::Monoid<S>::mempty().getSequenced->force(); });
  EXPECT_STREQ(serr.what(), "Sequenced: value used");
  EXPECT_EQ(serr.callStack()[0].startLine, 683);
  EXPECT_EQ(serr.callStack()[0].startColumn, 31);

  // `skip` never looks at its argument; `uncurry'` takes the pair apart.
  Lazy<int> undefined = Lazy<int>::delay([]() -> int { throw std::runtime_error("undefined"); });
  // Forcing this argument would throw, so reaching the comparison shows that it was left alone.
  EXPECT_EQ(skip(undefined), Unit{});
  EXPECT_EQ(uncurryPrime([](int a, int b) { return a - b; }, std::pair<int, int>(5, 2)), 3);

  // Indexing: `pure` takes no index.
  using Ix = Indexing<Data::Maybe::Maybe>;
  auto one = Control::Applicative::Applicative<Ix>::pure(7);
  auto [next, act] = runIndexing(one, 4);
  // Numbering starts at 4 and the next free index is still 4, whereas an action that used up one
  // index would return 5.
  EXPECT_EQ(next, 4);
  EXPECT_EQ(act, std::optional<int>(7));
}

TEST(WithIndexAuxiliary, CoercingCompositionsAndRecords) {
  struct Wrap {
    int value;
  };
  // The given function returns a plain int and the composition turns it into a Wrap: 1 + 1 = 2
  // ends up in value.
  auto wrapped = CoerceCompat::opHashDot<Wrap>([](int x) { return x + 1; });
  EXPECT_EQ(wrapped(1).value, 2);
  // The opposite direction, for a function of two arguments: the Wrap holding 3 * 4 = 12 comes out
  // as a plain int.
  auto unwrapped = CoerceCompat::opHashDotDot<int>([](int x, int y) { return Wrap{x * y}; });
  EXPECT_EQ(unwrapped(3, 4), 12);

  EXPECT_EQ(functorWithIndexTyCon(), (Data::Typeable::TyCon{"WithIndex", "FunctorWithIndex", "keywalk-0.1.0-3f9c2a7e"}));
  EXPECT_EQ(promotedTraversedTyCon().name, "'Traversed");
  // The shown name includes the element type but not the Maybe parameter.
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<Traversed<Int, Data::Maybe::Maybe>>()),
            "Traversed Int");
  EXPECT_EQ(std::string(modules[4].name), "CoerceCompat");
  // Checked at compile time, so a wrong instance stops the build. Functions can be mapped with
  // their argument as index, but they are not foldable.
  static_assert(IsFunctorWithIndex<List<>> && !IsFoldableWithIndex<Data::Functor::FunctionOf<int>>);
  // Reaches imap through the Data::Functor::WithIndex namespace. The elements are equal, so only
  // the indices can produce 0 and 1.
  EXPECT_EQ(toVector(Data::Functor::WithIndex::imap([](Int i, int) { return i; }, List<int>{9, 9})),
            (std::vector<Int>{0, 1}));
}
