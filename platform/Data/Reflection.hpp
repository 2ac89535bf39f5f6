#pragma once
// Reflection: descriptions of data types and their constructors, and generic
// traversal of a value's immediate fields.
//
// A `DataType` is a type name and a representation (algebraic with its
// constructors, integer, floating, character, or none). A `Constr` is one
// constructor of a data type: its name, field names, fixity and, for an
// algebraic type, its index from 1; for the other representations it is the
// value itself (`5`, `'a'`). A data type holds only the plain descriptions of
// its constructors, and a `Constr` holds its data type, so the two never
// form a cycle of counted handles.
//
// `Data<T>` is the interface: `gfoldl`, `gunfold`, `toConstr` and
// `dataTypeOf` are the instance's own; `DataDefaults<T>` gives the casts
// (absent) and the generic maps and queries, all through `gfoldl`. The
// generic functions are C++ generic callables that find each field's
// instance from its type; see docs/design/platform.md, "Serialization,
// reflection, generic representations, quoting".

#include <concepts>
#include <exception>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Exception.hpp>
#include <Control/Monad.hpp>
#include <Data/Char.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <Data/Typeable.hpp>
#include <Data/Unit.hpp>
#include <Data/Word.hpp>

namespace tarnik {

namespace Data::Reflection {

using Int = std::int64_t;
using tarnik::Data::Lazy::Lazy;

enum class Fixity { Prefix, Infix };

enum class DataRepKind { AlgRep, IntRep, FloatRep, CharRep, NoRep };

// NoRepConstr: a constructor of a type without representation, known by
// its name only.
enum class ConstrRepKind { AlgConstr, IntConstr, FloatConstr, CharConstr, NoRepConstr };

// What a constructor stands for: its index (algebraic) or its value.
struct ConstrRep {
  ConstrRepKind kind = ConstrRepKind::AlgConstr;
  Int index = 0;               // AlgConstr: from 1
  std::int64_t integral = 0;   // IntConstr: the bits of the value
  bool isUnsigned = false;     // IntConstr: read `integral` as unsigned
  double real = 0;             // FloatConstr
  char32_t ch = 0;             // CharConstr

  bool operator==(const ConstrRep&) const = default;
};

// The plain description of one constructor of an algebraic type.
struct ConstrSpec {
  std::string name;
  std::vector<std::string> fields;
  Fixity fixity = Fixity::Prefix;
};

namespace detail {

struct TypeRecord {
  std::string name;
  DataRepKind kind;
  std::vector<ConstrSpec> constrs;
};

struct ConstrRecord {
  std::shared_ptr<const TypeRecord> type;
  ConstrRep rep;
  std::string name;
  std::vector<std::string> fields;
  Fixity fixity;
  std::exception_ptr fixityFailure;  // raised by constrFixity when set
};

}  // namespace detail

class Constr;

class DataType {
 public:
  explicit DataType(std::shared_ptr<const detail::TypeRecord> r) : rec_(std::move(r)) {}
  const detail::TypeRecord& record() const noexcept { return *rec_; }
  const std::shared_ptr<const detail::TypeRecord>& shared() const noexcept { return rec_; }

  // Same name and representation.
  bool operator==(const DataType& o) const;

 private:
  std::shared_ptr<const detail::TypeRecord> rec_;
};

class Constr {
 public:
  explicit Constr(std::shared_ptr<const detail::ConstrRecord> r) : rec_(std::move(r)) {}
  const detail::ConstrRecord& record() const noexcept { return *rec_; }

  // Same data type name and same representation (index or value; the name
  // for a constructor of a type without representation).
  bool operator==(const Constr& o) const;

 private:
  std::shared_ptr<const detail::ConstrRecord> rec_;
};

// --- Building descriptions ---

// An algebraic data type with the given constructors (indices from 1 in
// this order).
DataType mkDataType(std::string name, std::vector<ConstrSpec> constrs);
DataType mkIntType(std::string name);
DataType mkFloatType(std::string name);
DataType mkCharType(std::string name);
// A type that reflection may not take apart.
DataType mkNoRepType(std::string name);

// The constructor `name` of the algebraic type t; raises when t is not
// algebraic or has no constructor of that name.
Constr mkConstr(const DataType& t, std::string name, std::vector<std::string> fields, Fixity fixity);
// The constructors standing for a value of an integer, floating or
// character type; each raises when t has another representation.
Constr mkIntegralConstr(const DataType& t, std::int64_t value);
Constr mkIntegralConstr(const DataType& t, std::uint64_t value);
Constr mkRealConstr(const DataType& t, double value);
Constr mkCharConstr(const DataType& t, char32_t value);
// A constructor of the type without representation t, known by its name;
// asking its fixity raises fixityFailure, its index the non-algebraic error.
Constr mkNoRepConstr(const DataType& t, std::string name, std::vector<std::string> fields,
                     std::exception_ptr fixityFailure);

// --- Reading descriptions ---

const std::string& dataTypeName(const DataType& t);
DataRepKind dataTypeRep(const DataType& t);
bool isAlgType(const DataType& t);
// The constructors of an algebraic type, in index order.
std::vector<Constr> dataTypeConstrs(const DataType& t);
// The constructor at index i (from 1) of an algebraic type.
Constr indexConstr(const DataType& t, Int i);
Int maxConstrIndex(const DataType& t);

DataType constrType(const Constr& c);
const ConstrRep& constrRep(const Constr& c);
// The index of an algebraic constructor; raises "constrIndex: not an
// algebraic data type: <type name>" for any other.
Int constrIndex(const Constr& c);
// The name, or the value's text form for a non-algebraic constructor.
const std::string& showConstr(const Constr& c);
const std::vector<std::string>& constrFields(const Constr& c);
// Raises the constructor's fixity failure when it has one.
Fixity constrFixity(const Constr& c);

// The error of `gunfold` given a constructor that does not build a T.
[[noreturn]] void throwGunfoldMismatch(const Constr& c, const DataType& t);

// The call-stack entry of the failure of `gmapQi` at an index that names no
// field ("Maybe.fromJust: Nothing").
Control::Exception::CallStack gmapQiStack();

// --- The interface ---

template <class T>
struct Data;

template <class T>
concept IsData = Typeable::IsTypeable<T> && requires(const T& x) {
  { Data<T>::toConstr(x) } -> std::convertible_to<Constr>;
  { Data<T>::dataTypeOf(x) } -> std::convertible_to<DataType>;
};

namespace detail {

// The "c" type constructors of the default traversals.
struct IdC {
  template <class X>
  using apply = X;
};
template <class R>
struct ConstC {
  template <class X>
  using apply = R;
};
template <class M>
struct MonadC {
  template <class X>
  using apply = typename M::template apply<X>;
};
template <class M>
struct FlaggedC {
  template <class X>
  using apply = typename M::template apply<std::pair<X, bool>>;
};

template <class U>
struct Qi {
  Int next;
  std::optional<Lazy<U>> found;
};

}  // namespace detail

// Present f at E when Tag applied to E is T; absent otherwise (f is then
// not called). The `dataCast1` of a one-parameter type.
template <class C, class Tag, class T, class E, class F>
std::optional<typename C::template apply<T>> castApplied1(F&& f) {
  if constexpr (requires { typename Tag::template apply<E>; }) {
    if constexpr (std::is_same_v<typename Tag::template apply<E>, T>)
      return std::optional<typename C::template apply<T>>(std::forward<F>(f)(std::type_identity<E>{}));
    else
      return std::nullopt;
  } else {
    return std::nullopt;
  }
}

// The same for a two-parameter type constructor (`apply2<A, B>`).
template <class C, class Tag, class T, class A, class B, class F>
std::optional<typename C::template apply<T>> castApplied2(F&& f) {
  if constexpr (requires { typename Tag::template apply2<A, B>; }) {
    if constexpr (std::is_same_v<typename Tag::template apply2<A, B>, T>)
      return std::optional<typename C::template apply<T>>(
          std::forward<F>(f)(std::type_identity<A>{}, std::type_identity<B>{}));
    else
      return std::nullopt;
  } else {
    return std::nullopt;
  }
}

// The operations every instance gets from its `gfoldl`.
template <class T>
struct DataDefaults {
  static Typeable::TypeRep typeRep() { return Typeable::Typeable<T>::typeRep(); }

  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<T>> dataCast1(F&&) {
    return std::nullopt;
  }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<T>> dataCast2(F&&) {
    return std::nullopt;
  }

  // Each field replaced by f of it.
  template <class F>
  static T gmapT(F f, const T& x) {
    return Data<T>::template gfoldl<detail::IdC>([&f](auto w, const auto& d) { return w(f(d)); },
                                                 [](auto g) { return g; }, x);
  }

  // o(...o(o(r, f(d1)), f(d2))..., f(dn)).
  template <class O, class R, class F>
  static R gmapQl(O o, R r, F f, const T& x) {
    return Data<T>::template gfoldl<detail::ConstC<R>>(
        [&](R acc, const auto& d) { return R(o(std::move(acc), f(d))); }, [&r](auto&&) { return r; }, x);
  }

  // o(f(d1), o(f(d2), ... o(f(dn), r))).
  template <class O, class R, class F>
  static R gmapQr(O o, R r, F f, const T& x) {
    using Rest = std::function<R(R)>;
    Rest run = Data<T>::template gfoldl<detail::ConstC<Rest>>(
        [&](Rest w, const auto& d) -> Rest {
          return [w = std::move(w), u = f(d), &o](R s) { return w(R(o(u, std::move(s)))); };
        },
        [](auto&&) -> Rest { return [](R s) { return s; }; }, x);
    return run(std::move(r));
  }

  // f of each field, in order; each computed when its element is read.
  template <class U, class F>
  static tarnik::Data::List::List<U> gmapQ(F f, const T& x) {
    using L = tarnik::Data::List::List<U>;
    return gmapQr(
        [](Lazy<U> u, L rest) { return tarnik::Data::List::cons(std::move(u), std::move(rest)); }, L(),
        [&f](const auto& d) { return Lazy<U>::delay([f, d] { return U(f(d)); }); }, x);
  }

  // f of the field at index i (from 0), computed on demand; demanding it
  // raises "Maybe.fromJust: Nothing" when no field has that index.
  template <class U, class F>
  static Lazy<U> gmapQi(Int i, F f, const T& x) {
    using Q = detail::Qi<U>;
    Q q = Data<T>::template gfoldl<detail::ConstC<Q>>(
        [&](Q w, const auto& d) {
          Q r{w.next + 1, std::move(w.found)};
          if (w.next == i) r.found = Lazy<U>::delay([f, d] { return U(f(d)); });
          return r;
        },
        [](auto&&) { return Q{0, std::nullopt}; }, x);
    return Lazy<U>::delay([found = std::move(q.found)]() -> U {
      return tarnik::Data::Maybe::fromJust(found, gmapQiStack()).force();
    });
  }

  // Each field replaced by the result of the action f of it, in order.
  template <class M, class F>
  static typename M::template apply<T> gmapM(F f, const T& x) {
    return Data<T>::template gfoldl<detail::MonadC<M>>(
        [&f](auto w, const auto& d) {
          using D = std::decay_t<decltype(d)>;
          return M::bind(std::move(w), [f, d](auto g) {
            return M::bind(f(d), [g](D y) { return M::pure(g(std::move(y))); });
          });
        },
        [](auto g) { return M::pure(std::move(g)); }, x);
  }

  // Each field may be replaced by a result of f; a value is kept only when
  // at least one field was (the monad's failure otherwise).
  template <class M, class F>
  static typename M::template apply<T> gmapMp(F f, const T& x) {
    return mapSome<M, false>(std::move(f), x);
  }

  // As gmapMp, but at most one field is replaced: the first for which f
  // succeeds.
  template <class M, class F>
  static typename M::template apply<T> gmapMo(F f, const T& x) {
    return mapSome<M, true>(std::move(f), x);
  }

 private:
  template <class M, bool atMostOne, class F>
  static typename M::template apply<T> mapSome(F f, const T& x) {
    using Plus = Control::Monad::MonadPlus<M>;
    auto folded = Data<T>::template gfoldl<detail::FlaggedC<M>>(
        [&f](auto w, const auto& d) {
          using D = std::decay_t<decltype(d)>;
          return M::bind(std::move(w), [f, d](auto hb) {
            auto h = std::move(hb.first);
            bool b = hb.second;
            using B = std::decay_t<decltype(h(d))>;
            if constexpr (atMostOne) {
              if (b) return M::pure(std::pair<B, bool>(h(d), true));
            }
            return Plus::mplus(M::bind(f(d), [h](D y) { return M::pure(std::pair<B, bool>(h(std::move(y)), true)); }),
                               M::pure(std::pair<B, bool>(h(d), b)));
          });
        },
        [](auto g) { return M::pure(std::pair<decltype(g), bool>(std::move(g), false)); }, x);
    return M::bind(std::move(folded), [](auto xb) -> typename M::template apply<T> {
      if (xb.second) return M::pure(std::move(xb.first));
      return Plus::template mzero<T>();
    });
  }
};

// --- Free functions ---

template <class C, IsData T, class K, class Z>
typename C::template apply<T> gfoldl(K&& k, Z&& z, const T& x) {
  return Data<T>::template gfoldl<C>(std::forward<K>(k), std::forward<Z>(z), x);
}

template <class C, IsData T, class K, class Z>
typename C::template apply<T> gunfold(K&& k, Z&& z, const Constr& c) {
  return Data<T>::template gunfold<C>(std::forward<K>(k), std::forward<Z>(z), c);
}

template <IsData T>
Constr toConstr(const T& x) {
  return Data<T>::toConstr(x);
}

template <IsData T>
DataType dataTypeOf(const T& x) {
  return Data<T>::dataTypeOf(x);
}

template <class C, class Tag, IsData T, class F>
std::optional<typename C::template apply<T>> dataCast1(F&& f) {
  return Data<T>::template dataCast1<C, Tag>(std::forward<F>(f));
}

template <class C, class Tag, IsData T, class F>
std::optional<typename C::template apply<T>> dataCast2(F&& f) {
  return Data<T>::template dataCast2<C, Tag>(std::forward<F>(f));
}

template <IsData T, class F>
T gmapT(F f, const T& x) {
  return Data<T>::gmapT(std::move(f), x);
}

template <IsData T, class O, class R, class F>
R gmapQl(O o, R r, F f, const T& x) {
  return Data<T>::gmapQl(std::move(o), std::move(r), std::move(f), x);
}

template <IsData T, class O, class R, class F>
R gmapQr(O o, R r, F f, const T& x) {
  return Data<T>::gmapQr(std::move(o), std::move(r), std::move(f), x);
}

template <class U, IsData T, class F>
tarnik::Data::List::List<U> gmapQ(F f, const T& x) {
  return Data<T>::template gmapQ<U>(std::move(f), x);
}

template <class U, IsData T, class F>
Lazy<U> gmapQi(Int i, F f, const T& x) {
  return Data<T>::template gmapQi<U>(i, std::move(f), x);
}

template <class M, IsData T, class F>
typename M::template apply<T> gmapM(F f, const T& x) {
  return Data<T>::template gmapM<M>(std::move(f), x);
}

template <class M, IsData T, class F>
typename M::template apply<T> gmapMp(F f, const T& x) {
  return Data<T>::template gmapMp<M>(std::move(f), x);
}

template <class M, IsData T, class F>
typename M::template apply<T> gmapMo(F f, const T& x) {
  return Data<T>::template gmapMo<M>(std::move(f), x);
}

// --- Instances of the platform's basic types ---

// A type whose values are their own constructors (integers, floating
// numbers, characters): no fields.
template <class T>
struct DataPrimitive : DataDefaults<T> {
  template <class C, class K, class Z>
  static typename C::template apply<T> gfoldl(K&&, Z&& z, const T& x) {
    return z(x);
  }
  template <class C, class K, class Z>
  static typename C::template apply<T> gunfold(K&&, Z&& z, const Constr& c) {
    const ConstrRep& r = constrRep(c);
    if constexpr (std::is_floating_point_v<T>) {
      if (r.kind == ConstrRepKind::FloatConstr) return z(static_cast<T>(r.real));
    } else if constexpr (std::is_same_v<T, char32_t>) {
      if (r.kind == ConstrRepKind::CharConstr) return z(r.ch);
    } else {
      if (r.kind == ConstrRepKind::IntConstr) return z(static_cast<T>(r.integral));
    }
    Reflection::throwGunfoldMismatch(c, Data<T>::dataTypeOf(T{}));
  }
  static DataType dataTypeOf(const T&) {
    return tarnik::Data::Lazy::once([] {
      std::string name = Typeable::showTypeRep(Typeable::typeRep<T>());
      if constexpr (std::is_floating_point_v<T>)
        return mkFloatType(std::move(name));
      else if constexpr (std::is_same_v<T, char32_t>)
        return mkCharType(std::move(name));
      else
        return mkIntType(std::move(name));
    });
  }
  static Constr toConstr(const T& x) {
    const DataType& t = dataTypeOf(x);
    if constexpr (std::is_floating_point_v<T>)
      return mkRealConstr(t, static_cast<double>(x));
    else if constexpr (std::is_same_v<T, char32_t>)
      return Reflection::mkCharConstr(t, x);
    else if constexpr (std::is_unsigned_v<T>)
      return mkIntegralConstr(t, static_cast<std::uint64_t>(x));
    else
      return mkIntegralConstr(t, static_cast<std::int64_t>(x));
  }
};

template <> struct Data<tarnik::Data::Int::Int> : DataPrimitive<tarnik::Data::Int::Int> {};
template <> struct Data<tarnik::Data::Int::Int32> : DataPrimitive<tarnik::Data::Int::Int32> {};
template <> struct Data<tarnik::Data::Int::Int16> : DataPrimitive<tarnik::Data::Int::Int16> {};
template <> struct Data<tarnik::Data::Int::Int8> : DataPrimitive<tarnik::Data::Int::Int8> {};
template <> struct Data<tarnik::Data::Word::Word> : DataPrimitive<tarnik::Data::Word::Word> {};
template <> struct Data<tarnik::Data::Word::Word32> : DataPrimitive<tarnik::Data::Word::Word32> {};
template <> struct Data<tarnik::Data::Word::Word16> : DataPrimitive<tarnik::Data::Word::Word16> {};
template <> struct Data<tarnik::Data::Word::Word8> : DataPrimitive<tarnik::Data::Word::Word8> {};
template <> struct Data<char32_t> : DataPrimitive<char32_t> {};
template <> struct Data<double> : DataPrimitive<double> {};
template <> struct Data<float> : DataPrimitive<float> {};

// False (1), True (2).
template <>
struct Data<bool> : DataDefaults<bool> {
  template <class C, class K, class Z>
  static typename C::template apply<bool> gfoldl(K&&, Z&& z, bool x) {
    return z(x);
  }
  template <class C, class K, class Z>
  static typename C::template apply<bool> gunfold(K&&, Z&& z, const Constr& c) {
    Int i = constrIndex(c);
    if (i != 1 && i != 2) throwGunfoldMismatch(c, dataTypeOf(false));
    return z(i == 2);
  }
  static DataType dataTypeOf(bool);
  static Constr toConstr(bool x);
};

// "()" (1).
template <>
struct Data<tarnik::Data::Unit::Unit> : DataDefaults<tarnik::Data::Unit::Unit> {
  using Unit = tarnik::Data::Unit::Unit;
  template <class C, class K, class Z>
  static typename C::template apply<Unit> gfoldl(K&&, Z&& z, const Unit& x) {
    return z(x);
  }
  template <class C, class K, class Z>
  static typename C::template apply<Unit> gunfold(K&&, Z&& z, const Constr& c) {
    if (constrIndex(c) != 1) throwGunfoldMismatch(c, dataTypeOf(Unit{}));
    return z(Unit{});
  }
  static DataType dataTypeOf(const Unit&);
  static Constr toConstr(const Unit&);
};

// Lists: "[]" (1, prefix) and "(:)" (2, infix) with the head and the tail
// as fields. The head is evaluated when the list is traversed.
template <IsData A>
struct Data<tarnik::Data::List::List<A>> : DataDefaults<tarnik::Data::List::List<A>> {
  using L = tarnik::Data::List::List<A>;

  static auto consFunction() {
    return [](A x) { return [x = std::move(x)](L xs) { return tarnik::Data::List::cons(x, std::move(xs)); }; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<L> gfoldl(K&& k, Z&& z, const L& xs) {
    const auto* c = xs.cell();
    if (!c) return z(L());
    return k(k(z(consFunction()), c->head.force()), c->tail);
  }
  template <class C, class K, class Z>
  static typename C::template apply<L> gunfold(K&& k, Z&& z, const Constr& c) {
    switch (constrIndex(c)) {
      case 1:
        return z(L());
      case 2:
        return k(std::type_identity<L>{}, k(std::type_identity<A>{}, z(consFunction())));
      default:
        Reflection::throwGunfoldMismatch(c, dataTypeOf(L()));
    }
  }
  static DataType dataTypeOf(const L&) { return listDataType(); }
  static Constr toConstr(const L& xs) { return xs.cell() ? indexConstr(listDataType(), 2) : indexConstr(listDataType(), 1); }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<L>> dataCast1(F&& f) {
    return Reflection::castApplied1<C, Tag, L, A>(std::forward<F>(f));
  }

 private:
  static const DataType& listDataType() {
    return tarnik::Data::Lazy::once([] { return mkDataType("[]", {{"[]", {}, Fixity::Prefix}, {"(:)", {}, Fixity::Infix}}); });
  }
};

// Optional values: "Nothing" (1) and "Just" (2).
template <IsData A>
struct Data<std::optional<A>> : DataDefaults<std::optional<A>> {
  using O = std::optional<A>;

  static auto justFunction() {
    return [](A x) { return O(std::move(x)); };
  }
  template <class C, class K, class Z>
  static typename C::template apply<O> gfoldl(K&& k, Z&& z, const O& x) {
    if (!x) return z(O());
    return k(z(justFunction()), *x);
  }
  template <class C, class K, class Z>
  static typename C::template apply<O> gunfold(K&& k, Z&& z, const Constr& c) {
    switch (constrIndex(c)) {
      case 1:
        return z(O());
      case 2:
        return k(std::type_identity<A>{}, z(justFunction()));
      default:
        Reflection::throwGunfoldMismatch(c, dataTypeOf(O()));
    }
  }
  static DataType dataTypeOf(const O&) { return maybeDataType(); }
  static Constr toConstr(const O& x) { return Reflection::indexConstr(maybeDataType(), x ? 2 : 1); }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<O>> dataCast1(F&& f) {
    return Reflection::castApplied1<C, Tag, O, A>(std::forward<F>(f));
  }

 private:
  static const DataType& maybeDataType() {
    return tarnik::Data::Lazy::once([] { return mkDataType("Maybe", {{"Nothing", {}, Fixity::Prefix}, {"Just", {}, Fixity::Prefix}}); });
  }
};

// Pairs: "(,)" (1) with the two components as fields.
template <IsData A, IsData B>
struct Data<std::pair<A, B>> : DataDefaults<std::pair<A, B>> {
  using P = std::pair<A, B>;

  static auto pairFunction() {
    return [](A a) { return [a = std::move(a)](B b) { return P(a, std::move(b)); }; };
  }
  template <class C, class K, class Z>
  static typename C::template apply<P> gfoldl(K&& k, Z&& z, const P& x) {
    return k(k(z(pairFunction()), x.first), x.second);
  }
  template <class C, class K, class Z>
  static typename C::template apply<P> gunfold(K&& k, Z&& z, const Constr& c) {
    if (constrIndex(c) != 1) throwGunfoldMismatch(c, pairDataType());
    return k(std::type_identity<B>{}, k(std::type_identity<A>{}, z(pairFunction())));
  }
  static DataType dataTypeOf(const P&) { return pairDataType(); }
  static Constr toConstr(const P&) { return indexConstr(pairDataType(), 1); }
  template <class C, class Tag, class F>
  static std::optional<typename C::template apply<P>> dataCast2(F&& f) {
    return Reflection::castApplied2<C, Tag, P, A, B>(std::forward<F>(f));
  }

 private:
  static const DataType& pairDataType() {
    return tarnik::Data::Lazy::once([] { return mkDataType("(,)", {{"(,)", {}, Fixity::Prefix}}); });
  }
};

}  // namespace Data::Reflection

}  // namespace tarnik
