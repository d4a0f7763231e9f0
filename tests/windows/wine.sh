# shellcheck shell=bash
# Sourced by the Wine tests: `source wine.sh PREFIX` runs Wine (as $WINE) in
# PREFIX, quietly, without Mono, Gecko or menu entries on the host, without a
# display, and stops that prefix's wineserver when the test ends.
# fail MESSAGE ends the test; note MESSAGE says what was found.
wine_prefix=${1:?usage: source wine.sh PREFIX}
# shellcheck source=../untold_failure.sh
source "$(dirname "${BASH_SOURCE[0]}")/../untold_failure.sh"
fail() {
    echo "FAIL: $*" >&2
    FAILURE_TOLD=1
    exit 1
}
note() { echo "# $*"; }

export WINEPREFIX=$wine_prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
WINE=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$WINE" ] || fail "no Wine (scripts/install-tool-deps.sh windows)"
wine_end() {
    local status=$?
    tell_untold_failure "$status" "$(basename "$0" .sh)"
    "$WINESERVER" -k 2>/dev/null || true
}
trap wine_end EXIT

# Waits, at most SECONDS, until every program in the prefix has ended.
wine_wait() { # SECONDS
    timeout "$1" "$WINESERVER" -w || fail "Wine's programs still ran after $1 s"
}
# wine_ask PROGRAM ARGS...: what a Windows program that only answers prints.
# A query once ended a test without a word just after a new prefix was made:
# it is asked up to three times, and a failure says what Wine said.
wine_ask() {
    local try answer status errors
    errors=$(mktemp)
    for try in 1 2 3; do
        status=0
        answer=$(timeout 120 "$WINE" "$@" 2>"$errors") || status=$?
        if [ "$status" -eq 0 ]; then
            rm -f "$errors"
            tr -d '\r' <<<"$answer"
            return 0
        fi
        note "$1 failed (status $status, try $try): $(tail -n 2 "$errors" | tr '\n' ' ')" >&2
        wine_wait 30
    done
    rm -f "$errors"
    fail "Wine could not run $*"
}
# A Windows path as this machine sees it.
wine_unix_path() { wine_ask winepath.exe -u "$1"; }
# A variable of the Windows environment, such as LOCALAPPDATA.
wine_variable() { wine_ask cmd.exe /c echo "%$1%"; }
