# shellcheck shell=bash
# Sourced by the Wine tests: `source wine.sh PREFIX` runs Wine (as $WINE) in
# PREFIX, quietly, without Mono, Gecko or menu entries on the host, without a
# display, and stops that prefix's wineserver when the test ends.
# fail MESSAGE ends the test; note MESSAGE says what was found.
wine_prefix=${1:?usage: source wine.sh PREFIX}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
note() { echo "# $*"; }

export WINEPREFIX=$wine_prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
WINE=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$WINE" ] || fail "no Wine (scripts/install-tool-deps.sh windows)"
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT

# Waits, at most SECONDS, until every program in the prefix has ended.
wine_wait() { # SECONDS
    timeout "$1" "$WINESERVER" -w || fail "Wine's programs still ran after $1 s"
}
# A Windows path as this machine sees it.
wine_unix_path() { "$WINE" winepath.exe -u "$1" 2>/dev/null | tr -d '\r'; }
# A variable of the Windows environment, such as LOCALAPPDATA.
wine_variable() { "$WINE" cmd.exe /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
