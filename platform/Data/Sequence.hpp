#pragma once
// Persistent finite sequences.
//
// `Seq<A>` keeps its length (O(1)), adds at either end in amortised O(1),
// and indexes, updates, splits and concatenates in O(log n): a finger tree
// of 2-3 nodes (Data/Sequence/Internal.hpp). Values are immutable; every
// operation gives a new sequence sharing what it did not change. Elements are
// stored as they are: a sequence of deferred values is `Seq<Lazy<A>>`.
// Positions count from 0 at the front.
//
// Nodes are counted nodes: dropping a sequence of any length releases them
// without recursion, and no operation recurses once per element (walks
// recurse once per level of the tree).

#include <compare>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Control/Exception.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/Hashable.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Ord.hpp>
#include <Data/Sequence/Internal.hpp>
#include <Data/Traversable.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Sequence {

using Data::Int::Int;
using Data::List::List;

template <class A = Data::Functor::Hole>
class Seq;

namespace detail {
[[noreturn]] void indexError(Int i, Int n);
}

template <class A>
class Seq {
 public:
  using tag = Seq<>;
  using arg = A;
  using value_type = A;
  using Tree = Internal::Tree<A>;

  Seq() noexcept = default;
  explicit Seq(Tree t) noexcept : t_(std::move(t)) {}
  Seq(std::initializer_list<A> xs) : t_(Internal::build<A>(std::vector<A>(xs))) {}

  Int size() const noexcept { return Internal::treeSize(t_); }
  const Tree& tree() const noexcept { return t_; }
  Tree& tree() noexcept { return t_; }

  // Element i, 0 <= i < size(), unchecked.
  const A& operator[](Int i) const noexcept { return Internal::elementAt<A>(i, t_); }

  // Walks the elements front to back; holds the sequence while it walks.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = A;
    using difference_type = std::ptrdiff_t;
    using pointer = const A*;
    using reference = const A&;

    const_iterator() = default;
    const A& operator*() const noexcept { return *c_; }
    const A* operator->() const noexcept { return &*c_; }
    const_iterator& operator++() {
      ++i_;
      ++c_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator r = *this;
      ++*this;
      return r;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept { return a.i_ == b.i_; }
    Int position() const noexcept { return i_; }

   private:
    friend class Seq;
    explicit const_iterator(Int i) noexcept : i_(i) {}
    explicit const_iterator(Tree t) : c_(std::move(t)) {}
    Internal::Cursor<A> c_;
    Int i_ = 0;
  };
  using iterator = const_iterator;

  const_iterator begin() const { return const_iterator(t_); }
  const_iterator end() const { return const_iterator(size()); }

 private:
  Tree t_;
};

template <class A>
Seq<A> empty() noexcept {
  return Seq<A>();
}
template <class A>
Seq<std::decay_t<A>> singleton(A&& x) {
  return Seq<std::decay_t<A>>(Internal::single<std::decay_t<A>>(std::forward<A>(x)));
}

// The elements of a range, in order.
template <std::ranges::input_range R>
auto fromList(R&& xs) {
  using A = std::remove_cvref_t<std::ranges::range_value_t<R>>;
  std::vector<A> v;
  if constexpr (std::ranges::sized_range<R>) v.reserve(std::ranges::size(xs));
  for (auto&& x : xs) v.push_back(x);
  return Seq<A>(Internal::build<A>(std::move(v)));
}
template <class A>
Seq<A> fromList(std::initializer_list<A> xs) {
  return Seq<A>(Internal::build<A>(std::vector<A>(xs)));
}

// n copies of x (none for n <= 0).
template <class A>
Seq<A> replicate(Int n, const A& x) {
  return Seq<A>(Internal::build<A>(std::vector<A>(static_cast<std::size_t>(n > 0 ? n : 0), x)));
}

template <class A>
Int length(const Seq<A>& s) noexcept {
  return s.size();
}
template <class A>
bool null(const Seq<A>& s) noexcept {
  return s.size() == 0;
}

// `<|`: x in front. A sequence handed over (`s = opLessBar(x,
// std::move(s))`) grows in place where it is the sole holder. The hand-over
// forms take an rvalue reference, not a value, so that another argument may
// still read the sequence (`opBarGreater(std::move(s), index(s, 0))`): a
// parameter taken by value may be moved into before that argument is computed.
// A raise (an allocation, an element's copy, the caller's function) leaves
// the sequence handed over as it was, and no other copy ever changes. The
// element is taken as the sequence's own type, deduced from the sequence
// alone (`opLessBar(1, s)` for a `Seq<Int>`), here and in `|>` and `update`.
template <class A>
Seq<A> opLessBar(std::type_identity_t<A> x, Seq<A>&& s) {
  Internal::consInPlace<A>(std::move(x), s.tree());
  return std::move(s);
}
template <class A>
Seq<A> opLessBar(std::type_identity_t<A> x, const Seq<A>& s) {
  return Sequence::opLessBar(std::move(x), Seq<A>(s));
}
// `|>`: x at the back, in place as `<|`.
template <class A>
Seq<A> opBarGreater(Seq<A>&& s, std::type_identity_t<A> x) {
  Internal::snocInPlace<A>(s.tree(), std::move(x));
  return std::move(s);
}
template <class A>
Seq<A> opBarGreater(const Seq<A>& s, std::type_identity_t<A> x) {
  return Sequence::opBarGreater(Seq<A>(s), std::move(x));
}
// `><`: a then b.
template <class A>
Seq<A> opGreaterLess(const Seq<A>& a, const Seq<A>& b) {
  return Seq<A>(Internal::app3<A>(a.tree(), {}, b.tree()));
}
// Both handed over: the levels and nodes that only they hold are joined in
// place rather than copied; b is empty afterwards.
template <class A>
Seq<A> opGreaterLess(Seq<A>&& a, Seq<A>&& b) {
  if (&a == &b) return Sequence::opGreaterLess(std::as_const(a), std::as_const(b));
  Internal::Small<A, 4> none;
  Internal::app3InPlace<A>(a.tree(), none, b.tree());
  b.tree().reset();
  return std::move(a);
}

// Element i, or nothing outside 0 .. length - 1.
template <class A>
std::optional<A> lookup(Int i, const Seq<A>& s) {
  if (i < 0 || i >= s.size()) return std::nullopt;
  return s[i];
}
// Element i; `ErrorCall` "index out of bounds in call to: Data.Sequence.index
// <i>" outside 0 .. length - 1.
template <class A>
const A& index(const Seq<A>& s, Int i) {
  if (i < 0 || i >= s.size()) detail::indexError(i, s.size());
  return s[i];
}

// Element i replaced by x; the same sequence outside 0 .. length - 1. A
// sequence handed over (`s = update(i, x, std::move(s))`) is changed in place
// where it is the sole holder, as `<|`; otherwise the levels and nodes on the
// way are copied. What is shared is read after the copies of elements that
// the call makes (an element's copy may copy the sequence).
template <class A>
Seq<A> update(Int i, std::type_identity_t<A> x, Seq<A>&& s) {
  if (i >= 0 && i < s.size()) Internal::updateAt<A>(i, x, s.tree());
  return std::move(s);
}
template <class A>
Seq<A> update(Int i, std::type_identity_t<A> x, const Seq<A>& s) {
  return Sequence::update(i, std::move(x), Seq<A>(s));
}

// f applied to element i, as `update`. f runs before anything is written or
// decided: it may copy the sequence (which the write then leaves alone).
template <class A, class F>
Seq<A> adjust(F f, Int i, Seq<A>&& s) {
  if (i < 0 || i >= s.size()) return std::move(s);
  A y = f(std::as_const(s)[i]);
  return Sequence::update(i, std::move(y), std::move(s));
}
template <class A, class F>
Seq<A> adjust(F f, Int i, const Seq<A>& s) {
  return Sequence::adjust(std::move(f), i, Seq<A>(s));
}
template <class A, class F>
Seq<A> adjustPrime(F f, Int i, Seq<A>&& s) {
  return Sequence::adjust(std::move(f), i, std::move(s));
}
template <class A, class F>
Seq<A> adjustPrime(F f, Int i, const Seq<A>& s) {
  return Sequence::adjust(std::move(f), i, s);
}

// The first i elements and the rest (i clamped to 0 .. length).
template <class A>
std::pair<Seq<A>, Seq<A>> splitAt(Int i, const Seq<A>& s) {
  if (i <= 0) return {Seq<A>(), s};
  if (i >= s.size()) return {s, Seq<A>()};
  Internal::Split<A> p = Internal::splitTree<A>(i, s.tree());
  Internal::consInPlace<A>(std::move(p.item), p.right);
  return {Seq<A>(std::move(p.left)), Seq<A>(std::move(p.right))};
}
template <class A>
Seq<A> take(Int i, const Seq<A>& s) {
  return Sequence::splitAt(i, s).first;
}
template <class A>
Seq<A> drop(Int i, const Seq<A>& s) {
  return Sequence::splitAt(i, s).second;
}

// The elements as a lazy list, walked as it is read.
template <class A>
List<A> toList(const Seq<A>& s) {
  return Data::List::fromGenerator([it = s.begin(), end = s.end()]() mutable -> std::optional<A> {
    if (it == end) return std::nullopt;
    std::optional<A> r(*it);
    ++it;
    return r;
  });
}

// f(x) for every element, front to back.
template <class A, class F>
void forEach(const Seq<A>& s, F f) {
  Internal::forEach<A>(s.tree(), f);
}

template <class F, class A>
auto map(F f, const Seq<A>& s) {
  using B = std::decay_t<std::invoke_result_t<F&, const A&>>;
  std::vector<B> out;
  out.reserve(static_cast<std::size_t>(s.size()));
  auto g = [&](const A& x) { out.push_back(f(x)); };
  Internal::forEach<A>(s.tree(), g);
  return Seq<B>(Internal::build<B>(std::move(out)));
}
// f(i, x) at every position i.
template <class F, class A>
auto mapWithIndex(F f, const Seq<A>& s) {
  using B = std::decay_t<std::invoke_result_t<F&, Int, const A&>>;
  std::vector<B> out;
  out.reserve(static_cast<std::size_t>(s.size()));
  Int i = 0;
  auto g = [&](const A& x) { out.push_back(f(i++, x)); };
  Internal::forEach<A>(s.tree(), g);
  return Seq<B>(Internal::build<B>(std::move(out)));
}

// Strict folds: f(acc, x) front to back, f(x, acc) back to front.
template <class F, class B, class A>
B foldlPrime(F f, B z, const Seq<A>& s) {
  auto g = [&](const A& x) { z = f(std::move(z), x); };
  Internal::forEach<A>(s.tree(), g);
  return z;
}
template <class F, class B, class A>
B foldrPrime(F f, B z, const Seq<A>& s) {
  auto g = [&](const A& x) { z = f(x, std::move(z)); };
  Internal::forEachBack<A>(s.tree(), g);
  return z;
}
// f(acc, i, x) front to back.
template <class F, class B, class A>
B foldlWithIndex(F f, B z, const Seq<A>& s) {
  Int i = 0;
  auto g = [&](const A& x) { z = f(std::move(z), i++, x); };
  Internal::forEach<A>(s.tree(), g);
  return z;
}
// The lazy right fold f(i, x, rest): rest (a `Lazy<B>`) is the fold of the
// elements after x, computed when f demands it.
template <class F, class B, class A>
B foldrWithIndex(F f, B z, const Seq<A>& s) {
  auto indexed = Data::List::fromGenerator([it = s.begin(), end = s.end()]() mutable -> std::optional<std::pair<Int, A>> {
    if (it == end) return std::nullopt;
    std::optional<std::pair<Int, A>> r(std::in_place, it.position(), *it);
    ++it;
    return r;
  });
  return Data::List::foldr([f](const std::pair<Int, A>& p, Data::Lazy::Lazy<B> rest) { return f(p.first, p.second, std::move(rest)); },
                           std::move(z), std::move(indexed));
}

// f(i, x) for every element in applicative Ap, effects front to back; the
// result holds each result at its element's position.
template <class Ap, class F, class A>
auto traverseWithIndex(F f, const Seq<A>& s) {
  auto indexed = Sequence::mapWithIndex([](Int i, const A& x) { return std::pair<Int, A>(i, x); }, s);
  auto rebuilt = Data::Traversable::detail::traverseList<Ap>(
      [f = std::move(f)](const std::pair<Int, A>& p) { return f(p.first, p.second); }, Sequence::toList(indexed));
  return Data::Functor::Functor<Ap>::fmap([](const auto& xs) { return Sequence::fromList(xs); }, std::move(rebuilt));
}

template <class F, class A, class B>
auto zipWith(F f, const Seq<A>& a, const Seq<B>& b) {
  using C = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
  Int n = std::min(a.size(), b.size());
  std::vector<C> out;
  out.reserve(static_cast<std::size_t>(n));
  auto i = a.begin();
  auto j = b.begin();
  for (Int k = 0; k < n; ++k, ++i, ++j) out.push_back(f(*i, *j));
  return Seq<C>(Internal::build<C>(std::move(out)));
}
template <class A, class B>
Seq<std::pair<A, B>> zip(const Seq<A>& a, const Seq<B>& b) {
  return Sequence::zipWith([](const A& x, const B& y) { return std::pair<A, B>(x, y); }, a, b);
}
// The two sequences of the pairs' first and second components.
template <class F, class A>
auto unzipWith(F f, const Seq<A>& s) {
  using P = std::decay_t<std::invoke_result_t<F&, const A&>>;
  using B = std::decay_t<typename P::first_type>;
  using C = std::decay_t<typename P::second_type>;
  std::vector<B> bs;
  std::vector<C> cs;
  auto g = [&](const A& x) {
    P p = f(x);
    bs.push_back(std::move(p.first));
    cs.push_back(std::move(p.second));
  };
  Internal::forEach<A>(s.tree(), g);
  return std::pair<Seq<B>, Seq<C>>(Seq<B>(Internal::build<B>(std::move(bs))), Seq<C>(Internal::build<C>(std::move(cs))));
}
template <class A, class B>
std::pair<Seq<A>, Seq<B>> unzip(const Seq<std::pair<A, B>>& s) {
  return Sequence::unzipWith([](const std::pair<A, B>& p) { return p; }, s);
}

template <class A>
Seq<A> reverse(const Seq<A>& s) {
  std::vector<A> out;
  out.reserve(static_cast<std::size_t>(s.size()));
  auto g = [&](const A& x) { out.push_back(x); };
  Internal::forEachBack<A>(s.tree(), g);
  return Seq<A>(Internal::build<A>(std::move(out)));
}

template <class A>
  requires Data::Eq::IsEq<A>
bool operator==(const Seq<A>& a, const Seq<A>& b) {
  if (a.size() != b.size()) return false;
  if (a.tree() == b.tree()) return true;
  auto j = b.begin();
  for (const A& x : a) {
    if (!Data::Eq::opEqualEqual(x, *j)) return false;
    ++j;
  }
  return true;
}

template <class A>
  requires Data::Ord::IsOrd<A>
std::weak_ordering operator<=>(const Seq<A>& a, const Seq<A>& b) {
  auto i = a.begin(), ie = a.end();
  auto j = b.begin(), je = b.end();
  for (; i != ie && j != je; ++i, ++j) {
    switch (Data::Ord::compare(*i, *j)) {
      case Data::Ord::Ordering::LT: return std::weak_ordering::less;
      case Data::Ord::Ordering::GT: return std::weak_ordering::greater;
      case Data::Ord::Ordering::EQ: break;
    }
  }
  if (i == ie) return j == je ? std::weak_ordering::equivalent : std::weak_ordering::less;
  return std::weak_ordering::greater;
}

// The type constructor: functor over the elements.
template <>
class Seq<Data::Functor::Hole> {
 public:
  template <class A>
  using apply = Seq<A>;
};

}  // namespace Data::Sequence

// "fromList [1,2,3]", parenthesised above precedence 10.
template <class A>
struct tarnik::Text::Show::Show<Data::Sequence::Seq<A>> : tarnik::Text::Show::ShowDefaults<Data::Sequence::Seq<A>> {
  static void showsPrec(Data::Int::Int d, const Data::Sequence::Seq<A>& s, std::string& out)
    requires tarnik::Text::Show::IsShow<A>
  {
    tarnik::Text::Show::showParen(
        d > 10,
        [&](std::string& o) {
          o += "fromList ";
          tarnik::Text::Show::Show<A>::showList(s, o);
        },
        out);
  }
};

template <>
struct Data::Functor::Functor<Data::Sequence::Seq<>> : Data::Functor::FunctorDefaults<Data::Sequence::Seq<>> {
  template <class F, class A>
  static auto fmap(F&& f, const Data::Sequence::Seq<A>& s) {
    return Data::Sequence::map(std::forward<F>(f), s);
  }
};

template <>
struct Data::Foldable::Foldable<Data::Sequence::Seq<>> : Data::Foldable::FoldableDefaults<Data::Sequence::Seq<>> {
  template <class A>
  static Data::List::List<A> toList(const Data::Sequence::Seq<A>& s) {
    return Data::Sequence::toList(s);
  }
  template <class A>
  static Data::Int::Int length(const Data::Sequence::Seq<A>& s) {
    return s.size();
  }
  template <class A>
  static bool null(const Data::Sequence::Seq<A>& s) {
    return s.size() == 0;
  }
};

// Effects in element order; the result has the elements' positions.
template <>
struct Data::Traversable::Traversable<Data::Sequence::Seq<>>
    : Data::Traversable::TraversableDefaults<Data::Sequence::Seq<>> {
  template <class Ap, class Fn, class A>
  static auto traverse(Fn f, const Data::Sequence::Seq<A>& s) {
    auto rebuilt = Data::Traversable::detail::traverseList<Ap>(std::move(f), Data::Sequence::toList(s));
    return Data::Functor::Functor<Ap>::fmap([](const auto& xs) { return Data::Sequence::fromList(xs); },
                                            std::move(rebuilt));
  }
};

template <class A>
struct Control::DeepSeq::NFData<Data::Sequence::Seq<A>> {
  static void rnf(const Data::Sequence::Seq<A>& s)
    requires Control::DeepSeq::IsNFData<A>
  {
    for (const A& x : s) Control::DeepSeq::NFData<A>::rnf(x);
  }
};

}  // namespace tarnik
