// Every comonad instance under one table of laws and derived functions:
// structures are compared by what they hold at a few positions.
#include "Probes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include <Data/Either.hpp>

namespace instance_law_tests {

using comonad_probe::Applies;
using comonad_probe::Comonads;
using comonad_probe::contextOr0;
using comonad_probe::Int;
using tarnik::Data::Functor::Apply;
namespace T = tarnik;
namespace CC = tarnik::Control::Comonad;
using T::Data::Functor::fmap;

inline std::string shown(Int v) { return std::to_string(v); }

template <class P>
struct Laws {
  using W = typename P::W;
  using WA = Apply<W, Int>;
  template <class X>
  static std::string once(const X& x) {
    return P::observe(x, shown);
  }
  template <class X>
  static std::string twice(const X& x) {
    return P::observe(x, [](const auto& y) { return once(y); });
  }
  template <class X>
  static std::string thrice(const X& x) {
    return P::observe(x, [](const auto& y) { return twice(y); });
  }
  // Two reads of a whole structure: the focus and the context.
  static Int read(const WA& w) { return 10 * CC::extract(w) + contextOr0<P>(w, [](Int v) { return v; }); }
  static Int reread(const WA& w) { return CC::extract(w) - 2 * contextOr0<P>(w, [](Int v) { return v; }); }

  static void comonad() {
    const WA x = P::sample();
    auto identity = [](const WA& y) { return y; };
    EXPECT_EQ(once(CC::extract(CC::duplicate(x))), once(x));
    EXPECT_EQ(once(fmap([](const WA& y) { return CC::extract(y); }, CC::duplicate(x))), once(x));
    EXPECT_EQ(thrice(CC::duplicate(CC::duplicate(x))),
              thrice(fmap([](const WA& y) { return CC::duplicate(y); }, CC::duplicate(x))));
    // extend and duplicate agree with each other's defaults.
    EXPECT_EQ(once(CC::extend(read, x)), once(fmap(read, CC::duplicate(x))));
    EXPECT_EQ(twice(CC::extend(identity, x)), twice(CC::duplicate(x)));
    // liftW is extract then extend; =>> and <<= are extend.
    auto lifted = [](Int v) { return 7 * v - 1; };
    EXPECT_EQ(once(CC::liftW(lifted, x)), once(fmap(lifted, x)));
    EXPECT_EQ(once(CC::opEqualGreaterGreater(x, read)), once(CC::extend(read, x)));
    EXPECT_EQ(once(CC::opLessLessEqual(read, x)), once(CC::extend(read, x)));
    // Co-Kleisli composition either way round; extract is its identity.
    auto extract = [](const WA& y) { return CC::extract(y); };
    EXPECT_EQ(once(CC::extend(extract, x)), once(x));
    EXPECT_EQ(CC::opEqualGreaterEqual(read, reread)(x), reread(CC::extend(read, x)));
    EXPECT_EQ(CC::opEqualGreaterEqual(read, reread)(x), CC::opEqualLessEqual(reread, read)(x));
    EXPECT_EQ(CC::opEqualGreaterEqual(extract, reread)(x), reread(x));
    EXPECT_EQ(CC::opEqualGreaterEqual(read, extract)(x), read(x));
  }

  static void arrows() {
    using K = CC::Cokleisli<W, Int, Int>;
    using Pair = std::pair<Int, Int>;
    const WA x = P::sample();
    const auto xp = fmap([](Int v) { return Pair(v, 5 - v); }, x);
    const K f{read}, g{reread};
    // A monad over the result: both stages see the input.
    using Stages = CC::Cokleisli<W, Int>;
    EXPECT_EQ(Stages::pure(Int{9}).runCokleisli(x), 9);
    auto both = Stages::bind(f, [g](Int v) { return K{[g, v](const WA& y) { return v - g.runCokleisli(y); }}; });
    EXPECT_EQ(both.runCokleisli(x), read(x) - reread(x));
    // A category, whose identity is extract.
    const K identity = CC::id<W, Int>();
    EXPECT_EQ(CC::opDot(identity, f).runCokleisli(x), read(x));
    EXPECT_EQ(CC::opDot(f, identity).runCokleisli(x), read(x));
    EXPECT_EQ(CC::opDot(CC::opDot(f, g), f).runCokleisli(x), CC::opDot(f, CC::opDot(g, f)).runCokleisli(x));
    // An arrow: each side of a pair seen alone.
    const K plus1 = CC::arr<W, Int>([](Int v) { return v + 1; });
    EXPECT_EQ(plus1.runCokleisli(x), 4);
    EXPECT_EQ(CC::first<Int>(f).runCokleisli(xp), Pair(read(x), 2));
    EXPECT_EQ(CC::opStarStarStar(f, g).runCokleisli(xp),
              Pair(read(x), reread(fmap([](const Pair& p) { return p.second; }, xp))));
    EXPECT_EQ(CC::opAmpAmpAmp(f, g).runCokleisli(x), Pair(read(x), reread(x)));
    // app: the arrow in focus on the values beside it.
    using Given = std::pair<K, Int>;
    const auto apply = CC::app<W, Int, Int>();
    EXPECT_EQ(apply.runCokleisli(fmap([f](Int v) { return Given(f, v); }, x)), read(x));
  }

  // Choice: the arrow chosen sees the input's shape with the focused payload
  // at every position, so its context holds 3 too.
  static void choice() {
    using Side = T::Data::Either::Either<Int, Int>;
    const WA x = P::sample();
    const CC::Cokleisli<W, Int, Int> f{read};
    const auto minus1 = CC::arr<W, Int>([](Int v) { return v - 1; });
    const auto lefts = fmap([](Int v) { return Side(T::Data::Either::Left<Int>{v}); }, x);
    const auto rights = fmap([](Int v) { return Side(T::Data::Either::Right<Int>{v}); }, x);
    const bool reads = requires { P::context(x, shown); };
    EXPECT_EQ(CC::opBarBarBar(f, minus1).runCokleisli(lefts), reads ? 33 : 30);
    EXPECT_EQ(CC::opBarBarBar(f, minus1).runCokleisli(rights), 2);
  }

  // The laws of a comonad-apply (extract distributes over `<@>`, which
  // composes) and the definitions of `@>` and `<@`, which some instances
  // give themselves.
  static void apply() {
    using Fn = std::function<Int(Int)>;
    const WA x = P::sample();
    const auto fs = fmap([](Int v) { return Fn([v](Int u) { return 10 * v + u; }); }, x);
    const auto gs = fmap([](Int v) { return Fn([v](Int u) { return u - v; }); }, x);
    const auto ys = fmap([](Int v) { return 2 * v; }, x);
    EXPECT_EQ(CC::extract(CC::opLessAtGreater(fs, ys)), 36);
    auto compose = [](const Fn& f, const Fn& g) { return Fn([f, g](Int v) { return f(g(v)); }); };
    EXPECT_EQ(once(CC::opLessAtGreater(CC::liftW2(compose, fs, gs), ys)),
              once(CC::opLessAtGreater(fs, CC::opLessAtGreater(gs, ys))));
    EXPECT_EQ(once(CC::opAtGreater(x, ys)), once(CC::opLessAtGreater(fmap([](Int) { return Fn([](Int u) { return u; }); }, x), ys)));
    EXPECT_EQ(once(CC::opLessAt(x, ys)), once(CC::opLessAtGreater(fmap([](Int v) { return Fn([v](Int) { return v; }); }, x), ys)));
    EXPECT_EQ(CC::extract(CC::liftW2([](Int v, Int u) { return v - u; }, x, ys)), -3);
    EXPECT_EQ(CC::extract(CC::liftW3([](Int v, Int u, Int t) { return 100 * v + 10 * u + t; }, x, ys, x)), 363);
    EXPECT_EQ(CC::extract(CC::opLessAtAtGreater(ys, fs)), 36);
  }
};

template <class... P>
void comonads(std::tuple<P...>*) {
  auto each = [](auto probe) {
    using Q = decltype(probe);
    SCOPED_TRACE(Q::name);
    Laws<Q>::comonad();
    Laws<Q>::arrows();
    Laws<Q>::choice();
  };
  (each(P{}), ...);
}
template <class... P>
void applies(std::tuple<P...>*) {
  auto each = [](auto probe) {
    using Q = decltype(probe);
    SCOPED_TRACE(Q::name);
    Laws<Q>::apply();
  };
  (each(P{}), ...);
}


TEST(InstanceLaws, ComonadsArrowsAndChoice) { comonads(static_cast<Comonads*>(nullptr)); }

TEST(InstanceLaws, ComonadApplies) { applies(static_cast<Applies*>(nullptr)); }

}  // namespace instance_law_tests
