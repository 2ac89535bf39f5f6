#pragma once
// The reflection of tagged values: type "Data.Tagged.Tagged" with the one
// constructor "Tagged" (index 1, no field names), the payload its one field.
// The type representation is `Tagged` applied to the tag's and the payload's.
// Kept apart so that only its users parse the reflection module.

#include <type_traits>
#include <utility>

#include <Data/Tagged.hpp>
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>


namespace tarnik {

namespace Data::Tagged {

template <class S, class B>
struct Tagged;

// The type description, built once.
const tarnik::Data::Reflection::DataType& taggedDataType();
// The type-constructor record "Tagged" and the record of the constructor
// used as a type, "'Tagged", in module "Data.Tagged" of this package.
inline tarnik::Data::Typeable::TyCon taggedTyCon() { return {"Data.Tagged", "Tagged", packageId}; }
inline tarnik::Data::Typeable::TyCon promotedTaggedTyCon() { return {"Data.Tagged", "'Tagged", packageId}; }
// "gunfold", for a constructor index other than 1.
[[noreturn]] void throwGunfold();

}  // namespace Data::Tagged

namespace Data::Typeable {

template <IsTypeable S, IsTypeable B>
struct Typeable<tarnik::Data::Tagged::Tagged<S, B>> {
  static TypeRep typeRep() { return Data::Typeable::applied<S, B>(tarnik::Data::Tagged::taggedTyCon()); }
};

}  // namespace Data::Typeable

namespace Data::Reflection {

template <Typeable::IsTypeable S, IsData B>
struct Data<tarnik::Data::Tagged::Tagged<S, B>> : DataDefaults<tarnik::Data::Tagged::Tagged<S, B>> {
  using T = tarnik::Data::Tagged::Tagged<S, B>;
  static auto make() {
    return [](B b) { return T{std::move(b)}; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gfoldl(K&& k, Z&& z, const T& x) {
    return k(z(make()), x.unTagged);
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gunfold(K&& k, Z&& z, const Constr& c) {
    if (constrIndex(c) != 1) tarnik::Data::Tagged::throwGunfold();
    return k(std::type_identity<B>{}, z(make()));
  }
  static Constr toConstr(const T&) { return indexConstr(tarnik::Data::Tagged::taggedDataType(), 1); }
  static DataType dataTypeOf(const T&) { return tarnik::Data::Tagged::taggedDataType(); }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<T>> dataCast1(F&& f) {
    return Reflection::castApplied1<C, Tag, T, B>(std::forward<F>(f));
  }
  template <class C, class Tag2, class F>
  static std::optional<typename C::template apply<T>> dataCast2(F&& f) {
    return Reflection::castApplied2<C, Tag2, T, S, B>(std::forward<F>(f));
  }
};

}  // namespace Data::Reflection

}  // namespace tarnik
