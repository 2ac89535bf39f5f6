/*
 * Gives a lazy list a separate container type whose map, folds and traversal are carried out by
 * the list's own operations. Mapping and traversal unwrap the list, work on it and wrap the result
 * again; folding exposes the stored list directly.
 */
#pragma once
// `ZipList<A>` holds `getZipList`, a lazy list; as a container it is that
// list (map, folds and traversal in list order). `ZipList<>` is its tag.

#include <type_traits>
#include <utility>

#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/List.hpp>
#include <Data/Traversable.hpp>

namespace tarnik {

namespace Control::Applicative {

template <class A = Data::Functor::Hole>
struct ZipList {
  using tag = ZipList<>;
  using arg = A;
  Data::List::List<A> getZipList;
};

// This full specialisation is the tag `ZipList<>`: it has no list, only `apply`, which turns an
// element type into the wrapper for it.
template <>
struct ZipList<Data::Functor::Hole> {
  template <class A>
  using apply = ZipList<A>;
};

}  // namespace Control::Applicative

template <>
struct Data::Functor::Functor<Control::Applicative::ZipList<>>
    : Data::Functor::FunctorDefaults<Control::Applicative::ZipList<>> {
  template <class Fn, class A>
  static auto fmap(Fn f, const Control::Applicative::ZipList<A>& z) {
    auto ys = Data::List::map(std::move(f), z.getZipList);
    // The element type is read from the mapped list, so it follows whatever f returns: mapping int
    // to bool gives `ZipList<bool>`.
    return Control::Applicative::ZipList<typename decltype(ys)::value_type>{std::move(ys)};
  }
};

template <>
struct Data::Foldable::Foldable<Control::Applicative::ZipList<>>
    : Data::Foldable::FoldableDefaults<Control::Applicative::ZipList<>> {
  // Returns a reference to the list inside z, not a new list, so it may be used only while z is
  // alive.
  template <class A>
  static const Data::List::List<A>& toList(const Control::Applicative::ZipList<A>& z) {
    return z.getZipList;
  }
};

template <>
struct Data::Traversable::Traversable<Control::Applicative::ZipList<>>
    : Data::Traversable::TraversableDefaults<Control::Applicative::ZipList<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Control::Applicative::ZipList<A>& z) {
    using B = Data::Traversable::ActionResult<Ap, std::invoke_result_t<Fn&, const A&>>;
    // The list's traversal builds an Ap action holding a list of B, and the lambda rewraps that
    // list inside the action. The effects are therefore those of traversing the bare list, in the
    // same order.
    return Data::Functor::Functor<Ap>::fmap(
        [](const Data::List::List<B>& ys) { return Control::Applicative::ZipList<B>{ys}; },
        Traversable<Data::List::List<>>::template traverse<Ap>(std::move(f), z.getZipList));
  }
};

}  // namespace tarnik
