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
// list literals and expressions with a type signature. Types (constructors,
// variables, application, the promoted list constructors) and patterns
// (constructor patterns, patterns with a signature) are as small. `pprint`
// writes each as source text. A quoter (`QuasiQuoter`) turns quoted text
// into an expression, a pattern, a type or declarations.

#include <cstdint>
#include <functional>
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

enum class NameSpace { Variable, DataConstructor, TypeConstructor };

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
Name mkNameG_tc(std::string package, std::string module, std::string text);
// A name taken from source text, not yet resolved: a dotted prefix made of
// module-name components (each an upper-case letter followed by letters,
// digits, "_" or "'") is its module qualifier ("M.T" is T qualified by M),
// anything else is the name itself. The package is left empty.
Name mkName(const std::string& text);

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

class TypeNode;

// A type: a shared handle to an immutable node.
class Type {
 public:
  Type(Data::Node::Ref<const TypeNode> node) : node_(std::move(node)) {}
  const TypeNode& node() const { return *node_; }
  bool operator==(const Type& o) const;

 private:
  Data::Node::Ref<const TypeNode> node_;
};

struct ConT {
  Name name;
  bool operator==(const ConT&) const = default;
};
struct VarT {
  Name name;
  bool operator==(const VarT&) const = default;
};
struct AppT {
  Type function;
  Type argument;
  bool operator==(const AppT&) const = default;
};
// The promoted list constructors: cons (applied to a head and a tail) and nil.
struct PromotedConsT {
  bool operator==(const PromotedConsT&) const = default;
};
struct PromotedNilT {
  bool operator==(const PromotedNilT&) const = default;
};

class TypeNode final : public Data::Node::Counted {
 public:
  using Variant = std::variant<ConT, VarT, AppT, PromotedConsT, PromotedNilT>;
  explicit TypeNode(Variant v) : value(std::move(v)) {}
  Variant value;
};

inline bool Type::operator==(const Type& o) const { return node_ == o.node_ || node_->value == o.node_->value; }

Type conT(Name n);
Type varT(Name n);
Type appT(Type f, Type x);
Type promotedConsT();
Type promotedNilT();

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
struct SigE {
  Exp expression;
  Type type;
  bool operator==(const SigE&) const = default;
};

class ExpNode final : public Data::Node::Counted {
 public:
  using Variant = std::variant<VarE, ConE, LitE, AppE, InfixE, ListE, SigE>;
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
Exp sigE(Exp e, Type t);

class PatNode;

// A pattern: a shared handle to an immutable node.
class Pat {
 public:
  Pat(Data::Node::Ref<const PatNode> node) : node_(std::move(node)) {}
  const PatNode& node() const { return *node_; }
  bool operator==(const Pat& o) const;

 private:
  Data::Node::Ref<const PatNode> node_;
};

// A constructor pattern with its type arguments and sub-patterns.
struct ConP {
  Name name;
  std::vector<Type> typeArguments;
  std::vector<Pat> patterns;
  bool operator==(const ConP&) const = default;
};
struct SigP {
  Pat pattern;
  Type type;
  bool operator==(const SigP&) const = default;
};

class PatNode final : public Data::Node::Counted {
 public:
  using Variant = std::variant<ConP, SigP>;
  explicit PatNode(Variant v) : value(std::move(v)) {}
  Variant value;
};

inline bool Pat::operator==(const Pat& o) const { return node_ == o.node_ || node_->value == o.node_->value; }

Pat conP(Name n, std::vector<Type> typeArguments, std::vector<Pat> patterns);
Pat sigP(Pat p, Type t);

// A declaration. Quoters here build none; the type stands for the
// declaration position of a quoter.
struct Dec {
  Exp body;
};

// A quoter: the functions that turn quoted text into an expression, a
// pattern, a type and declarations, in that order. The building context is
// direct, so each gives its syntax at once.
struct QuasiQuoter {
  std::function<Exp(const std::string&)> quoteExp;
  std::function<Pat(const std::string&)> quotePat;
  std::function<Type(const std::string&)> quoteType;
  std::function<std::vector<Dec>(const std::string&)> quoteDec;
};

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
// Types: applications left to right, the promoted list constructors as
// "'(:)" and "'[]"; patterns: a constructor with its arguments, a signature
// in parentheses.
std::string pprint(const Type& t);
std::string pprint(const Pat& p);

template <class T>
struct Lift;

template <class T>
concept IsLift = requires(const T& x) {
  { Lift<T>::lift(x) } -> std::same_as<Exp>;
  { Lift<T>::liftTyped(x) } -> std::same_as<Code<T>>;
};

template <class T>
struct LiftDefaults {
  static Code<T> liftTyped(const T& x) { return Quote::unsafeCodeCoerce<T>(Lift<T>::lift(x)); }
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
