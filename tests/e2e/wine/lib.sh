# shellcheck shell=bash
# Shared by the scenarios that run the Windows build under Wine; sourced, never
# run on its own.
#
#   source lib.sh PROGRAM.exe PROBE
#
# PROGRAM.exe stands in its deploy folder, its DLLs and Qt's plugin folders
# beside it; PROBE is readout_probe from the Linux build. Under Wine the
# program's windows are X windows that openbox manages, so everything of the
# Linux scenarios' harness (../lib.sh: Xvfb, openbox, the waits, keys, the
# read-out, the stacking) holds; this adds only what differs: the program
# started by wine as a Windows user starts it, its record in the prefix's
# %LOCALAPPDATA%\Vorquel, the Windows ways of ending it, and the prefix's
# wineserver stopped with the scenario. WINEPREFIX names a prefix set up once
# (prefix.sh) and shared by every scenario. Exit status 77 (a skip for ctest)
# means Wine is not installed.

# VORQUEL_E2E_WINE: another Wine to run the program with than the system's.
WINE=${VORQUEL_E2E_WINE:-$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)}
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
if [ ! -x "$WINE" ] || [ ! -x "$WINESERVER" ]; then
    echo "SKIP ($(basename "$0" .sh)): Wine is not installed (scripts/install-tool-deps.sh windows)"
    exit 77
fi

# shellcheck source=../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@"
SCENARIO=wine_$SCENARIO

if [ -z "${WINEPREFIX:-}" ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
    fail "WINEPREFIX (${WINEPREFIX:-unset}) is not a prefix set up by prefix.sh"
fi
[ -f "$VORQUEL" ] || fail "no program at $VORQUEL"
DEPLOY=$(cd "$(dirname "$VORQUEL")" && pwd)
PROGRAM_EXE=$(basename "$VORQUEL")

# A Windows user's own folders in the prefix: Wine names them after the Unix user.
WINE_USER_HOME="$WINEPREFIX/drive_c/users/$(id -un)"
[ -d "$WINE_USER_HOME" ] || fail "the prefix has no folder for the user $(id -un)"
RECORD_FOLDER="$WINE_USER_HOME/AppData/Local/Vorquel"
STATE_RECORD="$RECORD_FOLDER/record"

# Wine hands the Unix environment to Windows programs. A Windows user's has no
# XDG folders, no QT_* settings and no session bus, and Qt would read them all:
# the program gets only what Wine itself needs. C number formats, as on Linux:
# a full stop lights the read-out's lower dot. Wine's own messages are off
# (VORQUEL_E2E_WINEDEBUG=err+all shows why a program did not start).
WINE_ENV=(
    HOME="$HOME" PATH="$PATH" LANG=C.UTF-8
    WINEPREFIX="$WINEPREFIX" WINEDEBUG="${VORQUEL_E2E_WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
)
[ -n "${USER:-}" ] && WINE_ENV+=(USER="$USER")

# wine_run ARGS...: a Windows program of the prefix's, or the program itself by
# its name, run to its end from the deploy folder (the working folder a shortcut
# gives) in the Windows user's environment; given up after START_TIMEOUT.
wine_run() {
    (cd "$DEPLOY" && exec timeout "$START_TIMEOUT" env -i "${WINE_ENV[@]}" DISPLAY="$DISPLAY" "$WINE" "$@")
}

wineserver_stop() {
    WINEPREFIX="$WINEPREFIX" "$WINESERVER" -k 2>/dev/null || true
    WINEPREFIX="$WINEPREFIX" timeout "$WAIT_TIMEOUT" "$WINESERVER" -w 2>/dev/null || true
}

# Each scenario starts with no Windows process of an earlier one left (Wine's
# explorer would still talk to that one's display) and with no record.
wineserver_stop
rm -rf "$RECORD_FOLDER"

# The program as a Windows user starts it: from its deploy folder, launched as
# `wine PROGRAM.exe`, so that APP_PID is the Windows process (Wine runs it in
# the process it was launched as, which also names it in _NET_WM_PID). Windows
# places the window itself: scenarios wait for it to stand still instead of
# checking the Linux program's centring.
start_program() {
    # shellcheck disable=SC2034  # read by the scenarios
    APP_EXIT=
    (cd "$DEPLOY" && exec env -i "${WINE_ENV[@]}" DISPLAY="$DISPLAY" "${PROGRAM_ENV[@]}" \
        "$WINE" "$PROGRAM_EXE" "${PROGRAM_ARGS[@]}") >>"$WORK/vorquel.log" 2>&1 &
    APP_PID=$!
    local started end
    started=$(now_ms)
    end=$((started + START_TIMEOUT * 1000))
    until MAIN=$(main_window); do
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended at start-up"
        [ "$(now_ms)" -lt "$end" ] || fail "the window \"Vorquel\" did not appear within $START_TIMEOUT s"
        sleep 0.1
    done
    note "the window came $(($(now_ms) - started)) ms after the launch"
    wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the main window did not take the keyboard focus"
    wait_until "$WAIT_TIMEOUT" standing_window || fail "the main window keeps moving: $(geometry "$MAIN")"
}
PROGRAM_ARGS=()

# The Vorquels on the screen, whoever started them (the installer, vorquel.com's
# window start): their main windows' ids.
vorquel_windows() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Vorquel$' 2>/dev/null); do
        [ "$(window_name "$w")" = Vorquel ] && printf '0x%x\n' "$w"
    done
    return 0
}
one_vorquel() { [ "$(vorquel_windows | wc -l)" -eq 1 ]; }

# adopt_program WHO: makes the one Vorquel on the screen, which WHO started, the
# scenario's program: MAIN, and APP_PID its Unix process (the one _NET_WM_PID
# names under Wine), which the scenario then ends and waits for as its own.
adopt_program() {
    wait_until "$START_TIMEOUT" one_vorquel || fail "$1 did not start one Vorquel: $(vorquel_windows | tr '\n' ' ')"
    MAIN=$(vorquel_windows)
    APP_PID=$(xprop -id "$MAIN" _NET_WM_PID | sed -n 's/.* = //p')
    [ -n "$APP_PID" ] || fail "the window $1 started names no process"
    wait_until "$WAIT_TIMEOUT" standing_window || fail "the window $1 started keeps moving"
}

# expect_none_running COMMAND...: a command given while no Vorquel runs ends
# with status 3, says so on its standard error and opens no window.
expect_none_running() {
    local status=0 log=$WORK/none-running.log
    "$@" >/dev/null 2>"$log" || status=$?
    [ "$status" -eq 3 ] || fail "${*: -2} with no Vorquel running exited $status, expected 3"
    grep -q "no Vorquel is running" "$log" || fail "${*: -2}: no word that no Vorquel runs: $(cat "$log")"
    [ -z "$(vorquel_windows)" ] || fail "${*: -2} with no Vorquel running opened a window"
}

# The main window's place and size are the same in two looks 300 ms apart.
standing_window() {
    local before
    before=$(geometry "$MAIN") && sleep 0.3 && [ "$(geometry "$MAIN")" = "$before" ]
}

# kill_hard HOW: ends the program at once, as Windows' Task Manager does
# (taskkill /F: TerminateProcess) or as kill -9 does to the Unix process that
# Wine runs it in. Neither lets the program do anything on the way out.
kill_hard() {
    case $1 in
    taskkill) wine_run taskkill /F /IM "$PROGRAM_EXE" >>"$WORK/taskkill.log" 2>&1 ||
        fail "taskkill /F failed: $(cat "$WORK/taskkill.log")" ;;
    kill-9) kill -KILL "$APP_PID" ;;
    *) fail "kill_hard: no way \"$1\"" ;;
    esac
    wait_exit "$WAIT_TIMEOUT" || fail "$1 did not end the program"
}

# record_has LINE [RECORD]: the record (STATE_RECORD unless named) holds the
# line. The record is the program's own: Windows' line ends are as good as Unix's.
record_has() { tr -d '\r' <"${2:-$STATE_RECORD}" | grep -qx "$1"; }


# What a failed run leaves besides the screen and the logs: the record.
eval "linux_$(declare -f keep_artifacts)"
keep_artifacts() {
    linux_keep_artifacts
    local dir=${VORQUEL_E2E_ARTIFACTS:-}
    [ -n "$dir" ] && [ -f "$STATE_RECORD" ] && cp "$STATE_RECORD" "$dir/$DESKTOP-$SCENARIO-record.txt"
    return 0
}

wine_cleanup() {
    local status=$?
    set +e
    stop_pid "$APP_PID"
    APP_PID=
    wineserver_stop
    rm -rf "$RECORD_FOLDER"
    (exit "$status")
    cleanup
}
trap wine_cleanup EXIT
