#pragma once
// One probe per comonad instance of the library, so that every instance runs
// the same table of cases. A probe gives its tag `W`, a `sample()` holding 3
// at its focus, `observe(x, show)` (a text of what x holds at a few
// positions, each value written by show) and, where the instance has more
// than its focus to read, `context(x, read)` (the environment, the position
// or the next position's value, read by read). The samples' values fall by
// one from the focus on (3, 2, 1, then 0), so a function that reads on while
// its value is positive ends.
#include <Control/Comonad.hpp>
#include <Control/Comonad/Trans/Env.hpp>
#include <Control/Comonad/Trans/Identity.hpp>
#include <Control/Comonad/Trans/Store.hpp>
#include <Control/Comonad/Trans/Traced.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include <Data/List/NonEmpty.hpp>
#include <Data/Tree.hpp>

#include "Support.hpp"

namespace comonad_probe {

using comonad_test::Shift;
using tarnik::Data::List::Int;
namespace T = tarnik;
namespace Env = tarnik::Control::Comonad::Trans::Env;
namespace Store = tarnik::Control::Comonad::Trans::Store;
namespace Traced = tarnik::Control::Comonad::Trans::Traced;
using T::Data::Functor::Apply;
using T::Data::Lazy::Lazy;
using Id = T::Data::Functor::Identity::Identity<>;
using NEW = T::Data::List::NonEmpty::NonEmpty<>;
using TreeW = T::Data::Tree::Tree<>;
struct Tag;

// 3, 2, 1 from position 0 on, then 0.
inline Int falling(Shift m) { return std::max(Int{0}, 3 - m.value); }
// What a function of positions or traces holds at 0, 1 and 2.
template <class F, class Show>
std::string atThree(const F& g, Show show) {
  return show(g(Shift{0})) + "," + show(g(Shift{1})) + "," + show(g(Shift{2}));
}

struct Pair {
  static constexpr const char* name = "pair";
  using W = T::Data::Functor::PairOf<std::string>;
  static std::pair<std::string, Int> sample() { return {"abc", 3}; }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return x.first + "|" + show(x.second);
  }
  template <class X, class Read>
  static Int context(const X& x, Read) {
    return static_cast<Int>(x.first.size());
  }
};

struct Keyed {
  static constexpr const char* name = "Arg";
  using W = T::Data::Functor::ArgKeyed<std::string>;
  static T::Data::Semigroup::Arg<std::string, Int> sample() { return {"abc", 3}; }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return x.key + "|" + show(x.value);
  }
  template <class X, class Read>
  static Int context(const X& x, Read) {
    return static_cast<Int>(x.key.size());
  }
};

struct Function {
  static constexpr const char* name = "function";
  using W = T::Data::Functor::FunctionOf<Shift>;
  static std::function<Int(Shift)> sample() { return falling; }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return atThree(x, show);
  }
  template <class X, class Read>
  static Int context(const X& x, Read read) {
    return read(x(Shift{1}));
  }
};

struct Identity {
  static constexpr const char* name = "Identity";
  using W = Id;
  static Apply<Id, Int> sample() { return {3}; }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return show(x.runIdentity);
  }
};

struct Tagged {
  static constexpr const char* name = "Tagged";
  using W = T::Data::Tagged::Tagged<Tag>;
  static T::Data::Tagged::Tagged<Tag, Int> sample() { return {3}; }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return show(x.unTagged);
  }
};

struct List {
  static constexpr const char* name = "NonEmpty";
  using W = NEW;
  static Apply<NEW, Int> sample() {
    return T::Data::List::NonEmpty::fromList(T::Data::List::List<Int>{3, 2, 1});
  }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    std::string out = "[";
    for (const auto& v : T::Data::List::toVector(T::Data::List::NonEmpty::toList(x))) out += show(v) + ";";
    return out + "]";
  }
  template <class X, class Read>
  static Int context(const X& x, Read read) {
    const auto* next = x.tail.cell();
    return next ? read(next->head.force()) : Int{0};
  }
};

struct Rose {
  static constexpr const char* name = "Tree";
  using W = TreeW;
  // 3 over 2 over 1, and a second child 5.
  static Apply<TreeW, Int> sample() {
    using TI = T::Data::Tree::Tree<Int>;
    return T::Data::Tree::Node(Int{3}, T::Data::List::List<TI>{T::Data::Tree::Node(
                                                                 Int{2}, T::Data::List::List<TI>{T::Data::Tree::Node(Int{1})}),
                                                             T::Data::Tree::Node(Int{5})});
  }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    std::string out = show(x.rootLabel.force()) + "(";
    for (const auto& c : T::Data::List::toVector(x.subForest)) out += observe(c, show) + ";";
    return out + ")";
  }
  template <class X, class Read>
  static Int context(const X& x, Read read) {
    const auto* first = x.subForest.cell();
    return first ? read(first->head.force().rootLabel.force()) : Int{0};
  }
};

// The identity transformer over the probe P's comonad.
template <class P>
struct Wrapped {
  static inline const std::string name = std::string("IdentityT over ") + P::name;
  using W = T::Control::Monad::Trans::Identity::IdentityT<typename P::W>;
  static Apply<W, Int> sample() { return {P::sample()}; }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return "IdentityT " + P::observe(x.runIdentityT, show);
  }
  template <class X, class Read>
    requires requires(const X& x, Read read) { P::context(x.runIdentityT, read); }
  static Int context(const X& x, Read read) {
    return P::context(x.runIdentityT, read);
  }
};

// The functor sum of pairs and the identity wrapper, on the side `left`
// says.
template <bool left>
struct Sided {
  static constexpr const char* name = left ? "Sum InL of a pair" : "Sum InR of Identity";
  using W = T::Data::Functor::Sum::Sum<Pair::W, Id>;
  static Apply<W, Int> sample() {
    if constexpr (left)
      return T::Data::Functor::Sum::InL<Apply<Pair::W, Int>>{Pair::sample()};
    else
      return T::Data::Functor::Sum::InR<Apply<Id, Int>>{Identity::sample()};
  }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return x.match([&](const auto& l) { return "InL " + Pair::observe(l, show); },
                   [&](const auto& r) { return "InR " + Identity::observe(r, show); });
  }
  template <class X, class Read>
    requires left
  static Int context(const X& x, Read read) {
    return x.match([&](const auto& l) { return Pair::context(l, read); }, [](const auto&) { return Int{0}; });
  }
};

// The environment "abc" over the probe P's comonad.
template <class P>
struct Environment {
  static inline const std::string name = std::string("EnvT over ") + P::name;
  using W = Env::EnvT<std::string, typename P::W>;
  static Apply<W, Int> sample() { return Env::makeEnvT(std::string("abc"), P::sample()); }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return Env::ask(x) + "|" + P::observe(x.wrapped.force(), show);
  }
  template <class X, class Read>
  static Int context(const X& x, Read) {
    return static_cast<Int>(Env::ask(x).size());
  }
};

// The values of the probe P's sample as functions of a position or trace:
// v at 0, falling by one from there on.
template <class P>
auto fallingFrom() {
  using F = std::function<Int(const Shift&)>;
  return T::Data::Functor::fmap([](Int v) { return F([v](const Shift& m) { return std::max(Int{0}, v - m.value); }); },
                                P::sample());
}

// A store at position 0 over the probe P's comonad.
template <class P>
struct Stored {
  static inline const std::string name = std::string("StoreT over ") + P::name;
  using W = Store::StoreT<Shift, typename P::W>;
  static Apply<W, Int> sample() {
    return {Lazy<Apply<typename P::W, typename Apply<W, Int>::Lookup>>(fallingFrom<P>()), Shift{0}};
  }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return std::to_string(Store::pos(x).value) + "@" +
           P::observe(x.wrapped.force(), [show](const auto& g) { return atThree(g, show); });
  }
  template <class X, class Read>
  static Int context(const X& x, Read read) {
    return read(Store::peek(Shift{Store::pos(x).value + 1}, x));
  }
};

// A traced value over the probe P's comonad.
template <class P>
struct Trace {
  static inline const std::string name = std::string("TracedT over ") + P::name;
  using W = Traced::TracedT<Shift, typename P::W>;
  static Apply<W, Int> sample() { return {fallingFrom<P>()}; }
  template <class X, class Show>
  static std::string observe(const X& x, Show show) {
    return P::observe(x.runTracedT, [show](const auto& g) { return atThree(g, show); });
  }
  template <class X, class Read>
  static Int context(const X& x, Read read) {
    return read(Traced::trace(Shift{1}, x));
  }
};

// Every probe, and those whose comonad has a comonad-apply; the laws run
// over the base instances and the transformers over the identity wrapper
// and pairs, the feedback loop also over the transformers over non-empty
// lists (a W whose focus is one of many positions, its shape made from
// itself). The fixed points run over all those and over the transformers
// over the other kinds of fixed point that change theirs: functions from a
// monoid (a knot tied in code), the traced value over `Identity` (another
// knot, also under IdentityT on either side) and pairs (a value computed
// with its structure); a store's position is its own over any W.
using Comonads = std::tuple<Pair, Keyed, Function, Identity, Tagged, Wrapped<Pair>, List, Rose, Sided<true>,
                            Sided<false>, Environment<Identity>, Environment<Pair>, Stored<Identity>, Trace<Identity>>;
using Applies = std::tuple<Pair, Function, Identity, Wrapped<Pair>, List, Rose, Environment<Identity>, Environment<Pair>,
                           Stored<Identity>, Trace<Identity>>;
using OverLists = std::tuple<Wrapped<List>, Environment<List>, Stored<List>, Trace<List>>;
using OverOtherKinds =
    std::tuple<Wrapped<Function>, Environment<Function>, Trace<Function>, Wrapped<Trace<Identity>>,
               Trace<Wrapped<Identity>>, Trace<Pair>>;

// A probe's context read, or 0 where it has none.
template <class P, class X, class Read>
Int contextOr0(const X& x, Read read) {
  if constexpr (requires { P::context(x, read); })
    return P::context(x, read);
  else
    return 0;
}

}  // namespace comonad_probe
