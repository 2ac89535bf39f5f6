#pragma once
// Indexed instances for the generic representation types, on their tags
// (`Par1Of`, `Rec1Of<F>`, `CompOf<F, G>`, `ProductOf<F, G>`, `SumOf<F, G>`,
// `K1Of<B>`, `U1Of`, `V1Of` of Data/Generics.hpp): the parameter at index
// unit, `Rec1` with its part's indices, a composition with (outer, inner), a
// product or sum with `Left`/`Right` of its part's index, and no index
// (`Void`) for the types that hold no element. A representation value does
// not name its tag, so these are called through the records, as
// `FoldableWithIndex<ProductOf<Par1Of, Rec1Of<List<>>>>::ifoldMap(f, rep)`.
//
// `V1` is an ordinary (empty) value in C++, so its operations return as those
// of `U1` do instead of failing.

#include <type_traits>
#include <utility>

#include <Data/Generics.hpp>
#include <Data/Void.hpp>
#include <WithIndex/Basic.hpp>
#include <WithIndex/Combinators.hpp>
#include <WithIndex/Core.hpp>

namespace tarnik {

namespace WithIndex {

namespace Gen = Data::Generics;

// Stands for an element of a structure that holds none, so that the result
// type of the caller's function can be read off; it is never made and the
// function is never called.
struct NoElement {
  template <class T>
  operator const T&() const;
};

// The records of a representation type T that holds no element: `imap` and
// `itraverse` give T back as it is, the folds their start.
template <class T>
struct NoElementRecord {
  using Index = Data::Void::Void;
  template <class Fn>
  using M = std::decay_t<std::invoke_result_t<Fn&, const Index&, const NoElement&>>;

  template <class Fn>
  static T imap(const Fn&, const T& t) {
    return t;
  }
  template <class Fn>
  static auto ifoldMap(const Fn&, const T&) {
    return Data::Monoid::Monoid<M<Fn>>::mempty();
  }
  template <class Fn>
  static auto ifoldMapPrime(const Fn&, const T&) {
    return Data::Monoid::Monoid<M<Fn>>::mempty();
  }
  template <class Fn, class B>
  static B ifoldr(const Fn&, B z, const T&) {
    return z;
  }
  template <class Fn, class B>
  static B ifoldrPrime(const Fn&, B z, const T&) {
    return z;
  }
  template <class Fn, class B>
  static B ifoldl(const Fn&, B z, const T&) {
    return z;
  }
  template <class Fn, class B>
  static B ifoldlPrime(const Fn&, B z, const T&) {
    return z;
  }
  template <class Ap, class Fn>
  static auto itraverse(const Fn&, const T& t) {
    return Control::Applicative::Applicative<Ap>::pure(t);
  }
};

struct Par1Shape {
  template <class A>
  static const A* element(const Gen::Par1<A>& p) {
    return &p.unPar1;
  }
  template <class A>
  static Unit index(const Gen::Par1<A>&) {
    return {};
  }
  template <class A, class G>
  static auto remap(const Gen::Par1<A>& p, G g) {
    return Gen::Par1<std::decay_t<decltype(g(p.unPar1))>>{g(p.unPar1)};
  }
  template <class Ap, class A, class G>
  static auto rebuild(const Gen::Par1<A>& p, G g) {
    using B = ActionResult<Ap, decltype(g(p.unPar1))>;
    return Data::Functor::Functor<Ap>::fmap([](const B& b) { return Gen::Par1<B>{b}; }, g(p.unPar1));
  }
};

template <class F>
struct Rec1Shape {
  template <class A>
  using T = Gen::Rec1<F, A>;
  template <class A>
  static const auto& inner(const T<A>& t) {
    return t.unRec1;
  }
  template <class B>
  static T<B> wrap(Apply<F, B> x) {
    return {std::move(x)};
  }
};

template <class F, class G>
struct CompShape {
  template <class A>
  using T = Gen::opColonDotColon<F, G, A>;
  template <class A>
  static const auto& inner(const T<A>& t) {
    return t.unComp1;
  }
  template <class B>
  static T<B> wrap(Apply<F, Apply<G, B>> x) {
    return {std::move(x)};
  }
};

template <class F, class G>
struct GenericProductShape {
  template <class A>
  using T = Apply<Gen::ProductOf<F, G>, A>;
  template <class A>
  static const auto& first(const T<A>& p) {
    return p.left;
  }
  template <class A>
  static const auto& second(const T<A>& p) {
    return p.right;
  }
  template <class B>
  static T<B> make(Apply<F, B> x, Apply<G, B> y) {
    return {std::move(x), std::move(y)};
  }
};

template <class F, class G>
struct GenericSumShape {
  template <class A>
  using T = Apply<Gen::SumOf<F, G>, A>;
  template <class A>
  static bool isLeft(const T<A>& s) {
    return s.isL1();
  }
  template <class A>
  static const auto& left(const T<A>& s) {
    return s.l1();
  }
  template <class A>
  static const auto& right(const T<A>& s) {
    return s.r1();
  }
  template <class B>
  static T<B> makeLeft(Apply<F, B> x) {
    return {Gen::L1<Apply<F, B>>{std::move(x)}};
  }
  template <class B>
  static T<B> makeRight(Apply<G, B> y) {
    return {Gen::R1<Apply<G, B>>{std::move(y)}};
  }
};

}  // namespace WithIndex

template <>
struct WithIndex::FunctorWithIndex<Data::Generics::V1Of> : NoElementRecord<Data::Generics::V1> {};
template <>
struct WithIndex::FoldableWithIndex<Data::Generics::V1Of> : NoElementRecord<Data::Generics::V1> {};
template <>
struct WithIndex::TraversableWithIndex<Data::Generics::V1Of> : NoElementRecord<Data::Generics::V1> {};

template <>
struct WithIndex::FunctorWithIndex<Data::Generics::U1Of> : NoElementRecord<Data::Generics::U1> {};
template <>
struct WithIndex::FoldableWithIndex<Data::Generics::U1Of> : NoElementRecord<Data::Generics::U1> {};
template <>
struct WithIndex::TraversableWithIndex<Data::Generics::U1Of> : NoElementRecord<Data::Generics::U1> {};

template <class B>
struct WithIndex::FunctorWithIndex<Data::Generics::K1Of<B>> : NoElementRecord<Data::Generics::K1<B>> {};
template <class B>
struct WithIndex::FoldableWithIndex<Data::Generics::K1Of<B>> : NoElementRecord<Data::Generics::K1<B>> {};
template <class B>
struct WithIndex::TraversableWithIndex<Data::Generics::K1Of<B>> : NoElementRecord<Data::Generics::K1<B>> {};

template <>
struct WithIndex::FunctorWithIndex<Data::Generics::Par1Of> : AtMostOneRecord<Par1Shape, Unit> {};
template <>
struct WithIndex::FoldableWithIndex<Data::Generics::Par1Of> : AtMostOneRecord<Par1Shape, Unit> {};
template <>
struct WithIndex::TraversableWithIndex<Data::Generics::Par1Of> : AtMostOneRecord<Par1Shape, Unit> {};

template <class F>
  requires WithIndex::IsFunctorWithIndex<F>
struct WithIndex::FunctorWithIndex<Data::Generics::Rec1Of<F>> : WrapperRecord<F, Rec1Shape<F>> {};
template <class F>
  requires WithIndex::IsFoldableWithIndex<F>
struct WithIndex::FoldableWithIndex<Data::Generics::Rec1Of<F>> : WrapperRecord<F, Rec1Shape<F>> {};
template <class F>
  requires WithIndex::IsTraversableWithIndex<F>
struct WithIndex::TraversableWithIndex<Data::Generics::Rec1Of<F>> : WrapperRecord<F, Rec1Shape<F>> {};

template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Generics::CompOf<F, G>> : ComposeRecord<F, G, CompShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Generics::CompOf<F, G>> : ComposeRecord<F, G, CompShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Generics::CompOf<F, G>> : ComposeRecord<F, G, CompShape<F, G>> {};

template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Generics::ProductOf<F, G>>
    : ProductRecord<F, G, GenericProductShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Generics::ProductOf<F, G>>
    : ProductRecord<F, G, GenericProductShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Generics::ProductOf<F, G>>
    : ProductRecord<F, G, GenericProductShape<F, G>> {};

template <class F, class G>
  requires WithIndex::IsFunctorWithIndex<F> && WithIndex::IsFunctorWithIndex<G>
struct WithIndex::FunctorWithIndex<Data::Generics::SumOf<F, G>> : SumRecord<F, G, GenericSumShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsFoldableWithIndex<F> && WithIndex::IsFoldableWithIndex<G>
struct WithIndex::FoldableWithIndex<Data::Generics::SumOf<F, G>> : SumRecord<F, G, GenericSumShape<F, G>> {};
template <class F, class G>
  requires WithIndex::IsTraversableWithIndex<F> && WithIndex::IsTraversableWithIndex<G>
struct WithIndex::TraversableWithIndex<Data::Generics::SumOf<F, G>> : SumRecord<F, G, GenericSumShape<F, G>> {};

}  // namespace tarnik
