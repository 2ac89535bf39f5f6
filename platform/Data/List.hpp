#pragma once
// Lazy lists.
//
// A `List<T>` is a deferred cell (`Lazy`) holding either nothing (the empty
// list) or a `Cons`: a deferred element and the rest of the list. Cells are
// computed once, on first demand, and shared, so a list may be endless
// (`repeat`, `iterate`, `cycle`) and is consumed only as far as it is read.
// Because every link passes through a `Lazy` cell, dropping a list of any
// length, forced or not, never recurses.
//
// Functions that build lists (`map`, `filter`, `take`, `zipWith`, `++`, ...)
// return at once and do their work cell by cell as the result is read; an
// element is computed only when it is read. Functions that reduce a list
// (`length`, `foldl`, `elem`, ...) are loops. The functions given to them are
// called as const and receive evaluated elements. `List<T>` is a forward range
// whose iterators hold their own cell, so a list can be walked with range-for
// and the std::ranges algorithms.
//
// `List<>` is the list type constructor's tag: the list monad, with a lazy
// `bind`, so a continuation runs once per element, when that part of the
// result is read.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Applicative.hpp>
#include <Control/DeepSeq.hpp>
#include <Control/Monad.hpp>
#include <Data/Eq.hpp>
#include <Data/Functor.hpp>
#include <Data/Hashable.hpp>
#include <Data/Lazy.hpp>
#include <Data/Monoid.hpp>
#include <Data/Ord.hpp>
#include <Data/Semigroup.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::List {

using Data::Lazy::Lazy;
using Int = std::int64_t;

template <class T = Data::Functor::Hole>
class List;

// A list cell: the first element and the rest.
template <class T>
struct Cons {
  Lazy<T> head;
  List<T> tail;
};

namespace detail {

// What a list cell holds: nothing (the empty list) or a Cons. It reads like
// an optional Cons, but is just the Cons's two handles: the empty node holds
// neither a cell nor a reference, and is told apart by its null head. Moving
// out of a node, or out of its head, leaves it empty.
template <class T>
class Node {
 public:
  Node() noexcept : cons_{Handles<T>::none(), List<T>(Handles<Node>::none())} {}
  Node(std::nullopt_t) noexcept : Node() {}
  Node(Cons<T> c) noexcept : cons_(std::move(c)) {}

  bool has_value() const noexcept { return Handles<T>::holdsCell(cons_.head); }
  explicit operator bool() const noexcept { return has_value(); }

  Cons<T>& operator*() & noexcept { return cons_; }
  const Cons<T>& operator*() const& noexcept { return cons_; }
  Cons<T>&& operator*() && noexcept { return std::move(cons_); }
  Cons<T>* operator->() noexcept { return &cons_; }
  const Cons<T>* operator->() const noexcept { return &cons_; }

 private:
  template <class U>
  using Handles = Data::Lazy::detail::CellHandles<U>;
  Cons<T> cons_;
};

// "Data.List.<function>: empty list"
[[noreturn]] void emptyList(const char* function);
// "Data.List.!!: negative index", "Data.List.!!: index too large"
[[noreturn]] void negativeIndex();
[[noreturn]] void indexTooLarge();

}  // namespace detail

template <class T>
class List {
 public:
  using value_type = T;
  using tag = List<>;
  using arg = T;
  using Node = detail::Node<T>;

  // The empty list.
  List() : cell_(nilCell()) {}
  List(std::initializer_list<T> xs) : List() {
    for (auto it = xs.end(); it != xs.begin();) {
      --it;
      *this = List(Lazy<Node>(Node(Cons<T>{Lazy<T>(*it), std::move(*this)})));
    }
  }
  // The list held by a cell.
  explicit List(Lazy<Node> cell) : cell_(std::move(cell)) {}

  // The list that f() gives, computed on first demand.
  template <class F>
    requires std::is_invocable_r_v<List, F&>
  static List delay(F f) {
    return List(Lazy<Node>::delay([f = std::move(f)]() mutable { return f().consume(); }));
  }

  // Evaluates the list to its first cell: nothing for the empty list.
  const Node& force() const { return cell_.force(); }
  // The first cell, or null for the empty list; valid while this list lives.
  const Cons<T>* cell() const {
    const Node& n = force();
    return n ? &*n : nullptr;
  }
  bool isEvaluated() const noexcept { return cell_.isEvaluated(); }
  // True when both share their first cell.
  bool sameCell(const List& o) const noexcept { return cell_.sameCell(o.cell_); }
  // True when this is the only handle to the first cell.
  bool isUnique() const noexcept { return cell_.isUnique(); }
  // The first cell, moved out when this is its only handle, copied
  // otherwise; this list is empty afterwards.
  Node consume() && { return std::move(cell_).consume(); }

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using pointer = const T*;
    using iterator_category = std::forward_iterator_tag;

    iterator() = default;
    explicit iterator(List rest) : anchor_(std::move(rest)) {}
    const T& operator*() const { return rest().cell()->head.force(); }
    const T* operator->() const { return &**this; }
    // As `walk` does: read the cells while another handle keeps them alive,
    // release each as it is left otherwise.
    iterator& operator++() {
      const Cons<T>* c = rest().cell();
      if (anchor_.isUnique()) {
        anchor_ = c->tail;
        pos_ = nullptr;
      } else {
        pos_ = &c->tail;
      }
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const {
      return rest().sameCell(o.rest()) || (rest().cell() == nullptr && o.rest().cell() == nullptr);
    }
    bool operator==(std::default_sentinel_t) const { return rest().cell() == nullptr; }
    // The list from this position on.
    const List& rest() const { return pos_ ? *pos_ : anchor_; }

   private:
    // The handle this iterator holds, and the position when it is past the
    // anchor: the tail of a cell that the anchor keeps alive.
    List anchor_;
    const List* pos_ = nullptr;
  };

  iterator begin() const { return iterator(*this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  static const Lazy<Node>& nilCell() {
    static const Lazy<Node>* nil = new Lazy<Node>(Node());
    return *nil;
  }
  Lazy<Node> cell_;
};

static_assert(sizeof(detail::Node<Int>) == 2 * sizeof(void*), "a list node is its two handles");

// The list whose first cell f() computes (nothing, or a head and the rest)
// when the list is first looked into: the building block of lazy producers.
template <class T, class F>
List<T> lazyList(F f) {
  return List<T>(Lazy<typename List<T>::Node>::delay(std::move(f)));
}

// The cell holding head in front of tail.
template <class T>
typename List<T>::Node consNode(Lazy<T> head, List<T> tail) {
  return typename List<T>::Node(Cons<T>{std::move(head), std::move(tail)});
}

// head in front of tail, the head kept as it is (deferred or not).
template <class T>
List<T> consList(Lazy<T> head, List<T> tail) {
  return List<T>(Lazy<typename List<T>::Node>(tarnik::Data::List::consNode(std::move(head), std::move(tail))));
}

namespace detail {

// What a producer gives for one cell: nothing, or a known element and the
// rest of the list.
template <class T>
using Produced = std::optional<std::pair<T, List<T>>>;

// The closure of a cell built already settled.
struct Settled {};

// A list cell whose element is known when the cell is computed, kept with the
// element's cell in one block: the element's cell first, then the list cell,
// whose storage holds the producer F until it has run (extended by the bytes
// F needs beyond it) and the list cell after.
template <class T, class F>
class ProducedCell final : public Data::Lazy::detail::CompanionCell<T, ProducedCell<T, F>>,
                           public Data::Lazy::detail::OwnerCell<Node<T>, ProducedCell<T, F>> {
  using CellBase = Data::Lazy::detail::CellBase;
  using Head = Data::Lazy::detail::CompanionCell<T, ProducedCell>;
  using Own = Data::Lazy::detail::OwnerCell<Node<T>, ProducedCell>;
  static constexpr std::size_t kStorage = std::max(sizeof(Node<T>), sizeof(std::exception_ptr));
  static_assert(Data::Lazy::detail::fitsStorage<Node<T>, F>);

 public:
  explicit ProducedCell(F f) : Own(CellBase::Unevaluated) { new (closure()) F(std::move(f)); }
  ProducedCell(std::in_place_t, T x, List<T> tail)
    requires std::is_same_v<F, Settled>
      : Own(CellBase::Unevaluated) {
    this->settleCompanion(std::move(x));
    new (&this->Own::value_) Node<T>(Cons<T>{head(), std::move(tail)});
    this->Own::state_.store(CellBase::Evaluated, std::memory_order_relaxed);
  }

  // The list's handle on a new cell.
  static List<T> list(ProducedCell* cell) noexcept {
    return List<T>(Data::Lazy::detail::CellHandles<Node<T>>::of(Data::Node::Ref<Data::Lazy::detail::Cell<Node<T>>>::adopt(cell)));
  }

 private:
  friend Own;

  F* closure() noexcept {
    // The storage ends the list cell, so the closure ends inside the block.
    static_assert(sizeof(ProducedCell) >= sizeof(Head) + sizeof(Own) + (sizeof(F) > kStorage ? sizeof(F) - kStorage : 0));
    return Own::template closure<F>();
  }
  Lazy<T> head() noexcept {
    return Data::Lazy::detail::CellHandles<T>::of(Data::Node::Ref<Data::Lazy::detail::Cell<T>>::share(static_cast<Head*>(this)));
  }

  void evaluateOwner() {
    // A settled cell is never computed.
    if constexpr (std::is_same_v<F, Settled>) std::terminate();
    else evaluateProduced();
  }
  void evaluateProduced() {
    this->Own::template runClosure<F, Produced<T>>([this](Produced<T>&& r) {
      if (r) {
        this->settleCompanion(std::move(r->first));
        new (&this->Own::value_) Node<T>(Cons<T>{head(), std::move(r->second)});
      } else {
        new (&this->Own::value_) Node<T>();
      }
    });
  }

  // The list cell's last handle is gone: its contents go now, the block
  // when the element's cell has no handle left either.
  void ownerReleased() noexcept {
    auto s = this->Own::state_.load(std::memory_order_relaxed);
    if (s == CellBase::Evaluated)
      std::destroy_at(&this->Own::value_);
    else if (s == CellBase::Failed)
      std::destroy_at(&this->Own::error_);
    else
      closure()->~F();
    this->Own::state_.store(CellBase::Unevaluated, std::memory_order_relaxed);
    this->dropCompanion();
  }

  [[no_unique_address]] Data::Lazy::detail::Bytes<(sizeof(F) > kStorage ? sizeof(F) - kStorage : 0)> more_;
};

// The list whose first cell f() gives (a detail::Produced<T>) when the list is
// first looked into; the element and the list cell share one allocation.
template <class T, class F>
List<T> produced(F f) {
  if constexpr (Data::Lazy::detail::fitsStorage<Node<T>, F>)
    return ProducedCell<T, F>::list(new ProducedCell<T, F>(std::move(f)));
  else
    return detail::produced<T>(Data::Lazy::detail::Boxed<F>{std::make_unique<F>(std::move(f))});
}

// The known element x in front of tail, in one allocation.
template <class T>
List<T> consKnown(T x, List<T> tail) {
  return ProducedCell<T, Settled>::list(new ProducedCell<T, Settled>(std::in_place, std::move(x), std::move(tail)));
}

}  // namespace detail

// The type f(a...) gives, without references and cv-qualifiers.
template <class F, class... A>
using CallResult = std::decay_t<std::invoke_result_t<const F&, const A&...>>;

namespace detail {

template <class F, class... A>
using Result = CallResult<F, A...>;

// Calls visit(cell) on the cells of xs in order while it returns true. Where
// another handle keeps the cells alive the walk only reads them; where this
// walk holds the only handle it releases each cell as it leaves it, so a
// list that nothing else holds is walked in constant space.
template <class T, class Visit>
void walk(List<T> xs, Visit visit) {
  List<T> anchor = std::move(xs);
  // The list from the current position on: the anchor, or the tail of a cell
  // that the anchor keeps alive.
  const List<T>* pos = &anchor;
  for (;;) {
    const Cons<T>* c = pos->cell();
    if (!c || !visit(*c)) return;
    if (!anchor.isUnique()) {
      pos = &c->tail;
    } else if (pos == &anchor) {
      Node<T> cell = std::move(anchor).consume();
      anchor = std::move(cell->tail);
    } else {
      anchor = c->tail;
      pos = &anchor;
    }
  }
}

}  // namespace detail

// The list of a vector's elements, taken from the vector.
template <class T>
List<T> fromVector(std::vector<T>&& v) {
  List<T> out;
  for (auto it = v.rbegin(); it != v.rend(); ++it) out = detail::consKnown(std::move(*it), std::move(out));
  return out;
}

// ---------------------------------------------------------------------------
// Building lists.

// x in front of xs.
template <class T>
List<T> cons(Lazy<T> x, List<T> xs) {
  return Data::List::consList(std::move(x), std::move(xs));
}
template <class T>
List<T> cons(const T& x, List<T> xs) {
  return detail::consKnown(T(x), std::move(xs));
}

template <class T>
List<std::decay_t<T>> singleton(T&& x) {
  using U = std::decay_t<T>;
  return detail::consKnown(U(std::forward<T>(x)), List<U>());
}

// The elements of any input range, in order, copied now.
template <std::ranges::input_range R>
List<std::ranges::range_value_t<R>> fromRange(R&& r) {
  using T = std::ranges::range_value_t<R>;
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, List<T>>) {
    return r;
  } else {
    std::vector<T> v;
    for (auto&& x : r) v.push_back(x);
    return Data::List::fromVector(std::move(v));
  }
}

// The list of the values g() gives until it gives nothing; g is called once
// per cell, in order, when that cell is first read.
template <class G>
auto fromGenerator(G g) {
  using T = typename std::invoke_result_t<G&>::value_type;
  struct Source {
    G g;
  };
  auto source = std::make_shared<Source>(Source{std::move(g)});
  struct Step {
    static List<T> from(std::shared_ptr<Source> s) {
      return detail::produced<T>([s]() -> detail::Produced<T> {
        auto x = s->g();
        if (!x) return std::nullopt;
        return detail::Produced<T>(std::in_place, std::move(*x), from(s));
      });
    }
  };
  return Step::from(std::move(source));
}

// The list that f unfolds from seed s: while f(s) gives (x, s'), x then the
// unfolding of s'.
template <class F, class S>
auto unfoldr(F f, S s) -> List<typename detail::Result<F, S>::value_type::first_type> {
  using T = typename detail::Result<F, S>::value_type::first_type;
  return detail::produced<T>([f = std::move(f), s = std::move(s)]() -> detail::Produced<T> {
    auto r = f(s);
    if (!r) return std::nullopt;
    return detail::Produced<T>(std::in_place, std::move(r->first), tarnik::Data::List::unfoldr(f, std::move(r->second)));
  });
}

// x, f(x), f(f(x)), ...: an endless list whose elements are computed on demand.
template <class F, class T>
List<T> iterate(F f, Lazy<T> x) {
  return Data::List::lazyList<T>([f = std::move(f), x]() mutable -> detail::Node<T> {
    Lazy<T> next = Lazy<T>::delay([f, x] { return T(f(x.force())); });
    return Data::List::consNode(std::move(x), tarnik::Data::List::iterate(std::move(f), std::move(next)));
  });
}
template <class F, class T>
List<T> iterate(F f, const T& x) {
  return tarnik::Data::List::iterate(std::move(f), Lazy<T>(x));
}

// x, x, x, ...: every cell shares the one element.
template <class T>
List<T> repeat(Lazy<T> x) {
  return Data::List::lazyList<T>([x]() -> detail::Node<T> { return Data::List::consNode(x, tarnik::Data::List::repeat(x)); });
}
template <class T>
List<T> repeat(const T& x) {
  return tarnik::Data::List::repeat(Lazy<T>(x));
}

// n copies of x (none for n <= 0).
template <class T>
List<T> replicate(Int n, Lazy<T> x) {
  if (n <= 0) return List<T>();
  return Data::List::lazyList<T>([n, x]() -> detail::Node<T> { return Data::List::consNode(x, tarnik::Data::List::replicate(n - 1, x)); });
}
template <class T>
List<T> replicate(Int n, const T& x) {
  return tarnik::Data::List::replicate(n, Lazy<T>(x));
}

namespace detail {

template <class T>
List<T> cycleFrom(List<T> rest, List<T> whole) {
  return tarnik::Data::List::lazyList<T>([rest = std::move(rest), whole = std::move(whole)]() -> Node<T> {
    const Cons<T>* c = rest.cell();
    if (!c) c = whole.cell();
    return tarnik::Data::List::consNode(c->head, detail::cycleFrom(c->tail, whole));
  });
}

}  // namespace detail

// xs repeated without end; reading it raises when xs is empty.
template <class T>
List<T> cycle(List<T> xs) {
  return Data::List::lazyList<T>([xs]() -> detail::Node<T> {
    const Cons<T>* c = xs.cell();
    if (!c) detail::emptyList("cycle");
    return Data::List::consNode(c->head, detail::cycleFrom(c->tail, xs));
  });
}

// ---------------------------------------------------------------------------
// Taking lists apart.

template <class T>
bool null(const List<T>& xs) {
  return xs.cell() == nullptr;
}

template <class T>
Int length(List<T> xs) {
  Int n = 0;
  detail::walk(std::move(xs), [&n](const Cons<T>&) { return ++n, true; });
  return n;
}

// The first element and the rest, or nothing for the empty list.
template <class T>
std::optional<std::pair<T, List<T>>> uncons(const List<T>& xs) {
  const Cons<T>* c = xs.cell();
  if (!c) return std::nullopt;
  return std::pair<T, List<T>>(c->head.force(), c->tail);
}

template <class T>
const T& head(const List<T>& xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("head");
  return c->head.force();
}

template <class T>
List<T> tail(const List<T>& xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("tail");
  return c->tail;
}

template <class T>
T last(List<T> xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("last");
  Lazy<T> x = c->head;
  detail::walk(c->tail, [&x](const Cons<T>& d) { return x = d.head, true; });
  return x.force();
}

// Every element but the last; reading it raises when xs is empty.
template <class T>
List<T> init(List<T> xs) {
  return Data::List::lazyList<T>([xs]() -> detail::Node<T> {
    const Cons<T>* c = xs.cell();
    if (!c) detail::emptyList("init");
    if (!c->tail.cell()) return std::nullopt;
    return Data::List::consNode(c->head, tarnik::Data::List::init(c->tail));
  });
}

// `!!`: the element at index n, counted from 0.
template <class T>
T opBangBang(List<T> xs, Int n) {
  if (n < 0) detail::negativeIndex();
  std::optional<T> x;
  detail::walk(std::move(xs), [&](const Cons<T>& c) { return n-- == 0 ? (x = c.head.force(), false) : true; });
  if (!x) detail::indexTooLarge();
  return std::move(*x);
}

// `!?`: the element at index n, or nothing when there is none.
template <class T>
std::optional<T> opBangQuery(List<T> xs, Int n) {
  std::optional<T> x;
  if (n < 0) return x;
  detail::walk(std::move(xs), [&](const Cons<T>& c) { return n-- == 0 ? (x = c.head.force(), false) : true; });
  return x;
}

template <class T>
std::vector<T> toVector(List<T> xs) {
  std::vector<T> out;
  detail::walk(std::move(xs), [&out](const Cons<T>& c) { return out.push_back(c.head.force()), true; });
  return out;
}

// ---------------------------------------------------------------------------
// Transforming lists (each lazy).

template <class F, class T>
auto map(F f, List<T> xs) -> List<std::decay_t<std::invoke_result_t<F&, const T&>>> {
  using B = std::decay_t<std::invoke_result_t<F&, const T&>>;
  return Data::List::lazyList<B>([f = std::move(f), xs = std::move(xs)]() mutable -> detail::Node<B> {
    detail::Node<T> c = std::move(xs).consume();
    if (!c) return std::nullopt;
    // A callable that changes its captures (a mutable lambda) is run as one.
    Lazy<B> y = Lazy<B>::delay([f, x = std::move(c->head)]() mutable { return B(f(x.force())); });
    return Data::List::consNode(std::move(y), tarnik::Data::List::map(std::move(f), std::move(c->tail)));
  });
}

// `++`
template <class T>
List<T> opPlusPlus(List<T> xs, List<T> ys) {
  return Data::List::lazyList<T>([xs = std::move(xs), ys = std::move(ys)]() mutable -> detail::Node<T> {
    detail::Node<T> c = std::move(xs).consume();
    if (!c) return std::move(ys).consume();
    return Data::List::consNode(std::move(c->head), tarnik::Data::List::opPlusPlus(std::move(c->tail), std::move(ys)));
  });
}

namespace detail {

// The cell after c's, c let go of before it is computed: a search holds
// nothing it has passed while it looks further.
template <class T>
Node<T> nextCell(Node<T>& c) {
  List<T> rest = std::move(c->tail);
  c = Node<T>();
  return std::move(rest).consume();
}

}  // namespace detail

template <class T>
List<T> concat(List<List<T>> xss) {
  return Data::List::lazyList<T>([xss = std::move(xss)]() mutable -> detail::Node<T> {
    // Past empty lists the search lets go of each cell it leaves.
    for (detail::Node<List<T>> c = std::move(xss).consume(); c; c = detail::nextCell(c)) {
      const List<T>& xs = c->head.force();
      if (const Cons<T>* d = xs.cell())
        return Data::List::consNode(d->head, tarnik::Data::List::opPlusPlus(d->tail, tarnik::Data::List::concat(std::move(c->tail))));
    }
    return std::nullopt;
  });
}

// f applied to every element, the resulting lists joined.
template <class F, class T>
auto concatMap(F f, List<T> xs) {
  return tarnik::Data::List::concat(tarnik::Data::List::map(std::move(f), std::move(xs)));
}

template <class P, class T>
List<T> filter(P p, List<T> xs) {
  return Data::List::lazyList<T>([p = std::move(p), xs = std::move(xs)]() mutable -> detail::Node<T> {
    for (detail::Node<T> c = std::move(xs).consume(); c; c = detail::nextCell(c))
      if (std::as_const(p)(c->head.force()))
        return Data::List::consNode(std::move(c->head), tarnik::Data::List::filter(std::move(p), std::move(c->tail)));
    return std::nullopt;
  });
}

namespace detail {

// A value that several closures share without copying it.
template <class V>
struct Shared final : Data::Node::Counted {
  explicit Shared(V v) : value(std::move(v)) {}
  V value;
};

// The input of a `partition` element by element, with whether each satisfies
// the predicate: computed once, by whichever side reads it first.
template <class T>
struct Sorted {
  struct Entry {
    bool satisfies;
    Lazy<T> element;
    Lazy<Sorted> next;
  };
  std::optional<Entry> entry;  // nothing at the end of the input
};

template <class P, class T>
Lazy<Sorted<T>> sortFrom(Data::Node::Ref<const Shared<P>> p, List<T> xs) {
  return Lazy<Sorted<T>>::delay([p = std::move(p), xs = std::move(xs)]() mutable -> Sorted<T> {
    Node<T> c = std::move(xs).consume();
    if (!c) return Sorted<T>{std::nullopt};
    bool satisfies = p->value(c->head.force());
    return Sorted<T>{typename Sorted<T>::Entry{satisfies, std::move(c->head), detail::sortFrom(std::move(p), std::move(c->tail))}};
  });
}

// What the two sides of a `partition` share: the first element that neither
// has taken yet, and the elements of each side that the other passed on its
// way (kept only while that side may still be read). So reading one side
// holds no cell of the input that it has passed, and none of the other's
// side that the other will not read.
template <class T>
class Partition final : public Data::Node::Counted {
 public:
  explicit Partition(Lazy<Sorted<T>> first) : frontier_(std::move(first)) {}

  // The next element of side `yes` (those that satisfy the predicate) or of
  // the other, or nothing at the end of the input.
  std::optional<Lazy<T>> next(bool yes) {
    for (;;) {
      // Declared before the lock, so that a cell let go of is released after it.
      std::optional<Lazy<Sorted<T>>> here;
      std::unique_lock<std::mutex> hold(m_);
      if (Waiting& mine = waiting_[yes]; mine.first < mine.elements.size()) {
        Lazy<T> x = std::move(mine.elements[mine.first++]);
        // The slots read are dropped once they are half the queue.
        if (2 * mine.first >= mine.elements.size()) {
          mine.elements.erase(mine.elements.begin(), mine.elements.begin() + static_cast<std::ptrdiff_t>(mine.first));
          mine.first = 0;
        }
        return x;
      }
      here = frontier_;
      hold.unlock();
      // The predicate runs with nothing locked: it may read the other side.
      const std::optional<typename Sorted<T>::Entry>& e = here->force().entry;
      if (!e) return std::nullopt;
      hold.lock();
      // Another reader may have passed this element meanwhile.
      if (!frontier_.sameCell(*here)) continue;
      frontier_ = e->next;
      if (e->satisfies == yes) return e->element;
      if (open_[!yes]) waiting_[!yes].elements.push_back(e->element);
    }
  }
  // No cell of side `yes` is left to read.
  void close(bool yes) {
    Waiting dropped;
    std::lock_guard<std::mutex> hold(m_);
    open_[yes] = false;
    std::swap(dropped, waiting_[yes]);
  }

 private:
  // A queue: the elements from `first` on are still to be read.
  struct Waiting {
    std::vector<Lazy<T>> elements;
    std::size_t first = 0;
  };
  std::mutex m_;
  Lazy<Sorted<T>> frontier_;
  Waiting waiting_[2];
  bool open_[2] = {true, true};
};

// One side of a partition; the side closes when its last handle goes.
template <class T>
struct PartitionSide final : Data::Node::Counted {
  PartitionSide(Data::Node::Ref<Partition<T>> s, bool y) : shared(std::move(s)), yes(y) {}
  ~PartitionSide() override { shared->close(yes); }
  Data::Node::Ref<Partition<T>> shared;
  bool yes;
};

template <class T>
List<T> partitionSide(Data::Node::Ref<const PartitionSide<T>> side) {
  return Data::List::lazyList<T>([side = std::move(side)]() mutable -> Node<T> {
    std::optional<Lazy<T>> x = side->shared->next(side->yes);
    if (!x) return std::nullopt;
    return Data::List::consNode(std::move(*x), detail::partitionSide(std::move(side)));
  });
}

}  // namespace detail

// The elements that satisfy p and those that do not, p called once for each
// element, by whichever side reads it first.
template <class P, class T>
std::pair<List<T>, List<T>> partition(P p, List<T> xs) {
  using Side = detail::PartitionSide<T>;
  auto shared = Data::Node::make<detail::Partition<T>>(
      detail::sortFrom(Data::Node::Ref<const detail::Shared<P>>(Data::Node::make<detail::Shared<P>>(std::move(p))), std::move(xs)));
  List<T> yes = detail::partitionSide(Data::Node::Ref<const Side>(Data::Node::make<Side>(shared, true)));
  List<T> no = detail::partitionSide(Data::Node::Ref<const Side>(Data::Node::make<Side>(std::move(shared), false)));
  return {std::move(yes), std::move(no)};
}

// The first n elements (none for n <= 0).
template <class T>
List<T> take(Int n, List<T> xs) {
  if (n <= 0) return List<T>();
  return Data::List::lazyList<T>([n, xs = std::move(xs)]() mutable -> detail::Node<T> {
    detail::Node<T> c = std::move(xs).consume();
    if (!c) return std::nullopt;
    return Data::List::consNode(std::move(c->head), tarnik::Data::List::take(n - 1, std::move(c->tail)));
  });
}

// All but the first n elements.
template <class T>
List<T> drop(Int n, List<T> xs) {
  if (n <= 0) return xs;
  return Data::List::lazyList<T>([n, xs = std::move(xs)]() mutable -> detail::Node<T> {
    List<T> cur = std::move(xs);
    for (Int i = 0; i < n; ++i) {
      detail::Node<T> c = std::move(cur).consume();
      if (!c) return std::nullopt;
      cur = std::move(c->tail);
    }
    return std::move(cur).consume();
  });
}

// Where a reader that waits is to start, moved on by a reader ahead of it
// over the same cells (the prefix of `span` or `splitAt` for their rest):
// while it waits it holds nothing that the one ahead has passed.
template <class P>
class Progress final : public Data::Node::Counted {
 public:
  explicit Progress(P start) : at_(std::move(start)) {}
  // The reader ahead has got to p.
  void passed(P p) {
    std::lock_guard<std::mutex> hold(m_);
    // What is let go of is released after the lock, with p.
    if (!taken_) std::swap(at_, p);
  }
  // Where the waiting reader starts; later passes are not recorded.
  P take() {
    std::lock_guard<std::mutex> hold(m_);
    taken_ = true;
    return std::move(at_);
  }

 private:
  std::mutex m_;
  P at_;
  bool taken_ = false;
};

namespace detail {

// A position in a list and the number of cells before it.
template <class T>
struct Position {
  List<T> at;
  Int passed;
};

template <class T>
List<T> takeAhead(Int n, List<T> xs, Int passed, Data::Node::Ref<Progress<Position<T>>> rest) {
  if (n <= 0) return List<T>();
  return Data::List::lazyList<T>([n, xs = std::move(xs), passed, rest = std::move(rest)]() mutable -> Node<T> {
    Node<T> c = std::move(xs).consume();
    if (!c) return std::nullopt;
    rest->passed(Position<T>{c->tail, passed + 1});
    return Data::List::consNode(std::move(c->head), detail::takeAhead(n - 1, std::move(c->tail), passed + 1, std::move(rest)));
  });
}

}  // namespace detail

// The first n elements and the rest.
template <class T>
std::pair<List<T>, List<T>> splitAt(Int n, List<T> xs) {
  if (n <= 0) return {List<T>(), std::move(xs)};
  auto rest = Data::Node::make<Progress<detail::Position<T>>>(detail::Position<T>{xs, 0});
  List<T> after = Data::List::lazyList<T>([n, rest]() -> detail::Node<T> {
    detail::Position<T> from = rest->take();
    return tarnik::Data::List::drop(n - from.passed, std::move(from.at)).consume();
  });
  return {detail::takeAhead(n, std::move(xs), 0, std::move(rest)), std::move(after)};
}

template <class P, class T>
List<T> takeWhile(P p, List<T> xs) {
  return Data::List::lazyList<T>([p = std::move(p), xs = std::move(xs)]() -> detail::Node<T> {
    const Cons<T>* c = xs.cell();
    if (!c || !p(c->head.force())) return std::nullopt;
    return Data::List::consNode(c->head, tarnik::Data::List::takeWhile(p, c->tail));
  });
}

namespace detail {

// The first cell of xs whose element does not satisfy p, letting go of each
// cell it passes.
template <class P, class T>
Node<T> dropWhileFrom(const P& p, List<T> xs) {
  for (Node<T> c = std::move(xs).consume();; c = detail::nextCell(c))
    if (!c || !p(c->head.force())) return c;
}

}  // namespace detail

template <class P, class T>
List<T> dropWhile(P p, List<T> xs) {
  return Data::List::lazyList<T>([p = std::move(p), xs = std::move(xs)]() mutable -> detail::Node<T> {
    return detail::dropWhileFrom(std::as_const(p), std::move(xs));
  });
}

namespace detail {

template <class P, class T>
List<T> spanAhead(P p, List<T> xs, Data::Node::Ref<Progress<List<T>>> rest) {
  return Data::List::lazyList<T>([p = std::move(p), xs = std::move(xs), rest = std::move(rest)]() mutable -> Node<T> {
    Node<T> c = std::move(xs).consume();
    if (!c || !std::as_const(p)(c->head.force())) return std::nullopt;
    rest->passed(c->tail);
    return Data::List::consNode(std::move(c->head), detail::spanAhead(std::move(p), std::move(c->tail), std::move(rest)));
  });
}

}  // namespace detail

// The longest prefix whose elements satisfy p, and the rest.
template <class P, class T>
std::pair<List<T>, List<T>> span(P p, List<T> xs) {
  auto rest = Data::Node::make<Progress<List<T>>>(xs);
  List<T> after = Data::List::lazyList<T>([p, rest]() -> detail::Node<T> { return detail::dropWhileFrom(p, rest->take()); });
  return {detail::spanAhead(std::move(p), std::move(xs), std::move(rest)), std::move(after)};
}

// The longest prefix whose elements do not satisfy p, and the rest.
template <class P, class T>
std::pair<List<T>, List<T>> break_(P p, List<T> xs) {
  return tarnik::Data::List::span([p](const T& x) { return !p(x); }, std::move(xs));
}

template <class T>
List<T> reverse(List<T> xs) {
  List<T> out;
  detail::walk(std::move(xs), [&out](const Cons<T>& c) { return out = tarnik::Data::List::cons(c.head, std::move(out)), true; });
  return out;
}

// f over the elements at equal positions, up to the shorter list.
template <class F, class A, class B>
auto zipWith(F f, List<A> xs, List<B> ys) -> List<detail::Result<F, A, B>> {
  using C = detail::Result<F, A, B>;
  return Data::List::lazyList<C>([f = std::move(f), xs = std::move(xs), ys = std::move(ys)]() -> detail::Node<C> {
    const Cons<A>* a = xs.cell();
    if (!a) return std::nullopt;
    const Cons<B>* b = ys.cell();
    if (!b) return std::nullopt;
    return Data::List::consNode(Lazy<C>::delay([f, x = a->head, y = b->head] { return C(f(x.force(), y.force())); }),
                            tarnik::Data::List::zipWith(f, a->tail, b->tail));
  });
}

template <class F, class A, class B, class C>
auto zipWith3(F f, List<A> xs, List<B> ys, List<C> zs) -> List<detail::Result<F, A, B, C>> {
  using D = detail::Result<F, A, B, C>;
  return Data::List::lazyList<D>([f = std::move(f), xs = std::move(xs), ys = std::move(ys),
                              zs = std::move(zs)]() -> detail::Node<D> {
    const Cons<A>* a = xs.cell();
    if (!a) return std::nullopt;
    const Cons<B>* b = ys.cell();
    if (!b) return std::nullopt;
    const Cons<C>* c = zs.cell();
    if (!c) return std::nullopt;
    return Data::List::consNode(
        Lazy<D>::delay([f, x = a->head, y = b->head, z = c->head] { return D(f(x.force(), y.force(), z.force())); }),
        tarnik::Data::List::zipWith3(f, a->tail, b->tail, c->tail));
  });
}

template <class A, class B>
List<std::pair<A, B>> zip(List<A> xs, List<B> ys) {
  return tarnik::Data::List::zipWith([](const A& a, const B& b) { return std::pair<A, B>(a, b); }, std::move(xs), std::move(ys));
}

template <class A, class B, class C>
List<std::tuple<A, B, C>> zip3(List<A> xs, List<B> ys, List<C> zs) {
  return tarnik::Data::List::zipWith3([](const A& a, const B& b, const C& c) { return std::tuple<A, B, C>(a, b, c); }, std::move(xs),
                  std::move(ys), std::move(zs));
}

template <class A, class B>
std::pair<List<A>, List<B>> unzip(List<std::pair<A, B>> ps) {
  return {tarnik::Data::List::map([](const std::pair<A, B>& p) { return p.first; }, ps),
          tarnik::Data::List::map([](const std::pair<A, B>& p) { return p.second; }, ps)};
}

// The partial accumulations from the left: z, f(z, x0), f(f(z, x0), x1), ...
template <class F, class B, class T>
List<B> scanl(F f, Lazy<B> z, List<T> xs) {
  return Data::List::lazyList<B>([f = std::move(f), z, xs = std::move(xs)]() -> detail::Node<B> {
    const Cons<T>* c = xs.cell();
    if (!c) return Data::List::consNode(z, List<B>());
    Lazy<B> next = Lazy<B>::delay([f, z, x = c->head] { return B(f(z.force(), x.force())); });
    return Data::List::consNode(z, tarnik::Data::List::scanl(f, std::move(next), c->tail));
  });
}
template <class F, class B, class T>
List<B> scanl(F f, const B& z, List<T> xs) {
  return tarnik::Data::List::scanl(std::move(f), Lazy<B>(z), std::move(xs));
}

template <class F, class T>
List<T> scanl1(F f, List<T> xs) {
  return Data::List::lazyList<T>([f = std::move(f), xs = std::move(xs)]() -> detail::Node<T> {
    const Cons<T>* c = xs.cell();
    if (!c) return std::nullopt;
    return tarnik::Data::List::scanl(f, c->head, c->tail).force();
  });
}

// The partial accumulations from the right, computed now:
// [f(x0, f(x1, ... z)), ..., f(xn, z), z].
template <class F, class B, class T>
List<B> scanr(F f, B z, List<T> xs) {
  std::vector<T> v = tarnik::Data::List::toVector(std::move(xs));
  List<B> out = tarnik::Data::List::singleton(z);
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    z = f(*it, z);
    out = tarnik::Data::List::cons(z, std::move(out));
  }
  return out;
}

// sep between every two elements.
template <class T>
List<T> intersperse(const T& sep, List<T> xs) {
  Lazy<T> s(sep);
  struct Go {
    static List<T> rest(Lazy<T> s, List<T> xs) {  // sep before every element
      return Data::List::lazyList<T>([s, xs]() -> detail::Node<T> {
        const Cons<T>* c = xs.cell();
        if (!c) return std::nullopt;
        return Data::List::consNode(s, Data::List::consList(c->head, rest(s, c->tail)));
      });
    }
  };
  return Data::List::lazyList<T>([s, xs = std::move(xs)]() -> detail::Node<T> {
    const Cons<T>* c = xs.cell();
    if (!c) return std::nullopt;
    return Data::List::consNode(c->head, Go::rest(s, c->tail));
  });
}

// The lists joined with sep between every two.
template <class T>
List<T> intercalate(List<T> sep, List<List<T>> xss) {
  return tarnik::Data::List::concat(tarnik::Data::List::intersperse(sep, std::move(xss)));
}

// Every suffix of xs, longest first, ending with the empty list.
template <class T>
List<List<T>> tails(List<T> xs) {
  return Data::List::lazyList<List<T>>([xs = std::move(xs)]() -> detail::Node<List<T>> {
    const Cons<T>* c = xs.cell();
    if (!c) return Data::List::consNode(Lazy<List<T>>(List<T>()), List<List<T>>());
    return Data::List::consNode(Lazy<List<T>>(xs), tarnik::Data::List::tails(c->tail));
  });
}

// ---------------------------------------------------------------------------
// Reducing lists.

// The lazy right fold: f(x, rest) where rest is the fold of the remaining
// elements, computed only when f demands it, so f can stop early and the list
// may be endless.
template <class F, class B, class T>
B foldr(F f, B z, List<T> xs) {
  const Cons<T>* c = xs.cell();
  if (!c) return z;
  Lazy<B> rest = Lazy<B>::delay([f, z, tail = c->tail] { return tarnik::Data::List::foldr(f, z, tail); });
  return f(c->head.force(), std::move(rest));
}

// The left fold f(...f(f(z, x0), x1)..., xn), as a loop; each accumulator is
// a plain value, so `foldl` evaluates as `foldlPrime` does.
template <class F, class B, class T>
B foldlPrime(F f, B z, List<T> xs) {
  detail::walk(std::move(xs), [&](const Cons<T>& c) { return z = f(std::move(z), c.head.force()), true; });
  return z;
}

template <class F, class B, class T>
B foldl(F f, B z, List<T> xs) {
  return tarnik::Data::List::foldlPrime(std::move(f), std::move(z), std::move(xs));
}

// foldr with the last element as the start; raises for the empty list.
template <class F, class T>
T foldr1(F f, List<T> xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("foldr1");
  struct Go {
    static T from(const F& f, const Cons<T>* c) {
      const Cons<T>* d = c->tail.cell();
      if (!d) return c->head.force();
      return f(c->head.force(), Lazy<T>::delay([f, tail = c->tail] { return from(f, tail.cell()); }));
    }
  };
  return Go::from(f, c);
}

template <class F, class T>
T foldl1(F f, List<T> xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("foldl1");
  return tarnik::Data::List::foldlPrime(std::move(f), c->head.force(), c->tail);
}

template <class T>
T sum(List<T> xs) {
  return tarnik::Data::List::foldlPrime([](T a, const T& b) { return a + b; }, T(0), std::move(xs));
}

template <class T>
T product(List<T> xs) {
  return tarnik::Data::List::foldlPrime([](T a, const T& b) { return a * b; }, T(1), std::move(xs));
}

// The largest element; of equal largest ones, the first.
template <class T>
T maximum(List<T> xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("maximum");
  return tarnik::Data::List::foldlPrime([](T a, const T& b) { return Data::Ord::opGreaterEqual(a, b) ? a : b; }, c->head.force(), c->tail);
}

// The smallest element; of equal smallest ones, the first.
template <class T>
T minimum(List<T> xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("minimum");
  return tarnik::Data::List::foldlPrime([](T a, const T& b) { return Data::Ord::opLessEqual(a, b) ? a : b; }, c->head.force(), c->tail);
}
// Refused: elements without an ordering (the error names the remedy).
template <class T>
  requires(!Data::Ord::IsOrd<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> maximum(List<T> xs);
template <class T>
  requires(!Data::Ord::IsOrd<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> minimum(List<T> xs);

namespace detail {

// Whether a comparison's result says "less than": an `Ordering`, a C++
// ordering or a number.
template <class O>
bool isLess(const O& o) {
  if constexpr (std::is_same_v<O, Data::Ord::Ordering>)
    return o == Data::Ord::LT;
  else
    return o < 0;
}
template <class O>
bool isGreater(const O& o) {
  if constexpr (std::is_same_v<O, Data::Ord::Ordering>)
    return o == Data::Ord::GT;
  else
    return o > 0;
}

}  // namespace detail

// The largest element by cmp (a three-way comparison); of equal ones, the last.
template <class C, class T>
T maximumBy(C cmp, List<T> xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("maximumBy");
  return tarnik::Data::List::foldlPrime([&cmp](T a, const T& b) { return detail::isGreater(cmp(a, b)) ? a : b; }, c->head.force(),
                    c->tail);
}

// The smallest element by cmp; of equal ones, the first.
template <class C, class T>
T minimumBy(C cmp, List<T> xs) {
  const Cons<T>* c = xs.cell();
  if (!c) detail::emptyList("minimumBy");
  return tarnik::Data::List::foldlPrime([&cmp](T a, const T& b) { return detail::isGreater(cmp(a, b)) ? b : a; }, c->head.force(),
                    c->tail);
}

template <class P, class T>
bool any(P p, List<T> xs) {
  bool found = false;
  detail::walk(std::move(xs), [&](const Cons<T>& c) { return !(found = p(c.head.force())); });
  return found;
}

template <class P, class T>
bool all(P p, List<T> xs) {
  bool holds = true;
  detail::walk(std::move(xs), [&](const Cons<T>& c) { return holds = p(c.head.force()); });
  return holds;
}

inline bool and_(List<bool> xs) {
  return all([](bool b) { return b; }, std::move(xs));
}

inline bool or_(List<bool> xs) {
  return any([](bool b) { return b; }, std::move(xs));
}

// Whether x equals an element (x the left operand of ==).
template <class T>
bool elem(const T& x, List<T> xs) {
  return tarnik::Data::List::any([&x](const T& y) { return Data::Eq::opEqualEqual(x, y); }, std::move(xs));
}

template <class T>
bool notElem(const T& x, List<T> xs) {
  return !tarnik::Data::List::elem(x, std::move(xs));
}
// Refused: elements without an equality (the error names the remedy).
template <class T>
  requires(!Data::Eq::IsEq<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> elem(const T& x, List<T> xs);
template <class T>
  requires(!Data::Eq::IsEq<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> notElem(const T& x, List<T> xs);

// The first element that satisfies p.
template <class P, class T>
std::optional<T> find(P p, List<T> xs) {
  std::optional<T> x;
  detail::walk(std::move(xs), [&](const Cons<T>& c) { return p(c.head.force()) ? (x = c.head.force(), false) : true; });
  return x;
}

template <class P, class T>
std::optional<Int> findIndex(P p, List<T> xs) {
  Int i = 0;
  std::optional<Int> at;
  detail::walk(std::move(xs), [&](const Cons<T>& c) { return p(c.head.force()) ? (at = i, false) : (++i, true); });
  return at;
}

template <class T>
std::optional<Int> elemIndex(const T& x, List<T> xs) {
  return tarnik::Data::List::findIndex([&x](const T& y) { return Data::Eq::opEqualEqual(x, y); }, std::move(xs));
}

// The value paired with the first key equal to k.
template <class K, class V>
std::optional<V> lookup(const K& k, List<std::pair<K, V>> ps) {
  std::optional<V> v;
  detail::walk(std::move(ps), [&](const Cons<std::pair<K, V>>& c) {
    const auto& p = c.head.force();
    return Data::Eq::opEqualEqual(k, p.first) ? (v = p.second, false) : true;
  });
  return v;
}
// Refused: elements or keys without an equality (the error names the remedy).
template <class T>
  requires(!Data::Eq::IsEq<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> elemIndex(const T& x, List<T> xs);
template <class K, class V>
  requires(!Data::Eq::IsEq<K>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<K> lookup(const K& k, List<std::pair<K, V>> ps);

template <class T>
bool isPrefixOf(List<T> xs, List<T> ys) {
  for (;;) {
    const Cons<T>* a = xs.cell();
    if (!a) return true;
    const Cons<T>* b = ys.cell();
    if (!b || !Data::Eq::opEqualEqual(a->head.force(), b->head.force())) return false;
    xs = a->tail;
    ys = b->tail;
  }
}

template <class T>
bool isSuffixOf(List<T> xs, List<T> ys) {
  Int nx = tarnik::Data::List::length(xs), ny = tarnik::Data::List::length(ys);
  return nx <= ny && tarnik::Data::List::isPrefixOf(std::move(xs), tarnik::Data::List::drop(ny - nx, std::move(ys)));
}

// ys without the prefix xs, or nothing when xs is not a prefix of ys.
template <class T>
std::optional<List<T>> stripPrefix(List<T> xs, List<T> ys) {
  for (;;) {
    const Cons<T>* a = xs.cell();
    if (!a) return ys;
    const Cons<T>* b = ys.cell();
    if (!b || !Data::Eq::opEqualEqual(a->head.force(), b->head.force())) return std::nullopt;
    xs = a->tail;
    ys = b->tail;
  }
}

// A stable sort by cmp (a three-way comparison), computed when read.
template <class C, class T>
List<T> sortBy(C cmp, List<T> xs) {
  return List<T>::delay([cmp = std::move(cmp), xs = std::move(xs)] {
    std::vector<T> v = tarnik::Data::List::toVector(xs);
    std::stable_sort(v.begin(), v.end(), [&cmp](const T& a, const T& b) { return detail::isLess(cmp(a, b)); });
    return Data::List::fromVector(std::move(v));
  });
}

template <class T>
List<T> sort(List<T> xs) {
  return tarnik::Data::List::sortBy([](const T& a, const T& b) { return Data::Ord::compare(a, b); }, std::move(xs));
}
// Refused: elements without an ordering (the error names the remedy).
template <class T>
  requires(!Data::Ord::IsOrd<T>)
Data::Eq::refusal::describe_T_with_describe_and_include_Data_Derive_hpp<T> sort(List<T> xs);

// Element-wise equality and lexicographic order.
template <class T>
  requires Data::Eq::IsEq<T>
bool operator==(const List<T>& xs, const List<T>& ys) {
  List<T> a = xs, b = ys;
  for (;;) {
    if (a.sameCell(b)) return true;
    const Cons<T>* c = a.cell();
    const Cons<T>* d = b.cell();
    if (!c || !d) return !c && !d;
    if (!Data::Eq::opEqualEqual(c->head.force(), d->head.force())) return false;
    a = c->tail;
    b = d->tail;
  }
}

template <class T>
  requires Data::Ord::IsOrd<T>
std::weak_ordering operator<=>(const List<T>& xs, const List<T>& ys) {
  List<T> a = xs, b = ys;
  for (;;) {
    const Cons<T>* c = a.cell();
    const Cons<T>* d = b.cell();
    if (!c) return d ? std::weak_ordering::less : std::weak_ordering::equivalent;
    if (!d) return std::weak_ordering::greater;
    Data::Ord::Ordering o = Data::Ord::compare(c->head.force(), d->head.force());
    if (o != Data::Ord::EQ) return Data::Ord::toWeakOrdering(o);
    a = c->tail;
    b = d->tail;
  }
}

// ---------------------------------------------------------------------------
// The list type constructor: functor, applicative, alternative, monad.

template <>
class List<Data::Functor::Hole> {
 public:
  template <class A>
  using apply = List<A>;
  static constexpr bool direct = false;

  template <class A>
  static List<std::decay_t<A>> pure(A&& a) {
    return ::tarnik::Data::List::singleton(std::forward<A>(a));
  }
  // k runs once per element of m, when that part of the result is read.
  template <class A, class K>
  static auto bind(List<A> m, K k) {
    return tarnik::Data::List::concatMap(std::move(k), std::move(m));
  }
};

}  // namespace Data::List

namespace Text::Show {

// A list is written in its element type's list form.
template <class T>
struct Show<Data::List::List<T>> : ShowDefaults<Data::List::List<T>> {
  static void showsPrec(Int, const Data::List::List<T>& xs, std::string& out)
    requires IsShow<T>
  {
    Show<T>::showList(xs, out);
  }
};

}  // namespace Text::Show

namespace Text::Read {

// A list is read in its element type's list form.
template <class T>
  requires IsRead<T>
struct Read<Data::List::List<T>> : ReadDefaults<Data::List::List<T>> {
  static ReadPrec<Data::List::List<T>> readPrec() {
    return ParserCombinators::ReadPrec::fmap(
        [](std::vector<T> xs) { return Data::List::fromVector(std::move(xs)); }, Read<T>::readListPrec());
  }
};

}  // namespace Text::Read

// A list hashes as the vector of its elements: the salt threaded through the
// elements, then the length mixed in.
namespace Data::Hashable {

template <class T>
struct Hashable<Data::List::List<T>> : HashableDefaults<Data::List::List<T>> {
  static Int hashWithSalt(Int salt, const Data::List::List<T>& xs)
    requires IsHashable<T>
  {
    Int n = 0;
    for (const T& x : xs) {
      salt = Hashable<T>::hashWithSalt(salt, x);
      ++n;
    }
    return Hashable<Int>::hashWithSalt(salt, n);
  }
};

}  // namespace Data::Hashable

// Deep evaluation walks the cells in a loop, each element evaluated deeply.
namespace Control::DeepSeq {

template <class T>
struct NFData<Data::List::List<T>> {
  static void rnf(const Data::List::List<T>& xs)
    requires IsNFData<T>
  {
    for (const T& x : xs) NFData<T>::rnf(x);
  }
};

}  // namespace Control::DeepSeq

// Lists combine by `++`, lazily; the empty list is neutral.
namespace Data::Semigroup {

template <class T>
struct Semigroup<Data::List::List<T>> : SemigroupDefaults<Data::List::List<T>> {
  static Data::List::List<T> opLessGreater(const Data::List::List<T>& a, const Data::List::List<T>& b) {
    return Data::List::opPlusPlus(a, b);
  }
};

}  // namespace Data::Semigroup

namespace Data::Monoid {

template <class T>
struct Monoid<Data::List::List<T>> : MonoidDefaults<Data::List::List<T>> {
  static Data::List::List<T> mempty() { return {}; }
};

}  // namespace Data::Monoid

namespace Data::Functor {

template <>
struct Functor<Data::List::List<>> : FunctorDefaults<Data::List::List<>> {
  template <class F, class T>
  static auto fmap(F f, Data::List::List<T> xs) {
    return Data::List::map(std::move(f), std::move(xs));
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <>
struct Applicative<Data::List::List<>> : ApplicativeDefaults<Data::List::List<>> {
  template <class A>
  static auto pure(A&& a) {
    return Data::List::singleton(std::forward<A>(a));
  }
  // Every pair, the elements of xs outermost.
  template <class F, class A, class B>
  static auto liftA2(F f, Data::List::List<A> xs, Data::List::List<B> ys) {
    return Data::List::concatMap(
        [f = std::move(f), ys = std::move(ys)](const A& a) {
          return Data::List::map([f, a](const B& b) { return f(a, b); }, ys);
        },
        std::move(xs));
  }
};

template <>
struct Alternative<Data::List::List<>> : AlternativeDefaults<Data::List::List<>> {
  template <class A>
  static Data::List::List<A> empty() {
    return {};
  }
  template <class A>
  static Data::List::List<A> opLessBarGreater(Data::List::List<A> xs, Data::List::List<A> ys) {
    return Data::List::opPlusPlus(std::move(xs), std::move(ys));
  }
};

}  // namespace Control::Applicative

namespace Control::Monad {

template <>
struct MonadFail<Data::List::List<>> {
  template <class A>
  static Data::List::List<A> fail(const std::string&) {
    return {};
  }
};

}  // namespace Control::Monad

}  // namespace tarnik
