#include <Data/Colour.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Data::Colour;

namespace {

TEST(Colour, BoundedConversionOfOneComponent) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float component;
    int expected;
  };
  const Case cases[] = {
      {0.0f, 0},     {-0.0f, 0},      {1.0f, 255},         {0.5f, 128},  {1.0f / 255, 1},
      {0.998f, 254},  // 254.49 rounds down
      {0.999f, 255},  // 254.745 rounds up
      {-0.25f, 0},   {1.5f, 255},     {nan, 0},            {inf, 255},   {-inf, 0},
      {std::numeric_limits<float>::denorm_min(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toWord8Bounded(c.component), c.expected) << c.component;
  }
}

TEST(Colour, ConvertsRedGreenBlueInOrder) {
  EXPECT_EQ(toSRGB24(sRGB(1, 0, 0)), (RGB{255, 0, 0}));
  EXPECT_EQ(toSRGB24(sRGB(0.2f, 0.4f, 0.6f)), (RGB{51, 102, 153}));
  EXPECT_EQ(toSRGB24(sRGB(-3, 0.5f, 7)), (RGB{0, 128, 255}));
}

TEST(Colour, EqualityIsThatOfTheComponents) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(sRGB(0.1f, 0.2f, 0.3f), sRGB(0.1f, 0.2f, 0.3f));
  EXPECT_NE(sRGB(0.1f, 0.2f, 0.3f), sRGB(0.1f, 0.2f, 0.4f));
  EXPECT_EQ(sRGB(0.0f, 1, 1), sRGB(-0.0f, 1, 1));
  Colour c = sRGB(nan, 0, 0);
  EXPECT_FALSE(c == c);
}

}  // namespace
