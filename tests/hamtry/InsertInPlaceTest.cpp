// Long cases: a million keys inserted in place.
// Insertion into a map handed over (`insert(k, v, std::move(m))`): updated in
// place where nothing else holds the nodes, and always the map the copying
// insertion gives.
#include "Keys.hpp"

#include <Data/HashMap/Strict.hpp>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
using testsupport::describe;
using testsupport::Key;
using testsupport::key;
using Data::Int::Int;
using Data::Lazy::Lazy;
using M = H::HashMap<Key, Int>;

using testsupport::slots;
using testsupport::Step;

// Every entry as id:tag=value, in trie order: shows which key and which value
// a replacement kept.
std::string entries(const M& m) {
  return H::foldlWithKeyPrime(
      [](std::string a, const Key& k, Int v) {
        return a + std::to_string(k.id) + ":" + std::to_string(k.tag) + "=" + std::to_string(v) + " ";
      },
      std::string(), m);
}

// Passing m as an lvalue keeps the old map alive during each insertion, so its nodes may not be
// written to. Values count the steps from 1, which lets entries show the step that wrote each
// value.
M copying(const std::vector<Step>& steps) {
  M m;
  Int v = 0;
  for (const Step& s : steps) m = H::insert(key(s.hash, s.id, s.tag), ++v, m);
  return m;
}
M inPlace(const std::vector<Step>& steps) {
  M m;
  Int v = 0;
  // Here m gives up its handle, so insertion may write into nodes nothing else holds. Values are
  // numbered as in copying, so the two results compare entry by entry.
  for (const Step& s : steps) m = H::insert(key(s.hash, s.id, s.tag), ++v, std::move(m));
  return m;
}

// A shape names leaves L and buckets C by hash, the latter with their size, and branches B by the
// bitmap of occupied slots, with hash and bitmap in hex. For example, hashes 3 and 5 set bits 3
// and 5, 8 + 32 = 40, hence B28(L3,L5).
struct InPlaceShapeCase {
  const char* name;
  std::vector<Step> steps;
  const char* shape;
};

TEST(InsertInPlace, GivesTheCopyingInsertionsMap) {
  std::string full = "F(";
  for (Int h = 0; h < 32; ++h) {
    char b[8];
    std::snprintf(b, sizeof b, "%sL%llx", h ? "," : "", static_cast<unsigned long long>(h));
    full += b;
  }
  full += ")";
  std::string fullWithBranch = full;
  // The search finds the leaf of hash 1, as L10 to L1f have another digit before the comma. Hash
  // 0x21 shares its slot 1, so that leaf turns into a branch.
  fullWithBranch.replace(fullWithBranch.find("L1,"), 3, "B3(L1,L21),");
  // The cases keep pointers into full and fullWithBranch, so both strings must be finished before
  // this table and outlive it. For hash -1 the two keys agree in twelve groups of five bits; the
  // last four bits are 15 and 7, giving bitmap 8080.
  const std::vector<InPlaceShapeCase> cases{
      {"one leaf", {{0x21, 1}}, "L21"},
      {"two leaves at the root", {{0x05, 5}, {0x03, 3}}, "B28(L3,L5)"},
      {"a leaf split one level down", {{0x01, 1}, {0x21, 2}}, "B2(B3(L1,L21))"},
      {"lowest 10 bits shared", {{0x001, 1}, {0x401, 2}}, "B2(B1(B3(L1,L401)))"},
      {"a leaf split below a branch", {{0x01, 1}, {0x02, 2}, {0x21, 3}}, "B6(B3(L1,L21),L2)"},
      {"equal full hashes share a bucket", {{9, 1}, {9, 2}, {9, 3}}, "C9[3]"},
      {"bucket split by a new hash", {{9, 1}, {9, 2}, {0x29, 3}}, "B200(B3(C9[2],L29))"},
      {"a key added to a bucket below a branch", {{9, 1}, {0x29, 3}, {9, 2}}, "B200(B3(C9[2],L29))"},
      {"a key replaced in a bucket", {{9, 1}, {9, 2}, {9, 1, 7}}, "C9[2]"},
      {"hash -1 parts from its neighbour at shift 60",
       {{-1, 1}, {0x7FFFFFFFFFFFFFFF, 2}},
       "B80000000(B80000000(B80000000(B80000000(B80000000(B80000000(B80000000(B80000000(B80000000(B80000000("
       "B80000000(B80000000(B8080(L7fffffffffffffff,Lffffffffffffffff)))))))))))))"},
      {"32 slots make a Full node", slots(0, 32), full.c_str()},
      {"a leaf below a Full node split", slots(0, 32) + std::vector<Step>{{0x21, 100}}, fullWithBranch.c_str()},
      {"a key replaced below a Full node, its new tag kept", slots(0, 32) + std::vector<Step>{{0x1f, 0x1f, 5}},
       full.c_str()},
      {"a present key replaced in a leaf", {{0x01, 1}, {0x02, 2}, {0x01, 1, 9}}, "B6(L1,L2)"},
  };
  for (const auto& c : cases) {
    M a = copying(c.steps), b = inPlace(c.steps);
    EXPECT_EQ(describe(a), c.shape) << c.name;
    EXPECT_EQ(describe(b), c.shape) << c.name;
    EXPECT_EQ(entries(b), entries(a)) << c.name;
  }
}

TEST(InsertInPlace, UpdatesAnUnsharedPathWithoutCopyingIt) {
  M m = inPlace(slots(0, 32) + std::vector<Step>{{0x21, 100}, {0x41, 101}});
  // Raw addresses, not map handles: a second handle would make the nodes shared and force the
  // insertion to copy them.
  const void* root = m.node();
  const void* branch = m.childData()[1].node();
  // 0x421 and 0x21 agree in their first two groups of five bits (1, then 1) and differ in the
  // third (1 against 0), so only the leaf L21 gives way to a new branch.
  m = H::insert(key(0x421, 102), Int{0}, std::move(m));
  EXPECT_EQ(m.node(), root);
  EXPECT_EQ(m.childData()[1].node(), branch);
  EXPECT_EQ(describe(m.childData()[1]), "B7(L1,B3(L21,L421),L41)");
}

TEST(InsertInPlace, ChangingNothingGivesTheVeryMap) {
  Lazy<Int> cell(Int{5});
  M m = H::insert(key(0x21, 2), cell, H::insert(key(0x01, 1), Int{1}, M()));
  const void* root = m.node();
  M r = H::insert(key(0x21, 2), cell, std::move(m));
  EXPECT_EQ(r.node(), root);
  EXPECT_TRUE(H::lookupHash(key(0x21, 2), r)->sameCell(cell));
}

// The copies another handle holds, whole or in part, keep their contents.
TEST(InsertInPlace, NeverChangesASharedMap) {
  const M base = inPlace(slots(0, 32) + std::vector<Step>{{0x21, 100}, {9, 200}, {9, 201}});
  const std::string shape = describe(base), content = entries(base);
  struct Case {
    const char* name;
    Step step;
  };
  const std::vector<Case> cases{
      {"a new key below a shared branch", {0x41, 300}},
      {"a key that splits a shared leaf", {0x22, 301}},
      {"a present key given a new value", {0x21, 100}},
      {"a key added to a shared bucket", {9, 202}},
  };
  for (const auto& c : cases) {
    // The whole map shared.
    M other = base;
    M r = H::insert(key(c.step.hash, c.step.id), Int{-1}, std::move(other));
    EXPECT_EQ(describe(base), shape) << c.name;
    EXPECT_EQ(entries(base), content) << c.name;
    EXPECT_EQ(H::lookup(key(c.step.hash, c.step.id), r)->force(), -1) << c.name;

    // Only the sub-trie under the key's slot shared: the root is copied in
    // place, the shared part is not.
    M copy = H::insert(key(0x1e, 0x1e), Int{-2}, base);
    M sub = copy.childData()[H::index(c.step.hash, 0)];
    const std::string subShape = describe(sub), subContent = entries(sub);
    const void* root = copy.node();
    M r2 = H::insert(key(c.step.hash, c.step.id), Int{-1}, std::move(copy));
    EXPECT_EQ(r2.node(), root) << c.name;
    EXPECT_EQ(describe(sub), subShape) << c.name;
    EXPECT_EQ(entries(sub), subContent) << c.name;
    EXPECT_EQ(describe(base), shape) << c.name;
    EXPECT_EQ(H::lookup(key(c.step.hash, c.step.id), r2)->force(), -1) << c.name;
  }
}

// Only after the equality has answered is anything written.
TEST(InsertInPlace, ARaisingEqualityLeavesTheMapAsItWas) {
  M m = inPlace(slots(0, 32) + std::vector<Step>{{0x21, 100}, {9, 200}, {9, 201}});
  const std::string shape = describe(m), content = entries(m);
  // Each hash is already present in full but with another id, so insertion has to ask the key
  // equality; an unknown hash would not need it and nothing would be thrown.
  for (Step s : std::vector<Step>{{0x21, 101}, {9, 202}, {0x01, 102}}) {
    Key::failing = true;
    // The exception skips the assignment, so m keeps its contents only if insert has not emptied
    // the handle by then.
    EXPECT_THROW(m = H::insert(key(s.hash, s.id), Int{0}, std::move(m)), std::runtime_error) << s.id;
    Key::failing = false;
    EXPECT_EQ(describe(m), shape) << s.id;
    EXPECT_EQ(entries(m), content) << s.id;
  }
}

TEST(InsertInPlace, StrictFormForcesTheValue) {
  namespace S = Data::HashMap::Strict;
  M m = inPlace({{1, 1}});
  Lazy<Int> bad = Lazy<Int>::raising(Control::Exception::ErrorCall("bad value"));
  // The value is forced before the map is changed, so m is still the single leaf after the throw.
  EXPECT_THROW(m = S::insert(key(2, 2), bad, std::move(m)), Control::Exception::ErrorCall);
  EXPECT_EQ(describe(m), "L1");
  m = S::insert(key(2, 2), Int{4}, std::move(m));
  EXPECT_EQ(entries(m), "1:0=1 2:0=4 ");
}

// A million insertions in place, with snapshots kept along the way: each
// snapshot keeps exactly the keys inserted before it.
TEST(InsertInPlace, AMillionKeysWithSnapshots) {
  using IM = H::HashMap<Int, Int>;
  constexpr Int n = 1000000, every = 125000;
  // Multiplying by an odd number modulo 2^64 is one-to-one, so all keys differ. The unsigned
  // detour avoids signed overflow, which is undefined.
  auto keyOf = [](Int i) { return static_cast<Int>(static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15u); };
  IM m;
  std::vector<IM> snapshots;
  for (Int i = 0; i < n; ++i) {
    // Taken before key i goes in: snapshot j holds keys 0 to j * 125000 - 1. From then on the
    // nodes are shared, and later insertions must copy what they change.
    if (i % every == 0) snapshots.push_back(m);
    m = H::insert(keyOf(i), i, std::move(m));
  }
  std::vector<std::pair<Int, Int>> ps;
  for (Int i = 0; i < n; ++i) ps.emplace_back(keyOf(i), i);
  EXPECT_TRUE(m == H::fromList(ps));
  for (std::size_t j = 0; j < snapshots.size(); ++j) {
    Int count = static_cast<Int>(j) * every;
    EXPECT_EQ(H::size(snapshots[j]), count) << j;
    // The key numbered count went in right after the snapshot, so a write leaking into shared
    // nodes could show here.
    EXPECT_FALSE(H::member(keyOf(count), snapshots[j])) << j;
    if (count > 0) {
      EXPECT_TRUE(H::member(keyOf(count - 1), snapshots[j])) << j;
    }
  }
}

}  // namespace
}  // namespace tarnik
