// Files opened by path, as handles: each mode, the errors that name the path,
// and withFile closing the file however its action ends.
#include <System/IO.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace file_handle_tests {

namespace SystemIO = tarnik::System::IO;
using tarnik::Control::Exception::IOError;
using tarnik::Control::Exception::IOErrorType;

// The same name gives the same path, so tests use different names to keep their files apart.
std::string scratch(const std::string& name) {
  return (std::filesystem::path(::testing::TempDir()) / ("file_handle_" + name)).string();
}
// Reads through a separate stream, so it sees only what has reached the file. An empty file
// inserts nothing and sets failbit on s, but str() still returns the empty string.
std::string contents(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path).rdbuf();
  return s.str();
}

}  // namespace file_handle_tests

TEST(FileHandle, EachModeWritesAndReadsAsItSays) {
  using namespace file_handle_tests;
  const std::string path = scratch("modes");
  // Clears what an earlier run may have left, so WriteMode has to create the file; remove does not
  // throw when there is nothing to delete.
  std::filesystem::remove(path);
  SystemIO::Handle w = SystemIO::openFile(path, SystemIO::IOMode::WriteMode);
  SystemIO::hPutStr(w, "one\n");
  SystemIO::hClose(w);
  SystemIO::Handle a = SystemIO::openFile(path, SystemIO::IOMode::AppendMode);
  SystemIO::hPutStr(a, "two\n");
  // Each handle is closed before the path is read or opened again, so the next step sees the
  // complete text.
  SystemIO::hClose(a);
  EXPECT_EQ(contents(path), "one\ntwo\n");
  SystemIO::Handle rw = SystemIO::openFile(path, SystemIO::IOMode::ReadWriteMode);  // from the start, nothing cut
  EXPECT_EQ(SystemIO::hGetChar(rw), U'o');
  SystemIO::hClose(rw);
  SystemIO::Handle r = SystemIO::openFile(path, SystemIO::IOMode::ReadMode);
  EXPECT_FALSE(SystemIO::hIsWritable(r));
  EXPECT_EQ(r.name(), path);
  SystemIO::hClose(r);
  SystemIO::hClose(SystemIO::openFile(path, SystemIO::IOMode::WriteMode));  // from empty
  EXPECT_EQ(contents(path), "");
}

TEST(FileHandle, AFileThatCannotBeOpenedRaisesNamingItsPath) {
  using namespace file_handle_tests;
  // The directory part of this path is never created, so opening fails before any file could
  // exist.
  const std::string missing = scratch("missing/none");
  try {
    SystemIO::openFile(missing, SystemIO::IOMode::ReadMode);
    FAIL() << "opened";
  } catch (const IOError& e) {
    EXPECT_EQ(e.kind(), IOErrorType::NoSuchThing);
    EXPECT_EQ(e.path(), missing);
  }
}

TEST(FileHandle, WithFileClosesWhateverItsActionDoes) {
  using namespace file_handle_tests;
  const std::string path = scratch("with");
  // kept starts as the standard output handle just to have a value; the action replaces it with a
  // copy of its own handle, which then outlives withFile.
  SystemIO::Handle kept = SystemIO::stdout_();
  int n = SystemIO::withFile(path, SystemIO::IOMode::WriteMode, [&](const SystemIO::Handle& h) {
    SystemIO::hPutStr(h, "kept");
    kept = h;
    return 7;
  });
  EXPECT_EQ(n, 7);
  EXPECT_EQ(contents(path), "kept");  // flushed and closed
  // The copy shares the open file's state, so the close done by withFile applies to it too and a
  // write through it raises.
  EXPECT_THROW(SystemIO::hPutStr(kept, "x"), IOError);
  // slot is static so that the reference returned by the action stays valid. Comparing addresses
  // shows that withFile hands on a reference result without copying the object.
  static int slot = 0;
  int& same = SystemIO::withFile(path, SystemIO::IOMode::ReadMode, [](const SystemIO::Handle&) -> int& { return slot; });
  EXPECT_EQ(&same, &slot);
  // The action's own exception must come out with its type unchanged, and the text written before
  // the throw must still reach the file: "kept" grows to "kept and more".
  EXPECT_THROW(SystemIO::withFile(path, SystemIO::IOMode::AppendMode,
                            [&](const SystemIO::Handle& h) {
                              SystemIO::hPutStr(h, " and more");
                              kept = h;
                              throw std::runtime_error("the action's");
                            }),
               std::runtime_error);
  EXPECT_EQ(contents(path), "kept and more");
  EXPECT_THROW(SystemIO::hPutStr(kept, "x"), IOError);
}
