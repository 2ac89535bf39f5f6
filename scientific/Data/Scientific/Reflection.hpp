#pragma once
// Reflection of `Scientific`: one constructor with the fields coefficient
// (an Integer) and base10Exponent (an Int). Kept apart from
// Data/Scientific.hpp so that only its users parse the reflection module.

#include <Data/Scientific.hpp>
#include <Data/Typeable.hpp>
#include <Data/Reflection.hpp>

#include <type_traits>

namespace tarnik {

template <>
struct Data::Typeable::Typeable<::tarnik::Data::Scientific::Scientific> {
  static TypeRep typeRep() { return TypeRep(TyCon{"Data.Scientific", "Scientific", Data::Scientific::package}); }
};

namespace Data::Reflection {

template <>
struct Data<::tarnik::Data::Scientific::Scientific> : DataDefaults<::tarnik::Data::Scientific::Scientific> {
  using S = ::tarnik::Data::Scientific::Scientific;
  using Integer = ::tarnik::Data::Integer::Integer;

  static const DataType& type() {
    return ::tarnik::Data::Lazy::once([] {
      return mkDataType("Data.Scientific.Scientific",
                        {{"Scientific", {"coefficient", "base10Exponent"}, Fixity::Prefix}});
    });
  }
  // The constructor function, curried: the coefficient, then the exponent.
  static auto constructor() {
    return [](Integer c) { return [c = std::move(c)](Int e) { return S(c, e); }; };
  }

  template <class C, class K, class Z>
  static typename C::template apply<S> gfoldl(K&& k, Z&& z, const S& x) {
    const Integer c = x.coefficient();
    const Int e = x.base10Exponent();
    return k(k(z(constructor()), c), e);
  }
  // Whatever the constructor: a Scientific has only the one.
  template <class C, class K, class Z>
  static typename C::template apply<S> gunfold(K&& k, Z&& z, const Constr&) {
    return k(std::type_identity<Int>{}, k(std::type_identity<Integer>{}, z(constructor())));
  }
  static Constr toConstr(const S&) { return indexConstr(type(), 1); }
  static DataType dataTypeOf(const S&) { return type(); }
};

}  // namespace Data::Reflection

}  // namespace tarnik
