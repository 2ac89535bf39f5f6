#pragma once
// The foldable interface: containers whose elements can be listed in order.
//
// `Foldable<F>` is specialised on the tag of a type constructor. An instance
// gives `toList(t)`: the elements as a lazy `List` (deferred elements, cells
// built as they are read); it inherits the other operations from
// `FoldableDefaults`, in the interface's order: `fold`, `foldMap`,
// `foldMapPrime`, `foldr`, `foldrPrime`, `foldl`, `foldlPrime`, `foldr1`,
// `foldl1`, `toList`, `null`, `length`, `elem`, `maximum`, `minimum`, `sum`,
// `product`. An instance may give any of them itself.
//
// The defaults walk the list as loops. `fold` and `foldMap` combine through
// the elements' (or f's results') monoid: `foldMap` combines
// `f(x1) <> (f(x2) <> (... <> mempty))` grouped to the right, calling f on the
// elements in order; `foldMapPrime` combines `((mempty <> f(x1)) <> f(x2))
// ...` grouped to the left. `foldr` is the lazy right fold: its
// function gets each element and the fold of the rest as a deferred value
// (`f(x, Lazy<B> rest)`), so it may stop early; `foldrPrime` is the strict one
// (`f(x, B acc)`, from the last element to the first). `foldl` and
// `foldlPrime` take `f(acc, x)`; C++ accumulators are values, so both
// evaluate each step. `maximum` and `minimum` keep the first of equal
// elements. `foldr1`, `foldl1`, `maximum` and `minimum` of a container
// without elements raise "foldr1: empty structure" (and so on) with no
// call-stack entry.

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Maybe.hpp>
#include <Data/Monoid.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Data::Foldable {

using Data::Functor::Applied;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
using Data::Functor::TagOf;
using Data::Lazy::Lazy;
using Data::List::Cons;
using Data::List::Int;
using Data::List::List;

namespace detail {
// "<operation>: empty structure", without a call-stack entry.
[[noreturn]] void emptyStructure(const char* operation);
}  // namespace detail

template <class F>
struct Foldable;

namespace detail {
// The element type of container FA of foldable F.
template <class F, class FA>
using ElemOf = typename std::remove_cvref_t<decltype(Foldable<F>::toList(std::declval<const FA&>()))>::value_type;
}  // namespace detail

template <class F>
struct FoldableDefaults {
  template <class FA>
  static auto toListOf(const FA& t) {
    return Foldable<F>::toList(t);
  }

  template <class FA>
  static auto fold(const FA& t) {
    return Foldable<F>::foldMap([](const auto& x) { return x; }, t);
  }
  template <class Fn, class FA>
  static auto foldMap(Fn f, const FA& t) {
    using M = std::decay_t<std::invoke_result_t<Fn&, const detail::ElemOf<F, FA>&>>;
    std::vector<M> parts;
    for (const auto& x : toListOf(t)) parts.push_back(f(x));
    return Data::Monoid::Monoid<M>::mconcat(parts);
  }
  template <class Fn, class FA>
  static auto foldMapPrime(Fn f, const FA& t) {
    using M = std::decay_t<std::invoke_result_t<Fn&, const detail::ElemOf<F, FA>&>>;
    return Data::List::foldlPrime(
        [&f](M acc, const auto& x) { return Data::Monoid::Monoid<M>::mappend(acc, f(x)); },
        Data::Monoid::Monoid<M>::mempty(), toListOf(t));
  }
  template <class Fn, class B, class FA>
  static B foldr(Fn f, B z, const FA& t) {
    return Data::List::foldr(std::move(f), std::move(z), toListOf(t));
  }
  template <class Fn, class B, class FA>
  static B foldrPrime(Fn f, B z, const FA& t) {
    auto xs = Data::List::toVector(toListOf(t));
    for (auto it = xs.rbegin(); it != xs.rend(); ++it) z = f(*it, std::move(z));
    return z;
  }
  template <class Fn, class B, class FA>
  static B foldl(Fn f, B z, const FA& t) {
    return Data::List::foldlPrime(std::move(f), std::move(z), toListOf(t));
  }
  template <class Fn, class B, class FA>
  static B foldlPrime(Fn f, B z, const FA& t) {
    return Data::List::foldlPrime(std::move(f), std::move(z), toListOf(t));
  }
  // f(x1, rest) with rest deferred, as foldr with the last element as start.
  template <class Fn, class FA>
  static auto foldr1(Fn f, const FA& t) {
    auto xs = toListOf(t);
    if (Data::List::null(xs)) detail::emptyStructure("foldr1");
    return Data::List::foldr1(std::move(f), std::move(xs));
  }
  template <class Fn, class FA>
  static auto foldl1(Fn f, const FA& t) {
    auto xs = toListOf(t);
    if (Data::List::null(xs)) detail::emptyStructure("foldl1");
    return Data::List::foldl1(std::move(f), std::move(xs));
  }
  template <class FA>
  static bool null(const FA& t) {
    return Data::List::null(toListOf(t));
  }
  template <class FA>
  static Int length(const FA& t) {
    return Data::List::length(toListOf(t));
  }
  // Whether x equals an element (x the left operand), stopping at the first.
  template <class A, class FA>
  static bool elem(const A& x, const FA& t) {
    return Data::List::elem(x, toListOf(t));
  }
  template <class FA>
  static auto maximum(const FA& t) {
    auto xs = toListOf(t);
    if (Data::List::null(xs)) detail::emptyStructure("maximum");
    return Data::List::maximum(std::move(xs));
  }
  template <class FA>
  static auto minimum(const FA& t) {
    auto xs = toListOf(t);
    if (Data::List::null(xs)) detail::emptyStructure("minimum");
    return Data::List::minimum(std::move(xs));
  }
  // ((0 + x1) + x2) + ..., from the left.
  template <class FA>
  static auto sum(const FA& t) {
    return Data::List::sum(toListOf(t));
  }
  template <class FA>
  static auto product(const FA& t) {
    return Data::List::product(toListOf(t));
  }
};

// The interface's operations on values, dispatched on the value's tag.

template <Applied FA>
auto fold(const FA& t) {
  return Foldable<TagOf<FA>>::fold(t);
}
template <class Fn, Applied FA>
auto foldMap(Fn f, const FA& t) {
  return Foldable<TagOf<FA>>::foldMap(std::move(f), t);
}
template <class Fn, Applied FA>
auto foldMapPrime(Fn f, const FA& t) {
  return Foldable<TagOf<FA>>::foldMapPrime(std::move(f), t);
}
template <Applied FA>
auto toList(const FA& t) {
  return Foldable<TagOf<FA>>::toList(t);
}
template <class Fn, class B, Applied FA>
B foldr(Fn f, B z, const FA& t) {
  return Foldable<TagOf<FA>>::foldr(std::move(f), std::move(z), t);
}
template <class Fn, class B, Applied FA>
B foldrPrime(Fn f, B z, const FA& t) {
  return Foldable<TagOf<FA>>::foldrPrime(std::move(f), std::move(z), t);
}
template <class Fn, class B, Applied FA>
B foldl(Fn f, B z, const FA& t) {
  return Foldable<TagOf<FA>>::foldl(std::move(f), std::move(z), t);
}
template <class Fn, class B, Applied FA>
B foldlPrime(Fn f, B z, const FA& t) {
  return Foldable<TagOf<FA>>::foldlPrime(std::move(f), std::move(z), t);
}
template <class Fn, Applied FA>
auto foldr1(Fn f, const FA& t) {
  return Foldable<TagOf<FA>>::foldr1(std::move(f), t);
}
template <class Fn, Applied FA>
auto foldl1(Fn f, const FA& t) {
  return Foldable<TagOf<FA>>::foldl1(std::move(f), t);
}
template <Applied FA>
bool null(const FA& t) {
  return Foldable<TagOf<FA>>::null(t);
}
template <Applied FA>
Int length(const FA& t) {
  return Foldable<TagOf<FA>>::length(t);
}
template <class A, Applied FA>
bool elem(const A& x, const FA& t) {
  return Foldable<TagOf<FA>>::elem(x, t);
}
template <Applied FA>
auto maximum(const FA& t) {
  return Foldable<TagOf<FA>>::maximum(t);
}
template <Applied FA>
auto minimum(const FA& t) {
  return Foldable<TagOf<FA>>::minimum(t);
}
template <Applied FA>
auto sum(const FA& t) {
  return Foldable<TagOf<FA>>::sum(t);
}
template <Applied FA>
auto product(const FA& t) {
  return Foldable<TagOf<FA>>::product(t);
}

// Derived operations.

template <class A, Applied FA>
bool notElem(const A& x, const FA& t) {
  return !tarnik::Data::Foldable::elem(x, t);
}
template <class P, Applied FA>
bool any(P p, const FA& t) {
  return Data::List::any(std::move(p), tarnik::Data::Foldable::toList(t));
}
template <class P, Applied FA>
bool all(P p, const FA& t) {
  return Data::List::all(std::move(p), tarnik::Data::Foldable::toList(t));
}
template <Applied FA>
bool and_(const FA& t) {
  return tarnik::Data::Foldable::all([](bool b) { return b; }, t);
}
template <Applied FA>
bool or_(const FA& t) {
  return tarnik::Data::Foldable::any([](bool b) { return b; }, t);
}
template <class P, Applied FA>
auto find(P p, const FA& t) {
  return Data::List::find(std::move(p), tarnik::Data::Foldable::toList(t));
}
// The lists f gives for the elements, joined.
template <class Fn, Applied FA>
auto concatMap(Fn f, const FA& t) {
  return Data::List::concatMap(std::move(f), tarnik::Data::Foldable::toList(t));
}
template <class C, Applied FA>
auto maximumBy(C cmp, const FA& t) {
  auto xs = tarnik::Data::Foldable::toList(t);
  if (Data::List::null(xs)) detail::emptyStructure("maximumBy");
  return Data::List::maximumBy(std::move(cmp), std::move(xs));
}
template <class C, Applied FA>
auto minimumBy(C cmp, const FA& t) {
  auto xs = tarnik::Data::Foldable::toList(t);
  if (Data::List::null(xs)) detail::emptyStructure("minimumBy");
  return Data::List::minimumBy(std::move(cmp), std::move(xs));
}

// Runs f on each element in order in applicative F, dropping the results.
// In a monad the actions run as the monad helpers run them; in any other
// applicative f makes the actions in element order (making one may run it,
// as in an applicative over a direct monad) and they are combined with `*>`
// from the last.
template <class F, class Fn, Applied FA>
auto traverse_(Fn f, const FA& t) {
  if constexpr (Control::Monad::MonadTag<F>) {
    return Control::Monad::mapM_<F>(std::move(f), tarnik::Data::Foldable::toList(t));
  } else {
    using Ap = Control::Applicative::Applicative<F>;
    auto xs = Data::List::toVector(tarnik::Data::Foldable::toList(t));
    std::vector<std::decay_t<std::invoke_result_t<Fn&, const typename decltype(xs)::value_type&>>> actions;
    actions.reserve(xs.size());
    for (const auto& x : xs) actions.push_back(f(x));
    auto acc = Ap::pure(Data::Unit::unit);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) acc = Ap::opStarGreater(std::move(*it), std::move(acc));
    return acc;
  }
}
template <class F, Applied FA, class Fn>
auto for_(const FA& t, Fn f) {
  return tarnik::Data::Foldable::traverse_<F>(std::move(f), t);
}
template <class F, Applied FA>
auto sequenceA_(const FA& t) {
  return tarnik::Data::Foldable::traverse_<F>([](const auto& m) { return m; }, t);
}
template <class M, class Fn, Applied FA>
auto mapM_(Fn f, const FA& t) {
  return Control::Monad::mapM_<M>(std::move(f), tarnik::Data::Foldable::toList(t));
}
template <class M, Applied FA, class Fn>
auto forM_(const FA& t, Fn f) {
  return tarnik::Data::Foldable::mapM_<M>(std::move(f), t);
}
template <class M, Applied FA>
auto sequence_(const FA& t) {
  return Control::Monad::sequence_<M>(tarnik::Data::Foldable::toList(t));
}
// The monadic left fold over the elements.
template <class M, class Fn, class B, Applied FA>
auto foldlM(Fn f, B z, const FA& t) {
  return Control::Monad::foldM<M>(std::move(f), std::move(z), tarnik::Data::Foldable::toList(t));
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <StdVector FA>
NoTag<FA> fold(const FA& t);
template <class Fn, StdVector FA>
NoTag<FA> foldMap(Fn f, const FA& t);
template <class Fn, StdVector FA>
NoTag<FA> foldMapPrime(Fn f, const FA& t);
template <StdVector FA>
NoTag<FA> toList(const FA& t);
template <class Fn, class B, StdVector FA>
NoTag<FA> foldr(Fn f, B z, const FA& t);
template <class Fn, class B, StdVector FA>
NoTag<FA> foldrPrime(Fn f, B z, const FA& t);
template <class Fn, class B, StdVector FA>
NoTag<FA> foldl(Fn f, B z, const FA& t);
template <class Fn, class B, StdVector FA>
NoTag<FA> foldlPrime(Fn f, B z, const FA& t);
template <class Fn, StdVector FA>
NoTag<FA> foldr1(Fn f, const FA& t);
template <class Fn, StdVector FA>
NoTag<FA> foldl1(Fn f, const FA& t);
template <StdVector FA>
NoTag<FA> null(const FA& t);
template <StdVector FA>
NoTag<FA> length(const FA& t);
template <class A, StdVector FA>
NoTag<FA> elem(const A& x, const FA& t);
template <StdVector FA>
NoTag<FA> maximum(const FA& t);
template <StdVector FA>
NoTag<FA> minimum(const FA& t);
template <StdVector FA>
NoTag<FA> sum(const FA& t);
template <StdVector FA>
NoTag<FA> product(const FA& t);
template <class A, StdVector FA>
NoTag<FA> notElem(const A& x, const FA& t);
template <class P, StdVector FA>
NoTag<FA> any(P p, const FA& t);
template <class P, StdVector FA>
NoTag<FA> all(P p, const FA& t);
template <StdVector FA>
NoTag<FA> and_(const FA& t);
template <StdVector FA>
NoTag<FA> or_(const FA& t);
template <class P, StdVector FA>
NoTag<FA> find(P p, const FA& t);
template <class Fn, StdVector FA>
NoTag<FA> concatMap(Fn f, const FA& t);
template <class C, StdVector FA>
NoTag<FA> maximumBy(C cmp, const FA& t);
template <class C, StdVector FA>
NoTag<FA> minimumBy(C cmp, const FA& t);
template <class F, class Fn, StdVector FA>
NoTag<FA> traverse_(Fn f, const FA& t);
template <class F, StdVector FA, class Fn>
NoTag<FA> for_(const FA& t, Fn f);
template <class F, StdVector FA>
NoTag<FA> sequenceA_(const FA& t);
template <class M, class Fn, StdVector FA>
NoTag<FA> mapM_(Fn f, const FA& t);
template <class M, StdVector FA, class Fn>
NoTag<FA> forM_(const FA& t, Fn f);
template <class M, StdVector FA>
NoTag<FA> sequence_(const FA& t);
template <class M, class Fn, class B, StdVector FA>
NoTag<FA> foldlM(Fn f, B z, const FA& t);

// Instances for the list types, pairs, either values and optional values.

template <>
struct Foldable<Data::List::List<>> : FoldableDefaults<Data::List::List<>> {
  template <class A>
  static const List<A>& toList(const List<A>& xs) {
    return xs;
  }
};

template <>
struct Foldable<Data::List::NonEmpty::NonEmpty<>> : FoldableDefaults<Data::List::NonEmpty::NonEmpty<>> {
  template <class A>
  static List<A> toList(const Data::List::NonEmpty::NonEmpty<A>& ne) {
    return Data::List::NonEmpty::toList(ne);
  }
};

// A pair holds one element: its second component.
template <class A>
struct Foldable<Data::Functor::PairOf<A>> : FoldableDefaults<Data::Functor::PairOf<A>> {
  template <class B>
  static List<B> toList(const std::pair<A, B>& p) {
    return Data::List::singleton(p.second);
  }
};

// An either value holds one element when it is a `Right`.
template <class L>
struct Foldable<Data::Functor::EitherOf<L>> : FoldableDefaults<Data::Functor::EitherOf<L>> {
  template <class R>
  static List<R> toList(const Data::Either::Either<L, R>& e) {
    return e.isRight() ? Data::List::singleton(e.right()) : List<R>();
  }
};

template <>
struct Foldable<Data::Maybe::Maybe> : FoldableDefaults<Data::Maybe::Maybe> {
  template <class A>
  static List<A> toList(const std::optional<A>& m) {
    return Data::Maybe::maybeToList(m);
  }
};

}  // namespace Data::Foldable

}  // namespace tarnik
