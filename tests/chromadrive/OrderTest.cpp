/*
 * Checks that text printed through std::cout and colour codes written by setSGR reach standard
 * output in program order, though both may be buffered. The body runs in a forked child whose
 * descriptor 1 is a pipe, which the parent reads to its end.
 */
#include <System/Console/ANSI.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace tarnik;
using namespace System::Console::ANSI;

namespace {

// What a child process writes on its standard output, a pipe.
std::string outputOfChild(void (*body)()) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  // Unflushed text would be copied into the child by fork and could come out in the pipe too.
  std::cout.flush();
  std::fflush(stdout);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    // The body must flush for itself, as _exit flushes no streams.
    body();
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return out;
}

}  // namespace

TEST(Order, ColoursComeOutAmongTheProgramsOwnText) {
  auto body = [] {
    std::cout << "plain ";
    setSGR({SetColor{ConsoleLayer::Foreground, ColorIntensity::Vivid, Color::Red}});
    std::cout << "red";
    setSGR({Reset{}});
    std::cout << " plain\n";
    std::cout.flush();
    System::IO::hFlush(System::IO::stdout_());
  };
  EXPECT_EQ(outputOfChild(body), "plain \033[91mred\033[0m plain\n");
}
