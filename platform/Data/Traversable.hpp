#pragma once
// The traversable interface: containers rebuilt through an applicative.
//
// `Traversable<T>` is specialised on the tag of a type constructor, which is
// also a functor and foldable. An instance gives `traverse<Ap>(f, t)`: f runs
// on every element in the container's order, and the applicative Ap (a tag
// given first) combines the actions into one yielding the container of the
// results. It inherits `sequenceA<Ap>(t)` (the elements are the actions),
// `mapM<M>(f, t)` and `sequence<M>(t)` (the same in a monad) from
// `TraversableDefaults`.
//
// Effects run in element order. In a monad, a traversal runs as the monad
// helpers of Control/Monad.hpp run (a loop for direct and short-circuiting
// monads; continuation-passing through bind otherwise); in any other
// applicative, f is called on every element in order and the actions are
// combined with `liftA2` from the last to the first, the first element's
// action as the left operand of the outermost combination.

#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Maybe.hpp>

namespace tarnik {

namespace Data::Traversable {

using Data::Functor::Applied;
using Data::Functor::Apply;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
using Data::Functor::TagOf;
using Data::List::List;

template <class T>
struct Traversable;

template <class T>
struct TraversableDefaults {
  template <class Ap, class TA>
  static auto sequenceA(const TA& t) {
    return Traversable<T>::template traverse<Ap>([](const auto& m) { return m; }, t);
  }
  template <class M, class Fn, class TA>
  static auto mapM(Fn f, const TA& t) {
    return Traversable<T>::template traverse<M>(std::move(f), t);
  }
  template <class M, class TA>
  static auto sequence(const TA& t) {
    return Traversable<T>::template sequenceA<M>(t);
  }
};

template <class Ap, class Fn, Applied TA>
auto traverse(Fn f, const TA& t) {
  return Traversable<TagOf<TA>>::template traverse<Ap>(std::move(f), t);
}
template <class Ap, Applied TA, class Fn>
auto for_(const TA& t, Fn f) {
  return tarnik::Data::Traversable::traverse<Ap>(std::move(f), t);
}
template <class Ap, Applied TA>
auto sequenceA(const TA& t) {
  return Traversable<TagOf<TA>>::template sequenceA<Ap>(t);
}
template <class M, class Fn, Applied TA>
auto mapM(Fn f, const TA& t) {
  return Traversable<TagOf<TA>>::template mapM<M>(std::move(f), t);
}
template <class M, Applied TA, class Fn>
auto forM(const TA& t, Fn f) {
  return tarnik::Data::Traversable::mapM<M>(std::move(f), t);
}
template <class M, Applied TA>
auto sequence(const TA& t) {
  return Traversable<TagOf<TA>>::template sequence<M>(t);
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <class Ap, class Fn, StdVector TA>
NoTag<TA> traverse(Fn f, const TA& t);
template <class Ap, StdVector TA, class Fn>
NoTag<TA> for_(const TA& t, Fn f);
template <class Ap, StdVector TA>
NoTag<TA> sequenceA(const TA& t);
template <class M, class Fn, StdVector TA>
NoTag<TA> mapM(Fn f, const TA& t);
template <class M, StdVector TA, class Fn>
NoTag<TA> forM(const TA& t, Fn f);
template <class M, StdVector TA>
NoTag<TA> sequence(const TA& t);

namespace detail {

// The type an action of applicative Ap yields.
template <class Ap, class FB>
struct ActionResult {
  using type = Data::Functor::ArgOf<FB>;
};
template <class Ap, class FB>
  requires Control::Monad::MonadTag<Ap>
struct ActionResult<Ap, FB> {
  using type = Control::Monad::ActionResult<Ap, FB>;
};

// f over the elements of xs in applicative Ap, yielding the list of results.
template <class Ap, class Fn, class A>
auto traverseList(Fn f, const List<A>& xs) {
  using B = typename ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>::type;
  if constexpr (Control::Monad::MonadTag<Ap>) {
    return Data::Functor::Functor<Ap>::fmap(
        [](std::vector<B> v) { return Data::List::fromVector(std::move(v)); },
        Control::Monad::mapM<Ap>(std::move(f), xs));
  } else {
    using Ops = Control::Applicative::Applicative<Ap>;
    std::vector<std::invoke_result_t<Fn&, const A&>> actions;
    for (const A& x : xs) actions.push_back(f(x));
    auto acc = Ops::pure(List<B>());
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
      acc = Ops::liftA2([](const B& b, const List<B>& rest) { return Data::List::cons(b, rest); }, std::move(*it),
                        std::move(acc));
    return acc;
  }
}

}  // namespace detail

// The type an action of applicative Ap yields.
template <class Ap, class FB>
using ActionResult = typename detail::ActionResult<Ap, FB>::type;

template <>
struct Traversable<List<>> : TraversableDefaults<List<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const List<A>& xs) {
    return detail::traverseList<Ap>(std::move(f), xs);
  }
};

template <>
struct Traversable<Data::List::NonEmpty::NonEmpty<>> : TraversableDefaults<Data::List::NonEmpty::NonEmpty<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::List::NonEmpty::NonEmpty<A>& ne) {
    auto rebuilt = detail::traverseList<Ap>(std::move(f), Data::List::NonEmpty::toList(ne));
    return Data::Functor::Functor<Ap>::fmap(
        [](const auto& xs) { return Data::List::NonEmpty::fromList(xs); }, std::move(rebuilt));
  }
};

template <class P>
struct Traversable<Data::Functor::PairOf<P>> : TraversableDefaults<Data::Functor::PairOf<P>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const std::pair<P, A>& p) {
    using B = typename detail::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>::type;
    return Data::Functor::Functor<Ap>::fmap([first = p.first](const B& b) { return std::pair<P, B>(first, b); },
                                            f(p.second));
  }
};

template <class L>
struct Traversable<Data::Functor::EitherOf<L>> : TraversableDefaults<Data::Functor::EitherOf<L>> {
  template <class Ap, class Fn, class R>
  static auto traverse(Fn f, const Data::Either::Either<L, R>& e) {
    using B = typename detail::ActionResult<Ap, std::invoke_result_t<Fn&, const R&>>::type;
    using E = Data::Either::Either<L, B>;
    auto wrap = [](const B& b) { return E(Data::Either::Right<B>{b}); };
    using Result = decltype(Data::Functor::Functor<Ap>::fmap(wrap, f(e.right())));
    if (e.isLeft()) return Result(Control::Applicative::Applicative<Ap>::pure(E(Data::Either::Left<L>{e.left()})));
    return Data::Functor::Functor<Ap>::fmap(wrap, f(e.right()));
  }
};

template <>
struct Traversable<Data::Maybe::Maybe> : TraversableDefaults<Data::Maybe::Maybe> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const std::optional<A>& m) {
    using B = typename detail::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>::type;
    using Result = decltype(Data::Functor::Functor<Ap>::fmap([](const B& b) { return std::optional<B>(b); }, f(*m)));
    if (!m) return Result(Control::Applicative::Applicative<Ap>::pure(std::optional<B>()));
    return Result(Data::Functor::Functor<Ap>::fmap([](const B& b) { return std::optional<B>(b); }, f(*m)));
  }
};

}  // namespace Data::Traversable

}  // namespace tarnik
