#include <Data/Either.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace either_tests {

using tarnik::Data::Either::Either;
using tarnik::Data::Either::Left;
using tarnik::Data::Either::Right;

Either<std::string, std::vector<std::string>> words() { return Right{std::vector<std::string>{"to", "be"}}; }
Either<std::string, int> failure() { return Left{std::string("too few bytes")}; }

}  // namespace either_tests

// A range-for over a temporary's payload reads the payload itself: a
// reference into the temporary would have ended with it.
TEST(Either, PayloadOfATemporaryOutlivesIt) {
  std::string joined;
  for (const std::string& w : either_tests::words().right()) joined += w;
  EXPECT_EQ(joined, "tobe");
  EXPECT_EQ(either_tests::failure().left(), "too few bytes");
  const auto kept = either_tests::words();
  EXPECT_EQ(&kept.right(), &kept.right());  // of a value kept, a reference into it
}
