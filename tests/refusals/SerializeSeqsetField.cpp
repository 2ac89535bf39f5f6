// A described record with a field of seqtable's insertion-ordered set
// handed to encode: the refusal names the platform's set (or a list of the
// elements) instead, then the record it sits in.
// Expect: this_set_has_no_binary_form_write_a_Data_Set_Set_or_a_list_of_its_elements_from_toList<tarnik::Data::Seqset::Seqset<long
#include <Data/Seqset.hpp>
#include <Data/Serialize.hpp>
#include <Data/Set.hpp>

using namespace tarnik;
using Data::Int::Int;

struct Tags {
#ifndef TARNIK_FIXTURE_FIXED
  Data::Seqset::Seqset<Int> ids;
#else
  Data::Set::Set<Int> ids;
#endif
};
constexpr auto describe(std::type_identity<Tags>) {
  return Data::Derive::record("Tags", Data::Derive::field("ids", &Tags::ids));
}

int main() {
  Data::ByteString::ByteString bytes = Data::Serialize::encode(Tags{});  // refused here
  return bytes.size() == 8 ? 0 : 1;
}
