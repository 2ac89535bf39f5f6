/*
 * Evaluates a map's entries in depth, rebuilds its trie as quoted syntax, and plugs the map's own
 * functions into the generic interfaces. Evaluation of a whole map runs through one cursor loop,
 * which thin wrappers supply with a function for keys and one for values. Quoting goes by node
 * kind instead, from a node to its child array or its records. The remaining specialisations hold
 * no state and mostly forward, leaving whatever they don't define to their defaults bases. Union
 * is the combining step, with the default-constructed map as its identity.
 */
#pragma once
// Deep evaluation, code quoting, and the map's functor, foldable,
// traversable, semigroup and monoid implementations.

#include <Control/DeepSeq.hpp>
#include <Data/Foldable.hpp>
#include <Data/HashMap/Internal/Text.hpp>
#include <Data/Traversable.hpp>
#include <Language/Quote.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// Every key and value forced by the given functions, in entry order, the
// key of an entry before its value.
template <class FK, class FV, class K, class V>
void liftRnf2(FK fk, FV fv, const HashMap<K, V>& m) {
  // The cursor signals the end with a null pointer, so an empty map calls neither function.
  EntryCursor<K, V> c(m);
  while (const L<K, V>* e = c.next()) {
    fk(e->key);
    // The deferred value is run first, so fv receives a plain V and decides how much deeper
    // evaluation goes.
    fv(e->value.force());
  }
}
// Keys are evaluated in depth whatever fv does, and V needs no NFData of its own here.
template <class FV, class K, class V>
void liftRnf(FV fv, const HashMap<K, V>& m) {
  Internal::liftRnf2([](const K& k) { Control::DeepSeq::rnf(k); }, std::move(fv), m);
}
template <class K, class V>
void rnf(const HashMap<K, V>& m) {
  Internal::liftRnf2([](const K& k) { Control::DeepSeq::rnf(k); }, [](const V& v) { Control::DeepSeq::rnf(v); }, m);
}

// "Data.HashMap.Internal" names of the node constructors.
Language::Quote::Name constructorName(const char* name);
// The strict application operator of the platform's base facilities.
Language::Quote::Name strictApplyName();

// stimes: 0 gives the empty map, a positive count the map itself.
[[noreturn]] void negativeStimes();

}  // namespace Data::HashMap::Internal

template <class K, class V>
  requires Control::DeepSeq::IsNFData<K> && Control::DeepSeq::IsNFData<V>
struct Control::DeepSeq::NFData<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  // The qualified call matters: a bare rnf would find this static member and recurse without end.
  static void rnf(const tarnik::Data::HashMap::Internal::HashMap<K, V>& m) { tarnik::Data::HashMap::Internal::rnf(m); }
};
// Lets a single entry be evaluated on its own, in the same key-then-value order as the map loop.
template <class K, class V>
  requires Control::DeepSeq::IsNFData<K> && Control::DeepSeq::IsNFData<V>
struct Control::DeepSeq::NFData<tarnik::Data::HashMap::Internal::L<K, V>> {
  static void rnf(const tarnik::Data::HashMap::Internal::L<K, V>& l) {
    Control::DeepSeq::rnf(l.key);
    Control::DeepSeq::rnf(l.value.force());
  }
};

// L applied to the key's code, then $!, then the value's code.
template <class K, class V>
  requires Language::Quote::IsLift<K> && Language::Quote::IsLift<V>
struct Language::Quote::Lift<tarnik::Data::HashMap::Internal::L<K, V>>
    : Language::Quote::LiftDefaults<tarnik::Data::HashMap::Internal::L<K, V>> {
  // Quoting needs the actual value, so a deferred one is run here. The separate statements fix the
  // order, key before value, which nested call arguments would leave open. Key 3 with value 4
  // becomes (L 3) $! 4.
  static Exp lift(const tarnik::Data::HashMap::Internal::L<K, V>& l) {
    Exp con = conE(tarnik::Data::HashMap::Internal::constructorName("L"));
    Exp key = Lift<K>::lift(l.key);
    Exp op = varE(tarnik::Data::HashMap::Internal::strictApplyName());
    Exp value = Lift<V>::lift(l.value.force());
    return infixE(appE(std::move(con), std::move(key)), std::move(op), std::move(value));
  }
};

// The trie node by node: constructors applied to their fields, hashes and
// bitmaps as non-negative integer literals.
template <class K, class V>
  requires Language::Quote::IsLift<K> && Language::Quote::IsLift<V>
struct Language::Quote::Lift<tarnik::Data::HashMap::Internal::HashMap<K, V>>
    : Language::Quote::LiftDefaults<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  using M = tarnik::Data::HashMap::Internal::HashMap<K, V>;
  static Exp lift(const M& m) {
    using tarnik::Data::HashMap::Internal::constructorName;
    // Going through an unsigned type keeps a hash with its top bit set from turning into a
    // negative literal.
    auto word = [](std::uint64_t w) { return litE(IntegerL{tarnik::Data::Integer::Integer(w)}); };
    // The handlers are told apart by position: empty, bitmap-indexed, leaf, full, collision.
    return m.match(
        [&] { return conE(constructorName("Empty")); },
        [&](const auto& n) {
          Exp c = conE(constructorName("BitmapIndexed"));
          Exp b = word(n.bitmap);
          // Constructors take one argument per application, so a two-field node needs two nested
          // ones: the bitmap first, then the children.
          return appE(appE(std::move(c), std::move(b)), Lift<typename M::Children>::lift(n.array));
        },
        [&](const auto& n) {
          Exp c = conE(constructorName("Leaf"));
          Exp h = word(n.hash);
          return appE(appE(std::move(c), std::move(h)), Lift<tarnik::Data::HashMap::Internal::L<K, V>>::lift(n.leaf));
        },
        [&](const auto& n) {
          Exp c = conE(constructorName("Full"));
          // Every slot of a full node is occupied, so there is no bitmap to write.
          return appE(std::move(c), Lift<typename M::Children>::lift(n.array));
        },
        [&](const auto& n) {
          Exp c = conE(constructorName("Collision"));
          Exp h = word(n.hash);
          // The hash is written once because all records of the bucket share it.
          return appE(appE(std::move(c), std::move(h)), Lift<typename M::Records>::lift(n.array));
        });
  }
};

// Only the key type is fixed here; fmap and opLessDollar deduce V themselves, so the value type
// may change while the key type stays.
template <class K>
struct tarnik::Data::Functor::Functor<tarnik::Data::HashMap::Internal::HashMap<K>>
    : tarnik::Data::Functor::FunctorDefaults<tarnik::Data::HashMap::Internal::HashMap<K>> {
  template <class F, class V>
  static auto fmap(F f, const tarnik::Data::HashMap::Internal::HashMap<K, V>& m) {
    return tarnik::Data::HashMap::Internal::map(std::move(f), m);
  }
  template <class B, class V>
  static auto opLessDollar(B b, const tarnik::Data::HashMap::Internal::HashMap<K, V>& m) {
    return tarnik::Data::HashMap::Internal::opLessDollar(std::move(b), m);
  }
};

template <class K>
struct tarnik::Data::Foldable::Foldable<tarnik::Data::HashMap::Internal::HashMap<K>>
    : tarnik::Data::Foldable::FoldableDefaults<tarnik::Data::HashMap::Internal::HashMap<K>> {
  // Folds see values alone: the list holds elements of type V, without their keys.
  template <class V>
  static tarnik::Data::List::List<V> toList(const tarnik::Data::HashMap::Internal::HashMap<K, V>& m) {
    return tarnik::Data::HashMap::Internal::elems(m);
  }
  template <class V>
  static bool null(const tarnik::Data::HashMap::Internal::HashMap<K, V>& m) {
    return m.isEmpty();
  }
  template <class V>
  static tarnik::Data::Int::Int length(const tarnik::Data::HashMap::Internal::HashMap<K, V>& m) {
    return tarnik::Data::HashMap::Internal::size(m);
  }
};

template <class K>
struct tarnik::Data::Traversable::Traversable<tarnik::Data::HashMap::Internal::HashMap<K>>
    : tarnik::Data::Traversable::TraversableDefaults<tarnik::Data::HashMap::Internal::HashMap<K>> {
  // Ap appears in no parameter, so it can't be deduced: the caller names it, and it is passed on
  // explicitly.
  template <class Ap, class Fn, class V>
  static auto traverse(Fn f, const tarnik::Data::HashMap::Internal::HashMap<K, V>& m) {
    return tarnik::Data::HashMap::Internal::traverse<Ap>(std::move(f), m);
  }
};

template <class K, class V>
struct tarnik::Data::Semigroup::Semigroup<tarnik::Data::HashMap::Internal::HashMap<K, V>>
    : tarnik::Data::Semigroup::SemigroupDefaults<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  using M = tarnik::Data::HashMap::Internal::HashMap<K, V>;
  static M opLessGreater(const M& a, const M& b) { return tarnik::Data::HashMap::Internal::union_(a, b); }
  // Right-nested unions, no empty map added.
  template <std::ranges::input_range R>
  static M sconcat(R&& xs) {
    // An input range may allow a single pass, while the loop below runs from the back, so the maps
    // are copied first.
    std::vector<M> ms(std::ranges::begin(xs), std::ranges::end(xs));
    // back() needs at least one element, so an empty range goes to the default.
    if (ms.empty()) return tarnik::Data::Semigroup::SemigroupDefaults<M>::sconcat(ms);
    M acc = ms.back();
    // The test reads i before the decrement, so the body runs from size - 2 down to 0. Three maps
    // give ms[0] with (ms[1] with ms[2]), each earlier map staying the left operand; a single map
    // skips the loop and is returned as it is.
    for (std::size_t i = ms.size() - 1; i-- > 0;) acc = tarnik::Data::HashMap::Internal::union_(ms[i], acc);
    return acc;
  }
  // The union is idempotent: no union is computed.
  template <class N>
  static M stimes(const N& n, const M& m) {
    // This call doesn't return, so n is zero or more below. Counts 1 and 5 both give m.
    if (n < N(0)) tarnik::Data::HashMap::Internal::negativeStimes();
    if (n == N(0)) return M();
    return m;
  }
};
template <class K, class V>
struct tarnik::Data::Monoid::Monoid<tarnik::Data::HashMap::Internal::HashMap<K, V>>
    : tarnik::Data::Monoid::MonoidDefaults<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  // The same value stimes gives for a count of 0.
  static tarnik::Data::HashMap::Internal::HashMap<K, V> mempty() { return {}; }
};

}  // namespace tarnik
