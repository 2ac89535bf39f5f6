/*
 * Defines a one-member aggregate and the instances that let generic code work on it through its
 * payload. Leaving parameters at `Hole` yields the handles for dispatch: one-parameter interfaces
 * specialise on `Tagged<S>`, two-parameter ones on `Tagged<>`, and interfaces of complete values
 * on `Tagged<S, B>`. An instance typically unwraps, calls the payload's operation or the caller's
 * function, and wraps the result again under the same tag. The numeric header is included last,
 * after the template and these instances have been declared.
 */
#pragma once
// Values labelled with a compile-time tag that has no run-time presence.
//
// `Tagged<S, B>` holds the payload `unTagged` and nothing else: its size and
// layout are the payload's, and wrapping, unwrapping and retagging copy
// nothing the compiler cannot remove. `Tagged<S>` (payload left out) is the
// tag of the one-parameter interfaces over the payload; `Tagged<>` is the
// two-parameter tag, whose first parameter is the tag S, never stored.
//
// Every interface of the payload type is forwarded: equality and ordering
// (the tag takes no part), semigroup and monoid, text forms ("Tagged 5"),
// deep evaluation, and in Tagged/Numeric.hpp the numeric, enumeration, bit,
// index and storage interfaces. Reflection is in Tagged/Reflection.hpp,
// included on its own (see there).

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Control/Monad.hpp>
#include <Data/Bifoldable.hpp>
#include <Data/Bifunctor.hpp>
#include <Data/Bitraversable.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Generics.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Num.hpp>
#include <Data/Ord.hpp>
#include <Data/Proxy.hpp>
#include <Data/Semigroup.hpp>
#include <Data/String.hpp>
#include <Data/Traversable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Tagged {

using tarnik::Data::Functor::Hole;
using tarnik::Data::Int::Int;
using tarnik::Data::Proxy::Proxy;

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "tagged-0.1.0-3f9c2a7e";

// An aggregate, so `{x}` initialises the payload directly, and the returns throughout this header
// rely on that. S appears only in the type and may be incomplete. A payload type of `Hole` is
// reserved: it selects the specialisations below, which have no `unTagged`.
template <class S = Hole, class B = Hole>
struct Tagged {
  using tag = Tagged<S>;
  using arg = B;
  B unTagged;
};

// The tag of the interfaces over the payload, with the tag S fixed. Tagged
// values are a monad whose bind simply continues.
template <class S>
struct Tagged<S, Hole> {
  // Rebuilds a full type from the handle: `Tagged<S>::apply<int>` is `Tagged<S, int>`.
  template <class B>
  using apply = Tagged<S, B>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = true;

  // The payload type is decayed, so an lvalue is copied in rather than referred to, and a string
  // literal is stored as a `const char*`.
  template <class B>
  static constexpr Tagged<S, std::decay_t<B>> pure(B&& b) {
    return {std::forward<B>(b)};
  }
  // Returns whatever k returns; nothing here checks that it carries the same tag. k sees the
  // payload as const, so m keeps its value.
  template <class B, class K>
  static constexpr auto bind(const Tagged<S, B>& m, K&& k) {
    return k(m.unTagged);
  }
  // False for every value, so code that asks here before calling `stopAs` never reaches it.
  template <class B>
  static constexpr bool stopped(const Tagged<S, B>&) {
    return false;
  }
  // Takes m by value so that the payload can be moved out, which lets a move-only payload through
  // when the caller passes an rvalue.
  template <class B>
  static constexpr B result(Tagged<S, B> m) {
    return std::move(m.unTagged);
  }
  // A payload of type B offers no way to make a C, so there is nothing to return. The function
  // still has to compile for any pair of types, and it ends the program if it is ever run.
  template <class C, class B>
  [[noreturn]] static Tagged<S, C> stopAs(const Tagged<S, B>&) {
    std::terminate();
  }
};

// The two-parameter tag: the tag S first, the payload second.
template <>
struct Tagged<Hole, Hole> {
  template <class S, class B>
  using apply2 = Tagged<S, B>;
};

// Conversions. None copies more than the payload.

template <class S, class B>
constexpr const B& untag(const Tagged<S, B>& t) noexcept {
  // The reference points into t and is valid only as long as t lives.
  return t.unTagged;
}
// Returns by value, unlike the overload for lvalues: a reference into a temporary would dangle
// after a call such as `untag(f())`.
template <class S, class B>
constexpr B untag(Tagged<S, B>&& t) noexcept {
  return std::move(t.unTagged);
}
// T comes first because it cannot be deduced and must be written out, as in `retag<T>(t)`; S and B
// follow from the argument. Being noexcept, it ends the program if moving the payload throws.
template <class T, class S, class B>
constexpr Tagged<T, B> retag(Tagged<S, B> t) noexcept {
  return {std::move(t.unTagged)};
}
template <class A>
constexpr Tagged<A, std::decay_t<A>> tagSelf(A&& a) {
  return {std::forward<A>(a)};
}
// Deduction succeeds only where tag and payload are the same type; other tagged values are
// rejected at compile time.
template <class A>
constexpr A untagSelf(Tagged<A, A> t) noexcept {
  return std::move(t.unTagged);
}
// The first argument; the second only names the tag.
template <class S, class B>
constexpr const S& asTaggedTypeOf(const S& s, const Tagged<S, B>&) noexcept {
  return s;
}
// The second argument is never read. Its type must be exactly the tag A, or deduction fails.
template <class A, class B>
constexpr B witness(Tagged<A, B> t, const A&) noexcept {
  return std::move(t.unTagged);
}
// The payload, the tag named by any proxy of S.
template <class S, class A, template <class...> class P>
constexpr A proxy(Tagged<S, A> t, const P<S>&) noexcept {
  return std::move(t.unTagged);
}
// S has to be written out, since f alone does not determine it. f runs once on a fresh `Proxy<S>`,
// and a reference it returns is copied into the payload because the result type is decayed.
template <class S, class F>
constexpr auto unproxy(F&& f) -> Tagged<S, std::decay_t<std::invoke_result_t<F&, Proxy<S>>>> {
  return {f(Proxy<S>{})};
}
// The proxy serves only to deduce S, which spares the caller from naming the tag.
template <class S, template <class...> class P, class A>
constexpr Tagged<S, std::decay_t<A>> tagWith(const P<S>&, A&& a) {
  return {std::forward<A>(a)};
}
// B must be given explicitly. The argument's tag A has no bearing on the result.
template <class B, class A, template <class...> class P>
constexpr Proxy<B> reproxy(const P<A>&) noexcept {
  return {};
}

// Both sides must have the same tag and payload type, so values under different tags do not
// compare by accident. The constraint removes the operator when the payload has no equality,
// instead of failing inside the body.
template <class S, class B>
constexpr bool operator==(const Tagged<S, B>& a, const Tagged<S, B>& b)
  requires tarnik::Data::Eq::IsEq<B>
{
  return tarnik::Data::Eq::Eq<B>::opEqualEqual(a.unTagged, b.unTagged);
}
// Asks the payload for its own inequality rather than negating `==`, so a payload that defines the
// two separately keeps its behaviour.
template <class S, class B>
constexpr bool operator!=(const Tagged<S, B>& a, const Tagged<S, B>& b)
  requires tarnik::Data::Eq::IsEq<B>
{
  return tarnik::Data::Eq::Eq<B>::opSlashEqual(a.unTagged, b.unTagged);
}
// Each of the four ordering operators calls its own counterpart in the payload's instance.
// Deriving one from another, say `>` as the negation of `<=`, would change answers for a payload
// whose order is only partial.
template <class S, class B>
constexpr bool operator<(const Tagged<S, B>& a, const Tagged<S, B>& b)
  requires tarnik::Data::Ord::IsOrd<B>
{
  return tarnik::Data::Ord::Ord<B>::opLess(a.unTagged, b.unTagged);
}
template <class S, class B>
constexpr bool operator<=(const Tagged<S, B>& a, const Tagged<S, B>& b)
  requires tarnik::Data::Ord::IsOrd<B>
{
  return tarnik::Data::Ord::Ord<B>::opLessEqual(a.unTagged, b.unTagged);
}
template <class S, class B>
constexpr bool operator>(const Tagged<S, B>& a, const Tagged<S, B>& b)
  requires tarnik::Data::Ord::IsOrd<B>
{
  return tarnik::Data::Ord::Ord<B>::opGreater(a.unTagged, b.unTagged);
}
template <class S, class B>
constexpr bool operator>=(const Tagged<S, B>& a, const Tagged<S, B>& b)
  requires tarnik::Data::Ord::IsOrd<B>
{
  return tarnik::Data::Ord::Ord<B>::opGreaterEqual(a.unTagged, b.unTagged);
}

}  // namespace Data::Tagged

namespace Data::Eq {

// Exists only when the payload has equality, so `IsEq` can be asked about nested tagged types too.
// It forwards both operations, for the same reason as the operators above.
template <class S, IsEq B>
struct Eq<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  static bool opEqualEqual(const T& a, const T& b) { return Eq<B>::opEqualEqual(a.unTagged, b.unTagged); }
  static bool opSlashEqual(const T& a, const T& b) { return Eq<B>::opSlashEqual(a.unTagged, b.unTagged); }
};

}  // namespace Data::Eq

namespace Data::Ord {

template <class S, IsOrd B>
struct Ord<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  static Ordering compare(const T& a, const T& b) { return Ord<B>::compare(a.unTagged, b.unTagged); }
  static bool opLess(const T& a, const T& b) { return Ord<B>::opLess(a.unTagged, b.unTagged); }
  static bool opLessEqual(const T& a, const T& b) { return Ord<B>::opLessEqual(a.unTagged, b.unTagged); }
  static bool opGreater(const T& a, const T& b) { return Ord<B>::opGreater(a.unTagged, b.unTagged); }
  static bool opGreaterEqual(const T& a, const T& b) { return Ord<B>::opGreaterEqual(a.unTagged, b.unTagged); }
  // The payload's instance picks the winner, so it also decides which of two equal values is
  // returned.
  static T max(const T& a, const T& b) { return {Ord<B>::max(a.unTagged, b.unTagged)}; }
  static T min(const T& a, const T& b) { return {Ord<B>::min(a.unTagged, b.unTagged)}; }
};

}  // namespace Data::Ord

namespace Data::Functor {

template <class S>
struct Functor<tarnik::Data::Tagged::Tagged<S>> : FunctorDefaults<tarnik::Data::Tagged::Tagged<S>> {
  // The result type is that of calling f on a const payload, decayed: an f returning `const
  // std::string&` gives a `std::string` payload, not a reference into t.
  template <class Fn, class B>
  static auto fmap(Fn&& f, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return tarnik::Data::Tagged::Tagged<S, std::decay_t<std::invoke_result_t<Fn&, const B&>>>{f(t.unTagged)};
  }
  // The old payload is neither read nor copied; only its tag carries over to the new value.
  template <class A, class B>
  static tarnik::Data::Tagged::Tagged<S, A> opLessDollar(A a, const tarnik::Data::Tagged::Tagged<S, B>&) {
    return {std::move(a)};
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <class S>
struct Applicative<tarnik::Data::Tagged::Tagged<S>> {
  template <class B>
  static tarnik::Data::Tagged::Tagged<S, std::decay_t<B>> pure(B&& b) {
    return {std::forward<B>(b)};
  }
  // Both arguments must share the tag S. f runs once, with x's payload before y's.
  template <class Fn, class A, class B>
  static auto liftA2(Fn&& f, const tarnik::Data::Tagged::Tagged<S, A>& x, const tarnik::Data::Tagged::Tagged<S, B>& y) {
    return tarnik::Data::Tagged::Tagged<S, std::decay_t<std::invoke_result_t<Fn&, const A&, const B&>>>{
        f(x.unTagged, y.unTagged)};
  }
  // The wrapped function is called through a const reference, so a function object whose call
  // operator is not const does not compile here.
  template <class Fn, class A>
  static auto opLessStarGreater(const tarnik::Data::Tagged::Tagged<S, Fn>& f, const tarnik::Data::Tagged::Tagged<S, A>& x) {
    return tarnik::Data::Tagged::Tagged<S, std::decay_t<std::invoke_result_t<const Fn&, const A&>>>{f.unTagged(x.unTagged)};
  }
  // The second argument; the first is not looked at.
  template <class A, class B>
  static tarnik::Data::Tagged::Tagged<S, B> opStarGreater(const tarnik::Data::Tagged::Tagged<S, A>&, tarnik::Data::Tagged::Tagged<S, B> y) {
    return y;
  }
  // Mirror of `opStarGreater`: the kept argument is taken by value, so returning it moves rather
  // than copies.
  template <class A, class B>
  static tarnik::Data::Tagged::Tagged<S, A> opLessStar(tarnik::Data::Tagged::Tagged<S, A> x, const tarnik::Data::Tagged::Tagged<S, B>&) {
    return x;
  }
};

}  // namespace Control::Applicative

namespace Data::Foldable {

// One element, x. The folds apply their function once; `null` and `length`
// never look at x, and `maximum`, `minimum`, `foldr1`, `foldl1` compare nothing.
template <class S>
struct Foldable<tarnik::Data::Tagged::Tagged<S>> : FoldableDefaults<tarnik::Data::Tagged::Tagged<S>> {
  template <class B>
  using T = tarnik::Data::Tagged::Tagged<S, B>;

  template <class B>
  static List<B> toList(const T<B>& t) {
    return tarnik::Data::List::singleton(t.unTagged);
  }
  // With a single element there is nothing to combine, so the payload type needs no monoid here.
  template <class B>
  static B fold(const T<B>& t) {
    return t.unTagged;
  }
  template <class Fn, class B>
  static auto foldMap(Fn f, const T<B>& t) {
    return f(t.unTagged);
  }
  // Differs from `foldMap` in computing mempty <> f x, so f's result type must be a monoid, and
  // its `mappend` runs once even for this one element.
  template <class Fn, class B>
  static auto foldMapPrime(Fn f, const T<B>& t) {
    using M = std::decay_t<std::invoke_result_t<Fn&, const B&>>;
    M z = tarnik::Data::Monoid::Monoid<M>::mempty();
    return tarnik::Data::Monoid::Monoid<M>::mappend(z, f(t.unTagged));
  }
  // f gets the initial value as the (already known) rest.
  template <class Fn, class C, class B>
  static C foldr(Fn f, C z, const T<B>& t) {
    return f(t.unTagged, tarnik::Data::Lazy::Lazy<C>(std::move(z)));
  }
  // Hands z to f as a plain value, not wrapped in `Lazy` as `foldr` does, so f's second parameter
  // has to accept a C.
  template <class Fn, class C, class B>
  static C foldrPrime(Fn f, C z, const T<B>& t) {
    return f(t.unTagged, std::move(z));
  }
  // The accumulator comes first, the reverse of the right folds. With subtraction, z = 10 and
  // payload 3, this gives 10 - 3 = 7, while `foldrPrime` gives 3 - 10 = -7.
  template <class Fn, class C, class B>
  static C foldl(Fn f, C z, const T<B>& t) {
    return f(std::move(z), t.unTagged);
  }
  template <class Fn, class C, class B>
  static C foldlPrime(Fn f, C z, const T<B>& t) {
    return f(std::move(z), t.unTagged);
  }
  // A function of two elements has nothing to work on here, so it is ignored. There is no empty
  // case to report either.
  template <class Fn, class B>
  static B foldr1(Fn, const T<B>& t) {
    return t.unTagged;
  }
  template <class Fn, class B>
  static B foldl1(Fn, const T<B>& t) {
    return t.unTagged;
  }
  template <class B>
  static bool null(const T<B>&) {
    return false;
  }
  // Counts the payload itself, not what it contains: a tagged empty vector still has length 1, and
  // `null` is false for it.
  template <class B>
  static Int length(const T<B>&) {
    return 1;
  }
  // The sought value is the left operand of the comparison and may have another type than the
  // payload, as far as `opEqualEqual` accepts the pair.
  template <class A, class B>
  static bool elem(const A& y, const T<B>& t) {
    return tarnik::Data::Eq::opEqualEqual(y, t.unTagged);
  }
  template <class B>
  static B maximum(const T<B>& t) {
    return t.unTagged;
  }
  template <class B>
  static B minimum(const T<B>& t) {
    return t.unTagged;
  }
  // Computes 0 + x instead of returning x, so the payload's addition and its conversion from
  // `Integer` are both used: payload 5 gives 0 + 5.
  template <class B>
  static B sum(const T<B>& t) {
    using N = tarnik::Data::Num::Num<B>;
    return N::opPlus(N::fromInteger(tarnik::Data::Integer::Integer(0)), t.unTagged);
  }
  // Built like `sum`, but starting from one: payload 5 gives 1 * 5.
  template <class B>
  static B product(const T<B>& t) {
    using N = tarnik::Data::Num::Num<B>;
    return N::opStar(N::fromInteger(tarnik::Data::Integer::Integer(1)), t.unTagged);
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <class S>
struct Traversable<tarnik::Data::Tagged::Tagged<S>> : TraversableDefaults<tarnik::Data::Tagged::Tagged<S>> {
  // f x, mapped with `Tagged` by the applicative's own fmap.
  template <class Ap, class Fn, class B>
  static auto traverse(Fn f, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    // Ap cannot be deduced and must be named by the caller. The lambda is generic because the type
    // inside the effect may differ from B; the tag S stays.
    return tarnik::Data::Functor::Functor<Ap>::fmap(
        [](const auto& c) { return tarnik::Data::Tagged::Tagged<S, std::decay_t<decltype(c)>>{c}; }, f(t.unTagged));
  }
  template <class Ap, class B>
  static auto sequenceA(const tarnik::Data::Tagged::Tagged<S, B>& t) {
    // The payload already is the effect, so the identity function passes it on. It returns a copy,
    // leaving t unchanged.
    return traverse<Ap>([](const B& m) { return m; }, t);
  }
  // f x bound to a continuation that returns it wrapped: the monad's own way.
  template <class M, class Fn, class B>
  static auto mapM(Fn f, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    // Here M itself supplies `bind` and `pure`, where `traverse` looks up a `Functor` instance for
    // Ap. Like Ap, M must be given explicitly.
    return M::bind(f(t.unTagged), [](const auto& c) { return M::pure(tarnik::Data::Tagged::Tagged<S, std::decay_t<decltype(c)>>{c}); });
  }
  template <class M, class B>
  static auto sequence(const tarnik::Data::Tagged::Tagged<S, B>& t) {
    // As `sequenceA` does for `traverse`, this runs `mapM` with the identity on a payload that
    // already is a monadic value.
    return mapM<M>([](const B& m) { return m; }, t);
  }
};

}  // namespace Data::Traversable

namespace Data::Bifunctor {

// Takes a full type apart into its two-parameter handle and its arguments. `first` and `second`
// are in the order `apply2` takes, so feeding them back gives the same type.
template <class S, class B>
struct Unapply2<tarnik::Data::Tagged::Tagged<S, B>> {
  using tag = tarnik::Data::Tagged::Tagged<>;
  using first = S;
  using second = B;
};

// The function for the tag side is never applied: no tag value exists.
template <>
struct Bifunctor<tarnik::Data::Tagged::Tagged<>> {
  // The result keeps the tag S, because the first function is never consulted. Only the payload's
  // type can change, to g's decayed result.
  template <class F, class G, class S, class B>
  static auto bimap(const F&, G g, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return tarnik::Data::Tagged::Tagged<S, std::decay_t<std::invoke_result_t<G&, const B&>>>{g(t.unTagged)};
  }
  // With no tag value to map, the result is a copy of t.
  template <class F, class S, class B>
  static tarnik::Data::Tagged::Tagged<S, B> first(const F&, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return t;
  }
  // The same mapping as `bimap`, without the unused function.
  template <class G, class S, class B>
  static auto second(G g, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return tarnik::Data::Tagged::Tagged<S, std::decay_t<std::invoke_result_t<G&, const B&>>>{g(t.unTagged)};
  }
};

}  // namespace Data::Bifunctor

namespace Data::Bifoldable {

template <>
struct Bifoldable<tarnik::Data::Tagged::Tagged<>> {
  // Only the second side holds a value, so the payload is the whole result and no monoid is needed
  // to join the sides.
  template <class S, class B>
  static B bifold(const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return t.unTagged;
  }
  template <class F, class G, class S, class B>
  static auto bifoldMap(const F&, G g, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return g(t.unTagged);
  }
  // z reaches g wrapped in `Lazy`, as in the one-parameter `foldr`, so g must accept a lazy second
  // argument.
  template <class F, class G, class C, class S, class B>
  static C bifoldr(const F&, G g, C z, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return g(t.unTagged, Lazy<C>(std::move(z)));
  }
  // The accumulator is g's first argument, and it is passed unwrapped, unlike in `bifoldr`.
  template <class F, class G, class C, class S, class B>
  static C bifoldl(const F&, G g, C z, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return g(std::move(z), t.unTagged);
  }
};

}  // namespace Data::Bifoldable

namespace Data::Bitraversable {

template <>
struct Bitraversable<tarnik::Data::Tagged::Tagged<>> : BitraversableDefaults<tarnik::Data::Tagged::Tagged<>> {
  // Runs the single effect g x and wraps its result, so it matches `traverse` with g. Ap must be
  // named by the caller.
  template <class Ap, class F, class G, class S, class B>
  static auto bitraverse(const F&, G g, const tarnik::Data::Tagged::Tagged<S, B>& t) {
    return tarnik::Data::Functor::Functor<Ap>::fmap(
        [](const auto& c) { return tarnik::Data::Tagged::Tagged<S, std::decay_t<decltype(c)>>{c}; }, g(t.unTagged));
  }
};

}  // namespace Data::Bitraversable

namespace Data::Functor::Classes {

template <class S>
struct Eq1<tarnik::Data::Tagged::Tagged<S>> {
  // The payload types may differ, as long as eq accepts the pair; the tag must be the same on both
  // sides.
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const tarnik::Data::Tagged::Tagged<S, A>& a, const tarnik::Data::Tagged::Tagged<S, B>& b) {
    return eq(a.unTagged, b.unTagged);
  }
};

template <class S>
struct Ord1<tarnik::Data::Tagged::Tagged<S>> {
  // Passes the payloads in the order given, so a result of less means that a comes first.
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const tarnik::Data::Tagged::Tagged<S, A>& a, const tarnik::Data::Tagged::Tagged<S, B>& b) {
    return cmp(a.unTagged, b.unTagged);
  }
};

template <>
struct Eq2<tarnik::Data::Tagged::Tagged<>> {
  // The tags S and T may differ, unlike in `liftEq`, because the tag comparison is dropped: equal
  // payloads under two different tags count as equal if eq says so.
  template <class E1, class E2, class S, class A, class T, class B>
  static bool liftEq2(const E1&, const E2& eq, const tarnik::Data::Tagged::Tagged<S, A>& a,
                      const tarnik::Data::Tagged::Tagged<T, B>& b) {
    return eq(a.unTagged, b.unTagged);
  }
};

template <>
struct Ord2<tarnik::Data::Tagged::Tagged<>> {
  // The payload comparison alone decides. The tags may differ here too, and they never break a
  // tie.
  template <class C1, class C2, class S, class A, class T, class B>
  static Ordering liftCompare2(const C1&, const C2& cmp, const tarnik::Data::Tagged::Tagged<S, A>& a,
                               const tarnik::Data::Tagged::Tagged<T, B>& b) {
    return cmp(a.unTagged, b.unTagged);
  }
};

template <class S>
struct Show1<tarnik::Data::Tagged::Tagged<S>> : Show1Defaults<tarnik::Data::Tagged::Tagged<S>> {
  template <class SP, class SL, class B>
  static void liftShowsPrec(const SP& sp, const SL&, Int d, const tarnik::Data::Tagged::Tagged<S, B>& t, std::string& out) {
    // `showUnary` chooses the precedence p for the payload and passes it to the callback, so sp
    // must be called with p and not with d. The list writer stays unused because there is just one
    // payload.
    Classes::showUnary(d, "Tagged", [&](Int p, std::string& o) { sp(p, t.unTagged, o); }, out);
  }
};

// The tag side's writers are never called.
template <>
struct Show2<tarnik::Data::Tagged::Tagged<>> : Show2Defaults<tarnik::Data::Tagged::Tagged<>> {
  template <class SP1, class SL1, class SP2, class SL2, class S, class B>
  static void liftShowsPrec2(const SP1&, const SL1&, const SP2& sp, const SL2&, Int d,
                             const tarnik::Data::Tagged::Tagged<S, B>& t, std::string& out) {
    // Keep this layout in step with `liftShowsPrec` above, so that both routes write the same
    // text.
    Classes::showUnary(d, "Tagged", [&](Int p, std::string& o) { sp(p, t.unTagged, o); }, out);
  }
};

// "Tagged x" at precedence 10 or less, in any parentheses; x at 11.
template <class S>
struct Read1<tarnik::Data::Tagged::Tagged<S>> : Read1Defaults<tarnik::Data::Tagged::Tagged<S>> {
  template <class B>
  static ReadPrec<tarnik::Data::Tagged::Tagged<S, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<std::vector<B>>) {
    // The constructor name must match the one the writers above use, or written text could not be
    // read back. The reader for lists has no part in it, as there is a single payload.
    return Classes::readData(Classes::readUnaryWith<tarnik::Data::Tagged::Tagged<S, B>>(
        std::move(rp), "Tagged", [](const B& b) { return tarnik::Data::Tagged::Tagged<S, B>{b}; }));
  }
};

// The tag side's readers are never called.
template <>
struct Read2<tarnik::Data::Tagged::Tagged<>> : Read2Defaults<tarnik::Data::Tagged::Tagged<>> {
  template <class S, class B>
  static ReadPrec<tarnik::Data::Tagged::Tagged<S, B>> liftReadPrec2(ReadPrec<S>, ReadPrec<std::vector<S>>, ReadPrec<B> rp,
                                                           ReadPrec<std::vector<B>> rl) {
    // With S fixed, this is the one-parameter reader, so the accepted syntax is defined in one
    // place.
    return Read1<tarnik::Data::Tagged::Tagged<S>>::liftReadPrec(std::move(rp), std::move(rl));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Show {

template <class S, IsShow B>
struct Show<tarnik::Data::Tagged::Tagged<S, B>> : ShowDefaults<tarnik::Data::Tagged::Tagged<S, B>> {
  static void showsPrec(Int d, const tarnik::Data::Tagged::Tagged<S, B>& t, std::string& out) {
    // Goes through the one-parameter interface, so the text layout is not repeated here.
    tarnik::Data::Functor::Classes::showsPrec1(d, t, out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <class S, IsRead B>
struct Read<tarnik::Data::Tagged::Tagged<S, B>> : ReadDefaults<tarnik::Data::Tagged::Tagged<S, B>> {
  static ReadPrec<tarnik::Data::Tagged::Tagged<S, B>> readPrec() {
    // The full type is passed explicitly because there is no argument to deduce it from.
    return tarnik::Data::Functor::Classes::readPrec1<tarnik::Data::Tagged::Tagged<S, B>>();
  }
};

}  // namespace Text::Read

namespace Data::Semigroup {

template <class S, IsSemigroup B>
struct Semigroup<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  static T opLessGreater(const T& a, const T& b) { return {Semigroup<B>::opLessGreater(a.unTagged, b.unTagged)}; }
  // x1 <> (x2 <> (... <> xn)); one element is returned as it is.
  template <class R>
  static T sconcat(R&& xs) {
    // Copied into a vector because the fold below walks backwards, which the range itself may not
    // allow.
    std::vector<T> items(std::ranges::begin(xs), std::ranges::end(xs));
    // The empty case must leave before `items.back()`, which is undefined on an empty vector; the
    // defaults decide what happens then.
    if (items.empty()) return SemigroupDefaults<T>::sconcat(items);
    T acc = items.back();
    // Starts one past rbegin() because the last element is already in acc. For a, b, c it computes
    // b <> c and then a <> (b <> c).
    for (auto it = items.rbegin() + 1; it != items.rend(); ++it) acc = opLessGreater(*it, acc);
    return acc;
  }
  // The payload's own `stimes` receives n unchanged, so its rules for zero or negative counts
  // apply.
  template <class N>
  static T stimes(const N& n, const T& x) {
    return {Semigroup<B>::stimes(n, x.unTagged)};
  }
};

}  // namespace Data::Semigroup

namespace Data::Monoid {

// `mappend` is the semigroup's `<>`, whatever the payload's own `mappend` does.
template <class S, IsMonoid B>
struct Monoid<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  static T mempty() { return {Monoid<B>::mempty()}; }
  // Goes through the tagged semigroup above, so the payload needs a consistent `<>` and `mempty`.
  static T mappend(const T& a, const T& b) { return Semigroup::Semigroup<T>::opLessGreater(a, b); }
  template <class R>
  static T mconcat(R&& xs) {
    std::vector<T> items(std::ranges::begin(xs), std::ranges::end(xs));
    // Starting from mempty lets an empty range return it. For a, b the result is a <> (b <>
    // mempty), one more combination than `sconcat` makes.
    T acc = mempty();
    for (auto it = items.rbegin(); it != items.rend(); ++it) acc = mappend(*it, acc);
    return acc;
  }
};

}  // namespace Data::Monoid

namespace Data::String {

// The payload's string literal, wrapped.
template <class S, IsStringType B>
struct IsString<tarnik::Data::Tagged::Tagged<S, B>> {
  static tarnik::Data::Tagged::Tagged<S, B> fromString(const std::string& s) { return {IsString<B>::fromString(s)}; }
};

}  // namespace Data::String

namespace Control::DeepSeq {

template <class S, IsNFData B>
struct NFData<tarnik::Data::Tagged::Tagged<S, B>> {
  // The tag has no value to evaluate, so forcing the payload forces everything.
  static void rnf(const tarnik::Data::Tagged::Tagged<S, B>& t) { NFData<B>::rnf(t.unTagged); }
};

}  // namespace Control::DeepSeq

namespace Data::Generics {

// One constructor with one field, the payload; the conversions are identities.
template <class S, class B>
struct Generic<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  using Rep = K1<B>;
  static Rep from(const T& x) { return {x.unTagged}; }
  static T to(const Rep& r) { return {r.unK1}; }
  // Type, module, package, constructor and field names are plain strings, so renaming the member
  // does not update them.
  static Datatype meta() { return {"Tagged", "Data.Tagged", tarnik::Data::Tagged::packageId, {{"Tagged", {"unTagged"}}}}; }
};

template <class S>
struct Generic1<tarnik::Data::Tagged::Tagged<S>> {
  // The payload's type is the last parameter itself, which `Par1` marks; the full-type instance
  // above holds it as a constant field in `K1`.
  template <class A>
  using Rep = Par1<A>;
  template <class A>
  static Par1<A> from1(const tarnik::Data::Tagged::Tagged<S, A>& x) {
    return {x.unTagged};
  }
  // Inverse of `from1`. S cannot come from the representation, so it is taken from the instance.
  template <class A>
  static tarnik::Data::Tagged::Tagged<S, A> to1(const Par1<A>& r) {
    return {r.unPar1};
  }
};

}  // namespace Data::Generics

}  // namespace tarnik

#include <Data/Tagged/Numeric.hpp>
