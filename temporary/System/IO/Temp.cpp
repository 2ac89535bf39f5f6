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

// A directory open during the walk: as a stream while it is read (and after,
// for a directory entered), or as a plain descriptor for one opened again.
class OpenDir {
 public:
  OpenDir() = default;
  static OpenDir stream(DIR* dir) {
    OpenDir d;
    d.dir_ = dir;
    return d;
  }
  static OpenDir plain(int fd) {
    OpenDir d;
    d.fd_ = fd;
    return d;
  }
  OpenDir(OpenDir&& o) noexcept : dir_(std::exchange(o.dir_, nullptr)), fd_(std::exchange(o.fd_, -1)) {}
  OpenDir& operator=(OpenDir&& o) noexcept {
    if (this != &o) {
      close();
      dir_ = std::exchange(o.dir_, nullptr);
      fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
  }
  ~OpenDir() { close(); }
  bool held() const { return dir_ != nullptr || fd_ >= 0; }
  int fd() const { return dir_ != nullptr ? dirfd(dir_) : fd_; }
  DIR* get() const { return dir_; }
  void close() {
    if (dir_ != nullptr) closedir(std::exchange(dir_, nullptr));
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  DIR* dir_ = nullptr;
  int fd_ = -1;
};

constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Removes a tree without recursion, reading each directory once: files and
// links go as they are read, subdirectories are kept by name and entered one
// by one after the read. Every directory is opened relative to its parent
// with O_NOFOLLOW and every entry removed with unlinkat, so a symbolic link,
// even one swapped in, is removed as a link and never entered.
//
// The walk goes back up through descriptors it holds, never through "..",
// which a directory without search permission refuses: a part that cannot be
// removed is passed over, the rest removed, and the first part left raised
// once the walk has let go of its directories. It holds the top, the deepest
// `window` levels and checkpoints at most `checkpoints` apart in number (their
// spacing doubles as the tree deepens); a level let go is opened again from
// the nearest one held, checked to be the directory it entered. So the
// descriptors are bounded whatever the depth, and short of descriptors the
// walk lets go of more.
class TreeRemoval {
 public:
  // The tree `name` in the directory open as `parent` (AT_FDCWD: the working
  // directory), shown as `shown` in errors.
  TreeRemoval(int parent, std::string name, FilePath shown)
      : parent_(parent), name_(std::move(name)), shown_(std::move(shown)) {}

  // A missing top is an error only when `missingIsError`.
  void run(bool missingIsError) {
    int fd = openat(parent_, name_.c_str(), directoryFlags);
    if (fd < 0) {
      int err = errno;
      if (err == ENOENT && !missingIsError) return;
      if (isOtherThanDirectory(parent_, name_, err))
        throwIOError(IOErrorType::InappropriateType, location, std::strerror(ENOTDIR), ENOTDIR, shown_);
      throwIOError(ioErrorTypeOfErrno(err), location, std::strerror(err), err, shown_);
    }
    if (!enter(fd, name_)) throwErrno(location, shown_);
    while (!levels_.empty()) {
      Level& here = levels_.back();
      if (!here.subdirectories.empty()) {
        std::string name = std::move(here.subdirectories.back());
        here.subdirectories.pop_back();
        descend(std::move(name));
      } else if (!leave()) {
        break;
      }
    }
    levels_.clear();
    if (first_) throwIOError(first_->kind, location, first_->description, first_->errnum, first_->path);
  }

 private:
  static constexpr const char* location = "removeDirectoryRecursive";
  static constexpr std::size_t window = 64;
  static constexpr std::size_t checkpoints = 64;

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
    OpenDir open;                             // none once let go
  };

  // Whether `name` in `dir`, which refused to open as a directory with `err`,
  // stands there as something else (a link, a file).
  static bool isOtherThanDirectory(int dir, const std::string& name, int err) {
    struct stat st;
    return (err == ENOTDIR || err == ELOOP) && fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISDIR(st.st_mode);
  }

  // The path of level `depth`, or of `name` within it.
  FilePath pathOf(std::size_t depth, const char* name = nullptr) const {
    FilePath path = shown_;
    auto append = [&](const std::string& part) {
      if (!path.empty() && path.back() != '/') path += '/';
      path += part;
    };
    for (std::size_t i = 1; i <= depth; ++i) append(levels_[i].name);
    if (name != nullptr) append(name);
    return path;
  }

  void fail(IOErrorType kind, std::string description, std::optional<int> errnum, FilePath path) {
    if (!first_) first_ = Failure{kind, std::move(description), errnum, std::move(path)};
  }
  void failAt(int err, std::size_t depth, const char* name = nullptr) {
    if (!first_) fail(ioErrorTypeOfErrno(err), std::strerror(err), err, pathOf(depth, name));
  }
  void failHere(int err, const char* name = nullptr) { failAt(err, levels_.size() - 1, name); }

  // Whether level i is held at the present depth.
  bool kept(std::size_t i) const { return i == 0 || i + window >= levels_.size() || i % spacing_ == 0; }

  // Lets go of the shallowest level held below `below` but the top, to make
  // room for a descriptor; false when there is none.
  bool letGo(std::size_t below) {
    for (std::size_t i = 1; i < below; ++i) {
      if (levels_[i].open.held()) {
        levels_[i].open.close();
        return true;
      }
    }
    return false;
  }

  // `name` in level `from` opened as a directory, letting go of levels above
  // `from` while descriptors run short; -1 with errno when it cannot be.
  int openIn(std::size_t from, const std::string& name) {
    for (;;) {
      int fd = openat(levels_[from].open.fd(), name.c_str(), directoryFlags);
      if (fd >= 0 || (errno != EMFILE && errno != ENFILE) || !letGo(from)) return fd;
    }
  }

  // Makes the directory open as `fd` (taken over) the deepest level and
  // empties it of everything but its subdirectories, which are kept for
  // later. False, with errno, when it cannot be read.
  bool enter(int fd, std::string name) {
    struct stat st;
    if (fstat(fd, &st) != 0) {
      int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
      int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    levels_.push_back(Level{std::move(name), st.st_dev, st.st_ino, {}, OpenDir::stream(dir)});
    thin();
    for (;;) {
      errno = 0;
      dirent* e = readdir(dir);
      if (e == nullptr) break;
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) removeEntry(e->d_name, e->d_type);
    }
    if (errno != 0) failHere(errno);
    return true;
  }

  // Lets go of the levels the new deepest one no longer keeps.
  void thin() {
    std::size_t depth = levels_.size() - 1;
    if (depth > window && !kept(depth - window)) levels_[depth - window].open.close();
    if (depth / spacing_ > checkpoints) {
      spacing_ *= 2;
      for (std::size_t i = spacing_ / 2; i + window < levels_.size(); i += spacing_) levels_[i].open.close();
    }
  }

  void removeEntry(const char* name, unsigned char type) {
    int dir = levels_.back().open.fd();
    if (type != DT_DIR) {
      if (unlinkat(dir, name, 0) == 0 || errno == ENOENT) return;
      int err = errno;
      // A directory refuses unlink with EISDIR, or EPERM on some systems.
      struct stat st;
      bool directory = (err == EISDIR || err == EPERM) && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(st.st_mode);
      if (!directory) {
        failHere(err, name);
        return;
      }
    }
    levels_.back().subdirectories.emplace_back(name);
  }

  void descend(std::string name) {
    std::size_t here = levels_.size() - 1;
    int fd = openIn(here, name);
    if (fd < 0) {
      if (errno == ENOENT) return;
      // No longer a directory: a link or a file put in its place is removed.
      int dir = levels_[here].open.fd();
      if ((errno == ENOTDIR || errno == ELOOP) && (unlinkat(dir, name.c_str(), 0) == 0 || errno == ENOENT)) return;
      failHere(errno, name.c_str());
      return;
    }
    if (!enter(fd, name)) failAt(errno, here, name.c_str());
  }

  // Level `depth` held again, opened from the nearest level held above it.
  // False when the way there is lost.
  bool reach(std::size_t depth) {
    std::size_t from = depth;
    while (!levels_[from].open.held()) --from;
    for (std::size_t i = from + 1; i <= depth; ++i) {
      Level& level = levels_[i];
      int fd = openIn(i - 1, level.name);
      struct stat st;
      if (fd < 0 || fstat(fd, &st) != 0) {
        failAt(errno, i);
        if (fd >= 0) ::close(fd);
        return false;
      }
      if (st.st_dev != level.dev || st.st_ino != level.ino) {
        ::close(fd);
        fail(IOErrorType::OtherError, "moved elsewhere while it was being removed", {}, pathOf(i));
        return false;
      }
      level.open = OpenDir::plain(fd);
      if (!kept(i - 1)) levels_[i - 1].open.close();
    }
    return true;
  }

  // Removes the deepest level from the one above. False when the way back is
  // lost.
  bool leave() {
    std::string name = std::move(levels_.back().name);
    levels_.pop_back();
    if (levels_.empty()) {
      if (unlinkat(parent_, name_.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        int err = errno;
        fail(ioErrorTypeOfErrno(err), std::strerror(err), err, shown_);
      }
      return true;
    }
    if (!reach(levels_.size() - 1)) return false;
    if (unlinkat(levels_.back().open.fd(), name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
      failHere(errno, name.c_str());
    return true;
  }

  int parent_;
  std::string name_;
  FilePath shown_;
  std::vector<Level> levels_;
  std::size_t spacing_ = window;  // of the checkpoints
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

void removeDirectoryRecursive(const FilePath& path) { TreeRemoval(AT_FDCWD, path, path).run(true); }

namespace detail {

Made::Made(const FilePath& dir, FilePath path, Kind kind) : path_(std::move(path)) {
#ifdef O_PATH
  constexpr int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  parent_ = open(dir.empty() ? "." : dir.c_str(), flags);
  if (parent_ < 0) {
    int err = errno;
    if (kind == Kind::Directory)
      rmdir(path_.c_str());
    else
      unlink(path_.c_str());
    throwIOError(ioErrorTypeOfErrno(err), kind == Kind::Directory ? "withTempDirectory" : "withTempFile",
                 std::strerror(err), err, dir);
  }
}

Made::~Made() { close(parent_); }

std::string Made::name() const { return path_.substr(path_.rfind('/') + 1); }

void removeTempDirectory(const Made& made) { TreeRemoval(made.parent(), made.name(), made.path()).run(false); }

void removeTempFile(const Made& made) noexcept { unlinkat(made.parent(), made.name().c_str(), 0); }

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
