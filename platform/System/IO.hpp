#pragma once
// Handles: the process's standard input, output and error, and handles over
// file descriptors.
//
// A `Handle` is a shared reference to one open handle; copies refer to the
// same handle, and the handle's own lock orders the operations of several
// threads. Text is UTF-8: `hPutStr` writes its bytes as they are, `hPutChar`
// encodes one code point, `hGetChar` decodes one. Output is buffered by the
// handle's buffering mode and reaches the descriptor when the buffer fills,
// at a line feed in line-buffered mode, on `hFlush`, on `hClose`, when the
// last reference to a descriptor handle goes away, and for standard output
// and standard error at normal process exit. Standard output and standard
// error write through `std::cout` and `std::cerr`, so text printed through
// either keeps its order; the buffering mode then says when that stream is
// flushed. Handles over other descriptors keep their own buffers.
//
// Every failure raises `Control::Exception::IOError` whose path is the
// handle's name ("<stdin>", "<stdout>", "<stderr>", "<fd N>", a file's path). Writing to a
// pipe whose reader has gone raises only when the process ignores SIGPIPE;
// the platform leaves the signal as the program set it.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace tarnik {

namespace System::IO {

// Buffering modes. On a terminal that is read from, `NoBuffering` also turns
// the terminal's line editing off (characters arrive as typed), and the other
// two turn it back on.
struct NoBuffering {
  bool operator==(const NoBuffering&) const = default;
};
struct LineBuffering {
  bool operator==(const LineBuffering&) const = default;
};
// A block of the given size in bytes, or of the default size (8192).
struct BlockBuffering {
  std::optional<std::int64_t> size;
  bool operator==(const BlockBuffering&) const = default;
};
using BufferMode = std::variant<NoBuffering, LineBuffering, BlockBuffering>;

namespace detail {
class HandleState;
}

class Handle {
 public:
  explicit Handle(std::shared_ptr<detail::HandleState> state) noexcept : state_(std::move(state)) {}
  // The same open handle.
  bool operator==(const Handle& o) const noexcept { return state_ == o.state_; }
  const std::string& name() const noexcept;
  detail::HandleState& state() const noexcept { return *state_; }

 private:
  std::shared_ptr<detail::HandleState> state_;
};

// The standard handles, created on first use. Standard input and output are
// line-buffered on a terminal and block-buffered otherwise; standard error is
// unbuffered. None of them closes its descriptor.
const Handle& stdin_();
const Handle& stdout_();
const Handle& stderr_();

// A handle that owns the open descriptor `fd`, readable and writable as the
// descriptor was opened; line-buffered on a terminal, block-buffered
// otherwise. The descriptor is closed by `hClose` or when the last reference
// goes away.
Handle fdToHandle(int fd);

// What a file is opened for: reading; writing from empty; writing at its end;
// reading and writing from its start. The modes that write create a missing
// file (mode 0666 less the umask).
enum class IOMode { ReadMode, WriteMode, AppendMode, ReadWriteMode };

// The file at `path` opened for `mode`, as a handle named by the path that
// owns its descriptor as `fdToHandle`'s does. A file that cannot be opened
// raises the IOError of the system's answer, naming the path.
Handle openFile(const std::string& path, IOMode mode);

void hPutStr(const Handle& h, std::string_view text);
// Raises an invalid-argument error for a surrogate or a value above U+10FFFF.
void hPutChar(const Handle& h, char32_t c);
void hFlush(const Handle& h);
// Flushes, then closes; later operations raise. Closing twice does nothing.
void hClose(const Handle& h);

namespace detail {
// Closes h after its user raised, leaving that raise to propagate.
void closeAfterFailure(const Handle& h) noexcept;
}  // namespace detail

// f(h) for the file opened so, closed once f returns or raises (a failure to
// close after f returned propagates); f's result as f gave it.
template <class F>
auto withFile(const std::string& path, IOMode mode, F&& f) -> std::invoke_result_t<F&, const Handle&> {
  using R = std::invoke_result_t<F&, const Handle&>;
  const Handle h = System::IO::openFile(path, mode);
  try {
    if constexpr (std::is_void_v<R>) {
      f(h);
      System::IO::hClose(h);
    } else {
      R r = f(h);
      System::IO::hClose(h);
      return std::forward<R>(r);
    }
  } catch (...) {
    System::IO::detail::closeAfterFailure(h);
    throw;
  }
}

bool hIsTerminalDevice(const Handle& h);
bool hIsWritable(const Handle& h);

// The terminal's echo of typed characters. A handle that is not a terminal
// answers false, and setting its echo does nothing.
bool hGetEcho(const Handle& h);
void hSetEcho(const Handle& h, bool on);

BufferMode hGetBuffering(const Handle& h);
// Flushes pending output first; a block size below 1 is an invalid argument.
void hSetBuffering(const Handle& h, const BufferMode& mode);

// Waits at most `limit` (forever when negative) for a whole character to be
// readable; true when one is. Raises end-of-file when the input has ended.
bool hWaitForInput(const Handle& h, std::chrono::microseconds limit);
// A character is readable without waiting.
bool hReady(const Handle& h);
// The next character, waiting for it. Malformed UTF-8 raises an
// invalid-argument error (and is skipped); the end of input raises
// end-of-file.
char32_t hGetChar(const Handle& h);

}  // namespace System::IO

}  // namespace tarnik
