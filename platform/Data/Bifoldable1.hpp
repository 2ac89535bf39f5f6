#pragma once
// The non-empty bifold interface: two-argument containers that always hold
// at least one element of either kind, so their folds need no starting
// value.
//
// `Bifoldable1<P>` rests on `Bifoldable<P>`. Its operations, in order:
// `bifold1(t)` (the elements, of one semigroup, combined) and
// `bifoldMap1(f, g, t)` (f of each first-kind element and g of each
// second-kind one, combined in element order through their semigroup,
// grouped to the right). An instance gives `bifoldMap1`;
// `Bifoldable1Defaults<P>` gives `bifold1` from it.

#include <type_traits>
#include <utility>

#include <Data/Bifoldable.hpp>
#include <Data/Bifunctor.hpp>

namespace tarnik {

namespace Data::Bifoldable1 {

using Data::Bifunctor::Applied2;
using Data::Bifunctor::Tag2Of;

template <class P>
struct Bifoldable1;

template <class P>
struct Bifoldable1Defaults {
  template <class T>
  static auto bifold1(const T& t) {
    auto id = [](const auto& x) { return x; };
    return Bifoldable1<P>::bifoldMap1(id, id, t);
  }
};

template <Applied2 T>
auto bifold1(const T& t) {
  return Bifoldable1<Tag2Of<T>>::bifold1(t);
}
template <class F, class G, Applied2 T>
auto bifoldMap1(F f, G g, const T& t) {
  return Bifoldable1<Tag2Of<T>>::bifoldMap1(std::move(f), std::move(g), t);
}

}  // namespace Data::Bifoldable1

}  // namespace tarnik
