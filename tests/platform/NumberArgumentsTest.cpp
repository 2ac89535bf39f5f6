// Plain literals where a number type of the platform is due: an exponent, an
// array index; and the big numbers written to a stream as their digits.
#include <Data/Array.hpp>
#include <Data/Integer.hpp>
#include <Numeric/Natural.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace number_arguments_tests {

using namespace tarnik;
using Data::Int::Int;
using Data::Integer::Integer;
using Numeric::Natural::Natural;

}  // namespace number_arguments_tests

TEST(NumberArguments, ExponentsOfEveryIntegerType) {
  using namespace number_arguments_tests;
  const Integer two(2);
  EXPECT_EQ(Data::Integer::pow(two, 10), Integer(1024));
  EXPECT_EQ(Data::Integer::pow(two, 10u), Integer(1024));
  EXPECT_EQ(Data::Integer::pow(two, short(3)), Integer(8));
  EXPECT_EQ(Data::Integer::pow(two, 2LL), Integer(4));
  EXPECT_EQ(Data::Integer::pow(two, Int(1)), two);
  EXPECT_EQ(Data::Integer::pow(two, std::uint64_t(0)), Integer(1));
  EXPECT_THROW(Data::Integer::pow(two, -1), Control::Exception::ErrorCall);
  EXPECT_EQ(Numeric::Natural::pow(Natural(3), 2), Natural(9));
  EXPECT_EQ(Numeric::Natural::pow(Natural(3), 2u), Natural(9));
}

TEST(NumberArguments, ArrayIndexOfAnotherIntegerType) {
  using namespace number_arguments_tests;
  auto a = Data::Array::listArray<Int>({Int(0), Int(2)}, {10, 11, 12});
  EXPECT_EQ(Data::Array::opBang(a, 2), 12);
}

TEST(NumberArguments, BigNumbersWrittenToAStream) {
  using namespace number_arguments_tests;
  std::ostringstream out;
  out << Data::Integer::pow(Integer(-10), 21) << " " << Natural(42);
  EXPECT_EQ(out.str(), "-1000000000000000000000 42");
}
