#!/usr/bin/env bash
# Builds every library, test and benchmark, replays the fuzz targets' seed
# corpora, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# CI (CI=true) checks that the benchmarks compile and runs none of them: there
# they are built at -O0. Everywhere else they are built as they are measured.
unoptimizedBenchmarks=OFF
if [ "${CI:-}" = true ]; then
  unoptimizedBenchmarks=ON
fi
cmake --preset release -DTARNIK_BENCHMARKS_UNOPTIMIZED="$unoptimizedBenchmarks"
# One job per core: more (ninja's default is cores + 2) costs a tenth more CPU
# time on 2 cores, the compilers contending for caches and memory.
cmake --build --preset release -j "$(nproc)"
TARNIK_JOBS="$(nproc)" scripts/fuzz.sh
ctest --preset release -j "$(nproc)" "$@"
