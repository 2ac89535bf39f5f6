#pragma once
// The error a test expects a call to raise.
#include <Control/Exception.hpp>

#include <gtest/gtest.h>

namespace tarnik {

namespace testsupport {

// The text and call stack of the error that f raises; a test failure when f
// raises none.
template <class F>
Control::Exception::ErrorCall errorOf(F&& f) {
  try {
    f();
  } catch (const Control::Exception::ErrorCall& e) {
    return e;
  }
  ADD_FAILURE() << "no error raised";
  return Control::Exception::ErrorCall("");
}

}  // namespace testsupport

}  // namespace tarnik
