#include <System/IO/Temp.hpp>
#include <System/Random/Forkrand.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>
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
