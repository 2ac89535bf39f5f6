#!/usr/bin/env bash
# Builds every library and runs the example program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release --target tarnik_example
build/tarnik_example
