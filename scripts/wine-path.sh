#!/usr/bin/env bash
# Prints the WINEPATH under which the programs of a Windows build run straight
# from its build folder: the bin folder of the Qt it was built against, then
# the folders of the compiler's runtime DLLs.
#   WINEPATH=$(bash scripts/wine-path.sh build-windows)
set -euo pipefail
build=${1:?usage: wine-path.sh WINDOWS_BUILD_DIR}
qt=$(sed -n 's/^CMAKE_FIND_ROOT_PATH:[A-Z]*=//p' "$build/CMakeCache.txt" | cut -d';' -f1)
[ -f "$qt/bin/Qt6Core.dll" ] || { echo "wine-path: no Qt for Windows named in $build (make windows)" >&2; exit 1; }
path="Z:$qt/bin"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  path+=";Z:$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")"
done
echo "$path"
