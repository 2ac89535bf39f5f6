#pragma once
// The proxy: a value that carries a type and nothing else.
//
// `Proxy<A>` has one value, `Proxy<A>{}`; `Proxy<>` is its tag: a functor,
// applicative, alternative and monad whose actions never run anything, and a
// container without elements. All proxies are equal; the text form, written
// and read, is "Proxy".

#include <compare>
#include <type_traits>

#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Proxy {

using Data::Functor::Hole;

template <class A = Hole>
struct Proxy {
  using tag = Proxy<>;
  using arg = A;

  friend bool operator==(Proxy, Proxy) { return true; }
  friend std::strong_ordering operator<=>(Proxy, Proxy) { return std::strong_ordering::equal; }
};

template <>
struct Proxy<Hole> {
  template <class A>
  using apply = Proxy<A>;
  static constexpr bool direct = false;

  template <class A>
  static Proxy<std::decay_t<A>> pure(A&&) {
    return {};
  }
  // k is never called.
  template <class A, class K>
  static std::invoke_result_t<K&, const A&> bind(Proxy<A>, K&&) {
    return {};
  }
};

// x, given the type of the proxy.
template <class A>
const A& asProxyTypeOf(const A& x, Proxy<A>) {
  return x;
}

}  // namespace Data::Proxy

namespace Control::Applicative {

template <>
struct Alternative<Data::Proxy::Proxy<>> {
  template <class A>
  static Data::Proxy::Proxy<A> empty() {
    return {};
  }
  template <class A>
  static Data::Proxy::Proxy<A> opLessBarGreater(Data::Proxy::Proxy<A>, Data::Proxy::Proxy<A>) {
    return {};
  }
  template <class A>
  static Data::Proxy::Proxy<std::vector<A>> some(Data::Proxy::Proxy<A>) {
    return {};
  }
  template <class A>
  static Data::Proxy::Proxy<std::vector<A>> many(Data::Proxy::Proxy<A>) {
    return {};
  }
};

}  // namespace Control::Applicative

namespace Data::Foldable {

template <>
struct Foldable<Data::Proxy::Proxy<>> : FoldableDefaults<Data::Proxy::Proxy<>> {
  template <class A>
  static List<A> toList(Data::Proxy::Proxy<A>) {
    return {};
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <>
struct Traversable<Data::Proxy::Proxy<>> : TraversableDefaults<Data::Proxy::Proxy<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(const Fn&, Data::Proxy::Proxy<A>) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<const Fn&, const A&>>;
    return Control::Applicative::Applicative<Ap>::pure(Data::Proxy::Proxy<B>{});
  }
};

}  // namespace Data::Traversable

namespace Data::Functor::Classes {

template <>
struct Eq1<Data::Proxy::Proxy<>> {
  template <class E, class A, class B>
  static bool liftEq(const E&, Data::Proxy::Proxy<A>, Data::Proxy::Proxy<B>) {
    return true;
  }
};

template <>
struct Ord1<Data::Proxy::Proxy<>> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C&, Data::Proxy::Proxy<A>, Data::Proxy::Proxy<B>) {
    return Data::Ord::EQ;
  }
};

template <>
struct Show1<Data::Proxy::Proxy<>> : Show1Defaults<Data::Proxy::Proxy<>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL&, Int, Data::Proxy::Proxy<A>, std::string& out) {
    out += "Proxy";
  }
};

// "Proxy" at any precedence; the element readers are not used.
template <>
struct Read1<Data::Proxy::Proxy<>> : Read1Defaults<Data::Proxy::Proxy<>> {
  template <class A>
  static ReadPrec<Data::Proxy::Proxy<A>> liftReadPrec(ReadPrec<A>, ReadPrec<std::vector<A>>) {
    return Classes::readData(tarnik::Text::ParserCombinators::ReadPrec::fmap([](Data::Unit::Unit) { return Data::Proxy::Proxy<A>{}; },
                                                            tarnik::Text::Read::expectP(tarnik::Text::Read::Lex::Ident{"Proxy"})));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Read {

template <class A>
struct Read<Data::Proxy::Proxy<A>> : ReadDefaults<Data::Proxy::Proxy<A>> {
  static ReadPrec<Data::Proxy::Proxy<A>> readPrec() {
    return Data::Functor::Classes::Read1<Data::Proxy::Proxy<>>::liftReadPrec(
        tarnik::Text::ParserCombinators::ReadPrec::pfail<A>(), tarnik::Text::ParserCombinators::ReadPrec::pfail<std::vector<A>>());
  }
};

}  // namespace Text::Read

namespace Text::Show {

template <class A>
struct Show<Data::Proxy::Proxy<A>> : ShowDefaults<Data::Proxy::Proxy<A>> {
  static void showsPrec(Int, Data::Proxy::Proxy<A>, std::string& out) { out += "Proxy"; }
};

}  // namespace Text::Show

}  // namespace tarnik
