#pragma once
// The nine interfaces, their defaults, the operations on values and the
// derived functions; the instances are in the files beside this one.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <Data/Semigroup.hpp>
#include <Data/These.hpp>
#include <Data/Unit.hpp>
#include <WithIndex.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

using Data::Functor::Applied;
using Data::Functor::Apply;
using Data::Functor::ArgOf;
using Data::Functor::Functor;
using Data::Functor::NoTag;
using Data::Functor::StdVector;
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

// Raises the library's internal error: "Data.Align: internal error: "
// followed by text.
[[noreturn]] void oops(const std::string& text);

// The element type of a container value.
template <class FA>
using Elem = ArgOf<FA>;

namespace detail {
// The identity as a type of its own, so that an instance can tell align
// from alignWith.
struct Same {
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
  template <class FA, class FB>
  static auto align(const FA& xs, const FB& ys) {
    using T = These<Elem<FA>, Elem<FB>>;
    return Twinfold<F>::alignWith([](const T& t) { return t; }, xs, ys);
  }
  template <class H, class FA, class FB>
  static auto alignWith(H h, const FA& xs, const FB& ys) {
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
    return WithIndex::FunctorWithIndex<F>::imap(std::move(h), Twinfold<F>::align(xs, ys));
  }
};

template <class F>
struct ZipWithIndexDefaults {
  template <class H, class FA, class FB>
  static auto izipWith(H h, const FA& xs, const FB& ys) {
    using I = typename WithIndex::FunctorWithIndex<F>::Index;
    using P = std::pair<Elem<FA>, Elem<FB>>;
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
    return WithIndex::FunctorWithIndex<F>::imap([](const I& j, const G& e) { return e(j); },
                                                Repeat<F>::repeat(G(std::move(h))));
  }
};

// ---------------------------------------------------------------------------
// The operations on values, dispatched on the first container's tag.

template <Applied FA, class FB>
auto align(const FA& xs, const FB& ys) {
  return Twinfold<TagOf<FA>>::align(xs, ys);
}
template <class H, Applied FA, class FB>
auto alignWith(H h, const FA& xs, const FB& ys) {
  return Twinfold<TagOf<FA>>::alignWith(std::move(h), xs, ys);
}
template <class F, class A>
auto nil() {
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
// Containers whose own module has a `zip` and `zipWith` as general as these,
// which argument-dependent lookup finds beside these: the two here leave them
// to that module's, which the public namespace exports too, so that a call by
// the unqualified name resolves.
template <class T>
inline constexpr bool zipsItself = false;

template <Applied FA, class FB>
  requires(!zipsItself<FA>)
auto zip(const FA& xs, const FB& ys) {
  return Zip<TagOf<FA>>::zip(xs, ys);
}
template <class H, Applied FA, class FB>
  requires(!zipsItself<FA>)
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
  return Internal::alignWith(
      [](const These<A, A>& t) {
        return t.match([](const A& a) { return a; }, [](const A& b) { return b; },
                       [](const A& a, const A& b) { return Data::Semigroup::Semigroup<A>::opLessGreater(a, b); });
      },
      xs, ys);
}

namespace detail {
template <class A, class B>
using Padded = std::pair<std::optional<A>, std::optional<B>>;

template <class A, class B>
Padded<A, B> pad(const These<A, B>& t) {
  return t.match([](const A& a) { return Padded<A, B>(a, std::nullopt); },
                 [](const B& b) { return Padded<A, B>(std::nullopt, b); },
                 [](const A& a, const B& b) { return Padded<A, B>(a, b); });
}
}  // namespace detail

template <Applied FA, class FB>
auto padZip(const FA& xs, const FB& ys) {
  return Internal::alignWith([](const These<Elem<FA>, Elem<FB>>& t) { return detail::pad(t); }, xs, ys);
}
template <class H, Applied FA, class FB>
auto padZipWith(H h, const FA& xs, const FB& ys) {
  using P = detail::Padded<Elem<FA>, Elem<FB>>;
  return Functor<TagOf<FA>>::fmap([h = std::move(h)](const P& p) { return h(p.first, p.second); }, Internal::padZip(xs, ys));
}

// One element per element of ys: h(present(x_i), y_i) while xs lasts, then
// h(absent, y_i); elements of xs beyond ys are never looked at.
template <class H, class A, class B, class R = std::decay_t<std::invoke_result_t<H&, const std::optional<A>&, const B&>>>
List<R> lpadZipWith(H h, List<A> xs, List<B> ys) {
  return Data::List::lazyList<R>([h = std::move(h), xs = std::move(xs), ys = std::move(ys)]() -> typename List<R>::Node {
    const Data::List::Cons<B>* b = ys.cell();
    if (!b) return std::nullopt;
    const Data::List::Cons<A>* a = xs.cell();
    if (!a)
      return Data::List::consNode(Lazy<R>::delay([h, y = b->head] { return R(h(std::optional<A>(), y.force())); }),
                                  Internal::lpadZipWith(h, List<A>(), b->tail));
    return Data::List::consNode(
        Lazy<R>::delay([h, x = a->head, y = b->head] { return R(h(std::optional<A>(x.force()), y.force())); }),
        Internal::lpadZipWith(h, a->tail, b->tail));
  });
}
template <class A, class B>
auto lpadZip(List<A> xs, List<B> ys) {
  return Internal::lpadZipWith([](const std::optional<A>& a, const B& b) { return std::pair<std::optional<A>, B>(a, b); },
                     std::move(xs), std::move(ys));
}
template <class H, class A, class B>
auto rpadZipWith(H h, List<A> xs, List<B> ys) {
  return Internal::lpadZipWith([h = std::move(h)](const std::optional<B>& b, const A& a) { return h(a, b); }, std::move(ys),
                     std::move(xs));
}
template <class A, class B>
auto rpadZip(List<A> xs, List<B> ys) {
  return Internal::lpadZipWith([](const std::optional<B>& b, const A& a) { return std::pair<A, std::optional<B>>(a, b); },
                     std::move(ys), std::move(xs));
}

// Two maps over the input, each on its own.
template <Applied FP>
auto unzipDefault(const FP& xs) {
  using P = Elem<FP>;
  using F = TagOf<FP>;
  return std::pair(Functor<F>::fmap([](const P& p) { return p.first; }, xs),
                   Functor<F>::fmap([](const P& p) { return p.second; }, xs));
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <StdVector FA, class FB>
NoTag<FA> align(const FA& xs, const FB& ys);
template <class H, StdVector FA, class FB>
NoTag<FA> alignWith(H h, const FA& xs, const FB& ys);
template <StdVector FT>
NoTag<FT> unalign(const FT& xs);
template <class H, StdVector FR>
NoTag<FR> unalignWith(H h, const FR& xs);
template <StdVector FA, class FB>
NoTag<FA> zip(const FA& xs, const FB& ys);
template <class H, StdVector FA, class FB>
NoTag<FA> zipWith(H h, const FA& xs, const FB& ys);
template <class H, StdVector FR>
NoTag<FR> unzipWith(H h, const FR& xs);
template <StdVector FP>
NoTag<FP> unzip(const FP& xs);
template <class H, StdVector FA, class FB>
NoTag<FA> ialignWith(H h, const FA& xs, const FB& ys);
template <class H, StdVector FA, class FB>
NoTag<FA> izipWith(H h, const FA& xs, const FB& ys);
template <StdVector FA, class FB>
NoTag<FA> salign(const FA& xs, const FB& ys);
template <StdVector FA, class FB>
NoTag<FA> padZip(const FA& xs, const FB& ys);
template <class H, StdVector FA, class FB>
NoTag<FA> padZipWith(H h, const FA& xs, const FB& ys);
template <StdVector FP>
NoTag<FP> unzipDefault(const FP& xs);

namespace detail {

// The value built from the slots xs: stored as it is when every slot is
// evaluated already (nothing new is evaluated, so nobody can tell), deferred
// otherwise. Cell is `Boxed` or `Lazy`.
template <class R, class Cell, class Mk, class... Slots>
Cell slotOf(const Mk& mk, const Slots&... xs) {
  if ((xs.isEvaluated() && ...)) return Cell(R(mk(xs.force()...)));
  return Cell::delay([mk, xs...] { return R(mk(xs.force()...)); });
}

}  // namespace detail

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik
