#pragma once
// Functor products (each side on its own, indexed by Left i and Right j)
// and compositions (the outer layer decides the shape, the inner one each
// cell; indexed by the pair of outer and inner index). Each record is built
// from the records of the parts.

#include <Data/Either.hpp>
#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Twinfold/Internal/Core.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

namespace Fp = Data::Functor::Product;
namespace Fc = Data::Functor::Compose;

namespace detail {
template <class F>
using IndexOf = typename WithIndex::FunctorWithIndex<F>::Index;

template <class I, class J>
Data::Either::Either<I, J> leftAt(const I& i) {
  return Data::Either::Left<I>{i};
}
template <class I, class J>
Data::Either::Either<I, J> rightAt(const J& j) {
  return Data::Either::Right<J>{j};
}

// The product of the two halves of each side's split: u of F, v of G.
template <class F, class G, class U, class V>
auto splitProduct(const U& u, const V& v) {
  using P1 = Fp::Product<F, G, ArgOf<typename U::first_type>>;
  using P2 = Fp::Product<F, G, ArgOf<typename U::second_type>>;
  return std::pair<P1, P2>(P1{u.first, v.first}, P2{u.second, v.second});
}
}  // namespace detail

// ---------------------------------------------------------------------------
// Products.

template <class F, class G>
struct Twinfold<Fp::Product<F, G>> {
  template <class A, class B>
  static auto align(const Fp::Product<F, G, A>& x, const Fp::Product<F, G, B>& y) {
    return Fp::Product<F, G, These<A, B>>{Twinfold<F>::align(x.first, y.first), Twinfold<G>::align(x.second, y.second)};
  }
  template <class H, class A, class B>
  static auto alignWith(H h, const Fp::Product<F, G, A>& x, const Fp::Product<F, G, B>& y) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    return Fp::Product<F, G, R>{Twinfold<F>::alignWith(h, x.first, y.first),
                                Twinfold<G>::alignWith(h, x.second, y.second)};
  }
};
template <class F, class G>
struct Align<Fp::Product<F, G>> {
  template <class A>
  static Fp::Product<F, G, A> nil() {
    return {Align<F>::template nil<A>(), Align<G>::template nil<A>()};
  }
};
// Each side split once; the halves are paired up.
template <class F, class G>
struct Unalign<Fp::Product<F, G>> {
  template <class A, class B>
  static auto unalign(const Fp::Product<F, G, These<A, B>>& p) {
    auto u = Unalign<F>::unalign(p.first);
    auto v = Unalign<G>::unalign(p.second);
    return detail::splitProduct<F, G>(u, v);
  }
  template <class H, class R>
  static auto unalignWith(H h, const Fp::Product<F, G, R>& p) {
    auto u = Unalign<F>::unalign(Functor<F>::fmap(h, p.first));
    auto v = Unalign<G>::unalign(Functor<G>::fmap(h, p.second));
    return detail::splitProduct<F, G>(u, v);
  }
};
template <class F, class G>
struct Zip<Fp::Product<F, G>> {
  template <class A, class B>
  static auto zip(const Fp::Product<F, G, A>& x, const Fp::Product<F, G, B>& y) {
    return Fp::Product<F, G, std::pair<A, B>>{Zip<F>::zip(x.first, y.first), Zip<G>::zip(x.second, y.second)};
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Fp::Product<F, G, A>& x, const Fp::Product<F, G, B>& y) {
    using R = std::decay_t<std::invoke_result_t<H&, const A&, const B&>>;
    return Fp::Product<F, G, R>{Zip<F>::zipWith(h, x.first, y.first), Zip<G>::zipWith(h, x.second, y.second)};
  }
};
template <class F, class G>
struct Repeat<Fp::Product<F, G>> {
  template <class A>
  static Fp::Product<F, G, A> repeat(const A& x) {
    return {Repeat<F>::repeat(x), Repeat<G>::repeat(x)};
  }
};
template <class F, class G>
struct Unzip<Fp::Product<F, G>> {
  template <class H, class R>
  static auto unzipWith(H h, const Fp::Product<F, G, R>& p) {
    auto u = Unzip<F>::unzip(Functor<F>::fmap(h, p.first));
    auto v = Unzip<G>::unzip(Functor<G>::fmap(h, p.second));
    return detail::splitProduct<F, G>(u, v);
  }
  template <class A, class B>
  static auto unzip(const Fp::Product<F, G, std::pair<A, B>>& p) {
    auto u = Unzip<F>::unzip(p.first);
    auto v = Unzip<G>::unzip(p.second);
    return detail::splitProduct<F, G>(u, v);
  }
};
template <class F, class G>
struct TwinfoldWithIndex<Fp::Product<F, G>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Fp::Product<F, G, A>& x, const Fp::Product<F, G, B>& y) {
    using I = detail::IndexOf<F>;
    using J = detail::IndexOf<G>;
    using T = These<A, B>;
    auto p = TwinfoldWithIndex<F>::ialignWith([h](const I& i, const T& t) { return h(detail::leftAt<I, J>(i), t); },
                                              x.first, y.first);
    auto q = TwinfoldWithIndex<G>::ialignWith([h](const J& j, const T& t) { return h(detail::rightAt<I, J>(j), t); },
                                              x.second, y.second);
    return Fp::Product<F, G, ArgOf<decltype(p)>>{std::move(p), std::move(q)};
  }
};
template <class F, class G>
struct ZipWithIndex<Fp::Product<F, G>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Fp::Product<F, G, A>& x, const Fp::Product<F, G, B>& y) {
    using I = detail::IndexOf<F>;
    using J = detail::IndexOf<G>;
    auto p = ZipWithIndex<F>::izipWith(
        [h](const I& i, const A& a, const B& b) { return h(detail::leftAt<I, J>(i), a, b); }, x.first, y.first);
    auto q = ZipWithIndex<G>::izipWith(
        [h](const J& j, const A& a, const B& b) { return h(detail::rightAt<I, J>(j), a, b); }, x.second, y.second);
    return Fp::Product<F, G, ArgOf<decltype(p)>>{std::move(p), std::move(q)};
  }
};
template <class F, class G>
struct RepeatWithIndex<Fp::Product<F, G>> {
  template <class H>
  static auto irepeat(H h) {
    using I = detail::IndexOf<F>;
    using J = detail::IndexOf<G>;
    auto p = RepeatWithIndex<F>::irepeat([h](const I& i) { return h(detail::leftAt<I, J>(i)); });
    auto q = RepeatWithIndex<G>::irepeat([h](const J& j) { return h(detail::rightAt<I, J>(j)); });
    return Fp::Product<F, G, ArgOf<decltype(p)>>{std::move(p), std::move(q)};
  }
};

// ---------------------------------------------------------------------------
// Compositions: the outer operation called at once with a function over the
// cells; a one-sided cell is the inner map of This or That.

namespace detail {
template <class G, class H, class GA, class GB>
auto alignCell(const H& h, const These<GA, GB>& t) {
  using A = ArgOf<GA>;
  using B = ArgOf<GB>;
  using T = These<A, B>;
  return t.match([&h](const GA& a) { return Functor<G>::fmap([h](const A& e) { return h(T(This<A>{e})); }, a); },
                 [&h](const GB& b) { return Functor<G>::fmap([h](const B& e) { return h(T(That<B>{e})); }, b); },
                 [&h](const GA& a, const GB& b) { return Twinfold<G>::alignWith(h, a, b); });
}
}  // namespace detail

template <class F, class G>
struct Twinfold<Fc::Compose<F, G>> : TwinfoldDefaults<Fc::Compose<F, G>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Fc::Compose<F, G, A>& x, const Fc::Compose<F, G, B>& y) {
    using GA = Apply<G, A>;
    using GB = Apply<G, B>;
    auto z = Twinfold<F>::alignWith([h](const These<GA, GB>& t) { return detail::alignCell<G>(h, t); }, x.getCompose,
                                    y.getCompose);
    return Fc::Compose<F, G, ArgOf<ArgOf<decltype(z)>>>{std::move(z)};
  }
};
template <class F, class G>
struct Align<Fc::Compose<F, G>> {
  template <class A>
  static Fc::Compose<F, G, A> nil() {
    return {Align<F>::template nil<Apply<G, A>>()};
  }
};
template <class F, class G>
struct Zip<Fc::Compose<F, G>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const Fc::Compose<F, G, A>& x, const Fc::Compose<F, G, B>& y) {
    auto z = Zip<F>::zipWith([h](const Apply<G, A>& a, const Apply<G, B>& b) { return Zip<G>::zipWith(h, a, b); },
                             x.getCompose, y.getCompose);
    return Fc::Compose<F, G, ArgOf<ArgOf<decltype(z)>>>{std::move(z)};
  }
  // The inner zipWith of the pairing: neither layer's zip is called.
  template <class A, class B>
  static auto zip(const Fc::Compose<F, G, A>& x, const Fc::Compose<F, G, B>& y) {
    return zipWith([](const A& a, const B& b) { return std::pair<A, B>(a, b); }, x, y);
  }
};
template <class F, class G>
struct Repeat<Fc::Compose<F, G>> {
  // One inner value shared by every outer position.
  template <class A>
  static Fc::Compose<F, G, A> repeat(const A& e) {
    return {Repeat<F>::repeat(Repeat<G>::repeat(e))};
  }
};
template <class F, class G>
struct Unzip<Fc::Compose<F, G>> {
  template <class H, class R>
  static auto unzipWith(H h, const Fc::Compose<F, G, R>& x) {
    auto t = Unzip<F>::unzipWith([h](const Apply<G, R>& z) { return Unzip<G>::unzipWith(h, z); }, x.getCompose);
    using C1 = Fc::Compose<F, G, ArgOf<ArgOf<typename decltype(t)::first_type>>>;
    using C2 = Fc::Compose<F, G, ArgOf<ArgOf<typename decltype(t)::second_type>>>;
    return std::pair<C1, C2>(C1{std::move(t.first)}, C2{std::move(t.second)});
  }
  template <class A, class B>
  static auto unzip(const Fc::Compose<F, G, std::pair<A, B>>& x) {
    return unzipWith([](const std::pair<A, B>& p) { return p; }, x);
  }
};
template <class F, class G>
struct TwinfoldWithIndex<Fc::Compose<F, G>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Fc::Compose<F, G, A>& x, const Fc::Compose<F, G, B>& y) {
    using I = detail::IndexOf<F>;
    using J = detail::IndexOf<G>;
    using GA = Apply<G, A>;
    using GB = Apply<G, B>;
    using T = These<A, B>;
    using Ix = std::pair<I, J>;
    auto k = [h](const I& i, const These<GA, GB>& t) {
      return t.match(
          [&](const GA& a) {
            return WithIndex::FunctorWithIndex<G>::imap([h, i](const J& j, const A& e) { return h(Ix(i, j), T(This<A>{e})); }, a);
          },
          [&](const GB& b) {
            return WithIndex::FunctorWithIndex<G>::imap([h, i](const J& j, const B& e) { return h(Ix(i, j), T(That<B>{e})); }, b);
          },
          [&](const GA& a, const GB& b) {
            return TwinfoldWithIndex<G>::ialignWith([h, i](const J& j, const T& s) { return h(Ix(i, j), s); }, a, b);
          });
    };
    auto z = TwinfoldWithIndex<F>::ialignWith(k, x.getCompose, y.getCompose);
    return Fc::Compose<F, G, ArgOf<ArgOf<decltype(z)>>>{std::move(z)};
  }
};
template <class F, class G>
struct ZipWithIndex<Fc::Compose<F, G>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Fc::Compose<F, G, A>& x, const Fc::Compose<F, G, B>& y) {
    using I = detail::IndexOf<F>;
    using J = detail::IndexOf<G>;
    auto z = ZipWithIndex<F>::izipWith(
        [h](const I& i, const Apply<G, A>& a, const Apply<G, B>& b) {
          return ZipWithIndex<G>::izipWith(
              [h, i](const J& j, const A& e1, const B& e2) { return h(std::pair<I, J>(i, j), e1, e2); }, a, b);
        },
        x.getCompose, y.getCompose);
    return Fc::Compose<F, G, ArgOf<ArgOf<decltype(z)>>>{std::move(z)};
  }
};
template <class F, class G>
struct RepeatWithIndex<Fc::Compose<F, G>> {
  template <class H>
  static auto irepeat(H h) {
    using I = detail::IndexOf<F>;
    using J = detail::IndexOf<G>;
    auto z = RepeatWithIndex<F>::irepeat([h](const I& i) {
      return RepeatWithIndex<G>::irepeat([h, i](const J& j) { return h(std::pair<I, J>(i, j)); });
    });
    return Fc::Compose<F, G, ArgOf<ArgOf<decltype(z)>>>{std::move(z)};
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik
