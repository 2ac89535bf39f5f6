#pragma once
// Lifting an action of a stack's base monad into the stack in one step.
//
// `MonadBase<M>` names M's base monad (`Base`) and lifts an action of it into
// M (`liftBase`). The base monads are their own base and lift by returning
// the action itself. A transformer layer over an inner monad has the inner
// monad's base and wraps the inner lifting by its own rule; the inner lifting
// is made once per `liftBase` (deferred, at most once) and shared by every
// run of the result, and so is the mempty a writing layer answers. With a
// direct base monad (IO, ST, the identity), an action is the value it yields,
// its effect already done: lifting it into a layer adds the layer's
// structure around that value. The lazy and strict
// state-thread monads are one monad here, so are the lazy and strict state,
// writer and reader-writer-state layers.

#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/Concurrent/STM.hpp>
#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>
#include <Control/Monad/ST.hpp>
#include <Control/Monad/Trans/Accum.hpp>
#include <Control/Monad/Trans/Class.hpp>
#include <Control/Monad/Trans/Cont.hpp>
#include <Control/Monad/Trans/Error.hpp>
#include <Control/Monad/Trans/Except.hpp>
#include <Control/Monad/Trans/Identity.hpp>
#include <Control/Monad/Trans/List.hpp>
#include <Control/Monad/Trans/Maybe.hpp>
#include <Control/Monad/Trans/Reader.hpp>
#include <Control/Monad/Trans/RWS/CPS.hpp>
#include <Control/Monad/Trans/RWS/Strict.hpp>
#include <Control/Monad/Trans/Select.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Control/Monad/Trans/Writer/CPS.hpp>
#include <Control/Monad/Trans/Writer/Strict.hpp>
#include <Data/Either.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <Data/Monoid.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Control::Monad::Base {

// The package identifier of this library, as its records name it.
inline constexpr const char* packageId = "hoistery-0.1.0-3f9c2a7e";

template <class M>
struct MonadBase;

// The interface's type record.
inline tarnik::Data::Typeable::TyCon monadBaseTyCon() { return {"Control.Monad.Base", "MonadBase", packageId}; }

// A base monad: its own base; `liftBase` is the identity.
template <class M>
struct SelfBase {
  using Base = M;
  template <class MA>
  static MA liftBase(MA act) {
    return act;
  }
};

template <>
struct MonadBase<Control::Monad::IO::IO> : SelfBase<Control::Monad::IO::IO> {};
template <>
struct MonadBase<Control::Monad::ST::ST> : SelfBase<Control::Monad::ST::ST> {};
template <>
struct MonadBase<Control::Monad::Identity> : SelfBase<Control::Monad::Identity> {};
template <>
struct MonadBase<tarnik::Data::Functor::Identity::Identity<>> : SelfBase<tarnik::Data::Functor::Identity::Identity<>> {};
template <>
struct MonadBase<tarnik::Data::Maybe::Maybe> : SelfBase<tarnik::Data::Maybe::Maybe> {};
template <class E>
struct MonadBase<tarnik::Data::Functor::EitherOf<E>> : SelfBase<tarnik::Data::Functor::EitherOf<E>> {};
template <>
struct MonadBase<tarnik::Data::List::List<>> : SelfBase<tarnik::Data::List::List<>> {};
template <class R>
struct MonadBase<tarnik::Data::Functor::FunctionOf<R>> : SelfBase<tarnik::Data::Functor::FunctionOf<R>> {};
template <>
struct MonadBase<Control::Concurrent::STM::STM<>> : SelfBase<Control::Concurrent::STM::STM<>> {};

template <class M>
using BaseOf = typename MonadBase<M>::Base;

template <class M, class BA>
auto liftBase(BA&& act) {
  return MonadBase<M>::liftBase(std::forward<BA>(act));
}

namespace detail {
// The inner lifting, made once on first use and shared.
template <class M, class BA>
auto innerLifting(BA act) {
  return tarnik::Data::Lazy::delay([act = std::move(act)] { return MonadBase<M>::liftBase(act); });
}
// W's mempty, computed on first use and shared by every run of one lifting.
template <class W>
auto sharedMempty() {
  return tarnik::Data::Lazy::delay([] { return tarnik::Data::Monoid::Monoid<W>::mempty(); });
}
template <class M, class BA>
using Inner = std::decay_t<decltype(MonadBase<M>::liftBase(std::declval<BA>()))>;
template <class M, class BA>
using Value = Control::Monad::ActionResult<M, Inner<M, BA>>;
}  // namespace detail

// The layer's `lift` of the inner monad's lifting: what every layer below does.
template <class T, class M, class BA>
auto liftBaseDefault(BA act) {
  return Control::Monad::Trans::Class::MonadTrans<T>::lift(MonadBase<M>::liftBase(std::move(act)));
}

template <class M>
struct MonadBase<Control::Monad::Trans::Identity::IdentityT<M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Identity::IdentityT<M, A>{MonadBase<M>::liftBase(std::move(act))};
  }
};

template <class R, class M>
struct MonadBase<Control::Monad::Trans::Reader::ReaderT<R, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Reader::ReaderT<R, M, A>{
        [inner = detail::innerLifting<M>(std::move(act))](const R&) { return *inner; }};
  }
};

template <class R, class M>
struct MonadBase<Control::Monad::Trans::Select::SelectT<R, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Select::SelectT<R, M, A>{
        [inner = detail::innerLifting<M>(std::move(act))](std::function<MValue<M, R>(A)>) { return *inner; }};
  }
};

template <class R, class M>
struct MonadBase<Control::Monad::Trans::Cont::ContT<R, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Cont::ContT<R, M, A>{
        [inner = detail::innerLifting<M>(std::move(act))](std::function<MValue<M, R>(A)> k) { return M::bind(*inner, k); }};
  }
};

template <class M>
struct MonadBase<Control::Monad::Trans::Maybe::MaybeT<M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Maybe::MaybeT<M, A>{
        M::bind(*detail::innerLifting<M>(std::move(act)), [](const A& a) { return M::pure(std::optional<A>(a)); })};
  }
};

template <class E, class M>
struct MonadBase<Control::Monad::Trans::Except::ExceptT<E, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Except::ExceptT<E, M, A>{M::bind(
        *detail::innerLifting<M>(std::move(act)), [](const A& a) { return M::pure(tarnik::Data::Either::Either<E, A>(tarnik::Data::Either::Right<A>{a})); })};
  }
};

// The error layer's monad needs `Error` of E (for its failing).
template <Control::Monad::Trans::Error::IsError E, class M>
struct MonadBase<Control::Monad::Trans::Error::ErrorT<E, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Error::ErrorT<E, M, A>{M::bind(
        *detail::innerLifting<M>(std::move(act)), [](const A& a) { return M::pure(tarnik::Data::Either::Either<E, A>(tarnik::Data::Either::Right<A>{a})); })};
  }
};

template <class M>
struct MonadBase<Control::Monad::Trans::List::ListT<M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::List::ListT<M, A>{
        M::bind(*detail::innerLifting<M>(std::move(act)), [](const A& a) { return M::pure(std::vector<A>{a}); })};
  }
};

// The state passes unchanged.
template <class S, class M>
struct MonadBase<Control::Monad::Trans::State::Strict::StateT<S, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::State::Strict::StateT<S, M, A>{[inner = detail::innerLifting<M>(std::move(act))](S s) {
      return M::bind(*inner, [s = std::move(s)](const A& a) { return M::pure(std::pair<A, S>(a, s)); });
    }};
  }
};

template <class W, class M>
struct MonadBase<Control::Monad::Trans::Writer::Strict::WriterT<W, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Writer::Strict::WriterT<W, M, A>{
        M::bind(*detail::innerLifting<M>(std::move(act)),
                [mempty = detail::sharedMempty<W>()](const A& a) { return M::pure(std::pair<A, W>(a, *mempty)); })};
  }
};

// The output so far passes unchanged.
template <class W, class M>
struct MonadBase<Control::Monad::Trans::Writer::CPS::WriterT<W, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Writer::CPS::WriterT<W, M, A>{[inner = detail::innerLifting<M>(std::move(act))](W w) {
      return M::bind(*inner, [w = std::move(w)](const A& a) { return M::pure(std::pair<A, W>(a, w)); });
    }};
  }
};

template <class R, class W, class S, class M>
struct MonadBase<Control::Monad::Trans::RWS::Strict::RWST<R, W, S, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::RWS::Strict::RWST<R, W, S, M, A>{
        [inner = detail::innerLifting<M>(std::move(act)), mempty = detail::sharedMempty<W>()](R, S s) {
          return M::bind(*inner, [s = std::move(s), mempty](const A& a) { return M::pure(std::tuple<A, S, W>(a, s, *mempty)); });
        }};
  }
};

template <class R, class W, class S, class M>
struct MonadBase<Control::Monad::Trans::RWS::CPS::RWST<R, W, S, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::RWS::CPS::RWST<R, W, S, M, A>{[inner = detail::innerLifting<M>(std::move(act))](R, S s, W w) {
      return M::bind(*inner, [s = std::move(s), w = std::move(w)](const A& a) { return M::pure(std::tuple<A, S, W>(a, s, w)); });
    }};
  }
};

// The accumulated output is ignored; the action adds nothing.
template <class W, class M>
struct MonadBase<Control::Monad::Trans::Accum::AccumT<W, M>> {
  using Base = BaseOf<M>;
  template <class BA>
  static auto liftBase(BA act) {
    using A = detail::Value<M, BA>;
    return Control::Monad::Trans::Accum::AccumT<W, M, A>{
        [inner = detail::innerLifting<M>(std::move(act)), mempty = detail::sharedMempty<W>()](W) {
          return M::bind(*inner, [mempty](const A& a) { return M::pure(std::pair<A, W>(a, *mempty)); });
        }};
  }
};

}  // namespace Control::Monad::Base

}  // namespace tarnik
