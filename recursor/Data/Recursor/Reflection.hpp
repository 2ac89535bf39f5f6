#pragma once
// The reflection of the direct fixed point: type "Data.Recursor.Fix" with the
// one constructor "Fix" (index 1, field "unFix"), the layer its one field; no
// casts. The type representation is `Fix` applied to the functor's.
// Kept apart so that only its users parse the reflection module.

#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Recursor.hpp>
#include <Data/Unit.hpp>
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Data::Recursor {
// The description of `Fix`: "Data.Recursor.Fix" with the one constructor
// "Fix" (index 1, field "unFix").
const tarnik::Data::Reflection::DataType& fixDataType();

// The type records "Fix", "Mu" and "Nu" and those of the constructors used
// as types, "'Fix" and "'Nu", in module "Data.Recursor".
inline tarnik::Data::Typeable::TyCon fixTyCon() { return {"Data.Recursor", "Fix", packageId}; }
inline tarnik::Data::Typeable::TyCon muTyCon() { return {"Data.Recursor", "Mu", packageId}; }
inline tarnik::Data::Typeable::TyCon nuTyCon() { return {"Data.Recursor", "Nu", packageId}; }
inline tarnik::Data::Typeable::TyCon promotedFixTyCon() { return {"Data.Recursor", "'Fix", packageId}; }
inline tarnik::Data::Typeable::TyCon promotedNuTyCon() { return {"Data.Recursor", "'Nu", packageId}; }

// A functor's representation: its applied one without the last argument.
template <class F>
  requires tarnik::Data::Typeable::IsTypeable<tarnik::Data::Functor::Apply<F, tarnik::Data::Unit::Unit>>
tarnik::Data::Typeable::TypeRep functorTypeRep() {
  tarnik::Data::Typeable::TypeRep applied = tarnik::Data::Typeable::Typeable<tarnik::Data::Functor::Apply<F, tarnik::Data::Unit::Unit>>::typeRep();
  std::vector<tarnik::Data::Typeable::TypeRep> args = applied.args();
  if (!args.empty()) args.pop_back();
  return tarnik::Data::Typeable::TypeRep(applied.tyCon(), std::move(args));
}

}  // namespace Data::Recursor

namespace Data::Typeable {

// `Fix`, `Mu` and `Nu` applied to the functor's representation.
template <class F>
  requires IsTypeable<tarnik::Data::Functor::Apply<F, tarnik::Data::Unit::Unit>>
struct Typeable<tarnik::Data::Recursor::Fix<F>> {
  static TypeRep typeRep() { return TypeRep(tarnik::Data::Recursor::fixTyCon(), {tarnik::Data::Recursor::functorTypeRep<F>()}); }
};
template <class F>
  requires IsTypeable<tarnik::Data::Functor::Apply<F, tarnik::Data::Unit::Unit>>
struct Typeable<tarnik::Data::Recursor::Mu<F>> {
  static TypeRep typeRep() { return TypeRep(tarnik::Data::Recursor::muTyCon(), {tarnik::Data::Recursor::functorTypeRep<F>()}); }
};
template <class F>
  requires IsTypeable<tarnik::Data::Functor::Apply<F, tarnik::Data::Unit::Unit>>
struct Typeable<tarnik::Data::Recursor::Nu<F>> {
  static TypeRep typeRep() { return TypeRep(tarnik::Data::Recursor::nuTyCon(), {tarnik::Data::Recursor::functorTypeRep<F>()}); }
};

}  // namespace Data::Typeable

namespace Data::Reflection {

// The layer is the one field; no casts.
template <class F>
  requires Typeable::IsTypeable<tarnik::Data::Recursor::Fix<F>>
struct Data<tarnik::Data::Recursor::Fix<F>> : DataDefaults<tarnik::Data::Recursor::Fix<F>> {
  using T = tarnik::Data::Recursor::Fix<F>;
  using L = tarnik::Data::Functor::Apply<F, T>;
  static auto make() {
    return [](L l) { return T{tarnik::Data::Lazy::Lazy<L>(std::move(l))}; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gfoldl(K&& k, Z&& z, const T& x) {
    return k(z(make()), *x.unFix);
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gunfold(K&& k, Z&& z, const Constr&) {
    return k(std::type_identity<L>{}, z(make()));
  }
  static Constr toConstr(const T&) { return indexConstr(tarnik::Data::Recursor::fixDataType(), 1); }
  static DataType dataTypeOf(const T&) { return tarnik::Data::Recursor::fixDataType(); }
};

}  // namespace Data::Reflection

}  // namespace tarnik
