/*
 * Stores one of three shapes in a variant and implements the library's interfaces by dispatching
 * on the shape and handing each part to the F or G instance. The class comes first; the interface
 * specialisations after it read a value through `match`, `index`, `hasF`, `hasG`, `fPart` and
 * `gPart`, and touch a part only once the shape shows that it is there. With both parts present,
 * comparison, folding and text put the F part first. The variant index 0, 1 or 2 ties the pieces
 * together: the ordering, the generic sums and the `switch` statements all depend on it.
 */
#pragma once
// The inclusive-or pair of two functors over one element type:
// `These1<F, G, A>` holds an F-structure (`This1`), a G-structure (`That1`)
// or both (the two-argument constructor), declared in that order. F and G
// are functor tags; `These1<F, G>` is the tag of the functor, foldable and
// traversable interfaces, whose elements are those of the F part followed by
// those of the G part. Values order This1 < That1 < These1, then by their
// parts, the F part first; the text form is "This1 x", "That1 y", "These1 x y".

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Control/Monad.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Foldable1.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Generics.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Ord.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Traversable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Functor::These {

using tarnik::Data::Functor::Apply;
using tarnik::Data::Functor::Hole;
using tarnik::Data::Int::Int;

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "these-0.1.0-3f9c2a7e";

// Names the shape at construction. `This1<FA>` and `That1<GA>` are different types even when F and
// G are the same functor, so the one-argument constructors of `These1` remain distinct overloads.
template <class FA>
struct This1 {
  FA value;
};
template <class GA>
struct That1 {
  GA value;
};
// Lets `This1{x}` deduce FA from x without spelling out the type.
template <class FA>
This1(FA) -> This1<FA>;
template <class GA>
That1(GA) -> That1<GA>;

// No member function changes the shape or a part after construction; only assigning a whole value
// does. Leaving out A selects the `Hole` specialisation below, which is the tag and not a value.
template <class F, class G, class A = Hole>
class These1 {
 public:
  using tag = These1<F, G>;
  using arg = A;
  using FA = Apply<F, A>;
  using GA = Apply<G, A>;

  // These constructors must stay non-explicit: `Generic::to` returns a bare `This1` or `That1` and
  // lets it convert. `in_place_index` picks the alternative by position, because FA and GA can be
  // the same type and picking by type would then not compile.
  These1(This1<FA> x) : v_(std::in_place_index<0>, std::move(x.value)) {}
  These1(That1<GA> y) : v_(std::in_place_index<1>, std::move(y.value)) {}
  These1(FA x, GA y) : v_(std::in_place_index<2>, std::pair<FA, GA>(std::move(x), std::move(y))) {}

  std::size_t index() const noexcept { return v_.index(); }
  // Presence is tested by exclusion: the F part is absent only at index 1, the G part only at
  // index 0. A These1, index 2, passes both tests.
  bool hasF() const noexcept { return v_.index() != 1; }
  bool hasG() const noexcept { return v_.index() != 0; }
  // The F part (This1, These1) and the G part (That1, These1).
  const FA& fPart() const { return v_.index() == 0 ? std::get<0>(v_) : std::get<2>(v_).first; }
  // The part must be present. On a This1 the fallback `std::get<2>` throws
  // `std::bad_variant_access`, just as `fPart` does on a That1, so check `hasG` or `hasF` first.
  // Both branches are const lvalues of one type, so nothing is copied; the reference points into
  // this object and is valid only while the object lives unchanged.
  const GA& gPart() const { return v_.index() == 1 ? std::get<1>(v_) : std::get<2>(v_).second; }

  // Calls just the handler for the held shape, with one argument for a single part and two for
  // both. Under `decltype(auto)` the three returns must deduce exactly the same type, so handlers
  // have to agree on it; `fmap` and `foldMap1` wrap their results for that reason.
  template <class P, class Q, class R>
  decltype(auto) match(P&& onThis, Q&& onThat, R&& onThese) const {
    switch (v_.index()) {
      case 0: return std::forward<P>(onThis)(std::get<0>(v_));
      case 1: return std::forward<Q>(onThat)(std::get<1>(v_));
      default: return std::forward<R>(onThese)(std::get<2>(v_).first, std::get<2>(v_).second);
    }
  }

 private:
  // Position carries the meaning here. Reordering the alternatives would change the comparison
  // order and send the `switch` statements on `index()` to the wrong part.
  std::variant<FA, GA, std::pair<FA, GA>> v_;
};

// Holds no value; `apply<A>` names the value type for elements of type A.
template <class F, class G>
class These1<F, G, Hole> {
 public:
  template <class A>
  using apply = These1<F, G, A>;
};

// The `Foldable1` operations of a value whose parts are non-empty, as module
// functions: the first and the last element, all of them as a non-empty
// list, and the parts' `foldMap1` results combined, the F part's on the left.
template <class F, class G, class A>
A head(const These1<F, G, A>& t) {
  // The `Foldable1` specialisation for this tag is defined further down. The name depends on
  // template parameters, so it is resolved when this function is instantiated, which must happen
  // after that definition.
  return tarnik::Data::Foldable1::Foldable1<These1<F, G>>::head(t);
}
template <class F, class G, class A>
A last(const These1<F, G, A>& t) {
  return tarnik::Data::Foldable1::Foldable1<These1<F, G>>::last(t);
}
template <class F, class G, class A>
tarnik::Data::List::NonEmpty::NonEmpty<A> toNonEmpty(const These1<F, G, A>& t) {
  // The specialisation does not define `toNonEmpty` itself; the call reaches the one inherited
  // from `Foldable1Defaults`.
  return tarnik::Data::Foldable1::Foldable1<These1<F, G>>::toNonEmpty(t);
}
template <class H, class F, class G, class A>
auto foldMap1(H h, const These1<F, G, A>& t) {
  return tarnik::Data::Foldable1::Foldable1<These1<F, G>>::foldMap1(std::move(h), t);
}

// Different shapes are unequal whatever they hold. Once the indexes match, testing x alone is
// enough to know which parts y has. For two This1 values with equal F parts, `hasG` is false and
// the result is true without reading a G part.
template <class F, class G, class A>
bool operator==(const These1<F, G, A>& x, const These1<F, G, A>& y)
  requires tarnik::Data::Eq::IsEq<Apply<F, A>> && tarnik::Data::Eq::IsEq<Apply<G, A>>
{
  if (x.index() != y.index()) return false;
  if (x.hasF() && !tarnik::Data::Eq::opEqualEqual(x.fPart(), y.fPart())) return false;
  return !x.hasG() || tarnik::Data::Eq::opEqualEqual(x.gPart(), y.gPart());
}
template <class F, class G, class A>
std::weak_ordering operator<=>(const These1<F, G, A>& x, const These1<F, G, A>& y)
  requires tarnik::Data::Ord::IsOrd<Apply<F, A>> && tarnik::Data::Ord::IsOrd<Apply<G, A>>
{
  if (x.index() != y.index()) return x.index() <=> y.index();
  if (x.hasF()) {
    // The F parts decide unless they are equal and a G part follows. For These1 values with F
    // parts 1 and 1 and G parts 2 and 3, the first comparison gives EQ and the G parts give less.
    // Two equal This1 values must return here, since reading `gPart` below would throw.
    auto c = tarnik::Data::Ord::compare(x.fPart(), y.fPart());
    if (c != tarnik::Data::Ord::EQ || !x.hasG()) return tarnik::Data::Ord::toWeakOrdering(c);
  }
  return tarnik::Data::Ord::toWeakOrdering(tarnik::Data::Ord::compare(x.gPart(), y.gPart()));
}

}  // namespace Data::Functor::These

namespace Data::Functor {

template <class F, class G>
struct Functor<These::These1<F, G>> : FunctorDefaults<These::These1<F, G>> {
  template <class Fn, class A>
  static auto fmap(Fn&& h, const These::These1<F, G, A>& t) {
    using B = std::decay_t<std::invoke_result_t<Fn&, const A&>>;
    using R = These::These1<F, G, B>;
    // h is captured by reference and passed on as an lvalue, because a These1 uses it for both
    // parts; forwarding an rvalue to the first could leave the second with a moved-from function.
    // The shape is kept, and each result is wrapped in R so that the handlers share one return
    // type.
    return t.match([&](const auto& x) { return R(These::This1<Apply<F, B>>{Functor<F>::fmap(h, x)}); },
                   [&](const auto& y) { return R(These::That1<Apply<G, B>>{Functor<G>::fmap(h, y)}); },
                   [&](const auto& x, const auto& y) { return R(Functor<F>::fmap(h, x), Functor<G>::fmap(h, y)); });
  }
};

}  // namespace Data::Functor

namespace Data::Foldable {

template <class F, class G>
struct Foldable<tarnik::Data::Functor::These::These1<F, G>> : FoldableDefaults<tarnik::Data::Functor::These::These1<F, G>> {
  template <class A>
  static List<A> toList(const tarnik::Data::Functor::These::These1<F, G, A>& t) {
    return t.match([](const auto& x) { return Foldable<F>::toList(x); }, [](const auto& y) { return Foldable<G>::toList(y); },
                   [](const auto& x, const auto& y) {
                     // F part [1, 2] and G part [3] give [1, 2, 3].
                     return tarnik::Data::List::opPlusPlus(Foldable<F>::toList(x), Foldable<G>::toList(y));
                   });
  }
  // The G part is looked at only when the F part is empty.
  template <class A>
  static bool null(const tarnik::Data::Functor::These::These1<F, G, A>& t) {
    // An empty F part does not settle the answer. With an empty F part and G part [3] this line
    // falls through and the next returns false; a This1 with an empty F part has no G part and
    // returns true.
    if (t.hasF() && !Foldable<F>::null(t.fPart())) return false;
    return !t.hasG() || Foldable<G>::null(t.gPart());
  }
};

}  // namespace Data::Foldable

namespace Data::Foldable1 {

// Four operations by variant; the others from the elements, the F part's
// first.
template <class F, class G>
struct Foldable1<tarnik::Data::Functor::These::These1<F, G>> : Foldable1Defaults<tarnik::Data::Functor::These::These1<F, G>> {
  // Needs a `Semigroup` for the result type S, but no neutral element, since a value always has at
  // least one part and the parts are non-empty.
  template <class H, class A>
  static auto foldMap1(H h, const tarnik::Data::Functor::These::These1<F, G, A>& t) {
    using S = std::decay_t<std::invoke_result_t<H&, const A&>>;
    // The conversion to S gives the three handlers the same return type even if a part's own
    // `foldMap1` returns something merely convertible to it.
    return t.match([&](const auto& x) { return S(Foldable1<F>::foldMap1(h, x)); },
                   [&](const auto& y) { return S(Foldable1<G>::foldMap1(h, y)); },
                   [&](const auto& x, const auto& y) {
                     return tarnik::Data::Semigroup::Semigroup<S>::opLessGreater(S(Foldable1<F>::foldMap1(h, x)),
                                                                                 S(Foldable1<G>::foldMap1(h, y)));
                   });
  }
  // For both parts, the F part's plain right fold onto the deferred fold of
  // the G part.
  template <class H, class K, class A>
  static auto foldrMap1(H h, K k, const tarnik::Data::Functor::These::These1<F, G, A>& t) {
    using B = std::decay_t<std::invoke_result_t<H&, const A&>>;
    // h starts the fold at the last element and k adds the elements before it. F part [1, 2] with
    // G part [3] gives k(1, k(2, h(3))), so in a These1 no element of the F part ever goes through
    // h.
    switch (t.index()) {
      case 0: return B(Foldable1<F>::foldrMap1(h, k, t.fPart()));
      case 1: return B(Foldable1<G>::foldrMap1(h, k, t.gPart()));
      default: {
        // The lambda holds its own copies of h, k and the G part, so the deferred fold stays valid
        // even if it is forced after t is gone.
        Lazy<B> rest = Lazy<B>::delay([h, k, y = t.gPart()] { return B(Foldable1<G>::foldrMap1(h, k, y)); });
        return tarnik::Data::Foldable1::foldrOnto(k, tarnik::Data::Foldable::Foldable<F>::toList(t.fPart()), std::move(rest));
      }
    }
  }
  template <class A>
  static A head(const tarnik::Data::Functor::These::These1<F, G, A>& t) {
    // The F part, when present, supplies the first element, so the G part is consulted only for a
    // That1.
    if (t.hasF()) return Foldable1<F>::head(t.fPart());
    return Foldable1<G>::head(t.gPart());
  }
  template <class A>
  static A last(const tarnik::Data::Functor::These::These1<F, G, A>& t) {
    // Mirrors `head` with the tests swapped: the last element comes from the G part whenever there
    // is one.
    if (t.hasG()) return Foldable1<G>::last(t.gPart());
    return Foldable1<F>::last(t.fPart());
  }
};

}  // namespace Data::Foldable1

namespace Data::Traversable {

// The F part's effects first, then the G part's (unless a short-circuiting
// monad stopped in the F part).
template <class F, class G>
struct Traversable<tarnik::Data::Functor::These::These1<F, G>> : TraversableDefaults<tarnik::Data::Functor::These::These1<F, G>> {
  // Ap must be given explicitly, as it cannot be deduced from the arguments. The result has the
  // same shape as t, with elements of type B inside Ap.
  template <class Ap, class Fn, class A>
  static auto traverse(Fn h, const tarnik::Data::Functor::These::These1<F, G, A>& t) {
    using B = ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>;
    using R = tarnik::Data::Functor::These::These1<F, G, B>;
    using FB = tarnik::Data::Functor::Apply<F, B>;
    using GB = tarnik::Data::Functor::Apply<G, B>;
    using Fn2 = tarnik::Data::Functor::Functor<Ap>;
    switch (t.index()) {
      case 0:
        // The rebuilt part goes through the `This1` wrapper because `These1` has no constructor
        // taking a bare FA.
        return Fn2::fmap([](const FB& x) { return R(tarnik::Data::Functor::These::This1<FB>{x}); },
                         Traversable<F>::template traverse<Ap>(h, t.fPart()));
      case 1:
        return Fn2::fmap([](const GB& y) { return R(tarnik::Data::Functor::These::That1<GB>{y}); },
                         Traversable<G>::template traverse<Ap>(h, t.gPart()));
      default:
        // The G part's traversal is passed as a function, not as a value, so its effects need not
        // start when the F part stops early. That function refers to h and t by reference and may
        // be called only while this call is running.
        return Control::Monad::liftA2Then<Ap>([](const FB& x, const GB& y) { return R(x, y); },
                                              Traversable<F>::template traverse<Ap>(h, t.fPart()),
                                              [&] { return Traversable<G>::template traverse<Ap>(h, t.gPart()); });
    }
  }
};

}  // namespace Data::Traversable

namespace Data::Functor::Classes {

template <class F, class G>
struct Eq1<These::These1<F, G>> {
  // The element types may differ between x and y, so eq takes an element of x first and one of y
  // second; that order has to be kept when passing it on.
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const These::These1<F, G, A>& x, const These::These1<F, G, B>& y) {
    if (x.index() != y.index()) return false;
    if (x.hasF() && !Eq1<F>::liftEq(eq, x.fPart(), y.fPart())) return false;
    return !x.hasG() || Eq1<G>::liftEq(eq, x.gPart(), y.gPart());
  }
};

template <class F, class G>
struct Ord1<These::These1<F, G>> {
  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const These::These1<F, G, A>& x, const These::These1<F, G, B>& y) {
    // The shape outranks the contents: a This1 against a These1 compares 0 with 2 and gives LT
    // without calling cmp.
    if (x.index() != y.index()) return x.index() < y.index() ? tarnik::Data::Ord::LT : tarnik::Data::Ord::GT;
    if (x.hasF()) {
      Ordering o = Ord1<F>::liftCompare(cmp, x.fPart(), y.fPart());
      // A difference in the F parts is final, and so is EQ for two This1 values, which have no G
      // part to read.
      if (o != tarnik::Data::Ord::EQ || !x.hasG()) return o;
    }
    return Ord1<G>::liftCompare(cmp, x.gPart(), y.gPart());
  }
};

template <class F, class G>
struct Show1<These::These1<F, G>> : Show1Defaults<These::These1<F, G>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, Int d, const These::These1<F, G, A>& t, std::string& out) {
    // Creating f and g reads nothing; `fPart` and `gPart` run only when the lambda is called. That
    // is why both can be defined ahead of the `switch` although one part may be absent.
    auto f = [&](Int p, std::string& o) { Show1<F>::liftShowsPrec(sp, sl, p, t.fPart(), o); };
    auto g = [&](Int p, std::string& o) { Show1<G>::liftShowsPrec(sp, sl, p, t.gPart(), o); };
    switch (t.index()) {
      case 0: Classes::showUnary(d, "This1", f, out); break;
      case 1: Classes::showUnary(d, "That1", g, out); break;
      default:
        // Constructor application binds at precedence 10, so at d = 11 the text becomes "(These1 x
        // y)" and at d = 10 it has no parentheses. The parts are shown at 11, which parenthesises
        // a part that is itself an application.
        tarnik::Text::Show::showParen(
            d > 10,
            [&](std::string& o) {
              o += "These1 ";
              f(11, o);
              o += ' ';
              g(11, o);
            },
            out);
    }
  }
};

template <class F, class G>
struct Read1<These::These1<F, G>> : Read1Defaults<These::These1<F, G>> {
  // rp reads a single element and rl a list of them; both are handed to the F and G readers, which
  // decide which one they use.
  template <class A>
  static ReadPrec<These::These1<F, G, A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<std::vector<A>> rl) {
    using T = These::These1<F, G, A>;
    using FA = Apply<F, A>;
    using GA = Apply<G, A>;
    namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
    auto rf = Read1<F>::liftReadPrec(rp, rl);
    auto rg = Read1<G>::liftReadPrec(rp, rl);
    // Three alternatives told apart by the constructor name. The names must match those written by
    // `liftShowsPrec`, or shown text can no longer be read back.
    return Classes::readData(RP::opPlusPlusPlus(
        RP::opPlusPlusPlus(Classes::readUnaryWith<T>(rf, "This1", [](const FA& x) { return T(These::This1<FA>{x}); }),
                           Classes::readUnaryWith<T>(rg, "That1", [](const GA& y) { return T(These::That1<GA>{y}); })),
        Classes::readBinaryWith<T>(rf, rg, "These1", [](const FA& x, const GA& y) { return T(x, y); })));
  }
};

}  // namespace Data::Functor::Classes

namespace Text::Show {

template <class F, class G, class A>
  requires IsShow<tarnik::Data::Functor::Apply<F, A>> && IsShow<tarnik::Data::Functor::Apply<G, A>>
struct Show<tarnik::Data::Functor::These::These1<F, G, A>> : ShowDefaults<tarnik::Data::Functor::These::These1<F, G, A>> {
  static void showsPrec(Int d, const tarnik::Data::Functor::These::These1<F, G, A>& t, std::string& out) {
    // Uses the parts' own `Show` instances instead of element printers passed in, which is why the
    // specialisation requires `IsShow` of both applied types.
    auto f = [&](Int p, std::string& o) { Show<tarnik::Data::Functor::Apply<F, A>>::showsPrec(p, t.fPart(), o); };
    auto g = [&](Int p, std::string& o) { Show<tarnik::Data::Functor::Apply<G, A>>::showsPrec(p, t.gPart(), o); };
    switch (t.index()) {
      case 0: tarnik::Data::Functor::Classes::showUnary(d, "This1", f, out); break;
      case 1: tarnik::Data::Functor::Classes::showUnary(d, "That1", g, out); break;
      default:
        // The layout and the precedences 10 and 11 repeat those of `Show1`; change both together
        // so that the two routes give the same text.
        tarnik::Text::Show::showParen(
            d > 10,
            [&](std::string& o) {
              o += "These1 ";
              f(11, o);
              o += ' ';
              g(11, o);
            },
            out);
    }
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <class F, class G, class A>
  requires IsRead<tarnik::Data::Functor::Apply<F, A>> && IsRead<tarnik::Data::Functor::Apply<G, A>>
struct Read<tarnik::Data::Functor::These::These1<F, G, A>> : ReadDefaults<tarnik::Data::Functor::These::These1<F, G, A>> {
  static ReadPrec<tarnik::Data::Functor::These::These1<F, G, A>> readPrec() {
    using T = tarnik::Data::Functor::These::These1<F, G, A>;
    using FA = tarnik::Data::Functor::Apply<F, A>;
    using GA = tarnik::Data::Functor::Apply<G, A>;
    namespace RP = tarnik::Text::ParserCombinators::ReadPrec;
    namespace C = Data::Functor::Classes;
    // Each part reader serves two alternatives: rf for This1 and the first field of These1, rg for
    // That1 and the second field.
    auto rf = Read<FA>::readPrec();
    auto rg = Read<GA>::readPrec();
    return C::readData(RP::opPlusPlusPlus(
        RP::opPlusPlusPlus(C::readUnaryWith<T>(rf, "This1", [](const FA& x) { return T(tarnik::Data::Functor::These::This1<FA>{x}); }),
                           C::readUnaryWith<T>(rg, "That1", [](const GA& y) { return T(tarnik::Data::Functor::These::That1<GA>{y}); })),
        C::readBinaryWith<T>(rf, rg, "These1", [](const FA& x, const GA& y) { return T(x, y); })));
  }
};

}  // namespace Text::Read

namespace Control::DeepSeq {

// The F part first, then the G part.
template <class F, class G, class A>
  requires IsNFData<tarnik::Data::Functor::Apply<F, A>> && IsNFData<tarnik::Data::Functor::Apply<G, A>>
struct NFData<tarnik::Data::Functor::These::These1<F, G, A>> {
  static void rnf(const tarnik::Data::Functor::These::These1<F, G, A>& t) {
    // The qualified name is needed: inside this struct a plain `rnf` would find the member
    // function, which hides the namespace's one. The presence tests keep `fPart` and `gPart` from
    // throwing on the missing part.
    if (t.hasF()) Control::DeepSeq::rnf(t.fPart());
    if (t.hasG()) Control::DeepSeq::rnf(t.gPart());
  }
};

}  // namespace Control::DeepSeq

namespace Data::Generics {

// This1 :+: (That1 :+: These1), each part its own field, the F part first.
template <class F, class G, class A>
struct Generic<tarnik::Data::Functor::These::These1<F, G, A>> {
  using T = tarnik::Data::Functor::These::These1<F, G, A>;
  using FA = tarnik::Data::Functor::Apply<F, A>;
  using GA = tarnik::Data::Functor::Apply<G, A>;
  using Inner = opColonPlusColon<K1<GA>, opColonStarColon<K1<FA>, K1<GA>>>;
  using Rep = opColonPlusColon<K1<FA>, Inner>;
  // The sum is nested to the right, so index 0 becomes L1, index 1 becomes R1 of L1, and index 2
  // becomes R1 of R1 with both fields in a product. `to` unwraps the same nesting and has to
  // change along with it.
  static Rep from(const T& x) {
    switch (x.index()) {
      case 0: return {L1<K1<FA>>{{x.fPart()}}};
      case 1: return {R1<Inner>{{L1<K1<GA>>{{x.gPart()}}}}};
      default: return {R1<Inner>{{R1<opColonStarColon<K1<FA>, K1<GA>>>{{{x.fPart()}, {x.gPart()}}}}}};
    }
  }
  static T to(const Rep& r) {
    // Relies on the implicit conversion from `This1<FA>` to T.
    if (r.isL1()) return tarnik::Data::Functor::These::This1<FA>{r.l1().unK1};
    const Inner& i = r.r1();
    if (i.isL1()) return tarnik::Data::Functor::These::That1<GA>{i.l1().unK1};
    // Reached only after both L1 tests failed, so the inner value is known to hold the product.
    return T(i.r1().left.unK1, i.r1().right.unK1);
  }
  // The constructors are listed in the same order as the branches of `Rep`, with one inner entry
  // per field: one each for This1 and That1, two for These1.
  static Datatype meta() {
    return {"These1", "Data.Functor.These", tarnik::Data::Functor::These::packageId, {{"This1", {""}}, {"That1", {""}}, {"These1", {"", ""}}}};
  }
};

// Same nesting as `Generic`, but for the tag: the element type X stays a parameter, and `Rec1`
// records the functor of each part where `K1` holds only the finished type.
template <class F, class G>
struct Generic1<tarnik::Data::Functor::These::These1<F, G>> {
  template <class X>
  using Inner = opColonPlusColon<Rec1<G, X>, opColonStarColon<Rec1<F, X>, Rec1<G, X>>>;
  template <class X>
  using Rep = opColonPlusColon<Rec1<F, X>, Inner<X>>;
  template <class X>
  static Rep<X> from1(const tarnik::Data::Functor::These::These1<F, G, X>& x) {
    switch (x.index()) {
      case 0: return {L1<Rec1<F, X>>{{x.fPart()}}};
      case 1: return {R1<Inner<X>>{{L1<Rec1<G, X>>{{x.gPart()}}}}};
      default: return {R1<Inner<X>>{{R1<opColonStarColon<Rec1<F, X>, Rec1<G, X>>>{{{x.fPart()}, {x.gPart()}}}}}};
    }
  }
  // Inverse of `from1`. X appears here only inside the alias `Rep<X>`, so a caller may have to
  // name it.
  template <class X>
  static tarnik::Data::Functor::These::These1<F, G, X> to1(const Rep<X>& r) {
    using T = tarnik::Data::Functor::These::These1<F, G, X>;
    // `unRec1` yields the plain applied functor value, so it can go straight into the wrapper.
    if (r.isL1()) return tarnik::Data::Functor::These::This1<tarnik::Data::Functor::Apply<F, X>>{r.l1().unRec1};
    const Inner<X>& i = r.r1();
    if (i.isL1()) return tarnik::Data::Functor::These::That1<tarnik::Data::Functor::Apply<G, X>>{i.l1().unRec1};
    return T(i.r1().left.unRec1, i.r1().right.unRec1);
  }
};

}  // namespace Data::Generics

}  // namespace tarnik
