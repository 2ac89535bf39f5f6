#pragma once
// Ordered sets: the balanced trees of the ordered maps (Data/Map/Internal.hpp)
// holding elements without values.
//
// Immutable and persistent as the maps are; `insert` given its set by move
// updates the nodes it holds alone in place, and a raise leaves that set as
// it was. `size` is O(1). Inserting an
// element equal to one present replaces it (the last of equal elements wins
// in `fromList`). `toList`/`toAscList`/`elems` are lazy `List`s; inputs are
// any range. `Set<>` is the tag of a foldable (ascending order). Text form
// `fromList [1,2,3]`, in parentheses above precedence 10.

#include <Control/DeepSeq.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Hashable.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Map/Internal.hpp>
#include <Data/Ord.hpp>
#include <Data/Unit.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnik {

namespace Data::Set {

using Data::Lazy::Lazy;
using Data::List::List;
using Data::Unit::Unit;
using Int = std::int64_t;

// The element needs an ordering: an element without one is refused where
// the set type is named (see Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp).
template <class describe_T_with_describe_and_include_Data_Derive_hpp = Data::Functor::Hole>
  requires std::same_as<describe_T_with_describe_and_include_Data_Derive_hpp, Data::Functor::Hole> ||
           Data::Ord::IsOrdOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp>
class Set;

template <class describe_T_with_describe_and_include_Data_Derive_hpp>
  requires std::same_as<describe_T_with_describe_and_include_Data_Derive_hpp, Data::Functor::Hole> ||
           Data::Ord::IsOrdOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp>
class Set {
  using A = describe_T_with_describe_and_include_Data_Derive_hpp;

 public:
  using tag = Set<>;
  using arg = A;
  using value_type = A;
  using Node = Data::Map::Internal::Bin<A, Unit>;
  using Tree = Data::Map::Internal::Tree<A, Unit>;

  Set() = default;
  explicit Set(Tree t) noexcept : tree_(std::move(t)) {}
  Set(std::initializer_list<A> xs) {
    for (const A& x : xs) Data::Map::Internal::insertBuilding(tree_, A(x), [](const Unit*) { return Unit{}; });
  }

  const Tree& tree() const& noexcept { return tree_; }
  // The handle itself, for the forms that update a set handed over.
  Tree& tree() & noexcept { return tree_; }
  Tree tree() && noexcept { return std::move(tree_); }
  Int size() const noexcept { return Data::Map::Internal::size(tree_); }
  bool null() const noexcept { return !tree_; }

  // Ascending walk over the elements; valid while the set lives.
  class iterator {
   public:
    using value_type = A;
    using difference_type = std::ptrdiff_t;
    using reference = const A&;
    using pointer = const A*;
    using iterator_category = std::forward_iterator_tag;

    iterator() = default;
    explicit iterator(const Tree& t) : cursor_(t) {}
    const A& operator*() const { return cursor_.node()->key; }
    const A* operator->() const { return &cursor_.node()->key; }
    iterator& operator++() {
      cursor_.next();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const { return cursor_.node() == o.cursor_.node(); }
    bool operator==(std::default_sentinel_t) const { return cursor_.done(); }

   private:
    Data::Map::Internal::Cursor<A, Unit> cursor_;
  };
  iterator begin() const { return iterator(tree_); }
  iterator end() const noexcept { return {}; }

 private:
  Tree tree_;
};

template <>
class Set<Data::Functor::Hole> {
 public:
  template <class A>
  using apply = Set<A>;
};

template <class T>
using Identity = std::type_identity_t<T>;

namespace detail {
inline constexpr auto unit = [](const Unit*) { return Unit{}; };
}

template <class A>
Set<A> empty() {
  return {};
}
template <class A>
Set<A> singleton(A x) {
  return Set<A>(Data::Map::Internal::singleton(std::move(x), Unit{}));
}
// Refused: an element without an ordering (the error names the remedy).
template <class A>
  requires(!Data::Ord::IsOrd<A>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<A> empty();
template <class A>
  requires(!Data::Ord::IsOrd<A>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<A> singleton(A x);
// A set handed over (`s = insert(x, std::move(s))`) is updated in place
// where nothing else holds its nodes; a raise (the ordering, a copy, an
// allocation) leaves it as it was, and no other copy ever changes.
template <class A>
Set<A> insert(const Identity<A>& x, Set<A>&& s) {
  Data::Map::Internal::insertWith(s.tree(), A(x), detail::unit);
  return std::move(s);
}
template <class A>
Set<A> insert(const Identity<A>& x, const Set<A>& s) {
  return tarnik::Data::Set::insert(x, Set<A>(s));
}
template <std::ranges::input_range R, class A = std::remove_cvref_t<std::ranges::range_value_t<R>>>
Set<A> fromList(R&& xs) {
  typename Set<A>::Tree t;
  for (auto&& x : xs) Data::Map::Internal::insertBuilding(t, A(x), detail::unit);
  return Set<A>(std::move(t));
}
template <class A>
Set<A> fromList(std::initializer_list<A> xs) {
  return Set<A>(xs);
}
// Refused: an element without an ordering (the error names the remedy).
template <std::ranges::input_range R, class A = std::remove_cvref_t<std::ranges::range_value_t<R>>>
  requires(!Data::Ord::IsOrd<A>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<A> fromList(R&& xs);
template <class A>
  requires(!Data::Ord::IsOrd<A>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<A> fromList(std::initializer_list<A> xs);

template <class A>
Int size(const Set<A>& s) noexcept {
  return s.size();
}
template <class A>
bool null(const Set<A>& s) noexcept {
  return s.null();
}
template <class A>
bool member(const Identity<A>& x, const Set<A>& s) {
  return Data::Map::Internal::find(x, s.tree()) != nullptr;
}
template <class A>
bool notMember(const Identity<A>& x, const Set<A>& s) {
  return !tarnik::Data::Set::member(x, s);
}
template <class A>
Set<A> delete_(const Identity<A>& x, const Set<A>& s) {
  return Set<A>(Data::Map::Internal::erase(x, s.tree()));
}

// The elements below x, whether x is present, the elements above x.
template <class A>
std::tuple<Set<A>, bool, Set<A>> splitMember(const Identity<A>& x, const Set<A>& s) {
  auto r = Data::Map::Internal::splitLookup(x, s.tree());
  return {Set<A>(std::move(r.less)), r.found.has_value(), Set<A>(std::move(r.greater))};
}
template <class A>
std::pair<Set<A>, Set<A>> split(const Identity<A>& x, const Set<A>& s) {
  auto r = Data::Map::Internal::splitLookup(x, s.tree());
  return {Set<A>(std::move(r.less)), Set<A>(std::move(r.greater))};
}
// The join: x between l and r, every element of l below x and every element
// of r above it.
template <class A>
Set<A> link(const Identity<A>& x, const Set<A>& l, const Set<A>& r) {
  return Set<A>(Data::Map::Internal::link(A(x), Unit{}, l.tree(), r.tree()));
}

// Left-biased: of equal elements the left set's stays.
template <class A>
Set<A> union_(const Set<A>& a, const Set<A>& b) {
  return Set<A>(
      Data::Map::Internal::unionWith([](const A&, const Unit&, const Unit&) { return Unit{}; }, a.tree(), b.tree()));
}
template <std::ranges::input_range R>
std::ranges::range_value_t<R> unions(R&& ss) {
  std::ranges::range_value_t<R> acc;
  for (const auto& s : ss) acc = tarnik::Data::Set::union_(acc, s);
  return acc;
}
template <class A>
Set<A> difference(const Set<A>& a, const Set<A>& b) {
  return Set<A>(Data::Map::Internal::difference(a.tree(), b.tree()));
}
// The elements of a present in b (a's elements).
template <class A>
Set<A> intersection(const Set<A>& a, const Set<A>& b) {
  return Set<A>(Data::Map::Internal::intersectionWith<Unit>([](const A&, const Unit&, const Unit&) { return Unit{}; },
                                                            a.tree(), b.tree()));
}
template <class P, class A>
Set<A> filter(P p, const Set<A>& s) {
  return Set<A>(Data::Map::Internal::filter([&p](const A& x, const Unit&) { return bool(p(x)); }, s.tree()));
}
// f over the elements, the results collected into a set.
template <class F, class A, class B = std::decay_t<std::invoke_result_t<const F&, const A&>>>
Set<B> map(F f, const Set<A>& s) {
  typename Set<B>::Tree t;
  for (const A& x : s) Data::Map::Internal::insertBuilding(t, B(f(x)), detail::unit);
  return Set<B>(std::move(t));
}

template <class A>
List<A> toAscList(const Set<A>& s) {
  return Data::Map::Internal::listOf<A>(s.tree(), [](const typename Set<A>::Node& n) { return Lazy<A>(n.key); });
}
template <class A>
List<A> toList(const Set<A>& s) {
  return tarnik::Data::Set::toAscList(s);
}
template <class A>
List<A> elems(const Set<A>& s) {
  return tarnik::Data::Set::toAscList(s);
}

template <class F, class B, class A>
B foldr(F f, B z, const Set<A>& s) {
  return Data::List::foldr(std::move(f), std::move(z), tarnik::Data::Set::toAscList(s));
}
template <class F, class B, class A>
B foldrPrime(F f, B z, const Set<A>& s) {
  for (Data::Map::Internal::ReverseCursor<A, Unit> c(s.tree()); !c.done(); c.next()) z = f(c.node()->key, std::move(z));
  return z;
}
template <class F, class B, class A>
B foldl(F f, B z, const Set<A>& s) {
  for (const A& x : s) z = f(std::move(z), x);
  return z;
}
template <class F, class B, class A>
B foldlPrime(F f, B z, const Set<A>& s) {
  return tarnik::Data::Set::foldl(std::move(f), std::move(z), s);
}

template <class A>
requires Data::Eq::IsEq<A>
bool operator==(const Set<A>& a, const Set<A>& b) {
  if (a.size() != b.size()) return false;
  auto i = a.begin();
  for (const A& y : b) {
    if (!Data::Eq::opEqualEqual(*i, y)) return false;
    ++i;
  }
  return true;
}
template <class A>
requires Data::Ord::IsOrd<A> std::weak_ordering operator<=>(const Set<A>& a, const Set<A>& b) {
  auto i = a.begin();
  auto j = b.begin();
  for (;; ++i, ++j) {
    bool ai = i == std::default_sentinel, bj = j == std::default_sentinel;
    if (ai || bj)
      return ai && bj ? std::weak_ordering::equivalent : ai ? std::weak_ordering::less : std::weak_ordering::greater;
    Data::Ord::Ordering o = Data::Ord::compare(*i, *j);
    if (o != Data::Ord::Ordering::EQ) return Data::Ord::toWeakOrdering(o);
  }
}

}  // namespace Data::Set

namespace Text::Show {

// "fromList [a,b,...]" (the element type's list form), in parentheses above
// precedence 10.
template <class A>
struct Show<Data::Set::Set<A>> : ShowDefaults<Data::Set::Set<A>> {
  static void showsPrec(Int d, const Data::Set::Set<A>& s, std::string& out) requires IsShow<A> {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromList ";
          Show<A>::showList(std::vector<A>(s.begin(), s.end()), o);
        },
        out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <class A>
requires IsRead<A> && Data::Ord::IsOrd<A>
struct Read<Data::Set::Set<A>> : ReadDefaults<Data::Set::Set<A>> {
  static ReadPrec<Data::Set::Set<A>> readPrec() {
    return tarnik::Text::Read::parens(tarnik::Text::Read::readConstructor<Data::Set::Set<A>, std::vector<A>>(
        "fromList", [](const std::vector<A>& xs) { return Data::Set::fromList(xs); }));
  }
};

}  // namespace Text::Read

// A set hashes as the list of its elements in ascending order.
namespace Data::Hashable {

template <class A>
struct Hashable<Data::Set::Set<A>> : HashableDefaults<Data::Set::Set<A>> {
  static Int hashWithSalt(Int salt, const Data::Set::Set<A>& s) requires IsHashable<A> {
    for (const A& x : s) salt = Hashable<A>::hashWithSalt(salt, x);
    return Hashable<Int>::hashWithSalt(salt, s.size());
  }
};

}  // namespace Data::Hashable

namespace Control::DeepSeq {

template <class A>
struct NFData<Data::Set::Set<A>> {
  static void rnf(const Data::Set::Set<A>& s) requires IsNFData<A> {
    for (const A& x : s) NFData<A>::rnf(x);
  }
};

}  // namespace Control::DeepSeq

namespace Data::Foldable {

template <>
struct Foldable<Data::Set::Set<>> : FoldableDefaults<Data::Set::Set<>> {
  template <class A>
  static List<A> toList(const Data::Set::Set<A>& s) {
    return Data::Set::toAscList(s);
  }
  template <class A>
  static Int length(const Data::Set::Set<A>& s) {
    return s.size();
  }
  template <class A>
  static bool null(const Data::Set::Set<A>& s) {
    return s.null();
  }
};

}  // namespace Data::Foldable

}  // namespace tarnik
