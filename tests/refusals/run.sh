#!/usr/bin/env bash
# Compiles one fixture of a user's mistake and checks how it is refused:
#   - with the mistake (the default), compilation fails, and the first error
#     stands at the fixture's line marked "// refused here" and holds the
#     text of the fixture's "// Expect: <text>" line;
#   - with -DTARNIK_FIXTURE_FIXED (the mistake mended as the text says), it
#     compiles, so the refusal is the mistake's and no other. Only the first
#     compiler checks this: the mended program is plain C++ that both take,
#     and each compile costs the CI run about two seconds.
# The suite's include roots come in as -isystem, as a CMake consumer's are;
# <pch dir>/<compiler's name>.flags, when there is one, adds that compiler's
# precompiled standard headers.
# usage: run.sh <fixture.cpp> <flags file> <pch dir> <compiler>...
set -u
fixture=$1 flags=$2 pchs=$3
shift 3
export LC_ALL=C  # ASCII quotes in the compilers' messages

expect=$(sed -n 's|^// Expect: ||p' "$fixture")
line=$(grep -n '// refused here' "$fixture" | head -n 1 | cut -d: -f1)
if [ -z "$expect" ] || [ -z "$line" ]; then
  echo "$fixture: needs a '// Expect: <text>' line and a line marked '// refused here'"
  exit 1
fi

status=0 mended=
for cxx in "$@"; do
  command -v "$cxx" >/dev/null || continue
  pch=()
  [ -f "$pchs/${cxx##*/}.flags" ] && pch=(@"$pchs/${cxx##*/}.flags")
  out=$("$cxx" -std=c++20 -fwrapv -fsyntax-only "${pch[@]}" @"$flags" "$fixture" 2>&1)
  if [ $? -eq 0 ]; then
    echo "$cxx: the mistake compiled"
    status=1
    continue
  fi
  first=$(printf '%s\n' "$out" | grep -m 1 -E '(^|: )(fatal )?error: ')
  case "$first" in
    "$fixture:$line:"*"$expect"*) echo "$cxx: refused at line $line: ${first#*error: }" ;;
    *)
      echo "$cxx: the first error is not at line $line with \"$expect\":"
      printf '%s\n' "$out" | head -n 30
      status=1
      ;;
  esac
  [ -n "$mended" ] && continue
  mended=1
  if ! fixed=$("$cxx" -std=c++20 -fwrapv -fsyntax-only "${pch[@]}" -DTARNIK_FIXTURE_FIXED @"$flags" "$fixture" 2>&1); then
    echo "$cxx: the mended fixture does not compile:"
    printf '%s\n' "$fixed" | head -n 30
    status=1
  fi
done
exit $status
