#pragma once
// One vocabulary for reading, writing and updating cells that live in the
// input/output world: getter-setter cells (`Refslot`), write-only cells
// (`SettableRefslot`), read-only cells (`GettableRefslot`), mutable
// references, transactional variables and memory addresses.
//
// Every operation builds one input/output action (a callable of no
// arguments) and hands it to the `liftIO` of the caller's monad M, given
// first: `get<M>(cell)`, `opDollarEqual<M>(cell, v)` (`$=`),
// `opDollarEqualBang<M>` (`$=!`), `opDollarTilde<M>(cell, f)` (`$~`),
// `opDollarTildeBang<M>` (`$~!`). Nothing is read or written before the
// lifted action runs. A value may be given as a deferred `Lazy<A>`: `$=`
// stores it as it is where the cell can (a mutable reference), `$=!`
// evaluates it before the write.
//
// Atomic: every operation on a transactional variable (one transaction each)
// and both updates of a mutable reference (one exchange). Not atomic: the
// updates of the other cells, a read followed by a separate write.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <Control/Concurrent/STM.hpp>
#include <Control/Monad/IO/Class.hpp>
#include <Data/IORef.hpp>
#include <Data/Lazy.hpp>
#include <Data/Typeable.hpp>
#include <Data/Unit.hpp>
#include <Foreign/ForeignPtr.hpp>
#include <Foreign/Ptr.hpp>
#include <Foreign/Storable.hpp>

namespace tarnik {

namespace Data::Refslot {

using Control::Concurrent::STM::STM;
using Control::Concurrent::STM::TVar;
using tarnik::Data::IORef::IORef;
using tarnik::Data::Lazy::Lazy;
using tarnik::Data::Unit::Unit;

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "refslot-0.1.0-3f9c2a7e";

template <class A>
using IOAction = std::function<A()>;

// A getter and a setter; neither is run when the cell is built.
template <class A>
struct Refslot {
  IOAction<A> getter;
  std::function<Unit(A)> setter;
};

template <class A>
struct SettableRefslot {
  std::function<Unit(A)> setter;
};

// A read-only cell is its read action.
template <class A>
using GettableRefslot = IOAction<A>;

template <class A>
Refslot<A> makeRefslot(IOAction<A> getter, std::function<Unit(A)> setter) {
  return {std::move(getter), std::move(setter)};
}
template <class A>
SettableRefslot<A> makeSettableRefslot(std::function<Unit(A)> setter) {
  return {std::move(setter)};
}
template <class A>
GettableRefslot<A> makeGettableRefslot(IOAction<A> action) {
  return action;
}

// A cell of B over a cell of A: reads through `to`, writes through `from`.
template <class B, class A, class From, class To>
Refslot<B> mapRefslot(From from, To to, const Refslot<A>& r) {
  return {[g = r.getter, to = std::move(to)] { return B(to(g())); },
          [s = r.setter, from = std::move(from)](B b) { return s(A(from(b))); }};
}

// The contravariant interface of write-only cells: `contramap<B>(g, s)`
// writes g(b) through s; `opGreaterDollar<C>(b, s)` (`>$`) ignores its
// argument and writes b.
template <class B, class A, class G>
SettableRefslot<B> contramap(G g, const SettableRefslot<A>& s) {
  return {[g = std::move(g), s](B b) { return s.setter(A(g(b))); }};
}
template <class C, class A>
SettableRefslot<C> opGreaterDollar(A b, const SettableRefslot<A>& s) {
  return {[b = std::move(b), s](C) { return s.setter(b); }};
}

// The interfaces: each gives the raw input/output action.

template <class T>
struct HasGetter;
template <class T>
struct HasSetter;
template <class T>
struct HasUpdate;

template <class A>
struct HasGetter<Refslot<A>> {
  static IOAction<A> reader(const Refslot<A>& r) { return r.getter; }
};
template <class A>
struct HasGetter<IOAction<A>> {
  static IOAction<A> reader(const IOAction<A>& act) { return act; }
};
template <class A>
struct HasGetter<STM<A>> {
  static IOAction<A> reader(const STM<A>& tx) {
    return [tx] { return Control::Concurrent::STM::atomically(tx); };
  }
};
template <class A>
struct HasGetter<TVar<A>> {
  static IOAction<A> reader(const TVar<A>& v) {
    return [v] { return Control::Concurrent::STM::atomically(Control::Concurrent::STM::readTVar(v)); };
  }
};
template <class A>
struct HasGetter<IORef<A>> {
  static IOAction<A> reader(const IORef<A>& r) {
    return [r] { return tarnik::Data::IORef::readIORef(r); };
  }
};
template <Foreign::Storable::IsStorable A>
struct HasGetter<A*> {
  static IOAction<A> reader(A* p) {
    return [p] { return Foreign::Storable::Storable<A>::peek(p); };
  }
};
template <Foreign::Storable::IsStorable A>
struct HasGetter<Foreign::ForeignPtr::ForeignPtr<A>> {
  static IOAction<A> reader(const Foreign::ForeignPtr::ForeignPtr<A>& fp) {
    return [fp] { return Foreign::ForeignPtr::withForeignPtr(fp, [](A* p) { return Foreign::Storable::Storable<A>::peek(p); }); };
  }
};

template <class A>
struct HasSetter<SettableRefslot<A>> {
  using Value = A;
  static IOAction<Unit> writer(const SettableRefslot<A>& s, Lazy<A> v) {
    return [s, v] { return s.setter(*v); };
  }
};
template <class A>
struct HasSetter<Refslot<A>> {
  using Value = A;
  static IOAction<Unit> writer(const Refslot<A>& r, Lazy<A> v) {
    return [r, v] { return r.setter(*v); };
  }
};
template <Foreign::Storable::IsStorable A>
struct HasSetter<A*> {
  using Value = A;
  static IOAction<Unit> writer(A* p, Lazy<A> v) {
    return [p, v] {
      Foreign::Storable::Storable<A>::poke(p, *v);
      return Unit{};
    };
  }
};
// The value is stored as it is, deferred values included.
template <class A>
struct HasSetter<IORef<A>> {
  using Value = A;
  static IOAction<Unit> writer(const IORef<A>& r, Lazy<A> v) {
    return [r, v] { return tarnik::Data::IORef::writeIORefLazy(r, v); };
  }
};
template <class A>
struct HasSetter<TVar<A>> {
  using Value = A;
  static IOAction<Unit> writer(const TVar<A>& t, Lazy<A> v) {
    return [t, v] { return Control::Concurrent::STM::atomically(Control::Concurrent::STM::writeTVar(t, *v)); };
  }
};
template <Foreign::Storable::IsStorable A>
struct HasSetter<Foreign::ForeignPtr::ForeignPtr<A>> {
  using Value = A;
  static IOAction<Unit> writer(const Foreign::ForeignPtr::ForeignPtr<A>& fp, Lazy<A> v) {
    return [fp, v] {
      Foreign::ForeignPtr::withForeignPtr(fp, [&](A* p) { Foreign::Storable::Storable<A>::poke(p, *v); });
      return Unit{};
    };
  }
};

// Updates: `modify(cell, f, strict)` gives the action that stores f(old),
// deferred or (strict) evaluated before the action completes.

// The default: a read, then a separate write.
template <class T>
struct HasUpdateDefaults {
  template <class F>
  static IOAction<Unit> modify(const T& cell, F f, bool strict) {
    using A = typename HasSetter<T>::Value;
    return [read = HasGetter<T>::reader(cell), cell, f = std::move(f), strict] {
      A old = read();
      Lazy<A> next = tarnik::Data::Lazy::delay([f, old]() -> A { return f(old); });
      if (strict) next.force();
      return HasSetter<T>::writer(cell, next)();
    };
  }
};

template <class A>
struct HasUpdate<Refslot<A>> : HasUpdateDefaults<Refslot<A>> {};
template <Foreign::Storable::IsStorable A>
struct HasUpdate<A*> : HasUpdateDefaults<A*> {};

// Both steps with the owner kept alive.
template <Foreign::Storable::IsStorable A>
struct HasUpdate<Foreign::ForeignPtr::ForeignPtr<A>> {
  template <class F>
  static IOAction<Unit> modify(const Foreign::ForeignPtr::ForeignPtr<A>& fp, F f, bool strict) {
    return [fp, f = std::move(f), strict] {
      return Foreign::ForeignPtr::withForeignPtr(fp, [&](A* p) { return HasUpdate<A*>::modify(p, f, strict)(); });
    };
  }
};

// One atomic exchange of the content for the deferred f(old).
template <class A>
struct HasUpdate<IORef<A>> {
  template <class F>
  static IOAction<Unit> modify(const IORef<A>& r, F f, bool strict) {
    return [r, f = std::move(f), strict] {
      Lazy<A> next = tarnik::Data::IORef::atomicModifyIORefLazy(r, f);
      if (strict) next.force();
      return Unit{};
    };
  }
};

// One transaction: read, write f(old). A failing f aborts it and the
// variable keeps its content.
template <class A>
struct HasUpdate<TVar<A>> {
  template <class F>
  static IOAction<Unit> modify(const TVar<A>& t, F f, bool) {
    return [t, f = std::move(f)] { return Control::Concurrent::STM::atomically(Control::Concurrent::STM::modifyTVar(t, f)); };
  }
};

namespace detail {
// The value written to a cell of A: a deferred A as it is, any other value
// as the A it converts to (an `int` for a cell of `Int`, a string literal
// for a cell of `std::string`).
template <class A>
Lazy<A> deferredAs(Lazy<A> v) {
  return v;
}
template <class A, class V>
  requires(!std::is_same_v<V, Lazy<A>> && std::is_convertible_v<V, A>)
Lazy<A> deferredAs(V v) {
  return Lazy<A>(A(std::move(v)));
}
}  // namespace detail

template <class M, class T>
auto get(const T& cell) {
  return Control::Monad::IO::Class::liftIO<M>(HasGetter<T>::reader(cell));
}

// `$=`
template <class M, class T, class V>
auto opDollarEqual(const T& cell, V v) {
  using A = typename HasSetter<T>::Value;
  return Control::Monad::IO::Class::liftIO<M>(HasSetter<T>::writer(cell, detail::deferredAs<A>(std::move(v))));
}

// `$=!`: the value is evaluated when the action runs, before the write.
template <class M, class T, class V>
auto opDollarEqualBang(const T& cell, V v) {
  using A = typename HasSetter<T>::Value;
  Lazy<A> value = detail::deferredAs<A>(std::move(v));
  return Control::Monad::IO::Class::liftIO<M>([cell, value] {
    value.force();
    return HasSetter<T>::writer(cell, value)();
  });
}

// `$~`
template <class M, class T, class F>
auto opDollarTilde(const T& cell, F f) {
  return Control::Monad::IO::Class::liftIO<M>(HasUpdate<T>::modify(cell, std::move(f), false));
}
// `$~!`
template <class M, class T, class F>
auto opDollarTildeBang(const T& cell, F f) {
  return Control::Monad::IO::Class::liftIO<M>(HasUpdate<T>::modify(cell, std::move(f), true));
}

// The type records of the interfaces and types, and of the constructors
// used as types, all in module "Data.Refslot".
inline tarnik::Data::Typeable::TyCon hasGetterTyCon() { return {"Data.Refslot", "HasGetter", packageId}; }
inline tarnik::Data::Typeable::TyCon hasSetterTyCon() { return {"Data.Refslot", "HasSetter", packageId}; }
inline tarnik::Data::Typeable::TyCon hasUpdateTyCon() { return {"Data.Refslot", "HasUpdate", packageId}; }
inline tarnik::Data::Typeable::TyCon refslotTyCon() { return {"Data.Refslot", "Refslot", packageId}; }
inline tarnik::Data::Typeable::TyCon settableRefslotTyCon() { return {"Data.Refslot", "SettableRefslot", packageId}; }
inline tarnik::Data::Typeable::TyCon promotedRefslotTyCon() { return {"Data.Refslot", "'Refslot", packageId}; }
inline tarnik::Data::Typeable::TyCon promotedSettableRefslotTyCon() {
  return {"Data.Refslot", "'SettableRefslot", packageId};
}

}  // namespace Data::Refslot

namespace Data::Typeable {

template <IsTypeable A>
struct Typeable<tarnik::Data::Refslot::Refslot<A>> {
  static TypeRep typeRep() { return Data::Typeable::applied<A>(tarnik::Data::Refslot::refslotTyCon()); }
};
template <IsTypeable A>
struct Typeable<tarnik::Data::Refslot::SettableRefslot<A>> {
  static TypeRep typeRep() { return Data::Typeable::applied<A>(tarnik::Data::Refslot::settableRefslotTyCon()); }
};

}  // namespace Data::Typeable

}  // namespace tarnik
