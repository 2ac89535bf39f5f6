// Compiled alone: names clash with the other test files' of this program.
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

namespace {

namespace G = Data::Generics;

TEST(ProgressBarTypes, GenericRepresentationsRoundTrip) {
  auto constant = G::from<P::ProgressBarWidth>(P::ConstantWidth{30});
  ASSERT_TRUE(constant.isL1());
  EXPECT_EQ(constant.l1().unK1, 30);
  auto terminal = G::to<P::ProgressBarWidth>(G::from<P::ProgressBarWidth>(P::TerminalWidth{50}));
  ASSERT_TRUE(std::holds_alternative<P::TerminalWidth>(terminal));
  EXPECT_EQ(std::get<P::TerminalWidth>(terminal).width, 50);

  EXPECT_TRUE(G::from(P::OnComplete::WriteNewline).isL1());
  EXPECT_EQ(G::to<P::OnComplete>(G::from(P::OnComplete::Clear)), P::OnComplete::Clear);
  EXPECT_EQ(G::Generic<P::OnComplete>::meta().constructors[1].name, "Clear");

  const P::Style<int>& style = P::defStyle<int>();
  auto rep = G::from(style);
  EXPECT_EQ(rep.right.right.left.unK1, style.styleDone) << "the third field";
  P::Style<int> back = G::to<P::Style<int>>(rep);
  EXPECT_EQ(back.styleDone, style.styleDone);
  EXPECT_EQ(back.styleOnComplete, style.styleOnComplete);
  EXPECT_EQ(P::Render::widthOf(back.styleWidth), P::Render::widthOf(style.styleWidth));
  auto meta = G::Generic<P::Style<int>>::meta();
  ASSERT_EQ(meta.constructors.size(), 1u);
  EXPECT_EQ(meta.constructors[0].fieldNames.size(), 16u);
  EXPECT_EQ(meta.constructors[0].fieldNames.back(), "styleOnComplete");
}

}  // namespace
