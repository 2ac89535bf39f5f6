/*
 * Builds, reads and compares the 16-byte JSON values the header declares. The factories put small
 * numbers and short strings into the value's own bytes, and larger ones, like the items of arrays
 * and objects, into a counted node. The node is allocated and filled before the tag names it, so a
 * failed allocation leaves a plain null to destroy. Look-up and equality rely on the sorted,
 * duplicate-free member order that object building sets up.
 */
#include <Data/Jsonic.hpp>

#include <algorithm>
#include <new>

#include <Control/Exception.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Data::Jsonic {

namespace detail {

using StringNode = ItemsNode<char>;

struct NumberNode final : Data::Node::Counted {
  explicit NumberNode(Scientific x) : number(std::move(x)) {}
  Scientific number;
};

}  // namespace detail

void detail::notA(const char* function, const char* what) {
  throw Control::Exception::ErrorCall(std::string("Data.Jsonic.") + function + ": the value is not " + what);
}

namespace {

using Elements = detail::ItemsNode<Value>;
using Members = detail::ItemsNode<Member>;

}  // namespace

Value Value::number(const Scientific& x) {
  if (x.isSmall() && x.base10Exponent() >= INT32_MIN && x.base10Exponent() <= INT32_MAX)
    return number(x.smallCoefficient(), x.base10Exponent());
  Value v;
  v.setPointer(Tag::BigNumber, new detail::NumberNode(x));
  return v;
}

Value Value::number(Int coefficient, Int exponent) {
  // The two overloads call each other, but the other one calls back only with an exponent in the
  // 32-bit range, which passes this test, so they cannot loop.
  if (exponent < INT32_MIN || exponent > INT32_MAX) return number(Scientific::fromInt(coefficient, exponent));
  Value v;
  v.setTag(Tag::SmallNumber);
  auto e = static_cast<std::int32_t>(exponent);
  // Offsets shared with `smallNumber`: exponent in bytes 4 to 7, coefficient in 8 to 15. 1.5 as 15
  // × 10^-1 stores -1 and 15.
  std::memcpy(v.raw_ + 4, &e, 4);
  std::memcpy(v.raw_ + 8, &coefficient, 8);
  return v;
}

Value Value::wellFormedString(std::string_view s) {
  Value v;
  if (s.size() <= shortCapacity) {
    v.setTag(Tag::ShortString);
    v.raw_[1] = static_cast<unsigned char>(s.size());
    // The bytes after the string are read with it by the encoders.
    std::memset(v.raw_ + 2, 0, shortCapacity);
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!s.empty()) std::memcpy(v.raw_ + 2, s.data(), s.size());
    return v;
  }
  auto* n = detail::StringNode::allocate(static_cast<Int>(s.size()));
  std::memcpy(n->items(), s.data(), s.size());
  v.setPointer(Tag::LongString, n);
  return v;
}

Value Value::string(std::string_view s) {
  bool cutOff;
  auto n = static_cast<Int>(s.size());
  if (Data::Utf8::wellFormedPrefix(reinterpret_cast<const unsigned char*>(s.data()), n, cutOff) == n)
    return wellFormedString(s);
  // The local owns the repaired bytes until `wellFormedString` has copied them.
  Data::Text::Text repaired = Data::Text::pack(s);
  return wellFormedString(repaired.bytes());
}

Value Value::array(std::vector<Value> elements) {
  Value v;
  if (elements.empty()) {
    // The null has to be written: a new value sets only its tag byte, while copying and destroying
    // an array read the pointer.
    v.setPointer(Tag::Array, nullptr);
    return v;
  }
  auto n = static_cast<Int>(elements.size());
  Elements* node = Elements::allocate(n);
  // Moving a value cannot fail.
  for (Int i = 0; i < n; ++i) new (node->items() + i) Value(std::move(elements[static_cast<std::size_t>(i)]));
  v.setPointer(Tag::Array, node);
  return v;
}

Value Value::object(std::vector<Member> members) {
  Value v;
  if (members.empty()) {
    v.setPointer(Tag::Object, nullptr);
    return v;
  }
  auto byKey = [](const Member& a, const Member& b) { return a.key() < b.key(); };
  // The sort must be stable: equal keys keep the order given, so the last of a run is the last one
  // given.
  if (!std::is_sorted(members.begin(), members.end(), byKey)) std::stable_sort(members.begin(), members.end(), byKey);
  // Of a run of equal keys the last one stays.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Keys a, a, b: the first a is skipped, the second moves to slot 0, b to slot 1, and kept ends
    // at 2. As kept never passes i, the keys compared here have not been moved from.
    if (i + 1 < members.size() && members[i + 1].key() == members[i].key()) continue;
    if (kept != i) members[kept] = std::move(members[i]);
    ++kept;
  }
  auto n = static_cast<Int>(kept);
  Members* node = Members::allocate(n);
  for (Int i = 0; i < n; ++i) new (node->items() + i) Member(std::move(members[static_cast<std::size_t>(i)]));
  v.setPointer(Tag::Object, node);
  return v;
}

Scientific Value::asNumber() const {
  Int c, e;
  if (smallNumber(c, e)) return Scientific::fromInt(c, e);
  if (tag() != Tag::BigNumber) detail::notA("asNumber", "a number");
  return static_cast<detail::NumberNode*>(pointer())->number;
}

const Value* Value::lookup(std::string_view key) const {
  std::span<const Member> ms = asObject();
  auto it =
      std::lower_bound(ms.begin(), ms.end(), key, [](const Member& m, std::string_view k) { return m.key() < k; });
  // The search stops at the first key not less than the one sought, which may be a greater one:
  // "b" among "a" and "c" stops at "c".
  if (it == ms.end() || it->key() != key) return nullptr;
  // Points into this object's node, so it is valid only while some value still holds that node.
  return &it->value();
}

namespace {

// Compares everything but the items of arrays and objects, which the caller
// walks.
bool sameScalar(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::Null:
      return true;
    case Kind::Bool:
      return a.asBool() == b.asBool();
    case Kind::Number: {
      Int ca, ea, cb, eb;
      // Coefficients decide only under equal exponents: 10 × 10^0 and 1 × 10^1 are one number in
      // two forms, so other pairs go to Scientific's comparison.
      if (a.smallNumber(ca, ea) && b.smallNumber(cb, eb) && ea == eb) return ca == cb;
      return a.asNumber() == b.asNumber();
    }
    case Kind::String:
      return a.asString() == b.asString();
    case Kind::Array:
      return a.asArray().size() == b.asArray().size();
    case Kind::Object:
      break;
  }
  return a.asObject().size() == b.asObject().size();
}

}  // namespace

bool operator==(const Value& a, const Value& b) {
  // Pairs of values still to compare; deep values need no deep stack.
  std::vector<std::pair<const Value*, const Value*>> todo{{&a, &b}};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    // Also establishes equal kinds and sizes, which lets the loops below index both sides with one
    // i.
    if (!sameScalar(*x, *y)) return false;
    if (x->kind() == Kind::Array) {
      auto xs = x->asArray();
      auto ys = y->asArray();
      for (std::size_t i = 0; i < xs.size(); ++i) todo.emplace_back(&xs[i], &ys[i]);
    } else if (x->kind() == Kind::Object) {
      auto xs = x->asObject();
      auto ys = y->asObject();
      for (std::size_t i = 0; i < xs.size(); ++i) {
        // Both sides are sorted with unique keys, so equal objects have equal keys at each
        // position and no look-up is needed.
        if (xs[i].key() != ys[i].key()) return false;
        todo.emplace_back(&xs[i].value(), &ys[i].value());
      }
    }
  }
  return true;
}

Value ToJSON<char32_t>::toJSON(char32_t c) {
  // A code point takes at most four bytes in UTF-8.
  char buf[4];
  int n = Data::Utf8::encode(Data::Utf8::toScalar(c), buf);
  return Value::string(std::string_view(buf, static_cast<std::size_t>(n)));
}

Value ToJSON<double>::toJSON(double x) {
  if (!std::isfinite(x)) return Value();
  return Value::number(Data::Scientific::fromFloatDigits(x));
}

Value ToJSON<float>::toJSON(float x) {
  if (!std::isfinite(x)) return Value();
  return Value::number(Data::Scientific::fromFloatDigits(x));
}

}  // namespace Data::Jsonic

}  // namespace tarnik
