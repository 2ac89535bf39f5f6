// Long cases: a list of a million elements read in chunks of 3 bytes; a tree
// 10^5 levels deep read in chunks of 1, 7 and 64 bytes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <Data/Serialize.hpp>

#include "Support.hpp"

using namespace tarnik;

namespace {

namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
using Data::ByteString::ByteString;
using Data::Word::Word8;

TEST(GrainpackSerialize, LongListInSmallChunks) {
  std::vector<std::optional<Word8>> xs(1000000, Word8{9});
  ByteString bytes = S::encode(xs);
  std::vector<ByteString> parts;
  for (Data::Int::Int i = 0; i < bytes.size(); i += 3) parts.push_back(Data::ByteString::take(3, Data::ByteString::drop(i, bytes)));
  auto r = G::runGetLazy(S::get<std::vector<std::optional<Word8>>>(), Data::ByteString::Lazy::fromChunks(std::move(parts)));
  ASSERT_TRUE(r.isRight());
  EXPECT_EQ(r.right(), xs);
}

TEST(GrainpackSerialize, DeepTreeInSmallChunks) {
  // 10^5 levels: each resumption takes up only the innermost open node, so
  // small chunks cost time and memory of the order of the input.
  using T = Data::Tree::Tree<Word8>;
  T t = Data::Tree::Node(Word8{0});
  for (int i = 1; i < 100000; ++i) t = Data::Tree::Node(Word8(i), Data::List::fromVector(std::vector{t}));
  ByteString b = S::encode(t);
  grainpack_test::expectSameInChunks(S::get<T>(), b, "10^5 levels");
  grainpack_test::expectSameInChunks(S::get<T>(), Data::ByteString::take(b.size() - 1, b), "10^5 levels cut short");
}

}  // namespace
