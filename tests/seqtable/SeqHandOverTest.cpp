// The single-key updates of both ordered maps handed over (`m = op(...,
// std::move(m))`): the copying result, the key index updated in place where
// nothing else holds it, and a copy held before left as it was.
#include "Keys.hpp"

#include <Data/Seqtable/IntMap.hpp>
#include <Data/Seqtable/Seq.hpp>
#include <Data/Seqset.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnik {
namespace seq_handover_tests {

namespace H = Data::HashMap::Internal;
namespace S = Data::Seqtable::Seq;
namespace I = Data::Seqtable::IntMap;
using Data::Int::Int;
using testsupport::Key;
using SM = S::Seqtable<Key, Int>;
using IM = I::Seqtable<Key, Int>;

const H::HashMap<Key, S::Entry<Int>>& indexOf(const SM& m) { return m.index(); }
const H::HashMap<Key, I::Entry<Int>>& indexOf(const IM& m) { return m.keyIndex(); }

// The index's nodes: kinds, bitmaps, bucket sizes.
template <class E>
std::string shapeOf(const H::HashMap<Key, E>& m) {
  auto children = [](const auto& a) {
    std::string s = "(";
    for (H::Int i = 0; i < a.size(); ++i) s += (i ? "," : "") + shapeOf(a[i]);
    return s + ")";
  };
  return m.match([] { return std::string("E"); },
                 [&](const auto& n) { return "B" + std::to_string(n.bitmap) + children(n.array); },
                 [](const auto& n) { return "L" + std::to_string(n.hash); },
                 [&](const auto& n) { return "F" + children(n.array); },
                 [](const auto& n) { return "C" + std::to_string(n.hash) + "[" + std::to_string(n.array.size()) + "]"; });
}

// Pairs in order as id:tag=value, and the index's shape.
template <class Map>
std::string pictureOf(const Map& m) {
  std::string s;
  auto pairs = [&] {
    if constexpr (std::is_same_v<Map, SM>)
      return S::toList(m);
    else
      return I::toList(m);
  }();
  for (const auto& [k, v] : pairs) s += std::to_string(k.id) + ":" + std::to_string(k.tag) + "=" + std::to_string(v) + " ";
  return s + shapeOf(indexOf(m));
}

// Keys 0..39 hashed to themselves, two keys sharing hash 5 with key 5, and
// key 3 deleted again.
template <class Map>
Map build() {
  Map m;
  auto add = [&m](Key k, Int v) {
    if constexpr (std::is_same_v<Map, SM>)
      m = S::insert(k, v, std::move(m));
    else
      m = I::insert(k, v, std::move(m));
  };
  for (Int id = 0; id < 40; ++id) add(testsupport::key(id), id * 10);
  add(Key{5, 100}, 1000);
  add(Key{5, 101}, 1010);
  if constexpr (std::is_same_v<Map, SM>)
    return S::delete_(testsupport::key(3), std::move(m));
  else
    return I::delete_(testsupport::key(3), std::move(m));
}

enum class Kind { Adjust, InsertWith, Delete };
struct Case {
  const char* name;
  Kind op;
  Key key;
};

template <class Map, class M>
Map apply(const Case& c, M&& m) {
  auto times3 = [](Int v) { return v * 3; };
  auto plus = [](Int a, Int b) { return a + b; };
  if constexpr (std::is_same_v<Map, SM>) {
    if (c.op == Kind::Adjust) return S::adjust(times3, c.key, std::forward<M>(m));
    if (c.op == Kind::InsertWith) return S::insertWith(plus, c.key, Int{7}, std::forward<M>(m));
    return S::delete_(c.key, std::forward<M>(m));
  } else {
    if (c.op == Kind::Adjust) return I::adjust(times3, c.key, std::forward<M>(m));
    if (c.op == Kind::InsertWith) return I::insertWith(plus, c.key, Int{7}, std::forward<M>(m));
    return I::delete_(c.key, std::forward<M>(m));
  }
}

template <class Map>
void agreeWithCopying(const char* form) {
  const std::vector<Case> cases{
      {"adjust of a key beside another in a branch", Kind::Adjust, Key{33, 33, 1}},
      {"adjust of a key in a bucket", Kind::Adjust, Key{5, 101, 1}},
      {"adjust of an absent key", Kind::Adjust, Key{77, 77, 1}},
      {"adjust of a deleted key", Kind::Adjust, Key{3, 3, 1}},
      {"insertWith of a present key", Kind::InsertWith, Key{33, 33, 1}},
      {"insertWith of a key into a bucket", Kind::InsertWith, Key{5, 102, 1}},
      {"insertWith of a new key", Kind::InsertWith, Key{77, 77, 1}},
      {"delete_ of a key beside another in a branch", Kind::Delete, Key{33, 33, 1}},
      {"delete_ of a key in a bucket", Kind::Delete, Key{5, 100, 1}},
      {"delete_ of an absent key", Kind::Delete, Key{77, 77, 1}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(form) + ": " + c.name;
    const Map base = build<Map>();
    const std::string before = pictureOf(base);
    const std::string want = pictureOf(apply<Map>(c, base));
    EXPECT_EQ(pictureOf(base), before) << what;

    // Nothing else holds the map: its index's Full root is updated in place.
    Map m = build<Map>();
    const void* root = indexOf(m).node();
    Map r = apply<Map>(c, std::move(m));
    EXPECT_EQ(pictureOf(r), want) << what;
    EXPECT_EQ(indexOf(r).node(), root) << what;

    // A copy held before keeps its entries, order and index.
    Map whole = build<Map>();
    const Map held = whole;
    Map r2 = apply<Map>(c, std::move(whole));
    EXPECT_EQ(pictureOf(r2), want) << what;
    EXPECT_EQ(pictureOf(held), before) << what;
  }
}

TEST(SeqHandOver, SingleKeyUpdatesAgreeWithTheCopyingForms) {
  agreeWithCopying<SM>("Seq");
  agreeWithCopying<IM>("IntMap");
}

// Another argument of a handed-over call reads the map: the hand-over must
// not move it away before that argument is computed (a by-value parameter
// may be initialised first, as GCC does, right to left). The calls are
// written out, so that each compiler's order applies to them.
template <class Map>
void countsReadingTheMapInTheCall(const char* form) {
  Map m;
  const std::vector<Int> words{1, 2, 1, 3, 1, 2};
  auto plus = [](Int a, Int b) { return a + b; };
  auto same = [](Int a) { return a; };
  for (Int w : words) {
    Key k = testsupport::key(w);
    if constexpr (std::is_same_v<Map, SM>)
      m = S::insert(k, S::lookupDefault(Int{0}, k, m).force() + 1, std::move(m));
    else
      m = I::insert(k, I::lookupDefault(Int{0}, k, m).force() + 1, std::move(m));
  }
  for (Int w : words) {
    Key k = testsupport::key(w);
    if constexpr (std::is_same_v<Map, SM>) {
      m = S::insertWith(plus, k, S::lookupDefault(Int{0}, k, m).force(), std::move(m));
      m = S::adjust(same, S::member(k, m) ? k : testsupport::key(9), std::move(m));
    } else {
      m = I::insertWith(plus, k, I::lookupDefault(Int{0}, k, m).force(), std::move(m));
      m = I::adjust(same, I::member(k, m) ? k : testsupport::key(9), std::move(m));
    }
  }
  Key two = testsupport::key(2);
  if constexpr (std::is_same_v<Map, SM>)
    m = S::delete_(S::member(two, m) ? testsupport::key(3) : two, std::move(m));
  else
    m = I::delete_(I::member(two, m) ? testsupport::key(3) : two, std::move(m));
  std::string want = "1:0=24 2:0=8 ";
  EXPECT_EQ(pictureOf(m).substr(0, want.size() + 1), want + "B") << form;
}

TEST(SeqHandOver, AnotherArgumentMayReadTheMapHandedOver) {
  countsReadingTheMapInTheCall<SM>("Seq");
  countsReadingTheMapInTheCall<IM>("IntMap");

  Data::Seqset::Seqset<Int> s;
  for (Int x : {1, 2, 3}) s = Data::Seqset::insert(Data::Seqset::size(s) * 10 + x, std::move(s));
  s = Data::Seqset::delete_(Data::Seqset::size(s) * 10 - 7, std::move(s));
  std::vector<Int> left;
  for (Int x : Data::Seqset::toList(s)) left.push_back(x);
  EXPECT_EQ(left, (std::vector<Int>{1, 12})) << "Seqset";
}

}  // namespace seq_handover_tests
}  // namespace tarnik
