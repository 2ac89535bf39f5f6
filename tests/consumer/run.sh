#!/usr/bin/env bash
# Builds the small user project in app/ against the installed libraries (the
# prefix moved after installing), with its pkg-config files alone, and against
# the source tree added with add_subdirectory, and runs it each way.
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
# The package names no path of the machine it was built on: its dependencies
# are found where it is used, its own files relative to the package.
if grep -nF -e "$src" -e "$build" -e "$work" -e '/usr/' "$work/prefix"/lib*/cmake/tarnik/*.cmake \
     "$work/prefix"/lib*/pkgconfig/tarnik-*.pc >&2; then
  echo "the installed package holds paths of this machine" >&2
  exit 1
fi
# A copied or moved prefix still works, also at a path that holds a space.
moved="$work/moved prefix"
mv "$work/prefix" "$moved"
cmake -S "$src/tests/consumer/app" -B "$work/installed" -G Ninja -DCMAKE_PREFIX_PATH="$moved" >/dev/null
cmake --build "$work/installed" >/dev/null
"$work/installed/consumer"
# A build without CMake takes everything from the pkg-config files alone.
# The flags are shell words (a space in a path is escaped), so the shell reads
# them again, as make does; the program runs from any folder.
cxx=${CXX:-c++}
flags=$(PKG_CONFIG_PATH="$moved/lib/pkgconfig" pkg-config --cflags --libs tarnik-chromadrive)
eval "\"\$cxx\" \"\$src/tests/consumer/app/main.cpp\" -o \"\$work/pkg-config-consumer\" $flags"
(cd / && "$work/pkg-config-consumer")

# A plain build of the user's project builds only the libraries it links
# (app/CMakeLists.txt links chromadrive, which stands on chromaset and platform).
cmake -S "$src/tests/consumer/app" -B "$work/embedded" -G Ninja -DTARNIK_SOURCE="$src" >/dev/null
cmake --build "$work/embedded" >/dev/null
"$work/embedded/consumer"
built=$(cd "$work/embedded/tarnik_lang.libs" && ls lib*.so | sort | tr '\n' ' ')
if [ "$built" != "libchromadrive.so libchromaset.so libplatform.so " ]; then
  echo "the embedded build built libraries the project does not link:" $built >&2
  exit 1
fi
echo "consumer project: installed (moved), pkg-config and embedded builds run"
