/*
 * Keeps a lazy first element beside a `Snocrope`, so that reading the first element needs no check
 * for emptiness, and hands the work on everything after it to the `Snocrope` functions. Where a
 * whole value has to go behind something else, as in `cons`, `append` and `bind`, `toSnocrope`
 * folds its first element back in and the result becomes part of the new rest. The specialisation
 * for `Hole` holds `pure`, `bind` and `thenPerElement`, which the Applicative and Monad instances
 * forward to. Equality, ordering and deep forcing treat the first element on its own and then walk
 * the rest as a list.
 */
#pragma once
// Difference lists with at least one element: the first element held apart,
// the rest a `Snocrope`. The same constant-time joins, and `head`, `tail`,
// `foldr1`, `maximum` and friends that cannot fail.

#include <Data/List/NonEmpty.hpp>
#include <Data/Snocrope/Internal.hpp>

namespace tarnik {

namespace Data::Snocrope::SnocropeNonEmpty::Internal {

using Data::Lazy::Lazy;
using Data::List::List;
using Data::Snocrope::Internal::Snocrope;
namespace S = Data::Snocrope::Internal;

// Without an argument the name means the specialisation for `Hole` below, the tag that the
// Functor, Foldable, Applicative and Monad instances are keyed on. `bind` reads `value_type` to
// learn the element type of what its function returns.
template <class A = Data::Functor::Hole>
struct SnocropeNonEmpty {
  using tag = SnocropeNonEmpty<>;
  using arg = A;
  using value_type = A;
  // May still be uncomputed: the value promises that an element exists, not that forcing it
  // succeeds or ends.
  Lazy<A> first;
  // May be empty; being non-empty rests on `first` alone.
  Snocrope<A> rest;
};

// `:|`: neither field is looked at.
template <class A>
SnocropeNonEmpty<A> opColonBar(Lazy<A> x, Snocrope<A> d) {
  return {std::move(x), std::move(d)};
}

template <class A>
SnocropeNonEmpty<A> fromNonEmpty(const Data::List::NonEmpty::NonEmpty<A>& ne) {
  return {ne.head, S::fromList(ne.tail)};
}
template <class A>
Snocrope<A> toSnocrope(const SnocropeNonEmpty<A>& n) {
  // Passes the `Lazy` itself, not its value, so the first element is not computed by the
  // conversion.
  return S::cons(n.first, n.rest);
}
template <class A>
List<A> toList(const SnocropeNonEmpty<A>& n) {
  // The first cell is there at once, and the rest is turned into a list when the tail is looked
  // at. The lambda holds its own copy of `rest`, so the list stays valid after `n` is gone.
  return Data::List::cons(n.first, List<A>::delay([rest = n.rest] { return S::toList(rest); }));
}
template <class A>
Data::List::NonEmpty::NonEmpty<A> toNonEmpty(const SnocropeNonEmpty<A>& n) {
  return {n.first, List<A>::delay([rest = n.rest] { return S::toList(rest); })};
}

namespace detail {
// Does not return, which is why `fromList` can use its cell after the check without a second
// branch.
[[noreturn]] void fromListEmpty();
}

template <class A>
SnocropeNonEmpty<A> fromList(const List<A>& xs) {
  // Looks at the first cell only, to tell empty from non-empty; the element in it is not forced.
  const Data::List::Cons<A>* c = xs.cell();
  if (c == nullptr) detail::fromListEmpty();
  return {c->head, S::fromList(c->tail)};
}
// The count is ignored: `fromListN(5, [1,2])` has two elements, and an empty list ends in
// `fromListEmpty` whatever the count.
template <class A>
SnocropeNonEmpty<A> fromListN(std::int64_t, const List<A>& xs) {
  return Internal::fromList(xs);
}
SnocropeNonEmpty<char32_t> fromString(std::string_view utf8);

template <class A>
SnocropeNonEmpty<A> singleton(const A& x) {
  return {Lazy<A>(x), Snocrope<A>()};
}
template <class A>
SnocropeNonEmpty<A> cons(const A& x, const SnocropeNonEmpty<A>& n) {
  // The old first element moves into the rest: 0 before 1 :| [2] gives 0 :| [1,2].
  return {Lazy<A>(x), Internal::toSnocrope(n)};
}
template <class A>
SnocropeNonEmpty<A> snoc(const SnocropeNonEmpty<A>& n, const A& x) {
  return {n.first, S::snoc(n.rest, x)};
}
template <class A>
SnocropeNonEmpty<A> append(const SnocropeNonEmpty<A>& a, const SnocropeNonEmpty<A>& b) {
  // Only b's first element has to be folded in, since a's stays in front: 1 :| [2] and 3 :| [4]
  // give 1 :| [2,3,4].
  return {a.first, S::append(a.rest, Internal::toSnocrope(b))};
}

// f(b) gives (x, next seed or nothing); the rest unfolds on demand, once.
template <class F, class B>
auto unfoldr(F f, B b) -> SnocropeNonEmpty<typename std::invoke_result_t<F&, const B&>::first_type> {
  using A = typename std::invoke_result_t<F&, const B&>::first_type;
  // The first step runs at once, because whether there is a next seed decides the shape of the
  // result. With f(b) = (b, b + 1 while b < 3) and seed 1, this call yields 1, and the delayed
  // steps yield 2 and 3.
  auto [x, next] = f(std::as_const(b));
  if (!next) return {Lazy<A>(std::move(x)), Snocrope<A>()};
  // Being a `Lazy`, the next step runs once however often the rest is read. It owns copies of `f`
  // and the seed, as it may run long after this call has returned.
  Lazy<SnocropeNonEmpty<A>> u = Data::Lazy::delay([f, seed = std::move(*next)] { return Internal::unfoldr(f, seed); });
  Lazy<Snocrope<A>> rest = Data::Lazy::delay([u] { return Internal::toSnocrope(u.force()); });
  // Forcing `rest` here would run the whole unfolding now, without end for an endless one.
  // Wrapping it in a delayed one-element list gives `concat` something to join whose only member
  // is forced when that list is looked at.
  return {Lazy<A>(std::move(x)), S::concat(List<Snocrope<A>>::delay([rest] {
            return Data::List::cons(rest.force(), List<Snocrope<A>>());
          }))};
}

template <class F, class A>
auto map(F f, const SnocropeNonEmpty<A>& n) {
  using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
  // `f` is not called until the first element is read. The delayed call and the mapped rest hold
  // separate copies of `f`, so state kept inside `f` is not shared between them.
  Lazy<B> y = Data::Lazy::delay([f, x = n.first] { return B(f(x.force())); });
  return SnocropeNonEmpty<B>{std::move(y), S::map(f, n.rest)};
}

template <class A>
const A& head(const SnocropeNonEmpty<A>& n) {
  // Forces the element, so this is where a computation that raises or does not end shows itself.
  return n.first.force();
}
// Refers into `n`; copy the result if it has to outlive it.
template <class A>
const Snocrope<A>& tail(const SnocropeNonEmpty<A>& n) {
  return n.rest;
}

// The type constructor's tag: a monad whose bind joins the results' contents.
template <>
struct SnocropeNonEmpty<Data::Functor::Hole> {
  template <class A>
  using apply = SnocropeNonEmpty<A>;
  static constexpr bool direct = false;

  template <class A>
  static SnocropeNonEmpty<std::decay_t<A>> pure(A&& a) {
    // Stores a decayed copy, so passing an lvalue yields a container of values rather than of
    // references.
    return Internal::singleton(std::decay_t<A>(std::forward<A>(a)));
  }
  // contents(k(x)) ++ contents(k(z1)) ++ ... , each k computed once.
  template <class A, class K>
  static auto bind(const SnocropeNonEmpty<A>& n, K k) {
    using B = typename std::invoke_result_t<K&, const A&>::value_type;
    // Shared by `first` and `restOfV` below, so that `k` runs once for the first element although
    // its result is taken apart in two places.
    Lazy<SnocropeNonEmpty<B>> v = Data::Lazy::delay([k, x = n.first] { return SnocropeNonEmpty<B>(k(x.force())); });
    Lazy<B> first = Data::Lazy::delay([v] { return v.force().first.force(); });
    Snocrope<B> others = S::Snocrope<>::bind(n.rest, [k](const A& z) { return Internal::toSnocrope(SnocropeNonEmpty<B>(k(z))); });
    // Delayed through a one-element list as in `unfoldr`: reading `v.force().rest` directly would
    // run `k` during `bind` itself.
    Snocrope<B> restOfV = S::concat(List<Snocrope<B>>::delay([v] {
      return Data::List::cons(v.force().rest, List<Snocrope<B>>());
    }));
    // The order matters: what remains of the first result comes before the results for later
    // elements. For 1 :| [2] and k(x) = x :| [10x], `first` is 1, `restOfV` is [10] and `others`
    // is [2,20], giving 1 :| [10,2,20].
    return SnocropeNonEmpty<B>{std::move(first), S::append(std::move(restOfV), std::move(others))};
  }
  // m's contents once per element of n (`*>` and `>>` alike); n's elements
  // are never computed.
  template <class A, class B>
  static SnocropeNonEmpty<B> thenPerElement(const SnocropeNonEmpty<A>& n, const SnocropeNonEmpty<B>& m) {
    // `m.first` and `m.rest` already stand for n's first element, so whole copies of m are added
    // for `n.rest` only. With two elements in n and m = 7 :| [8] the result is 7 :| [8,7,8].
    return {m.first, S::append(m.rest, S::detail::perElement(Internal::toSnocrope(m), n.rest))};
  }
};

}  // namespace Data::Snocrope::SnocropeNonEmpty::Internal

template <class A>
  requires Data::Eq::IsEq<A>
struct Data::Eq::Eq<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>>
    : Data::Eq::EqDefaults<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>> {
  using N = Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>;
  // The rests are turned into lists only when the first elements are equal. Two equal endless
  // values never give an answer.
  static bool opEqualEqual(const N& a, const N& b) {
    return Data::Eq::opEqualEqual(a.first.force(), b.first.force()) &&
           Data::Snocrope::Internal::toList(a.rest) == Data::Snocrope::Internal::toList(b.rest);
  }
};

template <class A>
  requires Data::Ord::IsOrd<A>
struct Data::Ord::Ord<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>>
    : Data::Ord::OrdDefaults<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>> {
  using N = Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>;
  // Lexicographic: 1 :| [9] comes before 2 :| [] on the first elements alone, without looking at
  // either rest.
  static Data::Ord::Ordering compare(const N& a, const N& b) {
    Data::Ord::Ordering o = Data::Ord::compare(a.first.force(), b.first.force());
    if (o != Data::Ord::EQ) return o;
    return Data::Ord::compare(Data::Snocrope::Internal::toList(a.rest), Data::Snocrope::Internal::toList(b.rest));
  }
  // On a tie `max` gives b and `min` gives a, so the two together return both arguments even when
  // they compare equal.
  static N max(const N& a, const N& b) { return compare(a, b) == Data::Ord::GT ? a : b; }
  static N min(const N& a, const N& b) { return compare(a, b) == Data::Ord::GT ? b : a; }
};

// "fromNonEmpty 1 :| [2,3]": the non-empty list as shown at precedence 0.
template <class A>
struct tarnik::Text::Show::Show<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>>
    : tarnik::Text::Show::ShowDefaults<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>> {
  // Written as a function application, so it takes parentheses as an argument of another one: at d
  // = 11 but not at d = 10.
  static void showsPrec(std::int64_t d, const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& n,
                        std::string& out)
    requires tarnik::Text::Show::IsShow<A>
  {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromNonEmpty ";
          tarnik::Text::Show::Show<Data::List::NonEmpty::NonEmpty<A>>::showsPrec(
              0, Data::Snocrope::SnocropeNonEmpty::Internal::toNonEmpty(n), o);
        },
        out);
  }
};

// Reads what `show` writes, the bare "x :| xs" included, as well as the
// parenthesised list.
template <class A>
  requires tarnik::Text::Read::IsRead<A>
struct tarnik::Text::Read::Read<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>>
    : tarnik::Text::Read::ReadDefaults<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>> {
  using N = Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>;
  static tarnik::Text::Read::ReadPrec<N> readPrec() {
    namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
    // `prec` refuses the form where the surrounding precedence is above 10, unless it is in
    // parentheses. `reset` then starts the list's own parser from the lowest precedence; without
    // it the bare `x :| xs` would be refused, as `:|` binds more loosely than 10.
    return Data::Functor::Classes::readData(RP::prec(
        10, RP::bind(tarnik::Text::Read::expectP(tarnik::Text::Read::Lex::Ident{"fromNonEmpty"}), [](Data::Unit::Unit) {
          return RP::fmap([](const Data::List::NonEmpty::NonEmpty<A>& ne) {
            return Data::Snocrope::SnocropeNonEmpty::Internal::fromNonEmpty(ne);
          }, RP::reset(tarnik::Text::Read::Read<Data::List::NonEmpty::NonEmpty<A>>::readPrec()));
        })));
  }
};

template <class A>
struct Control::DeepSeq::NFData<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>> {
  // Does not return for an endless rest.
  static void rnf(const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& n)
    requires Control::DeepSeq::IsNFData<A>
  {
    Control::DeepSeq::rnf(n.first.force());
    Control::DeepSeq::rnf(Data::Snocrope::Internal::toList(n.rest));
  }
};

template <class A>
struct Data::Semigroup::Semigroup<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>>
    : Data::Semigroup::SemigroupDefaults<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>> {
  using N = Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>;
  static N opLessGreater(const N& a, const N& b) { return Data::Snocrope::SnocropeNonEmpty::Internal::append(a, b); }
};

template <>
struct Data::Foldable::Foldable<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>>
    : Data::Foldable::FoldableDefaults<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>> {
  template <class A>
  static Data::List::List<A> toList(const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& n) {
    return Data::Snocrope::SnocropeNonEmpty::Internal::toList(n);
  }
  // Answers from the type alone, so it holds even when forcing the first element would raise.
  template <class A>
  static bool null(const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>&) {
    return false;
  }
};

template <>
struct Data::Functor::Functor<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>>
    : Data::Functor::FunctorDefaults<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>> {
  template <class F, class A>
  static auto fmap(F f, const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& n) {
    return Data::Snocrope::SnocropeNonEmpty::Internal::map(std::move(f), n);
  }
  // Keeps the number of elements and never computes the old first one: 0 over 1 :| [2,3] gives 0
  // :| [0,0]. `b` is used twice, hence copied and not moved.
  template <class B, class A>
  static auto opLessDollar(B b, const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& n) {
    return Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<B>{
        Data::Lazy::Lazy<B>(b),
        Data::Functor::Functor<Data::Snocrope::Internal::Snocrope<>>::opLessDollar(b, n.rest)};
  }
};

template <>
struct Control::Applicative::Applicative<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>>
    : Control::Applicative::ApplicativeDefaults<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>> {
  using Tag = Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>;
  template <class A>
  static auto pure(A&& a) {
    return Tag::pure(std::forward<A>(a));
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& a,
                     const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<B>& b) {
    using C = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
    // a's elements vary slowest: adding 1 :| [2] and 10 :| [20] gives 11 :| [21,12,22]. The inner
    // lambda copies `x` because `map` puts off its calls until after this function has returned.
    return Tag::bind(a, [f, b](const A& x) {
      return Data::Snocrope::SnocropeNonEmpty::Internal::map([f, x](const B& y) { return C(f(x, y)); }, b);
    });
  }
  template <class A, class B>
  static auto opStarGreater(const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& a,
                            const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<B>& b) {
    return Tag::thenPerElement(a, b);
  }
};

template <>
struct Control::Monad::Monad<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>> {
  using Tag = Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<>;
  template <class A, class K>
  static auto opGreaterGreaterEqual(const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& n, K k) {
    return Tag::bind(n, std::move(k));
  }
  // Takes the same path as `*>`, so the two agree and neither computes n's elements; going through
  // `bind` would force them to call its function.
  template <class A, class B>
  static auto opGreaterGreater(const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>& n,
                               const Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<B>& m) {
    return Tag::thenPerElement(n, m);
  }
  template <class A>
  static auto return_(A&& a) {
    return Tag::pure(std::forward<A>(a));
  }
};

template <Data::Typeable::IsTypeable A>
struct Data::Typeable::Typeable<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<A>> {
  static TypeRep typeRep() {
    return applied<A>(
        TyCon{"Data.Snocrope.SnocropeNonEmpty.Internal", "SnocropeNonEmpty", "snocrope-0.1.0-3f9c2a7e"});
  }
};

}  // namespace tarnik
