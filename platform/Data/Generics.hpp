#pragma once
// Generic representations: a data type seen as a sum of products of fields.
//
// The representation types, named as the interface names them (operators as
// `op` and their symbols): `V1` (no constructors), `U1` (a constructor
// without fields), `K1<A>` (a field, `unK1`), `Par1<A>` (the parameter,
// `unPar1`), `Rec1<F, A>` (an F applied to the parameter, `unRec1`),
// `opColonDotColon<F, G, A>` (`:.:`, F applied to G applied to the
// parameter, `unComp1`), `opColonStarColon<L, R>` (`:*:`, both, left first)
// and `opColonPlusColon<L, R>` (`:+:`, `L1` or `R1`). Constructors nest their
// alternatives to the right: first :+: (second :+: third).
//
// `Generic<T>` gives `Rep`, `from(x)` and `to(rep)` (inverses that evaluate
// no field) and `Meta`: `datatypeName`, `moduleName`, `packageName` and the
// constructor names in declaration order, `fieldNames` (empty strings where
// the constructor has none) and `strict` (false: every field lazy).
// `Generic1<F>` does the same over the last parameter of tag F:
// `Rep<A>`, `from1`, `to1`.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <Data/Functor.hpp>

namespace tarnik {

namespace Data::Generics {

struct V1 {};
struct U1 {
  bool operator==(const U1&) const = default;
};
template <class A>
struct K1 {
  A unK1;
};
template <class A>
struct Par1 {
  A unPar1;
};
template <class F, class A>
struct Rec1 {
  Data::Functor::Apply<F, A> unRec1;
};
template <class F, class G, class A>
struct opColonDotColon {
  Data::Functor::Apply<F, Data::Functor::Apply<G, A>> unComp1;
};
template <class L, class R>
struct opColonStarColon {
  L left;
  R right;
};
template <class L>
struct L1 {
  L value;
};
template <class R>
struct R1 {
  R value;
};
template <class L, class R>
struct opColonPlusColon {
  std::variant<L1<L>, R1<R>> value;
  bool isL1() const noexcept { return value.index() == 0; }
  const L& l1() const { return std::get<0>(value).value; }
  const R& r1() const { return std::get<1>(value).value; }
};

// The names a representation carries.
// The representation types as type constructors over the parameter, for the
// interfaces over a type constructor: `apply<A>` is the type at parameter A.
// A value does not name its tag (a product or sum of applied types cannot be
// traced back to its parts), so these are named where they are used.
struct V1Of {
  template <class A>
  using apply = V1;
};
struct U1Of {
  template <class A>
  using apply = U1;
};
struct Par1Of {
  template <class A>
  using apply = Par1<A>;
};
template <class B>
struct K1Of {
  template <class A>
  using apply = K1<B>;
};
template <class F>
struct Rec1Of {
  template <class A>
  using apply = Rec1<F, A>;
};
template <class F, class G>
struct CompOf {
  template <class A>
  using apply = opColonDotColon<F, G, A>;
};
template <class F, class G>
struct ProductOf {
  template <class A>
  using apply = opColonStarColon<Data::Functor::Apply<F, A>, Data::Functor::Apply<G, A>>;
};
template <class F, class G>
struct SumOf {
  template <class A>
  using apply = opColonPlusColon<Data::Functor::Apply<F, A>, Data::Functor::Apply<G, A>>;
};

struct Constructor {
  std::string name;
  std::vector<std::string> fieldNames;
};
struct Datatype {
  std::string datatypeName;
  std::string moduleName;
  std::string packageName;
  std::vector<Constructor> constructors;
  bool strict = false;
};

template <class T>
struct Generic;
template <class F>
struct Generic1;

template <class T>
typename Generic<T>::Rep from(const T& x) {
  return Generic<T>::from(x);
}
template <class T>
T to(const typename Generic<T>::Rep& r) {
  return Generic<T>::to(r);
}

}  // namespace Data::Generics

}  // namespace tarnik
