// Which types have a binary form: an instance over element types, fields or
// alternatives holds only when they all have one, and an entry point called
// with any other type is refused with the part that has none (the messages
// are tested in tests/refusals/).
#include <gtest/gtest.h>

#include <concepts>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <Data/Serialize.hpp>

namespace serialize_trait_tests {

namespace S = tarnik::Data::Serialize;
namespace D = tarnik::Data::Derive;
using tarnik::Data::ByteString::ByteString;
using tarnik::Data::Int::Int;

struct Good {
  Int n = 0;
  ByteString name;
};
constexpr auto describe(std::type_identity<Good>) {
  return D::record("Good", D::field("n", &Good::n), D::field("name", &Good::name));
}
struct Bad {
  Int n = 0;
  std::string name;
};
constexpr auto describe(std::type_identity<Bad>) { return D::record("Bad", D::field("n", &Bad::n), D::field("name", &Bad::name)); }
struct BadPositional {
  std::string name;
};
constexpr auto describe(std::type_identity<BadPositional>) { return D::constructor("BadPositional", &BadPositional::name); }
// Not described: no form of its own.
struct Plain {
  Int n = 0;
};
struct Outer {
  Good good;
  std::vector<Bad> bads;
};
constexpr auto describe(std::type_identity<Outer>) {
  return D::record("Outer", D::field("good", &Outer::good), D::field("bads", &Outer::bads));
}
struct HoldsStdMap {
  std::map<std::string, Int> counts;
};
constexpr auto describe(std::type_identity<HoldsStdMap>) {
  return D::record("HoldsStdMap", D::field("counts", &HoldsStdMap::counts));
}
struct HoldsPlain {
  Plain plain;
};
constexpr auto describe(std::type_identity<HoldsPlain>) { return D::record("HoldsPlain", D::field("plain", &HoldsPlain::plain)); }
template <class... A>
struct Either {
  std::variant<A...> v;
  const std::variant<A...>& variant() const noexcept { return v; }
};
template <class... A>
constexpr auto describe(std::type_identity<Either<A...>>) {
  return D::alternatives(&Either<A...>::variant);
}
enum class Colour { Red, Green };
constexpr auto describe(std::type_identity<Colour>) { return D::enumeration("Colour", {"Red", "Green"}); }

template <class T>
constexpr bool has = S::IsSerialize<T>;

// With a binary form.
static_assert(has<Int> && has<bool> && has<ByteString> && has<Colour>);
static_assert(has<Good> && has<std::vector<Good>> && has<std::optional<Good>> && has<std::pair<Good, Int>>);
static_assert(has<std::tuple<Int, Good, ByteString>> && has<Either<Good, Good>>);
static_assert(has<tarnik::Data::Map::Map<Int, std::vector<Good>>> && has<tarnik::Data::Sequence::Seq<Good>>);
static_assert(has<std::map<Int, std::vector<Good>>> && has<std::map<ByteString, std::map<Int, Good>>>);
// Without: the type itself, or a part at any depth.
static_assert(!has<std::string> && !has<Plain>);
static_assert(!has<Bad> && !has<BadPositional> && !has<Outer> && !has<HoldsPlain> && !has<Either<Good, Bad>>);
static_assert(!has<std::vector<std::string>> && !has<std::vector<Bad>> && !has<std::vector<std::vector<Bad>>>);
static_assert(!has<std::optional<Bad>> && !has<tarnik::Data::Either::Either<Int, Bad>>);
static_assert(!has<std::pair<Int, Bad>> && !has<std::tuple<Int, Good, Bad>>);
static_assert(!has<tarnik::Data::Map::Map<Int, Bad>> && !has<tarnik::Data::Map::Map<std::string, Int>>);
static_assert(!has<tarnik::Data::Set::Set<std::string>> && !has<tarnik::Data::IntMap::IntMap<Bad>>);
static_assert(!has<tarnik::Data::Sequence::Seq<Bad>> && !has<tarnik::Data::Tree::Tree<Bad>>);
static_assert(!has<tarnik::Data::Array::Array<Int, Bad>> && !has<tarnik::Data::Monoid::Sum<std::string>>);
static_assert(!has<tarnik::Data::Monoid::First<Bad>>);
static_assert(!has<std::map<std::string, Int>> && !has<std::map<Int, Bad>> && !has<HoldsStdMap>);

// A refused entry point names the part without a form, then the types it
// sits in, out to the one the call was made with.
template <class... Path>
using Text = S::refusal::std_string_has_no_binary_form_use_Data_Text_Text_with_Data_Serialize_Text_hpp_and_tarnik_grainstr_or_a_ByteString<Path...>;
template <class... Path>
using Other = S::refusal::this_type_has_no_binary_form_describe_it_or_give_it_a_Serialize_instance<Path...>;

static_assert(std::same_as<decltype(S::encode(std::declval<const Bad&>())), Text<std::string, Bad>>);
static_assert(std::same_as<decltype(S::encode(std::declval<const std::string&>())), Text<std::string>>);
static_assert(std::same_as<decltype(S::decode<std::vector<Bad>>(ByteString())), Text<std::string, Bad, std::vector<Bad>>>);
static_assert(std::same_as<decltype(S::put(std::declval<const Outer&>())), Text<std::string, Bad, std::vector<Bad>, Outer>>);
static_assert(std::same_as<decltype(S::get<Either<Good, BadPositional>>()), Text<std::string, BadPositional, Either<Good, BadPositional>>>);
static_assert(std::same_as<decltype(S::encodeLazy(std::declval<const HoldsPlain&>())), Other<Plain, HoldsPlain>>);
static_assert(std::same_as<decltype(S::encode(std::declval<const HoldsStdMap&>())),
                           Text<std::string, std::map<std::string, Int>, HoldsStdMap>>);
static_assert(std::same_as<decltype(S::decode<std::map<Int, std::vector<Plain>>>(ByteString())),
                           Other<Plain, std::vector<Plain>, std::map<Int, std::vector<Plain>>>>);
static_assert(std::same_as<decltype(S::expect(std::declval<const std::tuple<Int, Plain>&>())), Other<Plain, std::tuple<Int, Plain>>>);
// The standard containers without a form name the suite's container to use.
template <class... Path>
using UseSet = S::refusal::std_set_has_no_binary_form_use_Data_Set_Set<Path...>;
template <class... Path>
using UseSetForUnordered = S::refusal::std_unordered_set_has_no_binary_form_use_Data_Set_Set<Path...>;
template <class... Path>
using UseMap = S::refusal::std_unordered_map_has_no_binary_form_use_std_map_or_Data_Map_Map<Path...>;
struct HoldsStdSet {
  Int n = 0;
  std::set<Int> ids;
};
constexpr auto describe(std::type_identity<HoldsStdSet>) {
  return D::record("HoldsStdSet", D::field("n", &HoldsStdSet::n), D::field("ids", &HoldsStdSet::ids));
}
static_assert(std::same_as<decltype(S::encode(std::declval<const std::set<Int>&>())), UseSet<std::set<Int>>>);
static_assert(std::same_as<decltype(S::put(std::declval<const HoldsStdSet&>())), UseSet<std::set<Int>, HoldsStdSet>>);
static_assert(std::same_as<decltype(S::decode<std::vector<std::unordered_set<Int>>>(ByteString())),
                           UseSetForUnordered<std::unordered_set<Int>, std::vector<std::unordered_set<Int>>>>);
static_assert(std::same_as<decltype(S::get<std::optional<std::unordered_map<ByteString, Int>>>()),
                           UseMap<std::unordered_map<ByteString, Int>, std::optional<std::unordered_map<ByteString, Int>>>>);
// Within one of them, the container is at fault, whatever its elements.
static_assert(std::same_as<decltype(S::encode(std::declval<const std::set<std::string>&>())), UseSet<std::set<std::string>>>);
// The maps and sets of libraries grainpack does not link mark themselves
// and are pointed to the platform's.
struct MarkedMap {
  using noBinaryFormUseDataMap = void;
};
struct MarkedSet {
  using noBinaryFormUseDataSet = void;
};
struct HoldsMarked {
  std::vector<MarkedSet> sets;
};
constexpr auto describe(std::type_identity<HoldsMarked>) {
  return D::record("HoldsMarked", D::field("sets", &HoldsMarked::sets));
}
template <class... Path>
using UseDataMap = S::refusal::this_map_has_no_binary_form_write_a_Data_Map_Map_or_a_list_of_its_pairs_from_toList<Path...>;
template <class... Path>
using UseDataSet = S::refusal::this_set_has_no_binary_form_write_a_Data_Set_Set_or_a_list_of_its_elements_from_toList<Path...>;
static_assert(std::same_as<decltype(S::encode(std::declval<const MarkedMap&>())), UseDataMap<MarkedMap>>);
static_assert(std::same_as<decltype(S::decode<std::optional<MarkedMap>>(ByteString())),
                           UseDataMap<MarkedMap, std::optional<MarkedMap>>>);
static_assert(std::same_as<decltype(S::put(std::declval<const HoldsMarked&>())),
                           UseDataSet<MarkedSet, std::vector<MarkedSet>, HoldsMarked>>);

// A container whose own requirement fails names itself (an array's index
// type must be an index).
using ByBytes = tarnik::Data::Array::Array<ByteString, Int>;
static_assert(has<ByteString> && !has<ByBytes>);
static_assert(std::same_as<decltype(S::decodeLazy<ByBytes>(tarnik::Data::ByteString::Lazy::LazyByteString())), Other<ByBytes>>);

// A type that holds itself has a form, and so has one that holds it; its
// check never depends on itself. One whose parts lack a form is refused
// naming the part, however the nesting goes.
struct Rose {
  Int label = 0;
  std::vector<Rose> kids;
};
constexpr auto describe(std::type_identity<Rose>) {
  return D::record("Rose", D::field("label", &Rose::label), D::field("kids", &Rose::kids));
}
struct Value;
struct Items {
  tarnik::Data::Map::Map<Int, Value> byKey;
};
constexpr auto describe(std::type_identity<Items>) { return D::constructor("Items", &Items::byKey); }
struct Leaf {
  Int n = 0;
};
constexpr auto describe(std::type_identity<Leaf>) { return D::constructor("Leaf", &Leaf::n); }
struct Value {
  std::variant<Leaf, Items> v;
  const std::variant<Leaf, Items>& variant() const noexcept { return v; }
};
constexpr auto describe(std::type_identity<Value>) { return D::alternatives(&Value::variant); }
struct Forest {
  Good head;
  std::vector<Rose> trees;
};
constexpr auto describe(std::type_identity<Forest>) {
  return D::record("Forest", D::field("head", &Forest::head), D::field("trees", &Forest::trees));
}
static_assert(has<Rose> && has<std::vector<Rose>> && has<Value> && has<Items> && has<Forest>);
static_assert(has<std::optional<Value>> && has<tarnik::Data::Tree::Tree<Rose>> && has<std::map<Int, Items>>);

// Parts without a form, before or after the nesting, or one type further in.
struct NamedRose {
  std::vector<NamedRose> kids;
  std::string name;
};
constexpr auto describe(std::type_identity<NamedRose>) {
  return D::record("NamedRose", D::field("kids", &NamedRose::kids), D::field("name", &NamedRose::name));
}
struct Ring;
struct Link {
  std::vector<Ring> next;
  std::set<Int> seen;
};
constexpr auto describe(std::type_identity<Link>) { return D::constructor("Link", &Link::next, &Link::seen); }
struct Ring {
  std::optional<std::vector<Link>> links;
};
constexpr auto describe(std::type_identity<Ring>) { return D::constructor("Ring", &Ring::links); }
static_assert(!has<NamedRose> && !has<Ring> && !has<Link>);
static_assert(std::same_as<decltype(S::encode(std::declval<const NamedRose&>())), Text<std::string, NamedRose>>);
static_assert(std::same_as<decltype(S::get<Ring>()),
                           UseSet<std::set<Int>, Link, std::vector<Link>, std::optional<std::vector<Link>>, Ring>>);

// Alternatives with parts that are not described products have a form when
// those parts have one, holding themselves or not; a part without one is
// named.
struct Loose {
  std::variant<Int, std::vector<Loose>> v;
  const std::variant<Int, std::vector<Loose>>& variant() const noexcept { return v; }
};
constexpr auto describe(std::type_identity<Loose>) { return D::alternatives(&Loose::variant); }
struct LooseWords {
  std::variant<std::vector<LooseWords>, std::string> v;
  const std::variant<std::vector<LooseWords>, std::string>& variant() const noexcept { return v; }
};
constexpr auto describe(std::type_identity<LooseWords>) { return D::alternatives(&LooseWords::variant); }
static_assert(has<Loose> && has<std::vector<Loose>> && has<Either<Int, Good>> && has<Either<Colour, std::optional<Good>>>);
static_assert(!has<LooseWords> && !has<Either<Int, Plain>> && !has<Either<std::string, Good>>);
static_assert(std::same_as<decltype(S::decode<std::vector<LooseWords>>(ByteString())),
                           Text<std::string, LooseWords, std::vector<LooseWords>>>);
static_assert(std::same_as<decltype(S::encode(std::declval<const Either<Int, Plain>&>())), Other<Plain, Either<Int, Plain>>>);
static_assert(std::same_as<decltype(S::put(std::declval<const Either<Good, std::string>&>())),
                           Text<std::string, Either<Good, std::string>>>);

// The entry points still take the types with a form.
TEST(SerializeTrait, GoodRecordsRoundTrip) {
  std::vector<Good> xs{{1, tarnik::Data::ByteString::pack(std::string("a"))},
                       {2, tarnik::Data::ByteString::pack(std::string("bc"))}};
  auto back = S::decode<std::vector<Good>>(S::encode(xs));
  ASSERT_TRUE(back.isRight());
  ASSERT_EQ(back.right().size(), 2u);
  EXPECT_EQ(back.right()[1].n, 2);
  EXPECT_EQ(back.right()[1].name, xs[1].name);
}

}  // namespace serialize_trait_tests
