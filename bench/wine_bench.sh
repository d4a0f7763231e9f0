#!/usr/bin/env bash
# The Windows build under Wine against the bare Qt windows built the same way
# (reference_window.exe and reference_word_window.exe, against the same Qt
# DLLs), interleaved as bench/program_bench.sh runs them on Linux: start-up to
# the window mapped, resident memory, running CPU, repainted area. Wine's
# server is started once before the rounds, so no start pays for it.
#
#   bash bench/wine_bench.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR [SECONDS [ROUNDS]]
#
# WINDOWS_BUILD_DIR is `make windows`'s (build-windows), NATIVE_BUILD_DIR the
# Linux build whose window_probe watches the windows.
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 4 ] || { echo "usage: $0 WINDOWS_BUILD_DIR NATIVE_BUILD_DIR [SECONDS [ROUNDS]]" >&2; exit 2; }
windows=$(cd "$1" && pwd)
native=$2
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export WINEPREFIX="$windows/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPATH=$(bash "$here/../scripts/wine-path.sh" "$windows")
qt_bin=${WINEPATH%%;*}
export WINEPATH QT_PLUGIN_PATH="${qt_bin#Z:}/../plugins"
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -d "$WINEPREFIX" ] || "$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT

BENCH_LAUNCHER=$wine bash "$here/program_bench.sh" "$windows/src/program/vorquel.exe" \
  "$windows/bench/reference_window.exe" "$native/bench/window_probe" "$@"
