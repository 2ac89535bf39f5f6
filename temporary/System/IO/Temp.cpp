#include <System/IO/Temp.hpp>

#include <System/Environment.hpp>
#include <System/Random/Forkrand.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnik {

namespace System::IO::Temp {

namespace {

using Control::Exception::IOErrorType;
using Control::Exception::ioErrorTypeOfErrno;
using Control::Exception::throwErrno;
using Control::Exception::throwIOError;

void checkTemplate(const std::string& templ, const char* location) {
  if (templ.find('/') != std::string::npos || templ.find('\0') != std::string::npos || templ == "." ||
      templ == "..")
    throwIOError(IOErrorType::InvalidArgument, location,
                 "the template must be a plain name, without a path separator: \"" + templ + "\"");
}

FilePath joinPath(const FilePath& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// One step of the process-wide generator, taken atomically.
std::uint64_t nextNameWord() {
  using namespace System::Random::Forkrand;
  return theForkrandGen().modify([](const ForkrandGen& g) {
    auto [word, next] = nextWord64(g);
    return std::pair{next, word};
  });
}

std::string hex16(std::uint64_t w) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(w));
  return buf;
}

// The open directory of the walk below, closed on every path out.
class Stream {
 public:
  Stream() = default;
  explicit Stream(DIR* dir) : dir_(dir) {}
  Stream(Stream&& o) noexcept : dir_(std::exchange(o.dir_, nullptr)) {}
  Stream& operator=(Stream&& o) noexcept {
    if (this != &o) {
      if (dir_ != nullptr) closedir(dir_);
      dir_ = std::exchange(o.dir_, nullptr);
    }
    return *this;
  }
  ~Stream() {
    if (dir_ != nullptr) closedir(dir_);
  }
  DIR* get() const { return dir_; }
  int fd() const { return dirfd(dir_); }

 private:
  DIR* dir_ = nullptr;
};

// A stream over the directory open as `fd` (taken over), or none with errno.
Stream streamOf(int fd) {
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    int saved = errno;
    close(fd);
    errno = saved;
  }
  return Stream(dir);
}

// Removes a tree holding one directory open at a time (two while moving
// between levels) and one name per level, so neither the stack nor the
// descriptors nor the memory grow with the depth beyond the names. Every
// directory is opened relative to its parent with O_NOFOLLOW and every entry
// removed with unlinkat, so a symbolic link, even one swapped in, is removed
// as a link and never entered. The walk climbs back through "..", checked
// against the parent it came from: a directory moved meanwhile stops the walk
// instead of leading it elsewhere. A part that cannot be removed is passed
// over; the first one is raised once everything else is gone.
class TreeRemoval {
 public:
  explicit TreeRemoval(const FilePath& top) : top_(top) {}

  // A missing top is an error only when `missingIsError`.
  void run(bool missingIsError) {
    int fd = open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && !missingIsError) return;
    if (fd < 0 || !enter(fd, "")) throwErrno(location, top_);
    while (!levels_.empty()) {
      Level& here = levels_.back();
      if (!here.subdirectories.empty()) {
        std::string name = std::move(here.subdirectories.back());
        here.subdirectories.pop_back();
        descend(std::move(name));
      } else if (levels_.size() == 1) {
        dir_ = Stream();
        levels_.clear();
        if (rmdir(top_.c_str()) != 0 && errno != ENOENT) fail(errno, top_);
      } else if (!climb()) {
        break;
      }
    }
    dir_ = Stream();
    if (first_) throwIOError(first_->kind, location, first_->description, first_->errnum, first_->path);
  }

 private:
  static constexpr const char* location = "removeDirectoryRecursive";

  struct Failure {
    IOErrorType kind;
    std::string description;
    std::optional<int> errnum;
    FilePath path;
  };

  struct Level {
    std::string name;  // within the level above
    dev_t dev;
    ino_t ino;
    std::vector<std::string> subdirectories;  // found in it, not yet removed
  };

  // The path of the deepest level, or of `name` within it.
  FilePath pathHere(const char* name = nullptr) const {
    FilePath path = top_;
    auto append = [&](const std::string& part) {
      if (!path.empty() && path.back() != '/') path += '/';
      path += part;
    };
    for (std::size_t i = 1; i < levels_.size(); ++i) append(levels_[i].name);
    if (name != nullptr) append(name);
    return path;
  }

  void fail(int err, const FilePath& path) {
    if (!first_) first_ = Failure{ioErrorTypeOfErrno(err), std::strerror(err), err, path};
  }
  void failHere(int err, const char* name = nullptr) {
    if (!first_) fail(err, pathHere(name));
  }

  // Makes the directory open as `fd` (taken over) the deepest level and
  // empties it of everything but its subdirectories, which are kept for
  // later. False, with errno, when it cannot be read.
  bool enter(int fd, std::string name) {
    struct stat st;
    if (fstat(fd, &st) != 0) {
      int saved = errno;
      close(fd);
      errno = saved;
      return false;
    }
    Stream stream = streamOf(fd);
    if (stream.get() == nullptr) return false;
    dir_ = std::move(stream);
    levels_.push_back(Level{std::move(name), st.st_dev, st.st_ino, {}});
    for (;;) {
      errno = 0;
      dirent* e = readdir(dir_.get());
      if (e == nullptr) break;
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) removeEntry(e->d_name, e->d_type);
    }
    if (errno != 0) failHere(errno);
    return true;
  }

  void removeEntry(const char* name, unsigned char type) {
    if (type != DT_DIR) {
      if (unlinkat(dir_.fd(), name, 0) == 0 || errno == ENOENT) return;
      int err = errno;
      // A directory refuses unlink with EISDIR, or EPERM on some systems.
      struct stat st;
      bool directory = (err == EISDIR || err == EPERM) && fstatat(dir_.fd(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(st.st_mode);
      if (!directory) {
        failHere(err, name);
        return;
      }
    }
    levels_.back().subdirectories.emplace_back(name);
  }

  void descend(std::string name) {
    int fd = openat(dir_.fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return;
      // No longer a directory: a link or a file put in its place is removed.
      if ((errno == ENOTDIR || errno == ELOOP) && (unlinkat(dir_.fd(), name.c_str(), 0) == 0 || errno == ENOENT))
        return;
      failHere(errno, name.c_str());
      return;
    }
    if (!enter(fd, name)) failHere(errno, name.c_str());
  }

  // Back to the level above, removing the one left. False when the way back
  // is lost.
  bool climb() {
    int fd = openat(dir_.fd(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      failHere(errno);
      return false;
    }
    const Level& above = levels_[levels_.size() - 2];
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_dev != above.dev || st.st_ino != above.ino) {
      close(fd);
      if (!first_)
        first_ = Failure{IOErrorType::OtherError, "moved elsewhere while it was being removed", {}, pathHere()};
      return false;
    }
    Stream stream = streamOf(fd);
    if (stream.get() == nullptr) {
      failHere(errno);
      return false;
    }
    dir_ = std::move(stream);
    std::string name = std::move(levels_.back().name);
    levels_.pop_back();
    if (unlinkat(dir_.fd(), name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) failHere(errno, name.c_str());
    return true;
  }

  const FilePath& top_;
  std::vector<Level> levels_;
  Stream dir_;
  std::optional<Failure> first_;  // raised once the walk has let go of its directories
};

}  // namespace

FilePath createTempDirectory(const FilePath& dir, const std::string& templ) {
  checkTemplate(templ, "createTempDirectory");
  for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
    FilePath path = joinPath(dir, templ + "-" + hex16(nextNameWord()));
    if (mkdir(path.c_str(), 0700) == 0) return path;
    if (errno != EEXIST) throwErrno("createTempDirectory", path);
  }
  throwIOError(IOErrorType::AlreadyExists, "createTempDirectory",
               "no free name after " + std::to_string(maxNameAttempts) + " attempts", EEXIST, joinPath(dir, templ));
}

FilePath getCanonicalTemporaryDirectory() {
  std::optional<std::string> env = System::Environment::lookupEnv("TMPDIR");
  std::string dir = env && !env->empty() ? *env : "/tmp";
  char resolved[PATH_MAX];
  if (realpath(dir.c_str(), resolved) == nullptr) throwErrno("getCanonicalTemporaryDirectory", dir);
  return resolved;
}

namespace detail {

std::pair<FilePath, Handle> openTempFile(const FilePath& dir, const std::string& templ) {
  checkTemplate(templ, "openTempFile");
  std::size_t dot = templ.rfind('.');
  std::string stem = dot == std::string::npos ? templ : templ.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : templ.substr(dot);
  // The C library draws the random part and creates the file exclusively
  // with mode 0600; the process-wide generator is left to directory names.
  std::string path = joinPath(dir, stem + "XXXXXX" + ext);
  int fd = mkostemps(path.data(), static_cast<int>(ext.size()), O_CLOEXEC);
  if (fd < 0) throwErrno("openTempFile", joinPath(dir, templ));
  return {path, fdToHandle(fd)};
}

}  // namespace detail

std::pair<FilePath, Handle> openNewBinaryFile(const FilePath& dir, const std::string& templ) {
  return detail::openTempFile(dir, templ);
}

FilePath emptyTempFile(const FilePath& dir, const std::string& templ) {
  auto opened = detail::openTempFile(dir, templ);
  hClose(opened.second);
  return opened.first;
}

FilePath emptySystemTempFile(const std::string& templ) {
  return emptyTempFile(getCanonicalTemporaryDirectory(), templ);
}

FilePath writeTempFile(const FilePath& dir, const std::string& templ, std::string_view text) {
  auto opened = detail::openTempFile(dir, templ);
  detail::bracket([&] { hPutStr(opened.second, text); }, [&] { hClose(opened.second); });
  return opened.first;
}

FilePath writeSystemTempFile(const std::string& templ, std::string_view text) {
  return writeTempFile(getCanonicalTemporaryDirectory(), templ, text);
}

void removeDirectoryRecursive(const FilePath& path) { TreeRemoval(path).run(true); }

namespace detail {

void removeTempDirectory(const FilePath& path) { TreeRemoval(path).run(false); }

void raiseNested(const Control::Exception::IOError& failure, std::exception_ptr cause) {
  try {
    std::rethrow_exception(cause);
  } catch (...) {
    std::throw_with_nested(failure);
  }
}

}  // namespace detail

void removeFile(const FilePath& path) {
  if (unlink(path.c_str()) != 0) throwErrno("removeFile", path);
}

}  // namespace System::IO::Temp

}  // namespace tarnik
