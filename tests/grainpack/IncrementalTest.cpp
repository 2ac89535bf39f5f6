// Long cases: every reader that suspends with state, 10^4 elements read in chunks of one byte.
// Every reader that suspends with state read from 10^4 elements (levels,
// entries, bytes) in chunks of 1, 7 and 64 bytes: the same value, bytes left
// over and failure message as the whole input, within a heap bound, for a
// valid input, one cut short and one whose element (or count) is corrupted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <Data/Serialize.hpp>

#include "Support.hpp"

namespace incremental_tests {

using namespace tarnik;
using namespace grainpack_test;
namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
using Data::Int::Int;
using Data::Word::Word16;
using Data::Word::Word32;
using Data::Word::Word8;

constexpr Int count = 10000;

// The same numbers on every run.
struct Lcg {
  std::uint64_t x = 12345;
  std::uint32_t next() {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(x >> 33);
  }
};

template <class A>
using Tree = Data::Tree::Tree<A>;

// A chain: each node the only subtree of the one before.
template <class A>
Tree<A> chain(Int depth, A label, A last) {
  Tree<A> t = Data::Tree::Node(last);
  for (Int i = 1; i < depth; ++i) t = Data::Tree::Node(label, Data::List::fromVector(std::vector<Tree<A>>{t}));
  return t;
}
// n nodes, each the subtree of one of the four before it: deep and
// branching at once. The last node, a leaf, has `last` for label.
template <class A, class F>
Tree<A> branching(Int n, F label, A last) {
  Lcg g;
  std::vector<std::vector<Int>> children(n);
  for (Int i = 1; i < n; ++i) children[i - 1 - g.next() % std::min<Int>(i, 4)].push_back(i);
  std::vector<std::optional<Tree<A>>> built(n);
  for (Int i = n - 1; i >= 0; --i) {
    std::vector<Tree<A>> subtrees;
    for (Int c : children[i]) subtrees.push_back(std::move(*built[c]));
    built[i] = Data::Tree::Node(i == n - 1 ? last : label(i), Data::List::fromVector(std::move(subtrees)));
  }
  return std::move(*built[0]);
}

// The last 9 bytes of a tree are its last leaf: a one-byte label and a
// count of 0.
const std::string badBool = "Failed reading: Invalid Bool encoding 2\nEmpty call stack\n";

TEST(GrainpackIncremental, Trees) {
  ByteString deep = S::encode(chain<bool>(count, true, false));
  expectChunkedReads(S::get<Tree<bool>>(), deep, deep.size() - 9, "02", badBool);
  ByteString bushy = S::encode(branching<bool>(count, [](Int i) { return i % 3 == 0; }, true));
  expectChunkedReads(S::get<Tree<bool>>(), bushy, bushy.size() - 9, "02", badBool);
  // Labels that are not plain values: the last label's length made
  // negative.
  ByteString named = S::encode(branching<ByteString>(count, [](Int i) { return hex(i % 2 ? "0102" : ""); }, ByteString()));
  expectChunkedReads(S::get<Tree<ByteString>>(), named, named.size() - 16, "ffffffffffffffff",
                     "Failed reading: getBytes: negative length requested\nEmpty call stack\n");
}

TEST(GrainpackIncremental, ATreeContinuationAppliedTwice) {
  // At every 500th suspension the continuation also takes all the rest at
  // once: both roads give the tree, and neither disturbs the other.
  Tree<Word8> t = branching<Word8>(count, [](Int i) { return Word8(i); }, Word8{9});
  ByteString b = S::encode(t);
  auto r = G::runGetPartial(S::get<Tree<Word8>>(), Data::ByteString::take(7, b));
  Int forks = 0;
  for (Int at = 7, k = 0; r.isPartial(); at += 7, ++k) {
    if (k % 500 == 0) {
      auto rest = r.partial().continuation(Data::ByteString::drop(at, b));
      ASSERT_TRUE(rest.isDone()) << at;
      EXPECT_TRUE(rest.done().value == t) << at;
      ++forks;
    }
    auto next = r.partial().continuation(at < b.size() ? Data::ByteString::take(7, Data::ByteString::drop(at, b)) : ByteString());
    r = std::move(next);
  }
  ASSERT_TRUE(r.isDone());
  EXPECT_TRUE(r.done().value == t);
  EXPECT_GT(forks, 20);
}

TEST(GrainpackIncremental, Lists) {
  std::vector<std::optional<bool>> xs;
  for (Int i = 0; i < count; ++i) xs.push_back(i % 3 == 0 ? std::nullopt : std::optional<bool>(i % 2 == 0));
  xs.back() = true;
  ByteString b = S::encode(xs);
  expectChunkedReads(S::get<std::vector<std::optional<bool>>>(), b, b.size() - 1, "02", badBool);
  // A count far beyond the elements present.
  expectChunkedReads(S::get<std::vector<std::optional<bool>>>(), b, 0, "ffffffffffffffff",
                     "too few bytes\nFrom:\tdemandInput\n\n");
}

TEST(GrainpackIncremental, NestedLists) {
  std::vector<std::vector<bool>> xs;
  for (Int i = 0; i < count; ++i) xs.push_back(std::vector<bool>(static_cast<std::size_t>(i % 4 + 1), i % 2 == 0));
  ByteString b = S::encode(xs);
  expectChunkedReads(S::get<std::vector<std::vector<bool>>>(), b, b.size() - 1, "02", badBool);
}

TEST(GrainpackIncremental, MapsAndSets) {
  std::vector<std::pair<Word32, bool>> entries;
  std::vector<char32_t> chars;
  for (Int i = 0; i < count; ++i) {
    entries.emplace_back(static_cast<Word32>(i * 7), i % 2 == 0);
    chars.push_back(static_cast<char32_t>(0x10000 + i));
  }
  ByteString m = S::encode(Data::Map::fromList(entries));
  expectChunkedReads(S::get<Data::Map::Map<Word32, bool>>(), m, m.size() - 1, "02", badBool);
  // The last character's four bytes made a code point above 0x10FFFF.
  ByteString s = S::encode(Data::Set::fromList(chars));
  expectChunkedReads(S::get<Data::Set::Set<char32_t>>(), s, s.size() - 4, "f7bfbfbf",
                     "Failed reading: bad argument: 2097151\nEmpty call stack\n");
  std::vector<std::pair<Int, bool>> keyed;
  std::vector<Int> ints;
  for (Int i = 0; i < count; ++i) {
    keyed.emplace_back(i - count / 2, i % 2 == 1);
    ints.push_back(i * 3 - count);
  }
  ByteString im = S::encode(Data::IntMap::fromList(keyed));
  expectChunkedReads(S::get<Data::IntMap::IntMap<bool>>(), im, im.size() - 1, "02", badBool);
  expectChunkedReads(S::get<Data::IntSet::IntSet>(), S::encode(Data::IntSet::fromList(ints)), 0, "", "");
}

TEST(GrainpackIncremental, Sequences) {
  std::vector<std::optional<bool>> xs;
  for (Int i = 0; i < count; ++i) xs.push_back(i % 5 == 0);
  ByteString b = S::encode(Data::Sequence::fromList(xs));
  expectChunkedReads(S::get<Data::Sequence::Seq<std::optional<bool>>>(), b, b.size() - 1, "02", badBool);
}

TEST(GrainpackIncremental, ArraysOfTrees) {
  std::vector<Tree<bool>> xs;
  for (Int i = 0; i < count; ++i) xs.push_back(branching<bool>(i % 3 + 1, [](Int k) { return k % 2 == 0; }, true));
  using A = Data::Array::Array<Int, Tree<bool>>;
  ByteString b = S::encode(Data::Array::listArray<Int>({0, count - 1}, std::move(xs)));
  // The upper bound made 10^12: far more positions than the input's bytes.
  expectChunkedReads(S::get<A>(), b, 8, "000000e8d4a51000",
                     "Failed reading: array range size 1000000000001 is too large for the 10000 elements read\n"
                     "Empty call stack\n");
  ByteString badLabel = patched(b, b.size() - 9, "02");
  EXPECT_EQ(wholeRun(S::get<A>(), badLabel).message, badBool);
  expectSameInChunks(S::get<A>(), badLabel, "a bad label");
}

TEST(GrainpackIncremental, NestedEithersAndOptionals) {
  using E = Data::Either::Either<bool, std::optional<std::optional<bool>>>;
  std::vector<E> xs;
  for (Int i = 0; i < count; ++i) {
    if (i % 3 == 0) xs.push_back(E(Data::Either::Left<bool>{i % 2 == 0}));
    else if (i % 3 == 1) xs.push_back(E(Data::Either::Right<std::optional<std::optional<bool>>>{std::optional<bool>()}));
    else xs.push_back(E(Data::Either::Right<std::optional<std::optional<bool>>>{std::optional<bool>(true)}));
  }
  ByteString b = S::encode(xs);
  expectChunkedReads(S::get<std::vector<E>>(), b, b.size() - 1, "02", badBool);
}

}  // namespace incremental_tests

// Generic sums of generic products, described at file scope.
namespace incremental_shapes {
enum class Kind { A, B, C };
constexpr auto describe(std::type_identity<Kind>) { return tarnik::Data::Derive::enumeration("Kind", {"A", "B", "C"}); }
struct Leaf {
  Kind kind{};
};
constexpr auto describe(std::type_identity<Leaf>) { return tarnik::Data::Derive::constructor("Leaf", &Leaf::kind); }
struct Pair {
  tarnik::Data::Word::Word16 a = 0;
  std::optional<bool> b;
};
constexpr auto describe(std::type_identity<Pair>) { return tarnik::Data::Derive::constructor("Pair", &Pair::a, &Pair::b); }
class Shape {
 public:
  using Variant = std::variant<Leaf, Pair>;
  template <class V>
  Shape(V v) : v_(std::move(v)) {}  // NOLINT: an alternative is a Shape
  const Variant& variant() const noexcept { return v_; }

 private:
  Variant v_;
};
constexpr auto describe(std::type_identity<Shape>) { return tarnik::Data::Derive::alternatives(&Shape::variant); }
}  // namespace incremental_shapes

namespace incremental_tests {

TEST(GrainpackIncremental, GenericSumsAndProducts) {
  using incremental_shapes::Shape;
  std::vector<Shape> xs;
  for (Int i = 0; i < count; ++i) {
    if (i % 2 == 0) xs.emplace_back(incremental_shapes::Pair{Word16(i), i % 4 == 0 ? std::optional<bool>(true) : std::nullopt});
    else xs.emplace_back(incremental_shapes::Leaf{incremental_shapes::Kind::C});
  }
  ByteString b = S::encode(xs);
  // The last Leaf's kind made 7, beyond the enumeration's three.
  expectChunkedReads(S::get<std::vector<Shape>>(), b, b.size() - 1, "07",
                     "Failed reading: Unknown encoding for constructor\nEmpty call stack\n");
}

TEST(GrainpackIncremental, ByteStringsAndIntegers) {
  std::string raw(count, 'x');
  ByteString one = S::encode(Data::ByteString::pack(raw));
  const std::string negative = "Failed reading: getBytes: negative length requested\nEmpty call stack\n";
  expectChunkedReads(S::get<ByteString>(), one, 0, "", "");
  expectChunkedReads(S::get<Data::ByteString::Lazy::LazyByteString>(), one, 0, "", "");
  expectChunkedReads(S::get<Data::ByteString::Short::ShortByteString>(), one, 0, "", "");
  std::vector<ByteString> strings;
  for (Int i = 0; i < count; ++i) strings.push_back(hex(i % 2 ? "61" : "6263"));
  ByteString list = S::encode(strings);
  expectChunkedReads(S::get<std::vector<ByteString>>(), list, list.size() - 9, "ffffffffffffffff", negative);
  // An integer of 10^4 magnitude bytes.
  ByteString big = S::encode(Data::Integer::Integer(1) << (8 * count - 1));
  expectChunkedReads(S::get<Data::Integer::Integer>(), big, 0, "", "");
  expectChunkedReads(S::get<Numeric::Natural::Natural>(), S::encode(Numeric::Natural::Natural(Data::Integer::Integer(1) << (8 * count - 1))), 0, "", "");
}

TEST(GrainpackIncremental, RepetitionAndBacktracking) {
  // `many` never fails: a cut leaves its last element's bytes over.
  ByteString words = Data::ByteString::drop(8, S::encode(std::vector<Word16>(count, 0x1234)));
  expectChunkedReads(G::many(G::getWord16be()), words, 0, "", "");
  std::vector<std::optional<bool>> xs(count, std::optional<bool>(true));
  ByteString b = S::encode(xs);
  auto list = S::get<std::vector<std::optional<bool>>>();
  expectChunkedReads(G::lookAhead(list), b, b.size() - 1, "02", badBool);
  // The first reader fails at the last element, so the second reads every
  // byte the region kept; with both failing, the message is the second's.
  auto sizeOf = [](const auto& v) { return static_cast<Int>(v.size()); };
  G::Get<Int> either = G::mplus(G::fmap(sizeOf, list), G::fmap(sizeOf, S::get<std::vector<Word16>>()));
  expectChunkedReads(either, b, b.size() - 1, "02", "");
  expectChunkedReads(G::many(G::mplus(G::fmap(sizeOf, G::getBytes(3)), G::fmap(sizeOf, G::getBytes(2)))), words, 0, "", "");
}

}  // namespace incremental_tests
