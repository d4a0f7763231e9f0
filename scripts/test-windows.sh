#!/usr/bin/env bash
# The Windows build's tests under Wine (`make test-windows`): the unit layer
# (label `windows`: the core's tests and the Windows side's own) and the
# end-to-end scenarios (label `e2e_wine`: the real vorquel.exe under Wine in
# Xvfb with openbox). Builds Qt for Windows first where the cache has none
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
qt=$(JOBS=$jobs bash scripts/build-windows.sh | tail -n 1)
wine_env "$build"
# Qt's DLLs and the compiler's runtime, where the tests and the program find them.
runtime=()
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  runtime+=("Z:$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")")
done
WINEPATH="Z:$qt/bin;$(IFS=';'; echo "${runtime[*]}")"
export WINEPATH
cd "$build"
(unset DISPLAY WAYLAND_DISPLAY; ctest --output-on-failure --no-tests=error -L '^windows$')
ctest --output-on-failure --no-tests=error -L '^e2e_wine$'
