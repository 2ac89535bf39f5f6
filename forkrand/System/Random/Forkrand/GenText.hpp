#pragma once
// The text form and the parse that the 64-bit and the 32-bit generator share:
// "ForkrandGen <seed> <gamma>" in decimal, a constructor with two arguments.

#include <string>
#include <string_view>

#include <Data/Lazy.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace System::Random::Forkrand::GenText {

template <class G>
void showGen(Data::Int::Int d, const G& g, std::string& out) {
  tarnik::Text::Show::showConstructor(d, "ForkrandGen", out, g.seed, g.gamma);
}

// Both words read as the platform reads words, at precedence 11; a parse
// with an even gamma is no parse.
template <class G>
tarnik::Text::Read::ReadPrec<G> readGen() {
  using Word = decltype(G::seed);
  using namespace tarnik::Text::Read;
  auto ctor = readConstructor<G, Word, Word>("ForkrandGen", [](Word seed, Word gamma) { return G{seed, gamma}; });
  return parens(ReadPrec<G>([ctor](Prec d, std::string_view s, Parses<G>& out) {
    Parses<G> all;
    ctor.run(d, s, all);
    for (auto& parse : all)
      if (parse.first.gamma % 2 == 1) out.push_back(parse);
  }));
}

}  // namespace System::Random::Forkrand::GenText

}  // namespace tarnik
