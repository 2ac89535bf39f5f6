#pragma once
// Monads that can run input/output actions: `MonadIO<M>::liftIO(io)`.
//
// An input/output action handed to `liftIO` is a callable of no arguments
// (the direct IO monad runs an action when it is called); the result is an
// action of M that calls it when M runs it. The IO monad runs it at once;
// the reader and state layers call it each time they are run, through their
// inner monad's `liftIO`.

#include <type_traits>
#include <utility>

#include <Control/Monad.hpp>
#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/Reader.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>

namespace tarnik {

namespace Control::Monad::IO::Class {

template <class M>
struct MonadIO;

template <>
struct MonadIO<Control::Monad::IO::IO> {
  template <class Act>
  static auto liftIO(Act&& act) {
    return std::forward<Act>(act)();
  }
};

template <class R, class M>
struct MonadIO<Control::Monad::Trans::Reader::ReaderT<R, M>> {
  template <class Act>
  static auto liftIO(Act act) {
    using A = std::decay_t<std::invoke_result_t<Act&>>;
    return Control::Monad::Trans::Reader::ReaderT<R, M, A>{[act = std::move(act)](R) { return MonadIO<M>::liftIO(act); }};
  }
};

template <class S, class M>
struct MonadIO<Control::Monad::Trans::State::Strict::StateT<S, M>> {
  template <class Act>
  static auto liftIO(Act act) {
    using A = std::decay_t<std::invoke_result_t<Act&>>;
    return Control::Monad::Trans::State::Strict::StateT<S, M, A>{[act = std::move(act)](S s) {
      return M::bind(MonadIO<M>::liftIO(act), [s = std::move(s)](const A& a) { return M::pure(std::pair<A, S>(a, s)); });
    }};
  }
};

template <class M, class Act>
auto liftIO(Act&& act) {
  return MonadIO<M>::liftIO(std::forward<Act>(act));
}

}  // namespace Control::Monad::IO::Class

}  // namespace tarnik
