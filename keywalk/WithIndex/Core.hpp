#pragma once
// The three indexed interfaces, their defaults and the auxiliary types.
//
// `FunctorWithIndex<F>`, `FoldableWithIndex<F>` and `TraversableWithIndex<F>`
// are specialised on the tag of a type constructor, as `Functor<F>` is; each
// instance names its index type `Index` and gives its operations as static
// functions. The caller's function always takes the index first:
//   imap(f(i, x), t)
//   ifoldMap(f(i, x), t), ifoldMapPrime(f(i, x), t)   the monoid is f's result type
//   ifoldr(f(i, x, Lazy<B> rest), z, t)               lazy right fold
//   ifoldl(f(i, acc, x), z, t), ifoldlPrime(...)     left folds
//   ifoldrPrime(f(i, x, acc), z, t)                   strict right fold, from the last
//   itraverse<Ap>(f(i, x), t)                         applicative Ap named first
// An instance inherits from the defaults base what it leaves out:
//   imap      <- itraverse in the identity monad
//   ifoldMap  <- itraverse in `Const` of the monoid
//   ifoldr    <- the entries listed by ifoldMap, folded lazily
//   ifoldl, ifoldlPrime, ifoldMapPrime <- a loop over the entries that
//                ifoldr lists on demand
//   ifoldrPrime <- the same entries, folded from the last
//   itraverse <- the container's own traversal numbered by `Indexing`
// so an instance that gives `itraverse` needs nothing else. C++ accumulators
// are values: `ifoldl` evaluates each step as `ifoldlPrime` does (as the
// platform's `foldl`), and `ifoldMap` walks every element before combining.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Traversable.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace WithIndex {

using Data::Functor::Applied;
using Data::Functor::Apply;
using Data::Functor::ArgOf;
using Data::Functor::Hole;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
using Data::Functor::TagOf;
using Data::Lazy::Lazy;
using Data::List::Int;
using Data::List::List;
using Data::Unit::Unit;

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "keywalk-0.1.0-3f9c2a7e";

template <class F>
struct FunctorWithIndex;
template <class F>
struct FoldableWithIndex;
template <class F>
struct TraversableWithIndex;

template <class F>
concept IsFunctorWithIndex = requires { typename FunctorWithIndex<F>::Index; };
template <class F>
concept IsFoldableWithIndex = requires { typename FoldableWithIndex<F>::Index; };
template <class F>
concept IsTraversableWithIndex = requires { typename TraversableWithIndex<F>::Index; };

// The type an action of applicative Ap yields.
template <class Ap, class Action>
using ActionResult = Data::Traversable::ActionResult<Ap, Action>;

// ---------------------------------------------------------------------------
// The interfaces' operations on values, dispatched on the value's tag.

template <class Fn, Applied FA>
auto imap(Fn f, const FA& t) {
  return FunctorWithIndex<TagOf<FA>>::imap(std::move(f), t);
}
template <class Fn, Applied FA>
auto ifoldMap(Fn f, const FA& t) {
  return FoldableWithIndex<TagOf<FA>>::ifoldMap(std::move(f), t);
}
template <class Fn, Applied FA>
auto ifoldMapPrime(Fn f, const FA& t) {
  return FoldableWithIndex<TagOf<FA>>::ifoldMapPrime(std::move(f), t);
}
template <class Fn, class B, Applied FA>
B ifoldr(Fn f, B z, const FA& t) {
  return FoldableWithIndex<TagOf<FA>>::ifoldr(std::move(f), std::move(z), t);
}
template <class Fn, class B, Applied FA>
B ifoldl(Fn f, B z, const FA& t) {
  return FoldableWithIndex<TagOf<FA>>::ifoldl(std::move(f), std::move(z), t);
}
template <class Fn, class B, Applied FA>
B ifoldrPrime(Fn f, B z, const FA& t) {
  return FoldableWithIndex<TagOf<FA>>::ifoldrPrime(std::move(f), std::move(z), t);
}
template <class Fn, class B, Applied FA>
B ifoldlPrime(Fn f, B z, const FA& t) {
  return FoldableWithIndex<TagOf<FA>>::ifoldlPrime(std::move(f), std::move(z), t);
}
template <class Ap, class Fn, Applied FA>
auto itraverse(Fn f, const FA& t) {
  return TraversableWithIndex<TagOf<FA>>::template itraverse<Ap>(std::move(f), t);
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <class Fn, StdVector FA>
NoTag<FA> imap(Fn f, const FA& t);
template <class Fn, StdVector FA>
NoTag<FA> ifoldMap(Fn f, const FA& t);
template <class Fn, StdVector FA>
NoTag<FA> ifoldMapPrime(Fn f, const FA& t);
template <class Fn, class B, StdVector FA>
NoTag<FA> ifoldr(Fn f, B z, const FA& t);
template <class Fn, class B, StdVector FA>
NoTag<FA> ifoldl(Fn f, B z, const FA& t);
template <class Fn, class B, StdVector FA>
NoTag<FA> ifoldrPrime(Fn f, B z, const FA& t);
template <class Fn, class B, StdVector FA>
NoTag<FA> ifoldlPrime(Fn f, B z, const FA& t);
template <class Ap, class Fn, StdVector FA>
NoTag<FA> itraverse(Fn f, const FA& t);

// ---------------------------------------------------------------------------
// Small helpers.

// The unit value; x is never looked at.
template <class A>
constexpr Unit skip(const A&) noexcept {
  return {};
}
template <class A>
constexpr Unit skip(const Lazy<A>&) noexcept {
  return {};
}

// f applied to the pair's two components. The pair is a value in C++, so
// it is evaluated before the call.
template <class Fn, class A, class B>
auto uncurryPrime(Fn&& f, const std::pair<A, B>& p) {
  return std::forward<Fn>(f)(p.first, p.second);
}

// The result type of f(i, x) for index I and element A.
template <class Fn, class I, class A>
using ResultOf = std::decay_t<std::invoke_result_t<Fn&, const I&, const A&>>;

// The entries (index, element) of t, whose elements are of type A, in the
// order of its `ifoldr`, as a lazy list: each cell is made when it is read,
// so an endless container lists its first entries and a walk holding the
// only handle runs in constant memory.
template <class F, class A, class FA>
auto indexedEntriesOf(const FA& t) {
  using Rec = FoldableWithIndex<F>;
  using E = std::pair<typename Rec::Index, A>;
  return Rec::ifoldr(
      [](const auto& i, const auto& x, Lazy<List<E>> rest) {
        return Data::List::consList(Lazy<E>(E(i, x)), List<E>::delay([rest = std::move(rest)] { return rest.force(); }));
      },
      List<E>(), t);
}
template <class F, class FA>
auto indexedEntries(const FA& t) {
  return WithIndex::indexedEntriesOf<F, ArgOf<FA>>(t);
}

// ---------------------------------------------------------------------------
// Folds over listed entries.

// The folds of a container whose entries (index, element) Wrapper::entries(t)
// lists lazily, in order: `ifoldMap` combines f's values from the right,
// ending with mempty; the right fold is lazy, the others are loops.
template <class Wrapper>
struct EntryFolds {
  template <class Fn, class T>
  static auto ifoldMap(Fn f, const T& t) {
    using E = typename decltype(Wrapper::entries(t))::value_type;
    using M = std::decay_t<std::invoke_result_t<Fn&, const typename E::first_type&, const typename E::second_type&>>;
    std::vector<M> parts;
    for (const E& e : Wrapper::entries(t)) parts.push_back(f(e.first, e.second));
    return Data::Monoid::Monoid<M>::mconcat(parts);
  }
  template <class Fn, class T>
  static auto ifoldMapPrime(Fn f, const T& t) {
    using E = typename decltype(Wrapper::entries(t))::value_type;
    using M = std::decay_t<std::invoke_result_t<Fn&, const typename E::first_type&, const typename E::second_type&>>;
    using Mo = Data::Monoid::Monoid<M>;
    M acc = Mo::mempty();
    for (const E& e : Wrapper::entries(t)) acc = Mo::mappend(acc, f(e.first, e.second));
    return acc;
  }
  template <class Fn, class B, class T>
  static B ifoldr(Fn f, B z, const T& t) {
    using E = typename decltype(Wrapper::entries(t))::value_type;
    return Data::List::foldr(
        [f = std::move(f)](const E& e, Lazy<B> rest) { return f(e.first, e.second, std::move(rest)); }, std::move(z),
        Wrapper::entries(t));
  }
  template <class Fn, class B, class T>
  static B ifoldl(Fn f, B z, const T& t) {
    for (const auto& e : Wrapper::entries(t)) z = f(e.first, std::move(z), e.second);
    return z;
  }
  template <class Fn, class B, class T>
  static B ifoldlPrime(Fn f, B z, const T& t) {
    return ifoldl(std::move(f), std::move(z), t);
  }
  template <class Fn, class B, class T>
  static B ifoldrPrime(Fn f, B z, const T& t) {
    auto es = Data::List::toVector(Wrapper::entries(t));
    for (auto it = es.rbegin(); it != es.rend(); ++it) z = f(it->first, it->second, std::move(z));
    return z;
  }
};

// ---------------------------------------------------------------------------
// `Indexing`: numbers the elements of a traversal in order.

template <class G, class A = Hole>
struct Indexing {
  using tag = Indexing<G>;
  using arg = A;
  // From the next free index, the index after this action and the action.
  std::function<std::pair<Int, Apply<G, A>>(Int)> runIndexing;
};

template <class G>
struct Indexing<G, Hole> {
  template <class A>
  using apply = Indexing<G, A>;
};

template <class G, class A>
std::pair<Int, Apply<G, A>> runIndexing(const Indexing<G, A>& x, Int n) {
  return x.runIndexing(n);
}

// ---------------------------------------------------------------------------
// `Traversed` and `Sequenced`: actions combined as a monoid, by `*>` and `>>`.
// The neutral action yields a deferred value that raises "Traversed: value
// used" (or "Sequenced: ...") only when demanded, so `mempty` exists for
// actions yielding a `Lazy`.

template <class A, class G>
struct Traversed {
  Apply<G, A> getTraversed;
};
template <class A, class G>
struct Sequenced {
  Apply<G, A> getSequenced;
};

template <class A, class G>
const Apply<G, A>& getTraversed(const Traversed<A, G>& x) {
  return x.getTraversed;
}
template <class A, class G>
const Apply<G, A>& getSequenced(const Sequenced<A, G>& x) {
  return x.getSequenced;
}

// The raisers of the two neutral values' errors.
[[noreturn]] void throwTraversedValueUsed();
[[noreturn]] void throwSequencedValueUsed();

// The deferred value of `mempty` of each wrapper: made once per type.
template <class A>
const Lazy<A>& traversedValue() {
  static const Lazy<A> v = Lazy<A>::delay([]() -> A { throwTraversedValueUsed(); });
  return v;
}
template <class A>
const Lazy<A>& sequencedValue() {
  static const Lazy<A> v = Lazy<A>::delay([]() -> A { throwSequencedValueUsed(); });
  return v;
}

template <class T>
inline constexpr bool isLazy = false;
template <class T>
inline constexpr bool isLazy<Lazy<T>> = true;

// ---------------------------------------------------------------------------
// Defaults.

// `itraverse` of record F in the identity monad: a map.
template <class F, class Fn, class FA>
auto imapDefault(Fn f, const FA& t) {
  return TraversableWithIndex<F>::template itraverse<Control::Monad::Identity>(std::move(f), t);
}

// `itraverse` of record F in `Const` of f's monoid.
template <class F, class Fn, class FA>
auto ifoldMapDefault(Fn f, const FA& t) {
  using M = ResultOf<Fn, typename TraversableWithIndex<F>::Index, ArgOf<FA>>;
  using C = Data::Functor::Const::Const<M>;
  return TraversableWithIndex<F>::template itraverse<C>(
             [&f](const auto& i, const auto& x) { return Data::Functor::Const::Const<M, Unit>{f(i, x)}; }, t)
      .getConst;
}

template <class F>
struct FunctorWithIndexDefaults {
  template <class Fn, class FA>
  static auto imap(Fn f, const FA& t) {
    return WithIndex::imapDefault<F>(std::move(f), t);
  }
};

// The entries of record F's own lazy right fold.
template <class F>
struct ListedByIfoldr {
  template <class FA>
  static auto entries(const FA& t) {
    return WithIndex::indexedEntries<F>(t);
  }
};

template <class F>
struct FoldableWithIndexDefaults : EntryFolds<ListedByIfoldr<F>> {
  template <class Fn, class FA>
  static auto ifoldMap(Fn f, const FA& t) {
    return WithIndex::ifoldMapDefault<F>(std::move(f), t);
  }
  // The entries ifoldMap lists, folded lazily from the right.
  template <class Fn, class B, class FA>
  static B ifoldr(Fn f, B z, const FA& t) {
    using E = std::pair<typename FoldableWithIndex<F>::Index, ArgOf<FA>>;
    List<E> entries =
        FoldableWithIndex<F>::ifoldMap([](const auto& i, const auto& x) { return Data::List::singleton(E(i, x)); }, t);
    return Data::List::foldr(
        [f = std::move(f)](const E& e, Lazy<B> rest) { return f(e.first, e.second, std::move(rest)); }, std::move(z),
        std::move(entries));
  }
};

template <class F>
struct TraversableWithIndexDefaults {
  // The container's own traversal in `Indexing` over Ap: element k (in
  // traversal order) gets the index k.
  template <class Ap, class Fn, class FA>
  static auto itraverse(Fn f, const FA& t) {
    using A = ArgOf<FA>;
    using Act = std::invoke_result_t<Fn&, const Int&, const A&>;
    using B = ActionResult<Ap, Act>;
    auto numbered = Data::Traversable::Traversable<F>::template traverse<Indexing<Ap>>(
        [f = std::move(f)](const A& x) {
          return Indexing<Ap, B>{[f, x](Int n) { return std::pair<Int, Act>(n + 1, f(n, x)); }};
        },
        t);
    return std::move(numbered.runIndexing(0).second);
  }
};

// ---------------------------------------------------------------------------
// Lists from a first index.

// f(k, x0), f(k + 1, x1), ... as a lazy list: each element deferred, each
// cell made when it is read.
template <class Fn, class A>
auto imapListFrom(Fn f, Int k, List<A> xs) -> List<ResultOf<Fn, Int, A>> {
  using B = ResultOf<Fn, Int, A>;
  return Data::List::lazyList<B>([f = std::move(f), k, xs = std::move(xs)]() mutable -> typename List<B>::Node {
    typename List<A>::Node c = std::move(xs).consume();
    if (!c) return {};
    Lazy<B> y = Lazy<B>::delay([f, k, x = std::move(c->head)] { return B(f(k, x.force())); });
    return Data::List::consNode(std::move(y), WithIndex::imapListFrom(std::move(f), k + 1, std::move(c->tail)));
  });
}

// The list of results of f(k, x0), f(k + 1, x1), ... in applicative Ap,
// effects from the first element to the last. In the identity monads it is
// the lazy indexed map.
template <class Ap, class Fn, class A>
auto itraverseListOff(Int k, Fn f, const List<A>& xs) {
  if constexpr (std::is_same_v<Ap, Control::Monad::Identity>) {
    return WithIndex::imapListFrom(std::move(f), k, xs);
  } else if constexpr (std::is_same_v<Ap, Data::Functor::Identity::Identity<>>) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const Int&, const A&>>;
    return Data::Functor::Identity::Identity<List<B>>{
        WithIndex::imapListFrom([f = std::move(f)](Int i, const A& x) { return f(i, x).runIdentity; }, k, xs)};
  } else {
    using E = std::pair<Int, A>;
    return Data::Traversable::Traversable<List<>>::template traverse<Ap>(
        [f = std::move(f)](const E& e) { return f(e.first, e.second); },
        WithIndex::imapListFrom([](Int i, const A& x) { return E(i, x); }, k, xs));
  }
}

// f(i, x) over every (index, element) entry of an indexed copy of t, in t's
// own traversal: for containers whose traversal visits in index order.
template <class Ap, class F, class Fn, class TI>
auto traverseEntries(Fn f, const TI& indexed) {
  return Data::Traversable::Traversable<F>::template traverse<Ap>(
      [f = std::move(f)](const auto& e) { return f(e.first, e.second); }, indexed);
}

}  // namespace WithIndex

// ---------------------------------------------------------------------------
// Instances of the platform's interfaces for the auxiliary types.

namespace Data::Functor {

template <class G>
struct Functor<WithIndex::Indexing<G>> : FunctorDefaults<WithIndex::Indexing<G>> {
  template <class Fn, class A>
  static auto fmap(Fn h, const WithIndex::Indexing<G, A>& x) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    return WithIndex::Indexing<G, B>{[h = std::move(h), x](WithIndex::Int n) {
      auto [p, y] = x.runIndexing(n);
      return std::pair<WithIndex::Int, Apply<G, B>>(p, Functor<G>::fmap(h, std::move(y)));
    }};
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

// `pure` consumes no index; a combination runs its first action, then, unless
// a short-circuiting G stopped there, its second from the index the first left
// (on a fresh stack when this one runs low, so a long traversal nests safely).
template <class G>
struct Applicative<WithIndex::Indexing<G>> : ApplicativeDefaults<WithIndex::Indexing<G>> {
  template <class A>
  static auto pure(A&& a) {
    using T = std::decay_t<A>;
    return WithIndex::Indexing<G, T>{[a = T(std::forward<A>(a))](WithIndex::Int n) {
      return std::pair<WithIndex::Int, Apply<G, T>>(n, Applicative<G>::pure(a));
    }};
  }
  template <class Fn, class A, class B>
  static auto liftA2(Fn h, const WithIndex::Indexing<G, A>& x, const WithIndex::Indexing<G, B>& y) {
    using C = std::decay_t<std::invoke_result_t<Fn&, const A&, const B&>>;
    return WithIndex::Indexing<G, C>{[h = std::move(h), x, y](WithIndex::Int n) {
      auto first = x.runIndexing(n);
      WithIndex::Int end = first.first;
      Apply<G, C> both = Control::Monad::liftA2Then<G>(h, std::move(first.second), [&y, &end] {
        auto second = Data::Lazy::withStackRoom([&y, p = end] { return y.runIndexing(p); });
        end = second.first;
        return std::move(second.second);
      });
      return std::pair<WithIndex::Int, Apply<G, C>>(end, std::move(both));
    }};
  }
};

}  // namespace Control::Applicative

namespace Data::Semigroup {

template <class A, class G>
struct Semigroup<WithIndex::Traversed<A, G>> : SemigroupDefaults<WithIndex::Traversed<A, G>> {
  static WithIndex::Traversed<A, G> opLessGreater(const WithIndex::Traversed<A, G>& x,
                                                  const WithIndex::Traversed<A, G>& y) {
    return {Control::Applicative::Applicative<G>::opStarGreater(x.getTraversed, y.getTraversed)};
  }
};
template <class A, class G>
struct Semigroup<WithIndex::Sequenced<A, G>> : SemigroupDefaults<WithIndex::Sequenced<A, G>> {
  static WithIndex::Sequenced<A, G> opLessGreater(const WithIndex::Sequenced<A, G>& x,
                                                  const WithIndex::Sequenced<A, G>& y) {
    return {Control::Monad::Monad<G>::opGreaterGreater(x.getSequenced, y.getSequenced)};
  }
};

}  // namespace Data::Semigroup

namespace Data::Monoid {

template <class A, class G>
  requires WithIndex::isLazy<A>
struct Monoid<WithIndex::Traversed<A, G>> : MonoidDefaults<WithIndex::Traversed<A, G>> {
  static WithIndex::Traversed<A, G> mempty() {
    return {Control::Applicative::Applicative<G>::pure(WithIndex::traversedValue<typename A::value_type>())};
  }
};
template <class A, class G>
  requires WithIndex::isLazy<A>
struct Monoid<WithIndex::Sequenced<A, G>> : MonoidDefaults<WithIndex::Sequenced<A, G>> {
  static WithIndex::Sequenced<A, G> mempty() {
    return {G::pure(WithIndex::sequencedValue<typename A::value_type>())};
  }
};

}  // namespace Data::Monoid

}  // namespace tarnik
