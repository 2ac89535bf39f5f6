// The bundle and stream operations over the chunks and elements of each array
// layout. Their element and chunk types name the layout's namespace, so every
// unqualified call inside the fusion templates also looks there: a layout
// that exports a name the templates use makes the call ambiguous, and this
// file does not compile.

#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Primitive.hpp>

#include "Support.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tarnik;

namespace {

namespace FB = Data::Raduda::Fusion::Bundle;
namespace FU = Data::Raduda::Fusion::Util;
namespace P = Data::Raduda::Primitive;
using radudatest::Int;

// The lengths of the chunks a bundle's chunk stream yields, walked by hand.
template <class B>
std::vector<Int> chunkLengths(const B& b) {
  std::vector<Int> out;
  auto s = b.sChunks.init;
  for (;;) {
    auto r = b.sChunks.step(std::move(s));
    if (r.isDone()) return out;
    if (r.isYield()) out.push_back(FU::force(r.element()).length);
    s = std::move(r.state());
  }
}

TEST(BundleLayouts, ConsOnAPrimitiveArrayKeepsItsChunk) {
  auto b = FB::cons(Int{0}, FB::fromRaduda(P::fromList(std::vector<Int>{1, 2, 3})));
  EXPECT_EQ(chunkLengths(b), (std::vector<Int>{1, 3}));
  EXPECT_EQ(Data::List::toVector(FB::toList(b)), (std::vector<Int>{0, 1, 2, 3}));
}

}  // namespace
