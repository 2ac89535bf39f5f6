#pragma once
// Pure bundles from values, counts, seeds, lists, enumerations and arrays,
// joined bundles, and bundles back to lists.

#include <Data/List.hpp>
#include <Data/Raduda/Fusion/Bundle/Monadic.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle {

namespace Mo = Monadic;
namespace St = Stream::Monadic;
using Int = std::int64_t;
using SizeHint = Size::Size;
using Mo::ABundle;
using Util::Deferred;
using Util::force;
using Util::Id;
using Util::ValueOf;

// A pure bundle: one whose streams run in Id.
template <class B>
concept APureBundle = ABundle<B> && std::is_same_v<typename std::remove_cvref_t<B>::Monad, Id>;

template <class A>
auto empty() {
  return Mo::empty<Id, A>();
}
template <class A>
auto singleton(A x) {
  return Mo::singleton<Id>(std::move(x));
}
// One chunk sets max(n, 0) slots to x.
template <class A>
auto replicate(Int n, A x) {
  return Mo::replicate<Id>(n, std::move(x));
}
template <class F>
auto generate(Int n, F f) {
  return Mo::generate<Id>(n, std::move(f));
}
template <class F, class Seed>
auto unfoldr(F f, Seed s) {
  return Mo::unfoldr<Id>(std::move(f), std::move(s));
}
template <class F, class Seed>
auto unfoldrN(Int n, F f, Seed s) {
  return Mo::unfoldrN<Id>(n, std::move(f), std::move(s));
}
// Exactly max(n, 0) elements, but the hint is the bound Max.
template <class F, class Seed>
auto unfoldrExactN(Int n, F f, Seed s) {
  return Mo::unfoldrExactN<Id>(n, std::move(f), std::move(s));
}
template <class F, class A>
auto iterateN(Int n, F f, A x0) {
  return Mo::iterateN<Id>(n, std::move(f), std::move(x0));
}

// Joins keep the inputs' chunks, block chunks included.
using Mo::cons;
using Mo::opPlusPlus;
using Mo::snoc;

template <std::ranges::input_range R>
auto fromList(R&& xs) {
  return Mo::fromList<Id>(std::forward<R>(xs));
}
template <class A>
auto fromList(std::initializer_list<A> xs) {
  return Mo::fromList<Id>(xs);
}
template <std::ranges::input_range R>
auto fromListN(Int n, R&& xs) {
  return Mo::fromListN<Id>(n, std::forward<R>(xs));
}
// The caller's hint, unexamined: the fills check it as they write.
template <std::ranges::input_range R>
auto unsafeFromList(const Deferred<SizeHint>& h, R&& xs) {
  return Mo::unsafeFromList<Id>(h, std::forward<R>(xs));
}
template <class A>
auto unsafeFromList(const Deferred<SizeHint>& h, std::initializer_list<A> xs) {
  return Mo::unsafeFromList<Id>(h, std::vector<A>(xs));
}

template <class A>
inline auto enumFromStepN(A x, A y, Int n) {
  return Mo::enumFromStepN<Id>(std::move(x), std::move(y), n);
}
template <class A>
auto enumFromTo(A x, A y) {
  return Mo::enumFromTo<Id>(std::move(x), std::move(y));
}
template <class A>
auto enumFromThenTo(A x, A x2, A y) {
  return Mo::enumFromThenTo<Id>(std::move(x), std::move(x2), std::move(y));
}

template <Generic::Base::RadudaInstance V>
auto fromRaduda(V v) {
  return Mo::fromRaduda<Id>(std::move(v));
}
template <std::ranges::input_range R>
auto fromRadudas(R&& arrays) {
  return Mo::fromRadudas<Id>(std::forward<R>(arrays));
}
using Mo::concatRadudas;
using Mo::flatten;
using Mo::reRaduda;

namespace detail {

// The lazy list of a stream's elements from state s: each cell pulls on
// demand.
template <class Str, class T = ValueOf<St::ElemOf<Str>>>
Data::List::List<T> listFrom(std::shared_ptr<const Str> str, St::StateOf<Str> s) {
  return Data::List::lazyList<T>([str, s = std::move(s)]() mutable -> typename Data::List::List<T>::Node {
    for (;;) {
      auto r = str->step(std::move(s));
      if (r.isDone()) return std::nullopt;
      if (r.isYield()) {
        auto h = Util::share(std::move(r.element()));
        Data::Lazy::Lazy<T> x = Data::Lazy::Lazy<T>::delay([h = std::move(h)] { return T(Util::force(h)); });
        return Data::List::consNode(std::move(x), detail::listFrom(str, std::move(r.state())));
      }
      s = std::move(r.state());
    }
  });
}

}  // namespace detail

// The elements as a lazy list: each cell is pulled when it is demanded, and
// the elements stay deferred.
template <APureBundle B>
auto toList(const B& b) {
  using Str = typename std::remove_cvref_t<B>::ElemStream;
  return detail::listFrom(std::make_shared<const Str>(b.sElems), b.sElems.init);
}

}  // namespace Data::Raduda::Fusion::Bundle

}  // namespace tarnik
