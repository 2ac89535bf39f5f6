#!/usr/bin/env bash
# Builds every library, test and benchmark, replays the fuzz targets' seed
# corpora, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release
TARNIK_JOBS="$(nproc)" scripts/fuzz.sh
ctest --preset release -j "$(nproc)" "$@"
