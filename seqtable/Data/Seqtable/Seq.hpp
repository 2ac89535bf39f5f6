#pragma once
// Insertion-ordered hash maps backed by a sequence of slots.
//
// A map keeps a hash trie from key to `Entry` (position, value), a sequence
// of `MaybePair` slots in first-insertion order (a deleted key leaves a
// `NothingPair`, and a position is never given out twice) and the live count.
// Look-ups read the index only. A deletion that would leave more than
// ceil(L/2) of the L slots dead rebuilds the map from its live entries.
//
// Values are `Lazy` cells: storing a value never forces it (only `insert`
// and the difference family force what they store), and the index entry and
// the slot of a key share one cell. The index and the sequence are built at
// once rather than deferred: nothing observable depends on it but when the
// key's equality and hash run.

#include <atomic>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Control/Exception.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor.hpp>
#include <Data/HashMap/Internal.hpp>
#include <Data/HashMap/Internal/Strict.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Sequence.hpp>
#include <Data/Traversable.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Seqtable::Seq {

using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::List::List;
// A key or value given beside a map is taken as the map's own type, which
// the map alone gives.
using Data::HashMap::Internal::Identity;

inline constexpr const char* packageId = "seqtable-0.1.0-3f9c2a7e";

namespace detail {
[[noreturn]] void keyNotFound();
[[noreturn]] void invariantViolated();
// The failure of taking a value out of an absent optional value at the
// given line and columns of the module.
[[noreturn]] void absentKey(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn);
[[noreturn]] void deletedSlotInTraversal();
}  // namespace detail

// A binding of the index: the key's position in the sequence (or its
// sequence number) and its value. Module tells apart the entry types of the
// two map forms, which share their text form and deep evaluation.
template <class V, class Module>
struct EntryOf {
  Int position;
  Lazy<V> value;
};
namespace detail {
struct SeqModule;
}
template <class V>
using Entry = EntryOf<V, detail::SeqModule>;

// One slot: deleted, or a live key with its value.
template <class K, class V>
class MaybePair {
  // A small plain value that is already computed when the slot is made is
  // copied into the slot too, so that a walk reads it without reaching the
  // cell, which lies elsewhere in memory.
  static constexpr bool copies = std::is_trivially_copyable_v<V> && !std::is_empty_v<V> && sizeof(V) <= 16;
  struct NoCopy {};
  using Copy = std::conditional_t<copies, std::optional<V>, NoCopy>;
  struct Live {
    K key;
    Lazy<V> value;
    [[no_unique_address]] Copy copy;
  };

 public:
  static MaybePair NothingPair() { return MaybePair(); }
  static MaybePair JustPair(K k, Lazy<V> v) { return MaybePair(std::in_place, std::move(k), std::move(v)); }

  bool isJust() const noexcept { return slot_.has_value(); }
  const K& key() const { return slot_->key; }
  const Lazy<V>& value() const { return slot_->value; }
  // The value, forced.
  const V& forcedValue() const {
    if constexpr (copies)
      if (slot_->copy) return *slot_->copy;
    return slot_->value.force();
  }

 private:
  MaybePair() = default;
  MaybePair(std::in_place_t, K k, Lazy<V> v) : slot_(Live{std::move(k), std::move(v), Copy{}}) {
    if constexpr (copies)
      if (slot_->value.hasValue()) slot_->copy.emplace(slot_->value.force());
  }
  std::optional<Live> slot_;
};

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
  using Index = Data::HashMap::Internal::HashMap<K, Entry<V>>;
  // grainpack writes no such map: its refusal of one names a Data::Map or a
  // list of the pairs in its place (grainpack is not linked here).
  using noBinaryFormUseDataMap = void;
  using Slots = Data::Sequence::Seq<MaybePair<K, V>>;

  Seqtable() = default;
  Seqtable(Index index, Slots sequence, Int count)
      : index_(std::move(index)), sequence_(std::move(sequence)), count_(count) {}

  const Index& index() const noexcept { return index_; }
  const Slots& sequence() const noexcept { return sequence_; }
  Int count() const noexcept { return count_; }

  Index& index() noexcept { return index_; }
  Slots& sequence() noexcept { return sequence_; }
  Int& count() noexcept { return count_; }

 private:
  Index index_;
  Slots sequence_;
  Int count_ = 0;
};

template <class K>
class Seqtable<K, Data::Functor::Hole> {
 public:
  template <class A>
  using apply = Seqtable<K, A>;
};

namespace detail {
namespace HM = Data::HashMap::Internal;

template <class V>
Lazy<V> cellOf(Lazy<V> v) {
  return v;
}
template <class V>
  requires(!Data::HashMap::Internal::IsLazy<std::decay_t<V>>)
Lazy<std::decay_t<V>> cellOf(V&& v) {
  return Lazy<std::decay_t<V>>(std::forward<V>(v));
}

template <class K, class V>
Lazy<Entry<V>> entry(Int p, Lazy<V> v) {
  return Lazy<Entry<V>>(Entry<V>{p, std::move(v)});
}

// A binding's trie leaf, made before anything is written, and the value
// cell that its entry and its slot share.
template <class K, class V>
struct Binding {
  typename Seqtable<K, V>::Index leaf;
  Lazy<V> cell;
};

// k bound to Entry p v, the entry's cell made in one block with its leaf: a
// look-up reads the entry beside the key.
template <class K, class V>
Binding<K, V> bindingOf(typename HM::Hash h, const K& k, Int p, Lazy<V> v) {
  return {HM::detail::leafWithValue<K, Entry<V>>(h, k, Entry<V>{p, v}), v};
}

// The entry part of a SlotBlock: settled when made. Once its last handle
// goes it drops the entry, and with it the entry's hold on the value part;
// the block stays until that part goes too.
template <class V>
class BlockEntryCell : public Data::Lazy::detail::Cell<Entry<V>> {
  using Base = Data::Lazy::detail::Cell<Entry<V>>;

 protected:
  BlockEntryCell() noexcept : Base(Base::Unevaluated) {}
  void settleEntry(Int p, Lazy<V> v) noexcept {
    new (&this->value_) Entry<V>{p, std::move(v)};
    this->state_.store(Base::Evaluated, std::memory_order_relaxed);
  }

 private:
  void evaluate() noexcept final { std::terminate(); }
  void lastReleased() noexcept final {
    Entry<V> gone(std::move(this->value_));
    this->value_.~Entry<V>();
    this->state_.store(Base::Unevaluated, std::memory_order_relaxed);
  }
};

// A new binding's trie leaf, its index entry and its value cell in one
// block: an insertion of a plain value allocates once, and a look-up finds
// the entry and the value beside the key. Each part keeps its own count:
// the leaf holds the entry, the entry holds the value, and the block goes
// with the value's last handle.
template <class K, class V>
struct SlotBlock final : HM::detail::LeafOfBlock<K, Entry<V>>,
                         BlockEntryCell<V>,
                         Data::Lazy::detail::CompanionCell<V, SlotBlock<K, V>> {
  SlotBlock(HM::Hash h, const K& k, Int p, const V& v)
      : HM::detail::LeafOfBlock<K, Entry<V>>(h, HM::L<K, Entry<V>>{k, Data::Lazy::detail::CellHandles<Entry<V>>::none()}) {
    this->settleCompanion(v);
    using ValuePart = Data::Lazy::detail::Cell<V>;
    using EntryPart = Data::Lazy::detail::Cell<Entry<V>>;
    this->settleEntry(p, Data::Lazy::detail::CellHandles<V>::of(Data::Node::Ref<ValuePart>::adopt(static_cast<ValuePart*>(this))));
    this->leaf.value =
        Data::Lazy::detail::CellHandles<Entry<V>>::of(Data::Node::Ref<EntryPart>::adopt(static_cast<EntryPart*>(this)));
  }
};

// k bound to Entry p (a new cell of v), all in one block.
template <class K, class V>
Binding<K, V> bindingOfValue(typename HM::Hash h, const K& k, Int p, const V& v) {
  using Index = typename Seqtable<K, V>::Index;
  const typename Index::Node* block = new SlotBlock<K, V>(h, k, p, v);
  Index leaf(Data::Node::Ref<const typename Index::Node>::adopt(block));
  Lazy<V> cell = leaf.asLeaf().leaf.value.force().value;
  return {std::move(leaf), std::move(cell)};
}

// Walks the live slots front to back.
template <class K, class V, class F>
void forLive(const Seqtable<K, V>& m, F f) {
  Data::Sequence::forEach(m.sequence(), [&f](const MaybePair<K, V>& s) {
    if (s.isJust()) f(s.key(), s.value());
  });
}

// The live pairs, in slot order, but the one at position `skip`.
template <class K, class V>
std::vector<std::pair<K, Lazy<V>>> livePairs(const Seqtable<K, V>& m, Int skip = -1) {
  std::vector<std::pair<K, Lazy<V>>> out;
  out.reserve(static_cast<std::size_t>(m.count()));
  const auto& s = m.sequence();
  for (auto it = s.begin(); it != s.end(); ++it)
    if (it->isJust() && it.position() != skip) out.emplace_back(it->key(), it->value());
  return out;
}

// The sequence's part of a single-key update, made ready by at(p, slot):
// the slot put at p, at the back where p is the size (the key new), and the
// count it leaves (a slot at the back adds a key, a deleted slot takes one
// away). The only code of the caller's that commit() runs is moves of
// slots, the slot's own into its place last, so a copy of the map that one
// takes holds the whole write. Where slots move without raising and the map
// holds the path alone, the slot goes in place: into another's place (the
// sequence's `placeFor`, whose copies are made now), or, for a new key,
// into a deleted slot that the commit first puts at the back: its move runs
// no code of the caller's, and where the back digit has room no other slot
// moves, so the slot's own move is the only code of the caller's in the
// commit (a copy of the map that it takes then shares the nodes written in
// place); that may raise a failed allocation, before anything has changed.
// Otherwise (a full back digit would move slots into a node for the level
// below) the new sequence is made now by the copying append, the slot's
// move included, and commit() puts it in. The slot is moved from by then.
template <class K, class V>
class SlotWrite {
  using Slot = MaybePair<K, V>;
  using Slots = typename Seqtable<K, V>::Slots;

 public:
  explicit SlotWrite(Seqtable<K, V>& m) noexcept : slots_(&m.sequence()), count_(m.count()) {}

  void at(Int p, Slot& slot) {
    slot_ = &slot;
    Int n = slots_->size();
    count_ += (p == n ? 1 : 0) - (slot.isJust() ? 0 : 1);
    if constexpr (Data::Sequence::Internal::movesSafely<Slot>) {
      auto& t = slots_->tree();
      if (p < n) {
        place_ = Data::Sequence::Internal::placeFor<Slot>(p, t);
        return;
      }
      atTheBack_ = t.isUnique() && t->sf.size() < 4;
      if (atTheBack_) return;
    }
    const Slots& s = *slots_;
    fresh_ = p < n ? Data::Sequence::update(p, std::move(slot), s) : Data::Sequence::opBarGreater(s, std::move(slot));
  }

  Int count() const noexcept { return count_; }
  void commit() {
    if (atTheBack_) {
      auto& t = slots_->tree();
      Data::Sequence::Internal::snocInPlace(t, Slot::NothingPair());
      // In the node the map holds, though a copy that a slot's move took may
      // hold it too: that copy then holds the whole write.
      place_ = &t->sf.at(t->sf.size() - 1);
    }
    if (place_ != nullptr)
      *place_ = std::move(*slot_);
    else
      *slots_ = std::move(fresh_);
  }

 private:
  Slots* slots_;
  Int count_;
  Slot* slot_ = nullptr;
  Slot* place_ = nullptr;
  bool atTheBack_ = false;
  Slots fresh_;
};

// A single-key update of a map handed over, all or none, which every copy
// of the map sees whole or not at all: prepare(alongside) makes the index's
// write ready (hamtry's PendingWrite), and place(put) the sequence's (the
// SlotWrite put), alongside it: after the index's own caller's code
// (hashing, equality, the key's copies) and before the index reads what it
// may write in place, so the copies of slots that the sequence makes (the
// caller's code too, which may copy the map) come before that as well. Then
// the index is written, which cannot raise, then the count and last the
// slots, whose moves are the only code of the caller's left. Where the
// slots' write raises (an allocation, before any code could read the map),
// the index's is taken back. The index's nodes replaced go last, with its
// write: their release may move a key. A sole holder's index path and slots
// are updated in place.
template <class K, class V, class Prepare, class Place>
void writeBoth(Seqtable<K, V>& m, const Prepare& prepare, const Place& place) {
  SlotWrite<K, V> put(m);
  auto write = prepare([&] { place(put); });
  write.commit();
  Int count = std::exchange(m.count(), put.count());
  try {
    put.commit();
  } catch (...) {
    m.count() = count;
    write.undo();
    throw;
  }
}

// k bound at the end, or in place of the slot of the present key, to the
// binding that bind(hash, position) makes, as writeBoth.
template <class K, class V, class Bind>
void placeSlot(const K& k, Seqtable<K, V>& m, Bind bind) {
  auto h = HM::hash(k);
  auto r = HM::lookupRecordCollisionHash(h, k, m.index());
  Int p = r ? r.value->force().position : m.sequence().size();
  Binding<K, V> b = bind(h, p);
  auto slot = MaybePair<K, V>::JustPair(k, std::move(b.cell));
  detail::writeBoth(
      m,
      [&](const auto& alongside) {
        return HM::prepareInsertPrime(h, k, b.leaf.asLeaf().leaf.value, m.index(), &b.leaf, alongside);
      },
      [&](auto& put) { put.at(p, slot); });
}

// k bound to the cell v; neither the value nor the index entry's value is
// forced.
template <class K, class V>
void insertCell(const K& k, Lazy<V> v, Seqtable<K, V>& m) {
  placeSlot(k, m, [&](typename HM::Hash h, Int p) { return bindingOf(h, k, p, v); });
}
// k bound to a new cell of the plain value v.
template <class K, class V>
void insertValue(const K& k, const V& v, Seqtable<K, V>& m) {
  placeSlot(k, m, [&](typename HM::Hash h, Int p) { return bindingOfValue(h, k, p, v); });
}

// insertWith's step: a present key gets the deferred f(new, old) at its
// place, a new key goes last with v unforced. The key's entry is looked up
// in the index as the write will leave it, before anything is written; as
// placeSlot, all or none.
template <class F, class K, class V>
void insertWithCell(const F& f, const K& k, Lazy<V> v, Seqtable<K, V>& m) {
  Int n = m.sequence().size();
  K key(k);
  const Lazy<Entry<V>>* e = nullptr;
  std::optional<MaybePair<K, V>> slot;
  auto combine = [&f](const Lazy<Entry<V>>& neu, const Lazy<Entry<V>>& old) {
    const Entry<V>& o = old.force();
    Lazy<V> x = Lazy<V>::delay([f, nv = neu.force().value, ov = o.value] {
      return V(Lazy<V>(HM::Strict::detail::call2(f, nv, ov)).force());
    });
    return Entry<V>{o.position, std::move(x)};
  };
  detail::writeBoth(
      m,
      [&](const auto& alongside) {
        return HM::Strict::prepareInsertWith(combine, k, entry<K, V>(n, std::move(v)), m.index(), &e, alongside);
      },
      [&](auto& put) {
        if (e == nullptr) absentKey(217, 24, 32);
        const Entry<V>& got = e->force();
        slot.emplace(MaybePair<K, V>::JustPair(std::move(key), got.value));
        put.at(got.position, *slot);
      });
}
}  // namespace detail

template <class K, class V>
Seqtable<K, V> empty() {
  return Seqtable<K, V>();
}

// The pairs in order: each distinct key once, at the place of its first
// occurrence with the value of its last; positions 0 .. count - 1.
template <class K, class V>
Seqtable<K, V> fromList(const std::vector<std::pair<K, Lazy<V>>>& ps) {
  namespace HM = Data::HashMap::Internal;
  using M = Seqtable<K, V>;
  std::vector<std::pair<K, Entry<V>>> numbered;
  std::vector<MaybePair<K, V>> slots;
  numbered.reserve(ps.size());
  slots.reserve(ps.size());
  Int i = 0;
  for (const auto& [k, v] : ps) {
    numbered.emplace_back(k, Entry<V>{i++, v});
    slots.push_back(MaybePair<K, V>::JustPair(k, v));
  }
  typename M::Index m0 = HM::Strict::fromList(numbered);
  Int bound = HM::size(m0);
  if (bound == static_cast<Int>(slots.size()))
    return M(std::move(m0), Data::Sequence::fromList(std::move(slots)), bound);
  // A key repeats: keep each key's first slot, renumbered, with the value
  // of its last occurrence.
  std::vector<MaybePair<K, V>> kept;
  kept.reserve(static_cast<std::size_t>(bound));
  Int n = 0;
  for (const auto& s : slots) {
    if (!s.isJust()) detail::invariantViolated();
    auto h = HM::hash(s.key());
    const Lazy<Entry<V>>* e = HM::lookupRecordCollisionHash(h, s.key(), m0).value;
    if (e == nullptr) detail::absentKey(114, 22, 30);
    const Entry<V>& found = e->force();
    if (found.position == n) {
      kept.push_back(s);
      ++n;
    } else if (found.position > n) {
      Lazy<V> v = found.value;
      m0 = HM::insertPrime(h, s.key(), detail::entry<K, V>(n, v), std::move(m0));
      kept.push_back(MaybePair<K, V>::JustPair(s.key(), std::move(v)));
      ++n;
    }
  }
  return M(std::move(m0), Data::Sequence::fromList(std::move(kept)), n);
}
template <class K, class V>
Seqtable<K, V> fromList(const std::vector<std::pair<K, V>>& ps) {
  std::vector<std::pair<K, Lazy<V>>> cells;
  cells.reserve(ps.size());
  for (const auto& [k, v] : ps) cells.emplace_back(k, Lazy<V>(v));
  return fromList(cells);
}
template <class K, class V>
Seqtable<K, V> fromList(std::initializer_list<std::pair<K, V>> ps) {
  return fromList(std::vector<std::pair<K, V>>(ps));
}

template <class K, class V>
Seqtable<K, std::decay_t<V>> singleton(const K& k, V&& v) {
  auto c = detail::cellOf(std::forward<V>(v));
  using W = typename decltype(c)::value_type;
  return fromList(std::vector<std::pair<K, Lazy<W>>>{{k, std::move(c)}});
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

namespace detail {
// The value an index of either form binds k to, not forced; null when
// absent.
template <class K, class V, class M>
const Lazy<V>* valueIn(const K& k, const Data::HashMap::Internal::HashMap<K, EntryOf<V, M>>& index) {
  const Lazy<EntryOf<V, M>>* e = Data::HashMap::Internal::lookupHash(k, index);
  return e ? &e->force().value : nullptr;
}
}  // namespace detail

// The stored value, not forced.
template <class K, class V>
std::optional<Lazy<V>> lookup(const Identity<K>& k, const Seqtable<K, V>& m) {
  if (const Lazy<V>* v = detail::valueIn(k, m.index())) return *v;
  return std::nullopt;
}
template <class K, class V>
bool member(const Identity<K>& k, const Seqtable<K, V>& m) {
  return Data::HashMap::Internal::lookupHash(k, m.index()) != nullptr;
}
template <class K, class V>
Lazy<V> lookupDefault(Identity<Lazy<V>> d, const Identity<K>& k, const Seqtable<K, V>& m) {
  const Lazy<V>* v = detail::valueIn(k, m.index());
  return v ? *v : d;
}
template <class K, class V>
Lazy<V> lookupDefault(const Identity<V>& d, const Identity<K>& k, const Seqtable<K, V>& m) {
  return lookupDefault(Lazy<V>(d), k, m);
}
// `!`: the stored value; an absent key raises.
template <class K, class V>
Lazy<V> opBang(const Seqtable<K, V>& m, const Identity<K>& k) {
  if (const Lazy<V>* v = detail::valueIn(k, m.index())) return *v;
  detail::keyNotFound();
}

template <class K, class V>
bool null(const Seqtable<K, V>& m) noexcept {
  return m.index().isEmpty();
}
template <class K, class V>
Int size(const Seqtable<K, V>& m) noexcept {
  return m.count();
}

// k bound to v, forced first; a present key keeps its place. A map handed
// over (`m = insert(k, v, std::move(m))`) grows in place where it is the sole
// holder. The hand-over forms take an rvalue reference, not a value, so that
// another argument may still read the map (`insert(k, f(m), std::move(m))`):
// a parameter taken by value may be moved into before that argument is
// computed.
template <class K, class V>
Seqtable<K, V> insert(const Identity<K>& k, const Identity<Lazy<V>>& v, Seqtable<K, V>&& m) {
  v.force();
  detail::insertCell(k, v, m);
  return std::move(m);
}
template <class K, class V>
Seqtable<K, V> insert(const Identity<K>& k, const Identity<Lazy<V>>& v, const Seqtable<K, V>& m) {
  return Data::Seqtable::Seq::insert(k, v, Seqtable<K, V>(m));
}
template <class K, class V>
Seqtable<K, V> insert(const Identity<K>& k, const Identity<V>& v, Seqtable<K, V>&& m) {
  detail::insertValue(k, v, m);
  return std::move(m);
}
template <class K, class V>
Seqtable<K, V> insert(const Identity<K>& k, const Identity<V>& v, const Seqtable<K, V>& m) {
  return Data::Seqtable::Seq::insert(k, v, Seqtable<K, V>(m));
}

namespace detail {
// gen(slot) for the live slots, produced as the list is read.
template <class T, class It, class G>
List<T> slotList(It it, It end, G gen) {
  return List<T>::delay([it, end, gen]() mutable -> List<T> {
    while (it != end && !it->isJust()) ++it;
    if (it == end) return List<T>();
    Lazy<T> x = gen(*it);
    ++it;
    return Data::List::cons(std::move(x), slotList<T>(it, end, gen));
  });
}
// f(k, v) with the value's cell when f takes one, else with the value.
template <class F, class K, class V, class... Rest>
decltype(auto) callSlot(const F& f, const K& k, const Lazy<V>& v, Rest&&... rest) {
  if constexpr (std::is_invocable_v<const F&, const K&, const Lazy<V>&, Rest...>)
    return f(k, v, std::forward<Rest>(rest)...);
  else
    return f(k, v.force(), std::forward<Rest>(rest)...);
}
template <class F, class V, class... Rest>
decltype(auto) callValue(const F& f, const Lazy<V>& v, Rest&&... rest) {
  if constexpr (std::is_invocable_v<const F&, const Lazy<V>&, Rest...>)
    return f(v, std::forward<Rest>(rest)...);
  else
    return f(v.force(), std::forward<Rest>(rest)...);
}
// The same over a live slot, its value read through the slot.
template <class F, class K, class V, class... Rest>
decltype(auto) callOnSlot(const F& f, const MaybePair<K, V>& s, Rest&&... rest) {
  if constexpr (std::is_invocable_v<const F&, const K&, const Lazy<V>&, Rest...>)
    return f(s.key(), s.value(), std::forward<Rest>(rest)...);
  else
    return f(s.key(), s.forcedValue(), std::forward<Rest>(rest)...);
}
template <class F, class K, class V, class... Rest>
decltype(auto) callOnSlotValue(const F& f, const MaybePair<K, V>& s, Rest&&... rest) {
  if constexpr (std::is_invocable_v<const F&, const Lazy<V>&, Rest...>)
    return f(s.value(), std::forward<Rest>(rest)...);
  else
    return f(s.forcedValue(), std::forward<Rest>(rest)...);
}
}  // namespace detail

// The live pairs, produced as the list is read; forcing a pair forces its
// value.
template <class K, class V>
List<std::pair<K, V>> toList(const Seqtable<K, V>& m) {
  const auto& s = m.sequence();
  return detail::slotList<std::pair<K, V>>(s.begin(), s.end(), [](const MaybePair<K, V>& x) {
    return Lazy<std::pair<K, V>>::delay([k = x.key(), v = x.value()] { return std::pair<K, V>(k, v.force()); });
  });
}
template <class K, class V>
List<K> keys(const Seqtable<K, V>& m) {
  const auto& s = m.sequence();
  return detail::slotList<K>(s.begin(), s.end(), [](const MaybePair<K, V>& x) { return Lazy<K>(x.key()); });
}
// The values: the stored cells themselves.
template <class K, class V>
List<V> elems(const Seqtable<K, V>& m) {
  const auto& s = m.sequence();
  return detail::slotList<V>(s.begin(), s.end(), [](const MaybePair<K, V>& x) { return x.value(); });
}

// The map rebuilt from its live entries.
template <class K, class V>
Seqtable<K, V> pack(const Seqtable<K, V>& m) {
  return fromList(detail::livePairs(m));
}

// Without k. A deletion that would leave count <= floor(L/2) (and a
// look-up of an absent key in that state) rebuilds the map instead. A map
// handed over has the slot marked in place where it is the sole holder (`m =
// delete_(k, std::move(m))`); a raise leaves it as it was.
template <class K, class V>
Seqtable<K, V> delete_(const Identity<K>& k, Seqtable<K, V>&& m) {
  namespace HM = Data::HashMap::Internal;
  Int half = m.sequence().size() >> 1;
  auto h = HM::hash(k);
  auto r = HM::lookupRecordCollisionHash(h, k, m.index());
  if (!r) {
    if (half < m.count()) return m;
    return pack(m);
  }
  Int p = r.value->force().position;
  if (half >= m.count()) return fromList(detail::livePairs(m, p));
  auto gone = MaybePair<K, V>::NothingPair();
  detail::writeBoth(
      m, [&](const auto& alongside) { return HM::prepareDeleteKeyExists(r.position, h, k, m.index(), alongside); },
      [&](auto& put) { put.at(p, gone); });
  return m;
}
template <class K, class V>
Seqtable<K, V> delete_(const Identity<K>& k, const Seqtable<K, V>& m) {
  return Data::Seqtable::Seq::delete_(k, Seqtable<K, V>(m));
}

// The entries for which p(k, v) holds, rebuilt.
template <class P, class K, class V>
Seqtable<K, V> filterWithKey(P p, const Seqtable<K, V>& m) {
  std::vector<std::pair<K, Lazy<V>>> kept;
  detail::forLive(m, [&](const K& k, const Lazy<V>& v) {
    if (detail::callSlot(p, k, v)) kept.emplace_back(k, v);
  });
  return fromList(kept);
}
template <class P, class K, class V>
Seqtable<K, V> filter(P p, const Seqtable<K, V>& m) {
  return filterWithKey([&p](const K&, const Lazy<V>& v) { return bool(detail::callValue(p, v)); },
                       m);
}

// ---------------------------------------------------------------------------
// Combination.

// A present key gets the deferred f(v, old) at its place; a new key goes
// last with v unforced.
template <class F, class K, class V>
Seqtable<K, V> insertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, Seqtable<K, V>&& m) {
  detail::insertWithCell(f, k, v, m);
  return m;
}
template <class F, class K, class V>
Seqtable<K, V> insertWith(F f, const Identity<K>& k, const Identity<Lazy<V>>& v, const Seqtable<K, V>& m) {
  return Data::Seqtable::Seq::insertWith(std::move(f), k, v, Seqtable<K, V>(m));
}
template <class F, class K, class V>
Seqtable<K, V> insertWith(F f, const Identity<K>& k, const Identity<V>& v, Seqtable<K, V>&& m) {
  return insertWith(std::move(f), k, Lazy<V>(v), std::move(m));
}
template <class F, class K, class V>
Seqtable<K, V> insertWith(F f, const Identity<K>& k, const Identity<V>& v, const Seqtable<K, V>& m) {
  return Data::Seqtable::Seq::insertWith(std::move(f), k, Lazy<V>(v), Seqtable<K, V>(m));
}

// m2's entries inserted into m1 in m2's order; a shared key keeps m1's
// place and gets f(m1's value, m2's value) and m2's key.
template <class F, class K, class V>
Seqtable<K, V> unionWith(F f, const Seqtable<K, V>& m1, const Seqtable<K, V>& m2) {
  if (m2.count() == 0) return m1;
  Seqtable<K, V> acc = m1;
  // g ends up in the deferred values, so it owns f.
  auto g = [f = std::move(f)](const Lazy<V>& neu, const Lazy<V>& old) {
    return V(Lazy<V>(Data::HashMap::Internal::Strict::detail::call2(f, old, neu)).force());
  };
  detail::forLive(m2, [&](const K& k, const Lazy<V>& v) { detail::insertWithCell(g, k, v, acc); });
  return acc;
}
// Left-biased: a shared key keeps m1's value and place, with m2's key.
template <class K, class V>
Seqtable<K, V> union_(const Seqtable<K, V>& m1, const Seqtable<K, V>& m2) {
  if (m2.count() == 0) return m1;
  Seqtable<K, V> acc = m1;
  auto keep = [](const Lazy<V>&, const Lazy<V>& old) { return old; };
  detail::forLive(m2, [&](const K& k, const Lazy<V>& v) { detail::insertWithCell(keep, k, v, acc); });
  return acc;
}
template <class K, class V>
Seqtable<K, V> unions(const std::vector<Seqtable<K, V>>& ms) {
  Seqtable<K, V> acc;
  auto keep = [](const Lazy<V>&, const Lazy<V>& old) { return old; };
  for (const auto& m : ms)
    detail::forLive(m, [&](const K& k, const Lazy<V>& v) { detail::insertWithCell(keep, k, v, acc); });
  return acc;
}
// Pairs inserted in order with insertWith: x, y, z of one key give f(z, f(y, x)).
template <class F, class K, class V>
Seqtable<K, V> fromListWith(F f, const std::vector<std::pair<K, Lazy<V>>>& ps) {
  Seqtable<K, V> acc;
  for (const auto& [k, v] : ps) detail::insertWithCell(f, k, v, acc);
  return acc;
}
template <class F, class K, class V>
Seqtable<K, V> fromListWith(F f, const std::vector<std::pair<K, V>>& ps) {
  Seqtable<K, V> acc;
  for (const auto& [k, v] : ps) detail::insertWithCell(f, k, Lazy<V>(v), acc);
  return acc;
}

namespace detail {
// m1's entries, in order, kept by keep(k, v, found in m2), inserted into
// the empty map with their value forced.
template <class K, class V, class W, class Step>
auto selectFrom(const Seqtable<K, V>& m1, const Seqtable<K, W>& m2, Step step) {
  using R = std::decay_t<decltype(*step(std::declval<const Lazy<V>&>(), static_cast<const Lazy<W>*>(nullptr)))>;
  Seqtable<K, typename R::value_type> acc;
  forLive(m1, [&](const K& k, const Lazy<V>& v) {
    const Lazy<Entry<W>>* e = Data::HashMap::Internal::lookupHash(k, m2.index());
    std::optional<R> kept = e ? step(v, &e->force().value) : step(v, nullptr);
    if (kept) {
      kept->force();
      insertCell(k, std::move(*kept), acc);
    }
  });
  return acc;
}
}  // namespace detail

namespace detail {
// The step of `difference` (inMap2 false) and `intersection` (true) of both
// map forms: the first map's value v, kept when the key's presence in the
// second map (w, or null) is as asked.
template <bool inMap2>
struct KeepWhen {
  template <class V>
  std::optional<Lazy<V>> operator()(const Lazy<V>& v, const void* w) const {
    if ((w != nullptr) != inMap2) return std::nullopt;
    return v;
  }
};
}  // namespace detail

template <class K, class V, class W>
Seqtable<K, V> difference(const Seqtable<K, V>& m1, const Seqtable<K, W>& m2) {
  return detail::selectFrom(m1, m2, detail::KeepWhen<false>{});
}
template <class K, class V, class W>
Seqtable<K, V> intersection(const Seqtable<K, V>& m1, const Seqtable<K, W>& m2) {
  return detail::selectFrom(m1, m2, detail::KeepWhen<true>{});
}
// f(m1's value, m2's value), computed at once, for the keys of both.
template <class F, class K, class V, class W>
auto intersectionWith(F f, const Seqtable<K, V>& m1, const Seqtable<K, W>& m2) {
  using X = typename Data::HashMap::Internal::detail::Unlazy<
      std::decay_t<decltype(Data::HashMap::Internal::Strict::detail::call2(f, std::declval<const Lazy<V>&>(),
                                                                           std::declval<const Lazy<W>&>()))>>::type;
  return detail::selectFrom(m1, m2, [&f](const Lazy<V>& v, const Lazy<W>* w) -> std::optional<Lazy<X>> {
    if (!w) return std::nullopt;
    return Lazy<X>(Data::HashMap::Internal::Strict::detail::call2(f, v, *w));
  });
}

// ---------------------------------------------------------------------------
// Adjustment, mapping and traversal.

// k's value replaced by the deferred f(v) in the index and the slot alike;
// an absent key changes nothing. A map handed over has its trie path and
// its slot updated in place where it is the sole holder (`m = adjust(f, k,
// std::move(m))`).
template <class F, class K, class V>
Seqtable<K, V> adjust(F f, const Identity<K>& k, Seqtable<K, V>&& m) {
  namespace HM = Data::HashMap::Internal;
  const Lazy<Entry<V>>* e = HM::lookupHash(k, m.index());
  if (e == nullptr) return m;
  Int p = e->force().position;
  Lazy<V> x = Lazy<V>::delay([f, v = e->force().value] { return V(Lazy<V>(HM::detail::callV(f, v)).force()); });
  auto slot = MaybePair<K, V>::JustPair(k, x);
  auto entryOf = [&x](const Lazy<Entry<V>>& en) { return Entry<V>{en.force().position, x}; };
  detail::writeBoth(
      m, [&](const auto& alongside) { return HM::Strict::prepareAdjust(entryOf, k, m.index(), alongside); },
      [&](auto& put) { put.at(p, slot); });
  return m;
}
template <class F, class K, class V>
Seqtable<K, V> adjust(F f, const Identity<K>& k, const Seqtable<K, V>& m) {
  return Data::Seqtable::Seq::adjust(std::move(f), k, Seqtable<K, V>(m));
}

namespace detail {
// The index with each entry's value replaced by mk(k, position, value
// cell), same shape, keys and positions.
template <class V2, class K, class V, class M, class Mk>
Data::HashMap::Internal::HashMap<K, EntryOf<V2, M>> mapIndex(const Data::HashMap::Internal::HashMap<K, EntryOf<V, M>>& index,
                                                            Mk mk) {
  return Data::HashMap::Internal::mapWithKey(
      [mk](const K& k, const Lazy<EntryOf<V, M>>& e) {
        const EntryOf<V, M>& o = e.force();
        return EntryOf<V2, M>{o.position, mk(k, o.position, o.value)};
      },
      index);
}
}  // namespace detail

// Every live value v of key k replaced by the deferred f(k, v), separately
// in the index and in the slots; deleted slots stay deleted.
template <class F, class K, class V>
auto mapWithKey(F f, const Seqtable<K, V>& m) {
  namespace HM = Data::HashMap::Internal;
  using V2 = typename HM::detail::Unlazy<std::decay_t<decltype(HM::detail::callKV(f, std::declval<const K&>(),
                                                                                  std::declval<const Lazy<V>&>()))>>::type;
  auto apply = [f](const K& k, const Lazy<V>& v) {
    return Lazy<V2>::delay([f, k, v] { return V2(Lazy<V2>(HM::detail::callKV(f, k, v)).force()); });
  };
  auto index = detail::mapIndex<V2>(m.index(), [apply](const K& k, Int, const Lazy<V>& v) { return apply(k, v); });
  auto seq = Data::Sequence::map(
      [&apply](const MaybePair<K, V>& s) {
        if (!s.isJust()) return MaybePair<K, V2>::NothingPair();
        return MaybePair<K, V2>::JustPair(s.key(), apply(s.key(), s.value()));
      },
      m.sequence());
  return Seqtable<K, V2>(std::move(index), std::move(seq), m.count());
}
template <class F, class K, class V>
auto map(F f, const Seqtable<K, V>& m) {
  return mapWithKey([f](const K&, const Lazy<V>& v) { return Data::HashMap::Internal::detail::callV(f, v); }, m);
}
// `<$`: every live value is x itself.
template <class X, class K, class V>
Seqtable<K, X> opLessDollar(const X& x, const Seqtable<K, V>& m) {
  Lazy<X> c(x);
  auto index = detail::mapIndex<X>(m.index(), [c](const K&, Int, const Lazy<V>&) { return c; });
  auto seq = Data::Sequence::map(
      [&c](const MaybePair<K, V>& s) {
        if (!s.isJust()) return MaybePair<K, X>::NothingPair();
        return MaybePair<K, X>::JustPair(s.key(), c);
      },
      m.sequence());
  return Seqtable<K, X>(std::move(index), std::move(seq), m.count());
}

// f(k, v) for the live slots in order, in applicative Ap; deleted slots run
// nothing. The new index reads each value from its slot of the new sequence.
template <class Ap, class F, class K, class V>
auto traverseWithKey(F f, const Seqtable<K, V>& m) {
  namespace HM = Data::HashMap::Internal;
  using Action = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>;
  using W = Data::Traversable::ActionResult<Ap, Action>;
  using Slot = MaybePair<K, W>;
  using Ops = Control::Applicative::Applicative<Ap>;
  using Fn = Data::Functor::Functor<Ap>;
  std::vector<MaybePair<K, V>> slots;
  slots.reserve(static_cast<std::size_t>(m.sequence().size()));
  Data::Sequence::forEach(m.sequence(), [&slots](const MaybePair<K, V>& s) { slots.push_back(s); });
  // A monad that runs later calls step then: it owns f.
  auto step = [f = std::move(f)](const MaybePair<K, V>& s) {
    if (!s.isJust()) return Ops::pure(Slot::NothingPair());
    return Fn::fmap([k = s.key()](const W& w) { return Slot::JustPair(k, Lazy<W>(w)); }, f(s.key(), s.value().force()));
  };
  auto rebuilt = Data::Traversable::detail::traverseList<Ap>(step, Data::List::fromVector(std::move(slots)));
  return Fn::fmap(
      [index = m.index(), count = m.count()](const List<Slot>& xs) {
        std::vector<Slot> v;
        for (const Slot& s : xs) v.push_back(s);
        auto seq = Data::Sequence::fromList(std::move(v));
        auto newIndex = detail::mapIndex<W>(index, [seq](const K&, Int p, const Lazy<V>&) {
          return Lazy<W>::delay([seq, p] {
            const Slot& s = seq[p];
            if (!s.isJust()) detail::deletedSlotInTraversal();
            return W(s.value().force());
          });
        });
        return Seqtable<K, W>(std::move(newIndex), std::move(seq), count);
      },
      std::move(rebuilt));
}
template <class Ap, class F, class K, class V>
auto traverse(F f, const Seqtable<K, V>& m) {
  return traverseWithKey<Ap>([f](const K&, const V& v) { return f(v); }, m);
}

// ---------------------------------------------------------------------------
// Folds: the live slots from position 0, deleted slots passed over.

namespace detail {
template <class B, class K, class V, class F>
B foldrFrom(typename Seqtable<K, V>::Slots::const_iterator it, typename Seqtable<K, V>::Slots::const_iterator end,
            const F& f, const Lazy<B>& z) {
  while (it != end && !it->isJust()) ++it;
  if (it == end) return z.force();
  const MaybePair<K, V>& s = *it;
  ++it;
  Lazy<B> rest = Lazy<B>::delay([it, end, f, z] { return foldrFrom<B, K, V, F>(it, end, f, z); });
  return f(s, std::move(rest));
}
}  // namespace detail

// f(k1, x1, f(k2, x2, ... z)), the rest handed to f deferred.
template <class F, class B, class K, class V>
B foldrWithKey(F f, Lazy<B> z, const Seqtable<K, V>& m) {
  const auto& s = m.sequence();
  auto g = [f](const MaybePair<K, V>& slot, Lazy<B> rest) { return B(detail::callOnSlot(f, slot, std::move(rest))); };
  return detail::foldrFrom<B, K, V>(s.begin(), s.end(), g, z);
}
template <class F, class B, class K, class V>
B foldr(F f, Lazy<B> z, const Seqtable<K, V>& m) {
  const auto& s = m.sequence();
  auto g = [f](const MaybePair<K, V>& slot, Lazy<B> rest) { return B(detail::callOnSlotValue(f, slot, std::move(rest))); };
  return detail::foldrFrom<B, K, V>(s.begin(), s.end(), g, z);
}
template <class F, class B, class K, class V>
  requires(!Data::HashMap::Internal::IsLazy<B>)
B foldr(F f, B z, const Seqtable<K, V>& m) {
  return foldr(std::move(f), Lazy<B>(std::move(z)), m);
}
template <class F, class B, class K, class V>
  requires(!Data::HashMap::Internal::IsLazy<B>)
B foldrWithKey(F f, B z, const Seqtable<K, V>& m) {
  return foldrWithKey(std::move(f), Lazy<B>(std::move(z)), m);
}
// acc := f(acc, k, v) from z, in slot order.
template <class F, class B, class K, class V>
B foldlWithKeyPrime(F f, B z, const Seqtable<K, V>& m) {
  B acc = std::move(z);
  Data::Sequence::forEach(m.sequence(), [&](const MaybePair<K, V>& s) {
    if (!s.isJust()) return;
    if constexpr (std::is_invocable_v<F&, B, const K&, const Lazy<V>&>)
      acc = B(f(std::move(acc), s.key(), s.value()));
    else
      acc = B(f(std::move(acc), s.key(), s.forcedValue()));
  });
  return acc;
}
template <class F, class B, class K, class V>
B foldlPrime(F f, B z, const Seqtable<K, V>& m) {
  B acc = std::move(z);
  Data::Sequence::forEach(m.sequence(), [&](const MaybePair<K, V>& s) {
    if (!s.isJust()) return;
    if constexpr (std::is_invocable_v<F&, B, const Lazy<V>&>)
      acc = B(f(std::move(acc), s.value()));
    else
      acc = B(f(std::move(acc), s.forcedValue()));
  });
  return acc;
}

// ---------------------------------------------------------------------------
// Text forms.

namespace detail {
// "fromList [(k,v),...]" over the pairs walk(visit) visits, in parentheses
// above 10; the text form of both map forms.
template <class K, class V, class Walk>
void showPairs(Int d, const Walk& walk, std::string& out) {
  if (d > 10) out += '(';
  out += "fromList [";
  bool first = true;
  walk([&](const K& k, const Lazy<V>& v) {
    if (!first) out += ',';
    first = false;
    out += '(';
    tarnik::Text::Show::Show<K>::showsPrec(0, k, out);
    out += ',';
    tarnik::Text::Show::Show<V>::showsPrec(0, v.force(), out);
    out += ')';
  });
  out += ']';
  if (d > 10) out += ')';
}

// Deep evaluation of an index of either form: each key, then its entry.
template <class K, class V, class M>
void rnfIndex(const Data::HashMap::Internal::HashMap<K, EntryOf<V, M>>& index) {
  Data::HashMap::Internal::liftRnf2([](const K& k) { Control::DeepSeq::rnf(k); },
                                    [](const EntryOf<V, M>& e) { Control::DeepSeq::rnf(e); }, index);
}

// What the functor, foldable and traversable instances of both forms hand
// over to: the map's own module's operation, found through its namespace.
template <class F, class M>
auto mapOf(F f, const M& m) {
  return map(std::move(f), m);
}
template <class B, class M>
auto replaceOf(B b, const M& m) {
  return opLessDollar(std::move(b), m);
}
template <class M>
auto elemsOf(const M& m) {
  return elems(m);
}
template <class F, class B, class M>
B foldrOf(F f, B z, const M& m) {
  return foldr(std::move(f), std::move(z), m);
}
template <class Ap, class F, class M>
auto traverseOf(F f, const M& m) {
  return traverse<Ap>(std::move(f), m);
}
}  // namespace detail

// "fromList [(k,v),...]" over the live pairs, in parentheses above 10.
template <class K, class V>
void showsPrec(Int d, const Seqtable<K, V>& m, std::string& out) {
  detail::showPairs<K, V>(d, [&m](const auto& visit) { detail::forLive(m, visit); }, out);
}

}  // namespace Data::Seqtable::Seq

template <class V, class M>
  requires tarnik::Text::Show::IsShow<V>
struct tarnik::Text::Show::Show<Data::Seqtable::Seq::EntryOf<V, M>> : tarnik::Text::Show::ShowDefaults<Data::Seqtable::Seq::EntryOf<V, M>> {
  static void showsPrec(Data::Int::Int d, const Data::Seqtable::Seq::EntryOf<V, M>& e, std::string& out) {
    if (d > 10) out += '(';
    out += "Entry ";
    tarnik::Text::Show::Show<Data::Int::Int>::showsPrec(11, e.position, out);
    out += ' ';
    tarnik::Text::Show::Show<V>::showsPrec(11, e.value.force(), out);
    if (d > 10) out += ')';
  }
};
template <class K, class V>
  requires tarnik::Text::Show::IsShow<K> && tarnik::Text::Show::IsShow<V>
struct tarnik::Text::Show::Show<Data::Seqtable::Seq::MaybePair<K, V>>
    : tarnik::Text::Show::ShowDefaults<Data::Seqtable::Seq::MaybePair<K, V>> {
  static void showsPrec(Data::Int::Int d, const Data::Seqtable::Seq::MaybePair<K, V>& s, std::string& out) {
    if (!s.isJust()) {
      out += "NothingPair";
      return;
    }
    if (d > 10) out += '(';
    out += "JustPair ";
    tarnik::Text::Show::Show<K>::showsPrec(11, s.key(), out);
    out += ' ';
    tarnik::Text::Show::Show<V>::showsPrec(11, s.value().force(), out);
    if (d > 10) out += ')';
  }
};
template <class K, class V>
  requires tarnik::Text::Show::IsShow<K> && tarnik::Text::Show::IsShow<V>
struct tarnik::Text::Show::Show<Data::Seqtable::Seq::Seqtable<K, V>>
    : tarnik::Text::Show::ShowDefaults<Data::Seqtable::Seq::Seqtable<K, V>> {
  static void showsPrec(Data::Int::Int d, const Data::Seqtable::Seq::Seqtable<K, V>& m, std::string& out) {
    Data::Seqtable::Seq::showsPrec(d, m, out);
  }
};

template <class V, class M>
  requires Control::DeepSeq::IsNFData<V>
struct Control::DeepSeq::NFData<Data::Seqtable::Seq::EntryOf<V, M>> {
  static void rnf(const Data::Seqtable::Seq::EntryOf<V, M>& e) { Control::DeepSeq::rnf(e.value.force()); }
};
template <class K, class V>
  requires Control::DeepSeq::IsNFData<K> && Control::DeepSeq::IsNFData<V>
struct Control::DeepSeq::NFData<Data::Seqtable::Seq::MaybePair<K, V>> {
  static void rnf(const Data::Seqtable::Seq::MaybePair<K, V>& s) {
    if (!s.isJust()) return;
    Control::DeepSeq::rnf(s.key());
    Control::DeepSeq::rnf(s.value().force());
  }
};
// The index (keys, then each entry's value), then every slot.
template <class K, class V>
  requires Control::DeepSeq::IsNFData<K> && Control::DeepSeq::IsNFData<V>
struct Control::DeepSeq::NFData<Data::Seqtable::Seq::Seqtable<K, V>> {
  static void rnf(const Data::Seqtable::Seq::Seqtable<K, V>& m) {
    Data::Seqtable::Seq::detail::rnfIndex(m.index());
    Data::Sequence::forEach(m.sequence(), [](const Data::Seqtable::Seq::MaybePair<K, V>& s) { Control::DeepSeq::rnf(s); });
  }
};

namespace Data::Seqtable::detail {
template <class Tag>
struct Functor : Data::Functor::FunctorDefaults<Tag> {
  template <class F, class M>
  static auto fmap(F f, const M& m) {
    return Seq::detail::mapOf(std::move(f), m);
  }
  template <class B, class M>
  static auto opLessDollar(B b, const M& m) {
    return Seq::detail::replaceOf(std::move(b), m);
  }
};
// Over the values in the map's order; null and length are each form's.
template <class Tag>
struct Foldable : Data::Foldable::FoldableDefaults<Tag> {
  template <class M>
  static auto toList(const M& m) {
    return Seq::detail::elemsOf(m);
  }
  template <class Fn, class B, class M>
  static B foldr(Fn f, B z, const M& m) {
    return Seq::detail::foldrOf(std::move(f), std::move(z), m);
  }
};
template <class Tag>
struct Traversable : Data::Traversable::TraversableDefaults<Tag> {
  template <class Ap, class Fn, class M>
  static auto traverse(Fn f, const M& m) {
    return Seq::detail::traverseOf<Ap>(std::move(f), m);
  }
};
}  // namespace Data::Seqtable::detail

template <class K>
struct Data::Functor::Functor<Data::Seqtable::Seq::Seqtable<K>>
    : Data::Seqtable::detail::Functor<Data::Seqtable::Seq::Seqtable<K>> {};

// Every operation walks the slots.
template <class K>
struct Data::Foldable::Foldable<Data::Seqtable::Seq::Seqtable<K>>
    : Data::Seqtable::detail::Foldable<Data::Seqtable::Seq::Seqtable<K>> {
  template <class V>
  static bool null(const Data::Seqtable::Seq::Seqtable<K, V>& m) {
    for (const auto& s : m.sequence())
      if (s.isJust()) return false;
    return true;
  }
  template <class V>
  static Data::Int::Int length(const Data::Seqtable::Seq::Seqtable<K, V>& m) {
    Data::Int::Int n = 0;
    Data::Seqtable::Seq::detail::forLive(m, [&n](const K&, const auto&) { ++n; });
    return n;
  }
};

template <class K>
struct Data::Traversable::Traversable<Data::Seqtable::Seq::Seqtable<K>>
    : Data::Seqtable::detail::Traversable<Data::Seqtable::Seq::Seqtable<K>> {};

}  // namespace tarnik
