// Long cases: 10^4 texts, and a text of 10^4 bytes, read in chunks of one byte.
// Text read in chunks of 1, 7 and 64 bytes gives what the whole input gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <Data/Serialize/Text.hpp>

#include "../grainpack/Support.hpp"

namespace text_chunk_tests {

using namespace tarnik;
using namespace grainpack_test;
namespace S = Data::Serialize;
namespace T = Data::Text;
namespace LT = Data::Text::Lazy;

TEST(GrainstrText, ReadInChunks) {
  std::string long_(10000, 'a');
  long_ += "\u00e9";
  ByteString one = S::encode(T::pack(long_));
  expectChunkedReads(S::get<T::Text>(), one, 0, "ffffffffffffffff",
                     "Failed reading: getBytes: negative length requested\nEmpty call stack\n");
  expectChunkedReads(S::get<LT::Text>(), one, 0, "ffffffffffffffff",
                     "Failed reading: getBytes: negative length requested\nEmpty call stack\n");
  std::vector<T::Text> words;
  for (int i = 0; i < 10000; ++i) words.push_back(T::pack(i % 2 ? "\u00e9" : "w"));
  ByteString many = S::encode(words);
  // The last text's length made negative.
  expectChunkedReads(S::get<std::vector<T::Text>>(), many, many.size() - 10, "ffffffffffffffff",
                     "Failed reading: getBytes: negative length requested\nEmpty call stack\n");
}

}  // namespace text_chunk_tests
