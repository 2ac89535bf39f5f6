// The type representations of the progress bar's types.
#include <System/ProgressBar.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnik;
namespace P = System::ProgressBar;
using Data::Typeable::TypeRep;
using Data::Typeable::typeRep;

namespace {

TEST(ProgressBarTypes, RepresentationsNameTheirModuleAndPackage) {
  const std::vector<std::pair<TypeRep, std::string>> cases = {
      {typeRep<P::Timing>(), "Timing"},
      {typeRep<P::ConstantWidth>(), "ConstantWidth"},
      {typeRep<P::TerminalWidth>(), "TerminalWidth"},
      {typeRep<P::ProgressBarWidth>(), "ProgressBarWidth"},
      {typeRep<P::OnComplete>(), "OnComplete"},
      {typeRep<P::Progress<Data::Unit::Unit>>(), "Progress ()"},
      {typeRep<P::Label<Data::Unit::Unit>>(), "Label ()"},
      {typeRep<P::Style<std::int64_t>>(), "Style Int"},
      {typeRep<P::State<Data::Unit::Unit>>(), "State ()"},
      {typeRep<P::ProgressBar<Data::Unit::Unit>>(), "ProgressBar ()"},
  };
  for (const auto& [rep, text] : cases) {
    EXPECT_EQ(Data::Typeable::showTypeRep(rep), text);
    EXPECT_EQ(rep.tyCon().module, "System.ProgressBar") << text;
    EXPECT_EQ(rep.tyCon().package, "gaugeline-0.1.0-3f9c2a7e") << text;
  }
}

}  // namespace
