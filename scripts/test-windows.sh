#!/usr/bin/env bash
# The Windows build's tests under Wine (`make test-windows`): the unit layer
# (label `windows`: the core's tests, the pipe's and the deploy step's) and the
# end-to-end scenarios (label `e2e_wine`: the deployed vorquel.exe under Wine
# in Xvfb with openbox, its read-out read by the Linux build's readout_probe,
# and the installer). Builds Qt for Windows first where the cache has none
# (scripts/build-qt-windows.sh: most of an hour).
#   WINDOWS_LAYERS=core  only the core's tests, cross-built without Qt and
#                        linked statically: what runs where Qt for Windows
#                        cannot be had.
# The Wine prefix lives in the build folder: the first run sets it up (slow),
# later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-2}
layers=${WINDOWS_LAYERS:-all}

wine_env() { # <build folder>
  export WINEPREFIX="$PWD/$1/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
  trap '"$wineserver" -k 2>/dev/null || true' EXIT
}

if [ "$layers" = core ]; then
  build=${WINDOWS_BUILD_DIR:-build-windows-core}
  bash scripts/install-tool-deps.sh windows
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DVORQUEL_BUILD_APP=OFF -DVORQUEL_BUILD_BENCH=OFF -DVORQUEL_GTEST_SOURCE=/usr/src/googletest >/dev/null
  cmake --build "$build" -j "$jobs"
  wine_env "$build"
  unset DISPLAY WAYLAND_DISPLAY
  cd "$build" && ctest --output-on-failure
  exit
fi

build=${WINDOWS_BUILD_DIR:-build-windows}
bash scripts/install-tool-deps.sh windows windows-package

# The scenarios' probe is a Linux X client: the Linux build makes it.
linux_build=${LINUX_BUILD_DIR:-build}
bash scripts/install-deps.sh
[ -f "$linux_build/build.ninja" ] ||
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$linux_build" -j "$jobs" --target readout_probe
probe="$PWD/$linux_build/tests/e2e/readout_probe"

# The scenarios run the program as it is shipped: deployed with its DLLs.
deployed="$PWD/$build/deployed/Vorquel"
WINDOWS_CMAKE_FLAGS="${WINDOWS_CMAKE_FLAGS:-} -DVORQUEL_READOUT_PROBE=$probe -DVORQUEL_WINE_PROGRAM=$deployed/vorquel.exe -DVORQUEL_WINE_REMOTE=ON" \
  JOBS=$jobs bash scripts/build-windows.sh >/dev/null
cmake --build "$build" --target windows_deployed

wine_env "$build"
cd "$build"
# The core's tests find Qt's DLLs and the compiler's runtime on Wine's path.
wine_path=$(bash ../scripts/wine-path.sh .)
(unset DISPLAY WAYLAND_DISPLAY; export WINEPATH="$wine_path"
 ctest --output-on-failure --no-tests=error -L '^windows$')
ctest --output-on-failure --no-tests=error -L '^e2e_wine$'
