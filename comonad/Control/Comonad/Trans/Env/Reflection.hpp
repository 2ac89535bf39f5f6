#pragma once
// The reflection of the environment transformer: type
// "Control.Comonad.Trans.Env.EnvT" with the one constructor "EnvT", its
// fields the environment, then the wrapped value. The type representation
// is EnvT's applied to those of e, w and a. The generic functions receive
// the fields' values, so they compute both fields. Kept apart so that only
// its users parse the reflection module.

#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Comonad/Reflection.hpp>
#include <Control/Comonad/Trans/Env.hpp>
#include <Control/Exception.hpp>
#include <Data/Lazy.hpp>
#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Control::Comonad::Trans::Env {

inline const Data::Reflection::DataType& envTDataType() {
  return Data::Lazy::once([] {
    return Data::Reflection::mkDataType("Control.Comonad.Trans.Env.EnvT", {{"EnvT", {}, Data::Reflection::Fixity::Prefix}});
  });
}
inline const Data::Reflection::Constr& envTConstr() {
  return Data::Lazy::once([] { return Data::Reflection::indexConstr(envTDataType(), 1); });
}

}  // namespace Control::Comonad::Trans::Env

namespace Data::Typeable {

// W's representation is its applied one without the element.
template <IsTypeable E, class W, IsTypeable A>
  requires IsTypeable<tarnik::Data::Functor::Apply<W, A>>
struct Typeable<tarnik::Control::Comonad::Trans::Env::EnvT<E, W, A>> {
  static TypeRep typeRep() {
    TypeRep applied = Typeable<tarnik::Data::Functor::Apply<W, A>>::typeRep();
    std::vector<TypeRep> args = applied.args();
    if (!args.empty()) args.pop_back();
    return TypeRep(tarnik::Control::Comonad::envTTyCon(),
                   {Typeable<E>::typeRep(), TypeRep(applied.tyCon(), std::move(args)), Typeable<A>::typeRep()});
  }
};

}  // namespace Data::Typeable

namespace Data::Reflection {

template <class E, class W, class A>
  requires IsData<E> && IsData<tarnik::Data::Functor::Apply<W, A>> && IsData<A>
struct Data<tarnik::Control::Comonad::Trans::Env::EnvT<E, W, A>>
    : DataDefaults<tarnik::Control::Comonad::Trans::Env::EnvT<E, W, A>> {
  using T = tarnik::Control::Comonad::Trans::Env::EnvT<E, W, A>;
  using WA = tarnik::Data::Functor::Apply<W, A>;
  static auto make() {
    return [](E e) { return [e = std::move(e)](WA x) { return T{Lazy<E>(e), Lazy<WA>(std::move(x))}; }; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gfoldl(K&& k, Z&& z, const T& x) {
    return k(k(z(make()), x.environment.force()), x.wrapped.force());
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gunfold(K&& k, Z&& z, const Constr& c) {
    if (constrIndex(c) != 1)
      Control::Exception::throwError(
          "gunfold", {Control::Exception::SrcLoc{"error", tarnik::Control::Comonad::packageId, "Control.Comonad.Trans.Env",
                                                 "src/Control/Comonad/Trans/Env", 124, 14, 124, 19}});
    return k(std::type_identity<WA>{}, k(std::type_identity<E>{}, z(make())));
  }
  static Constr toConstr(const T&) { return tarnik::Control::Comonad::Trans::Env::envTConstr(); }
  static DataType dataTypeOf(const T&) { return tarnik::Control::Comonad::Trans::Env::envTDataType(); }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<T>> dataCast1(F&& f) {
    return castApplied1<C, Tag, T, A>(std::forward<F>(f));
  }
};

}  // namespace Data::Reflection

}  // namespace tarnik
