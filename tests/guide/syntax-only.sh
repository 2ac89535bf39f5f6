#!/usr/bin/env bash
# A compiler launcher that checks a source (-fsyntax-only: its templates are
# instantiated, no code is made) and leaves an empty object where the compiler
# was to write one, so that the build knows it as done until a file it reads
# changes (its dependency file is still written).
set -euo pipefail
out=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  [ "${args[i]}" = -o ] && out=${args[i + 1]}
done
"$@" -fsyntax-only
[ -z "$out" ] || : >"$out"
