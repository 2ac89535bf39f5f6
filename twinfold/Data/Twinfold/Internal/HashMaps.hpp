/*
 * Aligns two hash maps into one map of These values and fits hash maps to the alignment and zip
 * traits. The core is a recursive merge that starts at shift 0 and descends both tries together,
 * sending a pair of nodes by kind to the equal-hash, different-hash, node-into-branch or
 * branch-with-branch case. Subtrees found on one side go through wrap and keep their shape. Both
 * nodes of a merge must sit at the level the shift names, because the shift picks the hash slice
 * that numbers their children.
 */
#pragma once
// Hash maps: aligned by key.

#include <cstdint>
#include <vector>

#include <Data/Twinfold/Internal/Core.hpp>
#include <Data/HashMap/Internal.hpp>
#include <Data/HashMap/Internal/Strict.hpp>
#include <Data/Functor/WithIndex/Instances.hpp>

namespace tarnik {

namespace Data::Twinfold::Internal {

// ---------------------------------------------------------------------------
// Hash maps: align is one walk over both tries that wraps the values as This
// and That as it goes, so a one-sided subtree is rebuilt once, with the same
// nodes; zips are the value-strict intersections.

namespace Hash = Data::HashMap::Internal;

namespace detail {

// Static helpers for one choice of K, A and B. They hold no state; the level travels down as the
// shift argument.
template <class K, class A, class B>
struct HashAlign {
  using T = These<A, B>;
  using MA = Hash::HashMap<K, A>;
  using MB = Hash::HashMap<K, B>;
  using MR = Hash::HashMap<K, T>;
  using LR = Hash::L<K, T>;

  static Lazy<T> onThis(const Lazy<A>& x) {
    return detail::slotOf<T, Lazy<T>>([](const A& a) { return T(This<A>{a}); }, x);
  }
  static Lazy<T> onThat(const Lazy<B>& y) {
    return detail::slotOf<T, Lazy<T>>([](const B& b) { return T(That<B>{b}); }, y);
  }
  static Lazy<T> onBoth(const Lazy<A>& x, const Lazy<B>& y) {
    return detail::slotOf<T, Lazy<T>>([](const A& a, const B& b) { return T(a, b); }, x, y);
  }

  // A subtree of one side with its values wrapped: the same nodes.
  template <class V, class Wrap>
  static MR wrap(const Hash::HashMap<K, V>& t, const Wrap& w) {
    switch (t.kind()) {
      case Hash::Kind::Leaf: {
        const auto& n = t.asLeaf();
        // The stored hash is reused, so wrapping never hashes a key again.
        return MR::Leaf(n.hash, LR{n.leaf.key, w(n.leaf.value)});
      }
      case Hash::Kind::Collision: {
        const auto& n = t.asCollision();
        return MR::Collision(n.hash, Hash::Array::generate<LR>(n.array.size(), [&](Int i) {
                               return LR{n.array[i].key, w(n.array[i].value)};
                             }));
      }
      case Hash::Kind::BitmapIndexed:
      case Hash::Kind::Full: {
        const Hash::HashMap<K, V>* c = t.childData();
        // Recursion keeps the child order, which is what lets the old bitmap be reused below
        // unchanged.
        auto children = Hash::Array::generate<MR>(t.childCount(), [&](Int i) { return wrap(c[i], w); });
        if (t.kind() == Hash::Kind::Full) return MR::Full(std::move(children));
        return MR::BitmapIndexed(t.bitmap(), std::move(children));
      }
      case Hash::Kind::Empty:
        break;
    }
    return MR();
  }
  static MR left(const MA& t) { return wrap(t, [](const Lazy<A>& x) { return onThis(x); }); }
  static MR right(const MB& t) { return wrap(t, [](const Lazy<B>& y) { return onThat(y); }); }

  template <class V>
  static Hash::Hash hashOf(const Hash::HashMap<K, V>& t) {
    // The argument must be a Leaf or a Collision: whatever is not a Leaf is read as a Collision,
    // so callers test with leafLike first.
    return t.kind() == Hash::Kind::Leaf ? t.asLeaf().hash : t.asCollision().hash;
  }
  static bool leafLike(Hash::Kind k) { return k == Hash::Kind::Leaf || k == Hash::Kind::Collision; }

  // Two nodes of different hashes under the branches down to the first
  // slice where the hashes differ, ordered there by that slice.
  static MR separate(Hash::Shift s, Hash::Hash h1, Hash::Hash h2, MR t1, MR t2) {
    // Keeps the level of the call, since s moves down in the search and must climb back to it. The
    // hashes must differ, or the search would find no slice to stop at.
    Hash::Shift top = s;
    while (Hash::mask(h1, s) == Hash::mask(h2, s)) s += Hash::bitsPerSubkey;
    // Children are stored in ascending bit order, so the smaller mask goes first. With slices 3, 7
    // against 3, 2 the search stops one level down with masks 128 and 4: t2 is stored before t1
    // under bitmap 132.
    Hash::Bitmap m1 = Hash::mask(h1, s), m2 = Hash::mask(h2, s);
    MR node = m1 < m2 ? MR::BitmapIndexed(m1 | m2, Hash::Array::pair(std::move(t1), std::move(t2)))
                      : MR::BitmapIndexed(m1 | m2, Hash::Array::pair(std::move(t2), std::move(t1)));
    // Puts back one single-child branch for each level whose slices were equal. In the example
    // above that is one branch with bitmap 8, for the shared slice 3.
    while (s > top) {
      s -= Hash::bitsPerSubkey;
      node = MR::BitmapIndexed(Hash::mask(h1, s), Hash::Array::singleton(std::move(node)));
    }
    return node;
  }

  // Two nodes of the same hash h: the left records first, each key the
  // right also holds paired in place; then the right records the left lacks.
  // A left bucket meeting a right leaf stores the right key where they meet.
  static MR sameHash(Hash::Hash h, const MA& t1, const MB& t2) {
    using RA = Hash::L<K, A>;
    using RB = Hash::L<K, B>;
    // A leaf is viewed as an array of one record, so the code below can index both sides alike.
    // The pointers reach into t1 and t2, which outlive the call.
    const RA* a = t1.kind() == Hash::Kind::Leaf ? &t1.asLeaf().leaf : t1.asCollision().array.begin();
    const RB* b = t2.kind() == Hash::Kind::Leaf ? &t2.asLeaf().leaf : t2.asCollision().array.begin();
    Int na = t1.kind() == Hash::Kind::Leaf ? 1 : t1.asCollision().array.size();
    Int nb = t2.kind() == Hash::Kind::Leaf ? 1 : t2.asCollision().array.size();
    if (na == 1 && nb == 1) {
      if (Hash::keyEq(a->key, b->key)) return MR::Leaf(h, LR{a->key, onBoth(a->value, b->value)});
      return MR::Collision(h, Hash::Array::pair(LR{a->key, onThis(a->value)}, LR{b->key, onThat(b->value)}));
    }
    if (na == 1) {
      // The right bucket in its order, the left record in place of its key
      // or after the bucket.
      Int at = nb;
      // The initial value nb means that the left key was not found. The scan can stop at the first
      // match because keys in a bucket are distinct.
      for (Int j = 0; j < nb; ++j)
        if (Hash::keyEq(a->key, b[j].key)) {
          at = j;
          break;
        }
      return MR::Collision(h, Hash::Array::generate<LR>(at < nb ? nb : nb + 1, [&](Int j) {
                             // The test for at comes before the plain read of b[j]. With three
                             // right records and no match, at is 3 and four records are made;
                             // index 3 takes the left record and b[3] is never read. With a match
                             // at 1, three are made and index 1 holds both values.
                             if (j == at) return at < nb ? LR{a->key, onBoth(a->value, b[j].value)} : LR{a->key, onThis(a->value)};
                             return LR{b[j].key, onThat(b[j].value)};
                           }));
    }
    // Where each right record meets the left bucket, if it does.
    std::vector<Int> partner(static_cast<std::size_t>(na), -1);
    // Right records without a left partner, as indices in right order. For left keys p, q, r and
    // right keys q, s, partner becomes -1, 0, -1 and rest becomes 1, so the bucket is p left only,
    // q both, r left only, s right only.
    std::vector<Int> rest;
    for (Int j = 0; j < nb; ++j) {
      // Linear search for each right record, so the cost is the product of the two bucket sizes.
      Int i = 0;
      while (i < na && !Hash::keyEq(b[j].key, a[i].key)) ++i;
      if (i < na)
        partner[static_cast<std::size_t>(i)] = j;
      else
        rest.push_back(j);
    }
    // Decides which of two equal keys is stored; the values are paired the same way in either
    // case.
    bool rightKey = nb == 1;
    return MR::Collision(h, Hash::Array::generate<LR>(na + static_cast<Int>(rest.size()), [&](Int i) {
                           if (i >= na) {
                             const RB& r = b[rest[static_cast<std::size_t>(i - na)]];
                             return LR{r.key, onThat(r.value)};
                           }
                           Int j = partner[static_cast<std::size_t>(i)];
                           if (j < 0) return LR{a[i].key, onThis(a[i].value)};
                           return LR{rightKey ? b[j].key : a[i].key, onBoth(a[i].value, b[j].value)};
                         }));
  }

  // A branch of the left map and a node of one hash from the right, or the
  // mirror: the node merged into its slot, the other children wrapped.
  template <bool LeftBranch, class Br, class One>
  static MR intoBranch(Hash::Shift s, const Br& br, const One& one) {
    // The node must be a Leaf or Collision, as one hash has to choose a single slot for the whole
    // of it.
    Hash::Hash h = hashOf(one);
    const auto* c = br.childData();
    auto side = [](const auto& x) {
      if constexpr (LeftBranch)
        return left(x);
      else
        return right(x);
    };
    // Whichever side the branch came from, merge gets the left map's node first. Swapping them
    // would not fit its parameter types and would exchange the halves of the result.
    auto both = [&](const auto& x) {
      if constexpr (LeftBranch)
        return merge(s + Hash::bitsPerSubkey, x, one);
      else
        return merge(s + Hash::bitsPerSubkey, one, x);
    };
    auto oneAlone = [&] {
      if constexpr (LeftBranch)
        return right(one);
      else
        return left(one);
    };
    if (br.kind() == Hash::Kind::Full) {
      // A Full node has a child in each slot, so the slot number is the child index and no bitmap
      // is needed.
      Int at = Hash::index(h, s);
      return MR::Full(Hash::Array::generate<MR>(Hash::maxChildren, [&](Int i) { return i == at ? both(c[i]) : side(c[i]); }));
    }
    Hash::Bitmap b = br.bitmap(), m = Hash::mask(h, s);
    // The number of occupied slots below this one, which is both the child's index if it exists
    // and the insertion point if it does not.
    Int at = Hash::sparseIndex(b, m), n = br.childCount();
    if (b & m)
      return MR::BitmapIndexed(b, Hash::Array::generate<MR>(n, [&](Int i) { return i == at ? both(c[i]) : side(c[i]); }));
    // With slots 1 and 4 occupied and the node going to slot 3, at is 1: the children become old
    // 0, the node, old 1, and the bitmap goes from 18 to 26. The extra child may fill the last
    // slot, hence the choice between the two branch kinds.
    return Hash::bitmapIndexedOrFull(b | m, Hash::Array::generate<MR>(n + 1, [&](Int i) {
                                       if (i == at) return oneAlone();
                                       return side(c[i < at ? i : i - 1]);
                                     }));
  }

  static MR merge(Hash::Shift s, const MA& t1, const MB& t2) {
    // Two empty maps also end here, as wrapping an empty left map gives an empty result. Past
    // these two tests neither node is Empty, which leafLike and hashOf rely on.
    if (t2.isEmpty()) return left(t1);
    if (t1.isEmpty()) return right(t2);
    bool leaf1 = leafLike(t1.kind()), leaf2 = leafLike(t2.kind());
    if (leaf1 && leaf2) {
      Hash::Hash h1 = hashOf(t1), h2 = hashOf(t2);
      if (h1 == h2) return sameHash(h1, t1, t2);
      // The sides are wrapped first because separate places finished nodes and does not look
      // inside them.
      return separate(s, h1, h2, left(t1), right(t2));
    }
    if (!leaf1 && !leaf2) {
      // Slot by slot: both children merged, one child wrapped.
      Hash::Bitmap b1 = t1.bitmap(), b2 = t2.bitmap(), b = b1 | b2;
      const MA* c1 = t1.childData();
      const MB* c2 = t2.childData();
      // Child indices into c1 and c2 for each result position, with -1 for a side that has no
      // child there.
      std::int8_t from1[Hash::maxChildren], from2[Hash::maxChildren];
      Int n = 0, i1 = 0, i2 = 0;
      // Visits the set bits from lowest to highest, the order in which children are stored. With
      // b1 = 6 and b2 = 12, b is 14, from1 is 0, 1, -1 and from2 is -1, 0, 1: a left child, a
      // merged one, a right one.
      for (Hash::Bitmap rest = b; rest != 0; rest &= rest - 1) {
        Hash::Bitmap m = rest & (~rest + 1);
        from1[n] = static_cast<std::int8_t>(b1 & m ? i1++ : -1);
        from2[n] = static_cast<std::int8_t>(b2 & m ? i2++ : -1);
        ++n;
      }
      auto children = Hash::Array::generate<MR>(n, [&](Int j) {
        if (from1[j] < 0) return right(c2[from2[j]]);
        if (from2[j] < 0) return left(c1[from1[j]]);
        return merge(s + Hash::bitsPerSubkey, c1[from1[j]], c2[from2[j]]);
      });
      // Two partly filled branches can together cover all slots, so the node kind is chosen from
      // the union.
      return Hash::bitmapIndexedOrFull(b, std::move(children));
    }
    if (!leaf1) return intoBranch<true>(s, t1, t2);
    // The branch is passed first here too; the false argument records that it belongs to the right
    // map.
    return intoBranch<false>(s, t2, t1);
  }
};

}  // namespace detail

template <class K>
struct Twinfold<Hash::HashMap<K>> : TwinfoldDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static Hash::HashMap<K, These<A, B>> align(const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return detail::HashAlign<K, A, B>::merge(0, m, n);
  }
  template <class H, class A, class B>
  static auto alignWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    // Runs the whole alignment first and then maps h over it, so h sees one These value per key of
    // the union.
    return Hash::map(std::move(h), align(m, n));
  }
};
template <class K>
struct Align<Hash::HashMap<K>> {
  template <class A>
  static Hash::HashMap<K, A> nil() {
    return {};
  }
};
template <class K>
struct Unalign<Hash::HashMap<K>> : UnalignDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static auto unalign(const Hash::HashMap<K, These<A, B>>& m) {
    using T = These<A, B>;
    // Two passes over m, one per side. A key holding both values goes into both maps; a key
    // holding one value is absent from the other map.
    return std::pair(Hash::Strict::mapMaybe([](const T& t) { return Data::These::Combinators::justHere(t); }, m),
                     Hash::Strict::mapMaybe([](const T& t) { return Data::These::Combinators::justThere(t); }, m));
  }
};
template <class K>
struct Zip<Hash::HashMap<K>> {
  template <class A, class B>
  static auto zip(const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    // Keys found in one map alone are dropped, unlike in align.
    return Hash::Strict::intersectionWith([](const A& x, const B& y) { return std::pair<A, B>(x, y); }, m, n);
  }
  template <class H, class A, class B>
  static auto zipWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return Hash::Strict::intersectionWith(std::move(h), m, n);
  }
};
template <class K>
struct Unzip<Hash::HashMap<K>> : UnzipDefaults<Hash::HashMap<K>> {
  template <class A, class B>
  static auto unzip(const Hash::HashMap<K, std::pair<A, B>>& m) {
    return Internal::unzipDefault(m);
  }
};
template <class K>
struct TwinfoldWithIndex<Hash::HashMap<K>> {
  template <class H, class A, class B>
  static auto ialignWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    // h receives the key along with the These value, after the maps have been aligned.
    return Hash::mapWithKey(std::move(h), Twinfold<Hash::HashMap<K>>::align(m, n));
  }
};
template <class K>
struct ZipWithIndex<Hash::HashMap<K>> {
  template <class H, class A, class B>
  static auto izipWith(H h, const Hash::HashMap<K, A>& m, const Hash::HashMap<K, B>& n) {
    return Hash::Strict::intersectionWithKey(std::move(h), m, n);
  }
};

}  // namespace Data::Twinfold::Internal

}  // namespace tarnik
