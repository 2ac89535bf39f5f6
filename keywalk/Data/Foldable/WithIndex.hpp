#pragma once
// Operations every container with an indexed fold gets: queries, effectful
// loops that drop their results, monadic folds and conversions. Each is a
// thin layer over one operation of the container's `FoldableWithIndex`
// instance, so its order is that operation's.
//
// The queries (`iany`, `iall`, `inone`, `ifind`) walk the entries that the
// lazy right fold lists on demand, in a loop, and stop at the first element
// that decides them, also on an endless list.
// The loops (`itraverse_`, `imapM_`) run in a monad as the monad helpers run
// a list; in another applicative `itraverse_` combines the actions as the
// monoid `Traversed` and drops the combined value unread, so the neutral
// action's error value is never raised.

#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Foldable.hpp>
#include <WithIndex.hpp>

namespace tarnik {

namespace Data::Foldable::WithIndex {

using ::tarnik::WithIndex::FoldableWithIndex;
using ::tarnik::WithIndex::ifoldl;
using ::tarnik::WithIndex::ifoldlPrime;
using ::tarnik::WithIndex::ifoldMap;
using ::tarnik::WithIndex::ifoldMapPrime;
using ::tarnik::WithIndex::ifoldr;
using ::tarnik::WithIndex::ifoldrPrime;
using ::tarnik::WithIndex::IsFoldableWithIndex;
using Data::Functor::Applied;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
using Data::Functor::TagOf;
using Data::Lazy::Lazy;
using Data::Unit::Unit;

template <Applied FA>
using IndexOf = typename FoldableWithIndex<TagOf<FA>>::Index;

// The (index, element) pairs in order, as a lazy list.
template <Applied FA>
auto itoList(const FA& t) {
  return ::tarnik::WithIndex::indexedEntries<TagOf<FA>>(t);
}

// Whether p(i, x) holds for some element; stops at the first that does.
template <class P, Applied FA>
bool iany(P p, const FA& t) {
  for (const auto& e : WithIndex::itoList(t))
    if (p(e.first, e.second)) return true;
  return false;
}
// Whether p(i, x) holds for every element; stops at the first that does not.
template <class P, Applied FA>
bool iall(P p, const FA& t) {
  return !WithIndex::iany([&p](const auto& i, const auto& x) { return !p(i, x); }, t);
}
template <class P, Applied FA>
bool inone(P p, const FA& t) {
  return !WithIndex::iany(std::move(p), t);
}
// Whether p(x) holds for no element (the plain fold, no index).
template <class P, Applied FA>
bool none(P p, const FA& t) {
  return !Data::Foldable::any(std::move(p), t);
}

// The first (index, element) for which p holds.
template <class P, Applied FA>
auto ifind(P p, const FA& t) -> std::optional<typename decltype(WithIndex::itoList(t))::value_type> {
  for (const auto& e : WithIndex::itoList(t))
    if (p(e.first, e.second)) return e;
  return std::nullopt;
}

// Runs f(i, x) on every element in applicative Ap, in the order of
// `ifoldMap`, and yields unit. In a monad the entries run as the monad
// helpers run a list: a failure ends the loop before the next action is made.
template <class Ap, class Fn, Applied FA>
auto itraverse_(Fn f, const FA& t) {
  if constexpr (Control::Monad::MonadTag<Ap>) {
    return Control::Monad::mapM_<Ap>([f = std::move(f)](const auto& e) mutable { return f(e.first, e.second); }, WithIndex::itoList(t));
  } else {
    using T = ::tarnik::WithIndex::Traversed<Lazy<Unit>, Ap>;
    const Lazy<Unit> done(Unit{});
    T all = ::tarnik::WithIndex::ifoldMap(
        [&f, &done](const auto& i, const auto& x) { return T{Data::Functor::Functor<Ap>::opLessDollar(done, f(i, x))}; },
        t);
    return Data::Functor::Functor<Ap>::opLessDollar(Unit{}, std::move(all.getTraversed));
  }
}
template <class Ap, Applied FA, class Fn>
auto ifor_(const FA& t, Fn f) {
  return WithIndex::itraverse_<Ap>(std::move(f), t);
}

// Runs f(i, x) on every element in monad M, in the order of `ifoldMap`, and
// returns unit.
template <class M, class Fn, Applied FA>
auto imapM_(Fn f, const FA& t) {
  return WithIndex::itraverse_<M>(std::move(f), t);
}
template <class M, Applied FA, class Fn>
auto iforM_(const FA& t, Fn f) {
  return WithIndex::imapM_<M>(std::move(f), t);
}

// The lists (or other monoid values) f gives, joined in order.
template <class Fn, Applied FA>
auto iconcatMap(Fn f, const FA& t) {
  return ::tarnik::WithIndex::ifoldMap(std::move(f), t);
}

// The monadic right fold: f(i, x, acc) from the last element to the first.
template <class M, class Fn, class B, Applied FA>
auto ifoldrM(Fn f, B z, const FA& t) {
  auto es = Data::List::toVector(WithIndex::itoList(t));
  std::vector<typename decltype(es)::value_type> back(es.rbegin(), es.rend());
  return Control::Monad::foldM<M>(
      [f = std::move(f)](const B& acc, const auto& e) { return f(e.first, e.second, acc); }, std::move(z),
      std::move(back));
}
// The monadic left fold: f(i, acc, x) from the first element to the last.
template <class M, class Fn, class B, Applied FA>
auto ifoldlM(Fn f, B z, const FA& t) {
  return Control::Monad::foldM<M>(
      [f = std::move(f)](const B& acc, const auto& e) { return f(e.first, acc, e.second); }, std::move(z),
      WithIndex::itoList(t));
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <StdVector FA>
NoTag<FA> itoList(const FA& t);
template <class P, StdVector FA>
NoTag<FA> iany(P p, const FA& t);
template <class P, StdVector FA>
NoTag<FA> iall(P p, const FA& t);
template <class P, StdVector FA>
NoTag<FA> inone(P p, const FA& t);
template <class P, StdVector FA>
NoTag<FA> none(P p, const FA& t);
template <class P, StdVector FA>
NoTag<FA> ifind(P p, const FA& t);
template <class Ap, class Fn, StdVector FA>
NoTag<FA> itraverse_(Fn f, const FA& t);
template <class Ap, StdVector FA, class Fn>
NoTag<FA> ifor_(const FA& t, Fn f);
template <class M, class Fn, StdVector FA>
NoTag<FA> imapM_(Fn f, const FA& t);
template <class M, StdVector FA, class Fn>
NoTag<FA> iforM_(const FA& t, Fn f);
template <class Fn, StdVector FA>
NoTag<FA> iconcatMap(Fn f, const FA& t);
template <class M, class Fn, class B, StdVector FA>
NoTag<FA> ifoldrM(Fn f, B z, const FA& t);
template <class M, class Fn, class B, StdVector FA>
NoTag<FA> ifoldlM(Fn f, B z, const FA& t);

}  // namespace Data::Foldable::WithIndex

}  // namespace tarnik
