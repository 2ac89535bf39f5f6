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
constexpr const char* removalLocation = "removeDirectoryRecursive";

// Whether `name` in `dir`, which refused to be opened or removed as a
// directory with `err`, stands there as something else (a link, a file).
bool isOtherThanDirectory(int dir, const std::string& name, int err) {
  struct stat st;
  return (err == ENOTDIR || err == ELOOP) && fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         !S_ISDIR(st.st_mode);
}

// A removal's failure: the platform's kind of the error, but for two causes
// it names no better. Something other than a directory where the removal
// needs one, met when it starts or later, is "not a directory" with the kind
// of the reverse case (EISDIR), not the "does not exist" of a path whose
// prefix is no directory; a directory left with entries (added meanwhile, or
// not removed) is an unsatisfied constraint.
struct Failure {
  IOErrorType kind;
  std::string description;
  std::optional<int> errnum;
  FilePath path;

  static Failure of(int err, FilePath path) {
    bool notEmpty = err == ENOTEMPTY || err == EEXIST;
    return {notEmpty ? IOErrorType::UnsatisfiedConstraints : ioErrorTypeOfErrno(err), std::strerror(err), err,
            std::move(path)};
  }
  // `err` met on `name` in `dir` where a directory was expected.
  static Failure onDirectory(int err, int dir, const std::string& name, FilePath path) {
    if (!isOtherThanDirectory(dir, name, err)) return of(err, std::move(path));
    return {IOErrorType::InappropriateType, std::strerror(ENOTDIR), ENOTDIR, std::move(path)};
  }
  [[noreturn]] void raise() const { throwIOError(kind, removalLocation, description, errnum, path); }
};

// Removes a tree without recursion, reading each directory once: files and
// links go as they are read, subdirectories are kept by name and entered one
// by one after the read. Every directory is opened relative to its parent
// with O_NOFOLLOW and every entry removed with unlinkat, so a symbolic link,
// even one swapped in, is removed as a link and never entered. A part that
// cannot be removed is passed over, the rest removed, and the first part left
// raised once the walk has let go of its directories.
//
// It holds the deepest `window` levels and climbs above them through "..",
// checked to be the directory it entered: each level is let go once and
// opened again once, so the walk is linear in the depth. A level is left
// through its parent while the parent is held, so one without search
// permission, which refuses "..", is left all the same. Where ".." is not the
// directory entered (a level moved) or cannot be opened, the parent is opened
// again by name from the nearest level held (the top from its own parent),
// each level checked. Short of descriptors the walk lets go of the shallowest
// level held: two free descriptors are enough.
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
      Failure::onDirectory(err, parent_, name_, shown_).raise();
    }
    if (!enter(fd, name_)) throwErrno(removalLocation, shown_);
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
    if (first_) first_->raise();
  }

 private:
  static constexpr std::size_t window = 16;
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  struct Level {
    std::string name;  // within the level above
    dev_t dev;
    ino_t ino;
    std::vector<std::string> subdirectories;  // found in it, not yet removed
    OpenDir open;                             // none once let go
  };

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

  void fail(Failure failure) {
    if (!first_) first_ = std::move(failure);
  }
  void failHere(int err, const char* name = nullptr) {
    if (!first_) fail(Failure::of(err, pathOf(levels_.size() - 1, name)));
  }

  // The directory level `holder` is open as, or the top's parent for `none`.
  int fdOf(std::size_t holder) const { return holder == none ? parent_ : levels_[holder].open.fd(); }

  // The first level that may be held: none above the deepest `window` is,
  // but for the one a level is being opened again from.
  std::size_t windowStart() const { return levels_.size() > window ? levels_.size() - window : 0; }

  // Lets go of the shallowest level held but `keep`, to make room for a
  // descriptor; false when there is none.
  bool letGo(std::size_t keep) {
    for (std::size_t i = windowStart(); i < levels_.size(); ++i) {
      if (i != keep && levels_[i].open.held()) {
        levels_[i].open.close();
        return true;
      }
    }
    return false;
  }

  // `name` opened in the directory `dir`, held as level `keep`, letting go of
  // other levels while descriptors run short; -1 with errno when it cannot be.
  int openIn(int dir, std::size_t keep, const char* name, int flags) {
    for (;;) {
      int fd = openat(dir, name, flags);
      if (fd >= 0 || (errno != EMFILE && errno != ENFILE) || !letGo(keep)) return fd;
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
    if (levels_.size() > window) levels_[levels_.size() - 1 - window].open.close();
    for (;;) {
      errno = 0;
      dirent* e = readdir(dir);
      if (e == nullptr) break;
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) removeEntry(e->d_name, e->d_type);
    }
    if (errno != 0) failHere(errno);
    return true;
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
    int dir = levels_[here].open.fd();
    int fd = openIn(dir, here, name.c_str(), directoryFlags);
    if (fd < 0) {
      if (errno == ENOENT) return;
      // Not a directory any more: a link or a file put in its place is
      // removed as the entry it now is.
      if ((errno == ENOTDIR || errno == ELOOP) && (unlinkat(dir, name.c_str(), 0) == 0 || errno == ENOENT)) return;
      failHere(errno, name.c_str());
      return;
    }
    if (!enter(fd, name)) failHere(errno, name.c_str());
  }

  // Whether `fd` is open on the directory level `depth` entered.
  bool isLevel(int fd, std::size_t depth) const {
    struct stat st;
    return fstat(fd, &st) == 0 && st.st_dev == levels_[depth].dev && st.st_ino == levels_[depth].ino;
  }

  // Holds level `above` again through ".." of the level below it, open as
  // `below`; false when ".." is not that level or cannot be opened.
  bool climb(int below, std::size_t above) {
    int fd = openIn(below, none, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (!isLevel(fd, above)) {
      ::close(fd);
      return false;
    }
    levels_[above].open = OpenDir::plain(fd);
    return true;
  }

  // Holds level `target` again, opening it and the levels let go above it by
  // name from the nearest one held, each checked to be the directory entered.
  // A level no longer there takes the levels below it out of the walk, which
  // goes on above it. False, the failure recorded, when the way is lost.
  bool reach(std::size_t target) {
    std::size_t i = target;
    while (i > windowStart() && !levels_[i - 1].open.held()) --i;
    if (i > 0 && !levels_[i - 1].open.held()) i = 0;
    for (; i <= target; ++i) {
      std::size_t holder = i == 0 ? none : i - 1;
      int dir = fdOf(holder);
      int fd = openIn(dir, holder, levels_[i].name.c_str(), directoryFlags);
      if (fd < 0) {
        int err = errno;
        if (err == ENOENT) {
          levels_.resize(i);
          return true;
        }
        fail(Failure::onDirectory(err, dir, levels_[i].name, pathOf(i)));
        return false;
      }
      if (!isLevel(fd, i)) {
        ::close(fd);
        fail(Failure{IOErrorType::OtherError, "moved elsewhere while it was being removed", {}, pathOf(i)});
        return false;
      }
      levels_[i].open = OpenDir::plain(fd);
      if (holder != none && holder + window < levels_.size()) levels_[holder].open.close();
    }
    return true;
  }

  // Removes the deepest level from the one above. False when the way back is
  // lost.
  bool leave() {
    Level gone = std::move(levels_.back());
    levels_.pop_back();
    if (levels_.empty()) {
      gone.open.close();
      if (unlinkat(parent_, name_.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        int err = errno;
        fail(Failure::onDirectory(err, parent_, name_, shown_));
      }
      return true;
    }
    std::size_t above = levels_.size() - 1;
    if (!levels_[above].open.held() && !climb(gone.open.fd(), above)) {
      gone.open.close();
      if (!reach(above)) return false;
      if (levels_.size() <= above) return true;  // gone from the tree with the level above
    }
    gone.open.close();
    int dir = levels_[above].open.fd();
    if (unlinkat(dir, gone.name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
      int err = errno;
      fail(Failure::onDirectory(err, dir, gone.name, pathOf(above, gone.name.c_str())));
    }
    return true;
  }

  int parent_;
  std::string name_;
  FilePath shown_;
  std::vector<Level> levels_;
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

void removeDirectoryRecursive(const FilePath& path) {
  // As rm refuses them: the folder such a path names would be emptied from
  // inside, and the path then no longer names it.
  std::size_t end = path.find_last_not_of('/');
  if (end != std::string::npos) {
    std::size_t start = path.find_last_of('/', end);
    start = start == std::string::npos ? 0 : start + 1;
    std::string_view last(path.data() + start, end + 1 - start);
    if (last == "." || last == "..")
      throwIOError(IOErrorType::InvalidArgument, removalLocation, "a path that ends in \".\" or \"..\" is refused",
                   std::nullopt, path);
  }
  TreeRemoval(AT_FDCWD, path, path).run(true);
}

namespace detail {

namespace {

constexpr int heldFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

const char* openedDir(const FilePath& dir) { return dir.empty() ? "." : dir.c_str(); }

}  // namespace

Made::Made(const FilePath& dir, FilePath path, Kind kind) : dir_(dir), path_(std::move(path)), creator_(getpid()) {
  parent_ = open(openedDir(dir_), heldFlags);
  struct stat st {};
  if (parent_ < 0 || fstat(parent_, &st) != 0) {
    int err = errno;
    if (parent_ >= 0) ::close(parent_);
    if (kind == Kind::Directory)
      rmdir(path_.c_str());
    else
      unlink(path_.c_str());
    throwIOError(ioErrorTypeOfErrno(err), kind == Kind::Directory ? "withTempDirectory" : "withTempFile",
                 std::strerror(err), err, dir);
  }
  dev_ = st.st_dev;
  ino_ = st.st_ino;
}

// A descriptor the action closed, and perhaps opened again for something of
// its own, is no longer ours to close.
Made::~Made() {
  if (holds()) ::close(parent_);
}

std::string Made::name() const { return path_.substr(path_.rfind('/') + 1); }

bool Made::madeHere() const noexcept { return getpid() == creator_; }

bool Made::holds() const noexcept {
  int status = fcntl(parent_, F_GETFL);
  int flags = fcntl(parent_, F_GETFD);
  struct stat st;
  return status >= 0 && (status & O_PATH) != 0 && flags >= 0 && (flags & FD_CLOEXEC) != 0 &&
         fstat(parent_, &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

int Made::folder(int& reopened) const {
  if (holds()) return parent_;
  reopened = open(openedDir(dir_), heldFlags);
  struct stat st;
  if (reopened >= 0 && fstat(reopened, &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) return reopened;
  if (reopened >= 0) ::close(reopened);
  reopened = -1;
  return -1;
}

namespace {

// Closes a descriptor opened for a release.
struct Reopened {
  int fd = -1;
  ~Reopened() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void removeTempDirectory(const Made& made) {
  if (!made.madeHere()) return;
  Reopened reopened;
  int folder = made.folder(reopened.fd);
  if (folder < 0)
    throwIOError(IOErrorType::NoSuchThing, removalLocation,
                 "the directory it was made in is neither held open any more nor at its path", std::nullopt,
                 made.path());
  TreeRemoval(folder, made.name(), made.path()).run(false);
}

void removeTempFile(const Made& made) noexcept {
  if (!made.madeHere()) return;
  Reopened reopened;
  int folder = made.folder(reopened.fd);
  if (folder >= 0) unlinkat(folder, made.name().c_str(), 0);
}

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
