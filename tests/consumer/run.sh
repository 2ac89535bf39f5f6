#!/usr/bin/env bash
# Builds the small user project in app/ against the installed libraries and
# against the source tree added with add_subdirectory, and runs it both ways.
# Usage: run.sh <source dir> <build dir>
set -euo pipefail
src=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
# Our headers sit under their own folder, never beside other libraries' ones.
top=$(ls -A "$work/prefix/include")
if [ "$top" != tarnik ]; then
  echo "include/ holds more than tarnik/:" $top >&2
  exit 1
fi
cmake -S "$src/tests/consumer/app" -B "$work/installed" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/installed" >/dev/null
"$work/installed/consumer"

cmake -S "$src/tests/consumer/app" -B "$work/embedded" -G Ninja -DTARNIK_SOURCE="$src" >/dev/null
cmake --build "$work/embedded" --target consumer >/dev/null
"$work/embedded/consumer"
echo "consumer project: installed and embedded builds run"
