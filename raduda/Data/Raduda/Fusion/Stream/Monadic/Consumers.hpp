#pragma once
// Consumers: access, comparison, searches and folds.
//
// Elements reach the caller's functions as values. Results that are elements
// come back as their handles, unevaluated. The pure left and right folds keep
// their result deferred: nothing of the caller's function runs until the
// result is demanded.

#include <optional>
#include <vector>

#include <Data/Eq.hpp>
#include <Data/Ord.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic/Elementwise.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Stream::Monadic {

using Data::Ord::Ordering;

namespace detail {

// Raise "empty stream" or "negative index" with the stream module's site.
[[noreturn]] void raiseEmpty(Int line, const char* location);
[[noreturn]] void raiseNegativeIndex(Int line, const char* location);

template <class M, class Ctl>
using TurnOf = typename Ctl::Result;

template <class M, class Act>
auto toOptional(Act act) {
  return M::bind(std::move(act), [](auto m) { return M::pure(std::move(m).toOptional()); });
}

// A persistent list of handles, newest first, freed without recursion.
template <class H>
class Stack {
  struct Node {
    H head;
    std::shared_ptr<const Node> tail;
    ~Node() {
      std::shared_ptr<const Node> next = std::move(const_cast<std::shared_ptr<const Node>&>(tail));
      while (next && next.use_count() == 1) {
        std::shared_ptr<const Node> after = std::move(const_cast<std::shared_ptr<const Node>&>(next->tail));
        next = std::move(after);
      }
    }
  };
  std::shared_ptr<const Node> top_;

 public:
  Stack push(H h) const {
    Stack s;
    s.top_ = std::make_shared<const Node>(Node{std::move(h), top_});
    return s;
  }
  // The elements, newest first.
  std::vector<H> toVector() const {
    std::vector<H> out;
    for (const Node* n = top_.get(); n; n = n->tail.get()) out.push_back(n->head);
    return out;
  }
};

// The handles of a stream in order, in a monad that loops (direct or
// short-circuiting).
template <class M, class H, class S, class St>
MValue<M, std::vector<H>> collect(const Stream<M, H, S, St>& s) {
  if constexpr (Control::Monad::ShortCircuitMonad<M>) {
    // Stepped here rather than through pull, whose turns would copy the
    // growing vector in a monad that is not direct.
    std::vector<H> xs;
    Maybe<S> cur(s.init);
    for (;;) {
      auto act = s.step(std::move(*cur));
      if (M::stopped(act)) return M::template stopAs<std::vector<H>>(std::move(act));
      Step<H, S> r = M::result(std::move(act));
      if (r.isDone()) return M::pure(std::move(xs));
      if (r.isYield()) xs.push_back(std::move(r.element()));
      cur.emplace(std::move(r.state()));
    }
  } else {
    return detail::pull<M, std::vector<H>>(
        s, std::vector<H>{},
        [](auto ctl, std::vector<H> xs, H x, S next) {
          xs.push_back(std::move(x));
          return ctl.more(std::move(next), std::move(xs));
        },
        [](auto ctl, std::vector<H> xs) { return ctl.finish(std::move(xs)); });
  }
}

// The right fold of a monad that is neither direct nor short-circuiting.
template <class M, class R, class Str, class G, class End>
struct FoldrRec : std::enable_shared_from_this<FoldrRec<M, R, Str, G, End>> {
  Str str;
  G g;
  End end;
  FoldrRec(Str s, G g0, End e) : str(std::move(s)), g(std::move(g0)), end(std::move(e)) {}

  MValue<M, R> go(StateOf<Str> s) const {
    auto self = this->shared_from_this();
    return M::bind(str.step(std::move(s)), [self](StepOf<Str> r) -> MValue<M, R> {
      if (r.isYield())
        return Data::Lazy::withStackRoom([&] {
          return M::bind(self->go(r.state()), [self, x = r.element()](R rest) { return self->g(x, std::move(rest)); });
        });
      if (r.isSkip()) return Data::Lazy::withStackRoom([&] { return self->go(r.state()); });
      return self->end();
    });
  }
};


// eqBy and cmpBy: pull one element of the first stream, then one of the
// second, and compare; see the two policies below.
template <class M, class Str1, class Str2, class F, class Policy>
struct CompareBody {
  using R = typename Policy::Result;
  using H1 = ElemOf<Str1>;
  struct X {
    StateOf<Str1> t1;
    StateOf<Str2> t2;
    Maybe<H1> held;   // phase 2 when present
    bool firstEnded;  // phase 3
  };
  using Ctl = LoopCtl<M, X, R>;

  Hold<M, Str1> s1;
  Hold<M, Str2> s2;
  Hold<M, F> f;

  auto operator()(Ctl ctl, X& x) const {
    if (x.firstEnded) {
      return M::bind(s2.step(StateOf<Str2>(x.t2)), [ctl, x](StepOf<Str2> r) mutable {
        if (r.isYield()) return ctl.finish(Policy::secondLonger());
        if (r.isSkip()) return ctl.more(X{detail::pass<M>(x.t1), std::move(r.state()), std::nullopt, true});
        return ctl.finish(Policy::same());
      });
    }
    if (x.held) {
      return M::bind(s2.step(StateOf<Str2>(x.t2)), [this, ctl, x](StepOf<Str2> r) mutable {
        if (r.isYield()) {
          Maybe<R> decided = Policy::compare(f, *x.held, r.element());
          if (decided) return ctl.finish(*decided);
          return ctl.more(X{detail::pass<M>(x.t1), std::move(r.state()), std::nullopt, false});
        }
        if (r.isSkip()) return ctl.more(X{detail::pass<M>(x.t1), std::move(r.state()), detail::pass<M>(x.held), false});
        return ctl.finish(Policy::firstLonger());
      });
    }
    return M::bind(s1.step(StateOf<Str1>(x.t1)), [ctl, x](StepOf<Str1> r) mutable {
      if (r.isYield()) return ctl.more(X{std::move(r.state()), detail::pass<M>(x.t2), std::move(r.element()), false});
      if (r.isSkip()) return ctl.more(X{std::move(r.state()), detail::pass<M>(x.t2), std::nullopt, false});
      return ctl.more(X{detail::pass<M>(x.t1), detail::pass<M>(x.t2), std::nullopt, true});
    });
  }
};

struct EqPolicy {
  using Result = bool;
  template <class F, class H1, class H2>
  static Maybe<bool> compare(const F& eq, const H1& x, const H2& y) {
    if (detail::unwrap(eq)(Util::force(x), Util::force(y))) return std::nullopt;
    return false;
  }
  static bool firstLonger() { return false; }
  static bool secondLonger() { return false; }
  static bool same() { return true; }
};

struct CmpPolicy {
  using Result = Ordering;
  template <class F, class H1, class H2>
  static Maybe<Ordering> compare(const F& cmp, const H1& x, const H2& y) {
    Ordering o = detail::unwrap(cmp)(Util::force(x), Util::force(y));
    if (o == Ordering::EQ) return std::nullopt;
    return o;
  }
  static Ordering firstLonger() { return Ordering::GT; }
  static Ordering secondLonger() { return Ordering::LT; }
  static Ordering same() { return Ordering::EQ; }
};

// The same pulls as CompareBody, in a direct monad, as plain loops: the
// element of the first stream stays where its step put it, and no loop state
// is rebuilt per turn.
template <class Policy, class Str1, class Str2, class F>
[[gnu::flatten]] typename Policy::Result compareDirect(const F& f, const Str1& s1, const Str2& s2) {
  auto t1 = s1.init;
  auto t2 = s2.init;
  for (;;) {
    auto r1 = s1.step(std::move(t1));
    if (r1.isDone()) {
      for (;;) {
        auto r2 = s2.step(std::move(t2));
        if (r2.isYield()) return Policy::secondLonger();
        if (r2.isDone()) return Policy::same();
        t2 = std::move(r2.state());
      }
    }
    t1 = std::move(r1.state());
    if (!r1.isYield()) continue;
    for (;;) {
      auto r2 = s2.step(std::move(t2));
      if (r2.isDone()) return Policy::firstLonger();
      t2 = std::move(r2.state());
      if (r2.isYield()) {
        Maybe<typename Policy::Result> decided = Policy::compare(f, r1.element(), r2.element());
        if (decided) return *decided;
        break;
      }
    }
  }
}

template <class M, class Policy, class Str1, class Str2, class F>
MValue<M, typename Policy::Result> compareStreams(const F& f, const Str1& s1, const Str2& s2) {
  if constexpr (M::direct && std::is_move_assignable_v<StateOf<Str1>> && std::is_move_assignable_v<StateOf<Str2>>) {
    return detail::compareDirect<Policy>(f, s1, s2);
  } else {
    using Body = CompareBody<M, Str1, Str2, F, Policy>;
    return detail::loop<M, typename Policy::Result>(typename Body::X{s1.init, s2.init, std::nullopt, false}, Body{s1, s2, f});
  }
}

}  // namespace detail

// The right fold over handles: end() at the end of the stream, g(x, r) for
// each element x and the fold r of the rest, from the last element back. A
// direct or short-circuiting monad pulls every element first and then folds
// in a loop; another monad binds the fold of the rest before g, one pending
// continuation per element.
template <class M, class R, class Str, class G, class End>
MValue<M, R> foldrHandles(const Str& s, G g, End end) {
  if constexpr (M::direct) {
    auto xs = detail::collect(s);
    R r = end();
    for (auto i = xs.size(); i-- > 0;) r = g(std::move(xs[i]), std::move(r));
    return r;
  } else if constexpr (Control::Monad::ShortCircuitMonad<M>) {
    // Nothing runs after a stop: pulling every element first and then
    // folding from the last runs what the bound continuations would, in the
    // same order, as two loops.
    auto pulled = detail::collect(s);
    if (M::stopped(pulled)) return M::template stopAs<R>(std::move(pulled));
    std::vector<ElemOf<Str>> xs = M::result(std::move(pulled));
    MValue<M, R> r = end();
    for (auto i = xs.size(); i-- > 0;) {
      if (M::stopped(r)) break;
      r = g(std::move(xs[i]), M::result(std::move(r)));
    }
    return r;
  } else {
    auto rec = std::make_shared<const detail::FoldrRec<M, R, Str, G, End>>(s, std::move(g), std::move(end));
    return rec->go(s.init);
  }
}

// The first element; "empty stream" (line 256) when there is none.
template <class M, class H, class S, class St>
MValue<M, H> head(const Stream<M, H, S, St>& s) {
  return detail::pull<M, H>(
      s, Unit{}, [](auto ctl, Unit, H x, S) { return ctl.finish(std::move(x)); },
      [](auto ctl, Unit) -> detail::TurnOf<M, decltype(ctl)> { detail::raiseEmpty(256, "head"); });
}

// The last element, after pulling them all; "empty stream" (line 271).
template <class M, class H, class S, class St>
MValue<M, H> last(const Stream<M, H, S, St>& s) {
  return detail::pull<M, H>(
      s, Maybe<H>{}, [](auto ctl, Maybe<H>, H x, S next) { return ctl.more(std::move(next), std::move(x)); },
      [](auto ctl, Maybe<H> held) -> detail::TurnOf<M, decltype(ctl)> {
        if (!held) detail::raiseEmpty(271, "last");
        return ctl.finish(std::move(*held));
      });
}

// The element at position i; "negative index" (line 285) before any step,
// "empty stream" (line 296) when the stream is shorter.
template <class M, class H, class S, class St>
MValue<M, H> opBangBang(const Stream<M, H, S, St>& s, Int i) {
  if (i < 0) detail::raiseNegativeIndex(285, "!!");
  return detail::pull<M, H>(
      s, i,
      [](auto ctl, Int k, H x, S next) {
        if (k == 0) return ctl.finish(std::move(x));
        return ctl.more(std::move(next), k - 1);
      },
      [](auto ctl, Int) -> detail::TurnOf<M, decltype(ctl)> { detail::raiseEmpty(296, "!!"); });
}

// The element at position i, if there is one; a negative i matches nothing.
template <class M, class H, class S, class St>
MValue<M, std::optional<H>> opBangQuery(const Stream<M, H, S, St>& s, Int i) {
  return detail::toOptional<M>(detail::pull<M, Maybe<H>>(
      s, i,
      [](auto ctl, Int k, H x, S next) {
        if (k == 0) return ctl.finish(Maybe<H>(std::move(x)));
        return ctl.more(std::move(next), Data::Int::wrappingSub(k, Int{1}));
      },
      [](auto ctl, Int) { return ctl.finish(std::nullopt); }));
}

template <class M, class H, class S, class St>
MValue<M, bool> null(const Stream<M, H, S, St>& s) {
  return detail::pull<M, bool>(
      s, Unit{}, [](auto ctl, Unit, H, S) { return ctl.finish(false); }, [](auto ctl, Unit) { return ctl.finish(true); });
}

// True when both streams yield equally many elements and eq holds pairwise.
template <class M, class F, class H1, class S1, class St1, class H2, class S2, class St2>
MValue<M, bool> eqBy(F eq, const Stream<M, H1, S1, St1>& s1, const Stream<M, H2, S2, St2>& s2) {
  return detail::compareStreams<M, detail::EqPolicy>(eq, s1, s2);
}

// The lexicographic ordering of the two streams under cmp.
template <class M, class F, class H1, class S1, class St1, class H2, class S2, class St2>
MValue<M, Ordering> cmpBy(F cmp, const Stream<M, H1, S1, St1>& s1, const Stream<M, H2, S2, St2>& s2) {
  return detail::compareStreams<M, detail::CmpPolicy>(cmp, s1, s2);
}

template <class M, class A, class H, class S, class St>
MValue<M, bool> elem(const A& x, const Stream<M, H, S, St>& s) {
  return detail::pull<M, bool>(
      s, Unit{},
      [x = detail::held<M>(x)](auto ctl, Unit, H y, S next) {
        if (Data::Eq::opEqualEqual<ValueOf<H>>(detail::unwrap(x), Util::force(y))) return ctl.finish(true);
        return ctl.more(std::move(next), Unit{});
      },
      [](auto ctl, Unit) { return ctl.finish(false); });
}

template <class M, class A, class H, class S, class St>
MValue<M, bool> notElem(const A& x, const Stream<M, H, S, St>& s) {
  return M::bind(Monadic::elem<M>(x, s), [](bool b) { return M::pure(!b); });
}

// The first element for which the action f x yields true.
template <class M, class F, class H, class S, class St>
MValue<M, std::optional<H>> findM(F f, const Stream<M, H, S, St>& s) {
  return detail::toOptional<M>(detail::pull<M, Maybe<H>>(
      s, Unit{},
      [f = detail::held<M>(f)](auto ctl, Unit, H x, S next) {
        auto test = detail::unwrap(f)(Util::force(x));
        return M::bind(std::move(test), [ctl, x = std::move(x), next = std::move(next)](bool b) mutable {
          if (b) return ctl.finish(Maybe<H>(detail::pass<M>(x)));
          return ctl.more(detail::pass<M>(next), Unit{});
        });
      },
      [](auto ctl, Unit) { return ctl.finish(std::nullopt); }));
}

template <class M, class F, class H, class S, class St>
MValue<M, std::optional<H>> find(F f, const Stream<M, H, S, St>& s) {
  return detail::toOptional<M>(detail::pull<M, Maybe<H>>(
      s, Unit{},
      [f = detail::held<M>(f)](auto ctl, Unit, H x, S next) {
        if (detail::unwrap(f)(Util::force(x))) return ctl.finish(Maybe<H>(std::move(x)));
        return ctl.more(std::move(next), Unit{});
      },
      [](auto ctl, Unit) { return ctl.finish(std::nullopt); }));
}

// The position of the first element for which the action f x yields true.
template <class M, class F, class H, class S, class St>
MValue<M, std::optional<Int>> findIndexM(F f, const Stream<M, H, S, St>& s) {
  return detail::toOptional<M>(detail::pull<M, Maybe<Int>>(
      s, Int{0},
      [f = detail::held<M>(f)](auto ctl, Int p, H x, S next) {
        return M::bind(detail::unwrap(f)(Util::force(x)), [ctl, p, next = std::move(next)](bool b) mutable {
          if (b) return ctl.finish(Maybe<Int>(p));
          return ctl.more(detail::pass<M>(next), p + 1);
        });
      },
      [](auto ctl, Int) { return ctl.finish(std::nullopt); }));
}

template <class M, class F, class H, class S, class St>
MValue<M, std::optional<Int>> findIndex(F f, const Stream<M, H, S, St>& s) {
  return detail::toOptional<M>(detail::pull<M, Maybe<Int>>(
      s, Int{0},
      [f = detail::held<M>(f)](auto ctl, Int p, H x, S next) {
        if (detail::unwrap(f)(Util::force(x))) return ctl.finish(Maybe<Int>(p));
        return ctl.more(std::move(next), p + 1);
      },
      [](auto ctl, Int) { return ctl.finish(std::nullopt); }));
}

// The left fold with the action f a x, accumulator first.
template <class M, class F, class A, class H, class S, class St>
MValue<M, A> foldlM(F f, A z, const Stream<M, H, S, St>& s) {
  return detail::pull<M, A>(
      s, std::move(z),
      [f = detail::held<M>(f)](auto ctl, A a, H x, S next) {
        return M::bind(detail::unwrap(f)(std::move(a), Util::force(x)), [ctl, next = std::move(next)](A a2) mutable {
          return ctl.more(detail::pass<M>(next), std::move(a2));
        });
      },
      [](auto ctl, A a) { return ctl.finish(std::move(a)); });
}

template <class M, class F, class A, class H, class S, class St>
MValue<M, A> foldM(F f, A z, const Stream<M, H, S, St>& s) {
  return Monadic::foldlM<M>(std::move(f), std::move(z), s);
}

// The strict left fold with an action: in C++ the accumulator is a value, so
// it is evaluated before each pull as it is.
template <class M, class F, class A, class H, class S, class St>
MValue<M, A> foldlMPrime(F f, A z, const Stream<M, H, S, St>& s) {
  return Monadic::foldlM<M>(std::move(f), std::move(z), s);
}

template <class M, class F, class A, class H, class S, class St>
MValue<M, A> foldMPrime(F f, A z, const Stream<M, H, S, St>& s) {
  return Monadic::foldlM<M>(std::move(f), std::move(z), s);
}

// The strict left fold: f a x is computed before the next pull.
template <class M, class F, class A, class H, class S, class St>
MValue<M, A> foldlPrime(F f, A z, const Stream<M, H, S, St>& s) {
  return detail::pull<M, A>(
      s, std::move(z),
      [f = detail::held<M>(f)](auto ctl, A a, H x, S next) {
#if defined(__clang__)
        // A computed integer element is made whole before it meets the
        // accumulator: otherwise Clang re-associates a + (g x + c) into
        // (a + g x) + c, lengthening the accumulator's chain by the
        // constant on every element. (GCC's fold over a map slows down
        // with it; plain elements have nothing to re-associate; over turns
        // that never skip, Clang folds the constant into its induction
        // variables, and the barrier would only stand in the way.)
        if constexpr (M::direct && Util::isThunk<H> && std::is_integral_v<ValueOf<H>> &&
                      !detail::skipless<St>) {
          ValueOf<H> v = Util::force(x);
          asm("" : "+r"(v));
          return ctl.more(std::move(next), detail::unwrap(f)(std::move(a), std::move(v)));
        }
#endif
        return ctl.more(std::move(next), detail::unwrap(f)(std::move(a), Util::force(x)));
      },
      [](auto ctl, A a) { return ctl.finish(std::move(a)); });
}

// The lazy left fold: a deferred chain of applications of f, computed when
// the result is demanded.
template <class M, class F, class A, class H, class S, class St>
MValue<M, Util::Deferred<A>> foldl(F f, A z, const Stream<M, H, S, St>& s) {
  using D = Util::Deferred<A>;
  return detail::pull<M, D>(
      s, D(std::move(z)),
      [f = detail::held<M>(f)](auto ctl, D a, H x, S next) {
        return ctl.more(std::move(next),
                        D::delay([f = F(detail::unwrap(f)), a = std::move(a), x = std::move(x)] { return f(a.force(), Util::force(x)); }));
      },
      [](auto ctl, D a) { return ctl.finish(std::move(a)); });
}

// The number of elements; elements are never evaluated.
template <class M, class H, class S, class St>
MValue<M, Int> length(const Stream<M, H, S, St>& s) {
  return detail::pull<M, Int>(
      s, Int{0}, [](auto ctl, Int n, H, S next) { return ctl.more(std::move(next), n + 1); },
      [](auto ctl, Int n) { return ctl.finish(n); });
}

namespace detail {

// The folds seeded with the first element: the action f a x from the second
// element on; "empty stream" at the given line when there is no element.
template <class M, class F, class H, class S, class St>
MValue<M, ValueOf<H>> foldl1With(F f, const Stream<M, H, S, St>& s, Int line, const char* location) {
  using A = ValueOf<H>;
  return detail::pull<M, A>(
      s, Maybe<A>{},
      [f = held<M>(f)](auto ctl, Maybe<A> a, H x, S next) {
        if (!a) return ctl.more(std::move(next), Maybe<A>(Util::force(x)));
        return M::bind(detail::unwrap(f)(std::move(*a), Util::force(x)), [ctl, next = std::move(next)](A a2) mutable {
          return ctl.more(detail::pass<M>(next), Maybe<A>(std::move(a2)));
        });
      },
      [line, location](auto ctl, Maybe<A> a) -> TurnOf<M, decltype(ctl)> {
        if (!a) raiseEmpty(line, location);
        return ctl.finish(std::move(*a));
      });
}

}  // namespace detail

template <class M, class F, class H, class S, class St>
MValue<M, ValueOf<H>> foldl1M(F f, const Stream<M, H, S, St>& s) {
  return detail::foldl1With(std::move(f), s, 929, "foldl1M");
}

template <class M, class F, class H, class S, class St>
MValue<M, ValueOf<H>> fold1M(F f, const Stream<M, H, S, St>& s) {
  return detail::foldl1With(std::move(f), s, 929, "foldl1M");
}

template <class M, class F, class H, class S, class St>
MValue<M, ValueOf<H>> foldl1MPrime(F f, const Stream<M, H, S, St>& s) {
  return detail::foldl1With(std::move(f), s, 977, "foldl1M'");
}

template <class M, class F, class H, class S, class St>
MValue<M, ValueOf<H>> fold1MPrime(F f, const Stream<M, H, S, St>& s) {
  return detail::foldl1With(std::move(f), s, 977, "foldl1M'");
}

// The strict fold seeded with the first element.
template <class M, class F, class H, class S, class St>
MValue<M, ValueOf<H>> foldl1Prime(F f, const Stream<M, H, S, St>& s) {
  using A = ValueOf<H>;
  return detail::pull<M, A>(
      s, Maybe<A>{},
      [f = detail::held<M>(f)](auto ctl, Maybe<A> a, H x, S next) {
        if (!a) return ctl.more(std::move(next), Maybe<A>(Util::force(x)));
        return ctl.more(std::move(next), Maybe<A>(detail::unwrap(f)(std::move(*a), Util::force(x))));
      },
      [](auto ctl, Maybe<A> a) -> detail::TurnOf<M, decltype(ctl)> {
        if (!a) detail::raiseEmpty(977, "foldl1M'");
        return ctl.finish(std::move(*a));
      });
}

// The lazy fold seeded with the first element, deferred as `foldl`.
template <class M, class F, class H, class S, class St>
MValue<M, Util::Deferred<ValueOf<H>>> foldl1(F f, const Stream<M, H, S, St>& s) {
  using D = Util::Deferred<ValueOf<H>>;
  return detail::pull<M, D>(
      s, Maybe<D>{},
      [f = detail::held<M>(f)](auto ctl, Maybe<D> a, H x, S next) {
        if (!a) return ctl.more(std::move(next), Maybe<D>(Util::toDeferred(std::move(x))));
        return ctl.more(std::move(next), Maybe<D>(D::delay([f = F(detail::unwrap(f)), a = std::move(*a), x = std::move(x)] {
                          return f(a.force(), Util::force(x));
                        })));
      },
      [](auto ctl, Maybe<D> a) -> detail::TurnOf<M, decltype(ctl)> {
        if (!a) detail::raiseEmpty(929, "foldl1M");
        return ctl.finish(std::move(*a));
      });
}

// The right fold with the action f x r, element first.
template <class M, class F, class B, class H, class S, class St>
MValue<M, B> foldrM(F f, B z, const Stream<M, H, S, St>& s) {
  return Monadic::foldrHandles<M, B>(
      s, [f = detail::held<M>(f)](H x, B r) { return detail::unwrap(f)(Util::force(x), std::move(r)); },
      [z = std::move(z)] { return M::pure(z); });
}

// The right fold, deferred: f runs from the last element back when the result
// is demanded.
template <class M, class F, class B, class H, class S, class St>
MValue<M, Util::Deferred<B>> foldr(F f, B z, const Stream<M, H, S, St>& s) {
  using D = Util::Deferred<B>;
  if constexpr (M::direct) {
    return D::delay([f = std::move(f), z = std::move(z), xs = detail::collect(s)] {
      B r = z;
      for (auto i = xs.size(); i-- > 0;) r = f(Util::force(xs[i]), std::move(r));
      return r;
    });
  } else {
    return Monadic::foldrHandles<M, D>(
        s,
        [f = std::move(f)](H x, D r) {
          return M::pure(D::delay([f, x = std::move(x), r = std::move(r)] { return f(Util::force(x), r.force()); }));
        },
        [z = std::move(z)] { return M::pure(D(z)); });
  }
}

namespace detail {

// The right folds seeded with the last element: g(x, r) folds an element onto
// the fold of the rest; the last element starts the fold as seed(x).
template <class M, class R, class H, class S, class St, class G, class Seed>
MValue<M, R> foldr1With(const Stream<M, H, S, St>& s, G g, Seed seed) {
  using O = Maybe<R>;
  auto folded = Monadic::foldrHandles<M, O>(
      s,
      [g = std::move(g), seed = std::move(seed)](H x, O r) {
        if (!r) return M::pure(O(seed(std::move(x))));
        return M::bind(g(std::move(x), std::move(*r)), [](R v) { return M::pure(O(std::move(v))); });
      },
      [] { return M::pure(O{}); });
  return M::bind(std::move(folded), [](O r) -> MValue<M, R> {
    if (!r) raiseEmpty(1018, "foldr1M");
    return M::pure(std::move(*r));
  });
}

}  // namespace detail

template <class M, class F, class H, class S, class St>
MValue<M, ValueOf<H>> foldr1M(F f, const Stream<M, H, S, St>& s) {
  using A = ValueOf<H>;
  return detail::foldr1With<M, A>(
      s, [f = std::move(f)](H x, A r) { return f(Util::force(x), std::move(r)); }, [](H x) { return A(Util::force(x)); });
}

template <class M, class F, class H, class S, class St>
MValue<M, Util::Deferred<ValueOf<H>>> foldr1(F f, const Stream<M, H, S, St>& s) {
  using A = ValueOf<H>;
  using D = Util::Deferred<A>;
  if constexpr (M::direct) {
    auto xs = detail::collect(s);
    if (xs.empty()) detail::raiseEmpty(1018, "foldr1M");
    return D::delay([f = std::move(f), xs = std::move(xs)] {
      A r = Util::force(xs.back());
      for (auto i = xs.size() - 1; i-- > 0;) r = f(Util::force(xs[i]), std::move(r));
      return r;
    });
  } else {
    return detail::foldr1With<M, D>(
        s,
        [f = std::move(f)](H x, D r) {
          return M::pure(D::delay([f, x = std::move(x), r = std::move(r)] { return f(Util::force(x), r.force()); }));
        },
        [](H x) { return Util::toDeferred(std::move(x)); });
  }
}

// The elements in order, as their handles, unevaluated.
template <class M, class H, class S, class St>
MValue<M, std::vector<H>> toList(const Stream<M, H, S, St>& s) {
  if constexpr (M::direct) {
    return detail::collect(s);
  } else {
    auto stacked = Monadic::foldrHandles<M, detail::Stack<H>>(
        s, [](H x, detail::Stack<H> rest) { return M::pure(rest.push(std::move(x))); },
        [] { return M::pure(detail::Stack<H>{}); });
    return M::bind(std::move(stacked), [](detail::Stack<H> xs) { return M::pure(xs.toVector()); });
  }
}

// True when no element is false; stops at the first false.
template <class M, class H, class S, class St>
MValue<M, bool> and_(const Stream<M, H, S, St>& s) {
  return detail::pull<M, bool>(
      s, Unit{},
      [](auto ctl, Unit, H b, S next) {
        if (!Util::force(b)) return ctl.finish(false);
        return ctl.more(std::move(next), Unit{});
      },
      [](auto ctl, Unit) { return ctl.finish(true); });
}

// True when some element is true; stops at the first true.
template <class M, class H, class S, class St>
MValue<M, bool> or_(const Stream<M, H, S, St>& s) {
  return detail::pull<M, bool>(
      s, Unit{},
      [](auto ctl, Unit, H b, S next) {
        if (Util::force(b)) return ctl.finish(true);
        return ctl.more(std::move(next), Unit{});
      },
      [](auto ctl, Unit) { return ctl.finish(false); });
}

}  // namespace Data::Raduda::Fusion::Stream::Monadic

}  // namespace tarnik
