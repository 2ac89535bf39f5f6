/*
 * Exercises file-descriptor handles end to end by placing the other end of a pipe or
 * pseudo-terminal in the test's hands, so that what a handle sends, reads or sets can be seen from
 * outside. fdToHandle gives a descriptor to a handle, text and characters go through the handle,
 * and raw read, write and tcgetattr calls check the effect. Failures are caught as values so that
 * kind, path and message can be compared. The last tests fork children, because they redirect and
 * inspect the standard streams that the test program shares.
 */
#include <System/IO.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace tarnik;

using namespace System::IO;
using Control::Exception::IOError;
using Control::Exception::IOErrorType;

namespace {

// A pipe whose write end is a handle and whose read end the test reads.
struct PipeOut {
  // Owned by this struct, while the write end belongs to the handle. The destructor closes it, so
  // a copied PipeOut would close the same number twice; make() builds the result in place and no
  // copy arises.
  int readFd = -1;
  Handle handle;
  static PipeOut make() {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    return PipeOut{fds[0], fdToHandle(fds[1])};
  }
  ~PipeOut() { ::close(readFd); }
  // Everything that has reached the pipe so far.
  std::string arrived() const {
    // The read end is non-blocking, so an empty pipe makes read return -1 and ends the loop. With
    // a blocking read end, the checks that nothing has arrived yet would hang.
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(readFd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
  }
};

// A pipe whose read end is a handle and whose write end the test writes.
struct PipeIn {
  int writeFd = -1;
  Handle handle;
  static PipeIn make() {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    return PipeIn{fds[1], fdToHandle(fds[0])};
  }
  ~PipeIn() { closeWriter(); }
  void send(std::string_view bytes) const { ASSERT_EQ(::write(writeFd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // Resetting writeFd lets a test close early, to give the handle an end of input, and still
  // leaves the destructor nothing to close a second time.
  void closeWriter() {
    if (writeFd >= 0) ::close(writeFd);
    writeFd = -1;
  }
};

// Holds both ends of a pseudo-terminal. A test that gives the slave to a handle must set slave to
// -1, since the handle then closes it.
struct Pty {
  int master = -1;
  int slave = -1;
  Pty() { EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  ~Pty() {
    ::close(master);
    if (slave >= 0) ::close(slave);
  }
  // Asking through the master shows the settings in force on the terminal, independently of what
  // the handle reports about itself.
  termios attributes() const {
    termios t{};
    ::tcgetattr(master, &t);
    return t;
  }
};

// Runs the action and returns the IOError it raises, so that several properties of one error can
// be checked. Exceptions of another type pass through to the test framework.
template <class F>
IOError ioErrorOf(F action) {
  try {
    action();
  } catch (const IOError& e) {
    return e;
  }
  ADD_FAILURE() << "no IOError raised";
  // The failure is already recorded; this placeholder only lets the caller's remaining checks run.
  return IOError(IOErrorType::OtherError, "", "");
}

TEST(Handle, BufferingDecidesWhenTextArrives) {
  PipeOut p = PipeOut::make();
  EXPECT_EQ(hGetBuffering(p.handle), BufferMode(BlockBuffering{}));

  // In block mode the line feed sends nothing; the six bytes wait for the flush.
  hPutStr(p.handle, "block\n");
  EXPECT_EQ(p.arrived(), "");
  hFlush(p.handle);
  EXPECT_EQ(p.arrived(), "block\n");

  hSetBuffering(p.handle, LineBuffering{});
  hPutStr(p.handle, "ab");
  EXPECT_EQ(p.arrived(), "");
  hPutStr(p.handle, "c\nd");  // a line feed sends everything pending
  EXPECT_EQ(p.arrived(), "abc\nd");

  hSetBuffering(p.handle, NoBuffering{});
  hPutStr(p.handle, "x");
  EXPECT_EQ(p.arrived(), "x");

  // With a block of 4, "123" fits and stays pending. Adding "45" makes 5 bytes, and all five
  // arrive, not just the first four.
  hSetBuffering(p.handle, BlockBuffering{4});
  hPutStr(p.handle, "123");
  EXPECT_EQ(p.arrived(), "");
  hPutStr(p.handle, "45");
  EXPECT_EQ(p.arrived(), "12345");

  hPutStr(p.handle, "pending");
  hSetBuffering(p.handle, BlockBuffering{});  // changing the mode flushes
  EXPECT_EQ(p.arrived(), "pending");
}

TEST(Handle, ClosingFlushesAndLaterUseRaises) {
  PipeOut p = PipeOut::make();
  hPutStr(p.handle, "last words");
  hClose(p.handle);
  EXPECT_EQ(p.arrived(), "last words");
  hClose(p.handle);  // a second close does nothing

  IOError e = ioErrorOf([&] { hPutStr(p.handle, "more"); });
  EXPECT_EQ(e.kind(), IOErrorType::IllegalOperation);
  // The message is built from the handle's name, the operation, the kind of error and the
  // description, in that order.
  EXPECT_EQ(std::string(e.what()), p.handle.name() + ": hPutStr: illegal operation (handle is closed)");
  EXPECT_EQ(ioErrorOf([&] { hIsWritable(p.handle); }).kind(), IOErrorType::IllegalOperation);
  EXPECT_EQ(ioErrorOf([&] { hFlush(p.handle); }).kind(), IOErrorType::IllegalOperation);
}

TEST(Handle, DroppingTheLastReferenceFlushesAndCloses) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    // This handle is the sole reference, so the end of the inner block must both flush "bye" and
    // close the descriptor.
    Handle h = fdToHandle(fds[1]);
    hPutStr(h, "bye");
  }
  char buf[8];
  // The first read takes the 3 flushed bytes. The second can return 0 only when no write end is
  // open; this pipe blocks, so a handle left open would stall the test here.
  EXPECT_EQ(::read(fds[0], buf, sizeof buf), 3);
  EXPECT_EQ(::read(fds[0], buf, sizeof buf), 0);  // the writer is closed
  ::close(fds[0]);
}

TEST(Handle, WriteFailuresAreIOErrors) {
  PipeIn in = PipeIn::make();
  EXPECT_FALSE(hIsWritable(in.handle));
  EXPECT_EQ(ioErrorOf([&] { hPutStr(in.handle, "x"); }).description(), "handle is not open for writing");

  // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. Ignoring
  // it makes the write fail with an error code instead, and the old handler is put back at the
  // end.
  auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  Handle h = fdToHandle(fds[1]);
  // Without buffering the write happens inside hPutStr, so the failure surfaces there and not at a
  // later flush.
  hSetBuffering(h, NoBuffering{});
  IOError e = ioErrorOf([&] { hPutStr(h, "nobody reads this"); });
  EXPECT_EQ(e.kind(), IOErrorType::ResourceVanished);
  EXPECT_EQ(e.path(), h.name());
  std::signal(SIGPIPE, oldHandler);
}

TEST(Handle, CharactersAreWrittenAsUtf8) {
  PipeOut p = PipeOut::make();
  // These take 1, 2, 3, 4 and 4 bytes in UTF-8, and the last is the highest code point there is.
  for (char32_t c : {U'a', U'\u00e9', U'\u20ac', U'\U0001d11e', U'\U0010ffff'}) hPutChar(p.handle, c);
  hFlush(p.handle);
  EXPECT_EQ(p.arrived(), "a\u00e9\u20ac\U0001d11e\U0010ffff");
  // The first and last surrogates, and the number just past the highest code point, have no UTF-8
  // form.
  for (char32_t bad : {char32_t(0xd800), char32_t(0xdfff), char32_t(0x110000)}) {
    EXPECT_EQ(ioErrorOf([&] { hPutChar(p.handle, bad); }).kind(), IOErrorType::InvalidArgument);
  }
}

TEST(Handle, CharactersAreReadAsUtf8) {
  PipeIn in = PipeIn::make();
  // The literal is split after \xff and \x82 because b and c are hex digits and would otherwise be
  // taken into the escape. The last three bytes are what U+D800 would look like in UTF-8.
  in.send("a\u00e9\U0001d11e\xff" "b\xe2\x82" "c\xed\xa0\x80");
  EXPECT_EQ(hGetChar(in.handle), U'a');
  EXPECT_EQ(hGetChar(in.handle), U'\u00e9');
  EXPECT_EQ(hGetChar(in.handle), U'\U0001d11e');
  // A malformed byte raises once and is skipped.
  EXPECT_EQ(ioErrorOf([&] { hGetChar(in.handle); }).kind(), IOErrorType::InvalidArgument);
  EXPECT_EQ(hGetChar(in.handle), U'b');
  // A sequence cut short by another character.
  EXPECT_EQ(ioErrorOf([&] { hGetChar(in.handle); }).kind(), IOErrorType::InvalidArgument);
  // The c that cut the sequence short is not lost with the malformed bytes; it is the next
  // character read.
  EXPECT_EQ(hGetChar(in.handle), U'c');
  // An encoded surrogate is malformed.
  EXPECT_EQ(ioErrorOf([&] { hGetChar(in.handle); }).kind(), IOErrorType::InvalidArgument);
}

TEST(Handle, EndOfInput) {
  PipeIn in = PipeIn::make();
  in.send("\xe2\x82");  // half a character, then the end
  in.closeWriter();
  // Ready means that a read will not have to wait, not that it will succeed: the half character
  // counts as input although hGetChar then raises InvalidArgument.
  EXPECT_TRUE(hWaitForInput(in.handle, std::chrono::microseconds(-1)));
  EXPECT_EQ(ioErrorOf([&] { hGetChar(in.handle); }).kind(), IOErrorType::InvalidArgument);
  IOError e = ioErrorOf([&] { hGetChar(in.handle); });
  EXPECT_EQ(e.kind(), IOErrorType::EOF_);
  EXPECT_EQ(std::string(e.what()), in.handle.name() + ": hGetChar: end of file");
  // At the end of input hReady raises too, so false is kept for "nothing yet".
  EXPECT_EQ(ioErrorOf([&] { hReady(in.handle); }).kind(), IOErrorType::EOF_);
}

TEST(Handle, WaitingForInputWaitsForAWholeCharacter) {
  PipeIn in = PipeIn::make();
  EXPECT_FALSE(hReady(in.handle));
  EXPECT_FALSE(hWaitForInput(in.handle, std::chrono::microseconds(2000)));
  // Two of the three bytes of U+20AC. They must survive the failed wait, because the third byte,
  // sent below, completes the character.
  in.send("\xe2\x82");
  EXPECT_FALSE(hWaitForInput(in.handle, std::chrono::microseconds(2000)));
  in.send("\xac");
  EXPECT_TRUE(hReady(in.handle));
  EXPECT_EQ(hGetChar(in.handle), U'\u20ac');
  EXPECT_FALSE(hReady(in.handle));
}

TEST(Handle, UnbufferedInputTakesOnlyWhatItReturns) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The duplicate reads from the same pipe as the handle, so it sees exactly the bytes the handle
  // has left there.
  int readFd = ::dup(fds[0]);
  Handle h = fdToHandle(fds[0]);
  hSetBuffering(h, NoBuffering{});
  // The first character takes 2 of the 5 bytes, leaving 3 for the raw read. A handle that read
  // ahead would have taken "xyz" as well.
  ASSERT_EQ(::write(fds[1], "\u00e9xyz", 5), 5);
  EXPECT_EQ(hGetChar(h), U'\u00e9');
  char rest[8];
  EXPECT_EQ(::read(readFd, rest, sizeof rest), 3);
  EXPECT_EQ(std::string(rest, 3), "xyz");
  ::close(readFd);
  ::close(fds[1]);
}

TEST(Handle, TerminalModes) {
  Pty pty;
  Handle h = fdToHandle(pty.slave);
  // The handle owns the slave from here on, so the destructor of Pty must leave it alone.
  pty.slave = -1;
  EXPECT_TRUE(hIsTerminalDevice(h));
  EXPECT_TRUE(hIsWritable(h));
  EXPECT_EQ(hGetBuffering(h), BufferMode(LineBuffering{}));

  EXPECT_TRUE(hGetEcho(h));
  hSetEcho(h, false);
  EXPECT_FALSE(hGetEcho(h));
  EXPECT_EQ(pty.attributes().c_lflag & ECHO, 0u);
  hSetEcho(h, true);
  EXPECT_NE(pty.attributes().c_lflag & ECHO, 0u);

  // On a terminal the buffering mode also governs the driver: no buffering switches line editing
  // (ICANON) off, and VMIN of 1 makes a read return as soon as one byte is there. Line buffering
  // switches it on again below.
  hSetBuffering(h, NoBuffering{});
  EXPECT_EQ(hGetBuffering(h), BufferMode(NoBuffering{}));
  EXPECT_EQ(pty.attributes().c_lflag & ICANON, 0u);
  EXPECT_EQ(pty.attributes().c_cc[VMIN], 1);
  // Without line editing a character is readable before the line ends.
  ASSERT_EQ(::write(pty.master, "k", 1), 1);
  EXPECT_TRUE(hWaitForInput(h, std::chrono::microseconds(1000000)));
  EXPECT_EQ(hGetChar(h), U'k');

  hSetBuffering(h, LineBuffering{});
  EXPECT_NE(pty.attributes().c_lflag & ICANON, 0u);
}

TEST(Handle, NonTerminals) {
  PipeOut p = PipeOut::make();
  EXPECT_FALSE(hIsTerminalDevice(p.handle));
  EXPECT_FALSE(hGetEcho(p.handle));
  hSetEcho(p.handle, true);  // does nothing
  EXPECT_FALSE(hGetEcho(p.handle));
}

TEST(Handle, InvalidArguments) {
  PipeOut p = PipeOut::make();
  for (std::int64_t size : {0, -1}) {
    IOError e = ioErrorOf([&] { hSetBuffering(p.handle, BlockBuffering{size}); });
    EXPECT_EQ(e.kind(), IOErrorType::InvalidArgument);
  }
  // A rejected size leaves the earlier mode in force.
  EXPECT_EQ(hGetBuffering(p.handle), BufferMode(BlockBuffering{}));

  // Nothing is opened between the closes and the call, so the number still refers to no open
  // descriptor when fdToHandle is given it.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(ioErrorOf([&] { fdToHandle(fds[0]); }).kind(), IOErrorType::InvalidArgument);
}

TEST(Handle, StandardHandles) {
  EXPECT_EQ(stdin_().name(), "<stdin>");
  EXPECT_EQ(stdout_().name(), "<stdout>");
  EXPECT_EQ(stderr_().name(), "<stderr>");
  EXPECT_EQ(stdout_(), stdout_());
  EXPECT_FALSE(hIsWritable(stdin_()));
  EXPECT_TRUE(hIsWritable(stdout_()));
  EXPECT_EQ(hGetBuffering(stderr_()), BufferMode(NoBuffering{}));
  EXPECT_EQ(ioErrorOf([] { hGetChar(stdout_()); }).description(), "handle is not open for reading");
}

TEST(Handle, StandardOutputWritesToDescriptorOne) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Keeps the real standard output so that it can be restored on descriptor 1 afterwards.
  int saved = ::dup(1);
  ::dup2(fds[1], 1);
  hPutStr(stdout_(), "to fd 1");
  // Must come before descriptor 1 is restored; text still pending at that point would go to the
  // real standard output.
  hFlush(stdout_());
  ::dup2(saved, 1);
  ::close(saved);
  ::close(fds[1]);
  char buf[16];
  EXPECT_EQ(::read(fds[0], buf, sizeof buf), 7);
  EXPECT_EQ(std::string(buf, 7), "to fd 1");
  ::close(fds[0]);
}

// Runs `body` in a child process whose standard output is a pipe or a
// pseudo-terminal, and answers all the child wrote there.
std::string outputOfChild(bool terminal, void (*body)()) {
  int readFd = -1;
  int writeFd = -1;
  if (terminal) {
    EXPECT_EQ(::openpty(&readFd, &writeFd, nullptr, nullptr, nullptr), 0);
    // Raw mode stops the terminal from turning a line feed into carriage return and line feed, so
    // one expected text serves for both pipe and terminal.
    termios t{};
    ::tcgetattr(writeFd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(writeFd, TCSANOW, &t);
  } else {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    readFd = fds[0];
    writeFd = fds[1];
  }
  // What the test program printed so far must not reach the child's output.
  std::cout.flush();
  // A fork copies unwritten buffers, and the child would print them a second time.
  std::fflush(stdout);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(writeFd, 1);
    ::close(writeFd);
    ::close(readFd);
    // The child leaves through _exit, which skips stream flushing and static destructors, so the
    // body must leave nothing pending.
    body();
    ::_exit(0);
  }
  ::close(writeFd);
  // The parent has given up its own copy of the write end by now; while it held one, the loop
  // below would not see the end of the output.
  std::string out;
  char buf[256];
  for (;;) {
    ssize_t n = ::read(readFd, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // the end of a pipe; EIO on a terminal nobody holds any more
    }
  }
  ::close(readFd);
  // The child is awaited only after its output is drained, since a child blocked on a full pipe
  // would not exit.
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return out;
}

// Alternates between std::cout and the handle with no flush in between, so the text comes out in
// source order only if the two keep step. One escape sequence is even split between hPutChar and
// hPutStr. Both are flushed at the end because the child skips the usual exit work.
void printBothWays() {
  std::cout << "plain ";
  hPutStr(stdout_(), "\x1b[31m");
  std::cout << "red";
  hPutChar(stdout_(), U'\x1b');
  hPutStr(stdout_(), "[0m");
  std::cout << " plain\n";
  hPutStr(stdout_(), "handle\n");
  std::cout << "stream";
  hPutStr(stdout_(), " handle");
  std::cout << std::flush;
  hFlush(stdout_());
}

void printBothWaysUnbuffered() {
  hSetBuffering(stdout_(), NoBuffering{});
  printBothWays();
}

void printBothWaysInBlocks() {
  // With a block of 4, the 5-byte colour code overflows a block while the lone escape character
  // does not fill one, so both paths are mixed with stream output.
  hSetBuffering(stdout_(), BlockBuffering{4});
  printBothWays();
}

}  // namespace

TEST(Handle, StandardOutputKeepsItsPlaceAmongTheProgramsOwnOutput) {
  const std::string expected = "plain \x1b[31mred\x1b[0m plain\nhandle\nstream handle";
  // Each call forks its own child, so a buffering mode set in one body does not carry over to the
  // next or to the test program.
  for (bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "terminal" : "pipe");
    EXPECT_EQ(outputOfChild(terminal, printBothWays), expected);
    EXPECT_EQ(outputOfChild(terminal, printBothWaysUnbuffered), expected);
    EXPECT_EQ(outputOfChild(terminal, printBothWaysInBlocks), expected);
  }
}

TEST(Handle, StandardErrorKeepsItsPlaceAmongTheProgramsOwnErrors) {
  // The helper captures descriptor 1, so the body first points descriptor 2 there. It needs no
  // final flush: std::cerr writes after each output and the handle is unbuffered.
  auto body = [] {
    ::dup2(1, 2);
    std::cerr << "a";
    hPutStr(stderr_(), "b");
    std::cerr << "c";
    hPutChar(stderr_(), U'd');
  };
  EXPECT_EQ(outputOfChild(false, body), "abcd");
}
