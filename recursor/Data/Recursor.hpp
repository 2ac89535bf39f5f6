#pragma once
// Fixed points of functors and the recursion schemes over them.
//
// `Fix<F>` is the direct form: one deferred layer `unFix`, an F of
// sub-structures. `Mu<F>` and `Nu<F>` are the fold-encoded and unfold-encoded
// forms. C++ has no value polymorphic in its result type, so a `Mu` holds its
// operation at the one algebra that answers for all others, the deferred
// layer of sub-structures (`foldMu alg` is alg over that layer, folded on
// demand); a `Nu` holds its step and seed behind a type-erased node (the seed
// type stays hidden) whose unwrapping pairs every new seed with the step.
//
// F is a functor tag (`Apply<F, X>` is one layer). Folds take the result type
// first: `foldFix<A>(alg, x)`, where alg takes an `Apply<F, Lazy<A>>`, the
// layer of deferred child results, so an algebra that does not demand a child
// never folds it. Unfolds build their layers as they are demanded, so an
// endless coalgebra gives a structure read as far as the reader goes.
// Forcing a deep chain of layers moves to fresh stacks as deferred values do,
// and comparison, text forms and the monadic forms run their recursion
// through `withStackRoom`: a structure 10^6 layers deep needs no deep stack.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Control/DeepSeq/Lifted.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Generics.hpp>
#include <Data/Hashable.hpp>
#include <Data/Hashable/Lifted.hpp>
#include <Data/Lazy.hpp>
#include <Data/Traversable.hpp>
#include <Data/Unit.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Recursor {

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "recursor-0.1.0-3f9c2a7e";

using tarnik::Data::Functor::Apply;
using tarnik::Data::Functor::Functor;
using tarnik::Data::Functor::NoTag;
using tarnik::Data::Functor::StdVector;
using tarnik::Data::Int::Int;
using tarnik::Data::Lazy::Lazy;

template <class F>
struct Fix {
  Lazy<Apply<F, Fix<F>>> unFix;
};

template <class F>
const Apply<F, Fix<F>>& unFix(const Fix<F>& x) {
  return *x.unFix;
}
template <class F>
const Apply<F, Fix<F>>& unwrapFix(const Fix<F>& x) {
  return *x.unFix;
}
// The structure whose layer is the given one; F named by the layer's tag.
template <class L, class F = tarnik::Data::Functor::TagOf<L>>
Fix<F> wrapFix(L layer) {
  return Fix<F>{Lazy<Apply<F, Fix<F>>>(std::move(layer))};
}

namespace detail {

// Children are folded inside deferred cells, whose forcing moves to a fresh
// stack when this one runs low. A lazy functor keeps the child function, so
// it owns the algebra.
template <class A, class F, class Alg>
A foldFixWith(const std::shared_ptr<const Alg>& alg, const Fix<F>& x) {
  return (*alg)(Functor<F>::fmap(
      [alg](const Fix<F>& c) { return tarnik::Data::Lazy::delay([alg, c]() -> A { return detail::foldFixWith<A>(alg, c); }); },
      *x.unFix));
}

template <class A, class F, class Alg, class Coalg, class S>
A refoldWith(const std::shared_ptr<const Alg>& alg, const std::shared_ptr<const Coalg>& coalg, const S& s) {
  return (*alg)(Functor<F>::fmap(
      [alg, coalg](const S& c) { return tarnik::Data::Lazy::delay([alg, coalg, c]() -> A { return detail::refoldWith<A, F>(alg, coalg, c); }); },
      (*coalg)(s)));
}

template <class F, class Coalg, class S>
Fix<F> unfoldFixWith(const std::shared_ptr<const Coalg>& coalg, const S& s) {
  return Fix<F>{tarnik::Data::Lazy::delay([coalg, s]() -> Apply<F, Fix<F>> {
    return Functor<F>::fmap([coalg](const S& c) { return detail::unfoldFixWith<F>(coalg, c); }, (*coalg)(s));
  })};
}

}  // namespace detail

// r, where r of a structure with layer x is alg(fmap r x), the children
// folded when the algebra demands them.
template <class A, class F, class Alg>
A foldFix(const Alg& alg, const Fix<F>& x) {
  return detail::foldFixWith<A>(std::make_shared<const Alg>(alg), x);
}
template <class A, class F, class Alg>
A cata(const Alg& alg, const Fix<F>& x) {
  return Recursor::foldFix<A>(alg, x);
}

// The structure grown from seed s: layer fmap r (coalg s), built on demand.
template <class Coalg, class S, class F = tarnik::Data::Functor::TagOf<std::invoke_result_t<const Coalg&, const S&>>>
Fix<F> unfoldFix(const Coalg& coalg, const S& s) {
  return detail::unfoldFixWith<F>(std::make_shared<const Coalg>(coalg), s);
}
template <class Coalg, class S>
auto ana(const Coalg& coalg, const S& s) {
  return Recursor::unfoldFix(coalg, s);
}

// alg over fmap h (coalg s), without building a structure.
template <class A, class Alg, class Coalg, class S,
          class F = tarnik::Data::Functor::TagOf<std::invoke_result_t<const Coalg&, const S&>>>
A refold(const Alg& alg, const Coalg& coalg, const S& s) {
  return detail::refoldWith<A, F>(std::make_shared<const Alg>(alg), std::make_shared<const Coalg>(coalg), s);
}
template <class A, class Alg, class Coalg, class S>
A hylo(const Alg& alg, const Coalg& coalg, const S& s) {
  return Recursor::refold<A>(alg, coalg, s);
}

// The source functor maps first, then n: layer n (fmap r x).
template <class G, class F, class N>
Fix<G> hoistFix(const N& n, const Fix<F>& x) {
  auto np = std::make_shared<const N>(n);
  struct Go {
    std::shared_ptr<const N> n;
    Fix<G> operator()(const Fix<F>& y) const {
      return Fix<G>{tarnik::Data::Lazy::delay([self = *this, y]() -> Apply<G, Fix<G>> {
        return (*self.n)(Functor<F>::fmap(self, *y.unFix));
      })};
    }
  };
  return Go{np}(x);
}
// n first, then the target functor maps: layer fmap r (n x).
template <class G, class F, class N>
Fix<G> hoistFixPrime(const N& n, const Fix<F>& x) {
  auto np = std::make_shared<const N>(n);
  struct Go {
    std::shared_ptr<const N> n;
    Fix<G> operator()(const Fix<F>& y) const {
      return Fix<G>{tarnik::Data::Lazy::delay([self = *this, y]() -> Apply<G, Fix<G>> {
        return Functor<G>::fmap(self, (*self.n)(*y.unFix));
      })};
    }
  };
  return Go{np}(x);
}

// The fold-encoded form (see the file comment).
template <class F>
struct Mu {
  Lazy<Apply<F, Mu<F>>> layer;
};

template <class A, class F, class Alg>
A foldMu(const Alg& alg, const Mu<F>& m) {
  struct Go {
    std::shared_ptr<const Alg> alg;
    A operator()(const Mu<F>& y) const {
      return tarnik::Data::Lazy::withStackRoom([&]() -> A {
        return (*alg)(Functor<F>::fmap([self = *this](const Mu<F>& c) { return tarnik::Data::Lazy::delay([self, c]() -> A { return self(c); }); },
                                       *y.layer));
      });
    }
  };
  return Go{std::make_shared<const Alg>(alg)}(m);
}

template <class Coalg, class S, class F = tarnik::Data::Functor::TagOf<std::invoke_result_t<const Coalg&, const S&>>>
Mu<F> unfoldMu(const Coalg& coalg, const S& s) {
  struct Go {
    std::shared_ptr<const Coalg> coalg;
    Mu<F> operator()(const S& seed) const {
      return Mu<F>{tarnik::Data::Lazy::delay(
          [self = *this, seed]() -> Apply<F, Mu<F>> { return Functor<F>::fmap(self, (*self.coalg)(seed)); })};
    }
  };
  return Go{std::make_shared<const Coalg>(coalg)}(s);
}

template <class G, class F, class N>
Mu<G> hoistMu(const N& n, const Mu<F>& m) {
  struct Go {
    std::shared_ptr<const N> n;
    Mu<G> operator()(const Mu<F>& y) const {
      return Mu<G>{tarnik::Data::Lazy::delay(
          [self = *this, y]() -> Apply<G, Mu<G>> { return (*self.n)(Functor<F>::fmap(self, *y.layer)); })};
    }
  };
  return Go{std::make_shared<const N>(n)}(m);
}

template <class L, class F = tarnik::Data::Functor::TagOf<L>>
Mu<F> wrapMu(L layer) {
  return Mu<F>{Lazy<Apply<F, Mu<F>>>(std::move(layer))};
}
template <class F>
const Apply<F, Mu<F>>& unwrapMu(const Mu<F>& m) {
  return *m.layer;
}

// The unfold-encoded form: a step and a seed of a hidden type.
template <class F>
struct Nu;

namespace detail {
template <class F>
struct NuNode {
  virtual ~NuNode() = default;
  virtual Apply<F, Nu<F>> unwrap() const = 0;
};
}  // namespace detail

template <class F>
struct Nu {
  std::shared_ptr<const detail::NuNode<F>> node;
};

template <class F>
Apply<F, Nu<F>> unwrapNu(const Nu<F>& n) {
  return n.node->unwrap();
}

namespace detail {
template <class F, class Step, class S>
struct SeedNode final : NuNode<F> {
  std::shared_ptr<const Step> step;
  Lazy<S> seed;
  SeedNode(std::shared_ptr<const Step> st, Lazy<S> s) : step(std::move(st)), seed(std::move(s)) {}
  Apply<F, Nu<F>> unwrap() const override {
    return Functor<F>::fmap(
        [step = step](const S& c) { return Nu<F>{std::make_shared<const SeedNode>(step, Lazy<S>(c))}; }, (*step)(*seed));
  }
};
template <class G, class F, class N>
struct HoistNode final : NuNode<G> {
  std::shared_ptr<const N> n;
  Nu<F> inner;
  HoistNode(std::shared_ptr<const N> nn, Nu<F> i) : n(std::move(nn)), inner(std::move(i)) {}
  Apply<G, Nu<G>> unwrap() const override {
    return (*n)(Functor<F>::fmap([n = n](const Nu<F>& c) { return Nu<G>{std::make_shared<const HoistNode>(n, c)}; },
                                 inner.node->unwrap()));
  }
};
}  // namespace detail

// The seed is kept deferred: a failing seed fails only when unwrapped.
template <class Step, class S, class F = tarnik::Data::Functor::TagOf<std::invoke_result_t<const Step&, const S&>>>
Nu<F> unfoldNu(const Step& step, Lazy<S> seed) {
  return Nu<F>{std::make_shared<const detail::SeedNode<F, Step, S>>(std::make_shared<const Step>(step), std::move(seed))};
}
template <class Step, class S, class F = tarnik::Data::Functor::TagOf<std::invoke_result_t<const Step&, const S&>>>
Nu<F> unfoldNu(const Step& step, const S& seed) {
  return Recursor::unfoldNu(step, Lazy<S>(seed));
}

template <class A, class F, class Alg>
A foldNu(const Alg& alg, const Nu<F>& n) {
  return Recursor::refold<A>(alg, [](const Nu<F>& c) { return Recursor::unwrapNu(c); }, n);
}

template <class G, class F, class N>
Nu<G> hoistNu(const N& n, const Nu<F>& x) {
  return Nu<G>{std::make_shared<const detail::HoistNode<G, F, N>>(std::make_shared<const N>(n), x)};
}

template <class L, class F = tarnik::Data::Functor::TagOf<L>>
Nu<F> wrapNu(L layer) {
  return Recursor::unfoldNu([](const Apply<F, Nu<F>>& l) { return Functor<F>::fmap([](const Nu<F>& c) { return Recursor::unwrapNu(c); }, l); },
                  std::move(layer));
}

// A std::vector is refused by name (see Data::Functor::StdVector), as a layer
// or as what a coalgebra or a step gives.
template <StdVector L>
NoTag<L> wrapFix(L layer);
template <StdVector L>
NoTag<L> wrapMu(L layer);
template <StdVector L>
NoTag<L> wrapNu(L layer);
template <class Coalg, class S>
auto unfoldFix(const Coalg& coalg, const S& s) -> NoTag<decltype(coalg(s))>
  requires StdVector<decltype(coalg(s))>;
template <class Coalg, class S>
auto ana(const Coalg& coalg, const S& s) -> NoTag<decltype(coalg(s))>
  requires StdVector<decltype(coalg(s))>;
template <class A, class Alg, class Coalg, class S>
auto refold(const Alg& alg, const Coalg& coalg, const S& s) -> NoTag<decltype(coalg(s))>
  requires StdVector<decltype(coalg(s))>;
template <class A, class Alg, class Coalg, class S>
auto hylo(const Alg& alg, const Coalg& coalg, const S& s) -> NoTag<decltype(coalg(s))>
  requires StdVector<decltype(coalg(s))>;
template <class Coalg, class S>
auto unfoldMu(const Coalg& coalg, const S& s) -> NoTag<decltype(coalg(s))>
  requires StdVector<decltype(coalg(s))>;
template <class Step, class S>
auto unfoldNu(const Step& step, Lazy<S> seed) -> NoTag<decltype(step(*seed))>
  requires StdVector<decltype(step(*seed))>;
template <class Step, class S>
auto unfoldNu(const Step& step, const S& seed) -> NoTag<decltype(step(seed))>
  requires StdVector<decltype(step(seed))>;

// Conversions to the direct form, built as far as they are read.
template <class F>
Fix<F> toFix(const Mu<F>& m) {
  return Fix<F>{tarnik::Data::Lazy::delay([m]() -> Apply<F, Fix<F>> {
    return Functor<F>::fmap([](const Mu<F>& c) { return Recursor::toFix(c); }, *m.layer);
  })};
}
template <class F>
Fix<F> toFix(const Nu<F>& n) {
  return Recursor::unfoldFix([](const Nu<F>& c) { return Recursor::unwrapNu(c); }, n);
}
template <class F>
Mu<F> toMu(const Fix<F>& x) {
  return Recursor::unfoldMu([](const Fix<F>& c) { return *c.unFix; }, x);
}
template <class F>
Nu<F> toNu(const Fix<F>& x) {
  return Recursor::unfoldNu([](const Fix<F>& c) { return *c.unFix; }, x);
}

// Monadic forms. M is the monad, F the traversable functor.

// Post-order: the children by mapM in traversal order, each subtree
// finished before the next, then the node's algebra.
template <class M, class A, class F, class Alg>
auto foldFixM(const Alg& alg, const Fix<F>& x) {
  struct Go {
    std::shared_ptr<const Alg> alg;
    Control::Monad::MValue<M, A> operator()(const Fix<F>& y) const {
      return tarnik::Data::Lazy::withStackRoom([&] {
        return M::bind(tarnik::Data::Traversable::Traversable<F>::template mapM<M>(*this, *y.unFix),
                       [alg = alg](const Apply<F, A>& l) { return (*alg)(l); });
      });
    }
  };
  return Go{std::make_shared<const Alg>(alg)}(x);
}
template <class M, class A, class F, class Alg>
auto cataM(const Alg& alg, const Fix<F>& x) {
  return Recursor::foldFixM<M, A>(alg, x);
}

// Pre-order: the node's coalgebra first, then the children in order.
template <class M, class F, class Coalg, class S>
auto unfoldFixM(const Coalg& coalg, const S& s) {
  struct Go {
    std::shared_ptr<const Coalg> coalg;
    Control::Monad::MValue<M, Fix<F>> operator()(const S& seed) const {
      return tarnik::Data::Lazy::withStackRoom([&] {
        return M::bind((*coalg)(seed), [self = *this](const Apply<F, S>& layer) {
          return M::bind(tarnik::Data::Traversable::Traversable<F>::template mapM<M>(self, layer),
                         [](const Apply<F, Fix<F>>& l) { return M::pure(Fix<F>{Lazy<Apply<F, Fix<F>>>(l)}); });
        });
      });
    }
  };
  return Go{std::make_shared<const Coalg>(coalg)}(s);
}
template <class M, class F, class Coalg, class S>
auto anaM(const Coalg& coalg, const S& s) {
  return Recursor::unfoldFixM<M, F>(coalg, s);
}

// The node's coalgebra, then each child's whole refold, then its algebra.
template <class M, class B, class F, class Alg, class Coalg, class S>
auto refoldM(const Alg& alg, const Coalg& coalg, const S& s) {
  struct Go {
    std::shared_ptr<const Alg> alg;
    std::shared_ptr<const Coalg> coalg;
    Control::Monad::MValue<M, B> operator()(const S& seed) const {
      return tarnik::Data::Lazy::withStackRoom([&] {
        return M::bind((*coalg)(seed), [self = *this](const Apply<F, S>& layer) {
          return M::bind(tarnik::Data::Traversable::Traversable<F>::template mapM<M>(self, layer),
                         [alg = self.alg](const Apply<F, B>& l) { return (*alg)(l); });
        });
      });
    }
  };
  return Go{std::make_shared<const Alg>(alg), std::make_shared<const Coalg>(coalg)}(s);
}
template <class M, class B, class F, class Alg, class Coalg, class S>
auto hyloM(const Alg& alg, const Coalg& coalg, const S& s) {
  return Recursor::refoldM<M, B, F>(alg, coalg, s);
}

// Comparison and text forms of the direct form, through the functor's
// lifted interfaces.

template <class F>
bool eqFix(const Fix<F>& x, const Fix<F>& y) {
  return tarnik::Data::Lazy::withStackRoom([&] {
    return tarnik::Data::Functor::Classes::Eq1<F>::liftEq([](const Fix<F>& a, const Fix<F>& b) { return Recursor::eqFix(a, b); },
                                                  *x.unFix, *y.unFix);
  });
}
template <class F>
tarnik::Data::Ord::Ordering compareFix(const Fix<F>& x, const Fix<F>& y) {
  return tarnik::Data::Lazy::withStackRoom([&] {
    return tarnik::Data::Functor::Classes::Ord1<F>::liftCompare(
        [](const Fix<F>& a, const Fix<F>& b) { return Recursor::compareFix(a, b); }, *x.unFix, *y.unFix);
  });
}

template <class F>
bool operator==(const Fix<F>& x, const Fix<F>& y) {
  return Recursor::eqFix(x, y);
}
template <class F>
std::weak_ordering operator<=>(const Fix<F>& x, const Fix<F>& y) {
  return tarnik::Data::Ord::toWeakOrdering(Recursor::compareFix(x, y));
}
template <class F>
bool operator==(const Mu<F>& x, const Mu<F>& y) {
  return Recursor::eqFix(Recursor::toFix(x), Recursor::toFix(y));
}
template <class F>
std::weak_ordering operator<=>(const Mu<F>& x, const Mu<F>& y) {
  return tarnik::Data::Ord::toWeakOrdering(Recursor::compareFix(Recursor::toFix(x), Recursor::toFix(y)));
}
template <class F>
bool operator==(const Nu<F>& x, const Nu<F>& y) {
  return Recursor::eqFix(Recursor::toFix(x), Recursor::toFix(y));
}
template <class F>
std::weak_ordering operator<=>(const Nu<F>& x, const Nu<F>& y) {
  return tarnik::Data::Ord::toWeakOrdering(Recursor::compareFix(Recursor::toFix(x), Recursor::toFix(y)));
}

// Salted hashing through the functor's lifted hashing; the wrapper adds
// nothing. The plain hash is the one with the default salt.
template <class F>
tarnik::Data::Int::Int hashFixWithSalt(tarnik::Data::Int::Int salt, const Fix<F>& x) {
  return tarnik::Data::Lazy::withStackRoom([&] {
    return tarnik::Data::Hashable::Lifted::Hashable1<F>::liftHashWithSalt(
        [](tarnik::Data::Int::Int s, const Fix<F>& c) { return Recursor::hashFixWithSalt(s, c); }, salt, *x.unFix);
  });
}

template <class F>
void rnfFix(const Fix<F>& x) {
  tarnik::Data::Lazy::withStackRoom([&] {
    Control::DeepSeq::Lifted::NFData1<F>::liftRnf([](const Fix<F>& c) { Recursor::rnfFix(c); }, *x.unFix);
  });
}

}  // namespace Data::Recursor

namespace Data::Generics {

// One constructor with one record field, the deferred layer: the
// conversions are identities and evaluate nothing.
template <class F>
struct Generic<tarnik::Data::Recursor::Fix<F>> {
  using T = tarnik::Data::Recursor::Fix<F>;
  using Rep = K1<tarnik::Data::Lazy::Lazy<tarnik::Data::Functor::Apply<F, T>>>;
  static Rep from(const T& x) { return {x.unFix}; }
  static T to(const Rep& r) { return T{r.unK1}; }
  static Datatype meta() { return {"Fix", "Data.Recursor", tarnik::Data::Recursor::packageId, {{"Fix", {"unFix"}}}}; }
};

}  // namespace Data::Generics

namespace Data::Hashable {

template <class F>
  requires requires { sizeof(Lifted::Hashable1<F>); }
struct Hashable<tarnik::Data::Recursor::Fix<F>> : HashableDefaults<tarnik::Data::Recursor::Fix<F>> {
  static Int hashWithSalt(Int salt, const tarnik::Data::Recursor::Fix<F>& x) {
    return tarnik::Data::Recursor::hashFixWithSalt(salt, x);
  }
};

}  // namespace Data::Hashable

namespace Control::DeepSeq {

template <class F>
  requires requires { sizeof(Lifted::NFData1<F>); }
struct NFData<tarnik::Data::Recursor::Fix<F>> {
  static void rnf(const tarnik::Data::Recursor::Fix<F>& x) { tarnik::Data::Recursor::rnfFix(x); }
};

}  // namespace Control::DeepSeq

namespace Text::Show {

template <class F>
struct Show<tarnik::Data::Recursor::Fix<F>> : ShowDefaults<tarnik::Data::Recursor::Fix<F>> {
  static void showsPrec(Int d, const tarnik::Data::Recursor::Fix<F>& x, std::string& out) {
    tarnik::Data::Lazy::withStackRoom([&] {
      tarnik::Text::Show::showParen(
          d > 10,
          [&](std::string& o) {
            o += "Fix ";
            tarnik::Data::Functor::Classes::Show1<F>::liftShowsPrec(
                [](Int p, const tarnik::Data::Recursor::Fix<F>& c, std::string& w) { Show::showsPrec(p, c, w); },
                [](const auto& cs, std::string& w) { Show::showList(cs, w); }, 11, *x.unFix, o);
          },
          out);
    });
  }
};

template <class F>
struct Show<tarnik::Data::Recursor::Mu<F>> : ShowDefaults<tarnik::Data::Recursor::Mu<F>> {
  static void showsPrec(Int d, const tarnik::Data::Recursor::Mu<F>& x, std::string& out) {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "unfoldMu unFix ";
          Show<tarnik::Data::Recursor::Fix<F>>::showsPrec(11, tarnik::Data::Recursor::toFix(x), o);
        },
        out);
  }
};

template <class F>
struct Show<tarnik::Data::Recursor::Nu<F>> : ShowDefaults<tarnik::Data::Recursor::Nu<F>> {
  static void showsPrec(Int d, const tarnik::Data::Recursor::Nu<F>& x, std::string& out) {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "unfoldNu unFix ";
          Show<tarnik::Data::Recursor::Fix<F>>::showsPrec(11, tarnik::Data::Recursor::toFix(x), o);
        },
        out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

// "Fix" then a layer read by the functor's lifted reader at 11, at
// precedence 10 or less, in any parentheses.
template <class F>
struct Read<tarnik::Data::Recursor::Fix<F>> : ReadDefaults<tarnik::Data::Recursor::Fix<F>> {
  using T = tarnik::Data::Recursor::Fix<F>;
  static ReadPrec<T> readPrec() {
    namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
    ReadPrec<T> self = RP::readS_to_Prec([](Prec d, std::string_view s) { return Read<T>::readsPrec(d, s); });
    ReadPrec<std::vector<T>> selves =
        RP::readS_to_Prec([](Prec, std::string_view s) { return Read<T>::readList(s); });
    auto layer = tarnik::Data::Functor::Classes::Read1<F>::liftReadPrec(std::move(self), std::move(selves));
    using L = tarnik::Data::Functor::Apply<F, T>;
    return tarnik::Data::Functor::Classes::readData(tarnik::Data::Functor::Classes::readUnaryWith<T>(
        std::move(layer), "Fix", [](const L& l) { return T{tarnik::Data::Lazy::Lazy<L>(l)}; }));
  }
};

namespace detail {
// "<word> unFix" then a direct form at 11, at precedence 10 or less.
template <class T, class F, class Make>
ReadPrec<T> readEncoded(const char* word, Make make) {
  namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
  using Fx = tarnik::Data::Recursor::Fix<F>;
  return tarnik::Text::Read::parens(RP::prec(10, RP::bind(expectP(Lex::Ident{word}), [make](tarnik::Data::Unit::Unit) {
    return RP::bind(expectP(Lex::Ident{"unFix"}), [make](tarnik::Data::Unit::Unit) {
      return RP::fmap([make](const Fx& x) { return T(make(x)); }, RP::step(Read<Fx>::readPrec()));
    });
  })));
}
}  // namespace detail

template <class F>
struct Read<tarnik::Data::Recursor::Mu<F>> : ReadDefaults<tarnik::Data::Recursor::Mu<F>> {
  static ReadPrec<tarnik::Data::Recursor::Mu<F>> readPrec() {
    return detail::readEncoded<tarnik::Data::Recursor::Mu<F>, F>(
        "unfoldMu", [](const tarnik::Data::Recursor::Fix<F>& x) { return tarnik::Data::Recursor::toMu(x); });
  }
};

template <class F>
struct Read<tarnik::Data::Recursor::Nu<F>> : ReadDefaults<tarnik::Data::Recursor::Nu<F>> {
  static ReadPrec<tarnik::Data::Recursor::Nu<F>> readPrec() {
    return detail::readEncoded<tarnik::Data::Recursor::Nu<F>, F>(
        "unfoldNu", [](const tarnik::Data::Recursor::Fix<F>& x) { return tarnik::Data::Recursor::toNu(x); });
  }
};

}  // namespace Text::Read

}  // namespace tarnik
