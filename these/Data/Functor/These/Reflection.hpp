#pragma once
// The reflection of the functor-level pair: type "Data.Functor.These.These1"
// with the constructors "This1" (1), "That1" (2) and "These1" (3), the parts
// its fields, the F part first; no casts. The type representation is
// `These1` applied to those of f, g and a.
// Kept apart so that only its users parse the reflection module.

#include <type_traits>
#include <utility>
#include <vector>

#include <Data/Functor/These.hpp>
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Data::Functor::These {
const tarnik::Data::Reflection::DataType& these1DataType();
// The type-constructor record "These1" and the records of the variants used
// as types, "'This1", "'That1" and "'These1", in module "Data.Functor.These".
inline tarnik::Data::Typeable::TyCon these1TyCon() {
  return {"Data.Functor.These", "These1", packageId};
}
inline tarnik::Data::Typeable::TyCon promotedThis1TyCon() {
  return {"Data.Functor.These", "'This1", packageId};
}
inline tarnik::Data::Typeable::TyCon promotedThat1TyCon() {
  return {"Data.Functor.These", "'That1", packageId};
}
inline tarnik::Data::Typeable::TyCon promotedThese1TyCon() {
  return {"Data.Functor.These", "'These1", packageId};
}
}  // namespace Data::Functor::These

namespace Data::Typeable {

// A functor's representation is its applied one without the last argument.
template <class F, class G, IsTypeable A>
  requires IsTypeable<tarnik::Data::Functor::Apply<F, A>> && IsTypeable<tarnik::Data::Functor::Apply<G, A>>
struct Typeable<tarnik::Data::Functor::These::These1<F, G, A>> {
  static TypeRep typeRep() {
    auto functor = [](const TypeRep& applied) {
      std::vector<TypeRep> args = applied.args();
      if (!args.empty()) args.pop_back();
      return TypeRep(applied.tyCon(), std::move(args));
    };
    return TypeRep(tarnik::Data::Functor::These::these1TyCon(),
                   {functor(Typeable<tarnik::Data::Functor::Apply<F, A>>::typeRep()),
                    functor(Typeable<tarnik::Data::Functor::Apply<G, A>>::typeRep()), Typeable<A>::typeRep()});
  }
};

}  // namespace Data::Typeable

namespace Data::Reflection {

template <class F, class G, class A>
  requires IsData<tarnik::Data::Functor::Apply<F, A>> && IsData<tarnik::Data::Functor::Apply<G, A>> &&
           tarnik::Data::Typeable::IsTypeable<A>
struct Data<tarnik::Data::Functor::These::These1<F, G, A>> : DataDefaults<tarnik::Data::Functor::These::These1<F, G, A>> {
  using T = tarnik::Data::Functor::These::These1<F, G, A>;
  using FA = tarnik::Data::Functor::Apply<F, A>;
  using GA = tarnik::Data::Functor::Apply<G, A>;
  static auto makeThis() {
    return [](FA x) { return T(tarnik::Data::Functor::These::This1<FA>{std::move(x)}); };
  }
  static auto makeThat() {
    return [](GA y) { return T(tarnik::Data::Functor::These::That1<GA>{std::move(y)}); };
  }
  static auto makeThese() {
    return [](FA x) { return [x = std::move(x)](GA y) { return T(x, std::move(y)); }; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gfoldl(K&& k, Z&& z, const T& x) {
    switch (x.index()) {
      case 0: return k(z(makeThis()), x.fPart());
      case 1: return k(z(makeThat()), x.gPart());
      default: return k(k(z(makeThese()), x.fPart()), x.gPart());
    }
  }
  // Index 1 and 2 build This1 and That1; any other These1, F part first.
  template <class C, class K, class Z>
  static typename C::template apply<T> gunfold(K&& k, Z&& z, const Constr& c) {
    switch (constrIndex(c)) {
      case 1: return k(std::type_identity<FA>{}, z(makeThis()));
      case 2: return k(std::type_identity<GA>{}, z(makeThat()));
      default: return k(std::type_identity<GA>{}, k(std::type_identity<FA>{}, z(makeThese())));
    }
  }
  static Constr toConstr(const T& x) {
    return indexConstr(tarnik::Data::Functor::These::these1DataType(), static_cast<Int>(x.index()) + 1);
  }
  static DataType dataTypeOf(const T&) { return tarnik::Data::Functor::These::these1DataType(); }
};

}  // namespace Data::Reflection

}  // namespace tarnik
