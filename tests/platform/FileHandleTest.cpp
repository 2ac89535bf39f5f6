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

namespace IO = tarnik::System::IO;
using tarnik::Control::Exception::IOError;
using tarnik::Control::Exception::IOErrorType;

std::string scratch(const std::string& name) {
  return (std::filesystem::path(::testing::TempDir()) / ("file_handle_" + name)).string();
}
std::string contents(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path).rdbuf();
  return s.str();
}

}  // namespace file_handle_tests

TEST(FileHandle, EachModeWritesAndReadsAsItSays) {
  using namespace file_handle_tests;
  const std::string path = scratch("modes");
  std::filesystem::remove(path);
  IO::Handle w = IO::openFile(path, IO::IOMode::WriteMode);
  IO::hPutStr(w, "one\n");
  IO::hClose(w);
  IO::Handle a = IO::openFile(path, IO::IOMode::AppendMode);
  IO::hPutStr(a, "two\n");
  IO::hClose(a);
  EXPECT_EQ(contents(path), "one\ntwo\n");
  IO::Handle rw = IO::openFile(path, IO::IOMode::ReadWriteMode);  // from the start, nothing cut
  EXPECT_EQ(IO::hGetChar(rw), U'o');
  IO::hClose(rw);
  IO::Handle r = IO::openFile(path, IO::IOMode::ReadMode);
  EXPECT_FALSE(IO::hIsWritable(r));
  EXPECT_EQ(r.name(), path);
  IO::hClose(r);
  IO::hClose(IO::openFile(path, IO::IOMode::WriteMode));  // from empty
  EXPECT_EQ(contents(path), "");
}

TEST(FileHandle, AFileThatCannotBeOpenedRaisesNamingItsPath) {
  using namespace file_handle_tests;
  const std::string missing = scratch("missing/none");
  try {
    IO::openFile(missing, IO::IOMode::ReadMode);
    FAIL() << "opened";
  } catch (const IOError& e) {
    EXPECT_EQ(e.kind(), IOErrorType::NoSuchThing);
    EXPECT_EQ(e.path(), missing);
  }
}

TEST(FileHandle, WithFileClosesWhateverItsActionDoes) {
  using namespace file_handle_tests;
  const std::string path = scratch("with");
  IO::Handle kept = IO::stdout_();
  int n = IO::withFile(path, IO::IOMode::WriteMode, [&](const IO::Handle& h) {
    IO::hPutStr(h, "kept");
    kept = h;
    return 7;
  });
  EXPECT_EQ(n, 7);
  EXPECT_EQ(contents(path), "kept");  // flushed and closed
  EXPECT_THROW(IO::hPutStr(kept, "x"), IOError);
  static int slot = 0;
  int& same = IO::withFile(path, IO::IOMode::ReadMode, [](const IO::Handle&) -> int& { return slot; });
  EXPECT_EQ(&same, &slot);
  EXPECT_THROW(IO::withFile(path, IO::IOMode::AppendMode,
                            [&](const IO::Handle& h) {
                              IO::hPutStr(h, " and more");
                              kept = h;
                              throw std::runtime_error("the action's");
                            }),
               std::runtime_error);
  EXPECT_EQ(contents(path), "kept and more");
  EXPECT_THROW(IO::hPutStr(kept, "x"), IOError);
}
