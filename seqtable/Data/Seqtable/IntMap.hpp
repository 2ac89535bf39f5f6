#pragma once
// Insertion-ordered hash maps backed by an integer map of sequence numbers.
//
// A map keeps a hash trie from key to `Entry` (sequence number, value), an
// integer map from sequence number to (key, value) and a counter, the last
// number given out; a new key takes counter + 1. Deletion removes the
// number, so nothing is ever compacted. Numbers start above the least
// 64-bit integer; the operations that build afresh renumber from there.
// Both indexes are built at once rather than deferred; values stay
// deferred cells, shared by the two indexes.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/HashMap/Internal.hpp>
#include <Data/HashMap/Internal/Strict.hpp>
#include <Data/IntMap.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Seqtable/Seq.hpp>
#include <Data/Traversable.hpp>
#include <Data/Typeable.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Seqtable::IntMap {

namespace IM = tarnik::Data::IntMap;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
using Data::Seqtable::Seq::packageId;
using Data::Seqtable::Seq::Identity;

inline constexpr Int minimum = std::numeric_limits<Int>::min();

namespace detail {
[[noreturn]] void keyNotFound();
struct IntMapModule;
}  // namespace detail

// A binding of the key index: the key's sequence number and its value.
template <class V>
using Entry = Data::Seqtable::Seq::EntryOf<V, detail::IntMapModule>;

// The key needs hashing and equality: a key without them is refused where
// the map type is named, the parameter's name saying what to do (Clang's
// first line names the parameters, not the constraint).
template <class describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance, class V = Data::Functor::Hole>
  requires Data::Hashable::IsHashableOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance>
class Seqtable;

template <class describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance, class V>
  requires Data::Hashable::IsHashableOrIncomplete<describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance>
class Seqtable {
  using K = describe_T_with_describe_and_include_Data_Derive_hpp_or_give_it_equality_and_a_Hashable_instance;

 public:
  using tag = Seqtable<K>;
  using arg = V;
  using KeyIndex = Data::HashMap::Internal::HashMap<K, Entry<V>>;
  // grainpack writes no such map: its refusal of one names a Data::Map or a
  // list of the pairs in its place (grainpack is not linked here).
  using noBinaryFormUseDataMap = void;
  using OrderIndex = IM::IntMap<std::pair<K, Lazy<V>>>;

  Seqtable() = default;
  Seqtable(KeyIndex keyIndex, OrderIndex orderIndex, Int counter)
      : keys_(std::move(keyIndex)), order_(std::move(orderIndex)), counter_(counter) {}

  const KeyIndex& keyIndex() const noexcept { return keys_; }
  const OrderIndex& orderIndex() const noexcept { return order_; }
  Int counter() const noexcept { return counter_; }

  KeyIndex& keyIndex() noexcept { return keys_; }
  OrderIndex& orderIndex() noexcept { return order_; }
  Int& counter() noexcept { return counter_; }

 private:
  KeyIndex keys_;
  OrderIndex order_;
  Int counter_ = minimum;
};

template <class K>
class Seqtable<K, Data::Functor::Hole> {
 public:
  template <class A>
  using apply = Seqtable<K, A>;
};

namespace detail {
namespace HM = Data::HashMap::Internal;
using Data::Seqtable::Seq::detail::callSlot;
using Data::Seqtable::Seq::detail::callValue;

// The live pairs in ascending number.
template <class K, class V, class F>
void forEntries(const Seqtable<K, V>& m, F f) {
  for (auto e : m.orderIndex()) {
    const auto& p = e.value.force();
    f(p.first, p.second);
  }
}

template <bool own, class K, class V, class Value>
void place(const K& k, Seqtable<K, V>& m, const Value& valueFor);

// The value place() stores: v, whatever the key held.
template <class V>
auto replacing(const Lazy<V>& v) {
  return [&v](const Entry<V>*) { return v; };
}
// insertWith's: for a present key the deferred f(v, old), shared by both
// indexes.
template <class F, class V>
auto combining(const F& f, const Lazy<V>& v) {
  return [&f, &v](const Entry<V>* e) -> Lazy<V> {
    if (e == nullptr) return v;
    return Lazy<V>::delay([f, v, w = e->value] { return V(Lazy<V>(HM::Strict::detail::call2(f, v, w)).force()); });
  };
}

// A pair for the order index of a map handed over. The order index's
// write comes after the key index has decided what it writes in place, so
// no key's copy or move (which may copy the map) may run there: a key whose
// copies are its bytes goes in inline, any other in a ready cell of its own,
// whose moves and copies move and copy a handle. A key's move that raises
// while the cell is made raises here.
template <class K, class V>
Data::Primitive::Array::Boxed<std::pair<K, Lazy<V>>> orderSlot(std::pair<K, Lazy<V>>&& p) {
  using P = std::pair<K, Lazy<V>>;
  if constexpr (std::is_trivially_copyable_v<K>)
    return Data::Primitive::Array::Boxed<P>(std::move(p));
  else
    return Lazy<P>(std::move(p));
}

// The map built afresh from pairs, numbered from minimum + 1.
template <class K, class V, class R>
Seqtable<K, V> rebuild(const R& pairs) {
  Seqtable<K, V> acc;
  for (const auto& [k, v] : pairs) detail::place<true>(k, acc, detail::replacing(v));
  return acc;
}

// k bound to valueFor(k's entry, null when absent): a present key keeps its
// number, a new one takes counter + 1. At the top of the range the map is
// renumbered first, so the numbers stay distinct and in order. A map handed
// over changes all or none: the key index's write is made ready, then the
// order index is updated (a raise there leaves it as it was), then the write
// is put in, which cannot raise; in both indexes the nodes that nothing else
// holds are updated in place. The order index's update runs none of the
// caller's code (the key copied and the pair moved into its cell before),
// so what the key index read to decide its write still holds when it is put
// in, and no copy of the map sees one index written and not the other. An
// accumulator of the module's own (`own`), which nobody else sees, is
// updated in place throughout, its pairs held in the order index itself.
template <bool own, class K, class V, class Value>
void place(const K& k, Seqtable<K, V>& m, const Value& valueFor) {
  auto h = HM::hash(k);
  auto r = HM::lookupRecordCollisionHash(h, k, m.keyIndex());
  const Entry<V>* e = r ? &r.value->force() : nullptr;
  if (e == nullptr && m.counter() == std::numeric_limits<Int>::max()) {
    std::vector<std::pair<K, Lazy<V>>> ps;
    forEntries(m, [&ps](const K& key, const Lazy<V>& x) { ps.emplace_back(key, x); });
    Seqtable<K, V> fresh = rebuild<K, V>(ps);
    detail::place<true>(k, fresh, valueFor);
    m = std::move(fresh);
    return;
  }
  Int i = e != nullptr ? e->position : m.counter() + 1;
  Lazy<V> v = valueFor(e);
  std::pair<K, Lazy<V>> pair(k, v);
  Lazy<Entry<V>> entry(Entry<V>{i, std::move(v)});
  Int counter = e == nullptr ? i : m.counter();
  if constexpr (own) {
    m.orderIndex() = IM::insert(i, std::move(pair), std::move(m.orderIndex()));
    m.keyIndex() = HM::insertPrime(h, k, entry, std::move(m.keyIndex()));
    m.counter() = counter;
  } else {
    auto slot = detail::orderSlot(std::move(pair));
    auto write = HM::prepareInsertPrime(h, k, entry, m.keyIndex());
    m.orderIndex() = IM::insert(i, std::move(slot), std::move(m.orderIndex()));
    m.counter() = counter;
    write.commit();
  }
}

}  // namespace detail

template <class K, class V>
Seqtable<K, V> empty() {
  return Seqtable<K, V>();
}

// A map handed over (`m = insert(k, v, std::move(m))`) grows in place where
// it is the sole holder, and a raise leaves it as it was; as in Seq, the
// hand-over forms take an rvalue reference, so another argument may still
// read the map.
template <class K, class V>
Seqtable<K, V> insert(const Identity<K>& k, const Identity<Lazy<V>>& v, Seqtable<K, V>&& m) {
  detail::place<false>(k, m, detail::replacing(v));
  return std::move(m);
}
template <class K, class V>
Seqtable<K, V> insert(const Identity<K>& k, const Identity<Lazy<V>>& v, const Seqtable<K, V>& m) {
  return Data::Seqtable::IntMap::insert(k, v, Seqtable<K, V>(m));
}
template <class K, class V>
Seqtable<K, V> insert(const Identity<K>& k, const Identity<V>& v, Seqtable<K, V>&& m) {
  return Data::Seqtable::IntMap::insert(k, Lazy<V>(v), std::move(m));
}
template <class K, class V>
Seqtable<K, V> insert(const Identity<K>& k, const Identity<V>& v, const Seqtable<K, V>& m) {
  return Data::Seqtable::IntMap::insert(k, v, Seqtable<K, V>(m));
}
template <class F, class K, class V>
Seqtable<K, V> insertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, Seqtable<K, V>&& m) {
  detail::place<false>(k, m, detail::combining(f, v));
  return std::move(m);
}
template <class F, class K, class V>
Seqtable<K, V> insertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, const Seqtable<K, V>& m) {
  return Data::Seqtable::IntMap::insertWith(std::move(f), k, v, Seqtable<K, V>(m));
}
template <class F, class K, class V>
Seqtable<K, V> insertWith(F f, const Identity<K>& k, const Identity<V>& v, Seqtable<K, V>&& m) {
  return Data::Seqtable::IntMap::insertWith(std::move(f), k, Lazy<V>(v), std::move(m));
}
template <class F, class K, class V>
Seqtable<K, V> insertWith(F f, const Identity<K>& k, const Identity<V>& v, const Seqtable<K, V>& m) {
  return Data::Seqtable::IntMap::insertWith(std::move(f), k, v, Seqtable<K, V>(m));
}

// Each key once, in the order of its first occurrence, with the value and
// key object of its last.
template <class K, class V>
Seqtable<K, V> fromList(const std::vector<std::pair<K, Lazy<V>>>& ps) {
  return detail::rebuild<K, V>(ps);
}
template <class K, class V>
Seqtable<K, V> fromList(const std::vector<std::pair<K, V>>& ps) {
  Seqtable<K, V> acc;
  for (const auto& [k, v] : ps) detail::place<true>(k, acc, detail::replacing(Lazy<V>(v)));
  return acc;
}
template <class K, class V>
Seqtable<K, V> fromList(std::initializer_list<std::pair<K, V>> ps) {
  return fromList(std::vector<std::pair<K, V>>(ps));
}
template <class K, class V>
Seqtable<K, std::decay_t<V>> singleton(const K& k, V&& v) {
  return insert(k, std::forward<V>(v), Seqtable<K, std::decay_t<V>>());
}
// Refused: a key without hashing (the error names it, or its part at fault,
// and the remedy).
template <class K, class V>
  requires(!Data::Hashable::IsHashable<K>)
typename Data::Hashable::NoHashing<K>::type empty();
template <class K, class V>
  requires(!Data::Hashable::IsHashable<K>)
typename Data::Hashable::NoHashing<K>::type fromList(const std::vector<std::pair<K, V>>& ps);
template <class K, class V>
  requires(!Data::Hashable::IsHashable<K>)
typename Data::Hashable::NoHashing<K>::type fromList(std::initializer_list<std::pair<K, V>> ps);
template <class K, class V>
  requires(!Data::Hashable::IsHashable<K>)
typename Data::Hashable::NoHashing<K>::type singleton(const K& k, V&& v);
// Values x, y, z of one key give f(z, f(y, x)).
template <class F, class K, class V>
Seqtable<K, V> fromListWith(F f, const std::vector<std::pair<K, V>>& ps) {
  Seqtable<K, V> acc;
  for (const auto& [k, v] : ps) detail::place<true>(k, acc, detail::combining(f, Lazy<V>(v)));
  return acc;
}

// Without k; the counter stays. A map handed over has its key index
// updated in place where it is the sole holder (`m = delete_(k,
// std::move(m))`), all or none, as insert.
template <class K, class V>
Seqtable<K, V> delete_(const Identity<K>& k, Seqtable<K, V>&& m) {
  namespace HM = Data::HashMap::Internal;
  auto h = HM::hash(k);
  auto r = HM::lookupRecordCollisionHash(h, k, m.keyIndex());
  if (!r) return m;
  Int i = r.value->force().position;
  auto write = HM::prepareDeleteKeyExists(r.position, h, k, m.keyIndex());
  auto order = IM::delete_(i, m.orderIndex());
  write.commit();
  m.orderIndex() = std::move(order);
  return m;
}
template <class K, class V>
Seqtable<K, V> delete_(const Identity<K>& k, const Seqtable<K, V>& m) {
  return Data::Seqtable::IntMap::delete_(k, Seqtable<K, V>(m));
}

// k's value replaced by the deferred f(v), one cell in both indexes; the
// order index takes the key object given here. A map handed over has its
// key index updated in place where it is the sole holder (`m = adjust(f, k,
// std::move(m))`), all or none, as insert.
template <class F, class K, class V>
Seqtable<K, V> adjust(F f, const Identity<K>& k, Seqtable<K, V>&& m) {
  namespace HM = Data::HashMap::Internal;
  const Lazy<Entry<V>>* e = HM::lookupHash(k, m.keyIndex());
  if (!e) return m;
  Int p = e->force().position;
  Lazy<V> x = Lazy<V>::delay([f, v = e->force().value] { return V(Lazy<V>(HM::detail::callV(f, v)).force()); });
  auto slot = detail::orderSlot(std::pair<K, Lazy<V>>(k, x));
  auto write = HM::Strict::prepareAdjust([&x](const Lazy<Entry<V>>& en) { return Entry<V>{en.force().position, x}; }, k,
                                         m.keyIndex());
  m.orderIndex() = IM::insert(p, std::move(slot), std::move(m.orderIndex()));
  write.commit();
  return m;
}
template <class F, class K, class V>
Seqtable<K, V> adjust(F f, const Identity<K>& k, const Seqtable<K, V>& m) {
  return Data::Seqtable::IntMap::adjust(std::move(f), k, Seqtable<K, V>(m));
}

// The look-ups read the key index only.
template <class K, class V>
std::optional<Lazy<V>> lookup(const Identity<K>& k, const Seqtable<K, V>& m) {
  if (const Lazy<V>* v = Data::Seqtable::Seq::detail::valueIn(k, m.keyIndex())) return *v;
  return std::nullopt;
}
template <class K, class V>
bool member(const Identity<K>& k, const Seqtable<K, V>& m) {
  return Data::HashMap::Internal::lookupHash(k, m.keyIndex()) != nullptr;
}
template <class K, class V>
Lazy<V> lookupDefault(Identity<Lazy<V>> d, const Identity<K>& k, const Seqtable<K, V>& m) {
  const Lazy<V>* v = Data::Seqtable::Seq::detail::valueIn(k, m.keyIndex());
  return v ? *v : d;
}
template <class K, class V>
Lazy<V> lookupDefault(const Identity<V>& d, const Identity<K>& k, const Seqtable<K, V>& m) {
  return lookupDefault(Lazy<V>(d), k, m);
}
template <class K, class V>
Lazy<V> opBang(const Seqtable<K, V>& m, const Identity<K>& k) {
  if (const Lazy<V>* v = Data::Seqtable::Seq::detail::valueIn(k, m.keyIndex())) return *v;
  detail::keyNotFound();
}

template <class K, class V>
bool null(const Seqtable<K, V>& m) noexcept {
  return m.keyIndex().isEmpty();
}
template <class K, class V>
Int size(const Seqtable<K, V>& m) noexcept {
  return m.orderIndex().size();
}

// The pairs in ascending number; forcing a pair forces its value.
template <class K, class V>
List<std::pair<K, V>> toList(const Seqtable<K, V>& m) {
  return Data::List::map([](const std::pair<K, Lazy<V>>& p) { return std::pair<K, V>(p.first, p.second.force()); },
                         IM::elems(m.orderIndex()));
}
template <class K, class V>
List<K> keys(const Seqtable<K, V>& m) {
  return Data::List::map([](const std::pair<K, Lazy<V>>& p) { return p.first; }, IM::elems(m.orderIndex()));
}
template <class K, class V>
List<V> elems(const Seqtable<K, V>& m) {
  return Data::List::map([](const std::pair<K, Lazy<V>>& p) { return p.second.force(); }, IM::elems(m.orderIndex()));
}

// The kept entries, renumbered from minimum + 1.
template <class P, class K, class V>
Seqtable<K, V> filterWithKey(P p, const Seqtable<K, V>& m) {
  std::vector<std::pair<K, Lazy<V>>> kept;
  detail::forEntries(m, [&](const K& k, const Lazy<V>& v) {
    if (detail::callSlot(p, k, v)) kept.emplace_back(k, v);
  });
  return detail::rebuild<K, V>(kept);
}
template <class P, class K, class V>
Seqtable<K, V> filter(P p, const Seqtable<K, V>& m) {
  return filterWithKey([&p](const K&, const Lazy<V>& v) { return bool(detail::callValue(p, v)); }, m);
}

// r's entries inserted into l in r's order: a key in both gets the deferred
// f(l's value, r's value) and r's key object; l itself when r is empty.
template <class F, class K, class V>
Seqtable<K, V> unionWith(F f, const Seqtable<K, V>& l, const Seqtable<K, V>& r) {
  Seqtable<K, V> acc = l;
  // g ends up in the deferred values, so it owns f.
  auto g = [f = std::move(f)](const Lazy<V>& neu, const Lazy<V>& old) {
    return V(Lazy<V>(Data::HashMap::Internal::Strict::detail::call2(f, old, neu)).force());
  };
  detail::forEntries(r, [&](const K& k, const Lazy<V>& v) { detail::place<true>(k, acc, detail::combining(g, v)); });
  return acc;
}
template <class K, class V>
Seqtable<K, V> union_(const Seqtable<K, V>& l, const Seqtable<K, V>& r) {
  Seqtable<K, V> acc = l;
  detail::forEntries(r, [&](const K& k, const Lazy<V>& v) {
    detail::place<true>(k, acc, [&v](const Entry<V>* e) { return e != nullptr ? e->value : v; });
  });
  return acc;
}
template <class K, class V>
Seqtable<K, V> unions(const std::vector<Seqtable<K, V>>& ms) {
  Seqtable<K, V> acc;
  for (const auto& m : ms) acc = union_(acc, m);
  return acc;
}

namespace detail {
// l's entries kept by step(v, r's value or null), renumbered.
template <class K, class V, class W, class Step>
auto selectFrom(const Seqtable<K, V>& l, const Seqtable<K, W>& r, Step step) {
  using R = std::decay_t<decltype(*step(std::declval<const Lazy<V>&>(), static_cast<const Lazy<W>*>(nullptr)))>;
  Seqtable<K, typename R::value_type> acc;
  forEntries(l, [&](const K& k, const Lazy<V>& v) {
    const Lazy<Entry<W>>* e = HM::lookupHash(k, r.keyIndex());
    std::optional<R> kept = e ? step(v, &e->force().value) : step(v, nullptr);
    if (kept) detail::place<true>(k, acc, detail::replacing(*kept));
  });
  return acc;
}
}  // namespace detail

template <class K, class V, class W>
Seqtable<K, V> difference(const Seqtable<K, V>& l, const Seqtable<K, W>& r) {
  return detail::selectFrom(l, r, Data::Seqtable::Seq::detail::KeepWhen<false>{});
}
template <class K, class V, class W>
Seqtable<K, V> intersection(const Seqtable<K, V>& l, const Seqtable<K, W>& r) {
  return detail::selectFrom(l, r, Data::Seqtable::Seq::detail::KeepWhen<true>{});
}
// The deferred f(l's value, r's value) for the keys of both.
template <class F, class K, class V, class W>
auto intersectionWith(F f, const Seqtable<K, V>& l, const Seqtable<K, W>& r) {
  namespace HM = Data::HashMap::Internal;
  using X = typename HM::detail::Unlazy<std::decay_t<decltype(HM::Strict::detail::call2(
      f, std::declval<const Lazy<V>&>(), std::declval<const Lazy<W>&>()))>>::type;
  return detail::selectFrom(l, r, [&f](const Lazy<V>& v, const Lazy<W>* w) -> std::optional<Lazy<X>> {
    if (!w) return std::nullopt;
    return Lazy<X>::delay([f, v, w = *w] { return X(Lazy<X>(HM::Strict::detail::call2(f, v, w)).force()); });
  });
}

// ---------------------------------------------------------------------------
// Mapping, traversal and folds: ascending number, counter unchanged.

// f(k, v) deferred, applied separately for each index.
template <class F, class K, class V>
auto mapWithKey(F f, const Seqtable<K, V>& m) {
  namespace HM = Data::HashMap::Internal;
  using V2 = typename HM::detail::Unlazy<std::decay_t<decltype(HM::detail::callKV(f, std::declval<const K&>(),
                                                                                  std::declval<const Lazy<V>&>()))>>::type;
  auto apply = [f](const K& k, const Lazy<V>& v) {
    return Lazy<V2>::delay([f, k, v] { return V2(Lazy<V2>(HM::detail::callKV(f, k, v)).force()); });
  };
  auto keys = Data::Seqtable::Seq::detail::mapIndex<V2>(m.keyIndex(),
                                                        [apply](const K& k, Int, const Lazy<V>& v) { return apply(k, v); });
  auto order = IM::map([apply](const std::pair<K, Lazy<V>>& p) { return std::pair<K, Lazy<V2>>(p.first, apply(p.first, p.second)); },
                       m.orderIndex());
  return Seqtable<K, V2>(std::move(keys), std::move(order), m.counter());
}
template <class F, class K, class V>
auto map(F f, const Seqtable<K, V>& m) {
  return mapWithKey([f](const K&, const Lazy<V>& v) { return Data::HashMap::Internal::detail::callV(f, v); }, m);
}
template <class X, class K, class V>
Seqtable<K, X> opLessDollar(const X& x, const Seqtable<K, V>& m) {
  return mapWithKey([x](const K&, const Lazy<V>&) { return x; }, m);
}

// f(k, v) in ascending number in applicative Ap; the new key index reads
// each value from the new order index by number.
template <class Ap, class F, class K, class V>
auto traverseWithKey(F f, const Seqtable<K, V>& m) {
  using Action = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>;
  using W = Data::Traversable::ActionResult<Ap, Action>;
  using Fn = Data::Functor::Functor<Ap>;
  // A monad that runs later calls the step then: it owns f.
  auto order = IM::traverseWithKey<Ap>(
      [f = std::move(f)](Int, const std::pair<K, Lazy<V>>& p) {
        return Fn::fmap([k = p.first](const W& w) { return std::pair<K, Lazy<W>>(k, Lazy<W>(w)); },
                        f(p.first, p.second.force()));
      },
      m.orderIndex());
  return Fn::fmap(
      [keys = m.keyIndex(), counter = m.counter()](const IM::IntMap<std::pair<K, Lazy<W>>>& o) {
        auto newKeys = Data::Seqtable::Seq::detail::mapIndex<W>(keys, [o](const K&, Int i, const Lazy<V>&) {
          return Lazy<W>::delay([o, i] { return W(IM::lookup(i, o)->second.force()); });
        });
        return Seqtable<K, W>(std::move(newKeys), o, counter);
      },
      std::move(order));
}
template <class Ap, class F, class K, class V>
auto traverse(F f, const Seqtable<K, V>& m) {
  return traverseWithKey<Ap>([f](const K&, const V& v) { return f(v); }, m);
}

template <class F, class B, class K, class V>
B foldlWithKeyPrime(F f, B z, const Seqtable<K, V>& m) {
  B acc = std::move(z);
  detail::forEntries(m, [&](const K& k, const Lazy<V>& v) { acc = B(f(std::move(acc), k, v.force())); });
  return acc;
}
template <class F, class B, class K, class V>
B foldlPrime(F f, B z, const Seqtable<K, V>& m) {
  B acc = std::move(z);
  detail::forEntries(m, [&](const K&, const Lazy<V>& v) { acc = B(f(std::move(acc), v.force())); });
  return acc;
}
// f(k1, x1, f(k2, x2, ... z)), the rest deferred.
template <class F, class B, class K, class V>
B foldrWithKey(F f, B z, const Seqtable<K, V>& m) {
  return Data::List::foldr(
      [f](const std::pair<K, Lazy<V>>& p, Lazy<B> rest) { return B(f(p.first, p.second.force(), std::move(rest))); },
      std::move(z), IM::elems(m.orderIndex()));
}
template <class F, class B, class K, class V>
B foldr(F f, B z, const Seqtable<K, V>& m) {
  return foldrWithKey([f](const K&, const V& v, Lazy<B> rest) { return B(f(v, std::move(rest))); }, std::move(z), m);
}

// The type-constructor records of the module: the types "Seqtable" and
// "Entry" and, used as types, their variants "'Seqtable" and "'Entry".
inline Data::Typeable::TyCon seqtableTyCon() { return {"Data.Seqtable.IntMap", "Seqtable", packageId}; }
inline Data::Typeable::TyCon entryTyCon() { return {"Data.Seqtable.IntMap", "Entry", packageId}; }
inline Data::Typeable::TyCon promotedSeqtableTyCon() { return {"Data.Seqtable.IntMap", "'Seqtable", packageId}; }
inline Data::Typeable::TyCon promotedEntryTyCon() { return {"Data.Seqtable.IntMap", "'Entry", packageId}; }

}  // namespace Data::Seqtable::IntMap

template <Data::Typeable::IsTypeable K, Data::Typeable::IsTypeable V>
struct Data::Typeable::Typeable<Data::Seqtable::IntMap::Seqtable<K, V>> {
  static TypeRep typeRep() { return applied<K, V>(Data::Seqtable::IntMap::seqtableTyCon()); }
};
template <Data::Typeable::IsTypeable V>
struct Data::Typeable::Typeable<Data::Seqtable::IntMap::Entry<V>> {
  static TypeRep typeRep() { return applied<V>(Data::Seqtable::IntMap::entryTyCon()); }
};

template <class K, class V>
  requires tarnik::Text::Show::IsShow<K> && tarnik::Text::Show::IsShow<V>
struct tarnik::Text::Show::Show<Data::Seqtable::IntMap::Seqtable<K, V>>
    : tarnik::Text::Show::ShowDefaults<Data::Seqtable::IntMap::Seqtable<K, V>> {
  static void showsPrec(Data::Int::Int d, const Data::Seqtable::IntMap::Seqtable<K, V>& m, std::string& out) {
    Data::Seqtable::Seq::detail::showPairs<K, V>(
        d, [&m](const auto& visit) { Data::Seqtable::IntMap::detail::forEntries(m, visit); }, out);
  }
};

// The key index (each key, then its entry's value), then the order index
// (each key, then its value).
template <class K, class V>
  requires Control::DeepSeq::IsNFData<K> && Control::DeepSeq::IsNFData<V>
struct Control::DeepSeq::NFData<Data::Seqtable::IntMap::Seqtable<K, V>> {
  static void rnf(const Data::Seqtable::IntMap::Seqtable<K, V>& m) {
    Data::Seqtable::Seq::detail::rnfIndex(m.keyIndex());
    Data::Seqtable::IntMap::detail::forEntries(m, [](const K& k, const Data::Lazy::Lazy<V>& v) {
      Control::DeepSeq::rnf(k);
      Control::DeepSeq::rnf(v.force());
    });
  }
};

template <class K>
struct Data::Functor::Functor<Data::Seqtable::IntMap::Seqtable<K>>
    : Data::Seqtable::detail::Functor<Data::Seqtable::IntMap::Seqtable<K>> {};

// null and length read the order index only.
template <class K>
struct Data::Foldable::Foldable<Data::Seqtable::IntMap::Seqtable<K>>
    : Data::Seqtable::detail::Foldable<Data::Seqtable::IntMap::Seqtable<K>> {
  template <class V>
  static bool null(const Data::Seqtable::IntMap::Seqtable<K, V>& m) {
    return m.orderIndex().null();
  }
  template <class V>
  static Data::Int::Int length(const Data::Seqtable::IntMap::Seqtable<K, V>& m) {
    Data::Int::Int n = 0;
    for (auto e : m.orderIndex()) {
      (void)e;
      ++n;
    }
    return n;
  }
};

template <class K>
struct Data::Traversable::Traversable<Data::Seqtable::IntMap::Seqtable<K>>
    : Data::Seqtable::detail::Traversable<Data::Seqtable::IntMap::Seqtable<K>> {};

}  // namespace tarnik
