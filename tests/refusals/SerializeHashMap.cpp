// A hash map handed to encode: hamtry's maps have no binary form, so the
// refusal names the platform's map (or a list of the pairs) instead.
// Expect: this_map_has_no_binary_form_write_a_Data_Map_Map_or_a_list_of_its_pairs_from_toList<tarnik::Data::HashMap::Internal::HashMap<long
#include <Data/HashMap/Strict.hpp>
#include <Data/Map.hpp>
#include <Data/Serialize.hpp>

using namespace tarnik;
using Data::Int::Int;

int main() {
#ifndef TARNIK_FIXTURE_FIXED
  Data::HashMap::Strict::HashMap<Int, Int> counts = Data::HashMap::Strict::singleton(Int{1}, Int{2});
#else
  Data::Map::Map<Int, Int> counts = Data::Map::singleton(Int{1}, Int{2});
#endif
  Data::ByteString::ByteString bytes = Data::Serialize::encode(counts);  // refused here
  return bytes.size() == 3 * 8 ? 0 : 1;
}
