#pragma once
// Code quoting: a value that exists while a program is built becomes an
// expression that rebuilds it. `Lift<T>` gives `lift(x)` (an expression) and
// `liftTyped(x)` (the same expression as typed code of T). The building
// context is direct: an action's effect is its evaluation, so the parts of an
// expression are quoted in the order the code builds them.
//
// The expression tree is small: global names (a variable or a data
// constructor, with its package and module), integer, character and string
// literals, application, infix application with optional operands (sections),
// and list literals. `pprint` writes it as source text.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <Data/Integer.hpp>
#include <Data/Node.hpp>
#include <Data/Unit.hpp>

namespace tarnik {

namespace Language::Quote {

enum class NameSpace { Variable, DataConstructor };

// A global name: its text, the package identifier and module that define it.
struct Name {
  std::string text;
  std::string package;
  std::string module;
  NameSpace space = NameSpace::Variable;
  bool operator==(const Name&) const = default;
};

Name mkNameG_v(std::string package, std::string module, std::string text);
Name mkNameG_d(std::string package, std::string module, std::string text);

struct IntegerL {
  Data::Integer::Integer value;
  bool operator==(const IntegerL& o) const { return value == o.value; }
};
struct CharL {
  char32_t value;
  bool operator==(const CharL&) const = default;
};
struct StringL {
  std::string value;
  bool operator==(const StringL&) const = default;
};
using Lit = std::variant<IntegerL, CharL, StringL>;

class ExpNode;

// An expression: a shared handle to an immutable node.
class Exp {
 public:
  Exp(Data::Node::Ref<const ExpNode> node) : node_(std::move(node)) {}
  const ExpNode& node() const { return *node_; }
  bool operator==(const Exp& o) const;

 private:
  Data::Node::Ref<const ExpNode> node_;
};

struct VarE {
  Name name;
  bool operator==(const VarE&) const = default;
};
struct ConE {
  Name name;
  bool operator==(const ConE&) const = default;
};
struct LitE {
  Lit lit;
  bool operator==(const LitE&) const = default;
};
struct AppE {
  Exp function;
  Exp argument;
  bool operator==(const AppE&) const = default;
};
struct InfixE {
  std::optional<Exp> left;
  Exp op;
  std::optional<Exp> right;
  bool operator==(const InfixE&) const = default;
};
struct ListE {
  std::vector<Exp> elements;
  bool operator==(const ListE&) const = default;
};

class ExpNode final : public Data::Node::Counted {
 public:
  using Variant = std::variant<VarE, ConE, LitE, AppE, InfixE, ListE>;
  explicit ExpNode(Variant v) : value(std::move(v)) {}
  Variant value;
};

inline bool Exp::operator==(const Exp& o) const { return node_ == o.node_ || node_->value == o.node_->value; }

Exp varE(Name n);
Exp conE(Name n);
Exp litE(Lit l);
Exp appE(Exp f, Exp x);
Exp infixE(std::optional<Exp> l, Exp op, std::optional<Exp> r);
Exp listE(std::vector<Exp> xs);

// Typed code of type T: an expression known to rebuild a T.
template <class T>
struct Code {
  Exp unTypeCode;
};

template <class T>
Code<T> unsafeCodeCoerce(Exp e) {
  return Code<T>{std::move(e)};
}

// Source text: names qualified by their module, applications left to right
// with parenthesised arguments, infix applications in parentheses.
std::string pprint(const Exp& e);

template <class T>
struct Lift;

template <class T>
concept IsLift = requires(const T& x) {
  { Lift<T>::lift(x) } -> std::same_as<Exp>;
  { Lift<T>::liftTyped(x) } -> std::same_as<Code<T>>;
};

template <class T>
struct LiftDefaults {
  static Code<T> liftTyped(const T& x) { return unsafeCodeCoerce<T>(Lift<T>::lift(x)); }
};

template <IsLift T>
Exp lift(const T& x) {
  return Lift<T>::lift(x);
}
template <IsLift T>
Code<T> liftTyped(const T& x) {
  return Lift<T>::liftTyped(x);
}

template <class T>
  requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) && (!std::is_same_v<T, char32_t>) &&
           (!std::is_same_v<T, char>)
struct Lift<T> : LiftDefaults<T> {
  static Exp lift(const T& x) { return litE(IntegerL{Data::Integer::Integer(x)}); }
};
template <>
struct Lift<Data::Integer::Integer> : LiftDefaults<Data::Integer::Integer> {
  static Exp lift(const Data::Integer::Integer& x) { return litE(IntegerL{x}); }
};
template <>
struct Lift<char32_t> : LiftDefaults<char32_t> {
  static Exp lift(const char32_t& x) { return litE(CharL{x}); }
};
template <>
struct Lift<std::string> : LiftDefaults<std::string> {
  static Exp lift(const std::string& x) { return litE(StringL{x}); }
};
template <>
struct Lift<bool> : LiftDefaults<bool> {
  static Exp lift(const bool& x);
};
template <>
struct Lift<Data::Unit::Unit> : LiftDefaults<Data::Unit::Unit> {
  static Exp lift(const Data::Unit::Unit&);
};
template <IsLift T>
struct Lift<std::vector<T>> : LiftDefaults<std::vector<T>> {
  static Exp lift(const std::vector<T>& xs) {
    std::vector<Exp> es;
    es.reserve(xs.size());
    for (const T& x : xs) es.push_back(Lift<T>::lift(x));
    return listE(std::move(es));
  }
};

}  // namespace Language::Quote

}  // namespace tarnik
