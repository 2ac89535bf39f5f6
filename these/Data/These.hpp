/*
 * Defines free functions over `These<A, B>` and then plugs the type into each interface by
 * specialising that interface's template. Case analysis goes through `match` or through `index()`,
 * where 0 is This, 1 is That and 2 holds both; `here()` and `there()` are read only once the
 * variant is known to have that side. Specialisations are keyed by how much of the type is fixed:
 * `These<A, B>` for whole values, `These<A>` for interfaces over the right type, `These<>` for
 * those over both. Many only forward, to `Combinators`, to a free function here or to the
 * two-parameter form, so a change there reaches several interfaces.
 */
#pragma once
// The inclusive-or pair: its eliminators, partitions and distributions, and
// its interfaces. The one-parameter interfaces (functor, foldable,
// traversable, applicative, monad) act on the right value, accumulating left
// values through their semigroup; the two-parameter ones act on both sides.
// Values order This < That < These, then by their fields, left first; the
// text form is "This 1", "That 2", "These 1 2"; the byte form is the variant
// number (0, 1, 2) as a signed 64-bit big-endian integer, then the fields.

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Control/DeepSeq/Lifted.hpp>
#include <Control/Monad.hpp>
#include <Data/Bifoldable.hpp>
#include <Data/Bifoldable1.hpp>
#include <Data/Bifunctor.hpp>
#include <Data/Bifunctor/Rebracket.hpp>
#include <Data/Bifunctor/Swap.hpp>
#include <Data/Bitraversable.hpp>
#include <Data/ByteSerial.hpp>
#include <Data/Either.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Generics.hpp>
#include <Data/Hashable.hpp>
#include <Data/Hashable/Lifted.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Maybe.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Semigroup.hpp>
#include <Data/These/Combinators.hpp>
#include <Data/These/Type.hpp>
#include <Data/Traversable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::These {

using tarnik::Data::Int::Int;
using tarnik::Data::List::List;

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "these-0.1.0-3f9c2a7e";

// Eliminators.

template <class F, class G, class H, class A, class B>
auto these(F f, G g, H h, const These<A, B>& t) {
  // The handlers go in variant order: This, That, both. For These 1 2, `h` receives 1 and 2 as two
  // arguments, not as a pair.
  return t.match(f, g, h);
}
template <class A, class B>
std::pair<A, B> fromThese(A a0, B b0, const These<A, B>& t) {
  // A default fills only the side that is missing: with defaults 0 and 9, That 2 gives (0, 2),
  // This 1 gives (1, 9), and These 1 2 gives (1, 2) with neither default used.
  return t.match([&](const A& a) { return std::pair<A, B>(a, b0); }, [&](const B& b) { return std::pair<A, B>(a0, b); },
                 [](const A& a, const B& b) { return std::pair<A, B>(a, b); });
}
template <class H, class A>
A mergeThese(H h, const These<A, A>& t) {
  // `h` runs only when both sides are present, and its result is converted back to `A` so that the
  // three branches agree on a type. With addition, These 3 4 gives 7 and This 3 gives 3.
  return t.match([](const A& a) { return a; }, [](const A& b) { return b; }, [&](const A& a, const A& b) { return A(h(a, b)); });
}
template <class F, class G, class H, class A, class B>
auto mergeTheseWith(F f, G g, H h, const These<A, B>& t) {
  using C = std::decay_t<std::invoke_result_t<F&, const A&>>;
  // `f` alone fixes the result type `C`, even for a That, where `f` is not called. The results of
  // `g` and `h` are converted to it, so they must be convertible.
  return t.match([&](const A& a) { return C(f(a)); }, [&](const B& b) { return C(g(b)); },
                 [&](const A& a, const B& b) { return C(h(f(a), g(b))); });
}

// Partitions: each output list produced as it is read, in input order.

template <class A, class B>
std::tuple<List<A>, List<B>, List<std::pair<A, B>>> partitionThese(List<These<A, B>> xs) {
  // Each output comes from its own pass over `xs`. An element goes to one list only: [This 1, That
  // 2, These 3 4] gives [1], [2] and [(3, 4)].
  return {Combinators::catThis(xs), Combinators::catThat(xs), Combinators::catThese(xs)};
}
template <class A, class B>
std::pair<List<A>, List<B>> partitionHereThere(List<These<A, B>> xs) {
  // Here an element with both sides feeds both lists, so their lengths can add up to more than the
  // input's: [This 1, That 2, These 3 4] gives [1, 3] and [2, 4].
  return {Combinators::catHere(xs), Combinators::catThere(xs)};
}

// This (all left values), That (all right values) or These of both, the
// first element heading its own side. The rest is read only up to its first
// value of the other kind (or its end) to tell which; each side's list is
// read as it is demanded.
template <class A, class B>
These<tarnik::Data::List::NonEmpty::NonEmpty<A>, tarnik::Data::List::NonEmpty::NonEmpty<B>> partitionEithersNE(
    const tarnik::Data::List::NonEmpty::NonEmpty<tarnik::Data::Either::Either<A, B>>& xs) {
  using E = tarnik::Data::Either::Either<A, B>;
  using NA = tarnik::Data::List::NonEmpty::NonEmpty<A>;
  using NB = tarnik::Data::List::NonEmpty::NonEmpty<B>;
  using R = These<NA, NB>;
  // Only the tail is split; the head is kept apart to lead its own side. Elements of `lefts`
  // passed the `isLeft` test and those of `rights` failed it, which is what lets the two maps
  // below call `left()` and `right()`.
  auto [lefts, rights] = tarnik::Data::List::partition([](const E& e) { return e.isLeft(); }, xs.tail);
  List<A> ls = tarnik::Data::List::map([](const E& e) { return e.left(); }, std::move(lefts));
  List<B> rs = tarnik::Data::List::map([](const E& e) { return e.right(); }, std::move(rights));
  const E& first = *xs.head;
  // The head proves its own side non-empty, so only the other side has to be tested. Left 1
  // followed by [Right 2, Left 3] gives These of [1, 3] and [2]; followed by [Left 3] alone it
  // gives This of [1, 3].
  if (first.isLeft()) {
    NA left = tarnik::Data::List::NonEmpty::opColonBar(first.left(), std::move(ls));
    // An empty optional means that the tail held no right value, so the answer is a This.
    std::optional<NB> right = tarnik::Data::List::NonEmpty::nonEmpty(rs);
    if (!right) return This<NA>{left};
    return R(left, std::move(*right));
  }
  // The mirror case: the head now leads the right side, but the left list still goes first in the
  // result. Right 1 followed by [Left 2] gives These of [2] and [1].
  NB right = tarnik::Data::List::NonEmpty::opColonBar(first.right(), std::move(rs));
  std::optional<NA> left = tarnik::Data::List::NonEmpty::nonEmpty(ls);
  if (!left) return That<NB>{right};
  return R(std::move(*left), right);
}

// Distributions.

template <class A, class B, class C>
std::pair<These<A, C>, These<B, C>> distrThesePair(const These<std::pair<A, B>, C>& t) {
  using P = std::pair<These<A, C>, These<B, C>>;
  // The pair is split between the two results, while a `C` is copied into both. These (1, 2) 3
  // gives (These 1 3, These 2 3), and That 3 gives (That 3, That 3).
  return t.match([](const std::pair<A, B>& p) { return P(This<A>{p.first}, This<B>{p.second}); },
                 [](const C& c) { return P(That<C>{c}, That<C>{c}); },
                 [](const std::pair<A, B>& p, const C& c) { return P(These<A, C>(p.first, c), These<B, C>(p.second, c)); });
}
// A pair (a, b) can be built only when both halves have a left value; otherwise a lone left value
// is dropped and just the `C` survives. When both halves carry a `C`, the first half's is used.
// Applied to the output of `distrThesePair` it gives back the input, but the other way round can
// lose values.
template <class A, class B, class C>
These<std::pair<A, B>, C> undistrThesePair(const std::pair<These<A, C>, These<B, C>>& p) {
  using R = These<std::pair<A, B>, C>;
  using AB = std::pair<A, B>;
  const These<A, C>& x = p.first;
  const These<B, C>& y = p.second;
  // Without an `A` no pair is possible, so `y` is not looked at: (That 3, These 2 4) gives That 3,
  // and both 2 and 4 are dropped.
  if (x.isThat()) return That<C>{x.there()};
  if (x.isThis()) {
    // `x` has no `C` here, so any `C` in the result comes from `y`. (This 1, That 3) gives That 3
    // and drops the 1; (This 1, These 2 3) gives These (1, 2) 3.
    const A& a = x.here();
    return y.match([&](const B& b) { return R(This<AB>{AB(a, b)}); }, [](const C& c) { return R(That<C>{c}); },
                   [&](const B& b, const C& c) { return R(AB(a, b), c); });
  }
  // Both earlier tests failed, so `x` holds both sides and the two reads are valid. From here on
  // the `C` of `y` is ignored: (These 1 3, These 2 4) gives These (1, 2) 3.
  const A& a = x.here();
  const C& c = x.there();
  return y.match([&](const B& b) { return R(AB(a, b), c); }, [&](const C&) { return R(That<C>{c}); },
                 [&](const B& b, const C&) { return R(AB(a, b), c); });
}
template <class A, class B, class C>
These<std::pair<A, C>, std::pair<B, C>> distrPairThese(const std::pair<These<A, B>, C>& p) {
  using AC = std::pair<A, C>;
  using BC = std::pair<B, C>;
  using R = These<AC, BC>;
  // `c` is a reference into `p`, copied into each pair that gets built. (These 1 2, 3) gives These
  // (1, 3) (2, 3), so a `C` can end up stored twice.
  const C& c = p.second;
  return p.first.match([&](const A& a) { return R(This<AC>{AC(a, c)}); }, [&](const B& b) { return R(That<BC>{BC(b, c)}); },
                       [&](const A& a, const B& b) { return R(AC(a, c), BC(b, c)); });
}
template <class A, class B, class C>
std::pair<These<A, B>, C> undistrPairThese(const These<std::pair<A, C>, std::pair<B, C>>& t) {
  using P = std::pair<These<A, B>, C>;
  return t.match([](const std::pair<A, C>& ac) { return P(This<A>{ac.first}, ac.second); },
                 [](const std::pair<B, C>& bc) { return P(That<B>{bc.first}, bc.second); },
                 [](const std::pair<A, C>& ac, const std::pair<B, C>& bc) {
                   // Each pair brings its own `C` but the result has room for one, so the left
                   // pair's is kept: These (1, 3) (2, 4) gives (These 1 2, 3). After
                   // `distrPairThese` the two are copies of one value and nothing is lost.
                   return P(These<A, B>(ac.first, bc.first), ac.second);
                 });
}

// The non-empty bifolds (the `Bifoldable1` operations): the elements
// combined by their semigroup, left first.
template <class A>
A bifold1(const These<A, A>& t) {
  // A lone value is returned as it is, so a semigroup is enough and no identity element is needed.
  return t.match([](const A& a) { return a; }, [](const A& b) { return b; },
                 [](const A& a, const A& b) { return tarnik::Data::Semigroup::Semigroup<A>::opLessGreater(a, b); });
}
template <class F, class G, class A, class B>
auto bifoldMap1(F f, G g, const These<A, B>& t) {
  using M = std::decay_t<std::invoke_result_t<F&, const A&>>;
  // `M` comes from `f`, and a lone `g` result is converted to it. With both sides, `f(a)` and
  // `g(b)` are arguments of one call, so C++ leaves open which runs first; only the order in which
  // they are combined is fixed.
  return t.match([&](const A& a) { return M(f(a)); }, [&](const B& b) { return M(g(b)); },
                 [&](const A& a, const B& b) { return tarnik::Data::Semigroup::Semigroup<M>::opLessGreater(f(a), g(b)); });
}

// Chains a step `k` on the right value while left values pile up, earlier ones first. `k` must
// return a These by value, since its `right_type` is read directly from the result type. With
// string left values, These "a" 1 and a `k` that returns These "b" 2 give These "ab" 2; a `k` that
// returns This "b" gives This "ab", and one that returns That 2 gives These "a" 2.
template <class A>
template <class B, class K>
auto These<A, Hole>::bind(const These<A, B>& m, K&& k) -> std::invoke_result_t<K&, const B&> {
  using R = std::invoke_result_t<K&, const B&>;
  using C = typename R::right_type;
  // A This ends the chain: there is no right value to pass on, so `k` is not called.
  if (m.isThis()) return This<A>{m.here()};
  // No left value has been gathered yet, so the result of `k` is the whole answer.
  if (m.isThat()) return k(m.there());
  const A& a1 = m.here();
  R n = k(m.there());
  // `a1` has to survive whatever `k` returned, so even a That from `k` becomes a These. `a1` is
  // the first operand because its step came first, which matters when the semigroup does not
  // commute.
  return n.match([&](const A& a2) { return R(This<A>{tarnik::Data::Semigroup::Semigroup<A>::opLessGreater(a1, a2)}); },
                 [&](const C& b2) { return R(a1, b2); },
                 [&](const A& a2, const C& b2) { return R(tarnik::Data::Semigroup::Semigroup<A>::opLessGreater(a1, a2), b2); });
}

// Equality and ordering: the variant first, then the fields, left first.
template <class A, class B>
bool operator==(const These<A, B>& x, const These<A, B>& y)
  requires tarnik::Data::Eq::IsEq<A> && tarnik::Data::Eq::IsEq<B>
{
  if (x.index() != y.index()) return false;
  if (x.hasHere() && !tarnik::Data::Eq::opEqualEqual(x.here(), y.here())) return false;
  return !x.hasThere() || tarnik::Data::Eq::opEqualEqual(x.there(), y.there());
}
template <class A, class B>
std::weak_ordering operator<=>(const These<A, B>& x, const These<A, B>& y)
  requires tarnik::Data::Ord::IsOrd<A> && tarnik::Data::Ord::IsOrd<B>
{
  if (x.index() != y.index()) return x.index() <=> y.index();
  if (x.hasHere()) {
    auto c = tarnik::Data::Ord::compare(x.here(), y.here());
    // For two This values the left comparison is the whole answer, so it returns even on EQ; going
    // on would read a right side that is not there. For two These values only a tie falls through:
    // These 1 2 against These 1 3 is decided by 2 and 3.
    if (c != tarnik::Data::Ord::EQ || !x.hasThere()) return tarnik::Data::Ord::toWeakOrdering(c);
  }
  return tarnik::Data::Ord::toWeakOrdering(tarnik::Data::Ord::compare(x.there(), y.there()));
}
// `<` decides a These by `compare` of the left values and, when they are
// equal, by `<` of the right ones; the other relations come from `<`, so an
// unordered field (a NaN) gives what the derived relations give, not what
// `compare` alone would.
template <class A, class B>
bool operator<(const These<A, B>& x, const These<A, B>& y)
  requires tarnik::Data::Ord::IsOrd<A> && tarnik::Data::Ord::IsOrd<B>
{
  // Values of different variants are ordered without looking at their fields, so This 9 comes
  // before That 0.
  if (x.index() != y.index()) return x.index() < y.index();
  // The right type is not consulted for a pair of This values, nor the left type for a pair of
  // That values.
  if (x.isThis()) return tarnik::Data::Ord::opLess(x.here(), y.here());
  if (x.isThat()) return tarnik::Data::Ord::opLess(x.there(), y.there());
  // `std::tie` makes tuples of references, so the fields are compared in place without being
  // copied.
  return tarnik::Data::Ord::lessByFields(std::tie(x.here(), x.there()), std::tie(y.here(), y.there()));
}
// Written as the negation of the swapped `<`. If `opLess` is false both ways for two fields, as
// with a NaN, then `<=` and `>=` both hold for This values around them while `<` and `>` do not.
template <class A, class B>
bool operator<=(const These<A, B>& x, const These<A, B>& y)
  requires tarnik::Data::Ord::IsOrd<A> && tarnik::Data::Ord::IsOrd<B>
{
  return !(y < x);
}
template <class A, class B>
bool operator>(const These<A, B>& x, const These<A, B>& y)
  requires tarnik::Data::Ord::IsOrd<A> && tarnik::Data::Ord::IsOrd<B>
{
  // Only the operands change places, so an unordered pair is false here as well as for `<`.
  return y < x;
}
template <class A, class B>
bool operator>=(const These<A, B>& x, const These<A, B>& y)
  requires tarnik::Data::Ord::IsOrd<A> && tarnik::Data::Ord::IsOrd<B>
{
  return !(x < y);
}

}  // namespace Data::These

namespace Data::Semigroup {

// Merges side by side: the result has a left value if either operand has one, and likewise on the
// right. Two values on the same side are combined by that side's semigroup; a single one is
// carried over unchanged.
template <IsSemigroup A, IsSemigroup B>
struct Semigroup<tarnik::Data::These::These<A, B>> : SemigroupDefaults<tarnik::Data::These::These<A, B>> {
  using T = tarnik::Data::These::These<A, B>;
  static T opLessGreater(const T& x, const T& y) {
    using SA = Semigroup<A>;
    using SB = Semigroup<B>;
    // Packs the two variants into one number from 0 to 8, with `x` as the high digit in base 3.
    // These with That is 2 * 3 + 1 = 7, and This with These is 0 * 3 + 2 = 2. The case numbers
    // depend on the numbering behind `index()`.
    switch (x.index() * 3 + y.index()) {
      case 0: return tarnik::Data::These::This<A>{SA::opLessGreater(x.here(), y.here())};
      // This with That: each operand supplies one side, so neither semigroup is used.
      case 1: return T(x.here(), y.there());
      case 2: return T(SA::opLessGreater(x.here(), y.here()), y.there());
      // That with This: the fields swap operands, because the left slot has to take the left
      // value, which is held by `y`.
      case 3: return T(y.here(), x.there());
      case 4: return tarnik::Data::These::That<B>{SB::opLessGreater(x.there(), y.there())};
      case 5: return T(y.here(), SB::opLessGreater(x.there(), y.there()));
      // `x` is first wherever two values are combined, in this and the other cases, so string left
      // values "a" and "b" join as "ab".
      case 6: return T(SA::opLessGreater(x.here(), y.here()), x.there());
      case 7: return T(x.here(), SB::opLessGreater(x.there(), y.there()));
      // Reached only for 8, where both operands are These and both sides have to be combined.
      default: return T(SA::opLessGreater(x.here(), y.here()), SB::opLessGreater(x.there(), y.there()));
    }
  }
};

}  // namespace Data::Semigroup

namespace Data::Functor {

// Keyed on `These<A>`, with the left type fixed and the right one left open; `fmap` takes the
// right type `B` from its argument.
template <class A>
struct Functor<tarnik::Data::These::These<A>> : FunctorDefaults<tarnik::Data::These::These<A>> {
  template <class Fn, class B>
  static auto fmap(Fn&& f, const tarnik::Data::These::These<A, B>& t) {
    return tarnik::Data::These::Combinators::mapThere(f, t);
  }
};

}  // namespace Data::Functor

namespace Data::Foldable {

// The right value is the one element; This has none.
template <class A>
struct Foldable<tarnik::Data::These::These<A>> : FoldableDefaults<tarnik::Data::These::These<A>> {
  template <class B>
  static List<B> toList(const tarnik::Data::These::These<A, B>& t) {
    // The left value is not an element, so This 5 gives the empty list, while That 5 and These 1 5
    // both give [5].
    if (t.isThis()) return List<B>();
    return tarnik::Data::List::singleton(t.there());
  }
  template <class B>
  static bool null(const tarnik::Data::These::These<A, B>& t) {
    // Answered from the variant without building the list. It has to agree with `toList` and
    // `length`: whatever counts as empty in one must do so in the others.
    return t.isThis();
  }
  template <class B>
  static Int length(const tarnik::Data::These::These<A, B>& t) {
    return t.isThis() ? 0 : 1;
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <class A>
struct Traversable<tarnik::Data::These::These<A>> : TraversableDefaults<tarnik::Data::These::These<A>> {
  // `Ap` occurs in no parameter, so the caller has to name it. The return type is deduced from
  // three returns, so `pure` and both `fmap` calls must yield the same type for the chosen `Ap`.
  template <class Ap, class Fn, class B>
  static auto traverse(Fn f, const tarnik::Data::These::These<A, B>& t) {
    using FC = std::invoke_result_t<Fn&, const B&>;
    using C = ActionResult<Ap, FC>;
    using R = tarnik::Data::These::These<A, C>;
    // `f` is not called for a This. The value is rebuilt because its right type changes from `B`
    // to `C`, even though no right value is present.
    if (t.isThis()) return Control::Applicative::Applicative<Ap>::pure(R(tarnik::Data::These::This<A>{t.here()}));
    if (t.isThat()) return tarnik::Data::Functor::Functor<Ap>::fmap([](const C& c) { return R(tarnik::Data::These::That<C>{c}); }, f(t.there()));
    // The left value is copied into the closure, so an action that applies the function later does
    // not depend on `t` still being alive.
    return tarnik::Data::Functor::Functor<Ap>::fmap([a = t.here()](const C& c) { return R(a, c); }, f(t.there()));
  }
};

}  // namespace Data::Traversable

namespace Data::Bifunctor {

// Takes a full type apart into its tag and two parameters. The tag has to be `These<>`, the key of
// the two-parameter specialisations below.
template <class A, class B>
struct Unapply2<tarnik::Data::These::These<A, B>> {
  using tag = tarnik::Data::These::These<>;
  using first = A;
  using second = B;
};

template <>
struct Bifunctor<tarnik::Data::These::These<>> {
  // `f` and `g` are taken by value and used once, so they are moved on to the combinator instead
  // of being copied again.
  template <class F, class G, class A, class B>
  static auto bimap(F f, G g, const tarnik::Data::These::These<A, B>& t) {
    return tarnik::Data::These::Combinators::bimapThese(std::move(f), std::move(g), t);
  }
  template <class F, class A, class B>
  static auto first(F f, const tarnik::Data::These::These<A, B>& t) {
    return tarnik::Data::These::Combinators::mapHere(std::move(f), t);
  }
  template <class G, class A, class B>
  static auto second(G g, const tarnik::Data::These::These<A, B>& t) {
    return tarnik::Data::These::Combinators::mapThere(std::move(g), t);
  }
};

}  // namespace Data::Bifunctor

namespace Data::Bifoldable {

template <>
struct Bifoldable<tarnik::Data::These::These<>> : BifoldableDefaults<tarnik::Data::These::These<>> {
  // `f` and `g` take an element and the rest of the fold as a `Lazy<C>`, so a step can finish
  // without forcing what follows it. If both subtract the rest from the element, These 1 2 with
  // `z` = 10 gives 1 - (2 - 10) = 9.
  template <class F, class G, class C, class A, class B>
  static C bifoldr(F f, G g, C z, const tarnik::Data::These::These<A, B>& t) {
    if (t.isThis()) return f(t.here(), Lazy<C>(std::move(z)));
    if (t.isThat()) return g(t.there(), Lazy<C>(std::move(z)));
    // The right step is wrapped up, not run: `g` is called only if `f` forces its second argument.
    // The closure owns `g`, the right value and `z`, so it stays valid after this call returns.
    // `z` is const inside it, so it is copied into the inner `Lazy`.
    return f(t.here(), tarnik::Data::Lazy::delay([g, b = t.there(), z = std::move(z)] { return C(g(b, Lazy<C>(z))); }));
  }
  // The accumulator is passed directly, not lazily, and comes first. With subtraction from 10,
  // These 1 2 gives (10 - 1) - 2 = 7.
  template <class F, class G, class C, class A, class B>
  static C bifoldl(F f, G g, C z, const tarnik::Data::These::These<A, B>& t) {
    if (t.isThis()) return f(std::move(z), t.here());
    if (t.isThat()) return g(std::move(z), t.there());
    return g(f(std::move(z), t.here()), t.there());
  }
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const tarnik::Data::These::These<A, B>& t) {
    using M = std::decay_t<std::invoke_result_t<F&, const A&>>;
    // A lone side needs no `mempty`, because its mapped value is already the result. As in
    // `bifoldMap1`, the type comes from `f`, and what `g` returns is converted to it.
    if (t.isThis()) return M(f(t.here()));
    if (t.isThat()) return M(g(t.there()));
    return tarnik::Data::Monoid::Monoid<M>::mappend(f(t.here()), g(t.there()));
  }
};

}  // namespace Data::Bifoldable

namespace Data::Bifoldable1 {

// A These holds at least one value whatever its variant, which is why a fold without an empty case
// can be defined for it. The free functions above do the work.
template <>
struct Bifoldable1<tarnik::Data::These::These<>> : Bifoldable1Defaults<tarnik::Data::These::These<>> {
  template <class A>
  static A bifold1(const tarnik::Data::These::These<A, A>& t) {
    return tarnik::Data::These::bifold1(t);
  }
  template <class F, class G, class A, class B>
  static auto bifoldMap1(F f, G g, const tarnik::Data::These::These<A, B>& t) {
    return tarnik::Data::These::bifoldMap1(std::move(f), std::move(g), t);
  }
};

}  // namespace Data::Bifoldable1

namespace Data::Bitraversable {

template <>
struct Bitraversable<tarnik::Data::These::These<>> : BitraversableDefaults<tarnik::Data::These::These<>> {
  // `Ap` cannot be deduced from the arguments, so it is named by the caller and named again in the
  // forwarding call.
  template <class Ap, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const tarnik::Data::These::These<A, B>& t) {
    return tarnik::Data::These::Combinators::bitraverseThese<Ap>(std::move(f), std::move(g), t);
  }
};

}  // namespace Data::Bitraversable

namespace Data::Bifunctor::Swap {

template <>
struct Swap<tarnik::Data::These::These<>> {
  template <class A, class B>
  static tarnik::Data::These::These<B, A> swap(const tarnik::Data::These::These<A, B>& t) {
    // This and That change places, and These 1 2 becomes These 2 1.
    return tarnik::Data::These::Combinators::swapThese(t);
  }
};

}  // namespace Data::Bifunctor::Swap

namespace Data::Bifunctor::Rebracket {

// Moves the inner These from the left side to the right side and back. The elements keep their
// left-to-right order and none is dropped: This (These 1 2) becomes These 1 (This 2), since there
// is no third value.
template <>
struct Rebracket<tarnik::Data::These::These<>> {
  template <class A, class B, class C>
  static auto rebracket(const tarnik::Data::These::These<tarnik::Data::These::These<A, B>, C>& t) {
    return tarnik::Data::These::Combinators::rebracketThese(t);
  }
  template <class A, class B, class C>
  static auto unrebracket(const tarnik::Data::These::These<A, tarnik::Data::These::These<B, C>>& t) {
    return tarnik::Data::These::Combinators::unrebracketThese(t);
  }
};

}  // namespace Data::Bifunctor::Rebracket

namespace Data::Functor::Classes {

// For These, the right values are compared only when the left ones are equal.
template <>
struct Eq2<tarnik::Data::These::These<>> {
  // The operands may have different element types, which is why the comparison goes through `e1`
  // and `e2` and not through `==`.
  template <class E1, class E2, class A, class B, class C, class D>
  static bool liftEq2(const E1& e1, const E2& e2, const tarnik::Data::These::These<A, B>& x,
                      const tarnik::Data::These::These<C, D>& y) {
    // This test has to come first: once the variants match, a side present in `x` is also present
    // in `y`, so checking `x` alone is enough for the reads below.
    if (x.index() != y.index()) return false;
    if (x.hasHere() && !e1(x.here(), y.here())) return false;
    return !x.hasThere() || e2(x.there(), y.there());
  }
};

template <>
struct Ord2<tarnik::Data::These::These<>> {
  template <class C1, class C2, class A, class B, class C, class D>
  static Ordering liftCompare2(const C1& c1, const C2& c2, const tarnik::Data::These::These<A, B>& x,
                               const tarnik::Data::These::These<C, D>& y) {
    // Turns the variant numbers into an `Ordering` when they differ; `c1` and `c2` are not called
    // in that case.
    if (x.index() != y.index()) return x.index() < y.index() ? tarnik::Data::Ord::LT : tarnik::Data::Ord::GT;
    if (x.hasHere()) {
      Ordering o = c1(x.here(), y.here());
      // Returns on a difference, and also on a tie between two This values, which have no right
      // side for `c2` to compare.
      if (o != tarnik::Data::Ord::EQ || !x.hasThere()) return o;
    }
    return c2(x.there(), y.there());
  }
};

template <class A>
struct Eq1<tarnik::Data::These::These<A>> {
  template <class E, class B, class D>
  static bool liftEq(const E& eq, const tarnik::Data::These::These<A, B>& x, const tarnik::Data::These::These<A, D>& y) {
    // The left type is the same in both operands, so its own equality fills the first slot and the
    // caller supplies only the right one.
    return Eq2<tarnik::Data::These::These<>>::liftEq2(Classes::eqOf<A>(), eq, x, y);
  }
};

template <class A>
struct Ord1<tarnik::Data::These::These<A>> {
  template <class C, class B, class D>
  static Ordering liftCompare(const C& cmp, const tarnik::Data::These::These<A, B>& x, const tarnik::Data::These::These<A, D>& y) {
    // As with equality, the caller's comparison is used for the right values, and only after the
    // left type's own comparison has ended in a tie.
    return Ord2<tarnik::Data::These::These<>>::liftCompare2(Classes::compareOf<A>(), cmp, x, y);
  }
};

// The list writers are never used.
template <>
struct Show2<tarnik::Data::These::These<>> : Show2Defaults<tarnik::Data::These::These<>> {
  // `d` is the precedence of the surrounding context. `sp1` and `sp2` append one field to the
  // string they are given, and the whole text is added to `out` without clearing it.
  template <class SP1, class SL1, class SP2, class SL2, class A, class B>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2& sp2, const SL2&, Int d,
                             const tarnik::Data::These::These<A, B>& t, std::string& out) {
    switch (t.index()) {
      case 0: Classes::showUnary(d, "This", [&](Int p, std::string& o) { sp1(p, t.here(), o); }, out); break;
      case 1: Classes::showUnary(d, "That", [&](Int p, std::string& o) { sp2(p, t.there(), o); }, out); break;
      default:
        // Application binds at 10, so parentheses appear only from 11 up: at 0 the text is "These
        // 1 2", and as an argument, at 11, it is "(These 1 2)". Fields are written at 11 for the
        // same reason, giving "These (This 1) 2".
        tarnik::Text::Show::showParen(
            d > 10,
            [&](std::string& o) {
              o += "These ";
              sp1(11, t.here(), o);
              o += ' ';
              sp2(11, t.there(), o);
            },
            out);
    }
  }
};

template <class A>
struct Show1<tarnik::Data::These::These<A>> : Show1Defaults<tarnik::Data::These::These<A>> {
  template <class SP, class SL, class B>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const tarnik::Data::These::These<A, B>& t, std::string& out) {
    // The left type's own writers are looked up here; the caller passes writers for the right type
    // only.
    Show2<tarnik::Data::These::These<>>::liftShowsPrec2(Classes::showsPrecOf<A>(), Classes::showListOf<A>(), sp, sl, d, t, out);
  }
};

// "This x", "That y" or "These x y", fields at 11, in any parentheses.
template <>
struct Read2<tarnik::Data::These::These<>> : Read2Defaults<tarnik::Data::These::These<>> {
  template <class A, class B>
  static ReadPrec<tarnik::Data::These::These<A, B>> liftReadPrec2(ReadPrec<A> rp1, ReadPrec<std::vector<A>>, ReadPrec<B> rp2,
                                                         ReadPrec<std::vector<B>>) {
    using T = tarnik::Data::These::These<A, B>;
    namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
    // Offers the three forms as alternatives with no preference among them. Each starts with a
    // different constructor word, so a given word can match only one. The two unnamed list readers
    // are there for the interface and are not used.
    return Classes::readData(RP::opPlusPlusPlus(
        RP::opPlusPlusPlus(Classes::readUnaryWith<T>(rp1, "This", [](const A& a) { return T(tarnik::Data::These::This<A>{a}); }),
                           Classes::readUnaryWith<T>(rp2, "That", [](const B& b) { return T(tarnik::Data::These::That<B>{b}); })),
        Classes::readBinaryWith<T>(rp1, rp2, "These", [](const A& a, const B& b) { return T(a, b); })));
  }
};

template <class A>
struct Read1<tarnik::Data::These::These<A>> : Read1Defaults<tarnik::Data::These::These<A>> {
  template <class B>
  static ReadPrec<tarnik::Data::These::These<A, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<std::vector<B>> rl) {
    // The left readers come from the `Read` of `A`, while those for the right type are handed in
    // by the caller.
    return Read2<tarnik::Data::These::These<>>::liftReadPrec2(tarnik::Text::Read::Read<A>::readPrec(),
                                                      tarnik::Text::Read::Read<A>::readListPrec(), std::move(rp), std::move(rl));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Show {

template <IsShow A, IsShow B>
struct Show<tarnik::Data::These::These<A, B>> : ShowDefaults<tarnik::Data::These::These<A, B>> {
  // Goes through the `Show2` specialisation, so the plain and the lifted text cannot drift apart.
  static void showsPrec(Int d, const tarnik::Data::These::These<A, B>& t, std::string& out) {
    tarnik::Data::Functor::Classes::showsPrec2(d, t, out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <IsRead A, IsRead B>
struct Read<tarnik::Data::These::These<A, B>> : ReadDefaults<tarnik::Data::These::These<A, B>> {
  static ReadPrec<tarnik::Data::These::These<A, B>> readPrec() {
    // Uses the `Read2` parser, which expects the constructor words that `Show2` writes; a change
    // to one has to be made in the other.
    return tarnik::Data::Functor::Classes::readPrec2<tarnik::Data::These::These<A, B>>();
  }
};

}  // namespace Text::Read

namespace Data::ByteSerial {

template <IsSerial A, IsSerial B>
struct Serial<tarnik::Data::These::These<A, B>> : SerialDefaults<tarnik::Data::These::These<A, B>> {
  using T = tarnik::Data::These::These<A, B>;
  static Put put(const T& t) {
    namespace Bu = Data::ByteString::Builder;
    // The tag goes first so that a reader knows which fields follow. For a That it is seven zero
    // bytes and then 01.
    Put tag = putInt64be(static_cast<Int64>(t.index()));
    switch (t.index()) {
      case 0: return Bu::append(tag, Serial<A>::put(t.here()));
      case 1: return Bu::append(tag, Serial<B>::put(t.there()));
      default: return Bu::append(tag, Bu::append(Serial<A>::put(t.here()), Serial<B>::put(t.there())));
    }
  }
  // Has to consume input in the order in which `put` wrote it: tag, left field, right field.
  static T get(Input& in) {
    switch (getInt64be(in)) {
      case 0: return tarnik::Data::These::This<A>{Serial<A>::get(in)};
      case 1: return tarnik::Data::These::That<B>{Serial<B>::get(in)};
      case 2: {
        // The left field is read in a statement of its own. Were both reads arguments of the
        // constructor, C++ would not fix their order, and the right field could be taken from the
        // left one's bytes.
        A a = Serial<A>::get(in);
        return T(std::move(a), Serial<B>::get(in));
      }
      // Takes any other number, negative ones included. No return follows, so this relies on
      // `fail` not coming back.
      default: fail("Invalid These index");
    }
  }
};

}  // namespace Data::ByteSerial

namespace Data::These {

// The salted hash with the right value's (and the left value's) hash given:
// the variant number mixed into the salt, then the fields threaded through it.
template <class HA, class HB, class A, class B>
Int liftHashWithSalt2(const HA& ha, const HB& hb, Int salt, const These<A, B>& t) {
  // Without the variant number, This 1 and That 1 over the same type would feed the same data into
  // the hash.
  Int s = tarnik::Data::Hashable::hashWithSalt(salt, static_cast<Int>(t.index()));
  switch (t.index()) {
    case 0: return ha(s, t.here());
    case 1: return hb(s, t.there());
    // The hash of the left value is the salt for the right one, so the fields are chained, not
    // hashed apart, and changing their order would change the result.
    default: return hb(ha(s, t.here()), t.there());
  }
}
template <class HB, class A, class B>
Int liftHashWithSalt(const HB& hb, Int salt, const These<A, B>& t) {
  // The left values use their own hash, so the caller supplies only the one for the right values.
  return Data::These::liftHashWithSalt2([](Int s, const A& a) { return tarnik::Data::Hashable::hashWithSalt(s, a); }, hb, salt, t);
}

// Deep evaluation with the fields' evaluators given, left before right.
template <class RA, class RB, class A, class B>
void liftRnf2(const RA& ra, const RB& rb, const These<A, B>& t) {
  // Two separate tests and not an else: a These has to run both evaluators, and the other variants
  // run just one.
  if (t.hasHere()) ra(t.here());
  if (t.hasThere()) rb(t.there());
}
template <class RB, class A, class B>
void liftRnf(const RB& rb, const These<A, B>& t) {
  // `A` must have an `rnf` of its own, because only the evaluator for the right values is handed
  // in.
  Data::These::liftRnf2([](const A& a) { Control::DeepSeq::rnf(a); }, rb, t);
}

}  // namespace Data::These

namespace Data::Hashable {

template <IsHashable A, IsHashable B>
struct Hashable<tarnik::Data::These::These<A, B>> : HashableDefaults<tarnik::Data::These::These<A, B>> {
  static Int hashWithSalt(Int salt, const tarnik::Data::These::These<A, B>& t) {
    // Shares the mixing code with the lifted hashes, so the variant number and field order are
    // treated alike in both.
    return tarnik::Data::These::liftHashWithSalt2([](Int s, const A& a) { return Hashable<A>::hashWithSalt(s, a); },
                                          [](Int s, const B& b) { return Hashable<B>::hashWithSalt(s, b); }, salt, t);
  }
};

}  // namespace Data::Hashable

namespace Data::Generics {

// This :+: (That :+: These), These's fields left first.
template <class A, class B>
struct Generic<tarnik::Data::These::These<A, B>> {
  using T = tarnik::Data::These::These<A, B>;
  using Inner = opColonPlusColon<K1<B>, opColonStarColon<K1<A>, K1<B>>>;
  using Rep = opColonPlusColon<K1<A>, Inner>;
  // Encodes the variant as a path of branches: This is L1, That is R1 then L1, and These is R1
  // then R1 around a product of both fields.
  static Rep from(const T& x) {
    switch (x.index()) {
      case 0: return {L1<K1<A>>{{x.here()}}};
      case 1: return {R1<Inner>{{L1<K1<B>>{{x.there()}}}}};
      default: return {R1<Inner>{{R1<opColonStarColon<K1<A>, K1<B>>>{{{x.here()}, {x.there()}}}}}};
    }
  }
  // Reverses `from` by following the same path. `r1()` may be read only after `isL1()` has said
  // no, at each of the two levels.
  static T to(const Rep& r) {
    if (r.isL1()) return tarnik::Data::These::This<A>{r.l1().unK1};
    const Inner& i = r.r1();
    if (i.isL1()) return tarnik::Data::These::That<B>{i.l1().unK1};
    return T(i.r1().left.unK1, i.r1().right.unK1);
  }
  // Constructors are listed in the order of the sum's branches, with one string per field, which
  // is why These has two.
  static Datatype meta() {
    return {"These", "Data.These", tarnik::Data::These::packageId, {{"This", {""}}, {"That", {""}}, {"These", {"", ""}}}};
  }
};

// Over the right type: left values are constant fields, right values the
// parameter.
template <class A>
struct Generic1<tarnik::Data::These::These<A>> {
  template <class X>
  using Inner = opColonPlusColon<Par1<X>, opColonStarColon<K1<A>, Par1<X>>>;
  template <class X>
  using Rep = opColonPlusColon<K1<A>, Inner<X>>;
  // Same shape as `from`, but right values are wrapped in `Par1`, which marks the places where the
  // type parameter occurs; left values stay in `K1`.
  template <class X>
  static Rep<X> from1(const tarnik::Data::These::These<A, X>& x) {
    switch (x.index()) {
      case 0: return {L1<K1<A>>{{x.here()}}};
      case 1: return {R1<Inner<X>>{{L1<Par1<X>>{{x.there()}}}}};
      default: return {R1<Inner<X>>{{R1<opColonStarColon<K1<A>, Par1<X>>>{{{x.here()}, {x.there()}}}}}};
    }
  }
  template <class X>
  static tarnik::Data::These::These<A, X> to1(const Rep<X>& r) {
    if (r.isL1()) return tarnik::Data::These::This<A>{r.l1().unK1};
    const Inner<X>& i = r.r1();
    if (i.isL1()) return tarnik::Data::These::That<X>{i.l1().unPar1};
    // The two halves of the product have different wrappers, so the left is opened with `unK1` and
    // the right with `unPar1`.
    return tarnik::Data::These::These<A, X>(i.r1().left.unK1, i.r1().right.unPar1);
  }
};

}  // namespace Data::Generics

namespace Data::Hashable::Lifted {

// `A` has to be hashable because the lifted form takes a hash for the right type only and hashes
// left values itself.
template <IsHashable A>
struct Hashable1<tarnik::Data::These::These<A>> {
  template <class H, class B>
  static Int liftHashWithSalt(const H& h, Int salt, const tarnik::Data::These::These<A, B>& t) {
    return tarnik::Data::These::liftHashWithSalt(h, salt, t);
  }
};

}  // namespace Data::Hashable::Lifted

namespace Control::DeepSeq::Lifted {

// `A` needs its own deep evaluation for the same reason: `r` covers the right values alone.
template <IsNFData A>
struct NFData1<tarnik::Data::These::These<A>> {
  template <class R, class B>
  static void liftRnf(const R& r, const tarnik::Data::These::These<A, B>& t) {
    tarnik::Data::These::liftRnf(r, t);
  }
};

}  // namespace Control::DeepSeq::Lifted

namespace Control::DeepSeq {

template <IsNFData A, IsNFData B>
struct NFData<tarnik::Data::These::These<A, B>> {
  static void rnf(const tarnik::Data::These::These<A, B>& t) {
    // Both evaluators come from the field types, and `liftRnf2` decides which of them run for the
    // variant at hand.
    tarnik::Data::These::liftRnf2([](const A& a) { NFData<A>::rnf(a); }, [](const B& b) { NFData<B>::rnf(b); }, t);
  }
};

}  // namespace Control::DeepSeq

}  // namespace tarnik
