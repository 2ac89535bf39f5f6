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
// tags: `Data::Maybe::Maybe` for `std::optional`, and here `PairOf<A>` for
// `std::pair<A, B>` (a functor over the second component), `EitherOf<L>` for
// `Data::Either::Either<L, R>` (over the `Right` side; a monad that stops at
// the first `Left`) and `FunctionOf<R>` for `std::function<B(R)>` (over the
// result; the reader monad). Their applicative and monad interfaces come
// from the tags' `pure` and `bind` through Control/Monad.hpp.
//
// `Unapply<T>` maps a concrete type back to its tag and argument, so that
// `fmap(f, xs)` works on values. A type gives it through member aliases
// `tag` and `arg`, or by a specialisation.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Either.hpp>
#include <Data/Monoid.hpp>

namespace tarnik {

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

// A std::vector has no tag, so no function over type constructors serves it.
// Each of them (`fmap`, the folds and traversals, `liftA2`, `>>=`, `align`,
// `zip`, ...) has a second overload, only declared, for a `StdVector`
// argument where the tagged value is due; its result, `NoTag<T>`, is never
// complete, so the first error stands at the caller's line and names the
// suite's sequences that serve: a lazy list or a boxed array of the same
// elements. Where the structure must hold at least one element (a comonad's
// focus, the folds without a starting value) neither serves, and the result
// is `NotNonEmpty<T>`, which names the non-empty list.
namespace refusal {
template <class T>
struct std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange;
template <class T>
struct std_vector_is_not_a_non_empty_structure_use_Data_List_NonEmpty_fromRange;
}  // namespace refusal

namespace detail {
template <class T>
inline constexpr bool isStdVector = false;
template <class T, class Alloc>
inline constexpr bool isStdVector<std::vector<T, Alloc>> = true;
}  // namespace detail

template <class T>
concept StdVector = detail::isStdVector<std::remove_cvref_t<T>>;
template <class T>
using NoTag = refusal::std_vector_is_not_a_functor_use_Data_List_fromRange_or_Data_Raduda_fromRange<std::remove_cvref_t<T>>;
template <class T>
using NotNonEmpty = refusal::std_vector_is_not_a_non_empty_structure_use_Data_List_NonEmpty_fromRange<std::remove_cvref_t<T>>;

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
  return tarnik::Data::Functor::fmap(std::forward<Fn>(f), std::forward<FA>(fa));
}

// `<&>`: fmap with its arguments swapped.
template <Applied FA, class Fn>
auto opLessAmpGreater(FA&& fa, Fn&& f) {
  return tarnik::Data::Functor::fmap(std::forward<Fn>(f), std::forward<FA>(fa));
}

// `<$`: every element replaced by b.
template <class B, Applied FA>
auto opLessDollar(B b, FA&& fa) {
  return Functor<TagOf<FA>>::opLessDollar(std::move(b), std::forward<FA>(fa));
}

// `$>`
template <Applied FA, class B>
auto opDollarGreater(FA&& fa, B b) {
  return tarnik::Data::Functor::opLessDollar(std::move(b), std::forward<FA>(fa));
}

template <class Fn, StdVector FA>
NoTag<FA> fmap(Fn&& f, FA&& fa);
template <class Fn, StdVector FA>
NoTag<FA> opLessDollarGreater(Fn&& f, FA&& fa);
template <StdVector FA, class Fn>
NoTag<FA> opLessAmpGreater(FA&& fa, Fn&& f);
template <class B, StdVector FA>
NoTag<FA> opLessDollar(B b, FA&& fa);
template <StdVector FA, class B>
NoTag<FA> opDollarGreater(FA&& fa, B b);

// Pairs: `PairOf<A>` builds `std::pair<A, B>` from B; `PairOf<>` is the
// two-argument tag. When A is a monoid, `PairOf<A>` is a monad (and so an
// applicative) that writes its first components: `pure(b)` is (mempty, b), a
// bind combines the first components in order with `<>`.
template <class A = Hole>
struct PairOf {
  template <class B>
  using apply = std::pair<A, B>;
  static constexpr bool direct = false;

  template <class B>
  static std::pair<A, std::decay_t<B>> pure(B&& b) {
    return {Data::Monoid::Monoid<A>::mempty(), std::forward<B>(b)};
  }
  template <class B, class K>
  static auto bind(const std::pair<A, B>& m, K&& k) -> std::invoke_result_t<K&, const B&> {
    auto n = k(m.second);
    return {Data::Monoid::Monoid<A>::mappend(m.first, n.first), std::move(n.second)};
  }
};
template <>
struct PairOf<Hole> {
  template <class A, class B>
  using apply2 = std::pair<A, B>;
};

template <class A, class B>
struct Unapply<std::pair<A, B>> {
  using tag = PairOf<A>;
  using arg = B;
};

template <class A>
struct Functor<PairOf<A>> : FunctorDefaults<PairOf<A>> {
  template <class Fn, class B>
  static auto fmap(Fn&& f, const std::pair<A, B>& p) {
    return std::pair<A, std::decay_t<std::invoke_result_t<Fn&, const B&>>>(p.first, f(p.second));
  }
};

// Keyed values: `ArgKeyed<K>` builds `Data::Semigroup::Arg<K, B>` from B; the
// map keeps the key.
template <class K>
struct ArgKeyed {
  template <class B>
  using apply = Data::Semigroup::Arg<K, B>;
};

template <class K, class B>
struct Unapply<Data::Semigroup::Arg<K, B>> {
  using tag = ArgKeyed<K>;
  using arg = B;
};

template <class K>
struct Functor<ArgKeyed<K>> : FunctorDefaults<ArgKeyed<K>> {
  template <class Fn, class B>
  static auto fmap(Fn&& f, const Data::Semigroup::Arg<K, B>& x) {
    return Data::Semigroup::Arg<K, std::decay_t<std::invoke_result_t<Fn&, const B&>>>{x.key, f(x.value)};
  }
};

// Either values: `EitherOf<L>` builds `Either<L, R>` from R; `EitherOf<>` is
// the two-argument tag.
template <class L = Hole>
struct EitherOf {
  template <class R>
  using apply = Data::Either::Either<L, R>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = true;

  template <class R>
  static Data::Either::Either<L, std::decay_t<R>> pure(R&& r) {
    return Data::Either::Right<std::decay_t<R>>{std::forward<R>(r)};
  }
  // k of the `Right` payload; a `Left` stops.
  template <class R, class K>
  static auto bind(const Data::Either::Either<L, R>& m, K&& k) -> std::invoke_result_t<K&, const R&> {
    if (m.isLeft()) return Data::Either::Left<L>{m.left()};
    return k(m.right());
  }
  template <class R>
  static bool stopped(const Data::Either::Either<L, R>& m) {
    return m.isLeft();
  }
  template <class R>
  static R result(const Data::Either::Either<L, R>& m) {
    return m.right();
  }
  template <class B, class R>
  static Data::Either::Either<L, B> stopAs(const Data::Either::Either<L, R>& m) {
    return Data::Either::Left<L>{m.left()};
  }
};
template <>
struct EitherOf<Hole> {
  template <class A, class B>
  using apply2 = Data::Either::Either<A, B>;
};

template <class L, class R>
struct Unapply<Data::Either::Either<L, R>> {
  using tag = EitherOf<L>;
  using arg = R;
};

template <class L>
struct Functor<EitherOf<L>> : FunctorDefaults<EitherOf<L>> {
  template <class Fn, class R>
  static auto fmap(Fn&& f, const Data::Either::Either<L, R>& e)
      -> Data::Either::Either<L, std::decay_t<std::invoke_result_t<Fn&, const R&>>> {
    if (e.isLeft()) return Data::Either::Left<L>{e.left()};
    return Data::Either::Right{f(e.right())};
  }
};

// Functions from R: `FunctionOf<R>` builds `std::function<B(R)>` from B.
template <class R>
struct FunctionOf {
  template <class B>
  using apply = std::function<B(R)>;
  static constexpr bool direct = false;

  // The function that ignores its argument and gives b.
  template <class B>
  static std::function<std::decay_t<B>(R)> pure(B&& b) {
    return [b = std::forward<B>(b)](const R&) { return b; };
  }
  // The function of r that applies k(m(r)) to r.
  template <class B, class K>
  static auto bind(std::function<B(R)> m, K k) -> std::invoke_result_t<K&, const B&> {
    return [m = std::move(m), k = std::move(k)](R r) { return k(m(r))(r); };
  }
};

template <class B, class R>
struct Unapply<std::function<B(R)>> {
  using tag = FunctionOf<R>;
  using arg = B;
};

template <class R>
struct Functor<FunctionOf<R>> : FunctorDefaults<FunctionOf<R>> {
  // f after g.
  template <class Fn, class B>
  static auto fmap(Fn f, std::function<B(R)> g) {
    using C = std::decay_t<std::invoke_result_t<Fn&, const B&>>;
    return std::function<C(R)>([f = std::move(f), g = std::move(g)](R r) { return f(g(r)); });
  }
};

}  // namespace Data::Functor

}  // namespace tarnik
