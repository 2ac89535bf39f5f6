#!/usr/bin/env bash
# Runs one of the README's examples: it must exit with status 0 and, when the
# README shows its output, leave exactly that on a terminal (standard output
# and standard error together, as screen.cpp renders them).
# usage: run.sh <program> <screen program> [<expected output>]
set -u
program=$1 screen=$2 expected=${3:-}

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$program" >"$out" 2>&1 </dev/null
status=$?
if [ $status -ne 0 ]; then
  echo "the example exited with status $status; its output:"
  cat "$out"
  exit 1
fi
[ -z "$expected" ] && exit 0
if ! diff -u --label README.md --label "what the example shows" "$expected" <("$screen" <"$out"); then
  echo "the example does not show what the README says (above: - README.md, + the example)"
  exit 1
fi
