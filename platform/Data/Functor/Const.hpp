/*
 * Plugs one stored value into the library's class templates by specialization, each picked by a
 * tag. Operations that take a function over A never call it; its type alone decides the new A, so
 * getConst is the only data that travels from input to output. The one-argument tag serves the
 * classes that act on A, the two-argument tag those that also act on C. Reading passes from Read
 * to Read1 to Read2, where the one parser is built, while Show, Show1 and Show2 each write through
 * showUnary.
 */
#pragma once
// The constant functor: a value of type C standing for a container of no A.
//
// `Const<C, A>` holds `getConst`; `Const<C>` is the functor tag, `Const<>`
// the two-argument tag. Mapping and traversing keep the value and change
// only A; as a foldable container it has no elements. When C is a monoid
// it is an applicative that collects the values: `pure` gives mempty and
// `liftA2` combines the two values with `<>`. As a two-argument
// type it is a bifunctor, bifoldable and bitraversable over C alone. Its
// text form, written and read, is "Const c".

#include <compare>
#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Data/Bifoldable.hpp>
#include <Data/Bifunctor.hpp>
#include <Data/Bitraversable.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Monoid.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Functor::Const {

template <class C = Hole, class A = Hole>
struct Const {
  using tag = Const<C>;
  using arg = A;
  // A occurs only in the type, so no A is ever built or stored, and Consts with different A are
  // different types even when their values are equal.
  C getConst;

  // Both operands must have the same C and A. If C lacks a comparison, the defaulted operator is
  // deleted but the type stays usable.
  friend bool operator==(const Const&, const Const&) = default;
  friend auto operator<=>(const Const&, const Const&) = default;
};

// `Const<C>` means `Const<C, Hole>` and lands here: a tag with no value, whose apply fills in the
// element type.
template <class C>
struct Const<C, Hole> {
  template <class A>
  using apply = Const<C, A>;
};

// More specialized than `Const<C, Hole>`, so `Const<>` picks this one; otherwise it would match
// the tag above with C = Hole and have no apply2.
template <>
struct Const<Hole, Hole> {
  template <class C, class A>
  using apply2 = Const<C, A>;
};

}  // namespace Data::Functor::Const

namespace Data::Functor {

template <class C>
struct Functor<Const::Const<C>> : FunctorDefaults<Const::Const<C>> {
  // Copies the value and retypes it. With a function from int to double, a Const<C, int> holding c
  // becomes a Const<C, double> holding the same c.
  template <class Fn, class A>
  static auto fmap(const Fn&, const Const::Const<C, A>& c) {
    return Const::Const<C, std::decay_t<std::invoke_result_t<const Fn&, const A&>>>{c.getConst};
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <class C>
struct Applicative<Data::Functor::Const::Const<C>> : ApplicativeDefaults<Data::Functor::Const::Const<C>> {
  // The argument is dropped and only its decayed type is kept. Monoid<C> is needed once pure or
  // liftA2 is used, not for naming the instance.
  template <class A>
  static Data::Functor::Const::Const<C, std::decay_t<A>> pure(A&&) {
    return {Data::Monoid::Monoid<C>::mempty()};
  }
  // The left operand's value goes first, which matters when mappend is not commutative: if it
  // joins texts, "ab" and "c" give "abc", never "cab".
  template <class Fn, class A, class B>
  static auto liftA2(const Fn&, const Data::Functor::Const::Const<C, A>& x, const Data::Functor::Const::Const<C, B>& y) {
    return Data::Functor::Const::Const<C, std::decay_t<std::invoke_result_t<const Fn&, const A&, const B&>>>{
        Data::Monoid::Monoid<C>::mappend(x.getConst, y.getConst)};
  }
};

}  // namespace Control::Applicative

namespace Data::Foldable {

template <class C>
struct Foldable<Data::Functor::Const::Const<C>> : FoldableDefaults<Data::Functor::Const::Const<C>> {
  // The list is empty whatever getConst holds; A is still needed for the list's type.
  template <class A>
  static List<A> toList(const Data::Functor::Const::Const<C, A>&) {
    return {};
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <class C>
struct Traversable<Data::Functor::Const::Const<C>> : TraversableDefaults<Data::Functor::Const::Const<C>> {
  // With no element to visit, the result is a bare pure in Ap. B is the element type that the
  // function's action would have produced, so the type matches that of a traversal that did visit
  // something. Ap comes first because callers must name it; it cannot be deduced.
  template <class Ap, class Fn, class A>
  static auto traverse(const Fn&, const Data::Functor::Const::Const<C, A>& c) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<const Fn&, const A&>>;
    return Control::Applicative::Applicative<Ap>::pure(Data::Functor::Const::Const<C, B>{c.getConst});
  }
};

}  // namespace Data::Traversable

namespace Data::Bifunctor {

// The inverse of apply2: splits a full type into the two-argument tag and its two parameters.
template <class C, class A>
struct Unapply2<Data::Functor::Const::Const<C, A>> {
  using tag = Data::Functor::Const::Const<>;
  using first = C;
  using second = A;
};

template <>
struct Bifunctor<Data::Functor::Const::Const<>> : BifunctorDefaults<Data::Functor::Const::Const<>> {
  // f runs once, on the stored value, while the second function only supplies a type. If f takes a
  // length and the other maps int to bool, a Const<C, int> holding "abc" becomes one holding 3
  // with element type bool.
  template <class F, class G, class C, class A>
  static auto bimap(F f, const G&, const Data::Functor::Const::Const<C, A>& c) {
    return Data::Functor::Const::Const<std::decay_t<std::invoke_result_t<F&, const C&>>,
                                       std::decay_t<std::invoke_result_t<const G&, const A&>>>{f(c.getConst)};
  }
};

}  // namespace Data::Bifunctor

namespace Data::Bifoldable {

template <>
struct Bifoldable<Data::Functor::Const::Const<>> : BifoldableDefaults<Data::Functor::Const::Const<>> {
  // Exactly one step of a right fold: with c = 5, z = 10 and an f that adds, the result is 15. f
  // must accept its second argument as a Lazy<D>, hence the wrapping of z, which is already
  // computed.
  template <class F, class G, class D, class C, class A>
  static D bifoldr(F f, const G&, D z, const Data::Functor::Const::Const<C, A>& c) {
    return f(c.getConst, Lazy<D>(std::move(z)));
  }
};

}  // namespace Data::Bifoldable

namespace Data::Bitraversable {

template <>
struct Bitraversable<Data::Functor::Const::Const<>> : BitraversableDefaults<Data::Functor::Const::Const<>> {
  // The action made by f is the only one, so mapping over it in Ap is enough and no pure or
  // combining is needed. D is what that action yields; B comes from the second function's type
  // alone.
  template <class Ap, class F, class G, class C, class A>
  static auto bitraverse(F f, const G&, const Data::Functor::Const::Const<C, A>& c) {
    using D = ActionResult<Ap, std::invoke_result_t<F&, const C&>>;
    using B = ActionResult<Ap, std::invoke_result_t<const G&, const A&>>;
    return Data::Functor::Functor<Ap>::fmap([](const D& d) { return Data::Functor::Const::Const<D, B>{d}; },
                                            f(c.getConst));
  }
};

}  // namespace Data::Bitraversable

namespace Data::Functor::Classes {

template <>
struct Eq2<Const::Const<>> {
  // C and D may differ, since e1 compares across them; the element comparison is ignored.
  template <class E1, class E2, class C, class A, class D, class B>
  static bool liftEq2(const E1& e1, const E2&, const Const::Const<C, A>& x, const Const::Const<D, B>& y) {
    return e1(x.getConst, y.getConst);
  }
};

template <>
struct Ord2<Const::Const<>> {
  // As in liftEq2, the first comparison decides alone and may span two different value types.
  template <class C1, class C2, class C, class A, class D, class B>
  static Ordering liftCompare2(const C1& c1, const C2&, const Const::Const<C, A>& x, const Const::Const<D, B>& y) {
    return c1(x.getConst, y.getConst);
  }
};

template <>
struct Show2<Const::Const<>> : Show2Defaults<Const::Const<>> {
  template <class SP1, class SL1, class SP2, class SL2, class C, class A>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2&, const SL2&, Int d, const Const::Const<C, A>& x,
                             std::string& out) {
    // sp1 receives p, the precedence showUnary gives for the argument, not the outer d.
    Data::Functor::Classes::showUnary(d, "Const", [&](Int p, std::string& o) { sp1(p, x.getConst, o); }, out);
  }
};

template <>
struct Read2<Const::Const<>> : Read2Defaults<Const::Const<>> {
  // Only the parser for C is used. The other three are accepted to fit the class's signature and
  // dropped, which the Read instance below relies on.
  template <class C, class A>
  static ReadPrec<Const::Const<C, A>> liftReadPrec2(ReadPrec<C> rp1, ReadPrec<std::vector<C>>, ReadPrec<A>,
                                                    ReadPrec<std::vector<A>>) {
    return Classes::readData(
        Classes::readUnaryWith<Const::Const<C, A>>(std::move(rp1), "Const", [](const C& c) { return Const::Const<C, A>{c}; }));
  }
};

template <class C>
struct Eq1<Const::Const<C>> {
  // Both sides share C, so its own equality is used and the passed comparison ignored. Unlike
  // operator==, this accepts different element types on the two sides.
  template <class E, class A, class B>
  static bool liftEq(const E&, const Const::Const<C, A>& x, const Const::Const<C, B>& y) {
    return Data::Eq::opEqualEqual(x.getConst, y.getConst);
  }
};

template <class C>
struct Ord1<Const::Const<C>> {
  // Orders by C's own compare; the element types may differ here too.
  template <class Cmp, class A, class B>
  static Ordering liftCompare(const Cmp&, const Const::Const<C, A>& x, const Const::Const<C, B>& y) {
    return Data::Ord::compare(x.getConst, y.getConst);
  }
};

template <class C>
struct Show1<Const::Const<C>> : Show1Defaults<Const::Const<C>> {
  // No printer for C is passed in, unlike in Show2, so Show<C> is used and C must be showable.
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL&, Int d, const Const::Const<C, A>& x, std::string& out) {
    Data::Functor::Classes::showUnary(d, "Const", [&](Int p, std::string& o) { tarnik::Text::Show::Show<C>::showsPrec(p, x.getConst, o); }, out);
  }
};

template <class C>
struct Read1<Const::Const<C>> : Read1Defaults<Const::Const<C>> {
  template <class A>
  static ReadPrec<Const::Const<C, A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>> rl) {
    // Fills in C's own parsers and reuses the two-argument reader, so the text form is parsed in
    // one place. rp and rl are passed on but have no effect there.
    return Read2<Const::Const<>>::liftReadPrec2(tarnik::Text::Read::Read<C>::readPrec(), tarnik::Text::Read::Read<C>::readListPrec(),
                                                std::move(rp), std::move(rl));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Read {

// Only C has to be readable; A is unconstrained.
template <IsRead C, class A>
struct Read<Data::Functor::Const::Const<C, A>> : ReadDefaults<Data::Functor::Const::Const<C, A>> {
  static ReadPrec<Data::Functor::Const::Const<C, A>> readPrec() {
    // No parser for A can be asked for, so ones that always fail take their place. They never run,
    // because liftReadPrec2 drops them; if it began to use them, every read would fail.
    return Data::Functor::Classes::Read1<Data::Functor::Const::Const<C>>::liftReadPrec(
        ParserCombinators::ReadPrec::pfail<A>(), ParserCombinators::ReadPrec::pfail<std::vector<A>>());
  }
};

}  // namespace Text::Read

namespace Text::Show {

// A need not be showable, so this calls showUnary directly with Show<C> and involves no printer
// for A.
template <IsShow C, class A>
struct Show<Data::Functor::Const::Const<C, A>> : ShowDefaults<Data::Functor::Const::Const<C, A>> {
  static void showsPrec(Int d, const Data::Functor::Const::Const<C, A>& x, std::string& out) {
    Data::Functor::Classes::showUnary(d, "Const", [&](Int p, std::string& o) { Show<C>::showsPrec(p, x.getConst, o); },
                                              out);
  }
};

}  // namespace Text::Show

}  // namespace tarnik
