#pragma once
// Comonads: structures with a value in focus that can be refocused at every
// position.
//
// `Comonad<W>` is specialised on the tag of a type constructor, as
// `Functor<W>` is: `extract(x)`, `duplicate(x)` and `extend(f, x)`, an
// instance giving `extract` and one of the other two and inheriting the
// other from `ComonadDefaults` (extend(f, x) = fmap(f, duplicate(x)),
// duplicate(x) = extend(identity, x)). `ComonadApply<W>` adds `<@>`
// (`opLessAtGreater`), `@>` (`opAtGreater`) and `<@` (`opLessAt`); its
// defaults take `<@>` from the type's applicative and build `@>` and `<@`
// on `<@>` and fmap. The functions of a comonad value are plain C++
// callables; the derived functions are written over the interface
// operations only.
//
// Instances: pairs over their second component (`PairOf<E>`; `<@>` when E
// is a semigroup), keyed values over their value (`ArgKeyed<K>`), functions from a monoid (`FunctionOf<M>`, focus at
// `mempty`, moving by combining on the left), `Identity`, `Tagged`,
// `IdentityT` over a comonad, rose trees (every label becomes its subtree;
// `<@>` is the tree's applicative),
// non-empty lists (every element becomes its suffix, made as it is read) and
// the functor sum (the side it holds). C++ containers hold evaluated values
// except where they defer (lists, trees, deferred cells), so an extension
// computes f at each position when the container computes its elements.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/Trans/Identity.hpp>
#include <Data/Either.hpp>
#include <Data/Eq.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Functor/Sum.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Tagged.hpp>
#include <Data/Tree.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Control::Comonad {

using Data::Functor::Applied;
using Data::Functor::Apply;
using Data::Functor::Functor;
using Data::Functor::Hole;
using Data::Functor::NotNonEmpty;
using Data::Functor::StdVector;
using Data::Functor::TagOf;
using Data::Lazy::Lazy;
using Data::List::List;

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "comonad-0.1.0-3f9c2a7e";

template <class W>
struct Comonad;
template <class W>
struct ComonadApply;

template <class W>
struct ComonadDefaults {
  template <class WA>
  static auto duplicate(const WA& x) {
    return Comonad<W>::extend([](const WA& y) { return y; }, x);
  }
  template <class Fn, class WA>
  static auto extend(Fn f, const WA& x) {
    return Functor<W>::fmap(std::move(f), Comonad<W>::duplicate(x));
  }
};

// The interface's operations on values, dispatched on the value's tag.
template <Applied WA>
decltype(auto) extract(const WA& x) {
  return Comonad<TagOf<WA>>::extract(x);
}
template <Applied WA>
auto duplicate(const WA& x) {
  return Comonad<TagOf<WA>>::duplicate(x);
}
template <class Fn, Applied WA>
auto extend(Fn f, const WA& x) {
  return Comonad<TagOf<WA>>::extend(std::move(f), x);
}
// A std::vector is refused by name (see Data::Functor::StdVector): a
// comonad has a focus, so its structure is never empty.
template <StdVector WA>
NotNonEmpty<WA> extract(const WA& x);
template <StdVector WA>
NotNonEmpty<WA> duplicate(const WA& x);
template <class Fn, StdVector WA>
NotNonEmpty<WA> extend(Fn f, const WA& x);

namespace detail {
// fmap(v -> (u -> f(v, u)), x): every value made a function of a B.
template <class W, class B, class Fn, class WA>
auto curried(Fn f, const WA& x) {
  using A = Data::Functor::ArgOf<WA>;
  using C = std::decay_t<std::invoke_result_t<Fn&, const A&, const B&>>;
  return Functor<W>::fmap(
      [f = std::move(f)](const A& v) { return std::function<C(const B&)>([f, v](const B& u) { return C(f(v, u)); }); },
      x);
}
inline constexpr auto keepRight = [](const auto&, const auto& u) { return u; };
inline constexpr auto keepLeft = [](const auto& v, const auto&) { return v; };
}  // namespace detail

template <class W>
struct ComonadApplyDefaults {
  // `<@>`: the applicative's `<*>`.
  template <class WF, class WA>
  static auto opLessAtGreater(const WF& x, const WA& y) {
    return Control::Applicative::Applicative<W>::opLessStarGreater(x, y);
  }
  // `@>`: the values of y, positions combined by `<@>`.
  template <class WA, class WB>
  static auto opAtGreater(const WA& x, const WB& y) {
    return ComonadApply<W>::opLessAtGreater(detail::curried<W, Data::Functor::ArgOf<WB>>(detail::keepRight, x), y);
  }
  // `<@`: the values of x, positions combined by `<@>`.
  template <class WA, class WB>
  static auto opLessAt(const WA& x, const WB& y) {
    return ComonadApply<W>::opLessAtGreater(detail::curried<W, Data::Functor::ArgOf<WB>>(detail::keepLeft, x), y);
  }
};

// liftA2, `*>` and `<*` of an applicative T whose own operation is `<*>`:
// T's map, then T's `<*>` (the wrapped applicative's liftA2, `*>` and `<*`
// are never used).
template <class T>
struct ApplicativeFromAp {
  template <class Fn, class TA, class TB>
  static auto liftA2(Fn f, const TA& a, const TB& b) {
    return Control::Applicative::Applicative<T>::opLessStarGreater(
        detail::curried<T, Data::Functor::ArgOf<TB>>(std::move(f), a), b);
  }
  template <class TA, class TB>
  static auto opStarGreater(const TA& a, const TB& b) {
    return liftA2(detail::keepRight, a, b);
  }
  template <class TA, class TB>
  static auto opLessStar(const TA& a, const TB& b) {
    return liftA2(detail::keepLeft, a, b);
  }
};

template <Applied WF, class WA>
auto opLessAtGreater(const WF& x, const WA& y) {
  return ComonadApply<TagOf<WF>>::opLessAtGreater(x, y);
}
template <Applied WA, class WB>
auto opAtGreater(const WA& x, const WB& y) {
  return ComonadApply<TagOf<WA>>::opAtGreater(x, y);
}
template <Applied WA, class WB>
auto opLessAt(const WA& x, const WB& y) {
  return ComonadApply<TagOf<WA>>::opLessAt(x, y);
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <StdVector WF, class WA>
NotNonEmpty<WF> opLessAtGreater(const WF& x, const WA& y);
template <StdVector WA, class WB>
NotNonEmpty<WA> opAtGreater(const WA& x, const WB& y);
template <StdVector WA, class WB>
NotNonEmpty<WA> opLessAt(const WA& x, const WB& y);

// ---------------------------------------------------------------------------
// Derived functions.

// extend of f after extract: never the functor's map.
template <class Fn, Applied WA>
auto liftW(Fn f, const WA& x) {
  return Control::Comonad::extend([f = std::move(f)](const WA& v) { return f(Control::Comonad::extract(v)); }, x);
}
namespace detail {
// The result and argument of a function object's one call operator.
template <class Op>
struct CallOf;
template <class C, class R, class Arg>
struct CallOf<R (C::*)(Arg) const> {
  using result = R;
  using arg = std::remove_cvref_t<Arg>;
};
}  // namespace detail

// extend(f, x) with g in place of f at the focus. An instance that tells its
// focus from its other positions gives `extendFocused(f, g, x)` itself (every
// instance here; a store, traced value or function over positions without
// equality cannot tell); for any other it is extend(f, x). g may raise a
// guard's loop error: a cell whose computation calls g is made by
// `delayRetrying`, so that it does not keep that error.
template <class Fn, class G, Applied WA>
auto extendFocused(Fn f, G g, const WA& x) {
  using W = TagOf<WA>;
  if constexpr (requires { Comonad<W>::extendFocused(f, g, x); })
    return Comonad<W>::extendFocused(std::move(f), std::move(g), x);
  else
    return Comonad<W>::extend(std::move(f), x);
}

namespace detail {
// The evaluation context that runs a computation, while it runs. What the
// computation hands over reads its result through `check()`: a read in that
// context meanwhile is the computation needing itself and raises the loop
// error, which no cell keeps; any other read, on another thread (which the
// computation may be waiting for) or after it, computes the result once more.
class Guard {
 public:
  bool running() const noexcept { return running_.load(std::memory_order_relaxed) != 0; }
  // Relaxed: only the running context stores its own number, so no thread of
  // another context can find its number there.
  bool runningHere() const noexcept {
    return running_.load(std::memory_order_relaxed) == Data::Lazy::evaluationContext();
  }
  void check() const {
    if (runningHere()) Data::Lazy::throwLoopNotKept();
  }
  // The calling context runs the computation while this lives.
  class Running {
   public:
    explicit Running(Guard& guard) noexcept : guard_(guard) {
      guard_.running_.store(Data::Lazy::evaluationContext(), std::memory_order_relaxed);
    }
    ~Running() { guard_.running_.store(0, std::memory_order_relaxed); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    Guard& guard_;
  };

 private:
  std::atomic<std::uint32_t> running_{0};
};
}  // namespace detail

// The fixed point in focus: the focused function gets the structure whose
// every position holds the fixed point there. That structure is one cell
// per call, passed unevaluated (the functions take `const Lazy<W a>&`), so a
// function that ignores it never has it computed. Its focus is this call's
// own result, guarded: read while the call computes it in the call's own
// evaluation context (a pair's environment needs the pair, whose value is
// computed with it), it raises the loop error instead of starting the same
// call again; read on another thread or later, it computes the fixed point
// anew. A chain of reads through other positions continues on fresh stacks.
template <Applied WF, class Call = detail::CallOf<decltype(&Data::Functor::ArgOf<WF>::operator())>>
typename Call::result wfix(const WF& x) {
  using W = TagOf<WF>;
  using A = typename Call::result;
  static_assert(std::is_same_v<typename Call::arg, Lazy<Apply<W, A>>>,
                "wfix: the held functions take the structure as a deferred cell");
  auto guard = std::make_shared<detail::Guard>();
  auto r = Lazy<Apply<W, A>>::delayRetrying([x, guard = std::shared_ptr<const detail::Guard>(guard)] {
    return Control::Comonad::extendFocused([](const WF& y) -> A { return Control::Comonad::wfix(y); },
                                           [guard](const WF& y) -> A {
                                             guard->check();
                                             return Control::Comonad::wfix(y);
                                           },
                                           x);
  });
  detail::Guard::Running running(*guard);
  return Data::Lazy::withStackRoom([&] { return A(Comonad<W>::extract(x)(r)); });
}
// extend and `<@>` over a structure still deferred, for the fixed points. An
// instance whose shape can be built without computing the cell gives
// `extendDeferred(f, x)` and `opLessAtGreaterDeferred(x, y)` itself
// (non-empty lists, trees), its focus's value made by `detail::focusExtended`
// or `detail::focusApplied`; for the others the cell is computed first.
namespace detail {
// The value at the focus of extend(f, x), x deferred: one retrying cell, as
// f may demand it while computing it and let that loop error through, which
// is true of that demand only.
template <class B, class Fn, class WA>
Lazy<B> focusExtended(Fn f, const Lazy<WA>& x) {
  return Lazy<B>::delayRetrying([f = std::move(f), x] { return B(f(x.force())); });
}
// The value at the focus of x <@> y, y deferred: x's focused function h on
// y's focus, one retrying cell as above.
template <class B, class H, class WA>
Lazy<B> focusApplied(const Lazy<H>& h, const Lazy<WA>& y) {
  return Lazy<B>::delayRetrying([h, y] { return B(h.force()(Control::Comonad::extract(y.force()))); });
}
}  // namespace detail
template <class Fn, class WA>
auto extendDeferred(Fn f, const Lazy<WA>& x) {
  using W = TagOf<WA>;
  if constexpr (requires { Comonad<W>::extendDeferred(f, x); })
    return Comonad<W>::extendDeferred(std::move(f), x);
  else
    return Comonad<W>::extend(std::move(f), x.force());
}
template <class WA>
auto duplicateDeferred(const Lazy<WA>& x) {
  return Control::Comonad::extendDeferred([](const WA& y) { return y; }, x);
}
template <Applied WF, class WA>
auto opLessAtGreaterDeferred(const WF& x, const Lazy<WA>& y) {
  using W = TagOf<WF>;
  if constexpr (requires { ComonadApply<W>::opLessAtGreaterDeferred(x, y); })
    return ComonadApply<W>::opLessAtGreaterDeferred(x, y);
  else
    return ComonadApply<W>::opLessAtGreater(x, y.force());
}

namespace detail {
// A deferred cell whose computation `make` is handed the cell itself. The
// handle the caller gets is a second cell that reads the first; the first
// is reached from it through a weak link, so a cell never demanded is no
// cycle. Demanding the cell while it is computed raises the loop error.
template <class T, class Make>
Lazy<T> selfReferential(Make make) {
  using Slot = std::optional<Lazy<T>>;
  auto slot = std::make_shared<Slot>();
  std::weak_ptr<Slot> link = slot;
  // Only the reader below demands the cell first, and it holds the slot.
  *slot = Lazy<T>::delay([make = std::move(make), link] { return T(make(**link.lock())); });
  return Lazy<T>::delay([slot] { return T((*slot)->force()); });
}
}  // namespace detail

namespace detail {
// g read at m <> m2, as a function G of m2. A shift of a shift combines the
// two positions instead of nesting the calls (the monoid is associative), so
// that a value refocused a million times over is still read in one call.
template <class G, class M>
struct Shifted {
  G base;
  M offset;
  auto operator()(const M& m2) const { return base(Data::Monoid::Monoid<M>::mappend(offset, m2)); }
};
template <class G, class M>
G shiftedBy(const M& m, const G& g) {
  if (const auto* inner = g.template target<Shifted<G, M>>())
    return Shifted<G, M>{inner->base, Data::Monoid::Monoid<M>::mappend(inner->offset, m)};
  return Shifted<G, M>{g, m};
}

// A knot tied in code, for structures of functions from a monoid M: the
// function at m is body(m, read), read(m2) being the function at m <> m2
// (a knot is a counted handle on its body). Each call is one retrying cell,
// which read gives at mempty, its own focus, when the monoid has equality:
// demanded in the call's own context while the call runs it raises the loop
// error, which the call does not keep (a thread waiting for it runs body
// again), and on another thread it waits for the call. The structure handed
// to body reaches the cell through a weak link, so a value that holds that
// structure (a function reading its neighbours when called) does not hold
// itself: once the call has returned, a read at mempty is the function
// applied at m once more, as any application is. (Without equality the
// focus cannot be told: a read there is another call, and in body's context
// it never ends.) Each call computes with room on the stack, as every cell
// does, so a chain of reads a million positions deep continues on fresh
// stacks.
template <class M, class A, class Body>
class Knot {
 public:
  explicit Knot(Body body) : body_(std::make_shared<const Body>(std::move(body))) {}

  A operator()(const M& m) const {
    auto call = std::make_shared<Call>();
    call->emplace(Lazy<A>::delayRetrying([knot = *this, m, link = std::weak_ptr<const Call>(call)] {
      return A((*knot.body_)(m, Read{knot, m, link}));
    }));
    return (*call)->force();
  }

 private:
  using Call = std::optional<Lazy<A>>;
  struct Read {
    Knot knot;
    M m;
    std::weak_ptr<const Call> call;
    A operator()(const M& m2) const {
      if constexpr (Data::Eq::IsEq<M>)
        if (Data::Eq::opEqualEqual(m2, Data::Monoid::Monoid<M>::mempty()))
          if (auto running = call.lock()) return (*running)->force();
      return knot(Data::Monoid::Monoid<M>::mappend(m, m2));
    }
  };
  std::shared_ptr<const Body> body_;
};
}  // namespace detail

namespace detail {
// An instance's own fixed point as a deferred value: as it is if deferred,
// in a ready cell if it is a value (a knot tied in code).
template <class WA, class K>
Lazy<WA> deferred(K k) {
  if constexpr (std::is_same_v<K, Lazy<WA>>)
    return k;
  else
    return Lazy<WA>(WA(std::move(k)));
}
}  // namespace detail

// k = extend(f, k), one deferred value computed on first demand: f sees k
// refocused at every position. An instance may give its own,
// `Comonad<W>::cfix<A>(f)`, a value or a deferred one: functions from a
// monoid and the traced comonad over `Identity`, whose extend never looks at
// its argument, tie the knot in code, k being a function; the transformers
// that add no structure to W's (`IdentityT`, `TracedT`) take W's fixed
// point. Any other builds the cell with `extendDeferred`, where the focus's
// value is one retrying cell, which f sees as the focus of k: f demanding
// its own value raises the loop error, which the cell does not keep
// (caught, it leaves nothing behind; let through, it reaches the demand that
// ran f, and the next demand runs f again), a read on another thread waits
// for f, and a read after f has returned a value gets it.
template <class W, class Fn, class A = typename detail::CallOf<decltype(&Fn::operator())>::result>
Lazy<Apply<W, A>> cfix(Fn f) {
  using WA = Apply<W, A>;
  if constexpr (requires { Comonad<W>::template cfix<A>(f); })
    return detail::deferred<WA>(Comonad<W>::template cfix<A>(std::move(f)));
  else
    return detail::selfReferential<WA>([f = std::make_shared<const Fn>(std::move(f))](const Lazy<WA>& k) {
      return Control::Comonad::extendDeferred([f](const WA& y) { return A((*f)(y)); }, k);
    });
}
// u = x <@> duplicate(u), one deferred value computed on first demand, as
// cfix (an instance's own, `ComonadApply<W>::kfix(x)`, as cfix's): the
// focused function sees u itself, u's focus being its own value.
template <Applied WF, class Call = detail::CallOf<decltype(&Data::Functor::ArgOf<WF>::operator())>>
Lazy<Apply<TagOf<WF>, typename Call::result>> kfix(const WF& x) {
  using W = TagOf<WF>;
  using A = typename Call::result;
  using WA = Apply<W, A>;
  static_assert(std::is_same_v<typename Call::arg, WA>, "kfix: the held functions read the whole structure");
  if constexpr (requires { ComonadApply<W>::kfix(x); }) {
    return detail::deferred<WA>(ComonadApply<W>::kfix(x));
  } else {
    return detail::selfReferential<WA>([x](const Lazy<WA>& u) {
      auto d = Lazy<Apply<W, WA>>::delay([u] { return Control::Comonad::duplicateDeferred(u); });
      return Control::Comonad::opLessAtGreaterDeferred(x, d);
    });
  }
}
// `=>>`: extend with its arguments the other way round.
template <Applied WA, class Fn>
auto opEqualGreaterGreater(const WA& x, Fn f) {
  return Control::Comonad::extend(std::move(f), x);
}
// `<<=`: extend.
template <class Fn, Applied WA>
auto opLessLessEqual(Fn f, const WA& x) {
  return Control::Comonad::extend(std::move(f), x);
}
namespace detail {
// x -> after(extend(first, x)); a std::vector is refused by name at the call.
template <class First, class After>
struct ExtendThen {
  First first;
  After after;
  template <Applied WA>
  auto operator()(const WA& x) const {
    return after(Control::Comonad::extend(first, x));
  }
  template <StdVector WA>
  NotNonEmpty<WA> operator()(const WA& x) const;
};
}  // namespace detail
// `=<=`: x -> f(extend(g, x)), g extended first.
template <class F, class G>
auto opEqualLessEqual(F f, G g) {
  return detail::ExtendThen<G, F>{std::move(g), std::move(f)};
}
// `=>=`: x -> g(extend(f, x)), f extended first.
template <class F, class G>
auto opEqualGreaterEqual(F f, G g) {
  return detail::ExtendThen<F, G>{std::move(f), std::move(g)};
}
// f over the values of x and y, positions combined by `<@>`.
template <class Fn, Applied WA, class WB>
auto liftW2(Fn f, const WA& x, const WB& y) {
  using W = TagOf<WA>;
  return ComonadApply<W>::opLessAtGreater(detail::curried<W, Data::Functor::ArgOf<WB>>(std::move(f), x), y);
}
// `<@@>`: the values from x, the functions from y, x the left operand.
template <Applied WA, class WF>
auto opLessAtAtGreater(const WA& x, const WF& y) {
  using W = TagOf<WA>;
  using A = Data::Functor::ArgOf<WA>;
  using H = Data::Functor::ArgOf<WF>;
  using B = std::decay_t<std::invoke_result_t<const H&, const A&>>;
  return ComonadApply<W>::opLessAtGreater(
      Functor<W>::fmap([](const A& v) { return std::function<B(const H&)>([v](const H& h) { return h(v); }); }, x), y);
}
// f over the values of x, y and z, grouped to the left.
template <class Fn, Applied WA, class WB, class WC>
auto liftW3(Fn f, const WA& x, const WB& y, const WC& z) {
  using W = TagOf<WA>;
  using A = Data::Functor::ArgOf<WA>;
  using B = Data::Functor::ArgOf<WB>;
  using C = Data::Functor::ArgOf<WC>;
  using D = std::decay_t<std::invoke_result_t<Fn&, const A&, const B&, const C&>>;
  using G = std::function<D(const C&)>;
  auto xy = ComonadApply<W>::opLessAtGreater(
      Functor<W>::fmap(
          [f](const A& v) {
            return std::function<G(const B&)>([f, v](const B& u) { return G([f, v, u](const C& t) { return f(v, u, t); }); });
          },
          x),
      y);
  return ComonadApply<W>::opLessAtGreater(xy, z);
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <class Fn, StdVector WA>
NotNonEmpty<WA> liftW(Fn f, const WA& x);
template <StdVector WF>
NotNonEmpty<WF> wfix(const WF& x);
template <StdVector WF>
NotNonEmpty<WF> kfix(const WF& x);
template <StdVector WA, class Fn>
NotNonEmpty<WA> opEqualGreaterGreater(const WA& x, Fn f);
template <class Fn, StdVector WA>
NotNonEmpty<WA> opLessLessEqual(Fn f, const WA& x);
template <class Fn, StdVector WA, class WB>
NotNonEmpty<WA> liftW2(Fn f, const WA& x, const WB& y);
template <StdVector WA, class WF>
NotNonEmpty<WA> opLessAtAtGreater(const WA& x, const WF& y);
template <class Fn, StdVector WA, class WB, class WC>
NotNonEmpty<WA> liftW3(Fn f, const WA& x, const WB& y, const WC& z);

// The eliminator of the functor sum: f of an `InL`'s structure, g of an
// `InR`'s.
template <class F, class G, class FL, class FR, class A>
decltype(auto) coproduct(FL&& f, FR&& g, const Data::Functor::Sum::Sum<F, G, A>& s) {
  return s.match(std::forward<FL>(f), std::forward<FR>(g));
}


// ---------------------------------------------------------------------------
// Co-Kleisli arrows: `Cokleisli<W, A, B>` holds `runCokleisli`, a function
// reading a whole W-structure of A and giving a B. `Cokleisli<W, A>` is a
// monad over B (so a functor and an applicative): pure ignores the input,
// a bind hands the same input to both stages. Over a comonad W the arrows
// compose by extending the first over the input (`id` is extract, `opDot`
// is `.`), and `arr`, `first`, `second`, `***` (`opStarStarStar`), `&&&`
// (`opAmpAmpAmp`) and `app` make them arrows; `left`, `right`, `+++`
// (`opPlusPlusPlus`) and `|||` (`opBarBarBar`) make them choose; over a
// comonad-apply `loop` feeds outputs back.

template <class W, class A, class B = Hole>
struct Cokleisli {
  using tag = Cokleisli<W, A>;
  using arg = B;
  std::function<B(const Apply<W, A>&)> runCokleisli;
};

template <class W, class A>
struct Cokleisli<W, A, Hole> {
  template <class B>
  using apply = Cokleisli<W, A, B>;
  static constexpr bool direct = false;

  template <class V>
  static Cokleisli<W, A, std::decay_t<V>> pure(V&& v) {
    return {[v = std::decay_t<V>(std::forward<V>(v))](const Apply<W, A>&) { return v; }};
  }
  // x -> runCokleisli(h(k(x)))(x).
  template <class B, class H>
  static auto bind(const Cokleisli<W, A, B>& k, H h) -> std::invoke_result_t<H&, const B&> {
    using R = std::invoke_result_t<H&, const B&>;
    return R{[k, h](const Apply<W, A>& x) { return h(k.runCokleisli(x)).runCokleisli(x); }};
  }
};

template <class W, class A, class B>
const std::function<B(const Apply<W, A>&)>& runCokleisli(const Cokleisli<W, A, B>& k) {
  return k.runCokleisli;
}

// The identity arrow: extract.
template <class W, class A>
Cokleisli<W, A, A> id() {
  return {[](const Apply<W, A>& x) { return A(Comonad<W>::extract(x)); }};
}
// `.`: x -> f(extend(g, x)).
template <class W, class A, class B, class C>
Cokleisli<W, A, C> opDot(const Cokleisli<W, B, C>& f, const Cokleisli<W, A, B>& g) {
  return {[f, g](const Apply<W, A>& x) { return f.runCokleisli(Comonad<W>::extend(g.runCokleisli, x)); }};
}
// x -> h(extract(x)).
template <class W, class A, class H>
auto arr(H h) {
  using B = std::decay_t<std::invoke_result_t<H&, const A&>>;
  return Cokleisli<W, A, B>{[h = std::move(h)](const Apply<W, A>& x) { return B(h(Comonad<W>::extract(x))); }};
}
// `***`: each arrow sees the input with only its own component of every pair.
template <class W, class A, class B, class C, class D>
Cokleisli<W, std::pair<A, C>, std::pair<B, D>> opStarStarStar(const Cokleisli<W, A, B>& f, const Cokleisli<W, C, D>& g) {
  return {[f, g](const Apply<W, std::pair<A, C>>& x) {
    auto firsts = Functor<W>::fmap([](const std::pair<A, C>& p) { return p.first; }, x);
    auto seconds = Functor<W>::fmap([](const std::pair<A, C>& p) { return p.second; }, x);
    B b = f.runCokleisli(firsts);
    return std::pair<B, D>(std::move(b), g.runCokleisli(seconds));
  }};
}
// `&&&`: both arrows on the same input.
template <class W, class A, class B, class C>
Cokleisli<W, A, std::pair<B, C>> opAmpAmpAmp(const Cokleisli<W, A, B>& f, const Cokleisli<W, A, C>& g) {
  return {[f, g](const Apply<W, A>& x) {
    B b = f.runCokleisli(x);
    return std::pair<B, C>(std::move(b), g.runCokleisli(x));
  }};
}
template <class C, class W, class A, class B>
Cokleisli<W, std::pair<A, C>, std::pair<B, C>> first(const Cokleisli<W, A, B>& f) {
  return Control::Comonad::opStarStarStar(f, Control::Comonad::id<W, C>());
}
template <class C, class W, class A, class B>
Cokleisli<W, std::pair<C, A>, std::pair<C, B>> second(const Cokleisli<W, A, B>& f) {
  return Control::Comonad::opStarStarStar(Control::Comonad::id<W, C>(), f);
}
// The arrow in focus applied to the input with every pair replaced by its
// second component.
template <class W, class A, class B>
Cokleisli<W, std::pair<Cokleisli<W, A, B>, A>, B> app() {
  using P = std::pair<Cokleisli<W, A, B>, A>;
  return {[](const Apply<W, P>& x) {
    const Cokleisli<W, A, B> k = Comonad<W>::extract(x).first;
    return k.runCokleisli(Functor<W>::fmap([](const P& p) { return p.second; }, x));
  }};
}


namespace detail {
// A cell whose computation reads a structure that reaches the cell back
// through a weak link (`make(link)` makes the cell), so that the structure
// may outlive the cell, inside a result, without keeping it; a link to a
// cell that is gone gives nothing, and the caller's handle keeps it.
template <class T>
using CellLink = std::weak_ptr<const std::optional<Lazy<T>>>;
template <class T, class Make>
std::shared_ptr<const std::optional<Lazy<T>>> linkedCell(Make make) {
  auto slot = std::make_shared<std::optional<Lazy<T>>>();
  slot->emplace(make(CellLink<T>(slot)));
  return slot;
}

// The outputs at z of the loop's stages: the focused stage applied to the
// fed-back structure, whose every position holds the second output there,
// deferred. That is fmap(second component, extend(wfix, z)) made as one
// extend whose positions are deferred values, so building the structure
// computes no output. The outputs at z are one cell, which the fed-back
// focus reads once the stage has returned (an output that needs itself
// raises the loop error); while the stage runs the focus is guarded. The
// caller holds the cell while it reads the outputs.
template <class W, class D, class Out, class Z>
std::shared_ptr<const std::optional<Lazy<Out>>> loopOutputs(const Z& z) {
  auto guard = std::make_shared<Guard>();
  return detail::linkedCell<Out>([&z, &guard](const detail::CellLink<Out>& link) {
    auto fedBack = Control::Comonad::extendFocused(
        [](const Z& y) {
          return Lazy<D>::delay([y]() -> D { return (*loopOutputs<W, D, Out>(y))->force().second.force(); });
        },
        [link, guard = std::shared_ptr<const Guard>(guard)](const Z& y) {
          return Lazy<D>::delayRetrying([link, guard, y]() -> D {
            guard->check();
            if (!guard->running())
              if (auto cell = link.lock()) return (*cell)->force().second.force();
            return (*loopOutputs<W, D, Out>(y))->force().second.force();
          });
        },
        z);
    return Lazy<Out>::delay([z, fedBack, guard] {
      Guard::Running running(*guard);
      return Out(Comonad<W>::extract(z)(fedBack));
    });
  });
}
}  // namespace detail

// The feedback loop: first component of wfix(extend(stage, x)), where each
// position's stage pairs its own value with the second components of the
// outputs fed back, combined by `<@>` with the values on the left. Both
// components of the output are deferred, and so is the fed-back one of the
// input: a position reading a fed-back value computes only what it needs.
template <class W, class B, class C, class D>
Cokleisli<W, B, C> loop(const Cokleisli<W, std::pair<B, Lazy<D>>, std::pair<Lazy<C>, Lazy<D>>>& f) {
  using In = std::pair<B, Lazy<D>>;
  using Out = std::pair<Lazy<C>, Lazy<D>>;
  using Stage = std::function<Out(const Apply<W, Lazy<D>>&)>;
  auto stage = [f](const Apply<W, B>& wa) {
    return Stage([f, wa](const Apply<W, Lazy<D>>& fedBack) {
      auto paired = Functor<W>::fmap(
          [](const B& v) { return std::function<In(const Lazy<D>&)>([v](const Lazy<D>& u) { return In(v, u); }); }, wa);
      return f.runCokleisli(ComonadApply<W>::opLessAtGreater(paired, fedBack));
    });
  };
  return {[stage](const Apply<W, B>& x) {
    auto outputs = detail::loopOutputs<W, D, Out>(Comonad<W>::extend(stage, x));
    return C((*outputs)->force().first.force());
  }};
}

// Choice. `left(f)` is built from `app` as for any arrow with application:
// the arrow in focus is f after a constant input of the focused `Left`'s
// payload, or the constant `Right`; so f sees the input's shape with that
// payload at every position.
template <class D, class W, class B, class C>
Cokleisli<W, Data::Either::Either<B, D>, Data::Either::Either<C, D>> left(const Cokleisli<W, B, C>& f) {
  using Data::Either::Either;
  using Unit = Data::Unit::Unit;
  using Out = Either<C, D>;
  using Step = std::pair<Cokleisli<W, Unit, Out>, Unit>;
  auto choose = Control::Comonad::arr<W, Either<B, D>>([f](const Either<B, D>& e) {
    return e.match(
        [&f](const B& b) {
          auto given = Control::Comonad::arr<W, Unit>([b](const Unit&) { return b; });
          auto tagged = Control::Comonad::arr<W, C>([](const C& c) { return Out(Data::Either::Left<C>{c}); });
          return Step(Control::Comonad::opDot(tagged, Control::Comonad::opDot(f, given)), Unit{});
        },
        [](const D& d) {
          return Step(Control::Comonad::arr<W, Unit>([d](const Unit&) { return Out(Data::Either::Right<D>{d}); }),
                      Unit{});
        });
  });
  return Control::Comonad::opDot(Control::Comonad::app<W, Unit, Out>(), choose);
}

namespace detail {
template <class A, class B>
Data::Either::Either<B, A> swapSides(const Data::Either::Either<A, B>& e) {
  using Out = Data::Either::Either<B, A>;
  return e.match([](const A& a) { return Out(Data::Either::Right<A>{a}); },
                 [](const B& b) { return Out(Data::Either::Left<B>{b}); });
}
}  // namespace detail

// `+++`: left(f), swap the sides, left(g), swap back.
template <class W, class A, class B, class C, class D>
Cokleisli<W, Data::Either::Either<A, C>, Data::Either::Either<B, D>> opPlusPlusPlus(const Cokleisli<W, A, B>& f,
                                                                                    const Cokleisli<W, C, D>& g) {
  auto s1 = Control::Comonad::opDot(Control::Comonad::arr<W, Data::Either::Either<B, C>>(detail::swapSides<B, C>),
                                    Control::Comonad::left<C>(f));
  auto s2 = Control::Comonad::opDot(Control::Comonad::left<B>(g), s1);
  return Control::Comonad::opDot(Control::Comonad::arr<W, Data::Either::Either<D, B>>(detail::swapSides<D, B>), s2);
}
// `|||`: the value inside the side that f `+++` g leaves in focus.
template <class W, class A, class B, class C>
Cokleisli<W, Data::Either::Either<A, C>, B> opBarBarBar(const Cokleisli<W, A, B>& f, const Cokleisli<W, C, B>& g) {
  return Control::Comonad::opDot(
      Control::Comonad::arr<W, Data::Either::Either<B, B>>([](const Data::Either::Either<B, B>& e) {
        return e.match([](const B& v) { return v; }, [](const B& v) { return v; });
      }),
      Control::Comonad::opPlusPlusPlus(f, g));
}
template <class D, class W, class B, class C>
Cokleisli<W, Data::Either::Either<D, B>, Data::Either::Either<D, C>> right(const Cokleisli<W, B, C>& f) {
  return Control::Comonad::opPlusPlusPlus(Control::Comonad::id<W, D>(), f);
}

}  // namespace Control::Comonad

// ---------------------------------------------------------------------------
// Instances.

// Pairs: the environment beside the value in focus.
template <class E>
struct Control::Comonad::Comonad<Data::Functor::PairOf<E>> : ComonadDefaults<Data::Functor::PairOf<E>> {
  template <class A>
  static const A& extract(const std::pair<E, A>& x) {
    return x.second;
  }
  template <class A>
  static std::pair<E, std::pair<E, A>> duplicate(const std::pair<E, A>& x) {
    return {x.first, x};
  }
  template <class Fn, class A>
  static auto extend(Fn f, const std::pair<E, A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const std::pair<E, A>&>>;
    return std::pair<E, B>(x.first, f(x));
  }
  // The one position is the focus.
  template <class Fn, class G, class A>
  static auto extendFocused(Fn, G g, const std::pair<E, A>& x) {
    return extend(std::move(g), x);
  }
};
// Keyed values: the key beside the value in focus.
template <class K>
struct Control::Comonad::Comonad<Data::Functor::ArgKeyed<K>> : ComonadDefaults<Data::Functor::ArgKeyed<K>> {
  template <class A>
  static const A& extract(const Data::Semigroup::Arg<K, A>& x) {
    return x.value;
  }
  template <class A>
  static Data::Semigroup::Arg<K, Data::Semigroup::Arg<K, A>> duplicate(const Data::Semigroup::Arg<K, A>& x) {
    return {x.key, x};
  }
  template <class Fn, class A>
  static auto extend(Fn f, const Data::Semigroup::Arg<K, A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const Data::Semigroup::Arg<K, A>&>>;
    return Data::Semigroup::Arg<K, B>{x.key, f(x)};
  }
  template <class Fn, class G, class A>
  static auto extendFocused(Fn, G g, const Data::Semigroup::Arg<K, A>& x) {
    return extend(std::move(g), x);
  }
};
template <class E>
  requires Data::Semigroup::IsSemigroup<E>
struct Control::Comonad::ComonadApply<Data::Functor::PairOf<E>> {
  template <class H, class A>
  static auto opLessAtGreater(const std::pair<E, H>& x, const std::pair<E, A>& y) {
    using B = std::decay_t<std::invoke_result_t<const H&, const A&>>;
    return std::pair<E, B>(Data::Semigroup::Semigroup<E>::opLessGreater(x.first, y.first), x.second(y.second));
  }
  template <class A, class B>
  static std::pair<E, B> opAtGreater(const std::pair<E, A>& x, const std::pair<E, B>& y) {
    return {Data::Semigroup::Semigroup<E>::opLessGreater(x.first, y.first), y.second};
  }
  template <class A, class B>
  static std::pair<E, A> opLessAt(const std::pair<E, A>& x, const std::pair<E, B>& y) {
    return {Data::Semigroup::Semigroup<E>::opLessGreater(x.first, y.first), x.second};
  }
};

// Functions from a monoid: focus at mempty; refocusing at m combines m on
// the left of the later position.
template <class M>
  requires Data::Monoid::IsMonoid<M>
struct Control::Comonad::Comonad<Data::Functor::FunctionOf<M>> : ComonadDefaults<Data::Functor::FunctionOf<M>> {
  template <class A>
  static A extract(const std::function<A(M)>& g) {
    return g(Data::Monoid::Monoid<M>::mempty());
  }
  // m -> f(m2 -> g(m <> m2)).
  template <class Fn, class A>
  static auto extend(Fn f, const std::function<A(M)>& g) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const std::function<A(M)>&>>;
    return std::function<B(M)>([f = std::move(f), g](M m) { return f(shifted(m, g)); });
  }
  // The focus is mempty.
  template <class Fn, class G, class A>
    requires Data::Eq::IsEq<M>
  static auto extendFocused(Fn f, G atFocus, const std::function<A(M)>& g) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const std::function<A(M)>&>>;
    return std::function<B(M)>([f = std::move(f), atFocus = std::move(atFocus), g](M m) {
      return Data::Eq::opEqualEqual(m, Data::Monoid::Monoid<M>::mempty()) ? B(atFocus(shifted(m, g))) : B(f(shifted(m, g)));
    });
  }
  // m2 -> g(m <> m2).
  template <class A>
  static std::function<A(M)> shifted(const M& m, const std::function<A(M)>& g) {
    return Control::Comonad::detail::shiftedBy(m, g);
  }
  // k(m) = f(m2 -> k(m <> m2)), tied in code.
  template <class A, class Fn>
  static std::function<A(M)> cfix(Fn f) {
    auto body = [f = std::move(f)](const M&, const auto& read) { return A(f(std::function<A(M)>(read))); };
    return Control::Comonad::detail::Knot<M, A, decltype(body)>(std::move(body));
  }
};
template <class M>
  requires Data::Monoid::IsMonoid<M>
struct Control::Comonad::ComonadApply<Data::Functor::FunctionOf<M>>
    : ComonadApplyDefaults<Data::Functor::FunctionOf<M>> {
  // u(m) = x(m)(m2 -> u(m <> m2)), tied in code as cfix is.
  template <class H>
  static auto kfix(const std::function<H(M)>& x) {
    using A = typename Control::Comonad::detail::CallOf<decltype(&H::operator())>::result;
    auto body = [x](const M& m, const auto& read) { return A(x(m)(std::function<A(M)>(read))); };
    return std::function<A(M)>(Control::Comonad::detail::Knot<M, A, decltype(body)>(std::move(body)));
  }
  template <class A, class B>
  static std::function<B(M)> opAtGreater(const std::function<A(M)>&, const std::function<B(M)>& y) {
    return y;
  }
  template <class A, class B>
  static std::function<A(M)> opLessAt(const std::function<A(M)>& x, const std::function<B(M)>&) {
    return x;
  }
};

// The identity wrapper and tagged values: the one value.
template <>
struct Control::Comonad::Comonad<Data::Functor::Identity::Identity<>>
    : ComonadDefaults<Data::Functor::Identity::Identity<>> {
  template <class A>
  static const A& extract(const Data::Functor::Identity::Identity<A>& x) {
    return x.runIdentity;
  }
  template <class Fn, class A>
  static auto extend(Fn f, const Data::Functor::Identity::Identity<A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const Data::Functor::Identity::Identity<A>&>>;
    return Data::Functor::Identity::Identity<B>{f(x)};
  }
  template <class Fn, class G, class A>
  static auto extendFocused(Fn, G g, const Data::Functor::Identity::Identity<A>& x) {
    return extend(std::move(g), x);
  }
};
template <>
struct Control::Comonad::ComonadApply<Data::Functor::Identity::Identity<>>
    : ComonadApplyDefaults<Data::Functor::Identity::Identity<>> {
  template <class A, class B>
  static Data::Functor::Identity::Identity<B> opAtGreater(const Data::Functor::Identity::Identity<A>&,
                                                          const Data::Functor::Identity::Identity<B>& y) {
    return y;
  }
  template <class A, class B>
  static Data::Functor::Identity::Identity<A> opLessAt(const Data::Functor::Identity::Identity<A>& x,
                                                       const Data::Functor::Identity::Identity<B>&) {
    return x;
  }
};

template <class S>
struct Control::Comonad::Comonad<Data::Tagged::Tagged<S>> : ComonadDefaults<Data::Tagged::Tagged<S>> {
  template <class A>
  static const A& extract(const Data::Tagged::Tagged<S, A>& x) {
    return x.unTagged;
  }
  template <class Fn, class A>
  static auto extend(Fn f, const Data::Tagged::Tagged<S, A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const Data::Tagged::Tagged<S, A>&>>;
    return Data::Tagged::Tagged<S, B>{f(x)};
  }
  template <class Fn, class G, class A>
  static auto extendFocused(Fn, G g, const Data::Tagged::Tagged<S, A>& x) {
    return extend(std::move(g), x);
  }
};

// The identity transformer over a comonad: through the inner comonad's
// extract and extend (its duplicate is never called).
template <class W>
struct Control::Comonad::Comonad<Control::Monad::Trans::Identity::IdentityT<W>>
    : ComonadDefaults<Control::Monad::Trans::Identity::IdentityT<W>> {
  template <class A>
  using T = Control::Monad::Trans::Identity::IdentityT<W, A>;
  template <class A>
  static decltype(auto) extract(const T<A>& x) {
    return Comonad<W>::extract(x.runIdentityT);
  }
  template <class A>
  static auto duplicate(const T<A>& x) {
    return extend([](const T<A>& y) { return y; }, x);
  }
  template <class Fn, class A>
  static auto extend(Fn f, const T<A>& x) {
    auto inner = Comonad<W>::extend([f = std::move(f)](const Apply<W, A>& y) { return f(T<A>{y}); }, x.runIdentityT);
    return T<Data::Functor::ArgOf<decltype(inner)>>{std::move(inner)};
  }
  template <class Fn, class G, class A>
  static auto extendFocused(Fn f, G g, const T<A>& x) {
    auto inner = Control::Comonad::extendFocused([f = std::move(f)](const Apply<W, A>& y) { return f(T<A>{y}); },
                                                 [g = std::move(g)](const Apply<W, A>& y) { return g(T<A>{y}); },
                                                 x.runIdentityT);
    return T<Data::Functor::ArgOf<decltype(inner)>>{std::move(inner)};
  }
  // x still deferred: through W's own deferred extend.
  template <class Fn, class A>
  static auto extendDeferred(Fn f, const Lazy<T<A>>& x) {
    auto inner = Control::Comonad::extendDeferred([f = std::move(f)](const Apply<W, A>& y) { return f(T<A>{y}); },
                                                  Lazy<Apply<W, A>>::delay([x] { return x.force().runIdentityT; }));
    return T<Data::Functor::ArgOf<decltype(inner)>>{std::move(inner)};
  }
  // W's fixed point of f on the wrapped structure, wrapped: IdentityT adds
  // nothing to W's k = extend(f, k).
  template <class A, class Fn>
  static Lazy<T<A>> cfix(Fn f) {
    auto inner = Control::Comonad::cfix<W>([f = std::move(f)](const Apply<W, A>& y) { return A(f(T<A>{y})); });
    return Lazy<T<A>>::delay([inner] { return T<A>{inner.force()}; });
  }
};
template <class W>
struct Control::Comonad::ComonadApply<Control::Monad::Trans::Identity::IdentityT<W>>
    : ComonadApplyDefaults<Control::Monad::Trans::Identity::IdentityT<W>> {
  template <class H, class A>
  static auto opLessAtGreater(const Control::Monad::Trans::Identity::IdentityT<W, H>& x,
                              const Control::Monad::Trans::Identity::IdentityT<W, A>& y) {
    auto inner = ComonadApply<W>::opLessAtGreater(x.runIdentityT, y.runIdentityT);
    return Control::Monad::Trans::Identity::IdentityT<W, Data::Functor::ArgOf<decltype(inner)>>{std::move(inner)};
  }
  template <class H, class A>
  static auto opLessAtGreaterDeferred(const Control::Monad::Trans::Identity::IdentityT<W, H>& x,
                                      const Lazy<Control::Monad::Trans::Identity::IdentityT<W, A>>& y) {
    auto inner = Control::Comonad::opLessAtGreaterDeferred(
        x.runIdentityT, Lazy<Apply<W, A>>::delay([y] { return y.force().runIdentityT; }));
    return Control::Monad::Trans::Identity::IdentityT<W, Data::Functor::ArgOf<decltype(inner)>>{std::move(inner)};
  }
  // W's fixed point of the held functions on the wrapped structure, wrapped.
  template <class H>
  static auto kfix(const Control::Monad::Trans::Identity::IdentityT<W, H>& x) {
    using A = typename Control::Comonad::detail::CallOf<decltype(&H::operator())>::result;
    using T = Control::Monad::Trans::Identity::IdentityT<W, A>;
    using Step = std::function<A(const Apply<W, A>&)>;
    return Lazy<T>::delay([x] {
      auto steps = Data::Functor::Functor<W>::fmap(
          [](const H& h) { return Step([h](const Apply<W, A>& y) { return A(h(T{y})); }); }, x.runIdentityT);
      return T{Control::Comonad::kfix(steps).force()};
    });
  }
};

// Non-empty lists: element i becomes f of the suffix from i, computed when
// read; the tail is made as it is read.
template <>
struct Control::Comonad::Comonad<Data::List::NonEmpty::NonEmpty<>> : ComonadDefaults<Data::List::NonEmpty::NonEmpty<>> {
  template <class A>
  using NE = Data::List::NonEmpty::NonEmpty<A>;
  template <class A>
  static const A& extract(const NE<A>& x) {
    return x.head.force();
  }
  template <class Fn, class A>
  static auto extend(Fn f, const NE<A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const NE<A>&>>;
    return NE<B>{Lazy<B>::delay([f, x] { return B(f(x)); }), suffixes<B>(std::move(f), x.tail)};
  }
  // The focus is the head.
  template <class Fn, class G, class A>
  static auto extendFocused(Fn f, G g, const NE<A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const NE<A>&>>;
    return NE<B>{Lazy<B>::delayRetrying([g = std::move(g), x] { return B(g(x)); }), suffixes<B>(std::move(f), x.tail)};
  }
  // x still deferred: it is computed when an element or the tail is read.
  template <class Fn, class A>
  static auto extendDeferred(Fn f, const Lazy<NE<A>>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const NE<A>&>>;
    auto tail = List<B>::delay([f, x] { return suffixes<B>(f, x.force().tail); });
    return NE<B>{Control::Comonad::detail::focusExtended<B>(f, x), std::move(tail)};
  }
  // f over the non-empty suffixes of xs, as a lazy list.
  template <class B, class Fn, class A>
  static List<B> suffixes(Fn f, List<A> xs) {
    return Data::List::lazyList<B>([f = std::move(f), xs = std::move(xs)]() -> typename List<B>::Node {
      const auto* c = xs.cell();
      if (!c) return {};
      NE<A> here{c->head, c->tail};
      return Data::List::consNode(Lazy<B>::delay([f, here] { return B(f(here)); }), suffixes<B>(f, c->tail));
    });
  }
};
template <>
struct Control::Comonad::ComonadApply<Data::List::NonEmpty::NonEmpty<>>
    : ComonadApplyDefaults<Data::List::NonEmpty::NonEmpty<>> {
  // y still deferred: the bind computes it when an element is read. The
  // head, x's head on y's, is the focus's own cell.
  template <class H, class A>
  static auto opLessAtGreaterDeferred(const Data::List::NonEmpty::NonEmpty<H>& x,
                                      const Lazy<Data::List::NonEmpty::NonEmpty<A>>& y) {
    using B = std::decay_t<std::invoke_result_t<const H&, const A&>>;
    auto all = Data::List::NonEmpty::NonEmpty<>::bind(x, [y](const H& h) {
      return Data::List::NonEmpty::map([h](const A& v) { return B(h(v)); }, y.force());
    });
    return Data::List::NonEmpty::NonEmpty<B>{Control::Comonad::detail::focusApplied<B>(x.head, y), std::move(all.tail)};
  }
};

// Rose trees: every label becomes the subtree rooted there.
template <>
struct Control::Comonad::Comonad<Data::Tree::Tree<>> : ComonadDefaults<Data::Tree::Tree<>> {
  template <class A>
  static const A& extract(const Data::Tree::Tree<A>& x) {
    return x.rootLabel.force();
  }
  template <class A>
  static Data::Tree::Tree<Data::Tree::Tree<A>> duplicate(const Data::Tree::Tree<A>& x) {
    return Data::Tree::Tree<Data::Tree::Tree<A>>{
        Lazy<Data::Tree::Tree<A>>(x),
        Data::List::map([](const Data::Tree::Tree<A>& t) { return duplicate(t); }, x.subForest)};
  }
  // The focus is the root.
  template <class Fn, class G, class A>
  static auto extendFocused(Fn f, G g, const Data::Tree::Tree<A>& x) {
    using T = Data::Tree::Tree<A>;
    using B = std::decay_t<std::invoke_result_t<Fn&, const T&>>;
    return Data::Tree::Tree<B>{
        Lazy<B>::delayRetrying([g = std::move(g), x] { return B(g(x)); }),
        Data::List::map([f = std::move(f)](const T& t) { return Data::Tree::map(f, duplicate(t)); }, x.subForest)};
  }
  // x still deferred: the root's label is f on x itself, the children are
  // made from x when read.
  template <class Fn, class A>
  static auto extendDeferred(Fn f, const Lazy<Data::Tree::Tree<A>>& x) {
    using T = Data::Tree::Tree<A>;
    using B = std::decay_t<std::invoke_result_t<Fn&, const T&>>;
    auto children = List<Data::Tree::Tree<B>>::delay([f, x] {
      return Data::List::map([f](const T& t) { return Data::Tree::map(f, duplicate(t)); }, x.force().subForest);
    });
    return Data::Tree::Tree<B>{Control::Comonad::detail::focusExtended<B>(std::move(f), x), std::move(children)};
  }
};

// Rose trees combine as their applicative does: `<@>`, `@>` and `<@` are the
// tree's `<*>`, `*>` and `<*`.
template <>
struct Control::Comonad::ComonadApply<Data::Tree::Tree<>> : ComonadApplyDefaults<Data::Tree::Tree<>> {
  // y still deferred; the root, x's root on y's, is the focus's own cell.
  template <class H, class A>
  static auto opLessAtGreaterDeferred(const Data::Tree::Tree<H>& x, const Lazy<Data::Tree::Tree<A>>& y) {
    auto all = Data::Tree::liftA2Deferred([](const H& h, const A& v) { return h(v); }, x, y);
    using B = typename decltype(all)::arg;
    return Data::Tree::Tree<B>{Control::Comonad::detail::focusApplied<B>(x.rootLabel, y), std::move(all.subForest)};
  }
  template <class A, class B>
  static Data::Tree::Tree<B> opAtGreater(const Data::Tree::Tree<A>& x, const Data::Tree::Tree<B>& y) {
    return Control::Applicative::Applicative<Data::Tree::Tree<>>::opStarGreater(x, y);
  }
  template <class A, class B>
  static Data::Tree::Tree<A> opLessAt(const Data::Tree::Tree<A>& x, const Data::Tree::Tree<B>& y) {
    return Control::Applicative::Applicative<Data::Tree::Tree<>>::opLessStar(x, y);
  }
};

// The functor sum: the side it holds, through that side's comonad.
template <class F, class G>
struct Control::Comonad::Comonad<Data::Functor::Sum::Sum<F, G>> : ComonadDefaults<Data::Functor::Sum::Sum<F, G>> {
  template <class A>
  using S = Data::Functor::Sum::Sum<F, G, A>;
  template <class A>
  static auto extract(const S<A>& s) {
    using R = std::decay_t<decltype(Comonad<F>::extract(std::declval<const Apply<F, A>&>()))>;
    return coproduct([](const Apply<F, A>& y) { return R(Comonad<F>::extract(y)); },
                     [](const Apply<G, A>& y) { return R(Comonad<G>::extract(y)); }, s);
  }
  template <class Fn, class A>
  static auto extend(Fn k, const S<A>& s) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const S<A>&>>;
    return coproduct(
        [&k](const Apply<F, A>& y) {
          return S<B>(Data::Functor::Sum::InL<Apply<F, B>>{Comonad<F>::extend(
              [k](const Apply<F, A>& v) { return k(S<A>(Data::Functor::Sum::InL<Apply<F, A>>{v})); }, y)});
        },
        [&k](const Apply<G, A>& y) {
          return S<B>(Data::Functor::Sum::InR<Apply<G, B>>{Comonad<G>::extend(
              [k](const Apply<G, A>& v) { return k(S<A>(Data::Functor::Sum::InR<Apply<G, A>>{v})); }, y)});
        },
        s);
  }
  // The focus is that of the side held.
  template <class Fn, class H, class A>
  static auto extendFocused(Fn k, H h, const S<A>& s) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const S<A>&>>;
    auto inL = [](const Apply<F, A>& v) { return S<A>(Data::Functor::Sum::InL<Apply<F, A>>{v}); };
    auto inR = [](const Apply<G, A>& v) { return S<A>(Data::Functor::Sum::InR<Apply<G, A>>{v}); };
    return coproduct(
        [&](const Apply<F, A>& y) {
          return S<B>(Data::Functor::Sum::InL<Apply<F, B>>{Control::Comonad::extendFocused(
              [k, inL](const Apply<F, A>& v) { return k(inL(v)); }, [h, inL](const Apply<F, A>& v) { return h(inL(v)); },
              y)});
        },
        [&](const Apply<G, A>& y) {
          return S<B>(Data::Functor::Sum::InR<Apply<G, B>>{Control::Comonad::extendFocused(
              [k, inR](const Apply<G, A>& v) { return k(inR(v)); }, [h, inR](const Apply<G, A>& v) { return h(inR(v)); },
              y)});
        },
        s);
  }
};

}  // namespace tarnik
