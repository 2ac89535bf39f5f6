#!/usr/bin/env bash
# Runs one example of a page (the README or a guide): it must exit with status
# 0 and, when the page shows its output, leave exactly that on a terminal
# (standard output and standard error together, as screen.cpp renders them).
# It runs in a folder of its own, also its TMPDIR, removed afterwards.
# usage: run.sh <screen program> <where on the page> <expected output or ""> <program> [<argument>...]
set -u
screen=$1 where=$2 expected=$3
shift 3

scratch=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$scratch" "$out"' EXIT
(cd "$scratch" && TMPDIR="$scratch" "$@" >"$out" 2>&1 </dev/null)
status=$?
if [ $status -ne 0 ]; then
  echo "the example of $where exited with status $status; its output:"
  cat "$out"
  exit 1
fi
[ -z "$expected" ] && exit 0
if ! diff -u --label "$where" --label "what the example shows" "$expected" <("$screen" <"$out"); then
  echo "the example does not show what $where says (above: - the page, + the example)"
  exit 1
fi
