#!/usr/bin/env bash
# Builds every library, test and benchmark, replays the fuzz targets' seed
# corpora, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# CI (CI=true) builds with Clang, the test programs at -O0: Clang compiles them
# in a third of GCC's time at -Og, which saves more than their slower run costs,
# except in the files with long cases, compiled at -O1.
# It checks that the benchmarks compile and runs none of them, so they are
# only checked (no code, no program), and it compiles each page of guides
# once, not also each example alone (which only finds a missing include).
# Everywhere else the default compiler builds the tests at -Og and the
# benchmarks as they are measured.
options=()
if [ "${CI:-}" = true ]; then
  export CC=clang CXX=clang++
  options=(-DTARNIK_TEST_OPTIMIZATION=-O0 -DTARNIK_LONG_TEST_OPTIMIZATION=-O1 -DTARNIK_BENCHMARKS_CHECK_ONLY=ON
           -DTARNIK_GUIDE_ALONE=OFF)
fi
cmake --preset release "${options[@]}"
# One job per core: more (ninja's default is cores + 2) costs a tenth more CPU
# time on 2 cores, the compilers contending for caches and memory.
cmake --build --preset release -j "$(nproc)"
TARNIK_JOBS="$(nproc)" scripts/fuzz.sh
ctest --preset release -j "$(nproc)" "$@"
