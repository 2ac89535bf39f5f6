/*
 * Implements file and standard handles over POSIX descriptors, with buffering, UTF-8 character
 * input and terminal settings. The free functions pass their work to the HandleState behind a
 * Handle, which keeps descriptor, buffers and mode under one mutex. Output gathers in out_ until
 * the mode or a flush sends it to the descriptor, but standard output and error go through
 * std::cout and std::cerr instead. Input is read into in_ and decoded from its front.
 */
#include <System/IO.hpp>

#include <Control/Exception.hpp>
#include <Data/Utf8.hpp>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace tarnik {

namespace System::IO {

using Control::Exception::IOErrorType;

namespace {

// The flush threshold when the mode gives no size, and the size of a buffered read whatever size
// the mode gives.
constexpr std::size_t kDefaultBlock = 8192;

using Data::Utf8::Decoded;
using Data::Utf8::decodeFront;

}  // namespace

namespace detail {

// The state behind a handle. Public methods other than name() take mutex_ and then call private
// helpers, which expect it to be held; a helper that called a locking method would lock the
// non-recursive mutex twice. The lock stays held while a read, write or poll waits, so a thread
// blocked in getChar also holds up a close from another thread.
class HandleState {
 public:
  HandleState(int fd, bool owned, std::string name, bool readable, bool writable, BufferMode mode,
              std::ostream* stream = nullptr)
      : fd_(fd), owned_(owned), name_(std::move(name)), readable_(readable), writable_(writable), mode_(mode),
        stream_(stream) {}
  HandleState(const HandleState&) = delete;
  HandleState& operator=(const HandleState&) = delete;
  // After close() nothing is left to do. Otherwise pending output is flushed and an owned
  // descriptor closed, but an IOError is dropped here, so code that must know whether its data was
  // written has to call hClose first.
  ~HandleState() {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    try {
      flushLocked("hClose");
    } catch (const Control::Exception::IOError&) {
      // Nobody is left to hear of it.
    }
    if (owned_) ::close(fd_);
  }

  const std::string& name() const noexcept { return name_; }

  void putStr(std::string_view text) {
    std::lock_guard lock(mutex_);
    checkWritable("hPutStr");
    if (stream_ != nullptr) {
      putStream(text);
      return;
    }
    // out_ is empty in this mode, because setBuffering flushes before it changes the mode, so a
    // direct write cannot overtake older text.
    if (std::holds_alternative<NoBuffering>(mode_)) {
      writeAll(text, "hPutStr");
      return;
    }
    out_.append(text);
    // A newline anywhere in the text flushes all that is pending, including what follows the
    // newline.
    bool line = std::holds_alternative<LineBuffering>(mode_) && text.find('\n') != std::string_view::npos;
    if (line || out_.size() >= blockSize()) flushLocked("hPutStr");
  }

  void flush() {
    std::lock_guard lock(mutex_);
    checkWritable("hFlush");
    flushLocked("hFlush");
  }

  // Flushes what is pending, ignoring failures: for process exit.
  void flushQuietly() noexcept {
    std::lock_guard lock(mutex_);
    if (closed_ || !writable_) return;
    try {
      flushLocked("hFlush");
    } catch (const Control::Exception::IOError&) {
    }
  }

  void close() {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    // Set before the flush, so a failed close still counts as closed: a second close() returns
    // quietly, and the destructor leaves alone a descriptor number that may by then belong to
    // another file.
    closed_ = true;
    in_.clear();
    inPos_ = 0;
    try {
      if (writable_) flushLocked("hClose");
    } catch (const Control::Exception::IOError&) {
      if (owned_) ::close(fd_);
      throw;
    }
    // Linux frees the descriptor even when close reports EINTR, so that is not treated as a
    // failure, and a retry could close a descriptor opened meanwhile by another thread.
    if (owned_ && ::close(fd_) != 0 && errno != EINTR) Control::Exception::throwErrno("hClose", name_);
  }

  bool isTerminal() {
    std::lock_guard lock(mutex_);
    checkOpen("hIsTerminalDevice");
    return ::isatty(fd_) == 1;
  }

  bool isWritable() {
    std::lock_guard lock(mutex_);
    checkOpen("hIsWritable");
    return writable_;
  }

  bool getEcho() {
    std::lock_guard lock(mutex_);
    checkOpen("hGetEcho");
    if (::isatty(fd_) != 1) return false;
    return (attributes("hGetEcho").c_lflag & ECHO) != 0;
  }

  void setEcho(bool on) {
    std::lock_guard lock(mutex_);
    checkOpen("hSetEcho");
    if (::isatty(fd_) != 1) return;
    termios t = attributes("hSetEcho");
    if (on) {
      t.c_lflag |= ECHO;
    } else {
      t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    }
    setAttributes(t, "hSetEcho");
  }

  BufferMode getBuffering() {
    std::lock_guard lock(mutex_);
    checkOpen("hGetBuffering");
    return mode_;
  }

  void setBuffering(const BufferMode& mode) {
    std::lock_guard lock(mutex_);
    checkOpen("hSetBuffering");
    if (auto* block = std::get_if<BlockBuffering>(&mode); block && block->size && *block->size < 1) {
      Control::Exception::throwIOError(IOErrorType::InvalidArgument, "hSetBuffering",
                                       "illegal buffer size " + std::to_string(*block->size), std::nullopt, name_);
    }
    // Pending output leaves under the old mode, so nothing older remains in out_ when an
    // unbuffered write follows. Input already read stays in in_.
    if (writable_) flushLocked("hSetBuffering");
    // A terminal in canonical mode gathers whole lines itself, so unbuffered input also needs
    // ICANON off. VMIN 1 and VTIME 0 then let a read return once one byte is there. The setting
    // belongs to the terminal, not to this handle, so others that use the terminal see it too.
    if (readable_ && ::isatty(fd_) == 1) {
      termios t = attributes("hSetBuffering");
      if (std::holds_alternative<NoBuffering>(mode)) {
        t.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
      } else {
        t.c_lflag |= ICANON;
      }
      setAttributes(t, "hSetBuffering");
    }
    // Assigned last: if the flush or a terminal call throws, the old mode stays in force.
    mode_ = mode;
  }

  bool waitForInput(std::chrono::microseconds limit) {
    std::lock_guard lock(mutex_);
    checkReadable("hWaitForInput");
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      Decoded d = decodeFront(pending());
      // True means that getChar would not have to wait, so an invalid sequence counts as well as a
      // whole character. Bytes of an incomplete one stay in in_ for later calls, even when the
      // time runs out.
      if (d.status != Decoded::Status::Incomplete) return true;
      timespec wait{};
      timespec* waitPtr = nullptr;
      // A negative limit leaves waitPtr null, and ppoll then waits without end. Otherwise the time
      // left is worked out afresh from the deadline, so signals and partial input do not stretch
      // the limit. With 1.5 seconds left, tv_sec is 1 and tv_nsec is 500000000.
      if (limit.count() >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) left = std::chrono::nanoseconds(0);
        wait.tv_sec = static_cast<time_t>(left.count() / 1000000000);
        wait.tv_nsec = static_cast<long>(left.count() % 1000000000);
        waitPtr = &wait;
      }
      pollfd p{fd_, POLLIN, 0};
      int r = ::ppoll(&p, 1, waitPtr, nullptr);
      if (r < 0) {
        if (errno == EINTR) continue;
        Control::Exception::throwErrno("hWaitForInput", name_);
      }
      if (r == 0) return false;
      if (readMore(d.length, "hWaitForInput") == 0) {
        // A partial character at the end is malformed input for `hGetChar`.
        if (!pending().empty()) return true;
        throwEOF("hWaitForInput");
      }
    }
  }

  char32_t getChar() {
    std::lock_guard lock(mutex_);
    checkReadable("hGetChar");
    for (;;) {
      Decoded d = decodeFront(pending());
      if (d.status == Decoded::Status::Complete) {
        consume(d.length);
        return d.c;
      }
      if (d.status == Decoded::Status::Invalid) {
        // The bad bytes are dropped before the exception, so the next call goes on behind them
        // instead of failing on them again.
        consume(d.length);
        invalidInput();
      }
      if (readMore(d.length, "hGetChar") == 0) {
        // The input ended inside a character. The fragment is dropped and reported once as
        // invalid; a later call that finds nothing more raises EOF.
        if (!pending().empty()) {
          consume(pending().size());
          invalidInput();
        }
        throwEOF("hGetChar");
      }
    }
  }

 private:
  std::size_t blockSize() const {
    if (auto* block = std::get_if<BlockBuffering>(&mode_); block && block->size) {
      return static_cast<std::size_t>(*block->size);
    }
    return kDefaultBlock;
  }

  void checkOpen(const char* location) const {
    if (closed_) {
      Control::Exception::throwIOError(IOErrorType::IllegalOperation, location, "handle is closed", std::nullopt,
                                       name_);
    }
  }
  void checkWritable(const char* location) const {
    checkOpen(location);
    if (!writable_) {
      Control::Exception::throwIOError(IOErrorType::IllegalOperation, location, "handle is not open for writing",
                                       std::nullopt, name_);
    }
  }
  void checkReadable(const char* location) const {
    checkOpen(location);
    if (!readable_) {
      Control::Exception::throwIOError(IOErrorType::IllegalOperation, location, "handle is not open for reading",
                                       std::nullopt, name_);
    }
  }
  [[noreturn]] void throwEOF(const char* location) const {
    Control::Exception::throwIOError(IOErrorType::EOF_, location, "", std::nullopt, name_);
  }
  [[noreturn]] void invalidInput() const {
    Control::Exception::throwIOError(IOErrorType::InvalidArgument, "hGetChar", "invalid byte sequence", std::nullopt,
                                     name_);
  }

  termios attributes(const char* location) const {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) Control::Exception::throwErrno(location, name_);
    return t;
  }
  void setAttributes(const termios& t, const char* location) const {
    while (::tcsetattr(fd_, TCSANOW, &t) != 0) {
      if (errno != EINTR) Control::Exception::throwErrno(location, name_);
    }
  }

  // Writes everything, waiting while a non-blocking descriptor is full.
  void writeAll(std::string_view bytes, const char* location) {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n >= 0) {
        // write may take just part of the bytes: after 3 of 10 the loop goes on with the other 7.
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, -1);
        continue;
      }
      Control::Exception::throwErrno(location, name_);
    }
  }

  // A standard handle hands its text to the program's own stream at once, so
  // that it keeps its place among what the program prints there; the mode
  // only decides when that stream is flushed.
  void putStream(std::string_view text) {
    // Cleared first so that checkStream can tell whether this write set it; a stream failure that
    // leaves errno at 0 is reported as EIO.
    errno = 0;
    stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
    checkStream("hPutStr");
    unflushed_ += text.size();
    bool line = std::holds_alternative<LineBuffering>(mode_) && text.find('\n') != std::string_view::npos;
    // unflushed_ does for a stream what out_.size() does for a descriptor: with a block of 8192,
    // two texts of 5000 bytes make 10000, and the second one flushes.
    if (std::holds_alternative<NoBuffering>(mode_) || line || unflushed_ >= blockSize()) flushLocked("hPutStr");
  }

  void checkStream(const char* location) {
    if (stream_->good()) return;
    int error = errno != 0 ? errno : EIO;
    // Without this the stream would stay in its failed state and refuse later writes. errno is
    // saved before and put back after, for throwErrno.
    stream_->clear();
    errno = error;
    Control::Exception::throwErrno(location, name_);
  }

  // A failed write loses what was pending: it is not written again later.
  void flushLocked(const char* location) {
    if (stream_ != nullptr) {
      unflushed_ = 0;
      errno = 0;
      stream_->flush();
      checkStream(location);
      return;
    }
    if (out_.empty()) return;
    try {
      writeAll(out_, location);
    } catch (...) {
      out_.clear();
      throw;
    }
    out_.clear();
  }

  // A view into in_, stale once consume or readMore has changed that string, so it is taken anew
  // after either.
  std::string_view pending() const { return std::string_view(in_).substr(inPos_); }
  void consume(std::size_t n) {
    inPos_ += n;
    if (inPos_ == in_.size()) {
      in_.clear();
      inPos_ = 0;
    }
  }

  // Reads more input: unbuffered, only the bytes the character at the front
  // still needs (`expected` in all), so nothing beyond it is taken from the
  // descriptor; buffered, a block. Answers the count read, 0 at the end.
  std::size_t readMore(std::size_t expected, const char* location) {
    std::size_t want = kDefaultBlock;
    if (std::holds_alternative<NoBuffering>(mode_)) {
      std::size_t have = pending().size();
      // With one byte of a three-byte character at hand, expected is 3 and want is 2. At least one
      // byte is requested, because a count of 0 from read has to mean the end of input.
      want = expected > have ? expected - have : 1;
    }
    if (inPos_ > 0 && inPos_ == in_.size()) {
      in_.clear();
      inPos_ = 0;
    }
    std::size_t old = in_.size();
    // Grown to make room for the read, then cut back to the bytes that arrived. An error restores
    // the old length, so the zero filler is not decoded as input.
    in_.resize(old + want);
    for (;;) {
      ssize_t n = ::read(fd_, in_.data() + old, want);
      if (n >= 0) {
        in_.resize(old + static_cast<std::size_t>(n));
        return static_cast<std::size_t>(n);
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, -1);
        continue;
      }
      in_.resize(old);
      Control::Exception::throwErrno(location, name_);
    }
  }

  std::mutex mutex_;
  int fd_;
  // When false, closing flushes and marks the handle closed but leaves the descriptor open.
  bool owned_;
  std::string name_;
  bool readable_;
  bool writable_;
  bool closed_ = false;
  BufferMode mode_;
  // Null when output goes straight to the descriptor. The stream is not owned.
  std::ostream* stream_;
  std::size_t unflushed_ = 0;
  std::string out_;
  std::string in_;
  // Where the undecoded part of in_ begins; consume moves it instead of erasing bytes for each
  // character.
  std::size_t inPos_ = 0;
};

}  // namespace detail

namespace {

BufferMode defaultMode(int fd) {
  if (::isatty(fd) == 1) return LineBuffering{};
  return BlockBuffering{};
}

// The standard handles live as long as the process; standard output and
// error are flushed at normal exit.
detail::HandleState* standardHandle(int fd) {
  switch (fd) {
    case 0:
      // Standard input has no stream and is read from descriptor 0, so bytes buffered here do not
      // reach std::cin.
      return new detail::HandleState(0, false, "<stdin>", true, false, defaultMode(0));
    case 1:
      return new detail::HandleState(1, false, "<stdout>", false, true, defaultMode(1), &std::cout);
    default:
      return new detail::HandleState(2, false, "<stderr>", false, true, NoBuffering{}, &std::cerr);
  }
}

// Never destroyed, so that code running at exit may still use them.
const Handle& leakedHandle(int fd) {
  auto* state = standardHandle(fd);
  return *new Handle(std::shared_ptr<detail::HandleState>(state, [](detail::HandleState*) {}));
}

void flushStandardHandles() {
  stdout_().state().flushQuietly();
  stderr_().state().flushQuietly();
}

const Handle& outputHandle(int fd) {
  static const Handle& out = leakedHandle(1);
  static const Handle& err = leakedHandle(2);
  // Registered after both handles exist, since the exit function uses them. A static initialiser
  // runs once even with several threads, so the function is registered once.
  static const bool registered = (std::atexit(flushStandardHandles), true);
  (void)registered;
  return fd == 1 ? out : err;
}

}  // namespace

const std::string& Handle::name() const noexcept { return state_->name(); }

const Handle& stdin_() {
  static const Handle& in = leakedHandle(0);
  return in;
}
const Handle& stdout_() { return outputHandle(1); }
const Handle& stderr_() { return outputHandle(2); }

Handle fdToHandle(int fd) {
  std::string name = "<fd " + std::to_string(fd) + ">";
  // F_GETFL fails for a descriptor that is not open and otherwise tells its access mode. That mode
  // is masked out and compared whole, because O_RDONLY is 0 on Linux and cannot be tested as a
  // bit.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) Control::Exception::throwErrno("fdToHandle", name);
  int access = flags & O_ACCMODE;
  bool readable = access == O_RDONLY || access == O_RDWR;
  bool writable = access == O_WRONLY || access == O_RDWR;
  // The handle now owns the descriptor and will close it; when fcntl fails above, it stays with
  // the caller.
  return Handle(std::make_shared<detail::HandleState>(fd, true, std::move(name), readable, writable, defaultMode(fd)));
}

Handle openFile(const std::string& path, IOMode mode) {
  // O_CLOEXEC keeps the descriptor from programs started by exec. ReadWriteMode creates a missing
  // file but, unlike WriteMode, keeps existing content.
  int flags = O_CLOEXEC;
  switch (mode) {
    case IOMode::ReadMode: flags |= O_RDONLY; break;
    case IOMode::WriteMode: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case IOMode::AppendMode: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case IOMode::ReadWriteMode: flags |= O_RDWR | O_CREAT; break;
  }
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) Control::Exception::throwErrno("openFile", path);
  bool readable = mode == IOMode::ReadMode || mode == IOMode::ReadWriteMode;
  bool writable = mode != IOMode::ReadMode;
  return Handle(std::make_shared<detail::HandleState>(fd, true, path, readable, writable, defaultMode(fd)));
}

void detail::closeAfterFailure(const Handle& h) noexcept {
  // close() releases an owned descriptor even when its flush fails, so dropping the IOError loses
  // the report but not the descriptor.
  try {
    hClose(h);
  } catch (const Control::Exception::IOError&) {
  }
}

void hPutStr(const Handle& h, std::string_view text) { h.state().putStr(text); }

void hPutChar(const Handle& h, char32_t c) {
  // Surrogates and values above 0x10ffff have no UTF-8 form. A valid character goes out in one
  // putStr call, so other threads using the handle cannot split it: U+20AC becomes the three bytes
  // e2 82 ac.
  if ((c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) {
    Control::Exception::throwIOError(IOErrorType::InvalidArgument, "hPutChar", "invalid character", std::nullopt,
                                     h.name());
  }
  std::string bytes;
  Data::Utf8::append(bytes, c);
  h.state().putStr(bytes);
}

void hFlush(const Handle& h) { h.state().flush(); }
void hClose(const Handle& h) { h.state().close(); }
bool hIsTerminalDevice(const Handle& h) { return h.state().isTerminal(); }
bool hIsWritable(const Handle& h) { return h.state().isWritable(); }
bool hGetEcho(const Handle& h) { return h.state().getEcho(); }
void hSetEcho(const Handle& h, bool on) { h.state().setEcho(on); }
BufferMode hGetBuffering(const Handle& h) { return h.state().getBuffering(); }
void hSetBuffering(const Handle& h, const BufferMode& mode) { h.state().setBuffering(mode); }
bool hWaitForInput(const Handle& h, std::chrono::microseconds limit) { return h.state().waitForInput(limit); }
// A limit of 0 asks without waiting. At the end of input this raises EOF rather than answering
// false.
bool hReady(const Handle& h) { return h.state().waitForInput(std::chrono::microseconds(0)); }
char32_t hGetChar(const Handle& h) { return h.state().getChar(); }

}  // namespace System::IO

}  // namespace tarnik
