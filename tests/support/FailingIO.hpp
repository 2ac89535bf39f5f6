#pragma once
// Actions of MaybeT and ExceptT over IO that write to a log and may stop, for
// tests that an operation makes no action after a failing one.
//
//   LoggingIO io;
//   auto f = maybeIOFailingAt(io, 2);  // x -> logs x, stops where x is 2
//   traverse<MaybeT<IO>>(f, List<int>{1, 2, 3});
//   // io.log == {"1", "2"}

#include <optional>
#include <string>

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/Except.hpp>
#include <Control/Monad/Trans/Maybe.hpp>
#include <Data/Either.hpp>

#include "LoggingIO.hpp"

namespace tarnik {

// x -> the MaybeT-over-IO action that logs x and yields it, or stops where x
// is bad.
template <class X>
auto maybeIOFailingAt(LoggingIO& io, X bad) {
  return [&io, bad](const X& x) {
    return Control::Monad::Trans::Maybe::MaybeT<Control::Monad::IO::IO, X>{
        io.say(std::to_string(x), x == bad ? std::optional<X>() : std::optional<X>(x))};
  };
}

// x -> the ExceptT-over-IO action that logs x and yields it, or stops with
// "bad" where x is bad.
template <class X>
auto exceptIOFailingAt(LoggingIO& io, X bad) {
  return [&io, bad](const X& x) {
    using E = Data::Either::Either<std::string, X>;
    return Control::Monad::Trans::Except::ExceptT<std::string, Control::Monad::IO::IO, X>{
        io.say(std::to_string(x), x == bad ? E(Data::Either::Left<std::string>{"bad"}) : E(Data::Either::Right<X>{x}))};
  };
}

}  // namespace tarnik
