// A described record with a std::map keyed by numbers handed to
// encodePretty: an object's member names are text, so the keys must be.
// Expect: map_keys_must_be_text_use_Data_Text_Text_or_std_string<int,
#include <Data/Jsonic/Encode/Pretty.hpp>

#include <map>
#include <string>

using namespace tarnik;

struct Stock {
#ifndef TARNIK_FIXTURE_FIXED
  std::map<int, Data::Int::Int> counts;
#else
  std::map<std::string, Data::Int::Int> counts;
#endif
};
constexpr auto describe(std::type_identity<Stock>) {
  return Data::Derive::record("Stock", Data::Derive::field("counts", &Stock::counts));
}

int main() {
  Stock s;
  auto text = Data::Jsonic::Encode::Pretty::encodePretty(s);  // refused here
  return Data::ByteString::Lazy::length(text) > 0 ? 0 : 1;
}
