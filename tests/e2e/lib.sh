# Shared by the end-to-end scenarios; sourced, never run on its own.
#
#   source lib.sh PROGRAM PROBE
#
# Gives each scenario its own X server (Xvfb on a free display), a desktop's
# window manager with a D-Bus session bus of its own, and the program, and
# tears all of them down on exit. VORQUEL_E2E_DESKTOP picks the window manager
# (see desktop.sh; openbox when unset). Every wait is a poll with a deadline;
# the deadlines are generous because the sanitizer build starts and answers
# several times slower.

set -euo pipefail

VORQUEL=${1:?usage: scenario.sh PROGRAM PROBE}
PROBE=${2:?usage: scenario.sh PROGRAM PROBE}
SCENARIO=$(basename "$0" .sh)

# Deadlines, in seconds.
START_TIMEOUT=${VORQUEL_E2E_START_TIMEOUT:-60}
WAIT_TIMEOUT=${VORQUEL_E2E_WAIT_TIMEOUT:-20}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vorquel-e2e.XXXXXX")
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
# The program keeps its running state in the scenario's own folder (the
# record is STATE_RECORD), never in the user's or another scenario's: each
# scenario starts as after the user's own exit.
export XDG_STATE_HOME="$WORK/state"
STATE_RECORD="$XDG_STATE_HOME/vorquel/record"
XVFB_PID=
APP_PID=
# A second program of a scenario's own, beside APP_PID's, stopped on exit.
OTHER_APP_PID=
APP_EXIT=
MAIN=
# Extra NAME=VALUE settings for the program's environment, set by a scenario
# before start_program; they override the ones start_program gives.
PROGRAM_ENV=()
ROOT=
COVER=
COVER_PID=
# Further processes of a scenario's own (an X server of another kind), stopped
# on exit.
EXTRA_PIDS=()
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024
COUNTDOWN_DIALOG="Establecer conta atrás"

# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Keeps the screen and the logs of a failed run where ctest's caller can find them.
keep_artifacts() {
    local dir=${VORQUEL_E2E_ARTIFACTS:-}
    [ -n "$dir" ] || return 0
    mkdir -p "$dir"
    if [ -n "${DISPLAY:-}" ]; then
        "$PROBE" "$(root_window)" --save "$dir/$DESKTOP-$SCENARIO.png" >/dev/null 2>&1 || true
    fi
    mkdir -p "$WORK/kept"
    cp "$WORK"/*.log "$WORK/kept/" 2>/dev/null || true
    for f in "$WORK"/kept/*.log; do
        [ -e "$f" ] && mv "$f" "$dir/$DESKTOP-$SCENARIO-$(basename "$f")"
    done
    echo "# screen and logs kept in $dir" >&2
}

fail() {
    echo "FAIL ($SCENARIO under $DESKTOP): $*" >&2
    FAILURE_TOLD=1
    keep_artifacts
    if [ -s "$WORK/vorquel.log" ]; then
        echo "--- program output" >&2
        tail -n 40 "$WORK/vorquel.log" >&2
    fi
    exit 1
}

# stop_group PID: stops the process group that PID leads (started by setsid).
stop_group() {
    local pid=$1 _
    [ -n "$pid" ] || return 0
    kill -- -"$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 -- -"$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- -"$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local status=$?
    tell_untold_failure "$status" "$SCENARIO"
    stop_pid "$APP_PID"
    stop_pid "$OTHER_APP_PID"
    stop_pid "$COVER_PID"
    stop_desktop
    local pid
    for pid in "${EXTRA_PIDS[@]}"; do stop_pid "$pid"; done
    stop_pid "$XVFB_PID"
    if [ "$status" -eq 0 ]; then
        echo "PASS ($SCENARIO under $DESKTOP)"
    fi
    # A scenario may have locked the state folder against root's writes too.
    [ -d "$WORK/state" ] && chattr -R -i "$WORK/state" 2>/dev/null
    rm -rf "$WORK"
    exit "$status"
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM

root_window() { xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p'; }

# start_xvfb SIZE FILE: Xvfb picks a free display and writes its number to FILE
# once it accepts clients.
start_xvfb() {
    # Emptied first: the server is started in the background and the wait below
    # could otherwise read a number an earlier server left there.
    : >"$2"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$2" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_until "$START_TIMEOUT" grep -q '[0-9]' "$2" || fail "Xvfb did not start"
}

# display_in FILE: the display whose number an X server wrote to FILE.
display_in() { echo ":$(tr -dc '0-9' <"$1")"; }

# desktop_on DISPLAY: the scenario's desktop on that display.
desktop_on() {
    DISPLAY=$1
    export DISPLAY
    ROOT=$(root_window)
    start_desktop
}

start_x() {
    start_xvfb "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" "$WORK/display"
    desktop_on "$(display_in "$WORK/display")"
}

# The program runs with C number formats (a full stop lights the lower dot), no
# session bus (nothing gets autolaunched) and its own runtime folder.
start_program() {
    APP_EXIT=
    LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" \
        env "${PROGRAM_ENV[@]}" "$VORQUEL" >>"$WORK/vorquel.log" 2>&1 &
    APP_PID=$!
    local end=$(($(now_ms) + START_TIMEOUT * 1000))
    until MAIN=$(main_window); do
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended at start-up"
        [ "$(now_ms)" -lt "$end" ] || fail "the window \"Vorquel\" did not appear"
        sleep 0.05
    done
    if [ "$WM_ADOPTS_EARLY_WINDOWS" = 1 ] && ! wait_until 5 has_focus "$MAIN"; then
        note "$DESKTOP left the new window without the focus: activating it, as a click would"
        xdotool windowactivate "$MAIN" 2>/dev/null || true
    fi
    wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the main window did not take the keyboard focus"
    # A program that comes back from a run it kept stands where that run stood.
    [ "${START_CENTRED:-1}" = 1 ] || return 0
    # The program centres the window again once it knows the frame's size:
    # scenarios that move it start from that place, not from the first one.
    wait_until "$WAIT_TIMEOUT" centred_on_screen ||
        fail "the main window is not centred on the screen: client $(geometry "$MAIN"), frame $(frame_extents "$MAIN")"
}

# start_program_apart: starts a window beside the one MAIN names (which stands
# centred) and makes it MAIN.
start_program_apart() {
    START_CENTRED=0 start_program
    xdotool windowmove "$MAIN" 40 40
    wait_until "$WAIT_TIMEOUT" window_near 41 60 30 || fail "the second window did not move away: $(position)"
}

# kill_program PID: kill -9, and its end within the deadline.
kill_program() {
    kill -KILL "$1"
    wait_until "$WAIT_TIMEOUT" sh -c "! kill -0 $1" || fail "kill -9 did not end $1"
    wait "$1" 2>/dev/null || true
}

# The main window's outer box (client and the frame's extents) is centred on
# the screen, give or take a pixel of rounding.
centred_on_screen() {
    local x y w h left right top bottom
    read -r x y w h < <(geometry "$MAIN")
    IFS=', ' read -r left right top bottom < <(frame_extents "$MAIN")
    [ -n "$bottom" ] || return 1
    local dx=$((2 * (x - left) + left + w + right - SCREEN_WIDTH))
    local dy=$((2 * (y - top) + top + h + bottom - SCREEN_HEIGHT))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}

start_session() {
    start_x
    start_program
}

window_name() {
    xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# Visible windows of the program whose caption is exactly NAME (xdotool's own
# name match ignores case, and the message box is captioned "vorquel").
windows_named() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        [ "$(window_name "$w")" = "$1" ] || continue
        xwininfo -id "$w" | grep -q 'Override Redirect State: no' && printf '0x%x\n' "$w"
    done
    return 0
}

window_named() {
    local found
    found=$(windows_named "$1" | head -n 1)
    [ -n "$found" ] && echo "$found"
}

# The main window's X id; the program may create a new native window when it
# changes the frame or the stacking, so scenarios ask again after such changes.
main_window() { window_named Vorquel; }

refresh_main() {
    wait_until "$WAIT_TIMEOUT" main_window || fail "the main window vanished"
    MAIN=$(main_window)
}

# wait_window NAME: the id of the program's window captioned NAME, once visible.
wait_window() {
    wait_until "$WAIT_TIMEOUT" window_named "$1" || fail "no window \"$1\" appeared"
    window_named "$1"
}

window_gone() { [ -z "$(windows_named "$1")" ]; }

wait_window_gone() {
    wait_until "$WAIT_TIMEOUT" window_gone "$1" || fail "the window \"$1\" did not close"
}

has_focus() { [ "$(($(xdotool getwindowfocus 2>/dev/null || echo 0)))" -eq "$(($1))" ]; }

# geometry ID: "X Y WIDTH HEIGHT" of the client area, in root coordinates.
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x = $NF}
        /Absolute upper-left Y:/ {y = $NF}
        /^ *Width:/ {w = $NF}
        /^ *Height:/ {h = $NF}
        END {print x, y, w, h}'
}

client_size() { geometry "$1" | awk '{print $3 "x" $4}'; }

parent_of() { xwininfo -tree -id "$1" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p'; }

# The window manager's frame around a client, read from the window tree: the
# client's ancestor that is a child of the root, or the client itself when
# nothing frames it. KWin puts a wrapper between client and frame.
frame_of() {
    local window=$1 parent
    while parent=$(parent_of "$window") && [ -n "$parent" ] && [ "$((parent))" -ne "$((ROOT))" ] && [ "$((parent))" -ne 0 ]; do
        window=$parent
    done
    echo "$window"
}

frame_size() { client_size "$(frame_of "$1")"; }

size_is() { [ "$(client_size "$1")" = "$2" ]; }

wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }

is_above() { wm_state "$1" | grep -q _NET_WM_STATE_ABOVE; }

is_not_above() { ! is_above "$1"; }

# Real key presses through the X server's test extension, to whichever window
# has the focus.
press() { xdotool key --delay 80 "$@"; }

# read_readout [PROBE-ARGS...]: the eleven characters the main window's read-out shows.
read_readout() { "$PROBE" "$MAIN" "$@"; }

# expect_readout REGEX: waits until the read-out shows text matching REGEX as a whole.
expect_readout() {
    local shown
    shown=$(read_readout --expect "$1" --timeout "$WAIT_TIMEOUT") ||
        fail "the read-out shows \"$shown\", expected /$1/"
    note "read-out: \"$shown\""
}

# expect_screen_readout REGEX WHAT: waits until the screen, where the main
# window stands, shows a read-out matching REGEX: nothing covers it there.
expect_screen_readout() {
    local shown
    shown=$(read_readout --screen --expect "$1" --timeout "$WAIT_TIMEOUT") ||
        fail "$2: the screen shows \"$shown\" where the read-out stands, expected /$1/"
    note "$2: the screen shows \"$shown\""
}

# clock_is_now [PROBE-ARGS...]: the read-out shows the time of day, as the
# system's clock tells it, give or take two seconds.
clock_is_now() {
    local shown now h m sec
    shown=$(read_readout "$@") || return 1
    [[ $shown =~ ^([0-2][0-9]):([0-5][0-9]):([0-5][0-9])\ \ \ $ ]] || return 1
    IFS=: read -r h m sec < <(date +%H:%M:%S)
    now=$((10#$h * 3600 + 10#$m * 60 + 10#$sec))
    shown=$((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
    (((now - shown + 86400 + 2) % 86400 <= 4))
}

# expect_clock WHAT: waits until the read-out shows the time of day.
expect_clock() {
    wait_until "$WAIT_TIMEOUT" clock_is_now ||
        fail "$1: the read-out shows \"$(read_readout)\" at $(date +%T)"
    note "$1: the read-out shows the time of day"
}

# readout_place: "LEFT TOP WIDTH HEIGHT" of the read-out within the main window.
readout_place() { "$PROBE" "$MAIN" --where; }

# A point on the read-out, in root coordinates: fractions of its width and height.
# The read-out is found in a picture of the window, which a move or a repaint
# under way can spoil: a point that falls outside the window is looked for again.
readout_point() {
    wait_until "$WAIT_TIMEOUT" readout_point_inside "$1" "$2" ||
        fail "no point of the read-out inside the window: read-out at \"$(readout_place)\", client $(geometry "$MAIN")"
    echo "$READOUT_POINT"
}

# readout_point_inside FX FY: sets READOUT_POINT where it lies on the client.
readout_point_inside() {
    local fx=$1 fy=$2 wx wy ww wh lx ly lw lh
    read -r wx wy ww wh < <(geometry "$MAIN")
    read -r lx ly lw lh < <(readout_place) || return 1
    READOUT_POINT=$(awk -v wx="$wx" -v wy="$wy" -v ww="$ww" -v wh="$wh" -v lx="$lx" -v ly="$ly" -v lw="$lw" \
        -v lh="$lh" -v fx="$fx" -v fy="$fy" 'BEGIN {
            x = int(wx + lx + lw * fx); y = int(wy + ly + lh * fy)
            if (x < wx || x >= wx + ww || y < wy || y >= wy + wh) exit 1
            printf "%d %d\n", x, y
        }')
}

# The program's override-redirect windows on screen: popup menus and the like.
popups() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$w"
    done
    return 0
}

popup_count() { popups | wc -l; }

# open_context_menu X Y: right-click there and wait for a new popup window.
open_context_menu() {
    local before
    before=$(popup_count)
    xdotool mousemove "$1" "$2" click 3
    wait_until "$WAIT_TIMEOUT" popups_more_than "$before" ||
        fail "no context menu opened on a right-click at $1,$2 (the client is now at $(geometry "$MAIN"), its read-out at $(readout_place))"
}

popups_more_than() { [ "$(popup_count)" -gt "$1" ]; }

no_popups() { [ "$(popup_count)" -eq 0 ]; }

# choose ENTRY-POSITION: picks the context menu's entry by keyboard, counting
# entries without separators (1 "Cronómetro" ... 4 "Modo Compacto",
# 5 "Modo completo", 6 "Sempre Visible", 7 "Acerca de", 8 "Saír").
choose() {
    local keys=() _
    for _ in $(seq "$1"); do keys+=(Down); done
    press "${keys[@]}" Return
    wait_until "$WAIT_TIMEOUT" no_popups || fail "the context menu did not close"
}

context_command() {
    local x y
    read -r x y < <(readout_point 0.5 0.5)
    open_context_menu "$x" "$y"
    choose "$1"
}

# The complete view: a menu bar above a surface 143 pixels high whose top row
# the read-out leaves free, so the client is the read-out's top + 142 high.
complete_size_ok() {
    local top size
    top=$(readout_place | awk '{print $2}')
    size=$(client_size "$MAIN")
    [ -n "$top" ] && [ "$size" = "${1}x$((top + 142))" ]
}

expect_complete_width() {
    wait_until "$WAIT_TIMEOUT" complete_size_ok "$1" ||
        fail "the complete view is $(client_size "$MAIN") with the read-out at \"$(readout_place)\"; expected $1 wide, a 143-pixel surface under the menu bar"
}

expect_compact_size() {
    wait_until "$WAIT_TIMEOUT" size_is "$MAIN" "$1" || fail "the compact view is $(client_size "$MAIN"), expected $1"
}

frame_extents() { xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^_NET_FRAME_EXTENTS = //p'; }

# No frame: the frame window from the window tree covers just the client, and
# the window manager says so too where its word can be trusted.
frameless() {
    local extents
    [ "$(geometry "$(frame_of "$1")")" = "$(geometry "$1")" ] || return 1
    [ "$WM_EXTENTS_TRUSTED" -eq 1 ] || return 0
    extents=$(frame_extents "$1")
    [ -z "$extents" ] || [ "$extents" = "0, 0, 0, 0" ]
}

# A frame: a frame window from the window tree that reaches beyond the client.
framed() {
    local frame
    frame=$(frame_of "$1")
    [ "$((frame))" -ne "$(($1))" ] && [ "$(geometry "$frame")" != "$(geometry "$1")" ]
}

position() { geometry "$MAIN" | awk '{print $1, $2}'; }

map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: //p'; }

is_viewable() { [ "$(map_state "$1")" = IsViewable ]; }

# The X server's stacking order of the screen's top-level windows (frames,
# unframed clients and the window manager's own), bottom first, one id a line.
# The window manager's _NET_CLIENT_LIST_STACKING can lag a restack behind it.
stacking_order() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tac; }

# stacked_above UPPER LOWER: the frames of the two clients are both on screen
# and UPPER's is stacked above LOWER's.
stacked_above() {
    local order upper lower
    order=$(stacking_order)
    upper=$(grep -nx "$(frame_of "$1")" <<<"$order" | cut -d: -f1)
    lower=$(grep -nx "$(frame_of "$2")" <<<"$order" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}

active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/^[^#]*# \(0x[0-9a-f]*\).*/\1/p'; }

is_active() { [ "$(($(active_window || echo 0)))" -eq "$(($1))" ]; }

# drag_window X Y DX DY: a left drag from X,Y by DX,DY, which moves the main
# window by the window manager's own move. The window manager moves the window
# only on pointer motion, so the pointer keeps stepping by a pixel until the
# window follows: first at the start, then at the end of the drag.
drag_window() {
    local x=$1 y=$2 dx=$3 dy=$4 wx wy i
    read -r wx wy < <(position)
    xdotool mousemove "$x" "$y"
    sleep 0.1
    xdotool mousedown 1
    _follow_pointer $((x + 1)) $((y + 1)) _moved_from "$wx" "$wy" ||
        { xdotool mouseup 1; fail "a left press at $x,$y did not start moving the window"; }
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((x + dx * i / 10)) $((y + dy * i / 10))
        sleep 0.03
    done
    _follow_pointer $((x + dx)) $((y + dy)) window_near $((wx + dx)) $((wy + dy)) 3 ||
        { xdotool mouseup 1; fail "a left drag by $dx,$dy left the window at $(position), from $wx $wy"; }
    xdotool mousemove $((x + dx)) $((y + dy))
    xdotool mouseup 1
    wait_until "$WAIT_TIMEOUT" window_near $((wx + dx)) $((wy + dy)) 3 ||
        fail "after a left drag by $dx,$dy the window is at $(position), from $wx $wy"
}

_follow_pointer() {
    local x=$1 y=$2 end=$(($(now_ms) + WAIT_TIMEOUT * 1000))
    shift 2
    until "$@"; do
        [ "$(now_ms)" -lt "$end" ] || return 1
        xdotool mousemove $((x + 1)) "$y"
        sleep 0.05
        xdotool mousemove "$x" "$y"
        sleep 0.05
    done
}

# holds SECONDS COMMAND...: COMMAND keeps succeeding, looked at every 50 ms,
# until SECONDS have passed; fails at the first look it does not. What must not
# happen (a second box, a moving read-out) is watched for over a bounded time.
holds() {
    local end=$(($(now_ms) + $1 * 1000))
    shift
    while [ "$(now_ms)" -lt "$end" ]; do
        "$@" >/dev/null 2>&1 || return 1
        sleep 0.05
    done
}

# set_countdown H M S C: opens the countdown dialog with F6 (countdown mode)
# and confirms the four fields. The dialog remembers the field that had the
# focus when it last closed, so a click puts the focus in the hours first.
set_countdown() {
    local dialog dx dy
    press F6
    dialog=$(wait_window "$COUNTDOWN_DIALOG")
    wait_until "$WAIT_TIMEOUT" has_focus "$dialog" || fail "the countdown dialog did not take the focus"
    read -r dx dy _ _ < <(geometry "$dialog")
    xdotool mousemove $((dx + 60)) $((dy + 34)) click 1
    # The click leaves the text unselected; entering a field by Tab selects it,
    # so typing replaces it.
    press ctrl+a
    type_fields "$@"
}

# type_fields H M S C: from the field with the focus and its text selected, the
# four values; each field entered by Tab has its text selected, so typing
# replaces it. Enter confirms the dialog.
type_fields() {
    local keys=() field i
    for field in "$@"; do
        for ((i = 0; i < ${#field}; i++)); do keys+=("${field:i:1}"); done
        keys+=(Tab)
    done
    unset 'keys[-1]'
    press "${keys[@]}" Return
    wait_window_gone "$COUNTDOWN_DIALOG"
}

# hundredths HH:MM:SS:CC: the time in hundredths of a second.
hundredths() {
    local h m s c
    IFS=: read -r h m s c <<<"$1"
    echo $(((10#$h * 3600 + 10#$m * 60 + 10#$s) * 100 + 10#$c))
}

# readout_is READOUT: the read-out shows exactly that.
readout_is() { [ "$(read_readout)" = "$1" ]; }

# standing_still: the read-out shows the same twice, several ticks apart;
# prints it.
standing_still() {
    local before after
    before=$(read_readout) && sleep 0.3 && after=$(read_readout) && [ "$before" = "$after" ] && echo "$after"
}

# still_readout WHEN: the read-out once it stands still, waited for within
# WAIT_TIMEOUT; the scenario fails, naming WHEN, where it keeps moving.
still_readout() {
    local end=$(($(now_ms) + WAIT_TIMEOUT * 1000)) shown
    until shown=$(standing_still); do
        [ "$(now_ms)" -lt "$end" ] || fail "the read-out kept moving: $1"
    done
    echo "$shown"
}

# readout_beyond HUNDREDTHS: the read-out shows more than that.
readout_beyond() { (($(hundredths "$(read_readout)") > $1)); }

# runs_past READOUT: MAIN's stopwatch runs on past that read-out (another
# window's); sets RAN_FROM to the hundredths it showed first.
runs_past() {
    RAN_FROM=$(hundredths "$(read_readout)")
    wait_until "$WAIT_TIMEOUT" readout_beyond "$(hundredths "$1")" ||
        fail "the stopwatch does not run past \"$1\": it shows \"$(read_readout)\""
    note "the stopwatch runs: $RAN_FROM hundredths and on, past \"$1\""
}

# expect_running_from HUNDREDTHS: the stopwatch a start came back with shows at
# least that, and runs on.
expect_running_from() {
    local back
    back=$(hundredths "$(read_readout)")
    note "the start came back at $back hundredths, at $(position)"
    ((back >= $1)) || fail "the start came back at $back hundredths, below $1"
    wait_until "$WAIT_TIMEOUT" readout_beyond "$back" || fail "the stopwatch that came back does not run: \"$(read_readout)\""
}

# kill_both: kill -9 of the program and of the other one beside it, both ended.
kill_both() {
    kill_program "$OTHER_APP_PID"
    OTHER_APP_PID=
    kill_program "$APP_PID"
    APP_PID=
}

# start_session_bus: a session bus of the scenario's own at SESSION_BUS, for
# the program (through PROGRAM_ENV) and the scenario's services; stopped on
# exit, after the program.
SESSION_BUS="unix:path=$WORK/session-bus"
start_session_bus() {
    dbus-daemon --session --nofork --address="$SESSION_BUS" --print-address=3 \
        3>"$WORK/bus-address" >"$WORK/dbus.log" 2>&1 &
    EXTRA_PIDS+=("$!")
    wait_until "$START_TIMEOUT" grep -q unix: "$WORK/bus-address" || fail "the session bus did not start"
}

# open_cover WIDTH HEIGHT X Y [KEYS]: another program's plain window (xev's),
# that many pixels wide and high at X,Y; sets COVER to its id. With KEYS, the
# keys it gets are written to that file, as xev prints them.
open_cover() {
    if [ -n "${5:-}" ]; then
        xev -geometry "$1x$2+$3+$4" -name "Outra xanela" -event structure -event keyboard >"$5" 2>&1 &
    else
        xev -geometry "$1x$2+$3+$4" -name "Outra xanela" -event structure >/dev/null 2>&1 &
    fi
    COVER_PID=$!
    wait_until "$WAIT_TIMEOUT" cover_window || fail "the other window did not appear"
    COVER=$(cover_window)
    # Some window managers place new windows where they like.
    xdotool windowmove "$COVER" "$3" "$4"
    wait_until "$WAIT_TIMEOUT" cover_at "$3" "$4" || fail "the other window did not go to $3,$4: $(geometry "$COVER")"
}

cover_window() {
    local found
    found=$(xdotool search --onlyvisible --name '^Outra xanela$' 2>/dev/null | head -n 1)
    [ -n "$found" ] && printf '0x%x\n' "$found"
}

# The window manager may keep the client off X,Y by its frame's extents.
cover_at() {
    local x y
    read -r x y _ _ < <(geometry "$COVER")
    ((x >= $1 && x <= $1 + 20 && y >= $2 && y <= $2 + 60))
}

close_cover() {
    stop_pid "$COVER_PID"
    COVER_PID=
    COVER=
}

# activate_cover: a click on the other window's corner, as a user brings it to the front.
activate_cover() {
    local x y
    read -r x y _ _ < <(geometry "$COVER")
    xdotool mousemove $((x + 10)) $((y + 10)) click 1
    wait_until "$WAIT_TIMEOUT" is_active "$COVER" || fail "a click did not activate the other window; $(active_window) is active"
}
