/*
 * Keeps one of two structures in a variant and hands each operation to the instance of the side it
 * holds, F's or G's. Mapping and traversing rebuild the same side around the new structure, so a
 * value never changes sides. Comparisons settle the side first and look inside only when both
 * agree. Show1 and Read1 define the text form, one constructor name per side; the Show and Read
 * instances at the end hand over to showsPrec1 and readPrec1.
 */
#pragma once
// The sum of two type constructors: either an F-structure or a G-structure.
//
// `Sum<F, G, A>` holds an `InL` (an `F<A>`) or an `InR` (a `G<A>`);
// `Sum<F, G>` is its tag: a functor, foldable and traversable through
// whichever side it holds. Every `InL` is less than every `InR`; written and
// read "InL x" or "InR y", the structure at precedence 11.

#include <type_traits>
#include <utility>
#include <variant>

#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Data::Functor::Sum {

// InL and InR are separate types so that the side stays known even when F and G are the same:
// Sum<F, F, A> still has two distinct alternatives and two distinct constructors.
template <class FA>
struct InL {
  FA value;
};
template <class GA>
struct InR {
  GA value;
};
template <class FA>
InL(FA) -> InL<FA>;
template <class GA>
InR(GA) -> InR<GA>;

template <class F, class G, class A = Hole>
struct Sum {
  using tag = Sum<F, G>;
  using arg = A;
  // The order is relied on throughout: index 0 is InL and index 1 is InR, in isInL and in every
  // std::get.
  std::variant<InL<Apply<F, A>>, InR<Apply<G, A>>> value;

  // Implicit on purpose of use: an InL or InR converts straight to a Sum. There is no default
  // constructor, so a side must be chosen at construction.
  Sum(InL<Apply<F, A>> l) : value(std::move(l)) {}
  Sum(InR<Apply<G, A>> r) : value(std::move(r)) {}

  bool isInL() const noexcept { return value.index() == 0; }
  // fl(the F-structure) for an `InL`, fr(the G-structure) for an `InR`.
  template <class FL, class FR>
  decltype(auto) match(FL&& fl, FR&& fr) const {
    // Exactly one handler is called. Both must return the same type, because the two return
    // statements share one deduced type; that is why fmap below builds an R in each handler.
    if (isInL()) return std::forward<FL>(fl)(std::get<0>(value).value);
    return std::forward<FR>(fr)(std::get<1>(value).value);
  }

  friend bool operator==(const Sum& a, const Sum& b) {
    // Must come first: past this point both hold the same side, so testing a alone is enough and
    // std::get on b cannot throw for a wrong index.
    if (a.value.index() != b.value.index()) return false;
    return a.isInL() ? std::get<0>(a.value).value == std::get<0>(b.value).value
                     : std::get<1>(a.value).value == std::get<1>(b.value).value;
  }
};

// The tag form: holds no variant, only apply, which fills in the element type.
template <class F, class G>
struct Sum<F, G, Hole> {
  template <class A>
  using apply = Sum<F, G, A>;
};

}  // namespace Data::Functor::Sum

namespace Data::Functor {

template <class F, class G>
struct Functor<Sum::Sum<F, G>> : FunctorDefaults<Sum::Sum<F, G>> {
  template <class Fn, class A>
  static auto fmap(const Fn& f, const Sum::Sum<F, G, A>& s) {
    using B = std::decay_t<std::invoke_result_t<const Fn&, const A&>>;
    using R = Sum::Sum<F, G, B>;
    // The wrapper is chosen again by side. An InR around the list 1, 2 mapped with "add one"
    // becomes an InR around 2, 3, and Functor<F> is not involved.
    return s.match([&](const Apply<F, A>& fa) { return R(Sum::InL<Apply<F, B>>{Functor<F>::fmap(f, fa)}); },
                   [&](const Apply<G, A>& ga) { return R(Sum::InR<Apply<G, B>>{Functor<G>::fmap(f, ga)}); });
  }
};

}  // namespace Data::Functor

namespace Data::Foldable {

template <class F, class G>
struct Foldable<Data::Functor::Sum::Sum<F, G>> : FoldableDefaults<Data::Functor::Sum::Sum<F, G>> {
  template <class A>
  static List<A> toList(const Data::Functor::Sum::Sum<F, G, A>& s) {
    // Both handlers yield List<A>, as match requires; the elements come in the held structure's
    // own order.
    return s.match([](const auto& fa) { return Foldable<F>::toList(fa); },
                   [](const auto& ga) { return Foldable<G>::toList(ga); });
  }
};

}  // namespace Data::Foldable

namespace Data::Traversable {

template <class F, class G>
struct Traversable<Data::Functor::Sum::Sum<F, G>> : TraversableDefaults<Data::Functor::Sum::Sum<F, G>> {
  template <class Ap, class Fn, class A>
  static auto traverse(const Fn& f, const Data::Functor::Sum::Sum<F, G, A>& s) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<const Fn&, const A&>>;
    using R = Data::Functor::Sum::Sum<F, G, B>;
    using Data::Functor::Apply;
    using Data::Functor::Functor;
    // Traverses the inner structure in Ap, then maps over the action to put its result back into
    // InL. The only effects are those of the inner traversal and of that map.
    auto left = [&](const Apply<F, A>& fa) {
      return Functor<Ap>::fmap([](const Apply<F, B>& fb) { return R(Data::Functor::Sum::InL<Apply<F, B>>{fb}); },
                               Traversable<F>::template traverse<Ap>(f, fa));
    };
    auto right = [&](const Apply<G, A>& ga) {
      return Functor<Ap>::fmap([](const Apply<G, B>& gb) { return R(Data::Functor::Sum::InR<Apply<G, B>>{gb}); },
                               Traversable<G>::template traverse<Ap>(f, ga));
    };
    using Result = decltype(left(std::declval<const Apply<F, A>&>()));
    // Branches by hand instead of using match, since left and right map different lambdas and
    // their actions could have different types. The result takes left's type, and right's action
    // is converted to it, so the conversion must exist when the types differ.
    if (s.isInL()) return left(std::get<0>(s.value).value);
    return Result(right(std::get<1>(s.value).value));
  }
};

}  // namespace Data::Traversable

namespace Data::Functor::Classes {

template <class F, class G>
struct Eq1<Sum::Sum<F, G>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const Sum::Sum<F, G, A>& x, const Sum::Sum<F, G, B>& y) {
    // Different sides are unequal without calling eq. This also guards the std::get on y below,
    // which is chosen by x's side alone.
    if (x.isInL() != y.isInL()) return false;
    return x.isInL() ? Eq1<F>::liftEq(eq, std::get<0>(x.value).value, std::get<0>(y.value).value)
                     : Eq1<G>::liftEq(eq, std::get<1>(x.value).value, std::get<1>(y.value).value);
  }
};

template <class F, class G>
struct Ord1<Sum::Sum<F, G>> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const Sum::Sum<F, G, A>& x, const Sum::Sum<F, G, B>& y) {
    // The side outranks the contents: an InL holding 9 is LT against an InR holding 1, and cmp is
    // not called.
    if (x.isInL() != y.isInL()) return x.isInL() ? Data::Ord::LT : Data::Ord::GT;
    return x.isInL() ? Ord1<F>::liftCompare(cmp, std::get<0>(x.value).value, std::get<0>(y.value).value)
                     : Ord1<G>::liftCompare(cmp, std::get<1>(x.value).value, std::get<1>(y.value).value);
  }
};

template <class F, class G>
struct Show1<Sum::Sum<F, G>> : Show1Defaults<Sum::Sum<F, G>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const Sum::Sum<F, G, A>& x, std::string& out) {
    // Only the constructor name and the inner instance differ by side. sp and sl go on to that
    // instance, which prints the elements, with the precedence p that showUnary supplies.
    if (x.isInL())
      Data::Functor::Classes::showUnary(
          d, "InL", [&](Int p, std::string& o) { Show1<F>::liftShowsPrec(sp, sl, p, std::get<0>(x.value).value, o); },
          out);
    else
      Data::Functor::Classes::showUnary(
          d, "InR", [&](Int p, std::string& o) { Show1<G>::liftShowsPrec(sp, sl, p, std::get<1>(x.value).value, o); },
          out);
  }
};

template <class F, class G>
struct Read1<Sum::Sum<F, G>> : Read1Defaults<Sum::Sum<F, G>> {
  template <class A>
  static ReadPrec<Sum::Sum<F, G, A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>> rl) {
    using S = Sum::Sum<F, G, A>;
    // Offers both forms as alternatives; the names InL and InR differ, so an input can match at
    // most one. rp and rl are passed by copy, not moved, because both branches need them.
    return Classes::readData(tarnik::Text::ParserCombinators::ReadPrec::opPlusPlusPlus(
        Classes::readUnaryWith<S>(Read1<F>::liftReadPrec(rp, rl), "InL",
                         [](const Apply<F, A>& x) { return S(Sum::InL<Apply<F, A>>{x}); }),
        Classes::readUnaryWith<S>(Read1<G>::liftReadPrec(rp, rl), "InR",
                         [](const Apply<G, A>& y) { return S(Sum::InR<Apply<G, A>>{y}); })));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Read {

// A must be readable here, since the held structure may contain elements to parse.
template <class F, class G, IsRead A>
struct Read<Data::Functor::Sum::Sum<F, G, A>> : ReadDefaults<Data::Functor::Sum::Sum<F, G, A>> {
  static ReadPrec<Data::Functor::Sum::Sum<F, G, A>> readPrec() {
    return Data::Functor::Classes::readPrec1<Data::Functor::Sum::Sum<F, G, A>>();
  }
};

}  // namespace Text::Read

namespace Text::Show {

// Asks for a showable A for the same reason: the structure's elements are printed too.
template <class F, class G, IsShow A>
struct Show<Data::Functor::Sum::Sum<F, G, A>> : ShowDefaults<Data::Functor::Sum::Sum<F, G, A>> {
  static void showsPrec(Int d, const Data::Functor::Sum::Sum<F, G, A>& x, std::string& out) {
    Data::Functor::Classes::showsPrec1(d, x, out);
  }
};

}  // namespace Text::Show

}  // namespace tarnik
