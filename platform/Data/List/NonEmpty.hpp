#pragma once
// Non-empty lists: a first element and a (possibly empty, possibly endless)
// lazy list of the others. `opColonBar(x, xs)` is x :| xs. Like `List`,
// elements are deferred cells, computed when read, and a non-empty list is
// a forward range.
//
// `NonEmpty<>` is the tag: a functor, applicative and monad whose elements
// come in list order.

#include <compare>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Semigroup.hpp>
#include <Text/Read.hpp>

namespace tarnik {

namespace Data::List::NonEmpty {

using Data::Lazy::Lazy;
using Data::List::Int;
using Data::List::List;

template <class T = Data::Functor::Hole>
struct NonEmpty;

template <class T>
struct NonEmpty {
  using tag = NonEmpty<>;
  using arg = T;
  using value_type = T;
  Lazy<T> head;
  List<T> tail;

  // A forward range of the elements, first the head (so `sconcat`, range-for
  // and the std::ranges algorithms take a non-empty list).
  typename List<T>::iterator begin() const {
    return typename List<T>::iterator(Data::List::cons(head, tail));
  }
  std::default_sentinel_t end() const { return {}; }
};

namespace detail {
// "NonEmpty.fromList: empty list"
[[noreturn]] void fromListEmpty();
}  // namespace detail

// `:|`
template <class T>
NonEmpty<T> opColonBar(Lazy<T> x, List<T> xs) {
  return NonEmpty<T>{std::move(x), std::move(xs)};
}
template <class T>
NonEmpty<T> opColonBar(const T& x, List<T> xs) {
  return NonEmpty<T>{Lazy<T>(x), std::move(xs)};
}

template <class T>
NonEmpty<std::decay_t<T>> singleton(T&& x) {
  using U = std::decay_t<T>;
  return NonEmpty<U>{Lazy<U>(std::forward<T>(x)), List<U>()};
}

// The non-empty list of xs, or nothing for the empty list.
template <class T>
std::optional<NonEmpty<T>> nonEmpty(const List<T>& xs) {
  const Cons<T>* c = xs.cell();
  if (!c) return std::nullopt;
  return NonEmpty<T>{c->head, c->tail};
}

// The non-empty list of xs; raises for the empty list.
template <class T>
NonEmpty<T> fromList(const List<T>& xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::fromListEmpty();
  return NonEmpty<T>{c->head, c->tail};
}

// The elements of any non-empty input range, copied now.
template <std::ranges::input_range R>
NonEmpty<std::ranges::range_value_t<R>> fromRange(R&& r) {
  return tarnik::Data::List::NonEmpty::fromList(Data::List::fromRange(std::forward<R>(r)));
}

template <class T>
List<T> toList(const NonEmpty<T>& ne) {
  return Data::List::cons(ne.head, ne.tail);
}

template <class T>
const T& head(const NonEmpty<T>& ne) {
  return ne.head.force();
}

template <class T>
const List<T>& tail(const NonEmpty<T>& ne) {
  return ne.tail;
}

template <class T>
T last(const NonEmpty<T>& ne) {
  return Data::List::last(tarnik::Data::List::NonEmpty::toList(ne));
}

// Every element but the last.
template <class T>
List<T> init(const NonEmpty<T>& ne) {
  return Data::List::init(tarnik::Data::List::NonEmpty::toList(ne));
}

template <class T>
Int length(const NonEmpty<T>& ne) {
  return 1 + Data::List::length(ne.tail);
}

// `<|`: x in front.
template <class T>
NonEmpty<T> opLessBar(const T& x, const NonEmpty<T>& ne) {
  return NonEmpty<T>{Lazy<T>(x), tarnik::Data::List::NonEmpty::toList(ne)};
}

template <class T>
NonEmpty<T> cons(const T& x, const NonEmpty<T>& ne) {
  return tarnik::Data::List::NonEmpty::opLessBar(x, ne);
}

template <class F, class T>
auto map(F f, const NonEmpty<T>& ne) -> NonEmpty<Data::List::CallResult<F, T>> {
  using B = Data::List::CallResult<F, T>;
  return NonEmpty<B>{Lazy<B>::delay([f, x = ne.head] { return B(f(x.force())); }), Data::List::map(f, ne.tail)};
}

template <class T>
NonEmpty<T> reverse(const NonEmpty<T>& ne) {
  return tarnik::Data::List::NonEmpty::fromList(Data::List::reverse(tarnik::Data::List::NonEmpty::toList(ne)));
}

// `<>` of non-empty lists: the elements of a, then those of b.
template <class T>
NonEmpty<T> append(const NonEmpty<T>& a, const NonEmpty<T>& b) {
  return NonEmpty<T>{a.head, Data::List::opPlusPlus(a.tail, tarnik::Data::List::NonEmpty::toList(b))};
}

template <class T>
NonEmpty<T> appendList(const NonEmpty<T>& a, List<T> xs) {
  return NonEmpty<T>{a.head, Data::List::opPlusPlus(a.tail, std::move(xs))};
}

template <class F, class A, class B>
auto zipWith(F f, const NonEmpty<A>& a, const NonEmpty<B>& b) -> NonEmpty<Data::List::CallResult<F, A, B>> {
  using C = Data::List::CallResult<F, A, B>;
  return NonEmpty<C>{Lazy<C>::delay([f, x = a.head, y = b.head] { return C(f(x.force(), y.force())); }),
                     Data::List::zipWith(f, a.tail, b.tail)};
}

template <class A, class B>
NonEmpty<std::pair<A, B>> zip(const NonEmpty<A>& a, const NonEmpty<B>& b) {
  return tarnik::Data::List::NonEmpty::zipWith([](const A& x, const B& y) { return std::pair<A, B>(x, y); }, a, b);
}

// x, x, x, ... without end.
template <class T>
NonEmpty<T> repeat(const T& x) {
  Lazy<T> cell(x);
  return NonEmpty<T>{cell, Data::List::repeat(cell)};
}

// x, f(x), f(f(x)), ... without end.
template <class F, class T>
NonEmpty<T> iterate(F f, const T& x) {
  return tarnik::Data::List::NonEmpty::fromList(Data::List::iterate(std::move(f), x));
}

template <class T>
NonEmpty<T> cycle(const NonEmpty<T>& ne) {
  return tarnik::Data::List::NonEmpty::fromList(Data::List::cycle(tarnik::Data::List::NonEmpty::toList(ne)));
}

// A stable sort by cmp (a three-way comparison).
template <class C, class T>
NonEmpty<T> sortBy(C cmp, const NonEmpty<T>& ne) {
  return tarnik::Data::List::NonEmpty::fromList(Data::List::sortBy(std::move(cmp), tarnik::Data::List::NonEmpty::toList(ne)));
}

template <class T>
NonEmpty<T> sort(const NonEmpty<T>& ne) {
  return tarnik::Data::List::NonEmpty::fromList(Data::List::sort(tarnik::Data::List::NonEmpty::toList(ne)));
}

template <class T>
  requires Data::Eq::IsEq<T>
bool operator==(const NonEmpty<T>& a, const NonEmpty<T>& b) {
  return tarnik::Data::List::NonEmpty::toList(a) == tarnik::Data::List::NonEmpty::toList(b);
}

template <class T>
  requires Data::Ord::IsOrd<T>
std::weak_ordering operator<=>(const NonEmpty<T>& a, const NonEmpty<T>& b) {
  return tarnik::Data::List::NonEmpty::toList(a) <=> tarnik::Data::List::NonEmpty::toList(b);
}
// The heads by `compare`, then the tails' `<`; the other relations come from
// `<` (Data/Ord.hpp).
template <class T>
  requires Data::Ord::IsOrd<T>
bool operator<(const NonEmpty<T>& a, const NonEmpty<T>& b) {
  return Data::Ord::lessByFields(std::forward_as_tuple(a.head.force(), a.tail),
                                 std::forward_as_tuple(b.head.force(), b.tail));
}
template <class T>
  requires Data::Ord::IsOrd<T>
bool operator<=(const NonEmpty<T>& a, const NonEmpty<T>& b) {
  return !(b < a);
}
template <class T>
  requires Data::Ord::IsOrd<T>
bool operator>(const NonEmpty<T>& a, const NonEmpty<T>& b) {
  return b < a;
}
template <class T>
  requires Data::Ord::IsOrd<T>
bool operator>=(const NonEmpty<T>& a, const NonEmpty<T>& b) {
  return !(a < b);
}

// The type constructor: functor, applicative and monad in list order.
template <>
struct NonEmpty<Data::Functor::Hole> {
  template <class A>
  using apply = NonEmpty<A>;
  static constexpr bool direct = false;

  template <class A>
  static auto pure(A&& a) {
    return tarnik::Data::List::NonEmpty::singleton(std::forward<A>(a));
  }
  // k(x0)'s elements, then those of k over the other elements, computed when read.
  template <class A, class K>
  static auto bind(const NonEmpty<A>& m, K k) -> std::invoke_result_t<K&, const A&> {
    using NB = std::invoke_result_t<K&, const A&>;
    using B = typename NB::arg;
    Lazy<NB> first = Lazy<NB>::delay([k, x = m.head] { return k(x.force()); });
    Lazy<B> h = Lazy<B>::delay([first] { return first->head.force(); });
    List<B> rest = List<B>::delay([first, k, xs = m.tail] {
      return Data::List::opPlusPlus(first->tail,
                                    Data::List::concatMap([k](const A& x) { return tarnik::Data::List::NonEmpty::toList(k(x)); }, xs));
    });
    return NB{std::move(h), std::move(rest)};
  }
};

}  // namespace Data::List::NonEmpty

namespace Text::Show {

// "x :| xs", an infix constructor of precedence 5: both sides at 6,
// parenthesised when d > 5.
template <class T>
struct Show<Data::List::NonEmpty::NonEmpty<T>> : ShowDefaults<Data::List::NonEmpty::NonEmpty<T>> {
  static void showsPrec(Int d, const Data::List::NonEmpty::NonEmpty<T>& ne, std::string& out)
    requires IsShow<T>
  {
    tarnik::Text::Show::showParen(
        d > 5,
        [&](std::string& o) {
          Show<T>::showsPrec(6, ne.head.force(), o);
          o += " :| ";
          Show<Data::List::List<T>>::showsPrec(6, ne.tail, o);
        },
        out);
  }
};

}  // namespace Text::Show

namespace Data::List::NonEmpty {

// "x :| xs" at precedence 5, in any parentheses: x read by rp at 6, xs by the
// list reader rl (the reader of non-empty lists, for any element reader).
template <class A>
::tarnik::Text::Read::ReadPrec<NonEmpty<A>> readWith(::tarnik::Text::Read::ReadPrec<A> rp,
                                                     ::tarnik::Text::Read::ReadPrec<std::vector<A>> rl) {
  namespace RP = ::tarnik::Text::ParserCombinators::ReadPrec;
  using ::tarnik::Text::Read::ReadPrec;
  return ::tarnik::Text::Read::parens(RP::prec(5, RP::bind(RP::step(rp), [rl](const A& x) {
    auto separator = ::tarnik::Text::Read::expectP(::tarnik::Text::Read::Lex::Symbol{":|"});
    return RP::bind(separator, [rl, x](Data::Unit::Unit) {
      return RP::fmap(
          [x](const std::vector<A>& xs) { return NonEmpty<A>{Lazy<A>(x), Data::List::fromVector(std::vector<A>(xs))}; },
          RP::step(rl));
    });
  })));
}

}  // namespace Data::List::NonEmpty

namespace Text::Read {

template <class T>
  requires IsRead<T>
struct Read<Data::List::NonEmpty::NonEmpty<T>> : ReadDefaults<Data::List::NonEmpty::NonEmpty<T>> {
  static ReadPrec<Data::List::NonEmpty::NonEmpty<T>> readPrec() {
    return Data::List::NonEmpty::readWith(Read<T>::readPrec(), Read<T>::readListPrec());
  }
};

}  // namespace Text::Read

// A non-empty list hashes as its head, then its tail as a list.
namespace Data::Hashable {

template <class T>
struct Hashable<Data::List::NonEmpty::NonEmpty<T>> : HashableDefaults<Data::List::NonEmpty::NonEmpty<T>> {
  static Int hashWithSalt(Int salt, const Data::List::NonEmpty::NonEmpty<T>& ne)
    requires IsHashable<T>
  {
    return Hashable<Data::List::List<T>>::hashWithSalt(Hashable<T>::hashWithSalt(salt, ne.head.force()), ne.tail);
  }
};

}  // namespace Data::Hashable

namespace Control::DeepSeq {

template <class T>
struct NFData<Data::List::NonEmpty::NonEmpty<T>> {
  static void rnf(const Data::List::NonEmpty::NonEmpty<T>& ne)
    requires IsNFData<T>
  {
    NFData<T>::rnf(ne.head.force());
    NFData<Data::List::List<T>>::rnf(ne.tail);
  }
};

}  // namespace Control::DeepSeq

// `<>` appends.
namespace Data::Semigroup {

template <class T>
struct Semigroup<Data::List::NonEmpty::NonEmpty<T>> : SemigroupDefaults<Data::List::NonEmpty::NonEmpty<T>> {
  static Data::List::NonEmpty::NonEmpty<T> opLessGreater(const Data::List::NonEmpty::NonEmpty<T>& a,
                                                         const Data::List::NonEmpty::NonEmpty<T>& b) {
    return Data::List::NonEmpty::append(a, b);
  }
};

}  // namespace Data::Semigroup

namespace Data::Functor {

template <>
struct Functor<Data::List::NonEmpty::NonEmpty<>> : FunctorDefaults<Data::List::NonEmpty::NonEmpty<>> {
  template <class F, class T>
  static auto fmap(F f, const Data::List::NonEmpty::NonEmpty<T>& ne) {
    return Data::List::NonEmpty::map(std::move(f), ne);
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <>
struct Applicative<Data::List::NonEmpty::NonEmpty<>> : ApplicativeDefaults<Data::List::NonEmpty::NonEmpty<>> {
  template <class A>
  static auto pure(A&& a) {
    return Data::List::NonEmpty::singleton(std::forward<A>(a));
  }
  // Every pair, the elements of a outermost.
  template <class F, class A, class B>
  static auto liftA2(F f, const Data::List::NonEmpty::NonEmpty<A>& a, const Data::List::NonEmpty::NonEmpty<B>& b) {
    return Data::List::NonEmpty::NonEmpty<>::bind(
        a, [f = std::move(f), b](const A& x) { return Data::List::NonEmpty::map([f, x](const B& y) { return f(x, y); }, b); });
  }
};

}  // namespace Control::Applicative

}  // namespace tarnik
