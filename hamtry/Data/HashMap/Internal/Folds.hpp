#pragma once
// Folds and list conversion, all in entry order: depth first, children in
// array order (ascending 5-bit slices), bucket records in array order.
//
// A function given to a fold receives a value as the stored cell
// (`const Lazy<V>&`) when it takes one, and the forced value otherwise; a
// lazy right fold's function receives the rest as a `Lazy<B>`, a lazy left
// fold's the accumulator as a `Lazy<B>`.

#include <array>
#include <cstddef>
#include <memory>

#include <Data/HashMap/Internal/Intersection.hpp>
#include <Data/List.hpp>
#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// Walks a map's entries, or its leaf and collision nodes, in entry order; the
// map must outlive it. It runs along a branch's children in place, fetching
// a later child's node ahead of its turn (the leaves lie all over the heap).
template <class K, class V>
class EntryCursor {
  using M = HashMap<K, V>;

 public:
  explicit EntryCursor(const M& m) : range_{&m, &m + 1} {}

  // The next record, or null at the end.
  const L<K, V>* next() {
    if (record_ != recordsEnd_) return record_++;
    while (const M* t = nextNode()) {
      if (t->kind() == Kind::Leaf) return &t->asLeaf().leaf;
      const auto& a = t->asCollision().array;
      record_ = a.begin() + 1;
      recordsEnd_ = a.end();
      return a.begin();
    }
    return nullptr;
  }
  // The next `Leaf` or `Collision` node, or null at the end.
  const M* nextNode() {
    for (;;) {
      while (range_.next == range_.end) {
        if (top_ == 0) return nullptr;
        range_ = stack_[--top_];
      }
      const M* t = range_.next++;
      if (range_.end - range_.next > ahead) __builtin_prefetch(range_.next[ahead].node());
      switch (t->kind()) {
        case Kind::Leaf:
        case Kind::Collision:
          return t;
        case Kind::BitmapIndexed:
        case Kind::Full:
          stack_[top_++] = range_;
          range_ = {t->childData(), t->childData() + t->childCount()};
          break;
        case Kind::Empty:
          break;
      }
    }
  }

 private:
  static constexpr std::ptrdiff_t ahead = 2;
  // The nodes left of one branch (or of the root, a range of one).
  struct Range {
    const M* next;
    const M* end;
  };
  Range range_;
  // The ranges of the branches above, at most 13.
  std::array<Range, 14> stack_;
  int top_ = 0;
  // What is left of the bucket being walked.
  const L<K, V>* record_ = nullptr;
  const L<K, V>* recordsEnd_ = nullptr;
};

namespace detail {
// f's value argument: the cell when f takes it, else the forced value.
template <class F, class V, class... Before>
constexpr bool takesCell = std::is_invocable_v<F&, Before..., const Lazy<V>&>;

template <class K, class V>
struct SharedCursor {
  explicit SharedCursor(HashMap<K, V> m) : map(std::move(m)), cursor(map) {}
  HashMap<K, V> map;
  EntryCursor<K, V> cursor;
};
}  // namespace detail

// f(k1, v1, rest) where rest is the deferred fold of the later entries onto z.
template <class F, class B, class K, class V>
B foldrWithKey(F f, Lazy<B> z, const HashMap<K, V>& m) {
  struct Go {
    static B run(const std::shared_ptr<detail::SharedCursor<K, V>>& st, const F& f, const Lazy<B>& z) {
      const L<K, V>* e = st->cursor.next();
      if (!e) return z.force();
      Lazy<B> rest = Lazy<B>::delay([st, f, z] { return run(st, f, z); });
      if constexpr (std::is_invocable_v<const F&, const K&, const Lazy<V>&, Lazy<B>>)
        return f(e->key, e->value, std::move(rest));
      else
        return f(e->key, e->value.force(), std::move(rest));
    }
  };
  return Go::run(std::make_shared<detail::SharedCursor<K, V>>(m), f, z);
}
template <class F, class B, class K, class V>
  requires(!IsLazy<B>)
B foldrWithKey(F f, B z, const HashMap<K, V>& m) {
  return Internal::foldrWithKey(std::move(f), Lazy<B>(std::move(z)), m);
}
template <class F, class B, class K, class V>
B foldr(F f, Lazy<B> z, const HashMap<K, V>& m) {
  return Internal::foldrWithKey(
      [f](const K&, const Lazy<V>& v, Lazy<B> rest) {
        if constexpr (std::is_invocable_v<const F&, const Lazy<V>&, Lazy<B>>)
          return B(f(v, std::move(rest)));
        else
          return B(f(v.force(), std::move(rest)));
      },
      std::move(z), m);
}
template <class F, class B, class K, class V>
  requires(!IsLazy<B>)
B foldr(F f, B z, const HashMap<K, V>& m) {
  return Internal::foldr(std::move(f), Lazy<B>(std::move(z)), m);
}

// f(... f(f(z, k1, v1), k2, v2) ..., kn, vn): f receives the accumulator
// deferred, so nothing runs before the result is demanded but f on the last
// entry.
template <class F, class B, class K, class V>
B foldlWithKey(F f, Lazy<B> z, const HashMap<K, V>& m) {
  // The deferred accumulators call f after this returns: they share it.
  auto call = [fp = std::make_shared<F>(std::move(f))](Lazy<B> acc, const L<K, V>& e) -> B {
    if constexpr (std::is_invocable_v<const F&, Lazy<B>, const K&, const Lazy<V>&>)
      return (*fp)(std::move(acc), e.key, e.value);
    else
      return (*fp)(std::move(acc), e.key, e.value.force());
  };
  EntryCursor<K, V> c(m);
  const L<K, V>* e = c.next();
  if (!e) return z.force();
  Lazy<B> acc = std::move(z);
  for (const L<K, V>* n = c.next(); n; e = n, n = c.next())
    acc = Lazy<B>::delay([call, acc, r = *e] { return call(acc, r); });
  return call(std::move(acc), *e);
}
template <class F, class B, class K, class V>
  requires(!IsLazy<B>)
B foldlWithKey(F f, B z, const HashMap<K, V>& m) {
  return Internal::foldlWithKey(std::move(f), Lazy<B>(std::move(z)), m);
}
template <class F, class B, class K, class V>
B foldl(F f, Lazy<B> z, const HashMap<K, V>& m) {
  return Internal::foldlWithKey(
      [f](Lazy<B> acc, const K&, const Lazy<V>& v) {
        if constexpr (std::is_invocable_v<const F&, Lazy<B>, const Lazy<V>&>)
          return B(f(std::move(acc), v));
        else
          return B(f(std::move(acc), v.force()));
      },
      std::move(z), m);
}
template <class F, class B, class K, class V>
  requires(!IsLazy<B>)
B foldl(F f, B z, const HashMap<K, V>& m) {
  return Internal::foldl(std::move(f), Lazy<B>(std::move(z)), m);
}

namespace detail {
// visit(record) for each record in entry order.
template <class K, class V, class Visit>
void forEachRecord(const HashMap<K, V>& m, Visit&& visit) {
  EntryCursor<K, V> c(m);
  while (const HashMap<K, V>* t = c.nextNode()) {
    if (t->kind() == Kind::Leaf)
      visit(t->asLeaf().leaf);
    else
      for (const L<K, V>& r : t->asCollision().array) visit(r);
  }
}
}  // namespace detail

// Strict left folds from the first entry.
template <class F, class B, class K, class V>
B foldlWithKeyPrime(F f, B z, const HashMap<K, V>& m) {
  detail::forEachRecord(m, [&](const L<K, V>& e) {
    if constexpr (std::is_invocable_v<F&, B&&, const K&, const Lazy<V>&>)
      z = f(std::move(z), e.key, e.value);
    else
      z = f(std::move(z), e.key, e.value.force());
  });
  return z;
}
template <class F, class B, class K, class V>
B foldlPrime(F f, B z, const HashMap<K, V>& m) {
  detail::forEachRecord(m, [&](const L<K, V>& e) {
    if constexpr (std::is_invocable_v<F&, B&&, const Lazy<V>&>)
      z = f(std::move(z), e.value);
    else
      z = f(std::move(z), e.value.force());
  });
  return z;
}
// Strict right folds from the last entry.
template <class F, class B, class K, class V>
B foldrWithKeyPrime(F f, B z, const HashMap<K, V>& m) {
  std::vector<const L<K, V>*> es;
  EntryCursor<K, V> c(m);
  while (const L<K, V>* e = c.next()) es.push_back(e);
  for (auto it = es.rbegin(); it != es.rend(); ++it) {
    if constexpr (std::is_invocable_v<F&, const K&, const Lazy<V>&, B&&>)
      z = f((*it)->key, (*it)->value, std::move(z));
    else
      z = f((*it)->key, (*it)->value.force(), std::move(z));
  }
  return z;
}
template <class F, class B, class K, class V>
B foldrPrime(F f, B z, const HashMap<K, V>& m) {
  return Internal::foldrWithKeyPrime(
      [&f](const K&, const Lazy<V>& v, B&& acc) -> B {
        if constexpr (std::is_invocable_v<F&, const Lazy<V>&, B&&>)
          return f(v, std::move(acc));
        else
          return f(v.force(), std::move(acc));
      },
      std::move(z), m);
}

// f(k1, v1) <> (f(k2, v2) <> ...): the empty value for an empty map, f of
// the one entry itself for one entry.
template <class F, class K, class V>
auto foldMapWithKey(F f, const HashMap<K, V>& m) {
  auto call = [&f](const L<K, V>& e) {
    if constexpr (std::is_invocable_v<F&, const K&, const Lazy<V>&>)
      return f(e.key, e.value);
    else
      return f(e.key, e.value.force());
  };
  using R = std::decay_t<decltype(call(std::declval<const L<K, V>&>()))>;
  std::vector<R> parts;
  EntryCursor<K, V> c(m);
  while (const L<K, V>* e = c.next()) parts.push_back(call(*e));
  if (parts.empty()) return tarnik::Data::Monoid::Monoid<R>::mempty();
  R acc = std::move(parts.back());
  for (std::size_t i = parts.size() - 1; i-- > 0;)
    acc = tarnik::Data::Semigroup::Semigroup<R>::opLessGreater(std::move(parts[i]), std::move(acc));
  return acc;
}

namespace detail {
// The list of gen(record) over the entries, produced on demand.
template <class T, class K, class V, class G>
tarnik::Data::List::List<T> entryList(const HashMap<K, V>& m, G gen) {
  struct Go {
    static tarnik::Data::List::List<T> from(std::shared_ptr<SharedCursor<K, V>> st, G gen) {
      return tarnik::Data::List::List<T>::delay([st, gen]() -> tarnik::Data::List::List<T> {
        const L<K, V>* e = st->cursor.next();
        if (!e) return tarnik::Data::List::List<T>();
        return tarnik::Data::List::cons(gen(*e), from(st, gen));
      });
    }
  };
  return Go::from(std::make_shared<SharedCursor<K, V>>(m), std::move(gen));
}
}  // namespace detail

// The pairs (key, value); forcing a pair forces its value.
template <class K, class V>
tarnik::Data::List::List<std::pair<K, V>> toList(const HashMap<K, V>& m) {
  return detail::entryList<std::pair<K, V>>(m, [](const L<K, V>& e) {
    return Lazy<std::pair<K, V>>::delay([k = e.key, v = e.value] { return std::pair<K, V>(k, v.force()); });
  });
}
template <class K, class V>
tarnik::Data::List::List<K> keys(const HashMap<K, V>& m) {
  return detail::entryList<K>(m, [](const L<K, V>& e) { return Lazy<K>(e.key); });
}
// The values: the stored cells themselves.
template <class K, class V>
tarnik::Data::List::List<V> elems(const HashMap<K, V>& m) {
  return detail::entryList<V>(m, [](const L<K, V>& e) { return e.value; });
}

// f(k1, g(v1, f(k2, g(v2, ... z)))), lazily.
template <class F, class G, class B, class K, class V>
B bifoldr(F f, G g, Lazy<B> z, const HashMap<K, V>& m) {
  return Internal::foldrWithKey(
      [f, g](const K& k, const Lazy<V>& v, Lazy<B> rest) {
        return B(f(k, Lazy<B>::delay([g, v, rest] { return B(g(v.force(), rest)); })));
      },
      std::move(z), m);
}
// acc := g(f(acc, k), v) from z, lazily.
template <class F, class G, class B, class K, class V>
B bifoldl(F f, G g, Lazy<B> z, const HashMap<K, V>& m) {
  return Internal::foldlWithKey(
      [f, g](Lazy<B> acc, const K& k, const Lazy<V>& v) {
        return B(g(Lazy<B>::delay([f, acc, k] { return B(f(acc, k)); }), v.force()));
      },
      std::move(z), m);
}
// (f(k1) <> g(v1)) <> ((f(k2) <> g(v2)) <> ...).
template <class F, class G, class K, class V>
auto bifoldMap(F f, G g, const HashMap<K, V>& m) {
  return Internal::foldMapWithKey(
      [&](const K& k, const Lazy<V>& v) {
        auto a = f(k);
        return tarnik::Data::Semigroup::Semigroup<decltype(a)>::opLessGreater(std::move(a), g(v.force()));
      },
      m);
}

}  // namespace Data::HashMap::Internal

}  // namespace tarnik
