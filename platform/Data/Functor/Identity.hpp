#pragma once
// The identity wrapper: one value, as a type constructor.
//
// `Identity<A>` holds `runIdentity`; `Identity<>` is its tag: a functor,
// foldable and traversable container of one element, and a monad whose bind
// always continues (a short-circuiting monad that never stops, so the monad
// helpers run it as a loop). The direct identity monad, whose actions are the
// plain values, is `Control::Monad::Identity`. Its text form, written and
// read, is "Identity x".

#include <compare>
#include <exception>
#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Functor::Identity {

template <class A = Hole>
struct Identity {
  using tag = Identity<>;
  using arg = A;
  A runIdentity;

  friend bool operator==(const Identity&, const Identity&) = default;
  friend auto operator<=>(const Identity&, const Identity&) = default;
};

template <class A>
Identity(A) -> Identity<A>;

template <>
struct Identity<Hole> {
  template <class A>
  using apply = Identity<A>;
  static constexpr bool direct = false;
  static constexpr bool shortCircuit = true;

  template <class A>
  static Identity<std::decay_t<A>> pure(A&& a) {
    return {std::forward<A>(a)};
  }
  template <class A, class K>
  static auto bind(const Identity<A>& m, K&& k) {
    return k(m.runIdentity);
  }
  template <class A>
  static bool stopped(const Identity<A>&) {
    return false;
  }
  template <class A>
  static A result(Identity<A> m) {
    return std::move(m.runIdentity);
  }
  // Never called: nothing stops.
  template <class B, class A>
  [[noreturn]] static Identity<B> stopAs(const Identity<A>&) {
    std::terminate();
  }
};

}  // namespace Data::Functor::Identity

namespace Data::Foldable {

template <>
struct Foldable<Data::Functor::Identity::Identity<>> : FoldableDefaults<Data::Functor::Identity::Identity<>> {
  template <class A>
  static List<A> toList(const Data::Functor::Identity::Identity<A>& m) {
    return Data::List::singleton(m.runIdentity);
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <>
struct Traversable<Data::Functor::Identity::Identity<>> : TraversableDefaults<Data::Functor::Identity::Identity<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::Functor::Identity::Identity<A>& m) {
    return Data::Functor::Functor<Ap>::fmap(
        [](const auto& b) { return Data::Functor::Identity::Identity<std::decay_t<decltype(b)>>{b}; },
        f(m.runIdentity));
  }
};

}  // namespace Data::Traversable

namespace Data::Functor::Classes {

template <>
struct Eq1<Identity::Identity<>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const Identity::Identity<A>& a, const Identity::Identity<B>& b) {
    return eq(a.runIdentity, b.runIdentity);
  }
};

template <>
struct Ord1<Identity::Identity<>> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const Identity::Identity<A>& a, const Identity::Identity<B>& b) {
    return cmp(a.runIdentity, b.runIdentity);
  }
};

template <>
struct Show1<Identity::Identity<>> : Show1Defaults<Identity::Identity<>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL&, Int d, const Identity::Identity<A>& m, std::string& out) {
    Data::Functor::Classes::showUnary(d, "Identity", [&](Int p, std::string& o) { sp(p, m.runIdentity, o); }, out);
  }
};

template <>
struct Read1<Identity::Identity<>> : Read1Defaults<Identity::Identity<>> {
  template <class A>
  static ReadPrec<Identity::Identity<A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>>) {
    return Classes::readData(Classes::readUnaryWith<Identity::Identity<A>>(std::move(rp), "Identity",
                                                         [](const A& a) { return Identity::Identity<A>{a}; }));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Read {

template <IsRead A>
struct Read<Data::Functor::Identity::Identity<A>> : ReadDefaults<Data::Functor::Identity::Identity<A>> {
  static ReadPrec<Data::Functor::Identity::Identity<A>> readPrec() {
    return Data::Functor::Classes::readPrec1<Data::Functor::Identity::Identity<A>>();
  }
};

}  // namespace Text::Read

namespace Text::Show {

template <IsShow A>
struct Show<Data::Functor::Identity::Identity<A>> : ShowDefaults<Data::Functor::Identity::Identity<A>> {
  static void showsPrec(Int d, const Data::Functor::Identity::Identity<A>& m, std::string& out) {
    Data::Functor::Classes::showsPrec1(d, m, out);
  }
};

}  // namespace Text::Show

}  // namespace tarnik
