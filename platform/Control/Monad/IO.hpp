#pragma once
// The input/output monad. It is direct: an action runs when it is called.
// It fails by raising a user `IOError` whose text is "user error (<message>)".

#include <string>

#include <Control/Exception.hpp>
#include <Control/Monad.hpp>

namespace tarnik {

namespace Control::Monad::IO {

struct IO : Control::Monad::Direct {};

}  // namespace Control::Monad::IO

namespace Control::Monad {

template <>
struct MonadFail<IO::IO> {
  template <class A>
  [[noreturn]] static A fail(const std::string& message) {
    Control::Exception::throwIOError(Control::Exception::IOErrorType::UserError, "", message);
  }
};

}  // namespace Control::Monad

}  // namespace tarnik
