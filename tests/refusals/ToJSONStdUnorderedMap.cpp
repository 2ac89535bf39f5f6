// A standard hash map handed to toJSON: it has no JSON form, and the refusal
// names the maps that have one.
// Expect: std_unordered_map_has_no_JSON_form_use_std_map_or_Data_HashMap_with_Data_Jsonic_HashMap_hpp<std::unordered_map<
#include <Data/Jsonic.hpp>

#include <map>
#include <string>
#include <unordered_map>

using namespace tarnik;

int main() {
#ifdef TARNIK_FIXTURE_FIXED
  std::map<std::string, int> counts{{"to", 2}, {"be", 2}};
  Data::Jsonic::Value v = Data::Jsonic::toJSON(counts);
#else
  std::unordered_map<std::string, int> counts{{"to", 2}, {"be", 2}};
  Data::Jsonic::Value v = Data::Jsonic::toJSON(counts);  // refused here
#endif
  return v.lookup("to") ? 0 : 1;
}
