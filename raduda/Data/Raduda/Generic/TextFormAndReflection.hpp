#pragma once
// Text form and reflection: an array is presented as its element list. It
// shows and reads as the element type's list form (no constructor, no
// precedence), and to reflection it is the one constructor "fromList" applied
// to that list. The descriptions come from `mkVecType`/`mkVecConstr`.

#include <Data/Lazy.hpp>
#include <Data/Reflection.hpp>
#include <Data/Raduda/Generic/Construction.hpp>
#include <Data/Raduda/Generic/Folds.hpp>
#include <Text/ParserCombinators/ReadPrec.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnik {

namespace Data::Raduda::Generic {

// The algebraic type named `name` whose only constructor is "fromList"
// (index 1, prefix, no field names).
Data::Reflection::DataType mkVecType(std::string name);
// That constructor, belonging to `mkVecType(name)`.
Data::Reflection::Constr mkVecConstr(std::string name);
// The type that reflection may not take apart, named `name`.
Data::Reflection::DataType mkType(std::string name);

// "gunfold" at line 2478, columns 8-13 of "./Data/Raduda/Generic".
[[noreturn]] void throwGunfold();

// The element type's list form of v's elements; the precedence is not used.
template <class V, class T = detail::ElemOf<V>>
  requires tarnik::Text::Show::IsShow<T>
void showsPrec(Int, const V& v, std::string& out) {
  tarnik::Text::Show::Show<T>::showList(Generic::toList(v), out);
}

// sl(elements, out); the element shower and the precedence are not used.
template <class V, class SP, class SL>
void liftShowsPrec(const SP&, const SL& sl, Int, const V& v, std::string& out) {
  sl(Generic::toList(v), out);
}

// Every list the element type's list reader accepts, as an array.
template <class V, class T = detail::ElemOf<V>>
  requires tarnik::Text::Read::IsRead<T>
tarnik::Text::ParserCombinators::ReadPrec::ReadPrec<V> readPrec() {
  return tarnik::Text::ParserCombinators::ReadPrec::fmap([](const std::vector<T>& xs) { return Generic::fromList<V>(xs); },
                                                 tarnik::Text::Read::Read<T>::readListPrec());
}

// One (array, rest) per result of the list reader rl on s, in its order;
// the element reader and the precedence are not used.
template <class V, class RP, class RL>
auto liftReadsPrec(const RP&, const RL& rl, Int, std::string_view s) {
  std::vector<std::pair<V, std::string_view>> out;
  for (auto& [xs, rest] : rl(s)) out.emplace_back(Generic::fromList<V>(xs), rest);
  return out;
}

// The one field of the reflection view: the lazy element list, rebuilt into
// an array by `fromList`. Nothing is read from v until the list is.
template <class C, class V, class K, class Z, class T = detail::ElemOf<V>>
typename C::template apply<V> gfoldl(K&& k, Z&& z, const V& v) {
  return k(z([](const Data::List::List<T>& xs) { return Generic::fromList<V>(xs); }), Generic::toList(v));
}

// Constructor index 1: the array from the list k supplies; any other index
// raises "gunfold".
template <class C, class V, class K, class Z, class T = detail::ElemOf<V>>
typename C::template apply<V> gunfold(K&& k, Z&& z, const Data::Reflection::Constr& c) {
  if (Data::Reflection::constrIndex(c) != 1) throwGunfold();
  return k(std::type_identity<Data::List::List<T>>{},
           z([](const Data::List::List<T>& xs) { return Generic::fromList<V>(xs); }));
}

// The reflection instance every array layout shares: one constructor
// "fromList" of the type `Name::value` names, over the element list.
template <class V, class T, class Name>
struct ArrayData : Data::Reflection::DataDefaults<V> {
  static const Data::Reflection::DataType& arrayType() {
    return Data::Lazy::once([] { return Generic::mkVecType(Name::value); });
  }
  static const Data::Reflection::Constr& fromListConstr() {
    return Data::Lazy::once([] { return Generic::mkVecConstr(Name::value); });
  }
  template <class C, class K, class Z>
  static typename C::template apply<V> gfoldl(K&& k, Z&& z, const V& v) {
    return Generic::gfoldl<C>(std::forward<K>(k), std::forward<Z>(z), v);
  }
  template <class C, class K, class Z>
  static typename C::template apply<V> gunfold(K&& k, Z&& z, const Data::Reflection::Constr& c) {
    return Generic::gunfold<C, V>(std::forward<K>(k), std::forward<Z>(z), c);
  }
  static Data::Reflection::Constr toConstr(const V&) { return fromListConstr(); }
  static Data::Reflection::DataType dataTypeOf(const V&) { return arrayType(); }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<V>> dataCast1(F&& f) {
    return Data::Reflection::castApplied1<C, Tag, V, T>(std::forward<F>(f));
  }
};

}  // namespace Data::Raduda::Generic

}  // namespace tarnik
