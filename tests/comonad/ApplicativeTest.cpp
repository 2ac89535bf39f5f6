// The applicative side of the three transformers: positions and
// environments combine with the monoid (the left operand's first), traces
// are never combined, and every operation is built on the wrapped `<*>`.
#include <Control/Comonad/Env.hpp>
#include <Control/Comonad/Store.hpp>
#include <Control/Comonad/Traced.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <Data/List/NonEmpty.hpp>

#include "Support.hpp"

using namespace tarnik;
using comonad_test::ne;
using Control::Applicative::Applicative;
using Data::List::toVector;
using Data::List::NonEmpty::NonEmpty;
using Str = std::string;
using Sz = std::size_t;

namespace {
// Flattens a non-empty list into a vector, which can be compared with a literal.
std::vector<int> elems(const NonEmpty<int>& xs) { return toVector(Data::List::NonEmpty::toList(xs)); }
}  // namespace

TEST(StoreApplicative, CombinesPositionsAndReadsBothStoresAtOne) {
  using namespace Control::Comonad::Store;
  using Tag = StoreT<Str, Identity<>>;
  // pure starts at the monoid's neutral element, the empty string, and gives the same value
  // wherever it is moved.
  auto unit = Applicative<Tag>::pure(7);
  EXPECT_EQ(pos(unit), "");
  EXPECT_EQ(extract(seek(Str("anywhere"), unit)), 7);

  // The results encode where each store was read: the hundreds come from the length seen by `a`,
  // the units from the first letter seen by `b`. At "abcd" that is 100 * 4 + 1 = 401, and at "xyz"
  // 100 * 3 + 2 = 302.
  auto a = store([](const Str& t) { return std::function<Sz(Sz)>([t](Sz v) { return 100 * t.size() + v; }); }, Str("ab"));
  // front() needs a non-empty string, so this store may only be read at positions with at least
  // one character.
  auto b = store([](const Str& t) { return Sz(t.front() == 'a' ? 1 : 2); }, Str("cd"));
  auto ap = Applicative<Tag>::opLessStarGreater(a, b);
  EXPECT_EQ(pos(ap), "abcd");
  EXPECT_EQ(extract(ap), 401u);  // both read at "abcd"
  EXPECT_EQ(peek(Str("xyz"), ap), 302u);

  // The operators that drop one value still join both positions. `b` is therefore read at the
  // joined position: "cdcd" gives 2 + 2 = 4, "abcd" gives 1 and "cdab" gives 2.
  auto sum = Applicative<Tag>::liftA2([](Sz u, Sz v) { return u + v; }, b, b);
  auto right = Applicative<Tag>::opStarGreater(a, b);
  auto left = Applicative<Tag>::opLessStar(b, a);
  struct Case {
    Str name;
    Str position;
    Sz value;
    Str got;
    Sz gotValue;
  };
  for (const Case& c : {Case{"liftA2", "cdcd", 4, pos(sum), extract(sum)},
                        Case{"*>", "abcd", 1, pos(right), extract(right)},
                        Case{"<*", "cdab", 2, pos(left), extract(left)}}) {
    EXPECT_EQ(c.got, c.position) << c.name;
    EXPECT_EQ(c.gotValue, c.value) << c.name;
  }
}

TEST(StoreApplicative, LawsAtEveryPosition) {
  using namespace Control::Comonad::Store;
  using Tag = StoreT<Str, Identity<>>;
  // Two applicative laws: applying a pure identity changes nothing, and applying a pure function
  // to a pure value equals the pure result, here 2 * 5 = 10.
  auto v = store([](const Str& t) { return t.size(); }, Str("q"));
  auto idF = Applicative<Tag>::pure(std::function<Sz(Sz)>([](Sz x) { return x; }));
  auto identity = Applicative<Tag>::opLessStarGreater(idF, v);
  auto twice = std::function<Sz(Sz)>([](Sz x) { return 2 * x; });
  auto hom = Applicative<Tag>::opLessStarGreater(Applicative<Tag>::pure(twice), Applicative<Tag>::pure(Sz{5}));
  // Stores hold functions, which cannot be compared directly, so they are sampled at several
  // positions, the empty one included.
  for (const Str& at : {Str(""), Str("a"), Str("abc")}) {
    EXPECT_EQ(peek(at, identity), peek(at, v)) << at;
    EXPECT_EQ(peek(at, hom), 10u) << at;
  }
  // The position of pure is "", so joining it in front leaves "q" unchanged.
  EXPECT_EQ(pos(identity), pos(v));
}

TEST(StoreApplicative, OverNonEmptyListsPairsEveryStore) {
  using namespace Control::Comonad::Store;
  using W = Data::List::NonEmpty::NonEmpty<>;
  using F = std::function<int(const Str&)>;
  using G = std::function<std::function<int(int)>(const Str&)>;
  // The second function multiplies by the length of the position it is given, which reveals the
  // position used for reading.
  auto fs = Data::List::NonEmpty::fromList(Data::List::fromRange(std::vector<G>{
      G([](const Str&) { return std::function<int(int)>([](int v) { return v + 1; }); }),
      G([](const Str& t) { return std::function<int(int)>([t](int v) { return v * int(t.size()); }); })}));
  auto vs = Data::List::NonEmpty::fromList(
      Data::List::fromRange(std::vector<F>{F([](const Str&) { return 10; }), F([](const Str&) { return 20; })}));
  StoreT<Str, W, std::function<int(int)>> a{Data::Lazy::Lazy<NonEmpty<G>>(fs), Str("x")};
  StoreT<Str, W, int> b{Data::Lazy::Lazy<NonEmpty<F>>(vs), Str("yz")};
  auto ap = Control::Applicative::opLessStarGreater(a, b);
  EXPECT_EQ(pos(ap), "xyz");
  // Lowering reads each pair at "xyz", of length 3. The functions form the outer loop: 10 + 1 and
  // 20 + 1 come first, then 10 * 3 and 20 * 3.
  EXPECT_EQ(elems(lower(ap)), (std::vector<int>{11, 21, 30, 60}));
}

TEST(EnvApplicative, CombinesEnvironmentsLazily) {
  using namespace Control::Comonad::Env;
  using Tag = EnvT<Str, Identity<>>;
  // As with stores, pure carries the neutral environment, the empty string.
  auto unit = Applicative<Tag>::pure(3);
  EXPECT_EQ(ask(unit), "");
  EXPECT_EQ(extract(unit), 3);

  auto a = env(Str("ab"), std::function<int(int)>([](int v) { return v + 1; }));
  auto b = env(Str("cd"), 41);
  auto ap = Applicative<Tag>::opLessStarGreater(a, b);
  // Despite its name this multiplies, so 41 * 41 is expected. The same operand is used twice,
  // which joins its environment with itself to "cdcd".
  auto sum = Applicative<Tag>::liftA2([](int u, int v) { return u * v; }, b, b);
  auto right = Applicative<Tag>::opStarGreater(a, b);
  auto left = Applicative<Tag>::opLessStar(b, a);
  EXPECT_EQ(ask(ap), "abcd");
  EXPECT_EQ(extract(ap), 42);
  EXPECT_EQ(ask(sum), "cdcd");
  EXPECT_EQ(extract(sum), 41 * 41);
  // `*>` and `<*` discard a value but never an environment, and the left operand's text comes
  // first.
  EXPECT_EQ(ask(right), "abcd");
  EXPECT_EQ(extract(right), 41);
  EXPECT_EQ(ask(left), "cdab");
  EXPECT_EQ(extract(left), 41);

  // `<*>` computes neither field: a failing environment surfaces only when
  // the combined one is read.
  EnvT<Str, Identity<>, int> broken{Data::Lazy::Lazy<Str>::raising(std::runtime_error("no env")), b.wrapped};
  // `broken` shares the wrapped value of `b` and fails only in its environment, so extract can
  // still give 41 + 1 = 42.
  auto lazy = Applicative<Tag>::opLessStarGreater(a, broken);
  EXPECT_EQ(extract(lazy), 42);
  EXPECT_THROW(ask(lazy), std::runtime_error);
}

TEST(EnvApplicative, OverNonEmptyListsCombinesEveryPair) {
  using namespace Control::Comonad::Env;
  auto fs = makeEnvT(Str("f"), Data::List::NonEmpty::fromList(Data::List::fromRange(std::vector<std::function<int(int)>>{
                                   [](int v) { return v; }, [](int v) { return -v; }})));
  auto vs = makeEnvT(Str("v"), ne({1, 2}));
  auto ap = Control::Applicative::opLessStarGreater(fs, vs);
  EXPECT_EQ(ask(ap), "fv");
  // Every function meets every value, with the functions as the outer loop: the identity gives 1,
  // 2 and the negation -1, -2. The environment is joined once for the whole structure, not per
  // pair.
  EXPECT_EQ(elems(lowerEnvT(ap)), (std::vector<int>{1, 2, -1, -2}));
}

TEST(TracedApplicative, ReadsBothFunctionsAtTheSameTrace) {
  using namespace Control::Comonad::Traced;
  using Tag = TracedT<Str, Identity<>>;
  auto unit = Applicative<Tag>::pure(9);
  // A pure traced value ignores its trace, so any string gives 9.
  for (const Str& t : {Str(""), Str("ab")}) EXPECT_EQ(trace(t, unit), 9) << t;

  // Both operands depend on the trace length n, so `<*>` gives 10n + n = 11n only if both see the
  // same trace. For "abc" that is 33; a trace joined with itself would give 66.
  auto a = traced<Str>([](const Str& t) { return std::function<Sz(Sz)>([t](Sz v) { return 10 * t.size() + v; }); });
  auto b = traced<Str>([](const Str& t) { return t.size(); });
  auto ap = Applicative<Tag>::opLessStarGreater(a, b);
  auto right = Applicative<Tag>::opStarGreater(a, b);
  auto left = Applicative<Tag>::opLessStar(b, a);
  auto sum = Applicative<Tag>::liftA2([](Sz u, Sz v) { return u + v; }, b, b);
  // The empty trace is the neutral element, where all four results are 0.
  for (const Str& t : {Str(""), Str("x"), Str("abc")}) {
    EXPECT_EQ(trace(t, ap), 11 * t.size()) << t;
    EXPECT_EQ(trace(t, right), t.size()) << t;
    EXPECT_EQ(trace(t, left), t.size()) << t;
    EXPECT_EQ(trace(t, sum), 2 * t.size()) << t;
  }
}
