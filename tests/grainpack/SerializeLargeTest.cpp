// Long cases: a list of a million elements read in chunks of 3 bytes.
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

}  // namespace
