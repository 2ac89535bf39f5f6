// Data.Text's namespace sits under Data beside the modules that name Text's
// classes (Show, Read) from inside Data: those must still find the top-level
// Text when Data/Text.hpp came first.
// Compiled alone: what it checks is the order of the includes at its top.
#include <Data/Text.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Functor/Compose.hpp>

#include <gtest/gtest.h>

#include <optional>

namespace {

using tarnik::Data::Functor::Identity::Identity;

TEST(IncludeOrder, TextBeforeIdentity) {
  EXPECT_EQ(tarnik::Text::Show::show(Identity<int>{-3}), "Identity (-3)");
  EXPECT_EQ(tarnik::Text::Read::read<Identity<int>>("Identity 4").runIdentity, 4);
}

}  // namespace
