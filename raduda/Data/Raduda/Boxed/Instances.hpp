#pragma once
// The standard instances of boxed arrays. On the arrays: equality (lengths
// first), lexicographic ordering (a proper prefix first), the text form and
// reading of the element list, semigroup and monoid by appending, deep
// evaluation, type representation and reflection (the one constructor
// "fromList" applied to the element list). On the tag `Raduda<>`: functor,
// applicative, monad, alternative, failing monad, foldable, traversable and
// the lifted equality, ordering, text form and reading. Every comparison
// stops at the first pair of elements that decides it.

#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Boxed/Folds.hpp>
#include <Data/Raduda/Boxed/Monad.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Internal/Check.hpp>
#include <Data/Reflection.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Traversable.hpp>
#include <Data/Typeable.hpp>
#include <Text/ParserCombinators/ReadPrec.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {


namespace Control::Applicative {

template <>
struct Applicative<Data::Raduda::Raduda<>> {
  template <class A>
  static auto pure(A&& a) {
    return Data::Raduda::Raduda<>::pure(std::forward<A>(a));
  }
  template <class G, class A, class BArg>
  static auto liftA2(G g, const Data::Raduda::Raduda<A>& a, const BArg& b) {
    return Data::Raduda::liftA2(std::move(g), a, b);
  }
  template <class Fn, class XArg>
  static auto opLessStarGreater(const Data::Raduda::Raduda<Fn>& fs, const XArg& xs) {
    return Data::Raduda::opLessStarGreater(fs, xs);
  }
  template <class A, class BArg>
  static auto opStarGreater(const Data::Raduda::Raduda<A>& a, const BArg& b) {
    return Data::Raduda::opStarGreater(a, b);
  }
  template <class A, class BArg>
  static auto opLessStar(const Data::Raduda::Raduda<A>& a, const BArg& b) {
    return Data::Raduda::opLessStar(a, b);
  }
};

template <>
struct Alternative<Data::Raduda::Raduda<>> {
  template <class A>
  static Data::Raduda::Raduda<A> empty() {
    return Data::Raduda::sharedEmpty<A>();
  }
  template <class A>
  static Data::Raduda::Raduda<A> opLessBarGreater(const Data::Raduda::Raduda<A>& a, const Data::Raduda::Raduda<A>& b) {
    return Data::Raduda::opLessGreater(a, b);
  }
  template <class A>
  static auto some(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::some(v);
  }
  template <class A>
  static auto many(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::many(v);
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <>
struct Monad<Data::Raduda::Raduda<>> {
  template <class A, class K>
  static auto opGreaterGreaterEqual(const Data::Raduda::Raduda<A>& m, K&& k) {
    return Data::Raduda::opGreaterGreaterEqual(m, std::forward<K>(k));
  }
  template <class A, class BArg>
  static auto opGreaterGreater(const Data::Raduda::Raduda<A>& m, const BArg& n) {
    return Data::Raduda::opGreaterGreater(m, n);
  }
  // The same operation as the applicative's `pure`.
  template <class A>
  static auto return_(A&& a) {
    return Data::Raduda::Raduda<>::pure(std::forward<A>(a));
  }
};

template <>
struct MonadFail<Data::Raduda::Raduda<>> {
  template <class A>
  static Data::Raduda::Raduda<A> fail(const std::string& message) {
    return Data::Raduda::fail<A>(message);
  }
};

}  // namespace Control::Monad

// Lengths first: arrays of different lengths compare no element.
template <class T>
  requires Data::Eq::IsEq<T>
struct Data::Eq::Eq<Data::Raduda::Raduda<T>> : Data::Eq::EqDefaults<Data::Raduda::Raduda<T>> {
  static bool opEqualEqual(const Data::Raduda::Raduda<T>& a, const Data::Raduda::Raduda<T>& b) {
    return Data::Raduda::Generic::eq(a, b);
  }
  static bool opSlashEqual(const Data::Raduda::Raduda<T>& a, const Data::Raduda::Raduda<T>& b) {
    return !Data::Raduda::Generic::eq(a, b);
  }
};

// Lexicographic through the elements' `compare`; `max` keeps the second of
// equal arrays, `min` the first.
template <class T>
  requires Data::Ord::IsOrd<T>
struct Data::Ord::Ord<Data::Raduda::Raduda<T>> : Data::Ord::OrdDefaults<Data::Raduda::Raduda<T>> {
  static Data::Ord::Ordering compare(const Data::Raduda::Raduda<T>& a, const Data::Raduda::Raduda<T>& b) {
    return Data::Raduda::Generic::cmp(a, b);
  }
};

// The element type's list form, at every precedence.
template <class T>
  requires tarnik::Text::Show::IsShow<T>
struct tarnik::Text::Show::Show<Data::Raduda::Raduda<T>> : tarnik::Text::Show::ShowDefaults<Data::Raduda::Raduda<T>> {
  static void showsPrec(Int d, const Data::Raduda::Raduda<T>& v, std::string& out) {
    Data::Raduda::Generic::showsPrec(d, v, out);
  }
};

// The element type's list syntax; every parse becomes an array.
template <class T>
  requires tarnik::Text::Read::IsRead<T>
struct tarnik::Text::Read::Read<Data::Raduda::Raduda<T>> : tarnik::Text::Read::ReadDefaults<Data::Raduda::Raduda<T>> {
  static tarnik::Text::Read::ReadPrec<Data::Raduda::Raduda<T>> readPrec() {
    return Data::Raduda::Generic::readPrec<Data::Raduda::Raduda<T>>();
  }
};

template <class T>
struct Data::Semigroup::Semigroup<Data::Raduda::Raduda<T>> : Data::Semigroup::SemigroupDefaults<Data::Raduda::Raduda<T>> {
  static Data::Raduda::Raduda<T> opLessGreater(const Data::Raduda::Raduda<T>& a, const Data::Raduda::Raduda<T>& b) {
    return Data::Raduda::opLessGreater(a, b);
  }
  // One allocation of the checked total.
  template <std::ranges::input_range R>
  static Data::Raduda::Raduda<T> sconcat(R&& arrays) {
    if (std::ranges::empty(arrays))
      return Data::Semigroup::SemigroupDefaults<Data::Raduda::Raduda<T>>::sconcat(arrays);
    return Data::Raduda::Generic::concat(std::forward<R>(arrays));
  }
};

template <class T>
struct Data::Monoid::Monoid<Data::Raduda::Raduda<T>> : Data::Monoid::MonoidDefaults<Data::Raduda::Raduda<T>> {
  static Data::Raduda::Raduda<T> mempty() { return Data::Raduda::sharedEmpty<T>(); }
  template <std::ranges::input_range R>
  static Data::Raduda::Raduda<T> mconcat(R&& arrays) {
    return Data::Raduda::Generic::concat(std::forward<R>(arrays));
  }
};

template <class T>
  requires Data::Typeable::IsTypeable<T>
struct Data::Typeable::Typeable<Data::Raduda::Raduda<T>> {
  static TypeRep typeRep() { return applied<T>(TyCon{"Data.Raduda", "Raduda", Data::Raduda::Internal::Check::packageId}); }
};

// Inside this namespace `Data` names the interface: other modules are named
// from the root.
namespace Data::Raduda::detail {
// The name the array type is exported under.
struct ArrayName {
  static constexpr const char* value = "Data.Raduda.Raduda";
};
}  // namespace Data::Raduda::detail

namespace Data::Reflection {

template <class T>
  requires IsData<T>
struct Data<::tarnik::Data::Raduda::Raduda<T>>
    : ::tarnik::Data::Raduda::Generic::ArrayData<::tarnik::Data::Raduda::Raduda<T>, T, ::tarnik::Data::Raduda::detail::ArrayName> {};

}  // namespace Data::Reflection

namespace Data::Foldable {

// The operations read the array directly; those without a start value fail
// on an empty array at the stream fold they stand for.
template <>
struct Foldable<Data::Raduda::Raduda<>> : FoldableDefaults<Data::Raduda::Raduda<>> {
  template <class A>
  static List<A> toList(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::toList(v);
  }
  template <class Fn, class A>
  static auto foldMapPrime(Fn f, const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::foldMapPrime(std::move(f), v);
  }
  template <class Fn, class B, class A>
  static B foldrPrime(Fn f, B z, const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::foldrPrime(std::move(f), std::move(z), v);
  }
  template <class Fn, class B, class A>
  static B foldl(Fn f, B z, const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::foldlPrime(std::move(f), std::move(z), v);
  }
  template <class Fn, class B, class A>
  static B foldlPrime(Fn f, B z, const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::foldlPrime(std::move(f), std::move(z), v);
  }
  template <class Fn, class A>
  static auto foldr1(Fn f, const Data::Raduda::Raduda<A>& v) {
    if (Data::Raduda::Generic::Base::basicLength(v) == 0) Data::Raduda::emptyFoldr1M();
    return FoldableDefaults<Data::Raduda::Raduda<>>::foldr1(std::move(f), v);
  }
  template <class Fn, class A>
  static auto foldl1(Fn f, const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::foldl1(std::move(f), v);
  }
  template <class A>
  static bool null(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::Base::basicLength(v) == 0;
  }
  template <class A>
  static Int length(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::Base::basicLength(v);
  }
  template <class X, class A>
  static bool elem(const X& x, const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::elem(x, v);
  }
  template <class A>
  static A maximum(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::maximum(v);
  }
  template <class A>
  static A minimum(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::minimum(v);
  }
  template <class A>
  static A sum(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::sum(v);
  }
  template <class A>
  static A product(const Data::Raduda::Raduda<A>& v) {
    return Data::Raduda::Generic::product(v);
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

// In a monad the actions run in index order and the array of their results
// is built once, at the input's length. In any other applicative f runs on
// the elements in order and the actions are combined with `liftA2` from the
// last, the first element's action the outermost left operand.
template <>
struct Traversable<Data::Raduda::Raduda<>> : TraversableDefaults<Data::Raduda::Raduda<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::Raduda::Raduda<A>& v) {
    using Act = std::invoke_result_t<Fn&, const A&>;
    if constexpr (Control::Monad::MonadTag<Ap>) {
      using B = Control::Monad::ActionResult<Ap, Act>;
      return Ap::bind(Data::Raduda::Generic::mapM<Ap, Data::Raduda::Raduda<B>>(std::move(f), v),
                      [](const auto& d) { return Ap::pure(Data::Raduda::Fusion::Util::force(d)); });
    } else {
      using B = Data::Functor::ArgOf<Act>;
      using Ops = Control::Applicative::Applicative<Ap>;
      const Data::Raduda::Int n = Data::Raduda::Generic::Base::basicLength(v);
      std::vector<Act> actions;
      actions.reserve(static_cast<std::size_t>(n));
      for (Data::Raduda::Int i = 0; i < n; ++i) actions.push_back(f(Data::Raduda::Fusion::Util::force(Data::Raduda::Generic::unsafeIndex(v, i))));
      auto acc = Ops::pure(List<B>());
      for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        acc = Ops::liftA2([](const B& b, const List<B>& rest) { return Data::List::cons(b, rest); }, std::move(*it),
                          std::move(acc));
      return Data::Functor::Functor<Ap>::fmap(
          [n](const List<B>& xs) { return Data::Raduda::Generic::fromListN<Data::Raduda::Raduda<B>>(n, xs); },
          std::move(acc));
    }
  }
};

}  // namespace Data::Traversable

namespace Data::Functor::Classes {

template <>
struct Eq1<Data::Raduda::Raduda<>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const Data::Raduda::Raduda<A>& a, const Data::Raduda::Raduda<B>& b) {
    return Data::Raduda::Generic::eqBy(eq, a, b);
  }
};

template <>
struct Ord1<Data::Raduda::Raduda<>> {
  template <class C, class A, class B>
  static Data::Ord::Ordering liftCompare(const C& cmp, const Data::Raduda::Raduda<A>& a,
                                         const Data::Raduda::Raduda<B>& b) {
    return Data::Raduda::Generic::cmpBy(cmp, a, b);
  }
};

// The list shower on the elements; the element shower and the precedence
// are not used.
template <>
struct Show1<Data::Raduda::Raduda<>> : Show1Defaults<Data::Raduda::Raduda<>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const Data::Raduda::Raduda<A>& v, std::string& out) {
    Data::Raduda::Generic::liftShowsPrec(sp, sl, d, v, out);
  }
};

// The list reader, at precedence 0 whatever the current one; every list it
// reads becomes an array.
template <>
struct Read1<Data::Raduda::Raduda<>> : Read1Defaults<Data::Raduda::Raduda<>> {
  template <class A>
  static ReadPrec<Data::Raduda::Raduda<A>> liftReadPrec(ReadPrec<A>, ReadPrec<std::vector<A>> rl) {
    return tarnik::Text::ParserCombinators::ReadPrec::fmap(
        [](const std::vector<A>& xs) { return Data::Raduda::Generic::fromList<Data::Raduda::Raduda<A>>(xs); },
        tarnik::Text::ParserCombinators::ReadPrec::reset(std::move(rl)));
  }
};

}  // namespace Data::Functor::Classes

}  // namespace tarnik
