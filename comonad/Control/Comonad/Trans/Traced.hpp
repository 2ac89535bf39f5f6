#pragma once
// The traced transformer: `TracedT<M, W, A>` holds `runTracedT`, a
// W-structure of functions from a trace (a monoid value) to a value. The
// value in focus is the focused function at `mempty`; extend shifts every
// function by a trace combined on the left. `TracedT<M, W>` is its tag: a
// functor, a comonad over a comonad W with a monoid M, a comonad-apply over
// a comonad-apply W and an applicative over an applicative W (both
// functions read the same trace, none is combined), and an indexed
// functor over an indexed functor W, indexed by (trace, index in W).
// It is distributive over a distributive W (through W's collect and map).
// `traced` and `runTraced` convert a function to and from the transformer
// over `Identity`.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <Control/Comonad.hpp>
#include <Data/Distributive.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Lazy.hpp>
#include <Data/Monoid.hpp>
#include <WithIndex.hpp>

namespace tarnik {

namespace Control::Comonad::Trans::Traced {

using Data::Functor::Apply;
using Data::Functor::Hole;
using Data::Functor::NotNonEmpty;
using Data::Functor::StdVector;

template <class M, class W, class A = Hole>
struct TracedT {
  using tag = TracedT<M, W>;
  using arg = A;
  using Reading = std::function<A(const M&)>;
  Apply<W, Reading> runTracedT;
};

template <class M, class W>
struct TracedT<M, W, Hole> {
  template <class A>
  using apply = TracedT<M, W, A>;
};

using Identity = Data::Functor::Identity::Identity<>;

template <class M, class W, class A>
const Apply<W, std::function<A(const M&)>>& runTracedT(const TracedT<M, W, A>& x) {
  return x.runTracedT;
}
template <class M, class F>
auto traced(F f) {
  using A = std::decay_t<std::invoke_result_t<F&, const M&>>;
  using T = TracedT<M, Identity, A>;
  return T{Apply<Identity, typename T::Reading>{typename T::Reading(std::move(f))}};
}
template <class M, class A>
const std::function<A(const M&)>& runTraced(const TracedT<M, Identity, A>& x) {
  return x.runTracedT.runIdentity;
}
// The focused function read at the trace t.
template <class M, class W, class A>
A trace(const M& t, const TracedT<M, W, A>& x) {
  return Comonad<W>::extract(x.runTracedT)(t);
}
// Every function g made to give (g(t), h(t)).
template <class H, class M, class W, class A>
auto listens(H h, const TracedT<M, W, A>& x) {
  using B = std::decay_t<std::invoke_result_t<H&, const M&>>;
  using P = std::pair<A, B>;
  using R = typename TracedT<M, W, P>::Reading;
  return TracedT<M, W, P>{Data::Functor::Functor<W>::fmap(
      [h](const std::function<A(const M&)>& g) { return R([h, g](const M& t) { return P(g(t), h(t)); }); },
      x.runTracedT)};
}
// Every function g made to give (g(t), t).
template <class M, class W, class A>
auto listen(const TracedT<M, W, A>& x) {
  return Control::Comonad::Trans::Traced::listens([](const M& t) { return t; }, x);
}
// Every function g made to read h(t) instead of t.
template <class H, class M, class W, class A>
TracedT<M, W, A> censor(H h, const TracedT<M, W, A>& x) {
  using R = std::function<A(const M&)>;
  return {Data::Functor::Functor<W>::fmap([h](const R& g) { return R([h, g](const M& t) { return g(M(h(t))); }); },
                                          x.runTracedT)};
}
// Every function read at mempty.
template <class M, class W, class A>
auto lower(const TracedT<M, W, A>& x) {
  return Data::Functor::Functor<W>::fmap(
      [](const std::function<A(const M&)>& g) { return g(Data::Monoid::Monoid<M>::mempty()); }, x.runTracedT);
}
// The wrapped structure converted by n.
template <class N, class M, class W, class A>
auto cohoist(N n, const TracedT<M, W, A>& x) {
  auto converted = n(x.runTracedT);
  return TracedT<M, Data::Functor::TagOf<decltype(converted)>, A>{std::move(converted)};
}
// A std::vector is refused by name (see Data::Functor::StdVector).
template <class N, class M, class W, class A>
auto cohoist(N n, const TracedT<M, W, A>& x) -> NotNonEmpty<decltype(n(x.runTracedT))>
  requires StdVector<decltype(n(x.runTracedT))>;

}  // namespace Control::Comonad::Trans::Traced

template <class M, class W>
struct Data::Functor::Functor<Control::Comonad::Trans::Traced::TracedT<M, W>>
    : Data::Functor::FunctorDefaults<Control::Comonad::Trans::Traced::TracedT<M, W>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Control::Comonad::Trans::Traced::TracedT<M, W, A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    using R = typename Control::Comonad::Trans::Traced::TracedT<M, W, B>::Reading;
    return Control::Comonad::Trans::Traced::TracedT<M, W, B>{Functor<W>::fmap(
        [f = std::move(f)](const std::function<A(const M&)>& g) { return R([f, g](const M& t) { return B(f(g(t))); }); },
        x.runTracedT)};
  }
};

namespace Control::Comonad::Trans::Traced::detail {
// Whether W's one position is its focus: the identity wrapper, under any
// number of IdentityT layers, which add no structure.
template <class W>
inline constexpr bool onePosition = std::is_same_v<W, Data::Functor::Identity::Identity<>>;
template <class X>
inline constexpr bool onePosition<Control::Monad::Trans::Identity::IdentityT<X>> = onePosition<X>;

// The function at one position of a traced value made from itself: at t it
// is step(t, the value shifted by t), whose focus, read at mempty, is this
// very call (a knot tied in code, see `Control::Comonad::detail::Knot`).
// `rest` is W's structure at that position; its focus, this function
// itself, is never read through it.
template <class M, class W, class A, class Step, class Rest>
std::function<A(const M&)> tiedAt(Step step, Rest rest) {
  using Reading = std::function<A(const M&)>;
  using WR = Apply<W, Reading>;
  auto body = [step = std::move(step), rest = std::move(rest)](const M& t, const auto& read) {
    auto shifted = Control::Comonad::extendFocused(
        [t](const WR& z) { return Control::Comonad::detail::shiftedBy(t, Reading(Comonad<W>::extract(z))); },
        [read](const WR&) { return Reading(read); }, rest);
    return A(step(t, TracedT<M, W, A>{std::move(shifted)}));
  };
  return Reading(Control::Comonad::detail::Knot<M, A, decltype(body)>(std::move(body)));
}
// y, W's structure at a position of a traced value made from itself, with
// an empty function in place of its focus, which is the function made there
// from y: that function keeps the rest, so the rest must not hold it (its
// focus is computed now, which lets go of y). Where W cannot tell its
// focus, y itself: the knot cannot tell it either.
template <class W, class R>
auto withoutFocus(const Apply<W, R>& y) {
  auto same = [](const Apply<W, R>& z) { return R(Comonad<W>::extract(z)); };
  auto none = [](const Apply<W, R>&) { return R(); };
  if constexpr (requires { Comonad<W>::extendFocused(same, none, y); }) {
    auto rest = Comonad<W>::extendFocused(same, none, y);
    Comonad<W>::extract(rest);
    return rest;
  } else {
    return y;
  }
}
}  // namespace Control::Comonad::Trans::Traced::detail

// extend: at each position of W, the function of a trace t that applies f to
// the refocused structure with every function shifted by t (t on the left).
template <class M, class W>
  requires Data::Monoid::IsMonoid<M>
struct Control::Comonad::Comonad<Control::Comonad::Trans::Traced::TracedT<M, W>>
    : ComonadDefaults<Control::Comonad::Trans::Traced::TracedT<M, W>> {
  template <class A>
  using T = Control::Comonad::Trans::Traced::TracedT<M, W, A>;
  template <class A>
  using Reading = typename T<A>::Reading;

  template <class A>
  static A extract(const T<A>& x) {
    return Comonad<W>::extract(x.runTracedT)(Data::Monoid::Monoid<M>::mempty());
  }
  template <class Fn, class A>
  static auto extend(Fn f, const T<A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const T<A>&>>;
    return T<B>{Comonad<W>::extend(
        [f = std::move(f)](const Apply<W, Reading<A>>& y) {
          return Reading<B>([f, y](const M& t) { return B(f(shifted<A>(t, y))); });
        },
        x.runTracedT)};
  }
  // The focus is W's at mempty.
  template <class Fn, class G, class A>
    requires Data::Eq::IsEq<M>
  static auto extendFocused(Fn f, G g, const T<A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const T<A>&>>;
    auto at = [f = std::move(f), g = std::move(g)](const Apply<W, Reading<A>>& y, bool focus) {
      return Reading<B>([f, g, y, focus](const M& t) {
        return focus && Data::Eq::opEqualEqual(t, Data::Monoid::Monoid<M>::mempty()) ? B(g(shifted<A>(t, y)))
                                                                                       : B(f(shifted<A>(t, y)));
      });
    };
    return T<B>{Control::Comonad::extendFocused([at](const Apply<W, Reading<A>>& y) { return at(y, false); },
                                                [at](const Apply<W, Reading<A>>& y) { return at(y, true); },
                                                x.runTracedT)};
  }
  // y with every function shifted by t, t on the left.
  template <class A>
  static T<A> shifted(const M& t, const Apply<W, Reading<A>>& y) {
    return T<A>{
        Data::Functor::Functor<W>::fmap([t](const Reading<A>& g) { return Control::Comonad::detail::shiftedBy(t, g); }, y)};
  }
  // k(t) = f(k shifted by t) at each position of W: W's fixed point of the
  // functions tied so (a traced value adds no structure to W's). Over the
  // identity wrapper (in any IdentityT layers) that is the one function: its
  // one position is the focus, read through the knot, so the structure it is
  // made from is a placeholder.
  template <class A, class Fn>
  static auto cfix(Fn f) {
    auto step = [f = std::move(f)](const M&, const T<A>& shifted) { return A(f(shifted)); };
    if constexpr (Control::Comonad::Trans::Traced::detail::onePosition<W>) {
      return T<A>{{Control::Comonad::Trans::Traced::detail::tiedAt<M, W, A>(std::move(step), Apply<W, Reading<A>>{})}};
    } else {
      auto inner = Control::Comonad::cfix<W>([step = std::move(step)](const Apply<W, Reading<A>>& y) {
        return Control::Comonad::Trans::Traced::detail::tiedAt<M, W, A>(
            step, Control::Comonad::Trans::Traced::detail::withoutFocus<W>(y));
      });
      return Data::Lazy::Lazy<T<A>>::delay([inner] { return T<A>{inner.force()}; });
    }
  }
};

namespace Control::Comonad::Trans::Traced::detail {
// fmap_w(ap, a) combined with b by `combine` (W's `<*>` or `<@>`): both
// functions read the same trace; no trace is combined.
template <class Combine, class M, class W, class H, class A>
auto applied(Combine combine, const TracedT<M, W, H>& a, const TracedT<M, W, A>& b) {
  using B = std::decay_t<std::invoke_result_t<const H&, const A&>>;
  using FH = std::function<H(const M&)>;
  using FA = std::function<A(const M&)>;
  using FB = std::function<B(const M&)>;
  using Ap = std::function<FB(const FA&)>;
  auto partial = Data::Functor::Functor<W>::fmap(
      [](const FH& g) { return Ap([g](const FA& h) { return FB([g, h](const M& t) { return g(t)(h(t)); }); }); },
      a.runTracedT);
  return TracedT<M, W, B>{combine(partial, b.runTracedT)};
}
}  // namespace Control::Comonad::Trans::Traced::detail

template <class M, class W>
  requires Data::Monoid::IsMonoid<M>
struct Control::Comonad::ComonadApply<Control::Comonad::Trans::Traced::TracedT<M, W>>
    : ComonadApplyDefaults<Control::Comonad::Trans::Traced::TracedT<M, W>> {
  template <class H, class A>
  static auto opLessAtGreater(const Control::Comonad::Trans::Traced::TracedT<M, W, H>& a,
                              const Control::Comonad::Trans::Traced::TracedT<M, W, A>& b) {
    return Control::Comonad::Trans::Traced::detail::applied(
        [](const auto& x, const auto& y) { return ComonadApply<W>::opLessAtGreater(x, y); }, a, b);
  }
  // u(t) = x(t)(u shifted by t) at each position of W, as cfix is: W's own
  // fixed point of the held functions tied so.
  template <class H>
  static auto kfix(const Control::Comonad::Trans::Traced::TracedT<M, W, H>& x) {
    using A = typename Control::Comonad::detail::CallOf<decltype(&H::operator())>::result;
    using T = Control::Comonad::Trans::Traced::TracedT<M, W, A>;
    using Reading = typename T::Reading;
    using Held = std::function<H(const M&)>;
    auto tied = [](const Held& g, const auto& rest) {
      return Control::Comonad::Trans::Traced::detail::tiedAt<M, W, A>(
          [g](const M& t, const T& shifted) { return A(g(t)(shifted)); }, rest);
    };
    if constexpr (Control::Comonad::Trans::Traced::detail::onePosition<W>) {
      return T{{tied(Comonad<W>::extract(x.runTracedT), Apply<W, Reading>{})}};
    } else {
      return Data::Lazy::Lazy<T>::delay([tied, x] {
        using Step = std::function<Reading(const Apply<W, Reading>&)>;
        auto steps = Data::Functor::Functor<W>::fmap(
            [tied](const Held& g) {
              return Step([tied, g](const Apply<W, Reading>& y) {
                return tied(g, Control::Comonad::Trans::Traced::detail::withoutFocus<W>(y));
              });
            },
            x.runTracedT);
        return T{Control::Comonad::kfix(steps).force()};
      });
    }
  }
};

// Needs no monoid: pure stores the constant function.
template <class M, class W>
struct Control::Applicative::Applicative<Control::Comonad::Trans::Traced::TracedT<M, W>>
    : Control::Comonad::ApplicativeFromAp<Control::Comonad::Trans::Traced::TracedT<M, W>> {
  template <class V>
  static auto pure(V&& v) {
    using A = std::decay_t<V>;
    using T = Control::Comonad::Trans::Traced::TracedT<M, W, A>;
    return T{Applicative<W>::pure(typename T::Reading([v = A(std::forward<V>(v))](const M&) { return v; }))};
  }
  template <class H, class A>
  static auto opLessStarGreater(const Control::Comonad::Trans::Traced::TracedT<M, W, H>& a,
                                const Control::Comonad::Trans::Traced::TracedT<M, W, A>& b) {
    return Control::Comonad::Trans::Traced::detail::applied(
        [](const auto& x, const auto& y) { return Applicative<W>::opLessStarGreater(x, y); }, a, b);
  }
};

// W's collect gathers, at each position, the caller's structure of stored
// functions; read at t, every one of them is read at t.
template <class M, class W>
struct Data::Distributive::Distributive<Control::Comonad::Trans::Traced::TracedT<M, W>>
    : DistributiveDefaults<Control::Comonad::Trans::Traced::TracedT<M, W>> {
  template <class FX>
  static auto distribute(const FX& x) {
    using F = Data::Functor::TagOf<FX>;
    using TA = Data::Functor::ArgOf<FX>;
    using A = Data::Functor::ArgOf<TA>;
    using R = typename TA::Reading;
    using FA = Data::Functor::Apply<F, A>;
    using Out = typename Control::Comonad::Trans::Traced::TracedT<M, W, FA>::Reading;
    auto gathered = Distributive<W>::collect([](const TA& v) { return v.runTracedT; }, x);
    using FR = Data::Functor::ArgOf<decltype(gathered)>;
    return Control::Comonad::Trans::Traced::TracedT<M, W, FA>{Functor<W>::fmap(
        [](const FR& y) {
          return Out([y](const M& t) { return FA(Functor<F>::fmap([t](const R& g) { return g(t); }, y)); });
        },
        gathered)};
  }
};

// Indexed by (trace, index in W): read at t, the element at index i is
// f((t, i), g(t)).
template <class M, class W>
  requires WithIndex::IsFunctorWithIndex<W>
struct WithIndex::FunctorWithIndex<Control::Comonad::Trans::Traced::TracedT<M, W>> {
  using Inner = typename FunctorWithIndex<W>::Index;
  using Index = std::pair<M, Inner>;
  template <class Fn, class A>
  static auto imap(Fn f, const Control::Comonad::Trans::Traced::TracedT<M, W, A>& x) {
    using B = ResultOf<Fn, Index, A>;
    using R = std::function<B(const M&)>;
    return Control::Comonad::Trans::Traced::TracedT<M, W, B>{FunctorWithIndex<W>::imap(
        [f = std::move(f)](const Inner& i, const std::function<A(const M&)>& g) {
          return R([f, i, g](const M& t) { return B(f(Index(t, i), g(t))); });
        },
        x.runTracedT)};
  }
};

}  // namespace tarnik
