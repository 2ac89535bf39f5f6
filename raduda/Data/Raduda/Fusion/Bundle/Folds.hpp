#pragma once
// Filtering, searching, folding and scanning pure bundles.

#include <Data/Raduda/Fusion/Bundle/Access.hpp>
#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle {

using Mo::dropWhile;
using Mo::filter;
using Mo::takeWhile;

using Mo::elem;
using Mo::find;
using Mo::findIndex;
using Mo::notElem;

using Mo::and_;
using Mo::foldl;
using Mo::foldl1;
using Mo::foldl1Prime;
using Mo::foldlPrime;
using Mo::or_;

using Mo::postscanl;
using Mo::postscanlPrime;
using Mo::prescanl;
using Mo::prescanlPrime;
using Mo::scanl;
using Mo::scanl1;
using Mo::scanl1Prime;
using Mo::scanlPrime;

namespace detail {

// f(x, rest) with rest the deferred fold of what follows: f takes it as a
// `Deferred<R>` when it can, and so decides whether the rest is pulled;
// otherwise f takes its value.
template <class F, class A, class R>
R applyRight(const F& f, const A& x, const Deferred<R>& rest) {
  if constexpr (std::is_invocable_v<const F&, const A&, const Deferred<R>&>)
    return f(x, rest);
  else
    return f(x, rest.force());
}

// The right fold from state s: pulls up to the next element, then applies f
// with the rest deferred. A chain of rests forced by a strict f nests one
// forcing per element, which deferred cells continue on a fresh stack.
template <class Str, class F, class R>
struct RightFold {
  Str str;
  F f;
  R z;

  static Deferred<R> from(std::shared_ptr<const RightFold> self, St::StateOf<Str> s) {
    return Deferred<R>::delay([self = std::move(self), s = std::move(s)]() mutable { return self->run(self, std::move(s)); });
  }
  R run(const std::shared_ptr<const RightFold>& self, St::StateOf<Str> s) const {
    for (;;) {
      auto r = str.step(std::move(s));
      if (r.isDone()) return z;
      if (r.isYield()) return detail::applyRight(f, Util::force(r.element()), from(self, std::move(r.state())));
      s = std::move(r.state());
    }
  }
};

// The right fold ending with the last element: the pending element x and the
// state after it.
template <class Str, class F>
struct RightFold1 {
  using A = ValueOf<St::ElemOf<Str>>;
  using H = Util::Shared<St::ElemOf<Str>>;
  Str str;
  F f;

  static Deferred<A> from(std::shared_ptr<const RightFold1> self, H x, St::StateOf<Str> s) {
    return Deferred<A>::delay(
        [self = std::move(self), x = std::move(x), s = std::move(s)]() mutable { return self->run(self, x, std::move(s)); });
  }
  A run(const std::shared_ptr<const RightFold1>& self, const H& x, St::StateOf<Str> s) const {
    for (;;) {
      auto r = str.step(std::move(s));
      if (r.isDone()) return Util::force(x);
      if (r.isYield()) return detail::applyRight(f, Util::force(x), from(self, Util::share(std::move(r.element())), std::move(r.state())));
      s = std::move(r.state());
    }
  }
};

}  // namespace detail

// The right fold f(x1, f(x2, ... f(xk, z))), deferred: nothing is pulled
// until the result is demanded, and the rest only when f demands it.
template <class F, class R, APureBundle B>
Deferred<R> foldr(F f, R z, const B& b) {
  using Str = typename std::remove_cvref_t<B>::ElemStream;
  using RF = detail::RightFold<Str, F, R>;
  auto self = std::make_shared<const RF>(RF{b.sElems, std::move(f), std::move(z)});
  return RF::from(self, b.sElems.init);
}

// The right fold ending with the last element; pulls up to the first element
// now, failing at line 1018 ("foldr1M") when there is none.
template <class F, APureBundle B>
auto foldr1(F f, const B& b) {
  using Str = typename std::remove_cvref_t<B>::ElemStream;
  using RF = detail::RightFold1<Str, F>;
  auto s = b.sElems.init;
  for (;;) {
    auto r = b.sElems.step(std::move(s));
    if (r.isDone()) Internal::Check::error("./Data/Raduda/Fusion/Stream/Monadic", 1018, "foldr1M", St::emptyStream());
    if (r.isYield()) {
      auto self = std::make_shared<const RF>(RF{b.sElems, std::move(f)});
      return RF::from(self, Util::share(std::move(r.element())), std::move(r.state()));
    }
    s = std::move(r.state());
  }
}

// g(x1, g(x2, ... g(xk, z))) with each rest deferred.
template <class G, class R, APureBundle B>
Deferred<R> toListFB(G g, R z, const B& b) {
  return Bundle::foldr(std::move(g), std::move(z), b);
}

}  // namespace Data::Raduda::Fusion::Bundle

}  // namespace tarnik
