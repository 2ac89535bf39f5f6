#pragma once
// The non-empty fold interface: foldable containers that always hold at
// least one element, so their folds need no starting value.
//
// `Foldable1<F>` is specialised on the tag of a type constructor whose
// `Foldable<F>` it rests on. Its operations, in the interface's order:
// `fold1(t)`, `foldMap1(h, t)`, `foldMap1Prime(h, t)`, `toNonEmpty(t)`,
// `maximum(t)`, `minimum(t)`, `head(t)`, `last(t)`, `foldrMap1(h, k, t)`,
// `foldlMap1Prime(h, k, t)`, `foldlMap1(h, k, t)`, `foldrMap1Prime(h, k, t)`.
// `Foldable1Defaults<F>` gives every one of them from the elements that
// `Foldable<F>::toList` lists; an instance may give any of them itself.
//
// h maps one element to a starting value, k combines: `foldrMap1` is the
// lazy right fold (`k(x, rest)`, rest the deferred fold of the elements
// after x, the last element giving `h(xn)`); `foldlMap1Prime` the strict
// left fold (`h(x1)`, then `k(acc, x)` for each further element);
// `foldrMap1Prime` the strict right fold (`h(xn)`, then `k(x, acc)` from the
// right). C++ accumulators are values, so `foldlMap1` evaluates as
// `foldlMap1Prime` does. `foldMap1` combines `h(x1) <> (h(x2) <> ...)`
// grouped to the right; `foldMap1Prime` `(h(x1) <> h(x2)) <> ...` to the
// left. `maximum` and `minimum` go through the element type's own `max` and
// `min` (accumulator on the left). None of them fails on its own.

#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Ord.hpp>
#include <Data/Semigroup.hpp>

namespace tarnik {

namespace Data::Foldable1 {

using Data::Functor::Applied;
using Data::Functor::NotNonEmpty;
using Data::Functor::StdVector;
using Data::Functor::TagOf;
using Data::Lazy::Lazy;
using Data::List::List;
using Data::List::NonEmpty::NonEmpty;

template <class F>
struct Foldable1;

// The lazy right fold of a non-empty list: `h(xn)` for the last element,
// `k(x, rest)` before it, rest deferred.
template <class H, class K, class A>
auto foldrMap1List(H h, K k, const List<A>& xs) -> std::decay_t<std::invoke_result_t<H&, const A&>> {
  using B = std::decay_t<std::invoke_result_t<H&, const A&>>;
  const Data::List::Cons<A>* c = xs.cell();
  if (!c->tail.cell()) return h(c->head.force());
  return k(c->head.force(),
           Lazy<B>::delay([h, k, tail = c->tail] { return tarnik::Data::Foldable1::foldrMap1List(h, k, tail); }));
}

// The lazy right fold of a list onto a deferred end: `k(x, rest)` for each
// element, rest deferred, the end read only when the last element's k
// demands it.
template <class K, class A, class B>
B foldrOnto(K k, const List<A>& xs, Lazy<B> end) {
  const Data::List::Cons<A>* c = xs.cell();
  if (!c) return *end;
  return k(c->head.force(), Lazy<B>::delay([k, tail = c->tail, end] { return tarnik::Data::Foldable1::foldrOnto(k, tail, end); }));
}

template <class F>
struct Foldable1Defaults {
  template <class FA>
  static auto elements(const FA& t) {
    return Data::Foldable::Foldable<F>::toList(t);
  }

  template <class FA>
  static auto fold1(const FA& t) {
    return Foldable1<F>::foldMap1([](const auto& x) { return x; }, t);
  }
  template <class H, class FA>
  static auto foldMap1(H h, const FA& t) {
    using S = std::decay_t<std::invoke_result_t<H&, const typename decltype(elements(t))::value_type&>>;
    std::vector<S> parts;
    for (const auto& x : elements(t)) parts.push_back(h(x));
    return Data::Semigroup::Semigroup<S>::sconcat(parts);
  }
  template <class H, class FA>
  static auto foldMap1Prime(H h, const FA& t) {
    using S = std::decay_t<std::invoke_result_t<H&, const typename decltype(elements(t))::value_type&>>;
    return Foldable1<F>::foldlMap1Prime(
        h, [h](S acc, const auto& x) { return Data::Semigroup::Semigroup<S>::opLessGreater(acc, S(h(x))); }, t);
  }
  template <class FA>
  static auto toNonEmpty(const FA& t) {
    return Data::List::NonEmpty::fromList(elements(t));
  }
  template <class FA>
  static auto maximum(const FA& t) {
    using A = typename decltype(elements(t))::value_type;
    return Foldable1<F>::foldlMap1Prime([](const A& x) { return x; },
                                        [](A acc, const A& x) { return Data::Ord::Ord<A>::max(acc, x); }, t);
  }
  template <class FA>
  static auto minimum(const FA& t) {
    using A = typename decltype(elements(t))::value_type;
    return Foldable1<F>::foldlMap1Prime([](const A& x) { return x; },
                                        [](A acc, const A& x) { return Data::Ord::Ord<A>::min(acc, x); }, t);
  }
  template <class FA>
  static auto head(const FA& t) {
    return Data::List::head(elements(t));
  }
  template <class FA>
  static auto last(const FA& t) {
    return Data::List::last(elements(t));
  }
  template <class H, class K, class FA>
  static auto foldrMap1(H h, K k, const FA& t) {
    return tarnik::Data::Foldable1::foldrMap1List(std::move(h), std::move(k), elements(t));
  }
  template <class H, class K, class FA>
  static auto foldlMap1Prime(H h, K k, const FA& t) {
    auto xs = elements(t);
    const auto* c = xs.cell();
    using B = std::decay_t<std::invoke_result_t<H&, decltype(c->head.force())>>;
    B acc = h(c->head.force());
    return Data::List::foldlPrime([&k](B a, const auto& x) { return B(k(std::move(a), x)); }, std::move(acc), c->tail);
  }
  template <class H, class K, class FA>
  static auto foldlMap1(H h, K k, const FA& t) {
    return Foldable1<F>::foldlMap1Prime(std::move(h), std::move(k), t);
  }
  template <class H, class K, class FA>
  static auto foldrMap1Prime(H h, K k, const FA& t) {
    auto xs = Data::List::toVector(elements(t));
    using B = std::decay_t<std::invoke_result_t<H&, const typename decltype(xs)::value_type&>>;
    B acc = h(xs.back());
    for (auto it = xs.rbegin() + 1; it != xs.rend(); ++it) acc = B(k(*it, std::move(acc)));
    return acc;
  }
};

template <>
struct Foldable1<NonEmpty<>> : Foldable1Defaults<NonEmpty<>> {
  template <class A>
  static A head(const NonEmpty<A>& ne) {
    return ne.head.force();
  }
};

// The interface's operations on values, dispatched on the value's tag.

template <Applied FA>
auto fold1(const FA& t) {
  return Foldable1<TagOf<FA>>::fold1(t);
}
template <class H, Applied FA>
auto foldMap1(H h, const FA& t) {
  return Foldable1<TagOf<FA>>::foldMap1(std::move(h), t);
}
template <class H, Applied FA>
auto foldMap1Prime(H h, const FA& t) {
  return Foldable1<TagOf<FA>>::foldMap1Prime(std::move(h), t);
}
template <Applied FA>
auto toNonEmpty(const FA& t) {
  return Foldable1<TagOf<FA>>::toNonEmpty(t);
}
template <Applied FA>
auto maximum(const FA& t) {
  return Foldable1<TagOf<FA>>::maximum(t);
}
template <Applied FA>
auto minimum(const FA& t) {
  return Foldable1<TagOf<FA>>::minimum(t);
}
template <Applied FA>
auto head(const FA& t) {
  return Foldable1<TagOf<FA>>::head(t);
}
template <Applied FA>
auto last(const FA& t) {
  return Foldable1<TagOf<FA>>::last(t);
}
template <class H, class K, Applied FA>
auto foldrMap1(H h, K k, const FA& t) {
  return Foldable1<TagOf<FA>>::foldrMap1(std::move(h), std::move(k), t);
}
template <class H, class K, Applied FA>
auto foldlMap1Prime(H h, K k, const FA& t) {
  return Foldable1<TagOf<FA>>::foldlMap1Prime(std::move(h), std::move(k), t);
}
template <class H, class K, Applied FA>
auto foldlMap1(H h, K k, const FA& t) {
  return Foldable1<TagOf<FA>>::foldlMap1(std::move(h), std::move(k), t);
}
template <class H, class K, Applied FA>
auto foldrMap1Prime(H h, K k, const FA& t) {
  return Foldable1<TagOf<FA>>::foldrMap1Prime(std::move(h), std::move(k), t);
}

// A std::vector is refused by name (see Data::Functor::StdVector).
template <StdVector FA>
NotNonEmpty<FA> fold1(const FA& t);
template <class H, StdVector FA>
NotNonEmpty<FA> foldMap1(H h, const FA& t);
template <class H, StdVector FA>
NotNonEmpty<FA> foldMap1Prime(H h, const FA& t);
template <StdVector FA>
NotNonEmpty<FA> toNonEmpty(const FA& t);
template <StdVector FA>
NotNonEmpty<FA> maximum(const FA& t);
template <StdVector FA>
NotNonEmpty<FA> minimum(const FA& t);
template <StdVector FA>
NotNonEmpty<FA> head(const FA& t);
template <StdVector FA>
NotNonEmpty<FA> last(const FA& t);
template <class H, class K, StdVector FA>
NotNonEmpty<FA> foldrMap1(H h, K k, const FA& t);
template <class H, class K, StdVector FA>
NotNonEmpty<FA> foldlMap1Prime(H h, K k, const FA& t);
template <class H, class K, StdVector FA>
NotNonEmpty<FA> foldlMap1(H h, K k, const FA& t);
template <class H, class K, StdVector FA>
NotNonEmpty<FA> foldrMap1Prime(H h, K k, const FA& t);

}  // namespace Data::Foldable1

}  // namespace tarnik
