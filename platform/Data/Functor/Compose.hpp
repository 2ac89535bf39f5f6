/*
 * Each operation on the composition is the same operation of F applied with a function that
 * performs it for G, after which the result is wrapped again. Control therefore passes from the
 * wrapper to F's instance, which calls back into G's for each inner structure, and only G's
 * reaches the elements. The `Read` and `Show` instances at the end join the lifted forms to the
 * ordinary interfaces by taking the element operations from A.
 */
#pragma once
// Composition of two type constructors: an F-structure of G-structures.
//
// `Compose<F, G, A>` holds `getCompose`, an `F<G<A>>` (F and G are tags);
// `Compose<F, G>` is its tag. It is a functor, foldable and traversable
// (elements in F's order, then G's), applicative and alternative when F and
// G are (the alternative through F). Compared, written and read through F's
// and G's lifted interfaces: "Compose x", x at precedence 11.

#include <type_traits>
#include <utility>

#include <Control/Applicative.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Functor::Compose {

// Leaving A out selects the `Hole` specialisation below, so one name serves as both the value type
// and its tag. The members tag and arg let generic code take an applied type apart again.
template <class F, class G, class A = Hole>
struct Compose {
  using tag = Compose<F, G>;
  using arg = A;
  // With F the list tag, G the optional tag and A = int, this is a list of optional ints.
  Apply<F, Apply<G, A>> getCompose;

  // Uses the stored type's own `==`, not the lifted equality, and is compiled only if it is used.
  friend bool operator==(const Compose& a, const Compose& b) { return a.getCompose == b.getCompose; }
};

// The tag form stores nothing; it only rebuilds the value type once an element type is known.
template <class F, class G>
struct Compose<F, G, Hole> {
  template <class A>
  using apply = Compose<F, G, A>;
};

}  // namespace Data::Functor::Compose

namespace Data::Functor {

template <class F, class G>
struct Functor<Compose::Compose<F, G>> : FunctorDefaults<Compose::Compose<F, G>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Compose::Compose<F, G, A>& c) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    // F's map visits each G-structure and G's map applies f inside it, so the shape of both layers
    // is kept. B is decayed, so an f that returns a reference still gives stored values.
    return Compose::Compose<F, G, B>{
        Functor<F>::fmap([f = std::move(f)](const Apply<G, A>& ga) { return Functor<G>::fmap(f, ga); }, c.getCompose)};
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <class F, class G>
struct Applicative<Data::Functor::Compose::Compose<F, G>>
    : ApplicativeDefaults<Data::Functor::Compose::Compose<F, G>> {
  template <class A>
  static auto pure(A&& a) {
    using T = std::decay_t<A>;
    // The value is wrapped by G first and by F second, to match the nesting of the field.
    return Data::Functor::Compose::Compose<F, G, T>{Applicative<F>::pure(Applicative<G>::pure(std::forward<A>(a)))};
  }
  template <class Fn, class A, class B>
  static auto liftA2(Fn h, const Data::Functor::Compose::Compose<F, G, A>& x,
                     const Data::Functor::Compose::Compose<F, G, B>& y) {
    using C = std::decay_t<std::invoke_result_t<Fn&, const A&, const B&>>;
    // F decides which G-structures meet, and G combines the elements of each such pair. With both
    // layers optional, Just (Just 1) and Just (Just 2) under addition give Just (Just 3).
    return Data::Functor::Compose::Compose<F, G, C>{Applicative<F>::liftA2(
        [h = std::move(h)](const Apply<G, A>& ga, const Apply<G, B>& gb) { return Applicative<G>::liftA2(h, ga, gb); },
        x.getCompose, y.getCompose)};
  }
};

// Needs `Alternative` from F only; G's type merely appears as the element type of F.
template <class F, class G>
struct Alternative<Data::Functor::Compose::Compose<F, G>> {
  template <class A>
  static Data::Functor::Compose::Compose<F, G, A> empty() {
    return {Alternative<F>::template empty<Apply<G, A>>()};
  }
  template <class A>
  static Data::Functor::Compose::Compose<F, G, A> opLessBarGreater(const Data::Functor::Compose::Compose<F, G, A>& a,
                                                                   const Data::Functor::Compose::Compose<F, G, A>& b) {
    // The choice is made without looking into the G layer. With both layers optional, a left
    // operand of Just Nothing wins over Just (Just 1), because its outer value is present.
    return {Alternative<F>::opLessBarGreater(a.getCompose, b.getCompose)};
  }
};

}  // namespace Control::Applicative

namespace Data::Foldable {

template <class F, class G>
struct Foldable<Data::Functor::Compose::Compose<F, G>> : FoldableDefaults<Data::Functor::Compose::Compose<F, G>> {
  template <class A>
  static List<A> toList(const Data::Functor::Compose::Compose<F, G, A>& c) {
    // Flattens the list of G-structures in order; an empty inner structure adds nothing, so [Just
    // 1,Nothing,Just 3] gives [1,3].
    return Data::List::concatMap([](const Data::Functor::Apply<G, A>& ga) { return Foldable<G>::toList(ga); },
                                 Foldable<F>::toList(c.getCompose));
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <class F, class G>
struct Traversable<Data::Functor::Compose::Compose<F, G>>
    : TraversableDefaults<Data::Functor::Compose::Compose<F, G>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::Functor::Compose::Compose<F, G, A>& c) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>;
    // One traversal runs inside the other in the same Ap, so the actions of one G-structure are
    // combined before F joins them with its neighbours'. The result is an Ap action that yields
    // the bare nested value.
    auto inner = Traversable<F>::template traverse<Ap>(
        [f = std::move(f)](const Data::Functor::Apply<G, A>& ga) { return Traversable<G>::template traverse<Ap>(f, ga); },
        c.getCompose);
    // Only the wrapper is still missing, and mapping inside Ap adds it without any further action.
    return Data::Functor::Functor<Ap>::fmap(
        [](const Data::Functor::Apply<F, Data::Functor::Apply<G, B>>& fgb) {
          return Data::Functor::Compose::Compose<F, G, B>{fgb};
        },
        std::move(inner));
  }
};

}  // namespace Data::Traversable

namespace Data::Functor::Classes {

template <class F, class G>
struct Eq1<Compose::Compose<F, G>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const Compose::Compose<F, G, A>& x, const Compose::Compose<F, G, B>& y) {
    // The inner lambda is generic because ga and gb have different types when A and B differ. It
    // holds eq by reference, which is valid as the comparison finishes before this call returns.
    return Eq1<F>::liftEq([&eq](const auto& ga, const auto& gb) { return Eq1<G>::liftEq(eq, ga, gb); }, x.getCompose,
                          y.getCompose);
  }
};

template <class F, class G>
struct Ord1<Compose::Compose<F, G>> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const Compose::Compose<F, G, A>& x, const Compose::Compose<F, G, B>& y) {
    // F's order ranks first and G's settles each inner pair: [Just 1,Nothing] against [Just 1,Just
    // 0] ties on the first element and is LT on the second.
    return Ord1<F>::liftCompare([&cmp](const auto& ga, const auto& gb) { return Ord1<G>::liftCompare(cmp, ga, gb); },
                                x.getCompose, y.getCompose);
  }
};

template <class F, class G>
struct Show1<Compose::Compose<F, G>> : Show1Defaults<Compose::Compose<F, G>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const Compose::Compose<F, G, A>& x, std::string& out) {
    // F needs writers for its elements, which are whole G-structures; these two lambdas supply
    // them, built from the writers for A.
    auto spG = [&](Int p, const auto& ga, std::string& o) { Show1<G>::liftShowsPrec(sp, sl, p, ga, o); };
    // Uses G's own `liftShowList`, so an F that writes its content as a list respects any special
    // list form G may have.
    auto slG = [&](const auto& gas, std::string& o) { Show1<G>::liftShowList(sp, sl, gas, o); };
    // F's value is written at 11: an optional holding [1] gives "Compose (Just [1])", and at d =
    // 11 the whole is put in parentheses as well.
    Data::Functor::Classes::showUnary(d, "Compose", [&](Int p, std::string& o) { Show1<F>::liftShowsPrec(spG, slG, p, x.getCompose, o); },
                      out);
  }
};

template <class F, class G>
struct Read1<Compose::Compose<F, G>> : Read1Defaults<Compose::Compose<F, G>> {
  template <class A>
  static ReadPrec<Compose::Compose<F, G, A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>> rl) {
    // rp and rl are copied, not moved, because both of G's readers need them. F gets a reader for
    // one G-structure and one for a list of them; when F is the list tag only the second is used,
    // as in "Compose [Just 1,Nothing]".
    auto inner = Read1<F>::liftReadPrec(Read1<G>::liftReadPrec(rp, rl), Read1<G>::liftReadListPrec(rp, rl));
    // Reads the word and then the nested value at precedence 11, so it takes back what the writer
    // above produces, with or without outer parentheses.
    return Classes::readData(Classes::readUnaryWith<Compose::Compose<F, G, A>>(
        std::move(inner), "Compose", [](const Apply<F, Apply<G, A>>& x) { return Compose::Compose<F, G, A>{x}; }));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Read {

// Only A is constrained here; F and G must have `Read1` instances as well, and a lack of one shows
// up when the body is compiled.
template <class F, class G, IsRead A>
struct Read<Data::Functor::Compose::Compose<F, G, A>> : ReadDefaults<Data::Functor::Compose::Compose<F, G, A>> {
  static ReadPrec<Data::Functor::Compose::Compose<F, G, A>> readPrec() {
    return Data::Functor::Classes::readPrec1<Data::Functor::Compose::Compose<F, G, A>>();
  }
};

}  // namespace Text::Read

namespace Text::Show {

template <class F, class G, IsShow A>
struct Show<Data::Functor::Compose::Compose<F, G, A>> : ShowDefaults<Data::Functor::Compose::Compose<F, G, A>> {
  static void showsPrec(Int d, const Data::Functor::Compose::Compose<F, G, A>& x, std::string& out) {
    // d is handed on unchanged, so the parentheses are decided in the lifted instance alone.
    Data::Functor::Classes::showsPrec1(d, x, out);
  }
};

}  // namespace Text::Show

}  // namespace tarnik
