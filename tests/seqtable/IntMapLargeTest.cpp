// Long cases: a map of a million entries.
#include <Data/Seqtable/IntMap.hpp>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace I = Data::Seqtable::IntMap;
using Data::Int::Int;
using IM = I::Seqtable<Int, Int>;

TEST(IntMapSeqtable, AMillionEntries) {
  constexpr Int n = 1000000;
  IM m;
  // 7919 shares no factor with 1000000, so i * 7919 % n yields each key from 0 to 999999 once, out
  // of numeric order: 0, 7919, 15838 and onwards.
  for (Int i = 0; i < n; ++i) m = I::insert(i * 7919 % n, i, std::move(m));
  Int expected = 0;
  bool ordered = true;
  // The && chain stops at the first mismatch, so expected no longer advances after it.
  for (const auto& [k, v] : I::toList(m)) ordered = ordered && k == expected * 7919 % n && v == expected++;
  EXPECT_TRUE(ordered);
  EXPECT_EQ(I::size(m), n);
}

}  // namespace
}  // namespace tarnik
