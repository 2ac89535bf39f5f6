// `read` of lists, tuples (nested too), optional and either values, and the
// small types inside them.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <Check.hpp>
#include <Data/Either.hpp>
#include <Reads.hpp>

using namespace tarnik;
using Data::Int::Int;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  fuzz::readRoundTrip<std::vector<Int>>(s);
  fuzz::readRoundTrip<std::vector<std::vector<bool>>>(s);
  fuzz::readRoundTrip<std::pair<Int, bool>>(s);
  fuzz::readRoundTrip<std::tuple<Int, std::string>>(s);
  fuzz::readRoundTrip<std::tuple<std::tuple<Int, Int>, Int>>(s);
  fuzz::readRoundTrip<std::tuple<std::tuple<std::tuple<Int, Int>, Int>, Int>>(s);
  fuzz::readRoundTrip<std::tuple<Data::Unit::Unit, Data::Ord::Ordering, char32_t>>(s);
  fuzz::readRoundTrip<std::optional<Int>>(s);
  fuzz::readRoundTrip<std::optional<std::optional<std::tuple<Int, Int>>>>(s);
  fuzz::readRoundTrip<Data::Either::Either<Int, std::string>>(s);
  fuzz::readRoundTrip<std::vector<std::optional<std::pair<Int, Data::Either::Either<bool, std::vector<Int>>>>>>(s);
  return 0;
}
