// The type representations of the split engine's types.
#include <Data/List/Split.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnik;
namespace I = Data::List::Split::Internals;
using Data::Typeable::TypeRep;
using Data::Typeable::typeRep;

namespace {

TEST(SplitTypes, RepresentationsNameTheirModuleAndPackage) {
  // Element types appear under their Haskell names: std::int64_t as Int, char32_t as Char.
  const std::vector<std::pair<TypeRep, std::string>> cases = {
      {typeRep<I::Splitter<std::int64_t>>(), "Splitter Int"},
      {typeRep<I::Delimiter<char32_t>>(), "Delimiter Char"},
      {typeRep<I::Chunk<bool>>(), "Chunk Bool"},
      {typeRep<I::DelimPolicy>(), "DelimPolicy"},
      {typeRep<I::CondensePolicy>(), "CondensePolicy"},
      {typeRep<I::EndPolicy>(), "EndPolicy"},
  };
  for (const auto& [rep, text] : cases) {
    EXPECT_EQ(Data::Typeable::showTypeRep(rep), text);
    // For an applied type such as Splitter Int this is the constructor's module, not the
    // argument's, so all rows share one value.
    EXPECT_EQ(rep.tyCon().module, "Data.List.Split.Internals") << text;
    // Compared in full, so changing any part of the package string means changing it here.
    EXPECT_EQ(rep.tyCon().package, "split-0.1.0-3f9c2a7e") << text;
  }
}

}  // namespace
