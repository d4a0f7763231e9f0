#!/usr/bin/env bash
# Installs what the fuzzing (`fuzz`), the Windows cross-build (`windows`), the
# cross-build of Qt for Windows (`qt-windows`) or the Windows zip and installer
# (`windows-package`) needs beyond the everyday build.
# Idempotent; waits for other installs' dpkg lock.
set -euo pipefail

declare -A groups=(
  [fuzz]="clang-14 libfuzzer-14-dev libclang-rt-14-dev ninja-build cmake"
  [windows]="g++-mingw-w64-x86-64-posix wine64 googletest ninja-build cmake python3"
  [windows-package]="nsis zip binutils-mingw-w64-x86-64"
  [qt-windows]="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build cmake dpkg-dev perl qt6-base-dev qt6-base-dev-tools"
)

missing=()
for group in "$@"; do
  [ -n "${groups[$group]:-}" ] || { echo "unknown group: $group (${!groups[*]})" >&2; exit 2; }
  for p in ${groups[$group]}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
