// IDX files on disk: written by python's struct module and read here, written
// here and read by python; opening, lazy reading and closing.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/IDX.hpp>

#include "Support.hpp"

using namespace tarnik;
using namespace tarnik::Data::IDX;
using namespace idx_test;
using T = IDXContentType;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Every test gets a fresh directory, so names such as "a", "bad" or "labels" never meet a file
// left by another test or by a second run at the same time.
class IdxFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // not a string literal.
    char tmpl[] = "/tmp/digitfile-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  // The directory goes with whatever the test left in it, so tests need not delete their files one
  // by one. The exit status is dropped on purpose: a failed cleanup does not fail the test.
  void TearDown() override { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  // The stream is a temporary that is flushed and closed at the end of the statement, so the bytes
  // are visible to the next reader or to python. Opening it truncates, so writing "old" again
  // starts from an empty file.
  void write(const std::string& name, const Bytes& b) const {
    std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                      static_cast<std::streamsize>(b.size()));
  }
  // A file that cannot be opened reads as no bytes, which then fails a comparison with non-empty
  // expected contents.
  Bytes read(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  // The output of a python script run on the arguments, or nothing when
  // python3 cannot run.
  std::string python(const std::string& script, const std::string& args) const {
    // The script goes through a file, not the command line, so its quotes and newlines need no
    // escaping. The arguments are pasted into a shell command, so callers put quotes around each
    // path.
    write("script.py", Bytes(script.begin(), script.end()));
    // Standard error is folded into the output, so a python traceback appears in the message of a
    // failed expectation.
    FILE* p = popen(("python3 '" + path("script.py") + "' " + args + " 2>&1").c_str(), "r");
    std::string out;
    char buf[4096];
    // The pipe is drained to its end before pclose waits, so a script with much output cannot
    // block on a full pipe.
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
    return out;
  }
  // The probe starts a process, so its answer is kept in a static and the shell runs only once per
  // test program.
  static bool havePython() {
    static const bool have = std::system("python3 -c 'import struct' >/dev/null 2>&1") == 0;
    return have;
  }
  std::string dir;
};

// The count includes ".", ".." and the descriptor opendir itself holds. These are the same on each
// call, so only the difference between two counts means anything.
Int openDescriptors() {
  Int n = 0;
  DIR* d = opendir("/proc/self/fd");
  while (readdir(d)) ++n;
  closedir(d);
  return n;
}

}  // namespace

TEST_F(IdxFile, ReadsFilesThatPythonWrote) {
  if (!havePython()) GTEST_SKIP() << "python3 is not available: files written by python are not checked";
  // The '>' in each format means big-endian without padding. 'short_file' announces three ints and
  // holds two, so it must decode to nothing, while the extra bytes after 'double' must not matter.
  const std::string script = R"(import struct, sys
d = sys.argv[1]
def data(name, code, fmt, dims, xs, extra=b''):
    with open(d + '/' + name, 'wb') as f:
        f.write(struct.pack('>BBBB', 0, 0, code, len(dims)))
        f.write(struct.pack('>%di' % len(dims), *dims))
        f.write(struct.pack('>%d%s' % (len(xs), fmt), *xs))
        f.write(extra)
data('ubyte', 8, 'B', [2, 3], [0, 1, 127, 128, 254, 255])
data('sbyte', 9, 'b', [4], [-128, -1, 0, 127])
data('short', 11, 'h', [3], [-32768, -1, 32767])
data('int', 12, 'i', [2, 1], [-2147483648, 2147483647])
data('float', 13, 'f', [3], [0.1, -2.5, 1e30])
data('double', 14, 'd', [2], [0.1, -1e-300], b'trailing')
data('big', 8, 'B', [3, 20, 20], [i % 251 for i in range(1200)])
data('short_file', 12, 'i', [3], [1, 2])
with open(d + '/labels', 'wb') as f:
    f.write(struct.pack('>ii', 2049, 3) + bytes([1, 2, 9]))
)";
  python(script, "'" + dir + "'");
  struct Case {
    std::string file;
    std::string expected;
  };
  // Singles are widened to double before they are shown, hence 0.10000000149011612 for the 0.1
  // that python packed as a float.
  const std::vector<Case> cases = {
      {"ubyte", "IDXInts IDXUnsignedByte [2,3] [0,1,127,128,254,255]"},
      {"sbyte", "IDXInts IDXSignedByte [4] [-128,-1,0,127]"},
      {"short", "IDXInts IDXShort [3] [-32768,-1,32767]"},
      {"int", "IDXInts IDXInt [2,1] [-2147483648,2147483647]"},
      {"float", "IDXDoubles IDXFloat [3] [0.10000000149011612,-2.5,1.0000000150474662e30]"},
      {"double", "IDXDoubles IDXDouble [2] [0.1,-1.0e-300]"},
      {"short_file", "absent"},
  };
  for (const auto& c : cases) {
    auto d = decodeIDXFile(path(c.file)).force();
    EXPECT_EQ(d ? Text::Show::show(*d) : "absent", c.expected) << c.file;
  }
  // 3 * 20 * 20 = 1200 elements span several blocks of 500. The values repeat every 251, which
  // does not divide 500, so a block put in the wrong place would show.
  auto big = decodeIDXFile(path("big")).force();
  ASSERT_TRUE(big);
  auto xs = Data::Raduda::Unboxed::toSpan(idxIntContent(*big));
  ASSERT_EQ(xs.size(), 1200u);
  for (std::size_t i = 0; i < xs.size(); ++i) ASSERT_EQ(xs[i], static_cast<Int>(i % 251));
  auto l = decodeIDXLabelsFile(path("labels")).force();
  ASSERT_TRUE(l);
  EXPECT_EQ(Text::Show::show(l->labels), "[1,2,9]");
  // Three labels meet a first dimension of 3, so each label is paired with one 20 by 20 item.
  auto labelled = labeledIntData(*l, *big);
  ASSERT_TRUE(labelled);
  EXPECT_EQ(Data::List::length(*labelled), 3);
}

TEST_F(IdxFile, WritesFilesThatPythonReads) {
  if (!havePython()) GTEST_SKIP() << "python3 is not available: files read by python are not checked";
  encodeIDXFile(IDXInts{T::IDXUnsignedByte, ints({2, 2}), ints({0, 255, 44, 1})}, path("a"));
  encodeIDXFile(IDXInts{T::IDXSignedByte, ints({3}), ints({-128, 127, -56})}, path("b"));
  encodeIDXFile(IDXInts{T::IDXShort, ints({2}), ints({-32768, 32767})}, path("c"));
  encodeIDXFile(IDXInts{T::IDXInt, ints({1, 2}), ints({-2147483648, 2147483647})}, path("d"));
  // 1e300 is beyond the single range and comes back in python as inf; 0.1 comes back as the
  // nearest single.
  encodeIDXFile(IDXDoubles{T::IDXFloat, ints({3}), doubles({0.1, -2.5, 1e300})}, path("e"));
  encodeIDXFile(IDXDoubles{T::IDXDouble, ints({2}), doubles({0.1, -1e-300})}, path("f"));
  encodeIDXLabelsFile(IDXLabels{ints({1, 255, 7})}, path("g.labels"));
  // The last number printed is how many bytes are left after the elements. Zero shows that the
  // writer added nothing past the end, which reading the values alone would not reveal. The
  // ".labels" suffix selects the other layout.
  const std::string script = R"(import struct, sys
for path in sys.argv[1:]:
    b = open(path, 'rb').read()
    if path.endswith('.labels'):
        n, = struct.unpack_from('>i', b, 4)
        print('labels', b[:4].hex(), list(b[8:8 + n]), len(b) - 8 - n)
        continue
    code, nd = b[2], b[3]
    dims = struct.unpack_from('>%di' % nd, b, 4)
    fmt = {8: 'B', 9: 'b', 11: 'h', 12: 'i', 13: 'f', 14: 'd'}[code]
    n = 1
    for x in dims:
        n *= x
    xs = struct.unpack_from('>%d%s' % (n, fmt), b, 4 + 4 * nd)
    rest = len(b) - 4 - 4 * nd - n * struct.calcsize(fmt)
    print(b[:2].hex(), code, list(dims), [repr(x) for x in xs], rest)
)";
  std::string args;
  for (const char* f : {"a", "b", "c", "d", "e", "f", "g.labels"}) args += " '" + path(f) + "'";
  EXPECT_EQ(python(script, args),
            "0000 8 [2, 2] ['0', '255', '44', '1'] 0\n"
            "0000 9 [3] ['-128', '127', '-56'] 0\n"
            "0000 11 [2] ['-32768', '32767'] 0\n"
            "0000 12 [1, 2] ['-2147483648', '2147483647'] 0\n"
            "0000 13 [3] ['0.10000000149011612', '-2.5', 'inf'] 0\n"
            "0000 14 [2] ['0.1', '-1e-300'] 0\n"
            "labels 00000000 [1, 255, 7] 0\n");
}

TEST_F(IdxFile, OpeningAndClosing) {
  // A missing file raises when the action runs.
  EXPECT_THROW((void)decodeIDXFile(path("missing")), Control::Exception::IOError);
  EXPECT_THROW((void)decodeIDXLabelsFile(path("missing")), Control::Exception::IOError);
  EXPECT_THROW(encodeIDXFile(IDXInts{T::IDXInt, ints({0}), ints({})}, path("no/such/dir")),
               Control::Exception::IOError);

  // Malformed contents: the action succeeds, its result is absent.
  write("bad", {0, 0, 10, 1});
  // 10 is not a content type code, so the decode stops at the third byte.
  auto bad = decodeIDXFile(path("bad"));
  EXPECT_FALSE(bad.force());

  // The descriptor stays open only until the decode ends, however it ends,
  // or until an undemanded result goes.
  Bytes valid = {0, 0, 8, 1, 0, 0, 0, 1, 5};
  Bytes trailing = valid;
  // The decode needs 9 of these 200000 bytes, so the descriptor has to be closed by the end of the
  // decode and not by reaching the end of the file.
  trailing.resize(200000, 1);
  write("trailing", trailing);
  Bytes truncated = {0, 0, 8, 1, 0, 0, 0, 9, 1};
  write("truncated", truncated);
  // Taken after the input files are written and closed, so later differences come from the
  // decoders and encoders alone.
  const Int before = openDescriptors();
  for (const char* name : {"trailing", "truncated", "bad"}) {
    auto r = decodeIDXFile(path(name));
    EXPECT_EQ(openDescriptors(), before + 1) << name;
    (void)r.force();
    EXPECT_EQ(openDescriptors(), before) << name;
  }
  {
    // The result is never forced here; leaving the scope alone has to release the descriptor.
    auto r = decodeIDXLabelsFile(path("trailing"));
    EXPECT_EQ(openDescriptors(), before + 1);
  }
  EXPECT_EQ(openDescriptors(), before);

  // Writing truncates a longer file to exactly the new bytes.
  write("out", Bytes(1000, 0xAA));
  encodeIDXFile(IDXInts{T::IDXUnsignedByte, ints({1}), ints({5})}, path("out"));
  EXPECT_EQ(read("out"), valid);
  EXPECT_EQ(openDescriptors(), before);
  encodeIDXLabelsFile(IDXLabels{ints({3, 4})}, path("labels"));
  EXPECT_EQ(read("labels"), (Bytes{0, 0, 0, 0, 0, 0, 0, 2, 3, 4}));
  auto back = decodeIDXLabelsFile(path("labels")).force();
  ASSERT_TRUE(back);
  EXPECT_EQ(Text::Show::show(back->labels), "[3,4]");
}

// A value the file cannot hold is refused before the file is opened: no new
// file, and an old one as it was.
TEST_F(IdxFile, RefusedValuesLeaveFilesAsTheyWere) {
  // The fault lies past the first megabyte of the file's bytes.
  std::vector<Int> late(1100000, 7);
  // At one byte per element the fault sits at index 1099999, so an encoder that wrote while it
  // checked would already have changed the file.
  late.back() = 256;
  const std::vector<IDXData> refused = {
      IDXInts{T::IDXUnsignedByte, ints({1100000}), ints(late)},
      IDXInts{T::IDXShort, ints({1}), ints({40000})},
      IDXInts{T::IDXUnsignedByte, ints({2}), ints({256, -1})},
      IDXInts{T::IDXUnsignedByte, ints({2, 2}), ints({1, 2, 3})},
      IDXInts{T::IDXUnsignedByte, ints(std::vector<Int>(256, 1)), ints({1})},
      IDXInts{T::IDXFloat, ints({1}), ints({5})},
      IDXDoubles{T::IDXInt, ints({1}), doubles({1.0})},
      IDXDoubles{T::IDXDouble, ints({3}), doubles({1.0})},
  };
  const Bytes old(1000, 0xAA);
  const Int before = openDescriptors();
  for (std::size_t i = 0; i < refused.size(); ++i) {
    const IDXData& d = refused[i];
    SCOPED_TRACE(i);
    write("old", old);
    // Any exception type passes, since the list mixes bad elements, counts, dimensions and content
    // types.
    EXPECT_ANY_THROW(encodeIDXFile(d, path("old")));
    EXPECT_EQ(read("old"), old);
    EXPECT_ANY_THROW(encodeIDXFile(d, path("new")));
    // A nonzero result from access means the refused call created no file.
    EXPECT_NE(access(path("new").c_str(), F_OK), 0);
  }
  for (const IDXLabels& l : {IDXLabels{ints({1, 256})}, IDXLabels{ints({-1})}}) {
    write("old", old);
    EXPECT_THROW(encodeIDXLabelsFile(l, path("old")), Control::Exception::ErrorCall);
    EXPECT_EQ(read("old"), old);
    EXPECT_THROW(encodeIDXLabelsFile(l, path("new")), Control::Exception::ErrorCall);
    EXPECT_NE(access(path("new").c_str(), F_OK), 0);
  }
  EXPECT_EQ(openDescriptors(), before);
}
