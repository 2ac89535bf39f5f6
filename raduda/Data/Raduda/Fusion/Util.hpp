#pragma once
// Fusion utilities: the identity and box monads, values deferred inline, and
// the element handles that streams carry.
//
// An element handle stands for an element that may not be computed yet. Code
// over streams never assumes which kind it holds; it asks `force(h)` for the
// value (a const reference) when it needs it. The kinds:
//  - a plain value is its own handle (strict elements, results of actions);
//  - `Lazy<T>` and `Deferred<T>` are shared deferred cells (boxed elements,
//    lazy accumulators);
//  - `Thunk<F, Hs...>` is a deferred application of f to other handles,
//    held inline: it is built by every step that maps an element, costs no
//    allocation, and remembers its value, so a handle demanded twice computes
//    f once. It owns a copy of f, so it stays valid when the stream is gone.
// A Thunk is not shared between copies: where a step needs one element in two
// places it takes `share(h)`, which moves an unevaluated Thunk into a cell.
// Representations add their own slot types by specialising `Handle`.

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include <Control/Monad.hpp>
#include <Data/Lazy.hpp>

namespace Data::Raduda::Fusion::Util {

using Int = std::int64_t;
using Data::Lazy::Lazy;

// A value that is either held inline, evaluated, or in a shared deferred cell.
template <class T>
class Deferred {
 public:
  using value_type = T;

  Deferred(const T& value) : v_(std::in_place_index<0>, value) {}
  Deferred(T&& value) : v_(std::in_place_index<0>, std::move(value)) {}
  Deferred(Lazy<T> cell) : v_(std::in_place_index<1>, std::move(cell)) {}

  // A cell whose computation is `f`, run on first demand.
  template <class F>
  static Deferred delay(F f) {
    return Deferred(Lazy<T>::delay(std::move(f)));
  }

  const T& force() const {
    if (const T* p = std::get_if<0>(&v_)) return *p;
    return std::get<1>(v_).force();
  }
  bool isEvaluated() const noexcept { return v_.index() == 0 || std::get<1>(v_).isEvaluated(); }

 private:
  std::variant<T, Lazy<T>> v_;
};

template <class H>
struct Handle {
  using Value = H;
  static constexpr const H& force(const H& h) noexcept { return h; }
};

template <class T>
struct Handle<Lazy<T>> {
  using Value = T;
  static const T& force(const Lazy<T>& h) { return h.force(); }
};

template <class T>
struct Handle<Deferred<T>> {
  using Value = T;
  static const T& force(const Deferred<T>& h) { return h.force(); }
};

// The value type an element handle stands for.
template <class H>
using ValueOf = typename Handle<std::remove_cvref_t<H>>::Value;

template <class H>
constexpr decltype(auto) force(const H& h) {
  return Handle<H>::force(h);
}

// The deferred application of f to the values of the handles hs, computed on
// first demand and then kept.
template <class F, class... Hs>
class Thunk {
 public:
  using Value = std::decay_t<std::invoke_result_t<const F&, const ValueOf<Hs>&...>>;

  Thunk(F f, Hs... hs) : f_(std::move(f)), args_(std::move(hs)...) {}

  const Value& force() const {
    if (!memo_) memo_.emplace(std::apply([this](const Hs&... hs) { return std::invoke(f_, Util::force(hs)...); }, args_));
    return *memo_;
  }
  bool isEvaluated() const noexcept { return memo_.has_value(); }
  // The argument handles, unevaluated.
  const std::tuple<Hs...>& args() const noexcept { return args_; }

 private:
  [[no_unique_address]] F f_;
  std::tuple<Hs...> args_;
  mutable std::optional<Value> memo_;
};

template <class F, class... Hs>
struct Handle<Thunk<F, Hs...>> {
  using Value = typename Thunk<F, Hs...>::Value;
  static const Value& force(const Thunk<F, Hs...>& h) { return h.force(); }
};

template <class H>
inline constexpr bool isThunk = false;
template <class F, class... Hs>
inline constexpr bool isThunk<Thunk<F, Hs...>> = true;

// Builds the tuple value of a zip element from its components' values.
struct MakeTuple {
  template <class A, class B>
  std::pair<A, B> operator()(const A& a, const B& b) const {
    return {a, b};
  }
  template <class... As>
    requires(sizeof...(As) != 2)
  std::tuple<As...> operator()(const As&... as) const {
    return {as...};
  }
};

// The handle of a tuple of elements (a pair for two): each component stays as
// it was yielded until the tuple is demanded.
template <class... Hs>
using Tup = Thunk<MakeTuple, Hs...>;

template <class... Hs>
Tup<Hs...> tup(Hs... hs) {
  return Tup<Hs...>(MakeTuple{}, std::move(hs)...);
}

// One of two kinds of handle for the same value type: what a stream joined
// from two streams yields.
template <class H1, class H2>
class Alt {
 public:
  using Value = ValueOf<H1>;
  static_assert(std::is_same_v<Value, ValueOf<H2>>, "joined streams must have the same element type");

  template <std::size_t I, class H>
  Alt(std::in_place_index_t<I> i, H h) : v_(i, std::move(h)) {}

  const Value& force() const {
    if (v_.index() == 0) return Util::force(std::get<0>(v_));
    return Util::force(std::get<1>(v_));
  }

 private:
  std::variant<H1, H2> v_;
};

template <class H1, class H2>
struct Handle<Alt<H1, H2>> {
  using Value = typename Alt<H1, H2>::Value;
  static const Value& force(const Alt<H1, H2>& h) { return h.force(); }
};

// The handle of a stream joined from streams with handles H1 and H2.
template <class H1, class H2>
using Joined = std::conditional_t<std::is_same_v<H1, H2>, H1, Alt<H1, H2>>;

template <class H1, class H2>
Joined<H1, H2> joinFirst(H1 h) {
  if constexpr (std::is_same_v<H1, H2>)
    return h;
  else
    return Alt<H1, H2>(std::in_place_index<0>, std::move(h));
}
template <class H1, class H2>
Joined<H1, H2> joinSecond(H2 h) {
  if constexpr (std::is_same_v<H1, H2>)
    return h;
  else
    return Alt<H1, H2>(std::in_place_index<1>, std::move(h));
}

// A deferred cell or inline value standing for handle h.
template <class H>
Deferred<ValueOf<H>> toDeferred(H h) {
  using V = ValueOf<H>;
  if constexpr (isThunk<H>) {
    if (h.isEvaluated()) return Deferred<V>(h.force());
    return Deferred<V>::delay([t = std::move(h)] { return t.force(); });
  } else if constexpr (std::is_constructible_v<Deferred<V>, H>) {
    return Deferred<V>(std::move(h));
  } else {
    return Deferred<V>::delay([h = std::move(h)] { return Util::force(h); });
  }
}

// A handle whose copies share one computation: h itself unless it is a Thunk.
template <class H>
auto share(H h) {
  if constexpr (isThunk<H>)
    return toDeferred(std::move(h));
  else
    return h;
}

template <class H>
using Shared = decltype(share(std::declval<H>()));

// The identity monad, in which the pure array operations run their streams.
// A value of Id is the value itself; bind hands the value on.
struct Id : Control::Monad::Direct {
  template <class F, class A>
  static decltype(auto) fmap(F&& f, A&& x) {
    return std::invoke(std::forward<F>(f), std::forward<A>(x));
  }
  template <class A, class B>
  static std::decay_t<A> opLessDollar(A&& a, const B&) {
    return std::forward<A>(a);
  }
  template <class F, class A>
  static decltype(auto) opLessStarGreater(F&& f, A&& x) {
    return std::invoke(std::forward<F>(f), std::forward<A>(x));
  }
  template <class G, class A, class B>
  static decltype(auto) liftA2(G&& g, A&& x, B&& y) {
    return std::invoke(std::forward<G>(g), std::forward<A>(x), std::forward<B>(y));
  }
  template <class A, class B>
  static std::decay_t<B> opStarGreater(const A&, B&& y) {
    return std::forward<B>(y);
  }
  template <class A, class B>
  static std::decay_t<A> opLessStar(A&& x, const B&) {
    return std::forward<A>(x);
  }
  template <class A, class B>
  static std::decay_t<B> opGreaterGreater(const A&, B&& y) {
    return std::forward<B>(y);
  }
  template <class A, class K>
  static decltype(auto) opGreaterGreaterEqual(A&& x, K&& k) {
    return bind(std::forward<A>(x), std::forward<K>(k));
  }
};

template <class A>
constexpr A&& unId(A&& x) noexcept {
  return std::forward<A>(x);
}

// A box around a content that opening never evaluates. A is the content's
// handle type: a plain value, or a deferred cell such as `Deferred<T>`.
template <class A>
struct Box {
  A unBox;
};

template <class A>
Box(A) -> Box<A>;

template <class A>
const A& unBox(const Box<A>& b) noexcept {
  return b.unBox;
}

// The monad of `Box`: bind opens the box and hands its content, as stored,
// to the continuation; the mapping operations defer their function.
struct BoxMonad {
  template <class A>
  using apply = Box<A>;
  static constexpr bool direct = false;

  template <class A>
  static Box<std::decay_t<A>> pure(A&& a) {
    return {std::forward<A>(a)};
  }
  template <class A, class K>
  static auto bind(const Box<A>& b, K&& k) {
    return std::invoke(std::forward<K>(k), b.unBox);
  }

  template <class F, class A>
  static auto fmap(F f, const Box<A>& b) {
    using R = std::decay_t<std::invoke_result_t<F&, const ValueOf<A>&>>;
    return Box<Deferred<R>>{Deferred<R>::delay([f = std::move(f), c = b.unBox]() mutable { return f(force(c)); })};
  }
  template <class A, class B>
  static Box<std::decay_t<A>> opLessDollar(A&& a, const Box<B>&) {
    return {std::forward<A>(a)};
  }
  template <class F, class A>
  static auto opLessStarGreater(const Box<F>& bf, const Box<A>& bx) {
    using R = std::decay_t<std::invoke_result_t<const ValueOf<F>&, const ValueOf<A>&>>;
    return Box<Deferred<R>>{Deferred<R>::delay([f = bf.unBox, c = bx.unBox] { return force(f)(force(c)); })};
  }
  template <class G, class A, class B>
  static auto liftA2(G g, const Box<A>& ba, const Box<B>& bb) {
    using R = std::decay_t<std::invoke_result_t<G&, const ValueOf<A>&, const ValueOf<B>&>>;
    return Box<Deferred<R>>{Deferred<R>::delay(
        [g = std::move(g), x = ba.unBox, y = bb.unBox]() mutable { return g(force(x), force(y)); })};
  }
  template <class A, class B>
  static Box<B> opStarGreater(const Box<A>&, const Box<B>& bb) {
    return bb;
  }
  template <class A, class B>
  static Box<A> opLessStar(const Box<A>& ba, const Box<B>&) {
    return ba;
  }
  template <class A, class B>
  static Box<B> opGreaterGreater(const Box<A>&, const Box<B>& bb) {
    return bb;
  }
  template <class A, class K>
  static auto opGreaterGreaterEqual(const Box<A>& b, K&& k) {
    return bind(b, std::forward<K>(k));
  }
};

// f itself: applying the result to x applies f to x.
template <class F>
constexpr F delay_inline(F f) {
  return f;
}

constexpr Int delayed_min(Int m, Int n) noexcept { return n < m ? n : m; }

}  // namespace Data::Raduda::Fusion::Util
