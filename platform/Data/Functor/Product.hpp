#pragma once
// The product of two type constructors: an F-structure and a G-structure of
// the same element type side by side.
//
// `Product<F, G, A>` holds `first` (an `F<A>`) and `second` (a `G<A>`);
// `Product<F, G>` is its tag. Its elements are those of `first`, then those
// of `second`; it is applicative and alternative when F and G are, and a
// monad when both are monads, combining each side with its own. Compared side
// by side, first side first; written and read "Pair x y", each side at
// precedence 11.

#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Functor::Product {

template <class F, class G, class A = Hole>
struct Product {
  using tag = Product<F, G>;
  using arg = A;
  Apply<F, A> first;
  Apply<G, A> second;

  friend bool operator==(const Product& a, const Product& b) { return a.first == b.first && a.second == b.second; }
};

namespace detail {

// The product of two monads is a monad: each side binds in its own monad.
template <class F, class G, bool = Control::Monad::MonadTag<F> && Control::Monad::MonadTag<G>>
struct ProductMonad {};

template <class F, class G>
struct ProductMonad<F, G, true> {
  static constexpr bool direct = false;

  template <class A>
  static auto pure(const A& a) {
    return Product<F, G, A>{F::pure(a), G::pure(a)};
  }
  // k runs once per result of each side, and each side keeps its part.
  template <class A, class K>
  static auto bind(const Product<F, G, A>& m, K k) -> std::invoke_result_t<K&, const A&> {
    return {F::bind(m.first, [k](const A& a) { return k(a).first; }),
            G::bind(m.second, [k](const A& a) { return k(a).second; })};
  }
};

}  // namespace detail

template <class F, class G>
struct Product<F, G, Hole> : detail::ProductMonad<F, G> {
  template <class A>
  using apply = Product<F, G, A>;
};

}  // namespace Data::Functor::Product

namespace Data::Functor {

template <class F, class G>
struct Functor<Product::Product<F, G>> : FunctorDefaults<Product::Product<F, G>> {
  template <class Fn, class A>
  static auto fmap(const Fn& f, const Product::Product<F, G, A>& p) {
    using B = std::decay_t<std::invoke_result_t<const Fn&, const A&>>;
    return Product::Product<F, G, B>{Functor<F>::fmap(f, p.first), Functor<G>::fmap(f, p.second)};
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <class F, class G>
struct Applicative<Data::Functor::Product::Product<F, G>>
    : ApplicativeDefaults<Data::Functor::Product::Product<F, G>> {
  template <class A>
  static auto pure(const A& a) {
    return Data::Functor::Product::Product<F, G, A>{Applicative<F>::pure(a), Applicative<G>::pure(a)};
  }
  template <class Fn, class A, class B>
  static auto liftA2(const Fn& h, const Data::Functor::Product::Product<F, G, A>& x,
                     const Data::Functor::Product::Product<F, G, B>& y) {
    using C = std::decay_t<std::invoke_result_t<const Fn&, const A&, const B&>>;
    return Data::Functor::Product::Product<F, G, C>{Applicative<F>::liftA2(h, x.first, y.first),
                                                    Applicative<G>::liftA2(h, x.second, y.second)};
  }
};

template <class F, class G>
struct Alternative<Data::Functor::Product::Product<F, G>> {
  template <class A>
  static Data::Functor::Product::Product<F, G, A> empty() {
    return {Alternative<F>::template empty<A>(), Alternative<G>::template empty<A>()};
  }
  template <class A>
  static Data::Functor::Product::Product<F, G, A> opLessBarGreater(const Data::Functor::Product::Product<F, G, A>& a,
                                                                   const Data::Functor::Product::Product<F, G, A>& b) {
    return {Alternative<F>::opLessBarGreater(a.first, b.first), Alternative<G>::opLessBarGreater(a.second, b.second)};
  }
};

}  // namespace Control::Applicative

namespace Data::Foldable {

template <class F, class G>
struct Foldable<Data::Functor::Product::Product<F, G>> : FoldableDefaults<Data::Functor::Product::Product<F, G>> {
  template <class A>
  static List<A> toList(const Data::Functor::Product::Product<F, G, A>& p) {
    return Data::List::opPlusPlus(Foldable<F>::toList(p.first), Foldable<G>::toList(p.second));
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <class F, class G>
struct Traversable<Data::Functor::Product::Product<F, G>>
    : TraversableDefaults<Data::Functor::Product::Product<F, G>> {
  // The first side's effects, then the second's, unless a short-circuiting
  // monad stopped on the first.
  template <class Ap, class Fn, class A>
  static auto traverse(const Fn& f, const Data::Functor::Product::Product<F, G, A>& p) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<const Fn&, const A&>>;
    return Control::Monad::liftA2Then<Ap>(
        [](const Data::Functor::Apply<F, B>& fb, const Data::Functor::Apply<G, B>& gb) {
          return Data::Functor::Product::Product<F, G, B>{fb, gb};
        },
        Traversable<F>::template traverse<Ap>(f, p.first),
        [&] { return Traversable<G>::template traverse<Ap>(f, p.second); });
  }
};

}  // namespace Data::Traversable

namespace Data::Functor::Classes {

template <class F, class G>
struct Eq1<Product::Product<F, G>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const Product::Product<F, G, A>& x, const Product::Product<F, G, B>& y) {
    return Eq1<F>::liftEq(eq, x.first, y.first) && Eq1<G>::liftEq(eq, x.second, y.second);
  }
};

template <class F, class G>
struct Ord1<Product::Product<F, G>> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const Product::Product<F, G, A>& x, const Product::Product<F, G, B>& y) {
    Ordering o = Ord1<F>::liftCompare(cmp, x.first, y.first);
    return o != Data::Ord::EQ ? o : Ord1<G>::liftCompare(cmp, x.second, y.second);
  }
};

template <class F, class G>
struct Show1<Product::Product<F, G>> : Show1Defaults<Product::Product<F, G>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const Product::Product<F, G, A>& x, std::string& out) {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "Pair ";
          Show1<F>::liftShowsPrec(sp, sl, 11, x.first, o);
          o += ' ';
          Show1<G>::liftShowsPrec(sp, sl, 11, x.second, o);
        },
        out);
  }
};

template <class F, class G>
struct Read1<Product::Product<F, G>> : Read1Defaults<Product::Product<F, G>> {
  template <class A>
  static ReadPrec<Product::Product<F, G, A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>> rl) {
    return Classes::readData(Classes::readBinaryWith<Product::Product<F, G, A>>(
        Read1<F>::liftReadPrec(rp, rl), Read1<G>::liftReadPrec(rp, rl), "Pair",
        [](const Apply<F, A>& x, const Apply<G, A>& y) { return Product::Product<F, G, A>{x, y}; }));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Read {

template <class F, class G, IsRead A>
struct Read<Data::Functor::Product::Product<F, G, A>> : ReadDefaults<Data::Functor::Product::Product<F, G, A>> {
  static ReadPrec<Data::Functor::Product::Product<F, G, A>> readPrec() {
    return Data::Functor::Classes::readPrec1<Data::Functor::Product::Product<F, G, A>>();
  }
};

}  // namespace Text::Read

namespace Text::Show {

template <class F, class G, IsShow A>
struct Show<Data::Functor::Product::Product<F, G, A>> : ShowDefaults<Data::Functor::Product::Product<F, G, A>> {
  static void showsPrec(Int d, const Data::Functor::Product::Product<F, G, A>& x, std::string& out) {
    Data::Functor::Classes::showsPrec1(d, x, out);
  }
};

}  // namespace Text::Show

}  // namespace tarnik
