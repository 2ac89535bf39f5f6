#pragma once
// The platform's JSON value model: one immutable value type with six kinds,
// and the interface that turns a caller's value into one.
//
// - An object holds its members in ascending key order (UTF-8 byte order,
//   which is code-point order); keys are unique, the last of equal keys given
//   to `object` wins. It is a flat sorted array: look-up by binary search,
//   walks in key order.
// - An array holds its elements in a flat array, read by index.
// - A number is a `Scientific`; one whose coefficient fits in an Int and
//   whose exponent fits in 32 bits is held in the value itself.
// - A string is well-formed UTF-8: every ill-formed part of the bytes given
//   becomes U+FFFD when the value is made (as `Data::Text::pack` does), so
//   every encoder writes valid UTF-8. Strings of at most 14 bytes are held in
//   the value itself.
// A value is 16 bytes; copies share the heap parts. Nested values are
// released without recursion, and equality walks with its own stack.
//
// `toJSON(x)` converts through `ToJSON<T>`: instances here cover the
// platform's scalars, text, lists, optional values, pairs and tuples, sets
// (`Data::Set`, `Data::IntSet`, `std::set`: arrays in the set's order), maps
// with text keys (`Data::Map`, `std::map`) and integer maps, and records
// described once with `describe(std::type_identity<T>)` (an object of the
// described field names).
// `toJSON` with a type that has no instance, or has a part at any depth
// without one, is refused at the call, naming that part (`refusal::`).
// The conversions of other libraries' types are in headers of their own
// (`Data/Jsonic/Raduda.hpp`, ...), so only their users depend on them.

#include <compare>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <Data/Derive.hpp>
#include <Data/Int.hpp>
#include <Data/IntMap.hpp>
#include <Data/IntSet.hpp>
#include <Data/Integer.hpp>
#include <Data/List.hpp>
#include <Data/Map.hpp>
#include <Data/Node.hpp>
#include <Data/Set.hpp>
#include <Data/Scientific.hpp>
#include <Data/Text.hpp>
#include <Data/Unit.hpp>
#include <Numeric/Natural.hpp>

namespace tarnik {

namespace Data::Jsonic {

using Data::Int::Int;
using Data::Scientific::Scientific;

// The six kinds, in the order the format lists them.
enum class Kind : std::uint8_t { Object, Array, String, Number, Bool, Null };

class Value;
class Member;

namespace detail {
// A node with n items of type Item after it, in one allocation.
template <class Item>
struct ItemsNode final : Data::Node::Counted {
  explicit ItemsNode(Int n) noexcept : size(n) {}
  ~ItemsNode() override {
    // Released in reverse, as a vector would; nested nodes go to the
    // core's release queue, so deep values need no deep stack.
    if constexpr (!std::is_trivially_destructible_v<Item>)
      for (Int i = size; i-- > 0;) items()[i].~Item();
  }
  Item* items() noexcept { return reinterpret_cast<Item*>(this + 1); }
  static ItemsNode* allocate(Int n) {
    void* p = ::operator new(sizeof(ItemsNode) + static_cast<std::size_t>(n) * sizeof(Item));
    return new (p) ItemsNode(n);
  }
  Int size;

 private:
  void lastReleased() noexcept override {
    this->~ItemsNode();
    ::operator delete(static_cast<void*>(this));
  }
};

// Raises the reader's `ErrorCall`.
[[noreturn]] void notA(const char* function, const char* what);
}  // namespace detail

class Value {
 public:
  // null.
  Value() noexcept { setTag(Tag::Null); }
  Value(const Value& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    if (Data::Node::Counted* n = heap()) n->retain();
  }
  Value(Value&& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    o.setTag(Tag::Null);
  }
  Value& operator=(Value o) noexcept {
    unsigned char t[sizeof raw_];
    std::memcpy(t, raw_, sizeof raw_);
    std::memcpy(raw_, o.raw_, sizeof raw_);
    std::memcpy(o.raw_, t, sizeof raw_);
    return *this;
  }
  ~Value() {
    if (Data::Node::Counted* n = heap()) n->release();
  }

  static Value null() noexcept { return Value(); }
  static Value boolean(bool b) noexcept {
    Value v;
    v.setTag(b ? Tag::True : Tag::False);
    return v;
  }
  static Value number(const Scientific& x);
  // coefficient × 10^exponent.
  static Value number(Int coefficient, Int exponent = 0);
  // The UTF-8 text, ill-formed parts replaced by U+FFFD.
  static Value string(std::string_view utf8);
  static Value array(std::vector<Value> elements);
  // The members in ascending key order; of equal keys the last one stays.
  static Value object(std::vector<Member> members);

  Kind kind() const noexcept {
    // The kinds of the tags in tag order, four bits each: no table to load.
    constexpr std::uint64_t kinds = [] {
      constexpr Kind k[] = {Kind::Null,   Kind::Bool,   Kind::Bool,  Kind::Number, Kind::String,
                            Kind::Number, Kind::String, Kind::Array, Kind::Object};
      std::uint64_t packed = 0;
      for (int t = 0; t < 9; ++t) packed |= static_cast<std::uint64_t>(k[t]) << (4 * t);
      return packed;
    }();
    return static_cast<Kind>((kinds >> (4 * raw_[0])) & 15);
  }
  bool isNull() const noexcept { return tag() == Tag::Null; }

  // The payload of the kind; asked of another kind each raises `ErrorCall`
  // ("Data.Jsonic.asBool: the value is not a boolean", ...).
  bool asBool() const {
    if (tag() != Tag::True && tag() != Tag::False) detail::notA("asBool", "a boolean");
    return tag() == Tag::True;
  }
  Scientific asNumber() const;
  std::string_view asString() const {
    if (tag() != Tag::ShortString && tag() != Tag::LongString) detail::notA("asString", "a string");
    return asStringUnchecked();
  }
  std::span<const Value> asArray() const;
  std::span<const Member> asObject() const;

  // The value of the object's member with that key, if any.
  const Value* lookup(std::string_view key) const;

  // Same kind and payload; numbers by value.
  friend bool operator==(const Value& a, const Value& b);

  // For the encoders: a number as held in the value (coefficient and
  // exponent), when it is held there.
  bool smallNumber(Int& coefficient, Int& exponent) const noexcept {
    if (tag() != Tag::SmallNumber) return false;
    std::int32_t e;
    std::memcpy(&e, raw_ + 4, 4);
    std::memcpy(&coefficient, raw_ + 8, 8);
    exponent = e;
    return true;
  }
  // For the encoders: a string held in the value, when it is held there:
  // `block` is the value's 16 bytes, the string its n bytes from the third.
  bool shortString(const unsigned char*& block, std::size_t& n) const noexcept {
    if (tag() != Tag::ShortString) return false;
    block = raw_;
    n = raw_[1];
    return true;
  }

 private:
  friend class Member;
  enum class Tag : std::uint8_t {
    Null,
    False,
    True,
    SmallNumber,
    ShortString,
    // From here on, word 1 points to a counted node (null for an empty array
    // or object).
    BigNumber,
    LongString,
    Array,
    Object
  };
  static constexpr std::size_t shortCapacity = 14;

  Tag tag() const noexcept { return static_cast<Tag>(raw_[0]); }
  void setTag(Tag t) noexcept { raw_[0] = static_cast<unsigned char>(t); }
  Data::Node::Counted* pointer() const noexcept {
    Data::Node::Counted* p;
    std::memcpy(&p, raw_ + 8, sizeof p);
    return p;
  }
  void setPointer(Tag t, Data::Node::Counted* p) noexcept {
    setTag(t);
    std::memcpy(raw_ + 8, &p, sizeof p);
  }
  Data::Node::Counted* heap() const noexcept { return tag() >= Tag::BigNumber ? pointer() : nullptr; }
  // Text already well-formed.
  static Value wellFormedString(std::string_view utf8);
  std::string_view asStringUnchecked() const noexcept {
    if (tag() == Tag::ShortString) return {reinterpret_cast<const char*>(raw_ + 2), raw_[1]};
    return longString();
  }
  std::string_view longString() const noexcept {
    auto* n = static_cast<detail::ItemsNode<char>*>(pointer());
    return {n->items(), static_cast<std::size_t>(n->size)};
  }
  template <class Item>
  std::span<const Item> items() const noexcept {
    auto* n = static_cast<detail::ItemsNode<Item>*>(pointer());
    if (!n) return {};
    return {n->items(), static_cast<std::size_t>(n->size)};
  }

  alignas(8) unsigned char raw_[16];
};

class Member {
 public:
  Member(std::string_view key, Value value) : key_(Value::string(key)), value_(std::move(value)) {}
  std::string_view key() const noexcept { return key_.asStringUnchecked(); }
  // For the encoders: the key as the string value it is held in.
  const Value& keyValue() const noexcept { return key_; }
  const Value& value() const noexcept { return value_; }
  friend bool operator==(const Member& a, const Member& b) { return a.key() == b.key() && a.value_ == b.value_; }

 private:
  friend class Value;
  Value key_;
  Value value_;
};

inline std::span<const Value> Value::asArray() const {
  if (tag() != Tag::Array) detail::notA("asArray", "an array");
  return items<Value>();
}
inline std::span<const Member> Value::asObject() const {
  if (tag() != Tag::Object) detail::notA("asObject", "an object");
  return items<Member>();
}

// ---------------------------------------------------------------------------
// The conversion interface

template <class T>
struct ToJSON;

// A key that a map's instance writes as a member name.
template <class K>
concept TextKey = std::is_convertible_v<const K&, std::string_view> || std::is_same_v<K, Data::Text::Text>;

namespace detail {
// T has an instance of its own, whatever its parts have. The instances over
// element types ask only this of their elements, so that a record holding
// a list of itself does not make its own check depend on itself.
template <class T>
concept HasToJSON = requires(const T& x) {
  { ToJSON<T>::toJSON(x) } -> std::same_as<Value>;
};

// The types an instance converts its value through (a map's keys are not
// among them: they become member names).
template <class... A>
struct Parts {
  using type = std::tuple<A...>;
};
template <class T>
struct PartsOf : Parts<> {};
// A map's key type, for the maps whose instance takes only text keys.
template <class T>
struct KeyOf {};

// T and its parts at any depth have instances; a type already on the way
// in (a recursive record) holds there.
template <class T, class... Seen>
constexpr bool converts() {
  if constexpr ((std::is_same_v<T, Seen> || ...))
    return true;
  else if constexpr (!HasToJSON<T>)
    return false;
  else
    return []<class... P>(std::type_identity<std::tuple<P...>>) {
      return (detail::converts<P, T, Seen...>() && ...);
    }(std::type_identity<typename PartsOf<T>::type>{});
}
}  // namespace detail

// T converts: it and every part of it, at any depth, has an instance.
template <class T>
concept IsToJSON = detail::converts<T>();

namespace refusal {
// What `toJSON` called with a type that has no JSON form gives: never
// complete, so the error stands at the caller's line and names this. The
// first argument is the type at fault, the others the types it sits in, out
// to the one the call was made with.
template <class... Path>
struct this_type_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance;
template <class... Path>
struct map_keys_must_be_text_use_Data_Text_Text_or_std_string;
// The maps that have an object form in its place (`Data::HashMap` through
// `Data/Jsonic/HashMap.hpp`).
template <class... Path>
struct std_unordered_map_has_no_JSON_form_use_std_map_or_Data_HashMap_with_Data_Jsonic_HashMap_hpp;
// The same for sets, whose arrays would follow the table's order.
template <class... Path>
struct std_unordered_set_has_no_JSON_form_use_std_set_or_Data_HashSet_with_Data_Jsonic_HashSet_hpp;
// Described types other than records: their descriptions give no member
// names, and no JSON form is made up for them.
template <class... Path>
struct a_described_enumeration_has_no_JSON_form_give_it_a_ToJSON_instance;
template <class... Path>
struct a_type_described_by_position_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance;
template <class... Path>
struct described_alternatives_have_no_JSON_form_give_the_type_a_ToJSON_instance;
}  // namespace refusal

namespace detail {
template <class Refusal, class T>
struct Outward;
template <template <class...> class R, class... Path, class T>
struct Outward<R<Path...>, T> {
  using type = R<Path..., T>;
};
template <class T, class Parts, class... Seen>
struct RefusalIn;
// The refusal of the first part without a form, out to T: a map's key that
// is not text, else the first part without a form at any depth, else T.
template <class T, class... Seen>
struct RefusalOf : RefusalIn<T, typename PartsOf<T>::type, Seen...> {};
template <class T, class... Seen>
  requires(!HasToJSON<T> && requires { typename KeyOf<T>::type; } && !TextKey<typename KeyOf<T>::type>)
struct RefusalOf<T, Seen...> {
  using type = refusal::map_keys_must_be_text_use_Data_Text_Text_or_std_string<typename KeyOf<T>::type, T>;
};
template <class K, class V, class H, class E, class A, class... Seen>
  requires(!HasToJSON<std::unordered_map<K, V, H, E, A>>)
struct RefusalOf<std::unordered_map<K, V, H, E, A>, Seen...> {
  using type = refusal::std_unordered_map_has_no_JSON_form_use_std_map_or_Data_HashMap_with_Data_Jsonic_HashMap_hpp<
      std::unordered_map<K, V, H, E, A>>;
};
template <class T, class H, class E, class A, class... Seen>
  requires(!HasToJSON<std::unordered_set<T, H, E, A>>)
struct RefusalOf<std::unordered_set<T, H, E, A>, Seen...> {
  using type = refusal::std_unordered_set_has_no_JSON_form_use_std_set_or_Data_HashSet_with_Data_Jsonic_HashSet_hpp<
      std::unordered_set<T, H, E, A>>;
};
// The refusal naming T itself.
template <class T>
struct Unconverted {
  using type = refusal::this_type_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<T>;
};
template <Data::Derive::DescribedEnumeration T>
struct Unconverted<T> {
  using type = refusal::a_described_enumeration_has_no_JSON_form_give_it_a_ToJSON_instance<T>;
};
template <Data::Derive::DescribedConstructor T>
struct Unconverted<T> {
  using type = refusal::a_type_described_by_position_has_no_JSON_form_describe_it_as_a_record_or_give_it_a_ToJSON_instance<T>;
};
template <Data::Derive::DescribedAlternatives T>
struct Unconverted<T> {
  using type = refusal::described_alternatives_have_no_JSON_form_give_the_type_a_ToJSON_instance<T>;
};
template <class T, class... Seen>
struct RefusalIn<T, std::tuple<>, Seen...> : Unconverted<T> {};
template <class T, class P, class... Ps, class... Seen>
struct RefusalIn<T, std::tuple<P, Ps...>, Seen...> : RefusalIn<T, std::tuple<Ps...>, Seen...> {};
template <class T, class P, class... Ps, class... Seen>
  requires(!detail::converts<P, T, Seen...>())
struct RefusalIn<T, std::tuple<P, Ps...>, Seen...> : Outward<typename RefusalOf<P, T, Seen...>::type, T> {};
}  // namespace detail

namespace refusal {
// What a refused entry point gives for T.
template <class T>
using no_JSON_form = typename detail::RefusalOf<T>::type;
}  // namespace refusal

template <IsToJSON T>
Value toJSON(const T& x) {
  return ToJSON<T>::toJSON(x);
}
// With a type that has no JSON form: refused at the caller's line, by a
// result that names the part at fault.
template <class T>
  requires(!IsToJSON<T>)
refusal::no_JSON_form<T> toJSON(const T& x);

template <>
struct ToJSON<Value> {
  static Value toJSON(const Value& v) { return v; }
};
template <>
struct ToJSON<bool> {
  static Value toJSON(bool b) { return Value::boolean(b); }
};
template <>
struct ToJSON<Data::Unit::Unit> {
  static Value toJSON(Data::Unit::Unit) { return Value(); }
};

// Fixed-width integers (a `char` is a byte, not a number, and has none).
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
           !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
           !std::is_same_v<T, wchar_t>)
struct ToJSON<T> {
  static Value toJSON(T n) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
      if (n > static_cast<T>(INT64_MAX)) return Value::number(Scientific(Data::Integer::Integer(n), 0));
    }
    return Value::number(static_cast<Int>(n), 0);
  }
};
// A character: the string of that one code point.
template <>
struct ToJSON<char32_t> {
  static Value toJSON(char32_t c);
};
// Finite numbers by their shortest digits; NaN and the infinities, which
// JSON cannot write, as null.
template <>
struct ToJSON<double> {
  static Value toJSON(double x);
};
template <>
struct ToJSON<float> {
  static Value toJSON(float x);
};
template <>
struct ToJSON<Data::Integer::Integer> {
  static Value toJSON(const Data::Integer::Integer& n) { return Value::number(Scientific(n, 0)); }
};
template <>
struct ToJSON<Numeric::Natural::Natural> {
  static Value toJSON(const Numeric::Natural::Natural& n) { return Value::number(Scientific(n.toInteger(), 0)); }
};
template <>
struct ToJSON<Scientific> {
  static Value toJSON(const Scientific& x) { return Value::number(x); }
};

// Text.
template <>
struct ToJSON<std::string> {
  static Value toJSON(const std::string& s) { return Value::string(s); }
};
template <>
struct ToJSON<std::string_view> {
  static Value toJSON(std::string_view s) { return Value::string(s); }
};
template <>
struct ToJSON<const char*> {
  static Value toJSON(const char* s) { return Value::string(s); }
};
template <std::size_t N>
struct ToJSON<char[N]> {
  static Value toJSON(const char (&s)[N]) { return Value::string(std::string_view(s)); }
};
template <>
struct ToJSON<Data::Text::Text> {
  static Value toJSON(const Data::Text::Text& t) { return Value::string(t.bytes()); }
};

// Optional values: null or the value.
template <detail::HasToJSON T>
struct ToJSON<std::optional<T>> {
  static Value toJSON(const std::optional<T>& m) { return m ? ToJSON<T>::toJSON(*m) : Value(); }
};
template <class T>
struct detail::PartsOf<std::optional<T>> : detail::Parts<T> {};

// Pairs and tuples: arrays of their components.
template <detail::HasToJSON... Ts>
struct ToJSON<std::tuple<Ts...>> {
  static Value toJSON(const std::tuple<Ts...>& t) {
    return std::apply([](const Ts&... x) { return Value::array({ToJSON<Ts>::toJSON(x)...}); }, t);
  }
};
template <detail::HasToJSON A, detail::HasToJSON B>
struct ToJSON<std::pair<A, B>> {
  static Value toJSON(const std::pair<A, B>& p) {
    return Value::array({ToJSON<A>::toJSON(p.first), ToJSON<B>::toJSON(p.second)});
  }
};
template <class... Ts>
struct detail::PartsOf<std::tuple<Ts...>> : detail::Parts<Ts...> {};
template <class A, class B>
struct detail::PartsOf<std::pair<A, B>> : detail::Parts<A, B> {};

// The array of a range's elements, in its order.
template <class R>
Value arrayOf(const R& xs) {
  std::vector<Value> out;
  if constexpr (requires { xs.size(); }) out.reserve(static_cast<std::size_t>(xs.size()));
  for (const auto& x : xs) out.push_back(Jsonic::toJSON(x));
  return Value::array(std::move(out));
}

template <detail::HasToJSON T, class A>
struct ToJSON<std::vector<T, A>> {
  static Value toJSON(const std::vector<T, A>& xs) { return Jsonic::arrayOf(xs); }
};
template <detail::HasToJSON T>
struct ToJSON<Data::List::List<T>> {
  static Value toJSON(const Data::List::List<T>& xs) { return Jsonic::arrayOf(xs); }
};
template <class T, class A>
struct detail::PartsOf<std::vector<T, A>> : detail::Parts<T> {};
template <class T>
struct detail::PartsOf<Data::List::List<T>> : detail::Parts<T> {};

// Sets: arrays of their elements, in ascending order (the set's own).
template <detail::HasToJSON T, class C, class A>
struct ToJSON<std::set<T, C, A>> {
  static Value toJSON(const std::set<T, C, A>& s) { return Jsonic::arrayOf(s); }
};
template <detail::HasToJSON T>
struct ToJSON<Data::Set::Set<T>> {
  static Value toJSON(const Data::Set::Set<T>& s) { return Jsonic::arrayOf(s); }
};
template <>
struct ToJSON<Data::IntSet::IntSet> {
  static Value toJSON(const Data::IntSet::IntSet& s) { return Jsonic::arrayOf(s); }
};
template <class T, class C, class A>
struct detail::PartsOf<std::set<T, C, A>> : detail::Parts<T> {};
template <class T>
struct detail::PartsOf<Data::Set::Set<T>> : detail::Parts<T> {};

// A text key as JSON text.
template <TextKey K>
std::string_view keyText(const K& k) {
  if constexpr (std::is_same_v<K, Data::Text::Text>)
    return k.bytes();
  else
    return std::string_view(k);
}

// The object of a range of (text key, value) pairs; of equal keys the last
// stays.
template <class R>
Value objectOf(const R& pairs) {
  std::vector<Member> ms;
  if constexpr (requires { pairs.size(); }) ms.reserve(static_cast<std::size_t>(pairs.size()));
  for (const auto& [k, v] : pairs) ms.emplace_back(Jsonic::keyText(k), Data::Jsonic::toJSON(v));
  return Value::object(std::move(ms));
}

// Maps with text keys: objects. Integer maps: objects whose keys are the
// integers in decimal.
template <TextKey K, detail::HasToJSON V>
struct ToJSON<Data::Map::Map<K, V>> {
  static Value toJSON(const Data::Map::Map<K, V>& m) {
    std::vector<Member> ms;
    ms.reserve(static_cast<std::size_t>(Data::Map::size(m)));
    for (const auto& node : m) ms.emplace_back(Jsonic::keyText(node.key), Data::Jsonic::toJSON(*node.value));
    return Value::object(std::move(ms));
  }
};
template <TextKey K, detail::HasToJSON V, class C, class A>
struct ToJSON<std::map<K, V, C, A>> {
  static Value toJSON(const std::map<K, V, C, A>& m) { return Jsonic::objectOf(m); }
};
template <detail::HasToJSON V>
struct ToJSON<Data::IntMap::IntMap<V>> {
  static Value toJSON(const Data::IntMap::IntMap<V>& m) {
    std::vector<Member> ms;
    ms.reserve(static_cast<std::size_t>(m.size()));
    for (const auto& e : m) ms.emplace_back(std::to_string(e.key), Data::Jsonic::toJSON(*e.value));
    return Value::object(std::move(ms));
  }
};
template <class K, class V>
struct detail::PartsOf<Data::Map::Map<K, V>> : detail::Parts<V> {};
template <class K, class V>
struct detail::KeyOf<Data::Map::Map<K, V>> {
  using type = K;
};
template <class K, class V, class C, class A>
struct detail::PartsOf<std::map<K, V, C, A>> : detail::Parts<V> {};
template <class K, class V, class C, class A>
struct detail::KeyOf<std::map<K, V, C, A>> {
  using type = K;
};
template <class V>
struct detail::PartsOf<Data::IntMap::IntMap<V>> : detail::Parts<V> {};

// Described records: an object of the described field names. A record that
// holds itself converts as deep as it nests, continuing on a fresh stack
// when the thread's runs low.
template <Data::Derive::DescribedRecord T>
  requires requires { typename Data::Derive::detail::FieldsOf<T>; }
struct ToJSON<T> {
  static Value toJSON(const T& x) {
    static constexpr auto d = Data::Derive::description<T>();
    return Data::Derive::descend<T>([&] {
      return std::apply(
          [&](const auto&... f) { return Value::object({Member(f.name, Data::Jsonic::toJSON(x.*(f.member)))...}); },
          d.fields);
    });
  }
};
template <Data::Derive::DescribedRecord T>
  requires requires { typename Data::Derive::detail::FieldsOf<T>; }
struct detail::PartsOf<T> {
  using type = Data::Derive::detail::FieldsOf<T>;
};

}  // namespace Data::Jsonic

}  // namespace tarnik
