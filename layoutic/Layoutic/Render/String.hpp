#pragma once
// Rendering a laid-out stream to a character string (UTF-8).

#include <string>

#include <Layoutic/Internal.hpp>

namespace tarnik {

namespace Layoutic::Render::String {

// The rendering of s: nothing appended or trimmed at the end; annotations
// dropped; `SFail` raises `panicUncaughtFail`.
template <class A>
std::string renderString(Internal::SimpleDocStream<A> s) {
  std::string out;
  Internal::renderShowSTo(std::move(s), out);
  return out;
}

}  // namespace Layoutic::Render::String

}  // namespace tarnik
