#pragma once
// The size of a terminal window.

#include <cstdint>
#include <optional>

namespace tarnik {

namespace System::Console::Terminal::Size {

struct Window {
  std::int64_t height;
  std::int64_t width;
  bool operator==(const Window&) const = default;
};

// The window of the terminal on descriptor fd, or nothing when fd is no
// terminal or the terminal does not say.
std::optional<Window> hSize(int fd);
// The window of the terminal on standard output.
std::optional<Window> size();

}  // namespace System::Console::Terminal::Size

}  // namespace tarnik
