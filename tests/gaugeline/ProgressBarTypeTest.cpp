// The type representations of the progress bar's types.
#include <System/ProgressBar.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnik;
namespace PB = System::ProgressBar;
using Data::Typeable::TypeRep;
using Data::Typeable::typeRep;

namespace {

// A type applied to an argument shows the argument after its own name: Progress of Unit gives
// "Progress ()", and Style of std::int64_t gives "Style Int". tyCon() is the outermost
// constructor, so these rows expect the same module and package as the plain types.
TEST(ProgressBarTypes, RepresentationsNameTheirModuleAndPackage) {
  const std::vector<std::pair<TypeRep, std::string>> cases = {
      {typeRep<PB::Timing>(), "Timing"},
      {typeRep<PB::ConstantWidth>(), "ConstantWidth"},
      {typeRep<PB::TerminalWidth>(), "TerminalWidth"},
      {typeRep<PB::ProgressBarWidth>(), "ProgressBarWidth"},
      {typeRep<PB::OnComplete>(), "OnComplete"},
      {typeRep<PB::Progress<Data::Unit::Unit>>(), "Progress ()"},
      {typeRep<PB::Label<Data::Unit::Unit>>(), "Label ()"},
      {typeRep<PB::Style<std::int64_t>>(), "Style Int"},
      {typeRep<PB::State<Data::Unit::Unit>>(), "State ()"},
      {typeRep<PB::ProgressBar<Data::Unit::Unit>>(), "ProgressBar ()"},
  };
  for (const auto& [rep, text] : cases) {
    EXPECT_EQ(Data::Typeable::showTypeRep(rep), text);
    EXPECT_EQ(rep.tyCon().module, "System.ProgressBar") << text;
    // The package is compared in full, version and suffix included, so a change to either has to
    // be repeated here.
    EXPECT_EQ(rep.tyCon().package, "gaugeline-0.1.0-3f9c2a7e") << text;
  }
}

}  // namespace

namespace {

namespace G = Data::Generics;

TEST(ProgressBarTypes, GenericRepresentationsRoundTrip) {
  auto constant = G::from<PB::ProgressBarWidth>(PB::ConstantWidth{30});
  // ConstantWidth is the left alternative of the sum, and its one field is read straight from
  // unK1, with no product around it.
  ASSERT_TRUE(constant.isL1());
  EXPECT_EQ(constant.l1().unK1, 30);
  auto terminal = G::to<PB::ProgressBarWidth>(G::from<PB::ProgressBarWidth>(PB::TerminalWidth{50}));
  ASSERT_TRUE(std::holds_alternative<PB::TerminalWidth>(terminal));
  EXPECT_EQ(std::get<PB::TerminalWidth>(terminal).width, 50);

  // Constructor order decides both the side and the index: WriteNewline is on the left, and Clear
  // is constructors[1].
  EXPECT_TRUE(G::from(PB::OnComplete::WriteNewline).isL1());
  EXPECT_EQ(G::to<PB::OnComplete>(G::from(PB::OnComplete::Clear)), PB::OnComplete::Clear);
  EXPECT_EQ(G::Generic<PB::OnComplete>::meta().constructors[1].name, "Clear");

  const PB::Style<int>& style = PB::defStyle<int>();
  auto rep = G::from(style);
  // The fields nest to the right, each `right` stepping past one: two steps skip two fields, and
  // `left` is then the third. Reordering the fields of Style breaks this path.
  EXPECT_EQ(rep.right.right.left.unK1, style.styleDone) << "the third field";
  PB::Style<int> back = G::to<PB::Style<int>>(rep);
  EXPECT_EQ(back.styleDone, style.styleDone);
  EXPECT_EQ(back.styleOnComplete, style.styleOnComplete);
  EXPECT_EQ(PB::Render::widthOf(back.styleWidth), PB::Render::widthOf(style.styleWidth));
  auto meta = G::Generic<PB::Style<int>>::meta();
  ASSERT_EQ(meta.constructors.size(), 1u);
  EXPECT_EQ(meta.constructors[0].fieldNames.size(), 16u);
  EXPECT_EQ(meta.constructors[0].fieldNames.back(), "styleOnComplete");
}

}  // namespace
