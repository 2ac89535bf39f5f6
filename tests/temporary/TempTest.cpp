#include <System/IO/Temp.hpp>
#include <System/Random/Forkrand.hpp>

#include <gtest/gtest.h>

#include "../support/LiveHeap.hpp"
#include "../support/Outcome.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarnik;
using namespace System::IO::Temp;
using Control::Exception::IOError;
using Control::Exception::IOErrorType;
namespace Fr = System::Random::Forkrand;

namespace {

bool exists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}
unsigned modeOf(const std::string& p) {
  struct stat st;
  lstat(p.c_str(), &st);
  return st.st_mode & 0777;
}
std::string contents(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
std::string baseName(const std::string& p) { return p.substr(p.rfind('/') + 1); }
std::string hex16(std::uint64_t w) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(w));
  return buf;
}
// The next n words the process-wide generator will give, nothing else drawing.
std::vector<std::uint64_t> nextWords(int n) {
  Fr::ForkrandGen g = Fr::theForkrandGen().read();
  std::vector<std::uint64_t> words;
  for (int i = 0; i < n; ++i) {
    auto [w, next] = Fr::nextWord64(g);
    words.push_back(w);
    g = next;
  }
  return words;
}

class Temp : public ::testing::Test {
 protected:
  void SetUp() override { root = createTempDirectory(getCanonicalTemporaryDirectory(), "tarnik-test"); }
  void TearDown() override { removeDirectoryRecursive(root); }
  std::string root;
};

}  // namespace

TEST_F(Temp, DirectoryNamesAreTheTemplateADashAndSixteenHexDigits) {
  struct Case {
    std::string templ;
    std::string pattern;
  };
  for (const Case& c : std::vector<Case>{{"work", "work-[0-9a-f]{16}"},
                                         {"archive.tar", "archive\\.tar-[0-9a-f]{16}"},
                                         {"", "-[0-9a-f]{16}"}}) {
    std::uint64_t word = nextWords(1)[0];
    std::string path = createTempDirectory(root, c.templ);
    EXPECT_TRUE(std::regex_match(baseName(path), std::regex(c.pattern))) << path;
    EXPECT_EQ(baseName(path), c.templ + "-" + hex16(word));
    EXPECT_EQ(path, root + "/" + baseName(path));
    EXPECT_EQ(modeOf(path), 0700u);
  }
}

TEST_F(Temp, EachDirectoryTakesOneGeneratorStep) {
  Fr::ForkrandGen before = Fr::theForkrandGen().read();
  std::string a = createTempDirectory(root, "x");
  std::string b = createTempDirectory(root, "x");
  auto [first, once] = Fr::nextWord64(before);
  auto [second, twice] = Fr::nextWord64(once);
  EXPECT_EQ(baseName(a), "x-" + hex16(first));
  EXPECT_EQ(baseName(b), "x-" + hex16(second));
  EXPECT_EQ(Fr::theForkrandGen().read().seed, twice.seed);
}

TEST_F(Temp, ATakenNameIsRetriedWithANewOne) {
  std::vector<std::uint64_t> words = nextWords(2);
  ASSERT_EQ(mkdir((root + "/x-" + hex16(words[0])).c_str(), 0700), 0);
  EXPECT_EQ(baseName(createTempDirectory(root, "x")), "x-" + hex16(words[1]));
}

TEST_F(Temp, RetriesStopAfterTheLimit) {
  for (std::uint64_t w : nextWords(maxNameAttempts)) ASSERT_EQ(mkdir((root + "/x-" + hex16(w)).c_str(), 0700), 0);
  try {
    createTempDirectory(root, "x");
    FAIL() << "no error";
  } catch (const IOError& e) {
    EXPECT_EQ(e.kind(), IOErrorType::AlreadyExists);
  }
}

TEST_F(Temp, AMissingParentFailsAtOnce) {
  std::vector<std::uint64_t> words = nextWords(2);
  try {
    createTempDirectory(root + "/missing", "x");
    FAIL() << "no error";
  } catch (const IOError& e) {
    EXPECT_EQ(e.kind(), IOErrorType::NoSuchThing);
  }
  EXPECT_EQ(nextWords(1)[0], words[1]);  // one step, no retry
}

TEST_F(Temp, TemplatesThatNameAnotherPlaceAreRejected) {
  for (std::string bad : {"../x", "a/b", "/etc/x", "..", "."}) {
    for (auto make : {+[](const std::string& d, const std::string& t) { createTempDirectory(d, t); },
                      +[](const std::string& d, const std::string& t) { emptyTempFile(d, t); }}) {
      try {
        make(root, bad);
        FAIL() << bad;
      } catch (const IOError& e) {
        EXPECT_EQ(e.kind(), IOErrorType::InvalidArgument) << bad;
      }
    }
  }
}

TEST_F(Temp, ScopedDirectoryIsRemovedWithEverythingInIt) {
  std::string seen;
  int r = withTempDirectory(root, "scoped", [&](const std::string& dir) {
    seen = dir;
    mkdir((dir + "/a").c_str(), 0700);
    mkdir((dir + "/a/b").c_str(), 0700);
    std::ofstream(dir + "/a/b/f") << "x";
    std::ofstream(dir + "/g") << "y";
    return 7;
  });
  EXPECT_EQ(r, 7);
  EXPECT_FALSE(exists(seen));
}

TEST_F(Temp, ScopedDirectoryRemovalNeverFollowsALinkInside) {
  std::string outside = createTempDirectory(root, "outside");
  std::ofstream(outside + "/keep") << "precious";
  withTempDirectory(root, "scoped", [&](const std::string& dir) {
    ASSERT_EQ(symlink(outside.c_str(), (dir + "/link").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/keep").c_str(), (dir + "/filelink").c_str()), 0);
  });
  EXPECT_EQ(contents(outside + "/keep"), "precious");
}

TEST_F(Temp, ScopedDirectoryFailuresAndEarlyRemoval) {
  std::string seen;
  EXPECT_THROW(withTempDirectory(root, "failing",
                                 [&](const std::string& dir) {
                                   seen = dir;
                                   throw std::runtime_error("action failed");
                                 }),
               std::runtime_error);
  EXPECT_FALSE(exists(seen));
  // An action that removed the directory itself ends normally.
  EXPECT_EQ(withTempDirectory(root, "gone", [](const std::string& dir) { return rmdir(dir.c_str()); }), 0);
}

TEST_F(Temp, ScopedFileIsWrittenThroughItsHandleThenRemoved) {
  std::string seen;
  withTempFile(root, "note.txt", [&](const std::string& path, const System::IO::Handle& h) {
    seen = path;
    EXPECT_TRUE(std::regex_match(baseName(path), std::regex("note[A-Za-z0-9]{6}\\.txt")));
    EXPECT_EQ(modeOf(path), 0600u);
    System::IO::hPutStr(h, "héllo");
    System::IO::hFlush(h);
    EXPECT_EQ(contents(path), "héllo");
  });
  EXPECT_FALSE(exists(seen));
  EXPECT_THROW(withTempFile(root, "f",
                            [&](const std::string& path, const System::IO::Handle&) {
                              seen = path;
                              throw std::runtime_error("action failed");
                            }),
               std::runtime_error);
  EXPECT_FALSE(exists(seen));
}

TEST_F(Temp, FilesThatStayWithTheCaller) {
  std::string empty = emptyTempFile(root, "e");
  EXPECT_EQ(contents(empty), "");
  EXPECT_EQ(modeOf(empty), 0600u);
  EXPECT_EQ(contents(writeTempFile(root, "w", "")), "");
  EXPECT_EQ(contents(writeTempFile(root, "w.txt", "two\nlines")), "two\nlines");
  auto [path, handle] = openNewBinaryFile(root, "bin.dat");
  EXPECT_EQ(modeOf(path), 0600u);
  System::IO::hPutStr(handle, std::string("\0\1\2", 3));
  System::IO::hClose(handle);
  EXPECT_EQ(contents(path), std::string("\0\1\2", 3));
}

TEST(TempSystem, SystemDirectoryIsCanonical) {
  std::string dir = getCanonicalTemporaryDirectory();
  char resolved[4096];
  ASSERT_NE(realpath(dir.c_str(), resolved), nullptr);
  EXPECT_EQ(dir, resolved);
  std::string made = withSystemTempDirectory("sys", [](const std::string& d) { return d; });
  EXPECT_EQ(made.rfind(dir + "/sys-", 0), 0u);
  EXPECT_FALSE(exists(made));
}

namespace temptest {

// A chain of `depth` directories "d" below `dir`, each made relative to the
// one above (the whole path is far longer than a path may be), a file at
// the bottom.
void makeChain(const std::string& dir, int depth) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int i = 0; i < depth && fd >= 0; ++i) {
    int sub = mkdirat(fd, "d", 0700) == 0 ? openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    close(fd);
    fd = sub;
  }
  int file = fd < 0 ? -1 : openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) throw std::runtime_error(std::string("cannot make the chain: ") + std::strerror(errno));
  close(file);
  close(fd);
}

// f() on a thread of its own with a stack of `bytes`.
std::string onStackOf(std::size_t bytes, const std::function<std::string()>& f) {
  struct Run {
    const std::function<std::string()>& f;
    std::string result;
    std::exception_ptr failure;
  } run{f, {}, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  int made = pthread_create(
      &thread, &attr,
      [](void* p) -> void* {
        Run& r = *static_cast<Run*>(p);
        try {
          r.result = r.f();
        } catch (...) {
          r.failure = std::current_exception();
        }
        return nullptr;
      },
      &run);
  pthread_attr_destroy(&attr);
  if (made != 0) throw std::runtime_error("no thread");
  pthread_join(thread, nullptr);
  if (run.failure) std::rethrow_exception(run.failure);
  return run.result;
}

// Makes `dir` keep its entries: immutable where the file system and our
// privileges allow it, else without write permission, which only a
// privileged process passes over. False when neither holds.
bool lockDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  bool immutable = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (fd >= 0) close(fd);
  return immutable || (geteuid() != 0 && chmod(dir.c_str(), 0500) == 0);
}

void unlockDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL) != 0) {
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) close(fd);
  chmod(dir.c_str(), 0700);
}

// Whether lockDirectory holds here, tried on a directory of its own in `dir`.
bool canLockDirectories(const std::string& dir) {
  std::string probe = createTempDirectory(dir, "probe");
  bool locked = lockDirectory(probe);
  unlockDirectory(probe);
  rmdir(probe.c_str());
  return locked;
}

struct Unlock {
  std::string dir;
  ~Unlock() {
    if (!dir.empty()) unlockDirectory(dir);
  }
};

bool isEmptyDirectory(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  int entries = 0;
  while (readdir(d) != nullptr) ++entries;
  closedir(d);
  return entries == 2;
}

// The form's result type and identity for every kind of result an action
// may give.
template <class Form>
void checkResultsOf(Form form, const std::string& name) {
  int x = 1;
  const int cx = 2;
  static_assert(std::is_same_v<decltype(form([&]() -> int& { return x; })), int&>);
  EXPECT_EQ(&form([&]() -> int& { return x; }), &x) << name;
  static_assert(std::is_same_v<decltype(form([&]() -> const int& { return cx; })), const int&>);
  EXPECT_EQ(&form([&]() -> const int& { return cx; }), &cx) << name;
  static_assert(std::is_same_v<decltype(form([&]() -> int&& { return std::move(x); })), int&&>);
  int&& moved = form([&]() -> int&& { return std::move(x); });
  EXPECT_EQ(&moved, &x) << name;
  static_assert(std::is_same_v<decltype(form([] { return std::make_unique<int>(5); })), std::unique_ptr<int>>);
  EXPECT_EQ(*form([] { return std::make_unique<int>(5); }), 5) << name;
  static_assert(std::is_void_v<decltype(form([] {}))>);
  bool ran = false;
  form([&] { ran = true; });
  EXPECT_TRUE(ran) << name;
}

// The descriptor open on `path`, found by its name.
int descriptorOf(const std::string& path) {
  DIR* d = opendir("/proc/self/fd");
  int found = -1;
  while (dirent* e = d == nullptr ? nullptr : readdir(d)) {
    char target[4096];
    std::string link = std::string("/proc/self/fd/") + e->d_name;
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == path) found = std::atoi(e->d_name);
  }
  if (d != nullptr) closedir(d);
  return found;
}

// Leaves exactly `spare` descriptors free: the gaps below the highest one
// open are filled (and kept), and the limit set just above it.
void leaveFree(int spare) {
  int highest = -1;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(d)) highest = std::max(highest, std::atoi(e->d_name));
    closedir(d);
  }
  int fd;
  while ((fd = open("/dev/null", O_RDONLY)) >= 0 && fd < highest) {
  }
  if (fd >= 0) close(fd);
  rlim_t limit = static_cast<rlim_t>(std::max(highest, fd) + spare);
  rlimit r{limit, limit};
  setrlimit(RLIMIT_NOFILE, &r);
}

// In a scoped directory holding a chain of three levels, leaves room for one
// more descriptor only: the release can open the directory but not go down
// from it. Exits with 0 when the error names the first level below.
[[noreturn]] void removeWithOneDescriptorLeft(const std::string& parent) {
  std::string top, text = "removed";
  try {
    withTempDirectory(parent, "short", [&](const std::string& dir) {
      top = dir;
      makeChain(dir, 3);
      int lowest = open("/dev/null", O_RDONLY);
      close(lowest);
      rlimit r{static_cast<rlim_t>(lowest) + 1, static_cast<rlim_t>(lowest) + 1};
      setrlimit(RLIMIT_NOFILE, &r);
    });
  } catch (const IOError& e) {
    text = e.what();
  }
  std::string expected = top + "/d: removeDirectoryRecursive: resource exhausted (" + std::strerror(EMFILE) + ")";
  std::fprintf(stderr, "%s\n", text.c_str());
  _exit(text == expected && exists(top + "/d/d/d/f") ? 0 : 1);
}

}  // namespace temptest

TEST_F(Temp, EveryScopedFormGivesTheResultBackAsTheActionGaveIt) {
  // The action of each form ignores its arguments and gives act()'s result.
  temptest::checkResultsOf(
      [&](auto act) -> decltype(auto) {
        return withTempDirectory(root, "r", [act](const auto&...) -> decltype(auto) { return act(); });
      },
      "withTempDirectory");
  temptest::checkResultsOf(
      [](auto act) -> decltype(auto) {
        return withSystemTempDirectory("r", [act](const auto&...) -> decltype(auto) { return act(); });
      },
      "withSystemTempDirectory");
  temptest::checkResultsOf(
      [&](auto act) -> decltype(auto) {
        return withTempFile(root, "r", [act](const auto&...) -> decltype(auto) { return act(); });
      },
      "withTempFile");
  temptest::checkResultsOf(
      [](auto act) -> decltype(auto) {
        return withSystemTempFile("r", [act](const auto&...) -> decltype(auto) { return act(); });
      },
      "withSystemTempFile");
  EXPECT_TRUE(temptest::isEmptyDirectory(root));
}

TEST_F(Temp, ScopedDirectoryRemovesAWideTree) {
  std::string seen;
  withTempDirectory(root, "wide", [&](const std::string& dir) {
    seen = dir;
    std::vector<std::string> level{dir};
    for (int depth = 0; depth < 4; ++depth) {
      std::vector<std::string> next;
      for (const std::string& d : level) {
        std::ofstream(d + "/file") << "x";
        ASSERT_EQ(symlink(root.c_str(), (d + "/up").c_str()), 0);
        for (char c : std::string("abcd")) {
          ASSERT_EQ(mkdir((d + "/" + c).c_str(), 0700), 0);
          next.push_back(d + "/" + c);
        }
      }
      level = std::move(next);
    }
  });
  EXPECT_FALSE(exists(seen));
  EXPECT_TRUE(exists(root));
}

// Deep enough that a walk holding a native call, a descriptor or its whole
// path per level runs out of stack, descriptors or memory, and that one
// going back down from the top for the levels it let go, short of
// descriptors, runs out of the case's time.
TEST_F(Temp, DeepTreesAreRemovedInBoundedStackDescriptorsAndMemory) {
  struct Case {
    const char* what;
    int depth;
    std::size_t stack;  // 0: the main thread's
    rlim_t descriptors;  // 0: as it is
    int spare;           // descriptors left free once the tree is made; 0: as many as there are
  };
  testsupport::OutcomeLimits limits;
  limits.seconds = 120;
  // Under AddressSanitizer freed memory stays resident a while.
  if (test::liveHeapMeasured) limits.bytes = 64L << 20;
  for (const Case& c : std::vector<Case>{{"5000 levels on a 1 MB stack", 5000, 1 << 20, 0, 0},
                                         {"1100 levels under 1024 descriptors", 1100, 0, 1024, 0},
                                         // Two for the walk, one for the memory watch.
                                         {"300 levels with 4 descriptors to spare", 300, 0, 0, 4},
                                         {"20000 levels with 3 descriptors to spare", 20000, 0, 0, 3},
                                         {"15000 levels in bounded memory", 15000, 0, 0, 0}}) {
    std::string parent = root;
    EXPECT_OUTCOME_WITHIN(([parent, c] {
                            if (c.descriptors != 0) {
                              rlimit r{c.descriptors, c.descriptors};
                              setrlimit(RLIMIT_NOFILE, &r);
                            }
                            auto run = [&] {
                              std::string made = withTempDirectory(parent, "deep", [&](const std::string& dir) {
                                temptest::makeChain(dir, c.depth);
                                if (c.spare != 0) temptest::leaveFree(c.spare);
                                return dir;
                              });
                              return std::string(exists(made) ? "left" : "removed");
                            };
                            return c.stack == 0 ? run() : temptest::onStackOf(c.stack, run);
                          }),
                          limits, "value:removed")
        << c.what;
  }
  EXPECT_TRUE(temptest::isEmptyDirectory(root));
}

// A part that cannot be removed: the rest goes, and the first part left
// raises, naming its path, after the action's own result or raise.
TEST_F(Temp, APartThatCannotBeRemovedIsRaisedAfterTheRestIsRemoved) {
  // A privileged process removes entries from a directory without write
  // permission: without the right to make one immutable it has no fixture.
  if (!temptest::canLockDirectories(root)) GTEST_SKIP() << "no way to make a directory keep its entries here";
  enum class Locked { Subdirectory, Parent };
  enum class Ending { Returns, Raises, PlainRemoval };
  for (Locked locked : {Locked::Subdirectory, Locked::Parent}) {
    for (Ending ending : {Ending::Returns, Ending::Raises, Ending::PlainRemoval}) {
      std::string where = std::string(locked == Locked::Subdirectory ? "subdirectory" : "parent") + ", " +
                          (ending == Ending::Returns ? "returns" : ending == Ending::Raises ? "raises" : "plain");
      std::string top;
      temptest::Unlock unlock;
      bool returned = false;
      // Fills the directory and locks a part of it.
      auto fill = [&](const std::string& dir) {
        top = dir;
        ASSERT_EQ(mkdir((dir + "/locked").c_str(), 0700), 0);
        std::ofstream(dir + "/locked/f") << "x";
        ASSERT_EQ(mkdir((dir + "/other").c_str(), 0700), 0);
        std::ofstream(dir + "/other/g") << "y";
        std::ofstream(dir + "/h") << "z";
        unlock.dir = locked == Locked::Subdirectory ? dir + "/locked" : root;
        ASSERT_TRUE(temptest::lockDirectory(unlock.dir));
      };
      try {
        if (ending == Ending::PlainRemoval) {
          fill(createTempDirectory(root, "locked"));
          removeDirectoryRecursive(top);
        } else {
          withTempDirectory(root, "locked", [&](const std::string& dir) {
            fill(dir);
            if (ending == Ending::Raises) throw std::runtime_error("action failed");
            returned = true;
            return 7;
          });
        }
        ADD_FAILURE() << where << ": no error";
      } catch (const IOError& e) {
        std::string left = locked == Locked::Subdirectory ? top + "/locked/f" : top;
        EXPECT_EQ(e.path(), left) << where;
        EXPECT_EQ(e.kind(), IOErrorType::PermissionDenied) << where;
        ASSERT_TRUE(e.errnum().has_value()) << where;
        EXPECT_EQ(std::string(e.what()),
                  left + ": removeDirectoryRecursive: permission denied (" + std::strerror(*e.errnum()) + ")")
            << where;
        EXPECT_EQ(returned, ending == Ending::Returns) << where;
        auto nested = dynamic_cast<const std::nested_exception*>(&e);
        if (ending == Ending::Raises) {
          ASSERT_NE(nested, nullptr) << where;
          try {
            nested->rethrow_nested();  // anything else fails the case
          } catch (const std::runtime_error& cause) {
            EXPECT_STREQ(cause.what(), "action failed") << where;
          }
        } else {
          EXPECT_EQ(nested, nullptr) << where;
        }
      }
      // Only the locked part is left.
      EXPECT_FALSE(exists(top + "/other")) << where;
      EXPECT_FALSE(exists(top + "/h")) << where;
      if (locked == Locked::Subdirectory) {
        EXPECT_TRUE(exists(top + "/locked/f")) << where;
      } else {
        EXPECT_TRUE(temptest::isEmptyDirectory(top)) << where;
      }
      temptest::unlockDirectory(unlock.dir);
      if (exists(top)) removeDirectoryRecursive(top);
    }
  }
}

TEST_F(Temp, RunningOutOfDescriptorsIsRaisedNamingThePath) {
  // The sanitizers (built together) check an error's type through
  // descriptors of their own, which the case leaves none of.
  if (!test::liveHeapMeasured) GTEST_SKIP() << "needs descriptors under the sanitizers";
  EXPECT_EXIT(temptest::removeWithOneDescriptorLeft(root), ::testing::ExitedWithCode(0), "");
}

namespace temptest {

// Runs with `dir` as the working directory, and goes back afterwards.
struct WorkingIn {
  explicit WorkingIn(const std::string& dir) : back(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (back < 0 || chdir(dir.c_str()) != 0) throw std::runtime_error("cannot change the working directory");
  }
  ~WorkingIn() {
    if (fchdir(back) != 0) std::abort();
    close(back);
  }
  int back;
};

// The entries under `dir`, as paths relative to it, sorted; read as this
// process may read them.
std::vector<std::string> entriesUnder(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    found.push_back(std::filesystem::relative(e.path(), dir).string());
  std::sort(found.begin(), found.end());
  return found;
}

// f() as an unprivileged user, in a child (which may lower its limits): one
// that drops root's privileges for nobody's when the tests run as root. The
// child's text comes back through a pipe; nullopt when there is no one to
// become.
std::optional<std::string> unprivileged(const std::function<std::string()>& f) {
  passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
  int fds[2];
  if ((geteuid() == 0 && nobody == nullptr) || pipe(fds) != 0) return std::nullopt;
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string text = "cannot drop privileges";
    if (nobody == nullptr ||
        (setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0)) {
      try {
        text = f();
      } catch (const std::exception& e) {
        text = std::string("raised: ") + e.what();
      }
    }
    std::size_t at = 0;
    while (at < text.size()) {
      ssize_t n = write(fds[1], text.data() + at, text.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return text;
}

}  // namespace temptest

TEST_F(Temp, WhatAScopedFormMadeIsRemovedWhereverTheWorkingDirectoryHasGone) {
  std::string origin = root + "/origin", away = root + "/away";
  ASSERT_EQ(mkdir(origin.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((origin + "/sub").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(away.c_str(), 0700), 0);
  for (std::string parent : {".", "", "sub", "./sub/"}) {
    for (bool directory : {true, false}) {
      std::string where = "parent \"" + parent + "\", " + (directory ? "directory" : "file");
      std::string handed;
      int result = 0;
      {
        temptest::WorkingIn in(origin);
        if (directory) {
          result = withTempDirectory(parent, "rel", [&](const std::string& dir) {
            handed = dir;
            std::ofstream(dir + "/inside") << "x";
            EXPECT_EQ(chdir(away.c_str()), 0);
            return 5;
          });
        } else {
          result = withTempFile(parent, "rel", [&](const std::string& path, const System::IO::Handle& h) {
            handed = path;
            System::IO::hPutStr(h, "x");
            EXPECT_EQ(chdir(away.c_str()), 0);
            return 5;
          });
        }
      }
      EXPECT_EQ(result, 5) << where;
      // The action is given the path in the folder it named, as it named it.
      std::string prefix = parent.empty() ? "rel" : parent + (parent.back() == '/' ? "" : "/") + "rel";
      EXPECT_EQ(handed.rfind(prefix, 0), 0u) << where << ": " << handed;
      EXPECT_EQ(temptest::entriesUnder(origin), std::vector<std::string>{"sub"}) << where;
      EXPECT_TRUE(temptest::isEmptyDirectory(away)) << where;
    }
  }
}

// A folder that cannot be entered or emptied, deep in the tree, as an
// unprivileged user (who, unlike root, is held to its mode): everything else
// goes, and the first part left is raised. Far below the top and short of
// descriptors, the walk cannot climb out of it through ".." and goes back by
// the names above it.
TEST_F(Temp, ALockedFolderLeavesOnlyItselfBehind) {
  struct Case {
    unsigned mode;
    std::string firstLeft;  // below the locked folder's parent
  };
  struct Placement {
    std::string above;  // the folders above the locked folder's parent
    int spare;          // descriptors left free; 0: as many as there are
  };
  std::string chain;
  for (int i = 0; i < 40; ++i) chain += "c/";
  std::string base = createTempDirectory(getCanonicalTemporaryDirectory(), "tarnik-unprivileged");
  struct Removal {
    std::string dir;
    ~Removal() {
      std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
      for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_directory()) std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all);
      removeDirectoryRecursive(dir);
    }
  } removal{base};
  if (geteuid() == 0) {
    passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no unprivileged user to become";
    ASSERT_EQ(chown(base.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  for (const Placement& p : std::vector<Placement>{{"", 0}, {chain, 2}}) {
    for (const Case& c : std::vector<Case>{{0600, "b/locked/f"}, {0400, "b/locked/f"}, {0000, "b/locked"}}) {
      std::string where = std::to_string(p.above.size() / 2) + " levels above, mode " + std::to_string(c.mode);
      std::optional<std::string> outcome = temptest::unprivileged([&] {
        std::string top, error = "no error";
        try {
          withTempDirectory(base, "tree", [&](const std::string& dir) {
            top = dir;
            std::vector<std::string> dirs;
            for (std::size_t at = p.above.find('/'); at != std::string::npos; at = p.above.find('/', at + 1))
              dirs.push_back(p.above.substr(0, at));
            // Siblings around the locked folder and its parent, some of
            // which the walk meets after it whatever order the folders list
            // in.
            for (std::string d : {"b", "b/locked", "b/locked/s"}) dirs.push_back(p.above + d);
            for (char i : std::string("0123456")) {
              for (std::string sibling : {std::string("t") + i, std::string("b/s") + i, std::string("t") + i + "/u"})
                dirs.push_back(p.above + sibling);
            }
            for (const std::string& d : dirs) {
              if (mkdir((dir + "/" + d).c_str(), 0700) != 0) throw std::runtime_error("no fixture");
              std::ofstream(dir + "/" + d + "/f") << "x";
            }
            chmod((dir + "/" + p.above + "b/locked").c_str(), c.mode);
            if (p.spare != 0) temptest::leaveFree(p.spare);
          });
        } catch (const IOError& e) {
          error = e.what();
        }
        return top + "\n" + error;
      });
      if (!outcome) GTEST_SKIP() << "no unprivileged user to become";
      std::string top = outcome->substr(0, outcome->find('\n'));
      std::string error = outcome->substr(outcome->find('\n') + 1);
      std::string left = top + "/" + p.above + c.firstLeft;
      EXPECT_EQ(error, left + ": removeDirectoryRecursive: permission denied (" + std::strerror(EACCES) + ")")
          << where;
      if (top.empty()) continue;
      std::filesystem::permissions(top + "/" + p.above + "b/locked", std::filesystem::perms::owner_all);
      std::vector<std::string> expected;
      for (std::size_t at = p.above.find('/'); at != std::string::npos; at = p.above.find('/', at + 1))
        expected.push_back(p.above.substr(0, at));
      for (std::string e : {"b", "b/locked", "b/locked/f", "b/locked/s", "b/locked/s/f"})
        expected.push_back(p.above + e);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(temptest::entriesUnder(top), expected) << where;
      removeDirectoryRecursive(top);
    }
  }
}

// The top of the tree is not a directory (any more): it is named as such and
// left as it stands, a link never followed.
TEST_F(Temp, ATopThatIsNotADirectoryIsNamedSo) {
  std::string outside = createTempDirectory(root, "outside");
  std::ofstream(outside + "/keep") << "precious";
  struct Case {
    const char* what;
    bool scoped;
    std::function<void(const std::string&)> replace;  // puts something else at the path
  };
  auto byLink = [&](const std::string& target) {
    return [target](const std::string& path) {
      if (symlink(target.c_str(), path.c_str()) != 0) throw std::runtime_error("no link");
    };
  };
  auto byFile = [](const std::string& path) { std::ofstream(path) << "x"; };
  for (const Case& c : std::vector<Case>{{"scoped, a file", true, byFile},
                                         {"scoped, a link to a directory", true, byLink(outside)},
                                         {"scoped, a dangling link", true, byLink(root + "/nowhere")},
                                         {"plain, a file", false, byFile},
                                         {"plain, a link to a directory", false, byLink(outside)}}) {
    std::string top;
    try {
      if (c.scoped) {
        withTempDirectory(root, "replaced", [&](const std::string& dir) {
          top = dir;
          rmdir(dir.c_str());
          c.replace(dir);
        });
      } else {
        top = root + "/plain";
        c.replace(top);
        removeDirectoryRecursive(top);
      }
      ADD_FAILURE() << c.what << ": no error";
    } catch (const IOError& e) {
      EXPECT_EQ(e.kind(), IOErrorType::InappropriateType) << c.what;
      EXPECT_EQ(e.path(), top) << c.what;
      EXPECT_EQ(std::string(e.what()),
                top + ": removeDirectoryRecursive: inappropriate type (" + std::strerror(ENOTDIR) + ")")
          << c.what;
    }
    EXPECT_TRUE(exists(top)) << c.what;
    EXPECT_EQ(contents(outside + "/keep"), "precious") << c.what;
    unlink(top.c_str());
  }
  try {
    removeDirectoryRecursive(root + "/missing");
    FAIL() << "no error";
  } catch (const IOError& e) {
    EXPECT_EQ(e.kind(), IOErrorType::NoSuchThing);
    EXPECT_EQ(e.path(), root + "/missing");
  }
}

TEST_F(Temp, AFailingCloseAfterAFailingActionCarriesTheActionsFailure) {
  // The action leaves bytes in the handle's buffer and puts a full device
  // under it, so the release's close cannot write them.
  std::string seen;
  try {
    withTempFile(root, "full", [&](const std::string& path, const System::IO::Handle& h) {
      seen = path;
      System::IO::hPutStr(h, "x");
      int fd = temptest::descriptorOf(path);
      int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      ASSERT_GE(full, 0);
      dup2(full, fd);
      close(full);
      throw std::runtime_error("action failed");
    });
    FAIL() << "no error";
  } catch (const IOError& e) {
    EXPECT_EQ(e.location(), "hClose");
    auto nested = dynamic_cast<const std::nested_exception*>(&e);
    ASSERT_NE(nested, nullptr);
    EXPECT_THROW(nested->rethrow_nested(), std::runtime_error);
  }
  EXPECT_TRUE(exists(seen));  // a failed close leaves the file
}

// The action closes the descriptor a scoped form holds on the folder it made
// its file or directory in, as code that closes every descriptor it does not
// know does, and may open another folder under its number. The release finds
// the folder by its path instead, checked to be the same, and removes what
// was made there: never an entry of the same name in the other folder, which
// stays open.
TEST_F(Temp, ADescriptorTheActionClosedIsNotTrusted) {
  enum class After { LeftFree, AnotherFolder, TheSameFolderAgain, AnotherFolderAndAWayOut };
  struct Case {
    const char* what;
    bool directory;
    After after;
  };
  std::string other = root + "/other", away = root + "/away";
  ASSERT_EQ(mkdir(away.c_str(), 0700), 0);
  for (bool directory : {true, false}) {
    for (const Case& c : std::vector<Case>{{"left free", directory, After::LeftFree},
                                           {"taken by another folder", directory, After::AnotherFolder},
                                           {"taken by the same folder", directory, After::TheSameFolderAgain},
                                           {"taken, and the working directory moved",
                                            directory, After::AnotherFolderAndAWayOut}}) {
      std::string where = std::string(directory ? "directory, " : "file, ") + c.what;
      ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
      std::string made, twin, error = "none";
      int theirs = -1;
      auto act = [&](const std::string& path) {
        made = path;
        int held = temptest::descriptorOf(root);
        ASSERT_GE(held, 0);
        close(held);
        if (c.after == After::LeftFree) return;
        // An entry of the made one's name in the other folder.
        twin = other + "/" + baseName(path);
        if (directory) {
          ASSERT_EQ(mkdir(twin.c_str(), 0700), 0);
          std::ofstream(twin + "/keep") << "theirs";
        } else {
          std::ofstream(twin) << "theirs";
        }
        int fd = open(c.after == After::TheSameFolderAgain ? root.c_str() : other.c_str(),
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        if (fd != held) {
          ASSERT_EQ(dup2(fd, held), held);
          close(fd);
        }
        theirs = held;
        if (c.after == After::AnotherFolderAndAWayOut) {
          ASSERT_EQ(chdir(away.c_str()), 0);
        }
      };
      try {
        temptest::WorkingIn in(root);
        if (directory) {
          withTempDirectory(".", "closed", [&](const std::string& dir) {
            std::ofstream(dir + "/inside") << "x";
            act(dir);
          });
        } else {
          withTempFile(".", "closed", [&](const std::string& path, const System::IO::Handle&) { act(path); });
        }
      } catch (const IOError& e) {
        error = e.what();
      }
      std::string left = root + "/" + baseName(made);
      if (c.after == After::AnotherFolderAndAWayOut) {
        // Neither held nor at its path: a directory left is raised, a file's
        // removal failing is no error.
        EXPECT_EQ(error, directory ? made +
                                         ": removeDirectoryRecursive: does not exist (the directory it was made in "
                                         "is neither held open any more nor at its path)"
                                   : "none")
            << where;
        EXPECT_TRUE(exists(left)) << where;
        if (directory) removeDirectoryRecursive(left);
        if (!directory) removeFile(left);
      } else {
        EXPECT_EQ(error, "none") << where;
        EXPECT_FALSE(exists(left)) << where;
      }
      if (!twin.empty()) {
        EXPECT_EQ(contents(directory ? twin + "/keep" : twin), "theirs") << where;
      }
      if (theirs >= 0) {
        EXPECT_NE(fcntl(theirs, F_GETFD), -1) << where << ": their descriptor was closed";
        close(theirs);
      }
      removeDirectoryRecursive(other);
    }
  }
}

// A child forked in the action that returns or raises out of it, as well as
// one that exits, leaves what was made to the process that made it.
TEST_F(Temp, OnlyTheProcessThatMadeItRemovesIt) {
  enum class Ending { Returns, Raises, Exits };
  for (bool directory : {true, false}) {
    for (Ending ending : {Ending::Returns, Ending::Raises, Ending::Exits}) {
      std::string parent = root;
      EXPECT_OUTCOME(([parent, directory, ending] {
                       pid_t maker = getpid();
                       std::string made, whileTheMakerRuns = "?";
                       auto act = [&](const std::string& path) {
                         made = path;
                         pid_t child = fork();
                         if (child == 0) {
                           if (ending == Ending::Exits) _exit(0);
                           if (ending == Ending::Raises) throw std::runtime_error("the child's");
                           return;
                         }
                         waitpid(child, nullptr, 0);
                         whileTheMakerRuns = exists(path) ? "kept" : "removed";
                       };
                       try {
                         if (directory)
                           withTempDirectory(parent, "forked", act);
                         else
                           withTempFile(parent, "forked",
                                        [&](const std::string& path, const System::IO::Handle&) { act(path); });
                       } catch (const std::runtime_error&) {
                       }
                       if (getpid() != maker) _exit(0);
                       return whileTheMakerRuns + ", then " + (exists(made) ? "kept" : "removed");
                     }),
                     "value:kept, then removed")
          << (directory ? "directory, " : "file, ") << static_cast<int>(ending);
    }
  }
  EXPECT_TRUE(temptest::isEmptyDirectory(root));
}

// As rm refuses them: a path whose last component is "." or ".." names a
// folder the removal would empty from inside, and nothing is removed.
TEST_F(Temp, APathEndingInDotOrDotDotIsRefused) {
  std::string work = root + "/w";
  auto fixture = [&] {
    for (std::string d : {"/w", "/w/d", "/w/d/v", "/w/d/..."}) ASSERT_EQ(mkdir((root + d).c_str(), 0700), 0);
    std::ofstream(work + "/d/v/f") << "x";
    std::ofstream(work + "/d/keep") << "y";
  };
  const std::vector<std::string> whole{"d", "d/...", "d/keep", "d/v", "d/v/f"};
  struct Case {
    std::string path;  // from root/w
    std::vector<std::string> after;
  };
  for (const Case& c : std::vector<Case>{{"d/v/..", whole},
                                         {"d/v/../", whole},
                                         {"d/v/..//", whole},
                                         {"d/.", whole},
                                         {"d/./", whole},
                                         {".", whole},
                                         {"./", whole},
                                         {"..", whole},
                                         {"d/...", {"d", "d/keep", "d/v", "d/v/f"}},
                                         {"d/./v", {"d", "d/...", "d/keep"}}}) {
    fixture();
    std::string error = "none";
    try {
      temptest::WorkingIn in(work);
      removeDirectoryRecursive(c.path);
    } catch (const IOError& e) {
      EXPECT_EQ(e.kind(), IOErrorType::InvalidArgument) << c.path;
      error = e.what();
    }
    EXPECT_EQ(error, c.after == whole ? c.path + ": removeDirectoryRecursive: invalid argument (a path that ends in "
                                                 "\".\" or \"..\" is refused)"
                                      : "none")
        << c.path;
    EXPECT_EQ(temptest::entriesUnder(work), c.after) << c.path;
    removeDirectoryRecursive(work);
  }
}

// Another thread changes the tree while it is removed: a part the walk is
// in replaced by a link or a file, or a folder still written to. Each cause
// raises one kind wherever the walk meets it (the first two as a top that is
// no directory when the walk starts), nothing outside the tree is touched,
// and the tree is never left without an error.
TEST_F(Temp, ChangesDuringTheRemovalRaiseOneKindPerCause) {
  enum class Change { ByALink, ByAFile, Writing };
  struct Case {
    const char* what;
    std::string level;  // below the top; "": the top
    int depth;          // of the busy folder below the level, less one
    Change change;
    IOErrorType kind;
    int errnum;
  };
  std::string outside = createTempDirectory(root, "outside");
  std::ofstream(outside + "/keep") << "precious";
  std::string aside = createTempDirectory(root, "aside");
  for (const Case& c :
       std::vector<Case>{{"the top, by a link", "", 0, Change::ByALink, IOErrorType::InappropriateType, ENOTDIR},
                         {"the top far above, by a link", "", 40, Change::ByALink, IOErrorType::InappropriateType,
                          ENOTDIR},
                         {"a level, by a link", "a", 0, Change::ByALink, IOErrorType::InappropriateType, ENOTDIR},
                         {"a level, by a file", "a", 0, Change::ByAFile, IOErrorType::InappropriateType, ENOTDIR},
                         {"a level far above, by a link", "a", 40, Change::ByALink, IOErrorType::InappropriateType,
                          ENOTDIR},
                         {"a folder still written to", "a", 0, Change::Writing, IOErrorType::UnsatisfiedConstraints,
                          ENOTEMPTY}}) {
    bool met = false;
    for (int attempt = 0; attempt < 5 && !met; ++attempt) {
      std::string top = createTempDirectory(root, "changed");
      std::string level = c.level.empty() ? top : top + "/" + c.level;
      std::string below;
      for (int i = 0; i < c.depth; ++i) below += "/c";
      ASSERT_NO_THROW(std::filesystem::create_directories(level + below + "/busy"));
      for (int i = 0; i < 4000; ++i) std::ofstream(level + below + "/busy/f" + std::to_string(i)) << "x";
      // Removed as the walk reads the folder above the busy one.
      std::string marker = level + below + "/marker";
      std::ofstream(marker) << "x";
      std::atomic<bool> done{false};
      bool inTime = false;
      std::string moved = aside + "/moved";
      std::thread changer([&] {
        while (!done && exists(marker)) {
        }
        if (done) return;
        if (c.change == Change::Writing) {
          // Until the folder is gone or the removal has ended.
          for (int i = 0; !done && std::ofstream(level + below + "/busy/w" + std::to_string(i)); ++i) {
          }
          return;
        }
        if (rename(level.c_str(), moved.c_str()) != 0) return;
        if (c.change == Change::ByALink)
          inTime = symlink(outside.c_str(), level.c_str()) == 0;
        else
          inTime = static_cast<bool>(std::ofstream(level) << "x");
        // The walk has not left the level yet: it meets the change.
        std::string busy = moved + below + "/busy";
        inTime = inTime && exists(busy) && !temptest::isEmptyDirectory(busy);
      });
      std::optional<IOError> raised;
      try {
        removeDirectoryRecursive(top);
      } catch (const IOError& e) {
        raised = e;
      }
      done = true;
      changer.join();
      std::string where = std::string(c.what) + ", attempt " + std::to_string(attempt);
      EXPECT_EQ(contents(outside + "/keep"), "precious") << where;
      if (!raised) {
        EXPECT_FALSE(exists(top)) << where << ": left without an error";
      }
      if (inTime && c.change != Change::Writing) {
        met = true;
        ASSERT_TRUE(raised.has_value()) << where;
        EXPECT_EQ(raised->path(), level) << where;
      } else if (raised && c.change == Change::Writing) {
        met = true;
        EXPECT_EQ(raised->path(), level + below + "/busy") << where;
      }
      if (met) {
        EXPECT_EQ(raised->kind(), c.kind) << where << ": " << raised->what();
        EXPECT_EQ(raised->errnum(), std::optional<int>(c.errnum)) << where << ": " << raised->what();
      }
      std::filesystem::remove_all(top);
      std::filesystem::remove_all(moved);
    }
    if (!met) ADD_FAILURE() << c.what << ": the change never came while the walk was in the tree";
  }
}
