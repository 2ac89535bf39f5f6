// Long cases: chains 10^4 and 10^5 levels deep read in small chunks, and 10^6 levels deep written, read whole and in chunks, and cut short.
// Values that hold themselves nested far deeper than the native stack
// allows: depth costs heap, in proportion to the input, both ways. The
// tests take the values apart themselves, since a value's own destructor
// nests a native frame per level.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include <Data/Sequence.hpp>
#include <Data/Serialize.hpp>

#include "Late.hpp"
#include "Support.hpp"

namespace nesting_large_shapes {

namespace D = tarnik::Data::Derive;
using tarnik::Data::Word::Word8;

// Alternatives, each level a tag, a list of one and a byte.
struct Node;
struct End {};
constexpr auto describe(std::type_identity<End>) { return D::constructor<End>("End"); }
struct Wrap {
  std::vector<Node> inner;
  Word8 mark = 0;
};
constexpr auto describe(std::type_identity<Wrap>) { return D::constructor("Wrap", &Wrap::inner, &Wrap::mark); }
struct Node {
  template <class A>
  Node(A a) : v(std::move(a)) {}  // NOLINT: an alternative is a Node
  const std::variant<End, Wrap>& variant() const noexcept { return v; }
  std::variant<End, Wrap> v;
};
constexpr auto describe(std::type_identity<Node>) { return D::alternatives(&Node::variant); }

// Nested through the suite's sequence, whose values let go of their
// elements without a native frame per level.
struct InSeq {
  tarnik::Data::Sequence::Seq<InSeq> kids;
  Word8 mark = 0;
};
constexpr auto describe(std::type_identity<InSeq>) { return D::constructor("InSeq", &InSeq::kids, &InSeq::mark); }

}  // namespace nesting_large_shapes

namespace nesting_large_tests {

using namespace tarnik;
using namespace nesting_large_shapes;
namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
namespace BS = Data::ByteString;
using Data::ByteString::ByteString;
using Data::Int::Int;

using grainpack_late::Late;
using grainpack_late::lateChain;
using grainpack_late::dismantle;
Node nodeChain(Int n) {
  Node x = End{};
  for (Int i = 0; i < n; ++i) {
    Wrap up{{}, static_cast<Word8>(i)};
    up.inner.push_back(std::move(x));
    x = std::move(up);
  }
  return x;
}
// Takes a chain apart level by level.
void dismantle(Node x) {
  while (auto* w = std::get_if<Wrap>(&x.v)) {
    if (w->inner.empty()) break;
    Node inner = std::move(w->inner.back());
    w->inner.clear();
    x = std::move(inner);
  }
}

// The read of `input` in chunks of `step` bytes (the whole input for 0):
// true when its value writes `input` again, false when it fails with
// "too few bytes". (The heap such reads hold is measured by the benchmark
// and bounded in the quick tests and the fuzz targets.)
template <class T>
bool readBack(const ByteString& input, Int step) {
  Int first = step == 0 ? input.size() : step;
  auto r = G::runGetPartial(S::get<T>(), BS::take(first, input));
  for (Int at = first; r.isPartial(); at += step) {
    auto next = r.partial().continuation(at < input.size() ? BS::take(step, BS::drop(at, input)) : ByteString());
    r = std::move(next);
  }
  if (r.isFail()) {
    EXPECT_EQ(r.fail().message, "too few bytes\nFrom:\tdemandInput\n\n");
    return false;
  }
  T value = std::move(std::get<2>(r.value).value);
  r = decltype(r){G::Fail{}};
  bool same = S::encode(value) == input;
  dismantle(std::move(value));
  return same;
}

// Whole and in chunks, and cut short in its innermost level.
template <class T>
void deepReads(const ByteString& b, Int innermost, std::initializer_list<Int> steps) {
  for (Int step : steps) {
    EXPECT_TRUE(readBack<T>(b, step)) << step;
    EXPECT_FALSE(readBack<T>(BS::take(innermost + 1, b), step)) << step;
  }
  auto whole = S::decode<T>(b);
  ASSERT_TRUE(whole.isRight());
  T v = std::move(std::get<1>(whole.value).value);
  EXPECT_TRUE(S::encode(v) == b);
  dismantle(std::move(v));
}

TEST(GrainpackNestingLarge, ChainsInSmallChunks) {
  // Each level: the list's count, then (after the levels below) the tag.
  for (Int n : {10000, 100000}) {
    Late l = lateChain(n);
    ByteString b = S::encode(l);
    dismantle(std::move(l));
    ASSERT_EQ(b.size(), (n + 1) * 10);
    if (n == 10000)
      deepReads<Late>(b, 8 * n, {1, 7});
    else
      deepReads<Late>(b, 8 * n, {64});
  }
}

TEST(GrainpackNestingLarge, ChainsOf1000000) {
  Late l = lateChain(1000000);
  ByteString b = S::encode(l);
  dismantle(std::move(l));
  deepReads<Late>(b, 8 * 1000000, {64});
  // A tag, a count of one, ..., and each level's byte after those below.
  Node x = nodeChain(1000000);
  ByteString nb = S::encode(x);
  dismantle(std::move(x));
  ASSERT_EQ(nb.size(), 1000000 * 10 + 1);
  deepReads<Node>(nb, 9 * 1000000, {64});
}

TEST(GrainpackNestingLarge, ASequenceChainOf1000000GoesByItself) {
  InSeq x;
  for (Int i = 0; i < 1000000; ++i) {
    std::vector<InSeq> one;
    one.push_back(std::move(x));
    x = InSeq{Data::Sequence::fromList(std::move(one)), static_cast<Word8>(i)};
  }
  ByteString b = S::encode(x);
  EXPECT_EQ(b.size(), 1000001 * 9);
  auto back = S::decode<InSeq>(b);
  ASSERT_TRUE(back.isRight());
  EXPECT_TRUE(S::encode(back.right()) == b);
}

}  // namespace nesting_large_tests
