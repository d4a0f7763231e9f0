#!/usr/bin/env bash
# Cross-builds the core and its tests for 64-bit Windows with MinGW-w64 and runs
# them under Wine. The Wine prefix lives in the build folder: the first run sets
# it up (slow), later runs reuse it. Given the deployed program
# (VORQUEL_WINE_PROGRAM: vorquel.exe with its DLLs beside it), the end-to-end
# scenarios run it under Wine too, label e2e_wine, reading its read-out with
# the Linux build's readout_probe.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${WINDOWS_BUILD_DIR:-build-windows}
jobs=${JOBS:-2}

bash scripts/install-tool-deps.sh windows

# The scenarios' probe is a Linux X client: the Linux build makes it.
linux_build=${LINUX_BUILD_DIR:-build}
bash scripts/install-deps.sh
[ -f "$linux_build/build.ninja" ] ||
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$linux_build" -j "$jobs" --target readout_probe
probe="$PWD/$linux_build/tests/e2e/readout_probe"
program=${VORQUEL_WINE_PROGRAM:+$(realpath "$VORQUEL_WINE_PROGRAM")}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DVORQUEL_BUILD_APP=OFF -DVORQUEL_BUILD_BENCH=OFF -DVORQUEL_GTEST_SOURCE=/usr/src/googletest \
  -DVORQUEL_READOUT_PROBE="$probe" -DVORQUEL_WINE_PROGRAM="$program" >/dev/null
cmake --build "$build" -j "$jobs"

export WINEPREFIX="$PWD/$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
trap '"$wineserver" -k 2>/dev/null || true' EXIT
cd "$build" && ctest --output-on-failure
