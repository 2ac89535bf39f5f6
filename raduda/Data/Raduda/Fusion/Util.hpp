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

namespace tarnik {

namespace Data::Raduda::Fusion::Util {

using Int = std::int64_t;
using Data::Lazy::Lazy;

// Where a value of a fused loop may live in plain fields: then the optimizer
// keeps it in registers even when it travels through the loop's state.
template <class T>
inline constexpr bool plainSlot = std::is_default_constructible_v<T> && std::is_copy_constructible_v<T> &&
                                  std::is_move_assignable_v<T> && std::is_trivially_destructible_v<T>;

namespace detail {

#if defined(__GNUC__) && !defined(__clang__)
// GCC cannot see that the flag guards every read of the union.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <class T, bool Plain = plainSlot<T>>
class MaybeStorage {
 public:
  MaybeStorage() noexcept {}
  MaybeStorage(const MaybeStorage& o) : has_(o.has_) {
    if (has_) ::new (static_cast<void*>(&v_)) T(o.v_);
  }
  MaybeStorage(MaybeStorage&& o) noexcept(std::is_nothrow_move_constructible_v<T>) : has_(o.has_) {
    if (has_) ::new (static_cast<void*>(&v_)) T(std::move(o.v_));
  }
  MaybeStorage& operator=(const MaybeStorage& o) {
    if (this != &o) {
      reset();
      if (o.has_) emplace(o.v_);
    }
    return *this;
  }
  MaybeStorage& operator=(MaybeStorage&& o) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (this != &o) {
      reset();
      if (o.has_) emplace(std::move(o.v_));
    }
    return *this;
  }
  ~MaybeStorage() { reset(); }

  template <class... As>
  T& emplace(As&&... as) {
    reset();
    ::new (static_cast<void*>(&v_)) T(std::forward<As>(as)...);
    has_ = true;
    return v_;
  }
  void reset() noexcept {
    if (has_) {
      v_.~T();
      has_ = false;
    }
  }
  bool has_value() const noexcept { return has_; }
  T& get() noexcept { return v_; }
  const T& get() const noexcept { return v_; }

 private:
  union {
    T v_;
  };
  bool has_ = false;
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

template <class T>
class MaybeStorage<T, true> {
 public:
  template <class... As>
  T& emplace(As&&... as) {
    v_ = T(std::forward<As>(as)...);
    has_ = true;
    return v_;
  }
  void reset() noexcept { has_ = false; }
  bool has_value() const noexcept { return has_; }
  T& get() noexcept { return v_; }
  const T& get() const noexcept { return v_; }

 private:
  T v_{};
  bool has_ = false;
};

}  // namespace detail

// An optional value for the states and steps of fused loops. Unlike
// std::optional, the optimizer keeps it in registers when it travels through
// a loop's state, which is what lets a pipeline compile to a tight loop.
// Assigning rebuilds the value, so it also holds values that cannot be
// assigned (such as closures).
template <class T>
class Maybe {
 public:
  Maybe() noexcept {}
  Maybe(std::nullopt_t) noexcept {}
  Maybe(T v) { s_.emplace(std::move(v)); }
  template <class... As>
  explicit Maybe(std::in_place_t, As&&... as) {
    s_.emplace(std::forward<As>(as)...);
  }

  template <class... As>
  T& emplace(As&&... as) {
    return s_.emplace(std::forward<As>(as)...);
  }
  void reset() noexcept { s_.reset(); }

  bool has_value() const noexcept { return s_.has_value(); }
  explicit operator bool() const noexcept { return s_.has_value(); }
  T& operator*() noexcept { return s_.get(); }
  const T& operator*() const noexcept { return s_.get(); }
  T* operator->() noexcept { return &s_.get(); }
  const T* operator->() const noexcept { return &s_.get(); }
  std::optional<T> toOptional() && {
    if (s_.has_value()) return std::optional<T>(std::move(s_.get()));
    return std::nullopt;
  }

 private:
  detail::MaybeStorage<T> s_;
};

// A value that is either held inline, evaluated, or in a shared deferred cell.
template <class T>
class Deferred {
 public:
  using value_type = T;

  Deferred(const T& value) : v_(std::in_place_index<0>, value) {}
  Deferred(T&& value) : v_(std::in_place_index<0>, std::move(value)) {}
  Deferred(Lazy<T> cell) : v_(std::in_place_index<1>, std::move(cell)) {}
  // Copied and moved by index, inline: the variant's own copy runs out of
  // line with the address of the object holding the hint, and a bundle whose
  // address escapes keeps its stream's fields in memory across every later
  // call, so a fused loop would lose its producer's constants.
  [[gnu::always_inline]] Deferred(const Deferred& o)
      : v_(o.v_.index() == 0 ? V(std::in_place_index<0>, *std::get_if<0>(&o.v_)) : V(std::in_place_index<1>, *std::get_if<1>(&o.v_))) {}
  [[gnu::always_inline]] Deferred(Deferred&& o) noexcept(std::is_nothrow_move_constructible_v<T>)
      : v_(o.v_.index() == 0 ? V(std::in_place_index<0>, std::move(*std::get_if<0>(&o.v_)))
                             : V(std::in_place_index<1>, std::move(*std::get_if<1>(&o.v_)))) {}
  Deferred& operator=(const Deferred&) = default;
  Deferred& operator=(Deferred&&) = default;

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
  // True once the value is known: forcing it now cannot raise.
  bool hasValue() const noexcept { return v_.index() == 0 || std::get<1>(v_).hasValue(); }
  // True when no other handle shares this one's cell (always for an inline
  // value).
  bool isUnique() const noexcept { return v_.index() == 0 || std::get<1>(v_).isUnique(); }
  // The value as a deferred cell, unevaluated: its own cell, or a new ready
  // one holding the inline value.
  Lazy<T> toLazy() const {
    if (const T* p = std::get_if<0>(&v_)) return Lazy<T>(*p);
    return std::get<1>(v_);
  }

 private:
  using V = std::variant<T, Lazy<T>>;
  V v_;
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

namespace detail {

// The argument handles of a Thunk: a plain aggregate, so that a Thunk over
// plain values copies as its fields do.
template <std::size_t I, class H>
struct Arg {
  H h;
};
template <class Seq, class... Hs>
struct ArgPack;
template <std::size_t... I, class... Hs>
struct ArgPack<std::index_sequence<I...>, Hs...> : Arg<I, Hs>... {};

template <std::size_t I, class H>
const H& argAt(const Arg<I, H>& a) noexcept {
  return a.h;
}

}  // namespace detail

// The deferred application of f to the values of the handles hs, computed on
// first demand and then kept.
template <class F, class... Hs>
class Thunk {
 public:
  using Value = std::decay_t<std::invoke_result_t<const F&, const ValueOf<Hs>&...>>;

  Thunk(F f, Hs... hs) : f_(std::move(f)), args_{{std::move(hs)}...} {}

  const Value& force() const {
    if (!memo_) memo_.emplace(apply(std::index_sequence_for<Hs...>{}));
    return *memo_;
  }
  bool isEvaluated() const noexcept { return memo_.has_value(); }
  // The i-th argument handle, unevaluated.
  template <std::size_t I>
  const auto& arg() const noexcept {
    return detail::argAt<I>(args_);
  }

 private:
  template <std::size_t... I>
  Value apply(std::index_sequence<I...>) const {
    return std::invoke(f_, Util::force(detail::argAt<I>(args_))...);
  }

  [[no_unique_address]] F f_;
  detail::ArgPack<std::index_sequence_for<Hs...>, Hs...> args_;
  mutable Maybe<Value> memo_;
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
    return Util::toDeferred(std::move(h));
  else
    return h;
}

template <class H>
using Shared = decltype(share(std::declval<H>()));

// The identity monad, in which the pure array operations run their streams:
// a value of Id is the value itself, and bind hands it on. Its functor and
// applicative operations are those every monad tag has.
using Id = Control::Monad::Identity;

template <class A>
constexpr A&& unId(A&& x) noexcept {
  return std::forward<A>(x);
}

// A box around a content that opening never evaluates. A is the content's
// handle type: a plain value, or a deferred cell such as `Deferred<T>`.
struct BoxMonad;

template <class A>
struct Box {
  using tag = BoxMonad;
  using arg = A;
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
};

}  // namespace Data::Raduda::Fusion::Util

// Mapping over a box defers the function: the content is never evaluated by
// the box's operations.
namespace Data::Functor {

template <>
struct Functor<Data::Raduda::Fusion::Util::BoxMonad> : FunctorDefaults<Data::Raduda::Fusion::Util::BoxMonad> {
  template <class F, class A>
  static auto fmap(F f, const Data::Raduda::Fusion::Util::Box<A>& b) {
    using namespace Data::Raduda::Fusion::Util;
    using R = std::decay_t<std::invoke_result_t<F&, const ValueOf<A>&>>;
    return Box<Deferred<R>>{Deferred<R>::delay([f = std::move(f), c = b.unBox]() mutable { return f(Data::Raduda::Fusion::Util::force(c)); })};
  }
  template <class B, class A>
  static auto opLessDollar(B b, const Data::Raduda::Fusion::Util::Box<A>&) {
    return Data::Raduda::Fusion::Util::Box<B>{std::move(b)};
  }
};

}  // namespace Data::Functor

namespace Control::Applicative {

template <>
struct Applicative<Data::Raduda::Fusion::Util::BoxMonad> : ApplicativeDefaults<Data::Raduda::Fusion::Util::BoxMonad> {
  template <class A>
  static auto pure(A&& a) {
    return Data::Raduda::Fusion::Util::BoxMonad::pure(std::forward<A>(a));
  }
  template <class G, class A, class B>
  static auto liftA2(G g, const Data::Raduda::Fusion::Util::Box<A>& ba, const Data::Raduda::Fusion::Util::Box<B>& bb) {
    using namespace Data::Raduda::Fusion::Util;
    using R = std::decay_t<std::invoke_result_t<G&, const ValueOf<A>&, const ValueOf<B>&>>;
    return Box<Deferred<R>>{Deferred<R>::delay(
        [g = std::move(g), x = ba.unBox, y = bb.unBox]() mutable { return g(Data::Raduda::Fusion::Util::force(x), Data::Raduda::Fusion::Util::force(y)); })};
  }
  // `*>` and `<*` open both boxes and keep one, as they are.
  template <class A, class B>
  static auto opStarGreater(const Data::Raduda::Fusion::Util::Box<A>&, const Data::Raduda::Fusion::Util::Box<B>& bb) {
    return bb;
  }
  template <class A, class B>
  static auto opLessStar(const Data::Raduda::Fusion::Util::Box<A>& ba, const Data::Raduda::Fusion::Util::Box<B>&) {
    return ba;
  }
};

}  // namespace Control::Applicative

namespace Data::Raduda::Fusion::Util {

// f itself: applying the result to x applies f to x.
template <class F>
constexpr F delay_inline(F f) {
  return f;
}

constexpr Int delayed_min(Int m, Int n) noexcept { return n < m ? n : m; }

}  // namespace Data::Raduda::Fusion::Util

}  // namespace tarnik
