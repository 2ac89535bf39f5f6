#pragma once
// Type constructors and the functor interface.
//
// An interface over a type constructor (functor, applicative, foldable, ...)
// is a class template specialised on a *tag*: an empty type with
// `template <class A> using apply = ...;` naming the type it builds. The
// platform's own type constructors are their own tags with the last argument
// left out: `List<>`, `Const<C>`, `StateT<S, M>` are the tags of `List<A>`,
// `Const<C, A>`, `StateT<S, M, A>` (the left-out argument defaults to
// `Hole`, and that specialisation is the tag). Types from elsewhere have named
// tags (`Data::Maybe::Maybe` for `std::optional`).
//
// `Unapply<T>` maps a concrete type back to its tag and argument, so that
// `fmap(f, xs)` works on values. A type gives it through member aliases
// `tag` and `arg`, or by a specialisation.

#include <functional>
#include <type_traits>
#include <utility>

namespace Data::Functor {

// The argument left out of a tag.
struct Hole {};

// The type that tag F builds from A.
template <class F, class A>
using Apply = typename F::template apply<A>;

template <class T>
struct Unapply {};

template <class T>
  requires requires {
    typename T::tag;
    typename T::arg;
  }
struct Unapply<T> {
  using tag = typename T::tag;
  using arg = typename T::arg;
};

// The tag and the argument of a concrete type (`TagOf<List<int>>` is `List<>`).
template <class T>
using TagOf = typename Unapply<std::remove_cvref_t<T>>::tag;
template <class T>
using ArgOf = typename Unapply<std::remove_cvref_t<T>>::arg;

template <class T>
concept Applied = requires { typename TagOf<T>; };

// The functor interface: `fmap(f, fa)` and `opLessDollar(b, fa)` (`<$`).
// Instances give `fmap` and inherit the rest from `FunctorDefaults`.
template <class F>
struct Functor;

template <class F>
struct FunctorDefaults {
  template <class B, class FA>
  static auto opLessDollar(B b, FA&& fa) {
    return Functor<F>::fmap([b = std::move(b)](const auto&) { return b; }, std::forward<FA>(fa));
  }
};

template <class Fn, Applied FA>
auto fmap(Fn&& f, FA&& fa) {
  return Functor<TagOf<FA>>::fmap(std::forward<Fn>(f), std::forward<FA>(fa));
}

// `<$>`
template <class Fn, Applied FA>
auto opLessDollarGreater(Fn&& f, FA&& fa) {
  return fmap(std::forward<Fn>(f), std::forward<FA>(fa));
}

// `<&>`: fmap with its arguments swapped.
template <Applied FA, class Fn>
auto opLessAmpGreater(FA&& fa, Fn&& f) {
  return fmap(std::forward<Fn>(f), std::forward<FA>(fa));
}

// `<$`: every element replaced by b.
template <class B, Applied FA>
auto opLessDollar(B b, FA&& fa) {
  return Functor<TagOf<FA>>::opLessDollar(std::move(b), std::forward<FA>(fa));
}

// `$>`
template <Applied FA, class B>
auto opDollarGreater(FA&& fa, B b) {
  return opLessDollar(std::move(b), std::forward<FA>(fa));
}

}  // namespace Data::Functor
