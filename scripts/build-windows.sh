#!/usr/bin/env bash
# Cross-builds the whole program for 64-bit Windows (`make windows`): Qt for
# Windows first where it is not in the cache yet (scripts/build-qt-windows.sh,
# most of an hour the first time), then every room of the tree, the core's
# tests and the Windows side's own tests, into build-windows/. Prints the Qt
# prefix it built against as the last line of stdout.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${WINDOWS_BUILD_DIR:-build-windows}
jobs=${JOBS:-$(nproc)}

bash scripts/install-tool-deps.sh windows >&2
qt=$(bash scripts/build-qt-windows.sh | tail -n 1)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-qt.cmake" -DCMAKE_FIND_ROOT_PATH="$qt" \
  -DVORQUEL_GTEST_SOURCE=/usr/src/googletest ${WINDOWS_CMAKE_FLAGS:-} >&2
cmake --build "$build" -j "$jobs" >&2
echo "$qt"
