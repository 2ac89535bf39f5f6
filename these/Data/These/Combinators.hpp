/*
 * Takes These values apart, rebuilds them with changed contents and regroups nested ones, keeping
 * no state between calls. The selectors turn a value into an optional, and the list functions run
 * a selector over a list and drop the empty results. Mappers for one exact variant keep both
 * types, while mappers for a side also reach it in the both-variant and may change its type. A
 * side is read only after a check of the variant or inside match, because here() or there() on an
 * absent side throws std::bad_variant_access.
 */
#pragma once
// Selectors, predicates and mappers of the inclusive-or pair. Every one looks
// at the variant only; a mapper that leaves a variant alone returns it as it is.

#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <Data/These/Type.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::These::Combinators {

using tarnik::Data::These::That;
using tarnik::Data::These::These;
using tarnik::Data::These::This;

// Accepts both variants that carry a left value: This(1) and These(1, 'x') both give 1, and
// That('x') gives nullopt. The value is copied out, so the result doesn't depend on t's lifetime.
template <class A, class B>
std::optional<A> justHere(const These<A, B>& t) {
  if (t.hasHere()) return t.here();
  return std::nullopt;
}
template <class A, class B>
std::optional<B> justThere(const These<A, B>& t) {
  if (t.hasThere()) return t.there();
  return std::nullopt;
}
// Stricter than justHere: the right side must be absent, so These(1, 'x') gives nullopt here
// although justHere gives 1.
template <class A, class B>
std::optional<A> justThis(const These<A, B>& t) {
  if (t.isThis()) return t.here();
  return std::nullopt;
}
template <class A, class B>
std::optional<B> justThat(const These<A, B>& t) {
  if (t.isThat()) return t.there();
  return std::nullopt;
}
template <class A, class B>
std::optional<std::pair<A, B>> justThese(const These<A, B>& t) {
  if (t.isThese()) return std::pair<A, B>(t.here(), t.there());
  return std::nullopt;
}

template <class A, class B>
bool hasHere(const These<A, B>& t) {
  return t.hasHere();
}
template <class A, class B>
bool hasThere(const These<A, B>& t) {
  return t.hasThere();
}
template <class A, class B>
bool isThis(const These<A, B>& t) {
  return t.isThis();
}
template <class A, class B>
bool isThat(const These<A, B>& t) {
  return t.isThat();
}
template <class A, class B>
bool isThese(const These<A, B>& t) {
  return t.isThese();
}

// What the selector finds in each element, in order, produced as read.
template <class A, class B>
tarnik::Data::List::List<A> catHere(tarnik::Data::List::List<These<A, B>> xs) {
  // The lambda is needed because a function template can't be passed as an object; its parameter
  // type fixes A and B. For This(1), That('x'), These(2, 'y') the result is 1, 2.
  return tarnik::Data::Maybe::mapMaybe([](const These<A, B>& t) { return Combinators::justHere(t); }, std::move(xs));
}
template <class A, class B>
tarnik::Data::List::List<B> catThere(tarnik::Data::List::List<These<A, B>> xs) {
  return tarnik::Data::Maybe::mapMaybe([](const These<A, B>& t) { return Combinators::justThere(t); }, std::move(xs));
}
template <class A, class B>
tarnik::Data::List::List<A> catThis(tarnik::Data::List::List<These<A, B>> xs) {
  // The both-variant is dropped here, so catThis, catThat and catThese split a list into three
  // disjoint parts, while catHere and catThere both pick from a These.
  return tarnik::Data::Maybe::mapMaybe([](const These<A, B>& t) { return Combinators::justThis(t); }, std::move(xs));
}
template <class A, class B>
tarnik::Data::List::List<B> catThat(tarnik::Data::List::List<These<A, B>> xs) {
  return tarnik::Data::Maybe::mapMaybe([](const These<A, B>& t) { return Combinators::justThat(t); }, std::move(xs));
}
template <class A, class B>
tarnik::Data::List::List<std::pair<A, B>> catThese(tarnik::Data::List::List<These<A, B>> xs) {
  return tarnik::Data::Maybe::mapMaybe([](const These<A, B>& t) { return Combinators::justThese(t); }, std::move(xs));
}

// f must give something that fits A, as the result type stays These<A, B>. The braces in
// This<A>{...} also reject a narrowing result at compile time, such as a double for an int.
template <class F, class A, class B>
These<A, B> mapThis(F f, const These<A, B>& t) {
  if (t.isThis()) return This<A>{f(t.here())};
  return t;
}
template <class G, class A, class B>
These<A, B> mapThat(G g, const These<A, B>& t) {
  if (t.isThat()) return That<B>{g(t.there())};
  return t;
}
// k takes one pair, not two arguments, and returns a pair convertible to std::pair<A, B>, so each
// new side may depend on both old ones. With k giving (y, x + y), These(2, 3) becomes These(3, 5).
template <class K, class A, class B>
These<A, B> mapThese(K k, const These<A, B>& t) {
  if (!t.isThese()) return t;
  std::pair<A, B> r = k(std::pair<A, B>(t.here(), t.there()));
  return These<A, B>(std::move(r.first), std::move(r.second));
}

// Both sides may change type, and C and D are computed from f and g whichever variant t holds, so
// both must be callable. In the both-variant the calls are constructor arguments, whose order C++
// leaves unspecified; f and g must not rely on running in turn.
template <class F, class G, class A, class B>
auto bimapThese(F f, G g, const These<A, B>& t) {
  using C = std::decay_t<std::invoke_result_t<F&, const A&>>;
  using D = std::decay_t<std::invoke_result_t<G&, const B&>>;
  return t.match([&](const A& a) { return These<C, D>(This<C>{f(a)}); },
                 [&](const B& b) { return These<C, D>(That<D>{g(b)}); },
                 [&](const A& a, const B& b) { return These<C, D>(f(a), g(b)); });
}
template <class F, class A, class B>
auto mapHere(F f, const These<A, B>& t) {
  using C = std::decay_t<std::invoke_result_t<F&, const A&>>;
  // Returning t is possible only when f keeps the type: otherwise the two returns would deduce
  // different types, and the That has to be rebuilt as These<C, B> below. The test must stay if
  // constexpr so that the early return is discarded in that case.
  if constexpr (std::is_same_v<C, A>) {
    if (t.isThat()) return t;
  }
  return t.match([&](const A& a) { return These<C, B>(This<C>{f(a)}); },
                 [&](const B& b) { return These<C, B>(That<B>{b}); },
                 [&](const A& a, const B& b) { return These<C, B>(f(a), b); });
}
template <class G, class A, class B>
auto mapThere(G g, const These<A, B>& t) {
  using D = std::decay_t<std::invoke_result_t<G&, const B&>>;
  // Same split as in mapHere, with This as the variant that g doesn't touch.
  if constexpr (std::is_same_v<D, B>) {
    if (t.isThis()) return t;
  }
  return t.match([&](const A& a) { return These<A, D>(This<A>{a}); },
                 [&](const B& b) { return These<A, D>(That<D>{g(b)}); },
                 [&](const A& a, const B& b) { return These<A, D>(a, g(b)); });
}

// The left action first, then the right one (unless a short-circuiting monad
// stopped on the left), combined by the applicative Ap's apply operation.
template <class Ap, class F, class G, class A, class B>
auto bitraverseThese(F f, G g, const These<A, B>& t) {
  using FC = std::invoke_result_t<F&, const A&>;
  using GD = std::invoke_result_t<G&, const B&>;
  using C = typename tarnik::Data::Traversable::ActionResult<Ap, FC>;
  using D = typename tarnik::Data::Traversable::ActionResult<Ap, GD>;
  using R = These<C, D>;
  using Fn = tarnik::Data::Functor::Functor<Ap>;
  // The lambdas wrap their result in R so that the branches agree on one deduced return type. A
  // one-sided value runs only the action of its side.
  switch (t.index()) {
    case 0: return Fn::fmap([](const C& c) { return R(This<C>{c}); }, f(t.here()));
    case 1: return Fn::fmap([](const D& d) { return R(That<D>{d}); }, g(t.there()));
    default:
      // g is called inside a lambda, not passed as a finished action, so that a left action which
      // stops can keep g from being called at all.
      return Control::Monad::liftA2Then<Ap>([](const C& c, const D& d) { return R(c, d); }, f(t.here()),
                                            [&] { return g(t.there()); });
  }
}

template <class A, class B>
These<B, A> swapThese(const These<A, B>& t) {
  return t.match([](const A& a) { return These<B, A>(That<A>{a}); },
                 [](const B& b) { return These<B, A>(This<B>{b}); },
                 [](const A& a, const B& b) { return These<B, A>(b, a); });
}

// Moves the grouping from the left pair to the right one without losing a value. Seven shapes are
// possible, and each maps to a different one, so unrebracketThese restores the input exactly.
template <class A, class B, class C>
These<A, These<B, C>> rebracketThese(const These<These<A, B>, C>& t) {
  using Out = These<A, These<B, C>>;
  using In = These<B, C>;
  switch (t.index()) {
    // There is no C here, so a B ends up alone as This inside the new inner pair: This(These(1,
    // 2)) becomes These(1, This(2)).
    case 0: {
      const These<A, B>& x = t.here();
      return x.match([](const A& a) { return Out(This<A>{a}); },
                     [](const B& b) { return Out(That<In>{In(This<B>{b})}); },
                     [](const A& a, const B& b) { return Out(a, In(This<B>{b})); });
    }
    case 1: return Out(That<In>{In(That<C>{t.there()})});
    // C is present and always joins the inner pair. These(These(1, 2), 3) becomes These(1,
    // These(2, 3)), while These(That(2), 3) has no A and becomes That(These(2, 3)).
    default: {
      const These<A, B>& x = t.here();
      const C& c = t.there();
      return x.match([&](const A& a) { return Out(a, In(That<C>{c})); },
                     [&](const B& b) { return Out(That<In>{In(b, c)}); },
                     [&](const A& a, const B& b) { return Out(a, In(b, c)); });
    }
  }
}

template <class A, class B, class C>
These<These<A, B>, C> unrebracketThese(const These<A, These<B, C>>& t) {
  using Out = These<These<A, B>, C>;
  using In = These<A, B>;
  switch (t.index()) {
    case 0: return Out(This<In>{In(This<A>{t.here()})});
    // Without an A, a B becomes That in the new inner pair: That(These(2, 3)) gives These(That(2),
    // 3). A lone C stays outside and needs no inner pair.
    case 1: {
      const These<B, C>& y = t.there();
      return y.match([](const B& b) { return Out(This<In>{In(That<B>{b})}); },
                     [](const C& c) { return Out(That<C>{c}); },
                     [](const B& b, const C& c) { return Out(In(That<B>{b}), c); });
    }
    default: {
      const A& a = t.here();
      const These<B, C>& y = t.there();
      return y.match([&](const B& b) { return Out(This<In>{In(a, b)}); },
                     [&](const C& c) { return Out(In(This<A>{a}), c); },
                     [&](const B& b, const C& c) { return Out(In(a, b), c); });
    }
  }
}

}  // namespace Data::These::Combinators

}  // namespace tarnik
