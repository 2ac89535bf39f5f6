#pragma once
// Generic reflection: a map shows itself as the constructor "fromList"
// applied to one field, the list of its entries, and is rebuilt with
// fromList; nodes never show.

#include <Data/HashMap/Internal/Instances.hpp>

#include <Data/Reflection.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

// "Data.HashMap.Internal.HashMap" with its one constructor "fromList".
const tarnik::Data::Reflection::DataType& hashMapDataType();
const tarnik::Data::Reflection::Constr& fromListConstr();
// "gunfold" with its entry, for a constructor index other than 1.
[[noreturn]] void gunfoldError();

// The two-parameter type constructor, for `dataCast2`.
struct HashMapCon {
  template <class K, class V>
  using apply2 = HashMap<K, V>;
};

}  // namespace Data::HashMap::Internal

template <class K, class V>
  requires tarnik::Data::Typeable::IsTypeable<K> && tarnik::Data::Typeable::IsTypeable<V>
struct tarnik::Data::Typeable::Typeable<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  static TypeRep typeRep() { return applied<K, V>(TyCon{"Data.HashMap.Internal", "HashMap", tarnik::Data::HashMap::Internal::packageId}); }
};

template <class K, class V>
  requires tarnik::Data::Reflection::IsData<K> && tarnik::Data::Reflection::IsData<V> && tarnik::Data::Hashable::IsHashable<K>
struct tarnik::Data::Reflection::Data<tarnik::Data::HashMap::Internal::HashMap<K, V>>
    : tarnik::Data::Reflection::DataDefaults<tarnik::Data::HashMap::Internal::HashMap<K, V>> {
  using M = tarnik::Data::HashMap::Internal::HashMap<K, V>;
  using Entries = tarnik::Data::List::List<std::pair<K, V>>;

  static auto fromListFunction() {
    return [](const Entries& xs) { return tarnik::Data::HashMap::Internal::fromList(tarnik::Data::List::toVector(xs)); };
  }
  template <class C, class Kf, class Z>
  static typename C::template apply<M> gfoldl(Kf&& k, Z&& z, const M& m) {
    return k(z(fromListFunction()), tarnik::Data::HashMap::Internal::toList(m));
  }
  template <class C, class Kf, class Z>
  static typename C::template apply<M> gunfold(Kf&& k, Z&& z, const Constr& c) {
    if (constrIndex(c) != 1) tarnik::Data::HashMap::Internal::gunfoldError();
    return k(std::type_identity<Entries>{}, z(fromListFunction()));
  }
  static DataType dataTypeOf(const M&) { return tarnik::Data::HashMap::Internal::hashMapDataType(); }
  static Constr toConstr(const M&) { return tarnik::Data::HashMap::Internal::fromListConstr(); }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<M>> dataCast1(F&& f) {
    return castApplied1<C, Tag, M, V>(std::forward<F>(f));
  }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<M>> dataCast2(F&& f) {
    return castApplied2<C, Tag, M, K, V>(std::forward<F>(f));
  }
};

}  // namespace tarnik
