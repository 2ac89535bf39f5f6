// The type representations of the two rope types.
#include <Data/Snocrope/SnocropeNonEmpty.hpp>

#include <gtest/gtest.h>

using namespace tarnik;
using Data::Typeable::showTypeRep;
using Data::Typeable::typeRep;

namespace {

// Checks that a rope's runtime type representation is built from both its constructor and its
// element type: the shown name holds the two, the constructor carries its module and package, and
// changing just the element type must change the fingerprint.
TEST(SnocropeType, RepresentationsNameTheirModuleAndPackage) {
  auto rope = typeRep<Data::Snocrope::Internal::Snocrope<std::int64_t>>();
  EXPECT_EQ(showTypeRep(rope), "Snocrope Int");
  EXPECT_EQ(rope.tyCon(), (Data::Typeable::TyCon{"Data.Snocrope.Internal", "Snocrope", "snocrope-0.1.0-3f9c2a7e"}));
  auto nonEmpty = typeRep<Data::Snocrope::SnocropeNonEmpty::Internal::SnocropeNonEmpty<char32_t>>();
  EXPECT_EQ(showTypeRep(nonEmpty), "SnocropeNonEmpty Char");
  EXPECT_EQ(nonEmpty.tyCon().module, "Data.Snocrope.SnocropeNonEmpty.Internal");
  EXPECT_NE(Data::Typeable::typeRepFingerprint(rope),
            Data::Typeable::typeRepFingerprint(typeRep<Data::Snocrope::Internal::Snocrope<char32_t>>()));
}

}  // namespace
