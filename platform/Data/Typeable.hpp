#pragma once
// Run-time type representations.
//
// A `TypeRep` is a type constructor (module and name) applied to the
// representations of its arguments; two types are the same exactly when their
// representations are equal. `Typeable<T>` gives a type's representation; a
// type joins by specialising it (usually with `applied<...>` over its own
// constructor).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Data/Char.hpp>
#include <Data/Int.hpp>
#include <Data/List.hpp>
#include <Data/Unit.hpp>
#include <Data/Word.hpp>

namespace tarnik {

namespace Data::Typeable {

// A type constructor: the module that defines it and its name.
struct TyCon {
  std::string module;
  std::string name;

  bool operator==(const TyCon&) const = default;
};

class TypeRep {
 public:
  TypeRep(TyCon con, std::vector<TypeRep> args = {}) : con_(std::move(con)), args_(std::move(args)) {}

  const TyCon& tyCon() const noexcept { return con_; }
  const std::vector<TypeRep>& args() const noexcept { return args_; }

  bool operator==(const TypeRep&) const = default;

 private:
  TyCon con_;
  std::vector<TypeRep> args_;
};

// The constructor of a representation and its arguments.
inline const TyCon& typeRepTyCon(const TypeRep& t) { return t.tyCon(); }
inline const std::vector<TypeRep>& typeRepArgs(const TypeRep& t) { return t.args(); }
inline const std::string& tyConName(const TyCon& c) { return c.name; }
inline const std::string& tyConModule(const TyCon& c) { return c.module; }

// The text of a representation at precedence d: `Int`, `[Int]`, `(Int,Char)`,
// `Maybe [Int]`, with an applied constructor in parentheses above 10.
void showsTypeRep(int d, const TypeRep& t, std::string& out);
std::string showTypeRep(const TypeRep& t);

template <class T>
struct Typeable;

template <class T>
concept IsTypeable = requires {
  { Typeable<T>::typeRep() } -> std::convertible_to<TypeRep>;
};

template <IsTypeable T>
TypeRep typeRep() {
  return Typeable<T>::typeRep();
}

template <IsTypeable T>
TypeRep typeOf(const T&) {
  return Typeable<T>::typeRep();
}

// The representation of the constructor `con` applied to the types As.
template <IsTypeable... As>
TypeRep applied(TyCon con) {
  return TypeRep(std::move(con), {Typeable<As>::typeRep()...});
}

// A nullary type constructor's representation.
#define TARNIK_TYPEABLE_PLAIN(Type, Module, Name) \
  template <>                                     \
  struct Typeable<Type> {                         \
    static TypeRep typeRep() { return TypeRep(TyCon{Module, Name}); } \
  }

TARNIK_TYPEABLE_PLAIN(Data::Int::Int, "Data.Int", "Int");
TARNIK_TYPEABLE_PLAIN(Data::Int::Int32, "Data.Int", "Int32");
TARNIK_TYPEABLE_PLAIN(Data::Int::Int16, "Data.Int", "Int16");
TARNIK_TYPEABLE_PLAIN(Data::Int::Int8, "Data.Int", "Int8");
TARNIK_TYPEABLE_PLAIN(Data::Word::Word, "Data.Word", "Word");
TARNIK_TYPEABLE_PLAIN(Data::Word::Word32, "Data.Word", "Word32");
TARNIK_TYPEABLE_PLAIN(Data::Word::Word16, "Data.Word", "Word16");
TARNIK_TYPEABLE_PLAIN(Data::Word::Word8, "Data.Word", "Word8");
TARNIK_TYPEABLE_PLAIN(Data::Char::Char, "Data.Char", "Char");
TARNIK_TYPEABLE_PLAIN(double, "Data.Num", "Double");
TARNIK_TYPEABLE_PLAIN(float, "Data.Num", "Float");
TARNIK_TYPEABLE_PLAIN(bool, "Data.Bool", "Bool");
TARNIK_TYPEABLE_PLAIN(Data::Unit::Unit, "Data.Unit", "()");

#undef TARNIK_TYPEABLE_PLAIN

template <IsTypeable A>
struct Typeable<Data::List::List<A>> {
  static TypeRep typeRep() { return applied<A>(TyCon{"Data.List", "[]"}); }
};

template <IsTypeable A>
struct Typeable<std::optional<A>> {
  static TypeRep typeRep() { return applied<A>(TyCon{"Data.Maybe", "Maybe"}); }
};

template <IsTypeable A, IsTypeable B>
struct Typeable<std::pair<A, B>> {
  static TypeRep typeRep() { return applied<A, B>(TyCon{"Data.Tuple", "(,)"}); }
};

}  // namespace Data::Typeable

}  // namespace tarnik
