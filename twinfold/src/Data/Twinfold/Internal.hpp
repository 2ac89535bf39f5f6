/*
 * Defines how containers are aligned, zipped, filled and split, and gives the rules for lists,
 * sequences, optional values, one-position wrappers, proxies, functions, maps and arrays. A free
 * function such as align reads the tag of its first container and forwards to the matching record.
 * That record supplies the operation itself or inherits it from a defaults base, which calls back
 * into the record's other operation of the pair. Functions such as salign and padZip are written
 * once over alignWith, for any container that has it. Inputs are left unchanged: results are new
 * containers, and deferred elements hold copies of the function and slots they need.
 */
#pragma once
// Combining containers position by position.
//
// Six interfaces over a type-constructor tag, as `Functor<F>` is:
//   Twinfold<F>  align(xs, ys), alignWith(h, xs, ys)   every position of either
//   Align<F>     nil<A>()                               no positions
//   Unalign<F>   unalign(xs), unalignWith(h, xs)        split These values
//   Zip<F>       zip(xs, ys), zipWith(h, xs, ys)        common positions only
//   Repeat<F>    repeat(x)                              x at every position
//   Unzip<F>     unzipWith(h, xs), unzip(xs)            split pairs
// and the index-aware forms TwinfoldWithIndex (ialignWith), ZipWithIndex
// (izipWith) and RepeatWithIndex (irepeat), whose index is the one the
// container's `FunctorWithIndex` gives. An instance gives one operation of
// each pair and inherits the other from the defaults base.
//
// `These` fields are plain values, so building one evaluates both sides;
// containers that defer their elements (lists, maps, boxed arrays) build it
// inside the deferred element, so nothing is evaluated before it is read.
// Optional values hold evaluated values, so their operations apply h at once.

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/HashMap/Internal.hpp>
#include <Data/HashMap/Internal/Strict.hpp>
#include <Data/IntMap.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Map.hpp>
#include <Data/Maybe.hpp>
#include <Data/Proxy.hpp>
#include <Data/Tagged.hpp>
#include <Data/Raduda.hpp>
#include <Data/Sequence.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Semigroup.hpp>
#include <Data/These.hpp>
#include <Data/Unit.hpp>
#include <Data/Void.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>
#include <WithIndex.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

using Data::Functor::Applied;
using Data::Functor::Apply;
using Data::Functor::ArgOf;
using Data::Functor::Functor;
using Data::Functor::TagOf;
using Data::Lazy::Lazy;
using Data::List::Int;
using Data::List::List;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using Data::Unit::Unit;

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "twinfold-0.1.0-3f9c2a7e";

// The interface templates are declared without a body, so using an operation on a container that
// has no instance fails at compile time instead of picking some fallback.
template <class F>
struct Twinfold;
template <class F>
struct Align;
template <class F>
struct Unalign;
template <class F>
struct Zip;
template <class F>
struct Repeat;
template <class F>
struct Unzip;
template <class F>
struct TwinfoldWithIndex;
template <class F>
struct ZipWithIndex;
template <class F>
struct RepeatWithIndex;

// The element type of a container value.
template <class FA>
using Elem = ArgOf<FA>;

namespace detail {
// The identity as a type of its own, so that an instance can tell align
// from alignWith.
struct Same {
  // Returns a reference to its argument, so a caller that passes a temporary must copy the result
  // before the statement ends, as R(h(...)) does in alignMapTree.
  template <class X>
  const X& operator()(const X& x) const {
    return x;
  }
};
}  // namespace detail

// ---------------------------------------------------------------------------
// Defaults, each written once over the other operation of its pair.

template <class F>
struct TwinfoldDefaults {
  // An instance that inherits from this base redeclares at least one of the two names, which hides
  // the version here; the other one then calls it. With neither redeclared the two would only call
  // each other.
  template <class FA, class FB>
  static auto align(const FA& xs, const FB& ys) {
    using T = These<Elem<FA>, Elem<FB>>;
    return Twinfold<F>::alignWith([](const T& t) { return t; }, xs, ys);
  }
  template <class H, class FA, class FB>
  static auto alignWith(H h, const FA& xs, const FB& ys) {
    // Costs a second pass: the These container is built first, then h is mapped over it. An
    // instance that can apply h while merging defines alignWith itself.
    return Functor<F>::fmap(std::move(h), Twinfold<F>::align(xs, ys));
  }
};

template <class F>
struct UnalignDefaults {
  template <class FT>
  static auto unalign(const FT& xs) {
    return Unalign<F>::unalignWith([](const Elem<FT>& t) { return t; }, xs);
  }
  template <class H, class FR>
  static auto unalignWith(H h, const FR& xs) {
    // h produces a These value for each element, and mapping it first reduces the problem to
    // unalign. An instance that inherits this needs a Functor record for F.
    return Unalign<F>::unalign(Functor<F>::fmap(std::move(h), xs));
  }
};

template <class F>
struct ZipDefaults {
  template <class FA, class FB>
  static auto zip(const FA& xs, const FB& ys) {
    using P = std::pair<Elem<FA>, Elem<FB>>;
    return Zip<F>::zipWith([](const Elem<FA>& x, const Elem<FB>& y) { return P(x, y); }, xs, ys);
  }
  template <class H, class FA, class FB>
  static auto zipWith(H h, const FA& xs, const FB& ys) {
    using P = std::pair<Elem<FA>, Elem<FB>>;
    // fmap hands over one pair, while h takes two arguments, so the wrapper takes the pair apart.
    // The wrapper's call operator is const, hence h must be callable as a const object.
    return Functor<F>::fmap([h = std::move(h)](const P& p) { return h(p.first, p.second); }, Zip<F>::zip(xs, ys));
  }
};

template <class F>
struct UnzipDefaults {
  template <class H, class FR>
  static auto unzipWith(H h, const FR& xs) {
    return Unzip<F>::unzip(Functor<F>::fmap(std::move(h), xs));
  }
  template <class FP>
  static auto unzip(const FP& xs) {
    return Unzip<F>::unzipWith([](const Elem<FP>& p) { return p; }, xs);
  }
};

template <class F>
struct TwinfoldWithIndexDefaults {
  template <class H, class FA, class FB>
  static auto ialignWith(H h, const FA& xs, const FB& ys) {
    // The index comes from the aligned container, so it covers the positions of the longer input:
    // aligning lists of length 1 and 3 gives h the indices 0, 1 and 2, the last two with That
    // values.
    return WithIndex::FunctorWithIndex<F>::imap(std::move(h), Twinfold<F>::align(xs, ys));
  }
};

template <class F>
struct ZipWithIndexDefaults {
  template <class H, class FA, class FB>
  static auto izipWith(H h, const FA& xs, const FB& ys) {
    using I = typename WithIndex::FunctorWithIndex<F>::Index;
    using P = std::pair<Elem<FA>, Elem<FB>>;
    // Runs over the zipped container, so h only sees indices that both inputs have.
    return WithIndex::FunctorWithIndex<F>::imap(
        [h = std::move(h)](const I& i, const P& p) { return h(i, p.first, p.second); }, Zip<F>::zip(xs, ys));
  }
};

template <class F>
struct RepeatWithIndexDefaults {
  // repeat places h itself at every position; each copy gets its position's
  // index.
  template <class H>
  static auto irepeat(H h) {
    using I = typename WithIndex::FunctorWithIndex<F>::Index;
    using A = std::decay_t<std::invoke_result_t<H&, const I&>>;
    using G = std::function<A(const I&)>;
    // G gives h one fixed type that repeat can store as an ordinary element, and h must be
    // copyable for that. With h(i) = i * i on lists, repeat puts h at each place and imap calls
    // the copies with 0, 1, 2 and so on, giving 0, 1, 4.
    return WithIndex::FunctorWithIndex<F>::imap([](const I& j, const G& e) { return e(j); },
                                                Repeat<F>::repeat(G(std::move(h))));
  }
};

// ---------------------------------------------------------------------------
// The operations on values, dispatched on the first container's tag.

template <Applied FA, class FB>
auto align(const FA& xs, const FB& ys) {
  // Only the first container's tag selects the instance; it is left to that instance to accept or
  // reject ys.
  return Twinfold<TagOf<FA>>::align(xs, ys);
}
template <class H, Applied FA, class FB>
auto alignWith(H h, const FA& xs, const FB& ys) {
  return Twinfold<TagOf<FA>>::alignWith(std::move(h), xs, ys);
}
template <class F, class A>
auto nil() {
  // No argument carries the container type, so callers name both, as in nil<List<>, A>(). The
  // template keyword is required because nil is a member template of a dependent type.
  return Align<F>::template nil<A>();
}
template <Applied FT>
auto unalign(const FT& xs) {
  return Unalign<TagOf<FT>>::unalign(xs);
}
template <class H, Applied FR>
auto unalignWith(H h, const FR& xs) {
  return Unalign<TagOf<FR>>::unalignWith(std::move(h), xs);
}
template <Applied FA, class FB>
auto zip(const FA& xs, const FB& ys) {
  return Zip<TagOf<FA>>::zip(xs, ys);
}
template <class H, Applied FA, class FB>
auto zipWith(H h, const FA& xs, const FB& ys) {
  return Zip<TagOf<FA>>::zipWith(std::move(h), xs, ys);
}
template <class F, class A>
auto repeat(A x) {
  return Repeat<F>::repeat(std::move(x));
}
template <class H, Applied FR>
auto unzipWith(H h, const FR& xs) {
  return Unzip<TagOf<FR>>::unzipWith(std::move(h), xs);
}
template <Applied FP>
auto unzip(const FP& xs) {
  return Unzip<TagOf<FP>>::unzip(xs);
}
template <class H, Applied FA, class FB>
auto ialignWith(H h, const FA& xs, const FB& ys) {
  return TwinfoldWithIndex<TagOf<FA>>::ialignWith(std::move(h), xs, ys);
}
template <class H, Applied FA, class FB>
auto izipWith(H h, const FA& xs, const FB& ys) {
  return ZipWithIndex<TagOf<FA>>::izipWith(std::move(h), xs, ys);
}
template <class F, class H>
auto irepeat(H h) {
  return RepeatWithIndex<F>::irepeat(std::move(h));
}

// ---------------------------------------------------------------------------
// Derived functions.

// Positions of both combined with the element semigroup, left first.
template <Applied FA, class FB>
auto salign(const FA& xs, const FB& ys) {
  using A = Elem<FA>;
  // Both containers must hold the same element type, because one-sided values pass through
  // unchanged next to combined ones. No unit is needed, so a semigroup suffices. With text
  // elements, [a, b] and [c] give [ac, b], where zipping would stop at [ac].
  return alignWith(
      [](const These<A, A>& t) {
        return t.match([](const A& a) { return a; }, [](const A& b) { return b; },
                       [](const A& a, const A& b) { return Data::Semigroup::Semigroup<A>::opLessGreater(a, b); });
      },
      xs, ys);
}

namespace detail {
// As built by pad, at least one of the two is present; the type itself does not enforce this.
template <class A, class B>
using Padded = std::pair<std::optional<A>, std::optional<B>>;

// match calls the one handler that fits: This 1 becomes (1, absent), That 2 becomes (absent, 2),
// and both together become (1, 2).
template <class A, class B>
Padded<A, B> pad(const These<A, B>& t) {
  return t.match([](const A& a) { return Padded<A, B>(a, std::nullopt); },
                 [](const B& b) { return Padded<A, B>(std::nullopt, b); },
                 [](const A& a, const B& b) { return Padded<A, B>(a, b); });
}
}  // namespace detail

template <Applied FA, class FB>
auto padZip(const FA& xs, const FB& ys) {
  return alignWith([](const These<Elem<FA>, Elem<FB>>& t) { return detail::pad(t); }, xs, ys);
}
template <class H, Applied FA, class FB>
auto padZipWith(H h, const FA& xs, const FB& ys) {
  using P = detail::Padded<Elem<FA>, Elem<FB>>;
  // Pads first and maps h over the pairs afterwards, so h always takes two optional arguments and
  // is never called with both absent.
  return Functor<TagOf<FA>>::fmap([h = std::move(h)](const P& p) { return h(p.first, p.second); }, padZip(xs, ys));
}

// One element per element of ys: h(present(x_i), y_i) while xs lasts, then
// h(absent, y_i); elements of xs beyond ys are never looked at.
template <class H, class A, class B, class R = std::decay_t<std::invoke_result_t<H&, const std::optional<A>&, const B&>>>
List<R> lpadZipWith(H h, List<A> xs, List<B> ys) {
  // The body runs only when the first cell is asked for, so building the result examines neither
  // list. The closure owns xs and ys, which keeps the cells behind a and b alive while they are
  // read.
  return Data::List::lazyList<R>([h = std::move(h), xs = std::move(xs), ys = std::move(ys)]() -> typename List<R>::Node {
    const Data::List::Cons<B>* b = ys.cell();
    // ys alone decides the length, so its end is tested before xs is touched. With xs = [1] and ys
    // = [5, 6] the elements are h(1, 5) and h(absent, 6); with ys empty the result is empty
    // whatever xs is.
    if (!b) return std::nullopt;
    const Data::List::Cons<A>* a = xs.cell();
    // Once xs has ended, an empty list is passed on in its place, so every later step takes this
    // branch too. y is captured as a slot and forced only when the element is read.
    if (!a)
      return Data::List::consNode(Lazy<R>::delay([h, y = b->head] { return R(h(std::optional<A>(), y.force())); }),
                                  lpadZipWith(h, List<A>(), b->tail));
    // The recursive call returns another deferred list, so asking for one cell takes one step and
    // does not walk the rest. The heads are copied into the element, which no longer depends on
    // the cells.
    return Data::List::consNode(
        Lazy<R>::delay([h, x = a->head, y = b->head] { return R(h(std::optional<A>(x.force()), y.force())); }),
        lpadZipWith(h, a->tail, b->tail));
  });
}
template <class A, class B>
auto lpadZip(List<A> xs, List<B> ys) {
  return lpadZipWith([](const std::optional<A>& a, const B& b) { return std::pair<std::optional<A>, B>(a, b); },
                     std::move(xs), std::move(ys));
}
template <class H, class A, class B>
auto rpadZipWith(H h, List<A> xs, List<B> ys) {
  // The same function with the roles swapped: ys becomes the side that may run out, and xs sets
  // the length. The wrapper turns the arguments back, so h still gets the xs element first.
  return lpadZipWith([h = std::move(h)](const std::optional<B>& b, const A& a) { return h(a, b); }, std::move(ys),
                     std::move(xs));
}
template <class A, class B>
auto rpadZip(List<A> xs, List<B> ys) {
  return lpadZipWith([](const std::optional<B>& b, const A& a) { return std::pair<A, std::optional<B>>(a, b); },
                     std::move(ys), std::move(xs));
}

// Two maps over the input, each on its own.
template <Applied FP>
auto unzipDefault(const FP& xs) {
  using P = Elem<FP>;
  using F = TagOf<FP>;
  // Goes through fmap and not through Unzip, so the instances that define unzip by this function
  // do not call themselves.
  return std::pair(Functor<F>::fmap([](const P& p) { return p.first; }, xs),
                   Functor<F>::fmap([](const P& p) { return p.second; }, xs));
}

// ---------------------------------------------------------------------------
// Lists: positions from 0; the alignment keeps the longer tail.

namespace detail {

// R comes first and is given explicitly, as it appears in no parameter and cannot be deduced.
// Aligning [1, 2] with [5] gives h on the two-sided value 1 and 5, then h(This 2).
template <class R, class H, class A, class B>
List<R> alignListWith(H h, List<A> xs, List<B> ys) {
  return Data::List::lazyList<R>([h = std::move(h), xs = std::move(xs), ys = std::move(ys)]() -> typename List<R>::Node {
    using T = These<A, B>;
    // The right cell is examined first.
    const Data::List::Cons<B>* b = ys.cell();
    // With ys at its end, the rest of xs is handed to a single map and its first cell becomes this
    // node, so no further step tests ys again. If xs is empty too, the mapped list is empty and so
    // is the result.
    if (!b) return std::move(Data::List::map([h](const A& x) { return R(h(T(This<A>{x}))); }, xs)).consume();
    const Data::List::Cons<A>* a = xs.cell();
    if (!a) return std::move(Data::List::map([h](const B& y) { return R(h(T(That<B>{y}))); }, ys)).consume();
    // Both heads stay deferred: h and the two force calls run when the element is read, not when
    // the cell is built, so the length of an alignment can be found without evaluating the
    // elements made here.
    return Data::List::consNode(Lazy<R>::delay([h, x = a->head, y = b->head] { return R(h(T(x.force(), y.force()))); }),
                                alignListWith<R>(h, a->tail, b->tail));
  });
}

}  // namespace detail

template <>
struct Twinfold<List<>> : TwinfoldDefaults<List<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const List<A>& xs, const List<B>& ys) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    return detail::alignListWith<R>(std::move(h), xs, ys);
  }
};
template <>
struct Align<List<>> {
  template <class A>
  static List<A> nil() {
    return {};
  }
};
template <>
struct Unalign<List<>> : UnalignDefaults<List<>> {
  template <class A, class B>
  static std::pair<List<A>, List<B>> unalign(const List<These<A, B>>& xs) {
    // Each half is filtered from the same input on its own, so positions are not kept: This 1,
    // That 5 and a two-sided 2 and 6 give [1, 2] and [5, 6].
    return {Data::These::Combinators::catHere(xs), Data::These::Combinators::catThere(xs)};
  }
};
template <>
struct Zip<List<>> : ZipDefaults<List<>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const List<A>& xs, const List<B>& ys) {
    return Data::List::zipWith(std::move(h), xs, ys);
  }
};
template <>
struct Repeat<List<>> {
  template <class A>
  static List<A> repeat(A x) {
    // The list has no end, so something else has to cut it, such as a zip with a finite list.
    return Data::List::repeat(std::move(x));
  }
};
template <>
struct Unzip<List<>> : UnzipDefaults<List<>> {
  template <class A, class B>
  static auto unzip(const List<std::pair<A, B>>& xs) {
    return unzipDefault(xs);
  }
};
template <>
struct TwinfoldWithIndex<List<>> : TwinfoldWithIndexDefaults<List<>> {};
template <>
struct ZipWithIndex<List<>> : ZipWithIndexDefaults<List<>> {};
template <>
struct RepeatWithIndex<List<>> : RepeatWithIndexDefaults<List<>> {};

// ---------------------------------------------------------------------------
// Non-empty lists: the first elements paired, the rest aligned as lists.

namespace NE = Data::List::NonEmpty;

template <>
struct Twinfold<NE::NonEmpty<>> : TwinfoldDefaults<NE::NonEmpty<>> {
  // Both heads exist by construction, so the first element is always two-sided, and only the tails
  // can differ in length. The result is non-empty without a check.
  template <class H, class A, class B>
  static auto alignWith(H h, const NE::NonEmpty<A>& a, const NE::NonEmpty<B>& b) {
    using T = These<A, B>;
    using R = std::decay_t<std::invoke_result_t<H&, const T&>>;
    // h is copied into this element, because the next statement moves it into the tail. Swapping
    // the two statements would leave the head with a moved-from h.
    Lazy<R> first = Lazy<R>::delay([h, x = a.head, y = b.head] { return R(h(T(x.force(), y.force()))); });
    return NE::NonEmpty<R>{std::move(first), detail::alignListWith<R>(std::move(h), a.tail, b.tail)};
  }
};
template <>
struct Zip<NE::NonEmpty<>> : ZipDefaults<NE::NonEmpty<>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const NE::NonEmpty<A>& a, const NE::NonEmpty<B>& b) {
    using R = std::decay_t<std::invoke_result_t<H&, const A&, const B&>>;
    // Takes its copy of h before the tail's zipWith receives the original by move. One pair of
    // heads always exists, so zipping two such lists never comes out empty.
    Lazy<R> first = Lazy<R>::delay([h, x = a.head, y = b.head] { return R(h(x.force(), y.force())); });
    return NE::NonEmpty<R>{std::move(first), Data::List::zipWith(std::move(h), a.tail, b.tail)};
  }
};
template <>
struct Repeat<NE::NonEmpty<>> {
  template <class A>
  static NE::NonEmpty<A> repeat(A x) {
    // The order matters: the elements of a braced list are evaluated left to right, so the head
    // copies x before the tail moves it away.
    return {Lazy<A>(x), Data::List::repeat(std::move(x))};
  }
};
template <>
struct Unzip<NE::NonEmpty<>> : UnzipDefaults<NE::NonEmpty<>> {
  template <class A, class B>
  static auto unzip(const NE::NonEmpty<std::pair<A, B>>& xs) {
    return unzipDefault(xs);
  }
};
template <>
struct TwinfoldWithIndex<NE::NonEmpty<>> : TwinfoldWithIndexDefaults<NE::NonEmpty<>> {};
template <>
struct ZipWithIndex<NE::NonEmpty<>> : ZipWithIndexDefaults<NE::NonEmpty<>> {};
template <>
struct RepeatWithIndex<NE::NonEmpty<>> : RepeatWithIndexDefaults<NE::NonEmpty<>> {};

// ---------------------------------------------------------------------------
// Sequences: the stored lengths decide; one split, one map of the surplus,
// one zip and one concatenation.

namespace Sq = Data::Sequence;

template <>
struct Twinfold<Sq::Seq<>> : TwinfoldDefaults<Sq::Seq<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Sq::Seq<A>& xs, const Sq::Seq<B>& ys) {
    using T = These<A, B>;
    using R = std::decay_t<std::invoke_result_t<H&, const T&>>;
    auto both = [&h](const A& x, const B& y) { return R(h(T(x, y))); };
    Int m = Sq::length(xs), n = Sq::length(ys);
    // With 2 and 5 elements, ys is split into 2 and 3; the first two are paired with xs, and the
    // other three become That values appended after them. An empty xs takes the same path, with
    // nothing in the zipped part.
    if (m < n) {
      auto [ys1, ys2] = Sq::splitAt(m, ys);
      Sq::Seq<R> zipped = Sq::zipWith(both, xs, ys1);
      return Sq::opGreaterLess(zipped, Sq::map([&h](const B& y) { return R(h(T(That<B>{y}))); }, ys2));
    }
    if (m == n) return Sq::Seq<R>(Sq::zipWith(both, xs, ys));
    // Only m > n is left, so the surplus is on the left: the elements of xs from position n on
    // become This values.
    auto [xs1, xs2] = Sq::splitAt(n, xs);
    Sq::Seq<R> zipped = Sq::zipWith(both, xs1, ys);
    return Sq::opGreaterLess(zipped, Sq::map([&h](const A& x) { return R(h(T(This<A>{x}))); }, xs2));
  }
};
template <>
struct Align<Sq::Seq<>> {
  template <class A>
  static Sq::Seq<A> nil() {
    return Sq::empty<A>();
  }
};
template <>
struct Zip<Sq::Seq<>> {
  template <class A, class B>
  static auto zip(const Sq::Seq<A>& xs, const Sq::Seq<B>& ys) {
    return Sq::zip(xs, ys);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Sq::Seq<A>& xs, const Sq::Seq<B>& ys) {
    return Sq::zipWith(std::move(h), xs, ys);
  }
};
template <>
struct Unzip<Sq::Seq<>> : UnzipDefaults<Sq::Seq<>> {
  // Uses the sequence module's own unzip in place of the two maps of unzipDefault.
  template <class A, class B>
  static auto unzip(const Sq::Seq<std::pair<A, B>>& xs) {
    return Sq::unzip(xs);
  }
};
template <>
struct TwinfoldWithIndex<Sq::Seq<>> : TwinfoldWithIndexDefaults<Sq::Seq<>> {};
template <>
struct ZipWithIndex<Sq::Seq<>> : ZipWithIndexDefaults<Sq::Seq<>> {};

// ---------------------------------------------------------------------------
// Optional values: one position or none; index ().

namespace detail {
// Empty only if both inputs are: 1 with nothing gives This 1, nothing with 2 gives That 2, and 1
// with 2 gives the two-sided value.
template <class A, class B>
std::optional<These<A, B>> alignMaybe(const std::optional<A>& ma, const std::optional<B>& mb) {
  using T = These<A, B>;
  if (!ma) return mb ? std::optional<T>(That<B>{*mb}) : std::nullopt;
  return mb ? std::optional<T>(T(*ma, *mb)) : std::optional<T>(This<A>{*ma});
}
}  // namespace detail

template <>
struct Twinfold<Data::Maybe::Maybe> {
  template <class A, class B>
  static auto align(const std::optional<A>& ma, const std::optional<B>& mb) {
    return detail::alignMaybe(ma, mb);
  }
  template <class H, class A, class B>
  static auto alignWith(H h, const std::optional<A>& ma, const std::optional<B>& mb) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    // h runs at most once, and not at all when both inputs are empty. R is the decayed type, so a
    // reference returned by h is copied into the result.
    auto t = detail::alignMaybe(ma, mb);
    return t ? std::optional<R>(h(*t)) : std::nullopt;
  }
};
template <>
struct Align<Data::Maybe::Maybe> {
  template <class A>
  static std::optional<A> nil() {
    return std::nullopt;
  }
};
template <>
struct Unalign<Data::Maybe::Maybe> : UnalignDefaults<Data::Maybe::Maybe> {
  template <class A, class B>
  static std::pair<std::optional<A>, std::optional<B>> unalign(const std::optional<These<A, B>>& m) {
    if (!m) return {};
    // The presence of each side is tested before it is read, so This 1 splits into (1, absent)
    // without there() being called.
    return {m->hasHere() ? std::optional<A>(m->here()) : std::nullopt,
            m->hasThere() ? std::optional<B>(m->there()) : std::nullopt};
  }
};
template <>
struct Zip<Data::Maybe::Maybe> {
  template <class A, class B>
  static auto zip(const std::optional<A>& ma, const std::optional<B>& mb) {
    using P = std::pair<A, B>;
    // Both sides must be present: 1 with nothing gives an empty result here, while align would
    // keep the 1.
    return ma && mb ? std::optional<P>(P(*ma, *mb)) : std::nullopt;
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const std::optional<A>& ma, const std::optional<B>& mb) {
    using R = std::decay_t<std::invoke_result_t<H&, const A&, const B&>>;
    return ma && mb ? std::optional<R>(h(*ma, *mb)) : std::nullopt;
  }
};
template <>
struct Repeat<Data::Maybe::Maybe> {
  template <class A>
  static std::optional<A> repeat(A x) {
    return std::optional<A>(std::move(x));
  }
};
template <>
struct Unzip<Data::Maybe::Maybe> : UnzipDefaults<Data::Maybe::Maybe> {
  // Either both halves are present or both are absent, since a pair always has both sides; unalign
  // can fill just one.
  template <class A, class B>
  static std::pair<std::optional<A>, std::optional<B>> unzip(const std::optional<std::pair<A, B>>& m) {
    if (!m) return {};
    return {m->first, m->second};
  }
};
template <>
struct TwinfoldWithIndex<Data::Maybe::Maybe> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const std::optional<A>& ma, const std::optional<B>& mb) {
    // Unit is the index of the single position. Binding it in a wrapper reduces the call to
    // alignWith, so the empty case needs no handling of its own and h is not called for it.
    return Twinfold<Data::Maybe::Maybe>::alignWith([h = std::move(h)](const These<A, B>& t) { return h(Unit{}, t); },
                                                   ma, mb);
  }
};
template <>
struct ZipWithIndex<Data::Maybe::Maybe> {
  template <class H, class A, class B>
  static auto izipWith(H h, const std::optional<A>& ma, const std::optional<B>& mb) {
    return Zip<Data::Maybe::Maybe>::zipWith([h = std::move(h)](const A& a, const B& b) { return h(Unit{}, a, b); }, ma,
                                            mb);
  }
};
template <>
struct RepeatWithIndex<Data::Maybe::Maybe> {
  template <class H>
  static auto irepeat(H h) {
    return std::optional(h(Unit{}));
  }
};

// ---------------------------------------------------------------------------
// Identity and tagged values: exactly one position, index (); the values
// are combined as they stand.

namespace detail {
// The two members each supported tag must give: wrap takes over a value and puts it into the
// container, get lends a reference to the value inside. OnePosition reaches the container through
// nothing else, so another one-position type needs only a specialisation of this and its
// instances.
template <class F>
struct OneShape;
template <>
struct OneShape<Data::Functor::Identity::Identity<>> {
  template <class A>
  static Data::Functor::Identity::Identity<A> wrap(A a) {
    return {std::move(a)};
  }
  template <class A>
  static const A& get(const Data::Functor::Identity::Identity<A>& x) {
    return x.runIdentity;
  }
};
template <class S>
struct OneShape<Data::Tagged::Tagged<S>> {
  template <class A>
  static Data::Tagged::Tagged<S, A> wrap(A a) {
    return {std::move(a)};
  }
  template <class A>
  static const A& get(const Data::Tagged::Tagged<S, A>& x) {
    return x.unTagged;
  }
};

// Every interface of a one-position type in one record.
template <class F>
struct OnePosition {
  using Sh = OneShape<F>;
  template <class X, class Y>
  static auto align(const X& x, const Y& y) {
    using T = These<std::decay_t<decltype(Sh::get(x))>, std::decay_t<decltype(Sh::get(y))>>;
    // There is always a value on both sides, so This and That cannot arise here.
    return Sh::wrap(T(Sh::get(x), Sh::get(y)));
  }
  template <class H, class X, class Y>
  static auto alignWith(H h, const X& x, const Y& y) {
    // get returns a reference into the temporary made by align, which lives until this full
    // expression ends. wrap takes its argument by value, so even a reference returned by h is
    // copied in time.
    return Sh::wrap(h(Sh::get(align(x, y))));
  }
  template <class X, class Y>
  static auto zip(const X& x, const Y& y) {
    return Sh::wrap(std::pair(Sh::get(x), Sh::get(y)));
  }
  template <class H, class X, class Y>
  static auto zipWith(H h, const X& x, const Y& y) {
    return Sh::wrap(h(Sh::get(x), Sh::get(y)));
  }
  template <class A>
  static auto repeat(A a) {
    return Sh::wrap(std::move(a));
  }
  template <class H, class X>
  static auto unzipWith(H h, const X& x) {
    // Stored in a variable so that h is called once and both halves come from the same pair.
    auto p = h(Sh::get(x));
    return std::pair(Sh::wrap(p.first), Sh::wrap(p.second));
  }
  template <class X>
  static auto unzip(const X& x) {
    return std::pair(Sh::wrap(Sh::get(x).first), Sh::wrap(Sh::get(x).second));
  }
  template <class H, class X, class Y>
  static auto ialignWith(H h, const X& x, const Y& y) {
    return Sh::wrap(h(Unit{}, Sh::get(align(x, y))));
  }
  template <class H, class X, class Y>
  static auto izipWith(H h, const X& x, const Y& y) {
    return Sh::wrap(h(Unit{}, Sh::get(x), Sh::get(y)));
  }
  template <class H>
  static auto irepeat(H h) {
    return Sh::wrap(h(Unit{}));
  }
};
}  // namespace detail

template <>
struct Twinfold<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct Zip<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct Repeat<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct Unzip<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct TwinfoldWithIndex<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct ZipWithIndex<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <>
struct RepeatWithIndex<Data::Functor::Identity::Identity<>> : detail::OnePosition<Data::Functor::Identity::Identity<>> {};
template <class S>
struct Twinfold<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct Zip<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct Repeat<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct Unzip<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct TwinfoldWithIndex<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct ZipWithIndex<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};
template <class S>
struct RepeatWithIndex<Data::Tagged::Tagged<S>> : detail::OnePosition<Data::Tagged::Tagged<S>> {};

// ---------------------------------------------------------------------------
// Proxy: no positions; every operation gives Proxy without looking at its
// arguments.

struct ProxyRecord {
  template <class A>
  using P = Data::Proxy::Proxy<A>;
  template <class X, class Y>
  static auto align(const X&, const Y&) {
    return P<These<ArgOf<X>, ArgOf<Y>>>{};
  }
  template <class H, class X, class Y>
  static auto alignWith(const H&, const X&, const Y&) {
    // Only the type of the call is used. h is not run, yet it must be callable on a const These
    // reference through a const object, or the return type cannot be formed.
    return P<std::decay_t<std::invoke_result_t<const H&, const These<ArgOf<X>, ArgOf<Y>>&>>>{};
  }
  template <class A>
  static P<A> nil() {
    return {};
  }
  template <class X>
  static auto unalign(const X&) {
    using T = ArgOf<X>;
    return std::pair<P<typename T::left_type>, P<typename T::right_type>>{};
  }
  template <class H, class X>
  static auto unalignWith(const H&, const X&) {
    using T = std::decay_t<std::invoke_result_t<const H&, const ArgOf<X>&>>;
    return std::pair<P<typename T::left_type>, P<typename T::right_type>>{};
  }
  template <class X, class Y>
  static auto zip(const X&, const Y&) {
    return P<std::pair<ArgOf<X>, ArgOf<Y>>>{};
  }
  template <class H, class X, class Y>
  static auto zipWith(const H&, const X&, const Y&) {
    return P<std::decay_t<std::invoke_result_t<const H&, const ArgOf<X>&, const ArgOf<Y>&>>>{};
  }
  template <class A>
  static P<A> repeat(const A&) {
    return {};
  }
  template <class X>
  static auto unzip(const X&) {
    using T = ArgOf<X>;
    return std::pair<P<typename T::first_type>, P<typename T::second_type>>{};
  }
  template <class H, class X>
  static auto unzipWith(const H&, const X&) {
    using T = std::decay_t<std::invoke_result_t<const H&, const ArgOf<X>&>>;
    return std::pair<P<typename T::first_type>, P<typename T::second_type>>{};
  }
  template <class H, class X, class Y>
  static auto ialignWith(const H&, const X&, const Y&) {
    // With no positions there is no index value, so the index type is Void, the type without
    // values. h must accept it as first argument even though the call never happens.
    return P<std::decay_t<std::invoke_result_t<const H&, const Data::Void::Void&, const These<ArgOf<X>, ArgOf<Y>>&>>>{};
  }
  template <class H, class X, class Y>
  static auto izipWith(const H&, const X&, const Y&) {
    return P<std::decay_t<
        std::invoke_result_t<const H&, const Data::Void::Void&, const ArgOf<X>&, const ArgOf<Y>&>>>{};
  }
  template <class H>
  static auto irepeat(const H&) {
    return P<std::decay_t<std::invoke_result_t<const H&, const Data::Void::Void&>>>{};
  }
};
template <>
struct Twinfold<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Align<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Unalign<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Zip<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Repeat<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct Unzip<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct TwinfoldWithIndex<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct ZipWithIndex<Data::Proxy::Proxy<>> : ProxyRecord {};
template <>
struct RepeatWithIndex<Data::Proxy::Proxy<>> : ProxyRecord {};

// ---------------------------------------------------------------------------
// Functions from E: combined argument by argument; the index is the
// argument.

template <class E>
struct Twinfold<Data::Functor::FunctionOf<E>> : TwinfoldDefaults<Data::Functor::FunctionOf<E>> {
  template <class H, class A, class B>
  static auto alignWith(H h, std::function<A(E)> f, std::function<B(E)> g) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    // h sees a two-sided value for every argument, because both functions answer everywhere. With
    // f(x) = x + 1 and g(x) = 2 * x, applying the result to 3 gives h a These of 4 and 6. The work
    // is repeated on each application, as nothing is cached.
    return std::function<R(E)>(
        [h = std::move(h), f = std::move(f), g = std::move(g)](E x) { return h(These<A, B>(f(x), g(x))); });
  }
};
template <class E>
struct Zip<Data::Functor::FunctionOf<E>> : ZipDefaults<Data::Functor::FunctionOf<E>> {
  template <class H, class A, class B>
  static auto zipWith(H h, std::function<A(E)> f, std::function<B(E)> g) {
    using R = std::decay_t<std::invoke_result_t<H&, const A&, const B&>>;
    // f and g may run in either order, since the language does not fix the order of function
    // arguments. An empty f or g is noticed only when the result is applied, as
    // std::bad_function_call.
    return std::function<R(E)>([h = std::move(h), f = std::move(f), g = std::move(g)](E x) { return h(f(x), g(x)); });
  }
};
template <class E>
struct Repeat<Data::Functor::FunctionOf<E>> {
  template <class A>
  static std::function<A(E)> repeat(A v) {
    return [v = std::move(v)](const E&) { return v; };
  }
};
template <class E>
struct TwinfoldWithIndex<Data::Functor::FunctionOf<E>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, std::function<A(E)> f, std::function<B(E)> g) {
    using R = std::decay_t<std::invoke_result_t<H&, const E&, const These<A, B>&>>;
    // x is passed on without a move, because h needs it as the index after f and g have used it.
    return std::function<R(E)>(
        [h = std::move(h), f = std::move(f), g = std::move(g)](E x) { return h(x, These<A, B>(f(x), g(x))); });
  }
};
template <class E>
struct ZipWithIndex<Data::Functor::FunctionOf<E>> {
  template <class H, class A, class B>
  static auto izipWith(H h, std::function<A(E)> f, std::function<B(E)> g) {
    using R = std::decay_t<std::invoke_result_t<H&, const E&, const A&, const B&>>;
    return std::function<R(E)>(
        [h = std::move(h), f = std::move(f), g = std::move(g)](E x) { return h(x, f(x), g(x)); });
  }
};
template <class E>
struct RepeatWithIndex<Data::Functor::FunctionOf<E>> {
  // The index of a position is the argument: h itself.
  template <class H>
  static auto irepeat(H h) {
    using A = std::decay_t<std::invoke_result_t<H&, const E&>>;
    return std::function<A(E)>(std::move(h));
  }
};

// ---------------------------------------------------------------------------
// Ordered maps: by key, ascending; a key in both keeps the left map's key.

namespace detail {

// The value built from the slots xs: stored as it is when every slot is
// evaluated already (nothing new is evaluated, so nobody can tell), deferred
// otherwise. Cell is `Boxed` or `Lazy`.
template <class R, class Cell, class Mk, class... Slots>
Cell slotOf(const Mk& mk, const Slots&... xs) {
  // Building early is acceptable only while mk merely wraps values and runs no code of the
  // caller's. One unevaluated slot is enough to defer the whole value.
  if ((xs.isEvaluated() && ...)) return Cell(R(mk(xs.force()...)));
  // Copies of mk and the slots go into the deferred value, which may be read after the inputs are
  // gone.
  return Cell::delay([mk, xs...] { return R(mk(xs.force()...)); });
}

// One merge over the left map's tree: the right map is split at each key;
// a part that meets an empty side is mapped as a whole. Without h the
// values are the These values themselves.
template <class R, class H, class K, class A, class B>
Data::Map::Internal::Tree<K, Data::Primitive::Array::Boxed<R>> alignMapTree(
    const H& h, const Data::Map::Internal::Tree<K, Data::Primitive::Array::Boxed<A>>& a,
    const Data::Map::Internal::Tree<K, Data::Primitive::Array::Boxed<B>>& b) {
  namespace I = Data::Map::Internal;
  using Data::Primitive::Array::Boxed;
  using T = These<A, B>;
  // The three builders hold h by value, because they are copied into deferred slots that can
  // outlive this call.
  auto onThis = [h](const A& x) { return R(h(T(This<A>{x}))); };
  auto onThat = [h](const B& y) { return R(h(T(That<B>{y}))); };
  auto onThese = [h](const A& x, const B& y) { return R(h(T(x, y))); };
  auto slot = [](const auto& mk, const auto&... xs) {
    // Same marks a plain align, where a value can be built early if its inputs are evaluated. Any
    // other h is the caller's code, and running it now could show as an error or a long
    // computation, so it is always deferred.
    if constexpr (std::is_same_v<H, Same>)
      return slotOf<R, Boxed<R>>(mk, xs...);
    else
      return Boxed<R>::delay([mk, xs...] { return R(mk(xs.force()...)); });
  };
  // An empty right side ends the recursion: the whole left part becomes This values under its own
  // keys. Two empty sides also end here, with an empty result.
  if (!b) return I::map<Boxed<R>>([&](const K&, const Boxed<A>& x) { return slot(onThis, x); }, a);
  if (!a) return I::map<Boxed<R>>([&](const K&, const Boxed<B>& y) { return slot(onThat, y); }, b);
  // Splits b at the root key of a into the smaller keys, the larger keys and the value at the key
  // itself, if there is one. With 2 at the root of {1, 2} and b = {2, 3}, key 1 becomes This, key
  // 2 is found on both sides, and key 3 becomes That.
  auto s = I::splitLookup(a->key, b);
  auto r = alignMapTree<R>(h, a->right, s.greater);
  auto l = alignMapTree<R>(h, a->left, s.less);
  Boxed<R> v = s.found ? slot(onThese, a->value, *s.found) : slot(onThis, a->value);
  // All keys in l are below a->key and all in r above it, which link relies on; it also restores
  // balance, as l and r may differ in size from the subtrees they came from.
  return I::link(a->key, std::move(v), l, r);
}

}  // namespace detail

template <class K>
struct Twinfold<Data::Map::Map<K>> {
  template <class A, class B>
  static auto align(const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    // Passes Same and not a lambda, so that alignMapTree can recognise the plain case and keep
    // evaluated values evaluated. The identity lambda of TwinfoldDefaults would defer every value.
    return Data::Map::Map<K, These<A, B>>(detail::alignMapTree<These<A, B>>(detail::Same{}, m1.tree(), m2.tree()));
  }
  template <class H, class A, class B>
  static auto alignWith(H h, const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    return Data::Map::Map<K, R>(detail::alignMapTree<R>(h, m1.tree(), m2.tree()));
  }
};
template <class K>
struct Align<Data::Map::Map<K>> {
  template <class A>
  static Data::Map::Map<K, A> nil() {
    return {};
  }
};
template <class K>
struct Unalign<Data::Map::Map<K>> : UnalignDefaults<Data::Map::Map<K>> {
  template <class A, class B>
  static auto unalign(const Data::Map::Map<K, These<A, B>>& m) {
    using T = These<A, B>;
    // Each pass drops the keys that lack its side: with This a at key 1 and a two-sided b and c at
    // key 2, the halves are {1: a, 2: b} and {2: c}.
    return std::pair(Data::Map::mapMaybe([](const T& t) { return Data::These::Combinators::justHere(t); }, m),
                     Data::Map::mapMaybe([](const T& t) { return Data::These::Combinators::justThere(t); }, m));
  }
};
template <class K>
struct Zip<Data::Map::Map<K>> : ZipDefaults<Data::Map::Map<K>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    return Data::Map::intersectionWith(std::move(h), m1, m2);
  }
};
template <class K>
struct Unzip<Data::Map::Map<K>> : UnzipDefaults<Data::Map::Map<K>> {
  template <class A, class B>
  static auto unzip(const Data::Map::Map<K, std::pair<A, B>>& m) {
    return unzipDefault(m);
  }
};
template <class K>
struct TwinfoldWithIndex<Data::Map::Map<K>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    return Data::Map::mapWithKey(std::move(h), Twinfold<Data::Map::Map<K>>::align(m1, m2));
  }
};
template <class K>
struct ZipWithIndex<Data::Map::Map<K>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Data::Map::Map<K, A>& m1, const Data::Map::Map<K, B>& m2) {
    // Goes straight to the keyed intersection, without first building a map of pairs as
    // ZipWithIndexDefaults would.
    return Data::Map::intersectionWithKey(std::move(h), m1, m2);
  }
};

// ---------------------------------------------------------------------------
// Integer maps: the map's own merge, one-sided subtrees mapped whole.

template <>
struct Twinfold<Data::IntMap::IntMap<>> : TwinfoldDefaults<Data::IntMap::IntMap<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Data::IntMap::IntMap<A>& m1, const Data::IntMap::IntMap<B>& m2) {
    using R = std::decay_t<std::invoke_result_t<H&, const These<A, B>&>>;
    using T = These<A, B>;
    using Data::Primitive::Array::Boxed;
    // mergeWithKey takes three functions: one for a key in both maps, and one each for subtrees
    // found only on the left or only on the right. The last two must keep every key, which holds
    // because map changes values only.
    return Data::IntMap::mergeWithKey(
        [&h](Int, const Boxed<A>& x, const Boxed<B>& y) {
          // The optional always holds a value, so no common key is dropped. The outer function
          // borrows h, as it runs during the merge, while the deferred value captures h, x and y
          // by copy because it is read later.
          return std::optional<Boxed<R>>(Boxed<R>::delay([h, x, y] { return R(h(T(x.force(), y.force()))); }));
        },
        [&h](const Data::IntMap::IntMap<A>& s) { return Data::IntMap::map([h](const A& x) { return R(h(T(This<A>{x}))); }, s); },
        [&h](const Data::IntMap::IntMap<B>& s) { return Data::IntMap::map([h](const B& y) { return R(h(T(That<B>{y}))); }, s); },
        m1, m2);
  }
};
template <>
struct Align<Data::IntMap::IntMap<>> {
  template <class A>
  static Data::IntMap::IntMap<A> nil() {
    return {};
  }
};
template <>
struct Unalign<Data::IntMap::IntMap<>> : UnalignDefaults<Data::IntMap::IntMap<>> {
  template <class A, class B>
  static auto unalign(const Data::IntMap::IntMap<These<A, B>>& m) {
    using T = These<A, B>;
    // A key stays in a half only if its value has that side; a two-sided value puts its key in
    // both.
    return std::pair(Data::IntMap::mapMaybe([](const T& t) { return Data::These::Combinators::justHere(t); }, m),
                     Data::IntMap::mapMaybe([](const T& t) { return Data::These::Combinators::justThere(t); }, m));
  }
};
template <>
struct Zip<Data::IntMap::IntMap<>> : ZipDefaults<Data::IntMap::IntMap<>> {
  template <class H, class A, class B>
  static auto zipWith(H h, const Data::IntMap::IntMap<A>& m1, const Data::IntMap::IntMap<B>& m2) {
    return Data::IntMap::intersectionWith(std::move(h), m1, m2);
  }
};
template <>
struct Unzip<Data::IntMap::IntMap<>> : UnzipDefaults<Data::IntMap::IntMap<>> {
  template <class A, class B>
  static auto unzip(const Data::IntMap::IntMap<std::pair<A, B>>& m) {
    return unzipDefault(m);
  }
};
template <>
struct TwinfoldWithIndex<Data::IntMap::IntMap<>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Data::IntMap::IntMap<A>& m1, const Data::IntMap::IntMap<B>& m2) {
    // Here align is the inherited default, alignWith with the identity, so its These values are
    // built only when read.
    return Data::IntMap::mapWithKey(std::move(h), Twinfold<Data::IntMap::IntMap<>>::align(m1, m2));
  }
};
template <>
struct ZipWithIndex<Data::IntMap::IntMap<>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Data::IntMap::IntMap<A>& m1, const Data::IntMap::IntMap<B>& m2) {
    return Data::IntMap::intersectionWithKey(std::move(h), m1, m2);
  }
};

// ---------------------------------------------------------------------------
// Hash maps: the values wrapped as This and That, the tries joined by the
// map's own union; zips are the value-strict intersections.

namespace Hash = Data::HashMap::Internal;

template <class K>
struct Twinfold<Hash::HashMap<K>> : TwinfoldDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static Hash::HashMap<K, These<A, B>> align(const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    using T = These<A, B>;
    // Every key stays, so the map-maybe is a value mapping that keeps
    // evaluated values evaluated.
    auto onThis = [](const A& a) { return T(This<A>{a}); };
    auto onThat = [](const B& b) { return T(That<B>{b}); };
    // The union calls its combining function just for keys in both maps, with the value from m
    // first. So x is a This and y a That, and here() and there() each find the side they read;
    // swapping the two maps here would break that.
    return Hash::unionWith(
        [](const T& x, const T& y) { return T(x.here(), y.there()); },
        Hash::mapMaybe([&](const Lazy<A>& x) { return std::optional(detail::slotOf<T, Lazy<T>>(onThis, x)); }, m),
        Hash::mapMaybe([&](const Lazy<B>& y) { return std::optional(detail::slotOf<T, Lazy<T>>(onThat, y)); }, n));
  }
  template <class H, class A, class B>
  static auto alignWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    // h is mapped over the finished union, so the merge rules stay in align alone.
    return Hash::map(std::move(h), align(m, n));
  }
};
template <class K>
struct Align<Hash::HashMap<K>> {
  template <class A>
  static Hash::HashMap<K, A> nil() {
    return {};
  }
};
template <class K>
struct Unalign<Hash::HashMap<K>> : UnalignDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static auto unalign(const Hash::HashMap<K, These<A, B>>& m) {
    using T = These<A, B>;
    // The strict variant evaluates the kept values while the two maps are built, not when they are
    // read.
    return std::pair(Hash::Strict::mapMaybe([](const T& t) { return Data::These::Combinators::justHere(t); }, m),
                     Hash::Strict::mapMaybe([](const T& t) { return Data::These::Combinators::justThere(t); }, m));
  }
};
template <class K>
struct Zip<Hash::HashMap<K>> {
  template <class A, class B>
  static auto zip(const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return Hash::Strict::intersectionWith([](const A& x, const B& y) { return std::pair<A, B>(x, y); }, m, n);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    // Being value-strict, this calls h for every common key during the call, so an exception
    // thrown by h leaves through zipWith itself.
    return Hash::Strict::intersectionWith(std::move(h), m, n);
  }
};
template <class K>
struct Unzip<Hash::HashMap<K>> : UnzipDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static auto unzip(const Hash::HashMap<K, std::pair<A, B>>& m) {
    return unzipDefault(m);
  }
};
template <class K>
struct TwinfoldWithIndex<Hash::HashMap<K>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return Hash::mapWithKey(std::move(h), Twinfold<Hash::HashMap<K>>::align(m, n));
  }
};
template <class K>
struct ZipWithIndex<Hash::HashMap<K>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return Hash::Strict::intersectionWithKey(std::move(h), m, n);
  }
};

// ---------------------------------------------------------------------------
// Boxed arrays: positions from 0; the alignment is as long as the longer
// array, each element deferred.

template <>
struct Twinfold<Data::Raduda::Raduda<>> : TwinfoldDefaults<Data::Raduda::Raduda<>> {
  template <class H, class A, class B>
  static auto alignWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    using T = These<A, B>;
    using R = std::decay_t<std::invoke_result_t<H&, const T&>>;
    Int m = Data::Raduda::length(xs), n = Data::Raduda::length(ys);
    // The arrays are captured by value, since elements are computed on demand and may be read
    // after the caller's xs and ys are gone.
    return Data::Raduda::generate(std::max(m, n), [h = std::move(h), xs, ys, m, n](Int i) {
      // i is below the larger length, so at most one of the two range tests can succeed. With m =
      // 2 and n = 3, indices 0 and 1 reach the last line and index 2 becomes a That value.
      if (i >= n) return R(h(T(This<A>{Data::Raduda::unsafeIndex(xs, i).force()})));
      if (i >= m) return R(h(T(That<B>{Data::Raduda::unsafeIndex(ys, i).force()})));
      // Both tests have failed, so i is in range for both arrays, which unsafeIndex takes for
      // granted. Dropping a test above would read past the end of the shorter array.
      return R(h(T(Data::Raduda::unsafeIndex(xs, i).force(), Data::Raduda::unsafeIndex(ys, i).force())));
    });
  }
};
template <>
struct Align<Data::Raduda::Raduda<>> {
  template <class A>
  static Data::Raduda::Raduda<A> nil() {
    return {};
  }
};
template <>
struct Zip<Data::Raduda::Raduda<>> {
  template <class A, class B>
  static auto zip(const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Data::Raduda::zip(xs, ys);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    return Data::Raduda::zipWith(std::move(h), xs, ys);
  }
};
template <>
struct Unzip<Data::Raduda::Raduda<>> : UnzipDefaults<Data::Raduda::Raduda<>> {
  template <class A, class B>
  static auto unzip(const Data::Raduda::Raduda<std::pair<A, B>>& xs) {
    return unzipDefault(xs);
  }
};
template <>
struct TwinfoldWithIndex<Data::Raduda::Raduda<>> : TwinfoldWithIndexDefaults<Data::Raduda::Raduda<>> {};
template <>
struct ZipWithIndex<Data::Raduda::Raduda<>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Data::Raduda::Raduda<A>& xs, const Data::Raduda::Raduda<B>& ys) {
    // Zips with the index directly, without the intermediate array of pairs that
    // ZipWithIndexDefaults would build.
    return Data::Raduda::izipWith(std::move(h), xs, ys);
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik
