#pragma once
// Integer sets: the Patricia tries of the integer maps (Data/IntMap/Internal.hpp)
// holding `Int` elements without values, in ascending SIGNED order (the most
// negative element first).
//
// Immutable and persistent; `insert` given its set by move updates the
// nodes it holds alone in place (a raise leaves that set as it was); O(1)
// `size`; lazy `List`s out, any range in. Foldable (`IntSet` is a plain type
// of `Int`s, so its foldable operations are the module's functions). Text
// form `fromList [-1,2]`, in parentheses above precedence 10.

#include <Control/DeepSeq.hpp>
#include <Data/Hashable.hpp>
#include <Data/IntMap/Internal.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Unit.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnik {

namespace Data::IntSet {

using Data::IntMap::Internal::fromKey;
using Data::IntMap::Internal::Int;
using Data::IntMap::Internal::toKey;
using Data::Lazy::Lazy;
using Data::List::List;
using Data::Unit::Unit;
using Key = Int;

class IntSet {
 public:
  using value_type = Int;
  using Tip = Data::IntMap::Internal::Tip<Unit>;
  using Tree = Data::IntMap::Internal::Tree<Unit>;

  IntSet() = default;
  explicit IntSet(Tree t) noexcept : tree_(std::move(t)) {}
  IntSet(std::initializer_list<Int> xs) {
    for (Int x : xs) Data::IntMap::Internal::insertWith(tree_, toKey(x), [](const Unit*) { return Unit{}; });
  }

  const Tree& tree() const& noexcept { return tree_; }
  // The handle itself, for the forms that update a set handed over.
  Tree& tree() & noexcept { return tree_; }
  Tree tree() && noexcept { return std::move(tree_); }
  Int size() const noexcept { return Data::IntMap::Internal::size(tree_); }
  bool null() const noexcept { return !tree_; }

  // Ascending walk; valid while the set lives.
  class iterator {
   public:
    using value_type = Int;
    using difference_type = std::ptrdiff_t;
    using reference = Int;
    using iterator_category = std::input_iterator_tag;
    using pointer = void;

    iterator() = default;
    explicit iterator(const Tree& t) : cursor_(t) {}
    Int operator*() const { return fromKey(cursor_.node()->key); }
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
    Data::IntMap::Internal::Cursor<Unit> cursor_;
  };
  iterator begin() const { return iterator(tree_); }
  iterator end() const noexcept { return {}; }

 private:
  Tree tree_;
};

namespace detail {
inline constexpr auto unit = [](const Unit*) { return Unit{}; };
inline constexpr auto keep = [](const IntSet::Tree& t) { return t; };
inline constexpr auto drop = [](const IntSet::Tree&) { return IntSet::Tree(); };
}  // namespace detail

inline IntSet empty() { return {}; }
inline IntSet singleton(Int x) { return IntSet(Data::IntMap::Internal::tip(toKey(x), Unit{})); }
// A set handed over (`s = insert(x, std::move(s))`) is updated in place
// where nothing else holds its nodes; a raise (an allocation) leaves it as it
// was, and no other copy ever changes.
inline IntSet insert(Int x, IntSet&& s) {
  Data::IntMap::Internal::insertWith(s.tree(), toKey(x), detail::unit);
  return std::move(s);
}
inline IntSet insert(Int x, const IntSet& s) { return insert(x, IntSet(s)); }
template <std::ranges::input_range R>
IntSet fromList(R&& xs) {
  IntSet::Tree t;
  for (auto&& x : xs) Data::IntMap::Internal::insertWith(t, toKey(Int(x)), detail::unit);
  return IntSet(std::move(t));
}
inline IntSet fromList(std::initializer_list<Int> xs) { return IntSet(xs); }

inline Int size(const IntSet& s) noexcept { return s.size(); }
inline bool null(const IntSet& s) noexcept { return s.null(); }
inline bool member(Int x, const IntSet& s) noexcept {
  return Data::IntMap::Internal::find(toKey(x), s.tree()) != nullptr;
}
inline bool notMember(Int x, const IntSet& s) noexcept { return !member(x, s); }
inline IntSet delete_(Int x, const IntSet& s) { return IntSet(Data::IntMap::Internal::erase(toKey(x), s.tree())); }

inline IntSet union_(const IntSet& a, const IntSet& b) {
  return IntSet(Data::IntMap::Internal::merge<Unit>(
      [](Data::IntMap::Internal::Key, const Unit&, const Unit&) { return std::optional<Unit>(Unit{}); }, detail::keep,
      detail::keep, a.tree(), b.tree()));
}
template <std::ranges::input_range R>
IntSet unions(R&& ss) {
  IntSet acc;
  for (const IntSet& s : ss) acc = union_(acc, s);
  return acc;
}
inline IntSet difference(const IntSet& a, const IntSet& b) {
  return IntSet(Data::IntMap::Internal::merge<Unit>(
      [](Data::IntMap::Internal::Key, const Unit&, const Unit&) { return std::optional<Unit>(); }, detail::keep,
      detail::drop, a.tree(), b.tree()));
}
inline IntSet intersection(const IntSet& a, const IntSet& b) {
  return IntSet(Data::IntMap::Internal::merge<Unit>(
      [](Data::IntMap::Internal::Key, const Unit&, const Unit&) { return std::optional<Unit>(Unit{}); }, detail::drop,
      detail::drop, a.tree(), b.tree()));
}
template <class P>
IntSet filter(P p, const IntSet& s) {
  return IntSet(Data::IntMap::Internal::filter(
      [&p](Data::IntMap::Internal::Key k, const Unit&) { return bool(p(fromKey(k))); }, s.tree()));
}
// f over the elements, the results collected into a set.
template <class F>
IntSet map(F f, const IntSet& s) {
  IntSet::Tree t;
  for (Int x : s) Data::IntMap::Internal::insertWith(t, toKey(Int(f(x))), detail::unit);
  return IntSet(std::move(t));
}

inline List<Int> toAscList(const IntSet& s) {
  return Data::IntMap::Internal::listOf<Int>(s.tree(), [](const IntSet::Tip& t) { return Lazy<Int>(fromKey(t.key)); });
}
inline List<Int> toList(const IntSet& s) { return toAscList(s); }
inline List<Int> elems(const IntSet& s) { return toAscList(s); }

template <class F, class B>
B foldr(F f, B z, const IntSet& s) {
  return Data::List::foldr(std::move(f), std::move(z), toAscList(s));
}
template <class F, class B>
B foldrPrime(F f, B z, const IntSet& s) {
  for (Data::IntMap::Internal::ReverseCursor<Unit> c(s.tree()); !c.done(); c.next())
    z = f(fromKey(c.node()->key), std::move(z));
  return z;
}
template <class F, class B>
B foldl(F f, B z, const IntSet& s) {
  for (Int x : s) z = f(std::move(z), x);
  return z;
}
template <class F, class B>
B foldlPrime(F f, B z, const IntSet& s) {
  return tarnik::Data::IntSet::foldl(std::move(f), std::move(z), s);
}

inline bool operator==(const IntSet& a, const IntSet& b) {
  if (a.size() != b.size()) return false;
  auto i = a.begin();
  for (Int y : b) {
    if (*i != y) return false;
    ++i;
  }
  return true;
}
inline std::strong_ordering operator<=>(const IntSet& a, const IntSet& b) {
  auto i = a.begin();
  auto j = b.begin();
  for (;; ++i, ++j) {
    bool ai = i == std::default_sentinel, bj = j == std::default_sentinel;
    if (ai || bj)
      return ai && bj ? std::strong_ordering::equal : ai ? std::strong_ordering::less : std::strong_ordering::greater;
    if (auto o = *i <=> *j; o != 0) return o;
  }
}

}  // namespace Data::IntSet

namespace Text::Show {

template <>
struct Show<Data::IntSet::IntSet> : ShowDefaults<Data::IntSet::IntSet> {
  static void showsPrec(Int d, const Data::IntSet::IntSet& s, std::string& out) {
    showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromList ";
          showListWith([](Int x, std::string& t) { Show<Int>::showsPrec(0, x, t); }, s, o);
        },
        out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <>
struct Read<Data::IntSet::IntSet> : ReadDefaults<Data::IntSet::IntSet> {
  static ReadPrec<Data::IntSet::IntSet> readPrec() {
    return parens(readConstructor<Data::IntSet::IntSet, std::vector<Int>>(
        "fromList", [](const std::vector<Int>& xs) { return Data::IntSet::fromList(xs); }));
  }
};

}  // namespace Text::Read

// An integer set hashes as the list of its elements in ascending order.
namespace Data::Hashable {

template <>
struct Hashable<Data::IntSet::IntSet> : HashableDefaults<Data::IntSet::IntSet> {
  static Int hashWithSalt(Int salt, const Data::IntSet::IntSet& s) {
    for (Int x : s) salt = Hashable<Int>::hashWithSalt(salt, x);
    return Hashable<Int>::hashWithSalt(salt, s.size());
  }
};

}  // namespace Data::Hashable

namespace Control::DeepSeq {

// Elements are plain integers: evaluated already.
template <>
struct NFData<Data::IntSet::IntSet> {
  static void rnf(const Data::IntSet::IntSet&) {}
};

}  // namespace Control::DeepSeq

}  // namespace tarnik
