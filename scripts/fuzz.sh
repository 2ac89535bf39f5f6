#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and replays each target's seed corpus,
# fuzz/corpus/<target>/, once: every file run as it is, no new inputs, so the
# result is the same on every run.
set -euo pipefail
cd "$(dirname "$0")/.."

# CI only replays the seed corpora, for which -O0 does as well as -O1 and
# compiles in three quarters of the time, and no coverage is needed; nor line
# tables (a fifth of the compilation): a failure's trace still names the
# functions, and this script run elsewhere gives their lines. Fuzzing itself
# wants the preset's -O1, line tables and coverage.
options=()
if [ "${CI:-}" = true ]; then
  options=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG"
           -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG"
           -DTARNIK_FUZZ_COVERAGE=OFF)
fi
cmake --preset fuzz "${options[@]}" >/dev/null
cmake --build --preset fuzz -j "${TARNIK_JOBS:-3}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
status=0
for dir in fuzz/corpus/*/; do
  target=$(basename "$dir")
  files=("$dir"*)
  if "build-fuzz/fuzz/$target" -timeout=30 -rss_limit_mb=4096 "${files[@]}" >"build-fuzz/fuzz/$target.log" 2>&1; then
    echo "$target: ${#files[@]} inputs pass"
  else
    echo "$target: FAILED (build-fuzz/fuzz/$target.log)" >&2
    tail -n 40 "build-fuzz/fuzz/$target.log" >&2
    status=1
  fi
done
exit $status
