#pragma once
// Fresh temporary files and directories named from a caller's template, in a
// directory the caller names or in the system's temporary directory. The
// create-only operations hand the new file or directory to the caller; the
// scoped `with…` operations run an action on it and remove it afterwards,
// also when the action fails.
//
// A template is a plain name: one holding a path separator, or "." or "..",
// is rejected, so a name can never land outside the directory it is made in.

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include <sys/types.h>

#include <Control/Exception.hpp>
#include <System/IO.hpp>

namespace tarnik {

namespace System::IO::Temp {

using FilePath = std::string;

// How many names a creation tries before it gives up with "already exists".
inline constexpr int maxNameAttempts = 100;

// A new directory "<dir>/<template>-<16 hex digits>" with mode 0700; the
// digits are the next output of the process-wide generator.
FilePath createTempDirectory(const FilePath& dir, const std::string& templ);

// The system's temporary directory ($TMPDIR, else /tmp), canonicalised.
FilePath getCanonicalTemporaryDirectory();

// A new file from the template ("name.ext" gives "name<6 random>.ext"), created
// exclusively with mode 0600 and opened for reading and writing. The handle
// is the caller's to close.
std::pair<FilePath, Handle> openNewBinaryFile(const FilePath& dir, const std::string& templ);

FilePath emptyTempFile(const FilePath& dir, const std::string& templ);
FilePath emptySystemTempFile(const std::string& templ);
// The file holds exactly `text` (UTF-8), no line end added.
FilePath writeTempFile(const FilePath& dir, const std::string& templ, std::string_view text);
FilePath writeSystemTempFile(const std::string& templ, std::string_view text);

// Removes a directory and everything in it, never following a symbolic link
// found inside (the link itself is removed), in bounded stack and descriptors
// and in time linear in the size whatever the depth. What cannot be removed is
// passed over and the rest removed; then the IOError of the first part left
// raises, naming its path. A path whose last component is "." or ".." is
// refused (invalid argument) before anything is removed.
void removeDirectoryRecursive(const FilePath& path);
// Removes a file's directory entry.
void removeFile(const FilePath& path);

namespace detail {
// The new file of the scoped and empty/write forms (text and binary files
// are the same bytes here).
std::pair<FilePath, Handle> openTempFile(const FilePath& dir, const std::string& templ);

// What a scoped form made: its path, as the action is given it, and the
// directory it was made in, held open, so that the release removes it there
// wherever the working directory has gone meanwhile. Only the process that
// made it removes it: a child forked in the action leaves it to its parent.
class Made {
 public:
  enum class Kind { Directory, File };
  // `path` has just been made in `dir`. When `dir` cannot be held, `path` is
  // removed again and the failure raised.
  Made(const FilePath& dir, FilePath path, Kind kind);
  Made(const Made&) = delete;
  Made& operator=(const Made&) = delete;
  ~Made();
  const FilePath& path() const noexcept { return path_; }
  // The name within the directory it was made in.
  std::string name() const;
  // Whether this process made it.
  bool madeHere() const noexcept;
  // The directory it was made in, open: the descriptor held, while it is
  // still the one opened (the action may have closed it and opened another
  // under its number); else that directory opened again by its path, checked
  // by device and inode, and left in `reopened` to close; -1 when neither.
  int folder(int& reopened) const;

 private:
  // Whether the descriptor held is still the one opened.
  bool holds() const noexcept;

  FilePath dir_;
  FilePath path_;
  int parent_;
  dev_t dev_;
  ino_t ino_;
  pid_t creator_;
};

// The release of the scoped directory forms: removeDirectoryRecursive, where
// a directory already gone (the action removed it) is no error, in the
// process that made it only. A directory it was made in that can no longer be
// found raises.
void removeTempDirectory(const Made& made);
// The release of the scoped file forms after the close: the file's entry
// removed in the process that made it, a failure ignored.
void removeTempFile(const Made& made) noexcept;

// Raises `failure` carrying `cause`: std::rethrow_if_nested on it raises the
// cause again as it was raised.
[[noreturn]] void raiseNested(const Control::Exception::IOError& failure, std::exception_ptr cause);

// use()'s result as use gave it; when use raises, release() runs and use's
// failure is raised again, or, when the release fails too, the release's
// IOError carrying use's failure.
template <class Use, class Release>
decltype(auto) useOrRelease(Use& use, Release& release) {
  try {
    return use();
  } catch (...) {
    std::exception_ptr cause = std::current_exception();
    try {
      release();
    } catch (const Control::Exception::IOError& failure) {
      detail::raiseNested(failure, cause);
    }
    throw;
  }
}

// Runs use(), then release() exactly once whether use returned or raised; a
// failure of use is raised again after the release, and a failure of the
// release itself propagates. use's result, a reference included, is given
// back as use gave it.
template <class Use, class Release>
auto bracket(Use&& use, Release&& release) -> std::invoke_result_t<Use&> {
  using R = std::invoke_result_t<Use&>;
  if constexpr (std::is_void_v<R>) {
    detail::useOrRelease(use, release);
    release();
  } else {
    R r = detail::useOrRelease(use, release);
    release();
    if constexpr (std::is_reference_v<R>)
      return std::forward<R>(r);
    else
      return r;
  }
}
}  // namespace detail

// The action's result is given back as the action gave it, a reference
// included (one to the path or the handle the action is given dangles: they
// live for the call only). A part of the directory that cannot be removed afterwards raises
// the IOError naming it (see removeDirectoryRecursive) once the action has
// returned; when the action raised, that IOError carries the action's failure
// (std::rethrow_if_nested).
template <class F>
auto withTempDirectory(const FilePath& dir, const std::string& templ, F&& action)
    -> std::invoke_result_t<F&, const FilePath&> {
  const detail::Made made(dir, createTempDirectory(dir, templ), detail::Made::Kind::Directory);
  return detail::bracket([&]() -> decltype(auto) { return action(made.path()); },
                         [&] { detail::removeTempDirectory(made); });
}

template <class F>
auto withSystemTempDirectory(const std::string& templ, F&& action) -> std::invoke_result_t<F&, const FilePath&> {
  FilePath dir = getCanonicalTemporaryDirectory();
  return Temp::withTempDirectory(dir, templ, std::forward<F>(action));
}

// The handle is closed and then the file removed after the action; a failure
// to close propagates and leaves the file. The action's result is given back
// as the action gave it.
template <class F>
auto withTempFile(const FilePath& dir, const std::string& templ, F&& action)
    -> std::invoke_result_t<F&, const FilePath&, const Handle&> {
  auto opened = detail::openTempFile(dir, templ);
  const detail::Made made(dir, std::move(opened.first), detail::Made::Kind::File);
  const Handle& handle = opened.second;
  return detail::bracket([&]() -> decltype(auto) { return action(made.path(), handle); },
                         [&] {
                           hClose(handle);
                           detail::removeTempFile(made);
                         });
}

template <class F>
auto withSystemTempFile(const std::string& templ, F&& action)
    -> std::invoke_result_t<F&, const FilePath&, const Handle&> {
  FilePath dir = getCanonicalTemporaryDirectory();
  return Temp::withTempFile(dir, templ, std::forward<F>(action));
}

}  // namespace System::IO::Temp

}  // namespace tarnik
