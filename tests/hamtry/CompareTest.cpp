// Equality, ordering and hashing of maps, and the order-blind list
// comparisons they rest on.
#include "Keys.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
namespace HL = Data::HashMap::Internal::List;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::Ord::Ordering;
using testsupport::Key;
using testsupport::key;
using M = H::HashMap<Key, Int>;
using P = std::pair<Key, Int>;

// Checks that comparing and hashing maps depends on their entries and not on how they were built.
// The list helpers are tested first on plain vectors, then whole maps. Map keys are made from a
// chosen hash and an id, which lets a test put entries in one bucket by repeating a hash or in
// separate leaves by varying it. Where node layout matters, the tests look at node descriptions or
// at pointer identity.
auto eq = [](Int a, Int b) { return a == b; };
auto cmpInt = [](Int a, Int b) { return Data::Ord::compare(a, b); };

TEST(ListComparisons, DeleteBy) {
  EXPECT_EQ(HL::deleteBy(eq, Int{1}, std::vector<Int>{}), std::nullopt);
  // Only the first match goes: {1, 2, 1} becomes {2, 1}. Without a match the result is nullopt,
  // not the unchanged list.
  EXPECT_EQ(HL::deleteBy(eq, Int{1}, std::vector<Int>{1, 2, 1}), (std::optional<std::vector<Int>>{{2, 1}}));
  EXPECT_EQ(HL::deleteBy(eq, Int{1}, std::vector<Int>{2, 3}), std::nullopt);
}

TEST(ListComparisons, IsPermutationBy) {
  struct Case {
    std::vector<Int> xs, ys;
    bool expected;
  };
  // The row {1, 1, 2} against {1, 2, 2} has equal lengths and the same distinct values, so only a
  // check that uses up each match once rejects it.
  for (const auto& c : std::vector<Case>{{{}, {}, true},
                                         {{}, {1}, false},
                                         {{1}, {}, false},
                                         {{1, 2, 3}, {3, 1, 2}, true},
                                         {{1, 1, 2}, {1, 2, 2}, false},
                                         {{1, 2}, {1, 2, 2}, false}})
    EXPECT_EQ(HL::isPermutationBy(eq, c.xs, c.ys), c.expected);
  // The first list's element always comes first.
  std::vector<std::string> calls;
  // The lists have different element types, so the callback compiles only if the first list's
  // element is passed as x.
  HL::isPermutationBy(
      [&](Int x, const std::string& y) {
        calls.push_back(std::to_string(x) + y);
        return std::to_string(x) == y;
      },
      std::vector<Int>{1, 2}, std::vector<std::string>{"2", "1"});
  for (const auto& c : calls) EXPECT_TRUE(c[0] == '1' || c[0] == '2');
}

TEST(ListComparisons, UnorderedCompare) {
  struct Case {
    std::vector<Int> as, bs;
    Ordering expected;
  };
  // Both sides are compared in sorted order: {3, 1} becomes {1, 3}, and 1 < 2 makes it less than
  // {2, 2}, although 3 > 2 as written. A proper prefix ranks lower, as with {1} and {1, 2}.
  for (const auto& c : std::vector<Case>{{{}, {}, Ordering::EQ},
                                         {{}, {1}, Ordering::LT},
                                         {{1}, {}, Ordering::GT},
                                         {{2, 1}, {1, 2}, Ordering::EQ},
                                         {{1}, {1, 2}, Ordering::LT},
                                         {{3, 1}, {2, 2}, Ordering::LT},
                                         {{1, 2}, {1, 1}, Ordering::GT},
                                         {{1, 1}, {1, 2}, Ordering::LT}})
    EXPECT_EQ(HL::unorderedCompare(cmpInt, c.as, c.bs), c.expected);
}

// Two maps with the same entries inserted in opposite orders, buckets included.
std::pair<M, M> twins() {
  // Three keys share hash 9 and land in one bucket. Hashes 1 and 0x21 agree in their low five
  // bits, so those two entries meet at the root and separate further down.
  std::vector<P> ps{{key(9, 0), 0}, {key(9, 1), 1}, {key(9, 2), 2}, {key(1, 5), 5}, {key(0x21, 6), 6}};
  M a, b;
  for (const auto& p : ps) a = H::insert(p.first, p.second, a);
  for (auto it = ps.rbegin(); it != ps.rend(); ++it) b = H::insert(it->first, it->second, b);
  return {a, b};
}

TEST(Equality, HistoryDoesNotShow) {
  auto [a, b] = twins();
  EXPECT_TRUE(a == b);
  EXPECT_EQ(Data::Ord::compare(a, b), Ordering::EQ);
  EXPECT_TRUE(H::liftEq2([](const Key& x, const Key& y) { return x == y; }, eq, a, b));
  for (Int s : {Int{0}, Int{1}, Data::Hashable::defaultSalt})
    EXPECT_EQ(Data::Hashable::hashWithSalt(s, a), Data::Hashable::hashWithSalt(s, b));
  // Multiplying by 31 makes the result depend on the order in which keys are mixed, so the hashes
  // below agree only if bucket order is evened out.
  auto hk = [](Int s, const Key& k) { return s * 31 + k.id; };
  auto hv = [](Int s, Int v) { return s ^ v; };
  EXPECT_EQ(H::liftHashWithSalt2(hk, hv, 7, a), H::liftHashWithSalt2(hk, hv, 7, b));
  EXPECT_NE(testsupport::describe(a), "");
}

TEST(Equality, ValuesAndKeys) {
  M a = H::fromList(std::vector<P>{{key(1, 1), 1}, {key(2, 2), 2}});
  M b = H::fromList(std::vector<P>{{key(1, 1), 1}, {key(2, 2), 3}});
  EXPECT_FALSE(a == b);
  // Key equality ignores values, so it holds here although the values under the second key differ.
  EXPECT_TRUE(H::equalKeys(a, b));
  EXPECT_TRUE(H::equalKeys1([](const Key& x, const Key& y) { return x == y; }, a, b));
  // The maps agree on the first entry; the second decides, with 2 < 3.
  EXPECT_EQ(Data::Ord::compare(a, b), Ordering::LT);
  EXPECT_TRUE(M() == M());
  EXPECT_FALSE(M() == a);
  EXPECT_EQ(Data::Ord::compare(M(), a), Ordering::LT);
  EXPECT_EQ(Data::Ord::compare(a, M()), Ordering::GT);
  EXPECT_TRUE(Data::Eq::opSlashEqual(a, b));
}

TEST(Ordering, LeavesBucketsAndHashes) {
  // The leaf has the larger hash, 0x1F against 0, and still ranks first: the kind of node is
  // decided before the hash.
  M leafFirst = H::singleton(key(0x1F, 1), Int{0});
  M bucketFirst = H::fromList(std::vector<P>{{key(0, 2), 0}, {key(0, 3), 0}});
  EXPECT_EQ(Data::Ord::compare(leafFirst, bucketFirst), Ordering::LT);
  // As a signed number this key is the smallest Int, yet its map ranks above the one with key 1,
  // so hashes are compared as unsigned.
  H::HashMap<Int, Int> high = H::singleton(Int(0x8000000000000000u), Int{0});
  H::HashMap<Int, Int> one = H::singleton(Int{1}, Int{0});
  EXPECT_EQ(Data::Ord::compare(high, one), Ordering::GT);
  // With equal hashes the bucket size decides, 2 before 3, even though the smaller bucket holds
  // the larger ids.
  M small = H::fromList(std::vector<P>{{key(4, 8), 0}, {key(4, 9), 0}});
  M large = H::fromList(std::vector<P>{{key(4, 1), 0}, {key(4, 2), 0}, {key(4, 3), 0}});
  EXPECT_EQ(Data::Ord::compare(small, large), Ordering::LT);
  auto [a, b] = twins();
  // The twins compare equal but are separate objects, so identity shows which argument is returned
  // on a tie: the second for max, the first for min.
  EXPECT_TRUE(H::ptrEq(Data::Ord::Ord<M>::max(a, b), b));
  EXPECT_TRUE(H::ptrEq(Data::Ord::Ord<M>::min(a, b), a));
}

TEST(Hashing, FixedValues) {
  // An empty map adds nothing, so the salt comes back unchanged.
  EXPECT_EQ(Data::Hashable::hashWithSalt(Int{42}, M()), 42);
  EXPECT_EQ(Data::Hashable::hash(M()), Int{-3750763034362895579});
  // The salt mixed with the stored hash, then the value hashed with it.
  H::HashMap<Int, Int> one = H::singleton(Int{3}, Int{4});
  const std::uint64_t prime = 0x100000001b3;
  // Multiplication binds tighter than xor: salt 1 times the prime, xor the stored hash 3, times
  // the prime, xor the value 4. The unsigned type makes overflow wrap modulo 2^64.
  EXPECT_EQ(Data::Hashable::hashWithSalt(Int{1}, one), Int(((1 * prime) ^ 3) * prime ^ 4));
  // The worked example: one bucket of hash 5 holding 1 -> 10 and 2 -> 20.
  auto hk = [](Int s, const Key& k) { return s + k.id; };
  auto hv = [](Int s, Int v) { return s ^ v; };
  // Salt 0 mixed with the bucket's hash 5 gives 5. From there the entries hash to (5 + 1) ^ 10 =
  // 12 and (5 + 2) ^ 20 = 19, and ((5 * prime) ^ 12) * prime ^ 19, modulo 2^64, is the expected
  // number. Both insertion orders must reach it, so the entry hashes need an order of their own.
  for (auto ps : {std::vector<P>{{key(5, 1), 10}, {key(5, 2), 20}}, std::vector<P>{{key(5, 2), 20}, {key(5, 1), 10}}})
    EXPECT_EQ(H::liftHashWithSalt2(hk, hv, 0, H::fromList(ps)), Int{4769681442233210});
}

TEST(Compare, NeverHappensText) {
  auto e = testsupport::errorOf([] { H::cmpNeverHappens(); });
  EXPECT_EQ(std::string(e.what()), "cmp: Should never happen, leavesAndCollisions includes non Leaf / Collision");
  EXPECT_EQ(e.callStack().at(0).startLine, 460);
}

TEST(LeavesAndCollisions, EntryOrder) {
  M m = H::fromList(std::vector<P>{{key(2, 1), 0}, {key(9, 2), 0}, {key(9, 3), 0}, {key(0x21, 4), 0}});
  auto nodes = Data::List::toVector(H::leavesAndCollisions(m));
  // Four entries give three nodes, because the two keys with hash 9 share a bucket. The ASSERT
  // also guards the indexing below.
  ASSERT_EQ(nodes.size(), 3u);
  // Nodes come in trie order, not by hash size: the low five bits of 0x21 are 1, which puts it
  // ahead of 2 and 9.
  EXPECT_EQ(testsupport::describe(nodes[0]), "L21");
  EXPECT_EQ(testsupport::describe(nodes[1]), "L2");
  EXPECT_EQ(testsupport::describe(nodes[2]), "C9[2]");
}

}  // namespace
}  // namespace tarnik
