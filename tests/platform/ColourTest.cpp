/*
 * Pins down how a colour of three float components turns into bytes, compares, prints and reads
 * back. Conversion is checked first on one component, then on whole colours, whose differing
 * channels would reveal a swap. Text is printed at a chosen precedence and fed to the reader,
 * which must give the same colour and leave nothing over.
 */
#include <Data/Colour.hpp>

#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarnik;

using namespace Data::Colour;

namespace {

TEST(Colour, BoundedConversionOfOneComponent) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float component;
    int expected;
  };
  // Each component is scaled by 255, rounded and held to 0..255: 0.5 gives 127.5 and so 128, while
  // NaN gives 0 and each infinity gives the nearer end.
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
  // NaN differs from itself, so a colour holding one is not even equal to itself.
  EXPECT_FALSE(c == c);
}

TEST(Colour, TextForm) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Text::Show::show(sRGB(0.2f, 0.4f, 0.6f)), "sRGB 0.2 0.4 0.6");
  EXPECT_EQ(Text::Show::show(sRGB(1, 0, 1e7f)), "sRGB 1.0 0.0 1.0e7");
  std::string out;
  Text::Show::showsPrec(11, sRGB(nan, inf, -inf), out);
  EXPECT_EQ(out, "(sRGB NaN Infinity (-Infinity))");
  out.clear();
  // At 10 the outer brackets go, but the negative component keeps its own.
  Text::Show::showsPrec(10, sRGB(-0.5f, 0, 0), out);
  EXPECT_EQ(out, "sRGB (-0.5) 0.0 0.0");
}

TEST(Colour, ReadsBackItsTextForm) {
  using P = Text::Read::Parses<Colour>;
  for (Colour c : {sRGB(0.2f, 0.4f, 0.6f), sRGB(-0.5f, 1e7f, 3.4028235e38f), sRGB(0, -0.0f, 1)}) {
    for (Data::Int::Int d : {0, 11}) {
      std::string text;
      Text::Show::showsPrec(d, c, text);
      EXPECT_EQ(Text::Read::readsPrec<Colour>(d, text), (P{{c, ""}})) << text;
    }
  }
  // Blanks and brackets around the colour are consumed, but the blank before x stays in the
  // remainder.
  EXPECT_EQ(Text::Read::readsPrec<Colour>(0, " ( sRGB 1 0 0.5 ) x"), (P{{sRGB(1, 0, 0.5f), " x"}}));
  EXPECT_TRUE(Text::Read::readsPrec<Colour>(11, "sRGB 1 0 0").empty());
  EXPECT_TRUE(Text::Read::readsPrec<Colour>(0, "sRGB 1 0").empty());
  EXPECT_TRUE(Text::Read::readsPrec<Colour>(0, "srgb 1 0 0").empty());
}

}  // namespace
