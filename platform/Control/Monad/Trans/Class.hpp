#pragma once
// Monad transformers: `MonadTrans<T>::lift(m)` turns an action of the inner
// monad into one of the transformed monad T (a transformer's tag, such as
// `StateT<S, M>`), running the same effects.

#include <utility>

namespace tarnik {

namespace Control::Monad::Trans::Class {

template <class T>
struct MonadTrans;

template <class T, class MA>
auto lift(MA&& m) {
  return MonadTrans<T>::lift(std::forward<MA>(m));
}

}  // namespace Control::Monad::Trans::Class

}  // namespace tarnik
