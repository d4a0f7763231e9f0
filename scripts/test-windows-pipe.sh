#!/usr/bin/env bash
# Cross-builds Windows' channel to a running Vorquel (src/platform/pipe) and its
# tests against Qt for Windows, without the rest of the program, and runs them
# under Wine (ctest label windows). QT_WINDOWS_PREFIX is Qt's prefix:
#   QT_WINDOWS_PREFIX=$(bash scripts/build-qt-windows.sh | tail -1) bash scripts/test-windows-pipe.sh
# The Wine prefix lives in the build folder: the first run sets it up (slow).
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=${QT_WINDOWS_PREFIX:?set QT_WINDOWS_PREFIX to Qt for Windows (scripts/build-qt-windows.sh prints it)}
build=${WINDOWS_BUILD_DIR:-build-windows-pipe-qt}
jobs=${JOBS:-2}

bash scripts/install-tool-deps.sh windows

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-qt.cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DVORQUEL_BUILD_APP=OFF -DVORQUEL_BUILD_PIPE=ON -DVORQUEL_BUILD_BENCH=OFF \
  -DVORQUEL_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build "$build" -j "$jobs"

export WINEPREFIX="$PWD/$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
trap '"$wineserver" -k 2>/dev/null || true' EXIT
cd "$build" && ctest --output-on-failure -L '^windows$'
