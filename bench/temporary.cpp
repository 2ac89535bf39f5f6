// Recursive removal of the trees users make: a chain of directories (1000,
// 10^4 and 10^5 levels) under a limit of descriptors (16, 32, or none: 0),
// and a wide, shallow tree of directories and small files. Only the removal
// is timed; the tree is made again, untimed, before each iteration. The
// file system's own work (unlinking, journaling) is most of the time, so CPU
// time counts the kernel's; read the wall-clock column too.
#include <System/IO/Temp.hpp>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace Temp = tarnik::System::IO::Temp;

namespace {

const std::string& benchRoot() {
  static const std::string root = Temp::createTempDirectory(Temp::getCanonicalTemporaryDirectory(), "bench-removal");
  return root;
}

int openDirectory(int at, const char* name) { return openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// `depth` directories "d", each in the one above, each made relative to it.
void makeChain(const std::string& top, int depth) {
  int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int i = 0; i < depth && fd >= 0; ++i) {
    int sub = mkdirat(fd, "d", 0700) == 0 ? openDirectory(fd, "d") : -1;
    close(fd);
    fd = sub;
  }
  if (fd < 0) throw std::runtime_error("cannot make the chain");
  close(fd);
}

// `fanout` directories per level, `levels` deep, each holding `files` small
// files: a build or an unpacked archive.
void makeWide(int dir, int levels, int fanout, int files) {
  for (int f = 0; f < files; ++f) {
    int fd = openat(dir, ("f" + std::to_string(f)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, "x", 1) != 1) throw std::runtime_error("cannot make a file");
    close(fd);
  }
  if (levels == 0) return;
  for (int d = 0; d < fanout; ++d) {
    std::string name = "d" + std::to_string(d);
    int sub = mkdirat(dir, name.c_str(), 0700) == 0 ? openDirectory(dir, name.c_str()) : -1;
    if (sub < 0) throw std::runtime_error("cannot make a directory");
    makeWide(sub, levels - 1, fanout, files);
    close(sub);
  }
}

// Removes the tree with the soft limit of descriptors at `limit` (0: as it is).
void removeUnder(const std::string& top, rlim_t limit) {
  rlimit before;
  getrlimit(RLIMIT_NOFILE, &before);
  if (limit != 0) {
    rlimit lowered{limit, before.rlim_max};
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  Temp::removeDirectoryRecursive(top);
  setrlimit(RLIMIT_NOFILE, &before);
}

void removeChain(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const auto limit = static_cast<rlim_t>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    std::string top = Temp::createTempDirectory(benchRoot(), "chain");
    makeChain(top, depth);
    state.ResumeTiming();
    removeUnder(top, limit);
  }
  state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(removeChain)
    ->ArgsProduct({{1000, 10000}, {0, 32, 16}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(removeChain)
    ->ArgsProduct({{100000}, {0, 32, 16}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void removeWide(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string top = Temp::createTempDirectory(benchRoot(), "wide");
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    makeWide(fd, 2, 10, 10);
    close(fd);
    state.ResumeTiming();
    removeUnder(top, static_cast<rlim_t>(state.range(0)));
  }
}
BENCHMARK(removeWide)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Temp::removeDirectoryRecursive(benchRoot());
}
