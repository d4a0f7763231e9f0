#!/usr/bin/env bash
# Sets up the Wine prefix that every Wine scenario shares, once: wineboot makes
# it (tens of seconds and some 700 MB), later runs find it there and return.
#
#   WINEPREFIX=FOLDER prefix.sh
set -euo pipefail

WINE=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$WINE" ] || { echo "SKIP: Wine is not installed (scripts/install-tool-deps.sh windows)"; exit 77; }
: "${WINEPREFIX:?WINEPREFIX names the prefix to set up}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No display: the set-up has nothing to show, and no dialog can wait for a click.
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ -f "$WINEPREFIX/system.reg" ]; then
    echo "# the prefix $WINEPREFIX is there"
    exit 0
fi
started=$(date +%s)
# A missing wine32 only costs a message about syswow64.
timeout "${VORQUEL_WINE_PREFIX_TIMEOUT:-240}" "$WINE" wineboot -i
timeout 60 "$WINESERVER" -w
[ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot left no prefix in $WINEPREFIX" >&2; exit 1; }
echo "# the prefix $WINEPREFIX was set up in $(($(date +%s) - started)) s"
