#pragma once
// The loops of the monad family of boxed arrays: application, pairwise
// lifting, sequencing, extension by one element and the fixed point, all
// collecting through the growing buffer of the boxed core.
// `Data/Raduda/Boxed/Monad.hpp` gives them their public names.

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <Control/Exception.hpp>
#include <Data/Lazy.hpp>
#include <Data/Raduda/Fusion/Bundle/Size.hpp>
#include <Data/Raduda/Fusion/Util.hpp>
#include <Data/Raduda/Boxed/Core.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda::detail {

// An array argument that may still be deferred: obtained when first needed.
template <class V>
const V& obtain(const V& v) noexcept {
  return v;
}
template <class V>
const V& obtain(const Data::Lazy::Lazy<V>& v) {
  return v.force();
}
template <class V>
const V& obtain(const Fusion::Util::Deferred<V>& v) {
  return v.force();
}

template <class B>
struct Obtained {
  using type = B;
};
template <class V>
struct Obtained<Data::Lazy::Lazy<V>> {
  using type = V;
};
template <class V>
struct Obtained<Fusion::Util::Deferred<V>> {
  using type = V;
};
template <class B>
using ObtainedOf = typename Obtained<std::remove_cvref_t<B>>::type;

// g x y for the elements x of a and y of b, row by row (one row per element
// of a), each a deferred application. b is obtained only when a has an
// element, and then once. Every row is reserved whole before it is written,
// so the buffer grows as it would by appending finished rows.
template <class C, class G, class A, class BArg>
Raduda<C> pairwise(const G& g, const Raduda<A>& a, const BArg& bArg) {
  GrowingBuffer<C> out;
  if (a.length <= 0) return std::move(out).finish();
  const auto& b = detail::obtain(bArg);
  for (Int i = 0; i < a.length; ++i) {
    const Slot<A>& x = a.array[a.offset + i];
    out.reserve(b.length);
    for (Int j = 0; j < b.length; ++j) out.push(Fusion::Util::toDeferred(Fusion::Util::Thunk(g, x, b.array[b.offset + j])));
  }
  return std::move(out).finish();
}

struct Apply {
  template <class F, class A>
  decltype(auto) operator()(const F& f, const A& x) const {
    return f(x);
  }
};

// b's elements once per element of a, a block copy per row; a's elements are
// never read. b is obtained only when a has an element, and then once.
template <class A, class BArg, class B = typename ObtainedOf<BArg>::arg>
Raduda<B> repeatEach(const Raduda<A>& a, const BArg& bArg) {
  GrowingBuffer<B> out;
  if (a.length <= 0) return std::move(out).finish();
  const Raduda<B>& b = detail::obtain(bArg);
  for (Int i = 0; i < a.length; ++i) out.append(b);
  return std::move(out).finish();
}

// a's elements, each repeated once per element of b: the slots themselves,
// so every copy shares its element's evaluation.
template <class A, class BArg>
Raduda<A> keepEach(const Raduda<A>& a, const BArg& bArg) {
  GrowingBuffer<A> out;
  if (a.length <= 0) return std::move(out).finish();
  const auto& b = detail::obtain(bArg);
  for (Int i = 0; i < a.length; ++i) {
    out.reserve(b.length);
    for (Int j = 0; j < b.length; ++j) out.push(a.array[a.offset + i]);
  }
  return std::move(out).finish();
}

// p followed by one more element x, in a new array of exactly p's length + 1.
template <class T>
Raduda<T> extend(const Raduda<T>& p, Slot<T> x) {
  const Int n = Fusion::Bundle::Size::checkedAdd(p.length, 1);
  auto mv = Mutable::allocate<T>(n, Data::Raduda::uninitialised<T>());
  Data::Primitive::Array::copyArray(mv._array, 0, p.array, p.offset, p.length);
  mv._array[p.length] = std::move(x);
  return Raduda<T>{0, n, Data::Primitive::Array::unsafeFreezeArray(std::move(mv._array))};
}

// What an element of a fixed point knows of its own value: nothing yet,
// the value, or the failure of its computation. The argument handed to the
// function reads it, so no deferred value refers to itself: an element that
// is never demanded holds f and its knot, and nothing holds it back.
template <class A>
struct Knot {
  enum class State { Pending, Known, Failed, Empty };
  std::atomic<State> state{State::Pending};
  std::optional<A> value;
  std::exception_ptr failure;

  const A& read() const {
    switch (state.load(std::memory_order_acquire)) {
      case State::Known:
        return *value;
      case State::Failed:
        std::rethrow_exception(failure);
      case State::Empty:
        Internal::Check::checkError("./Data/Raduda/Generic", 257, Internal::Check::Checks::Bounds, "(!)",
                                    Internal::Check::checkIndex_msg(0, 0));
      case State::Pending:
        break;
    }
    // Demanded before its element is known: while the element is being
    // computed, or before anyone demanded the element.
    Control::Exception::throwLoop();
  }
  template <class F>
  const A& settle(F compute) {
    try {
      value.emplace(compute());
      state.store(State::Known, std::memory_order_release);
      return *value;
    } catch (...) {
      failure = std::current_exception();
      state.store(State::Failed, std::memory_order_release);
      throw;
    }
  }
};

template <class A>
Data::Lazy::Lazy<A> argumentOf(const std::shared_ptr<Knot<A>>& k) {
  return Data::Lazy::Lazy<A>::delay([k]() -> A { return k->read(); });
}

// Element i of f applied to the element itself.
template <class A, class F>
Data::Lazy::Lazy<A> fixedElement(std::shared_ptr<const F> f, Int i) {
  auto knot = std::make_shared<Knot<A>>();
  return Data::Lazy::Lazy<A>::delay([f = std::move(f), i, knot]() -> A {
    return knot->settle([&]() -> A {
      const Raduda<A> r = (*f)(detail::argumentOf(knot));
      if (i >= r.length)
        Internal::Check::checkError("./Data/Raduda/Generic", 257, Internal::Check::Checks::Bounds, "(!)",
                                    Internal::Check::checkIndex_msg(i, r.length));
      return r.array[r.offset + i].force();
    });
  });
}

// The fixed point of f, which must build its array without demanding its
// argument: f runs once for the length and the first element, and once
// more for each later element when that element is demanded.
template <class A, class F>
Raduda<A> mfix(F f, const Raduda<A>& emptyArray) {
  auto knot0 = std::make_shared<Knot<A>>();
  const Raduda<A> r = f(detail::argumentOf(knot0));
  const Int n = r.length;
  if (n == 0) {
    knot0->state.store(Knot<A>::State::Empty, std::memory_order_release);
    return emptyArray;
  }
  // Slot 0 stands for r's first element; evaluating it records the value for
  // the argument, which never holds the element (the element may hold it).
  Slot<A> e0 = r.array[r.offset];
  auto mv = Mutable::allocate<A>(n, Data::Raduda::uninitialised<A>());
  mv._array[0] = Slot<A>(Data::Lazy::Lazy<A>::delay([e0, knot0]() -> A {
    return knot0->settle([&]() -> A { return e0.force(); });
  }));
  auto shared = std::make_shared<const F>(std::move(f));
  for (Int i = 1; i < n; ++i) mv._array[i] = Slot<A>(detail::fixedElement<A>(shared, i));
  return Raduda<A>{0, n, Data::Primitive::Array::unsafeFreezeArray(std::move(mv._array))};
}

}  // namespace Data::Raduda::detail

}  // namespace tarnik
