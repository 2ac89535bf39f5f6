// The type representation of the locale record.
#include <System/Locale.hpp>

#include <gtest/gtest.h>

using namespace tarnik;

namespace {

TEST(LocaleType, RepresentationNamesTheModuleAndPackage) {
  EXPECT_EQ(Data::Typeable::typeRep<System::Locale::TimeLocale>(),
            Data::Typeable::TypeRep(Data::Typeable::TyCon{"System.Locale", "TimeLocale", "timelore-0.1.0-3f9c2a7e"}));
}

}  // namespace
