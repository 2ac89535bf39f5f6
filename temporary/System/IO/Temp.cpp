#include <System/IO/Temp.hpp>

#include <System/Environment.hpp>
#include <System/Random/Forkrand.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnik {

namespace System::IO::Temp {

namespace {

using Control::Exception::IOErrorType;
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

// The descriptors of a directory being emptied, closed on every path out.
struct DirStream {
  DIR* dir;
  ~DirStream() {
    if (dir != nullptr) closedir(dir);
  }
};

// Empties the directory open as `fd` (taken over), its subdirectories first.
// Every entry is looked at without following links, and subdirectories are
// opened relative to their parent with O_NOFOLLOW, so a link planted inside
// (or swapped in meanwhile) is removed as a link and never entered.
void emptyDirectory(int fd, const FilePath& path) {
  DirStream stream{fdopendir(fd)};
  if (stream.dir == nullptr) {
    int saved = errno;
    close(fd);
    errno = saved;
    throwErrno("removeDirectoryRecursive", path);
  }
  std::vector<std::string> names;
  errno = 0;
  while (dirent* e = readdir(stream.dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  for (const std::string& name : names) {
    if (unlinkat(fd, name.c_str(), 0) == 0) continue;
    if (errno != EISDIR && errno != EPERM) throwErrno("removeDirectoryRecursive", joinPath(path, name));
    int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) throwErrno("removeDirectoryRecursive", joinPath(path, name));
    emptyDirectory(sub, joinPath(path, name));
    if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0)
      throwErrno("removeDirectoryRecursive", joinPath(path, name));
  }
}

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
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throwErrno("removeDirectoryRecursive", path);
  emptyDirectory(fd, path);
  if (rmdir(path.c_str()) != 0) throwErrno("removeDirectoryRecursive", path);
}

void removeFile(const FilePath& path) {
  if (unlink(path.c_str()) != 0) throwErrno("removeFile", path);
}

}  // namespace System::IO::Temp

}  // namespace tarnik
