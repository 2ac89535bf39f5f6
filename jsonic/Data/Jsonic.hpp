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
// platform's scalars, text, lists, optional values, pairs and tuples, maps
// with text keys (`Data::Map`, `std::map`) and integer maps, and records described once with
// `describe(std::type_identity<T>)` (an object of the described field names).
// The conversions of other libraries' types are in headers of their own
// (`Data/Jsonic/Raduda.hpp`, ...), so only their users depend on them.

#include <compare>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Derive.hpp>
#include <Data/Int.hpp>
#include <Data/IntMap.hpp>
#include <Data/Integer.hpp>
#include <Data/List.hpp>
#include <Data/Map.hpp>
#include <Data/Node.hpp>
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

  Kind kind() const noexcept;
  bool isNull() const noexcept { return tag() == Tag::Null; }

  // The payload of the kind; asked of another kind each raises `ErrorCall`
  // ("Data.Jsonic.asBool: the value is not a boolean", ...).
  bool asBool() const;
  Scientific asNumber() const;
  std::string_view asString() const;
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
  std::string_view longString() const noexcept;

  alignas(8) unsigned char raw_[16];
};

class Member {
 public:
  Member(std::string_view key, Value value) : key_(Value::string(key)), value_(std::move(value)) {}
  std::string_view key() const noexcept { return key_.asStringUnchecked(); }
  const Value& value() const noexcept { return value_; }
  friend bool operator==(const Member& a, const Member& b) { return a.key() == b.key() && a.value_ == b.value_; }

 private:
  friend class Value;
  Value key_;
  Value value_;
};

// ---------------------------------------------------------------------------
// The conversion interface

template <class T>
struct ToJSON;

template <class T>
concept IsToJSON = requires(const T& x) {
  { ToJSON<T>::toJSON(x) } -> std::same_as<Value>;
};

template <IsToJSON T>
Value toJSON(const T& x) {
  return ToJSON<T>::toJSON(x);
}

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
template <IsToJSON T>
struct ToJSON<std::optional<T>> {
  static Value toJSON(const std::optional<T>& m) { return m ? ToJSON<T>::toJSON(*m) : Value(); }
};

// Pairs and tuples: arrays of their components.
template <IsToJSON... Ts>
struct ToJSON<std::tuple<Ts...>> {
  static Value toJSON(const std::tuple<Ts...>& t) {
    return std::apply([](const Ts&... x) { return Value::array({ToJSON<Ts>::toJSON(x)...}); }, t);
  }
};
template <IsToJSON A, IsToJSON B>
struct ToJSON<std::pair<A, B>> {
  static Value toJSON(const std::pair<A, B>& p) {
    return Value::array({ToJSON<A>::toJSON(p.first), ToJSON<B>::toJSON(p.second)});
  }
};

// The array of a range's elements, in its order.
template <class R>
Value arrayOf(const R& xs) {
  std::vector<Value> out;
  if constexpr (requires { xs.size(); }) out.reserve(static_cast<std::size_t>(xs.size()));
  for (const auto& x : xs) out.push_back(Jsonic::toJSON(x));
  return Value::array(std::move(out));
}

template <IsToJSON T, class A>
struct ToJSON<std::vector<T, A>> {
  static Value toJSON(const std::vector<T, A>& xs) { return Jsonic::arrayOf(xs); }
};
template <IsToJSON T>
struct ToJSON<Data::List::List<T>> {
  static Value toJSON(const Data::List::List<T>& xs) { return Jsonic::arrayOf(xs); }
};

// A text key as JSON text.
template <class K>
concept TextKey = std::is_convertible_v<const K&, std::string_view> || std::is_same_v<K, Data::Text::Text>;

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
template <TextKey K, IsToJSON V>
struct ToJSON<Data::Map::Map<K, V>> {
  static Value toJSON(const Data::Map::Map<K, V>& m) {
    std::vector<Member> ms;
    ms.reserve(static_cast<std::size_t>(Data::Map::size(m)));
    for (const auto& node : m) ms.emplace_back(Jsonic::keyText(node.key), Data::Jsonic::toJSON(*node.value));
    return Value::object(std::move(ms));
  }
};
template <TextKey K, IsToJSON V, class C, class A>
struct ToJSON<std::map<K, V, C, A>> {
  static Value toJSON(const std::map<K, V, C, A>& m) { return Jsonic::objectOf(m); }
};
template <IsToJSON V>
struct ToJSON<Data::IntMap::IntMap<V>> {
  static Value toJSON(const Data::IntMap::IntMap<V>& m) {
    std::vector<Member> ms;
    ms.reserve(static_cast<std::size_t>(m.size()));
    for (const auto& e : m) ms.emplace_back(std::to_string(e.key), Data::Jsonic::toJSON(*e.value));
    return Value::object(std::move(ms));
  }
};

// Described records: an object of the described field names.
template <Data::Derive::DescribedRecord T>
  requires requires { typename Data::Derive::detail::FieldsOf<T>; }
struct ToJSON<T> {
  static Value toJSON(const T& x) {
    static constexpr auto d = Data::Derive::description<T>();
    return std::apply(
        [&](const auto&... f) { return Value::object({Member(f.name, Data::Jsonic::toJSON(x.*(f.member)))...}); },
        d.fields);
  }
};

}  // namespace Data::Jsonic

}  // namespace tarnik
