#pragma once
// Generic reflection of the set: the constructor "fromList" applied to one
// field, the element list, rebuilt with fromList.

#include <Data/HashSet/Internal.hpp>

#include <Data/HashMap/Internal/Reflection.hpp>

namespace tarnik {

namespace Data::HashSet::Internal {

// "Data.HashSet.Internal.HashSet" with its one constructor "fromList".
const tarnik::Data::Reflection::DataType& hashSetDataType();
const tarnik::Data::Reflection::Constr& fromListConstr();
// "gunfold" with its entry, for a constructor index other than 1.
[[noreturn]] void gunfoldError();

}  // namespace Data::HashSet::Internal

template <class A>
  requires tarnik::Data::Typeable::IsTypeable<A>
struct tarnik::Data::Typeable::Typeable<tarnik::Data::HashSet::Internal::HashSet<A>> {
  static TypeRep typeRep() { return applied<A>(TyCon{"Data.HashSet.Internal", "HashSet", tarnik::Data::HashMap::Internal::packageId}); }
};

// The constructor "fromList" applied to one field, the element list.
template <class A>
  requires tarnik::Data::Reflection::IsData<A> && tarnik::Data::Hashable::IsHashable<A> && tarnik::Data::Eq::IsEq<A>
struct tarnik::Data::Reflection::Data<tarnik::Data::HashSet::Internal::HashSet<A>>
    : tarnik::Data::Reflection::DataDefaults<tarnik::Data::HashSet::Internal::HashSet<A>> {
  using S = tarnik::Data::HashSet::Internal::HashSet<A>;
  using Elems = tarnik::Data::List::List<A>;

  static auto fromListFunction() {
    return [](const Elems& xs) { return tarnik::Data::HashSet::Internal::fromList(tarnik::Data::List::toVector(xs)); };
  }
  template <class C, class K, class Z>
  static typename C::template apply<S> gfoldl(K&& k, Z&& z, const S& s) {
    return k(z(fromListFunction()), tarnik::Data::HashSet::Internal::toList(s));
  }
  template <class C, class K, class Z>
  static typename C::template apply<S> gunfold(K&& k, Z&& z, const Constr& c) {
    if (constrIndex(c) != 1) tarnik::Data::HashSet::Internal::gunfoldError();
    return k(std::type_identity<Elems>{}, z(fromListFunction()));
  }
  static DataType dataTypeOf(const S&) { return tarnik::Data::HashSet::Internal::hashSetDataType(); }
  static Constr toConstr(const S&) { return tarnik::Data::HashSet::Internal::fromListConstr(); }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<S>> dataCast1(F&& f) {
    return castApplied1<C, Tag, S, A>(std::forward<F>(f));
  }
};

}  // namespace tarnik
