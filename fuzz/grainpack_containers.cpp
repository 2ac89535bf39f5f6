// Binary reads of containers: lists, optional and either values, maps,
// sets, sequences and (deeply nested) trees.
#include <Data/Map.hpp>
#include <Data/Sequence.hpp>
#include <Data/Set.hpp>
#include <Data/Tree.hpp>
#include <Grainpack.hpp>

using namespace tarnik;
using fuzz::ByteString;
using Data::Word::Word16;
using Data::Word::Word8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteString input = fuzz::bytes(data, size);
  fuzz::readAgree<std::vector<std::optional<std::pair<Word16, ByteString>>>>(input);
  fuzz::readAgree<Data::Map::Map<Word8, std::vector<Data::Int::Int64>>>(input);
  fuzz::readAgree<Data::Set::Set<Word16>>(input);
  fuzz::readAgree<Data::Sequence::Seq<Data::Either::Either<Word8, Word16>>>(input);
  fuzz::readAgree<Data::Tree::Tree<Word8>>(input);
  return 0;
}
