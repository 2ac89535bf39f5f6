// A standard hash set handed to toJSON: it has no JSON form (its array would
// follow the table's order), and the refusal names the sets that have one.
// Expect: std_unordered_set_has_no_JSON_form_use_std_set_or_Data_HashSet_with_Data_Jsonic_HashSet_hpp<std::unordered_set<
#include <Data/Jsonic.hpp>

#include <set>
#include <string>
#include <unordered_set>

using namespace tarnik;

int main() {
#ifdef TARNIK_FIXTURE_FIXED
  std::set<std::string> words{"to", "be"};
  Data::Jsonic::Value v = Data::Jsonic::toJSON(words);
#else
  std::unordered_set<std::string> words{"to", "be"};
  Data::Jsonic::Value v = Data::Jsonic::toJSON(words);  // refused here
#endif
  return v.asArray().size() == 2 ? 0 : 1;
}
