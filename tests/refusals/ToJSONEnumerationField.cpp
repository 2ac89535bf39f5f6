// A described record handed to toJSON, with a field of a described
// enumeration: an enumeration has no JSON form of its own, so the refusal
// asks for a ToJSON instance (here: the name as a string).
// Expect: a_described_enumeration_has_no_JSON_form_give_it_a_ToJSON_instance<Suit, Card>
#include <Data/Jsonic.hpp>

using namespace tarnik;

enum class Suit { Clubs, Hearts };
constexpr auto describe(std::type_identity<Suit>) { return Data::Derive::enumeration("Suit", {"Clubs", "Hearts"}); }
#ifdef TARNIK_FIXTURE_FIXED
template <>
struct tarnik::Data::Jsonic::ToJSON<Suit> {
  static Value toJSON(Suit s) { return Value::string(tarnik::Text::Show::show(s)); }
};
#endif

struct Card {
  Suit suit = Suit::Clubs;
  int rank = 1;
};
constexpr auto describe(std::type_identity<Card>) {
  return Data::Derive::record("Card", Data::Derive::field("suit", &Card::suit),
                              Data::Derive::field("rank", &Card::rank));
}

int main() {
  Data::Jsonic::Value v = Data::Jsonic::toJSON(Card{Suit::Hearts, 3});  // refused here
  return v.kind() == Data::Jsonic::Kind::Object ? 0 : 1;
}
