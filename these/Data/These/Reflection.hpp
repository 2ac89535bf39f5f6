#pragma once
// The reflection of the inclusive-or pair: type "Data.These.These" with the
// constructors "This" (1), "That" (2) and "These" (3), prefix, without field
// names; the fields are the left value, then the right value.
// Kept apart so that only its users parse the reflection module.

#include <type_traits>
#include <utility>

#include <Data/These.hpp>
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Data::These {

const tarnik::Data::Reflection::DataType& theseDataType();

// The type-constructor record "These" and the records of the variants used
// as types, "'This", "'That" and "'These", in module "Data.These".
inline tarnik::Data::Typeable::TyCon theseTyCon() { return {"Data.These", "These", packageId}; }
inline tarnik::Data::Typeable::TyCon promotedThisTyCon() { return {"Data.These", "'This", packageId}; }
inline tarnik::Data::Typeable::TyCon promotedThatTyCon() { return {"Data.These", "'That", packageId}; }
inline tarnik::Data::Typeable::TyCon promotedTheseTyCon() { return {"Data.These", "'These", packageId}; }

}  // namespace Data::These

namespace Data::Typeable {

template <IsTypeable A, IsTypeable B>
struct Typeable<tarnik::Data::These::These<A, B>> {
  static TypeRep typeRep() { return Data::Typeable::applied<A, B>(tarnik::Data::These::theseTyCon()); }
};

}  // namespace Data::Typeable

namespace Data::Reflection {

template <IsData A, IsData B>
struct Data<tarnik::Data::These::These<A, B>> : DataDefaults<tarnik::Data::These::These<A, B>> {
  using T = tarnik::Data::These::These<A, B>;
  static auto makeThis() {
    return [](A a) { return T(tarnik::Data::These::This<A>{std::move(a)}); };
  }
  static auto makeThat() {
    return [](B b) { return T(tarnik::Data::These::That<B>{std::move(b)}); };
  }
  static auto makeThese() {
    return [](A a) { return [a = std::move(a)](B b) { return T(a, std::move(b)); }; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gfoldl(K&& k, Z&& z, const T& x) {
    switch (x.index()) {
      case 0: return k(z(makeThis()), x.here());
      case 1: return k(z(makeThat()), x.there());
      default: return k(k(z(makeThese()), x.here()), x.there());
    }
  }
  // Index 1 and 2 build This and That; any other These, left field first.
  template <class C, class K, class Z>
  static typename C::template apply<T> gunfold(K&& k, Z&& z, const Constr& c) {
    switch (constrIndex(c)) {
      case 1: return k(std::type_identity<A>{}, z(makeThis()));
      case 2: return k(std::type_identity<B>{}, z(makeThat()));
      default: return k(std::type_identity<B>{}, k(std::type_identity<A>{}, z(makeThese())));
    }
  }
  static Constr toConstr(const T& x) { return indexConstr(tarnik::Data::These::theseDataType(), static_cast<Int>(x.index()) + 1); }
  static DataType dataTypeOf(const T&) { return tarnik::Data::These::theseDataType(); }
  template <class C, class Tag2, class F>
  static std::optional<typename C::template apply<T>> dataCast2(F&& f) {
    return Reflection::castApplied2<C, Tag2, T, A, B>(std::forward<F>(f));
  }
};

}  // namespace Data::Reflection

}  // namespace tarnik
