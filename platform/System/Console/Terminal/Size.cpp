/*
 * Asks the kernel for a terminal's rows and columns with the TIOCGWINSZ ioctl; size() gives
 * nothing when standard output is redirected to a file or pipe.
 */
#include <System/Console/Terminal/Size.hpp>

#include <sys/ioctl.h>
#include <unistd.h>

namespace tarnik {

namespace System::Console::Terminal::Size {

std::optional<Window> hSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return std::nullopt;
  return Window{ws.ws_row, ws.ws_col};
}

std::optional<Window> size() { return hSize(STDOUT_FILENO); }

}  // namespace System::Console::Terminal::Size

}  // namespace tarnik
