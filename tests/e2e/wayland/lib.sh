# shellcheck shell=bash
# Shared by the Wayland scenarios; sourced, never run on its own.
#
#   source lib.sh PROGRAM PROBE POINTER
#
# Gives each scenario its own headless sway (wlroots' headless backend, pixman
# renderer, no GPU and no input devices), one virtual keyboard kept alive for the
# whole run (a keyboard made later reaches Qt too late for the first key), and the
# program as a native Wayland client; tears all of them down on exit. sway refuses
# to run as root, so under root it runs as the unprivileged user nobody in a
# folder of its own. Scenarios about the platform picked on a Wayland session
# start a headless mutter with Xwayland instead. Every wait is a poll with a
# deadline. Exit status 77 (a skip for ctest) means a tool the scenario needs is
# not installed.

set -euo pipefail

VORQUEL=${1:?usage: scenario.sh PROGRAM PROBE POINTER}
PROBE=${2:?usage: scenario.sh PROGRAM PROBE POINTER}
POINTER=${3:?usage: scenario.sh PROGRAM PROBE POINTER}
SCENARIO=wayland_$(basename "$0" .sh)

# require TOOL...: ends the scenario as skipped where a tool is not installed.
require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP ($SCENARIO): $tool is not installed"; exit 77; }
    done
}

START_TIMEOUT=${VORQUEL_E2E_START_TIMEOUT:-60}
WAIT_TIMEOUT=${VORQUEL_E2E_WAIT_TIMEOUT:-20}
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vorquel-wayland.XXXXXX")
chmod 755 "$WORK"
mkdir -m 700 "$WORK/runtime" "$WORK/sway"
export XDG_RUNTIME_DIR="$WORK/runtime"
# The program's running state stays in the scenario's own folder, never the
# user's or another scenario's.
export XDG_STATE_HOME="$WORK/state"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM
# shellcheck source=../common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"

SWAY_PID=
KEYBOARD_PID=
MUTTER_PID=
BUS_PID=
APP_PID=
APP_EXIT=

keep_artifacts() {
    local dir=${VORQUEL_E2E_ARTIFACTS:-}
    [ -n "$dir" ] || return 0
    mkdir -p "$dir"
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then grim "$dir/$SCENARIO.png" 2>/dev/null || true; fi
    local f
    for f in "$WORK"/*.log; do
        [ -e "$f" ] && cp "$f" "$dir/$SCENARIO-$(basename "$f")"
    done
    echo "# screen and logs kept in $dir" >&2
}

fail() {
    echo "FAIL ($SCENARIO): $*" >&2
    FAILURE_TOLD=1
    keep_artifacts
    if [ -s "$WORK/vorquel.log" ]; then
        echo "--- program output" >&2
        tail -n 40 "$WORK/vorquel.log" >&2
    fi
    exit 1
}

cleanup() {
    local status=$?
    tell_untold_failure "$status" "$SCENARIO"
    stop_pid "$APP_PID"
    stop_pid "$KEYBOARD_PID"
    stop_pid "$SWAY_PID"
    stop_pid "$MUTTER_PID"
    stop_pid "$BUS_PID"
    [ "$status" -eq 0 ] && echo "PASS ($SCENARIO)"
    rm -rf "$WORK"
    exit "$status"
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM

# The command prefix that runs a command as a user sway accepts.
compositor_user() {
    if [ "$(id -u)" -eq 0 ]; then
        echo setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups
    fi
}

# sway tiles every window that can be resized, the complete view among them (it
# can be maximised); the program's windows float here as on a stacking desktop,
# as a sway user's rule for a desktop timer would have them.
# SWAY_XWAYLAND=force starts sway's Xwayland with it, for scenarios about X clients.
start_sway() {
    require sway swaymsg wtype grim jq setpriv
    cat >"$WORK/sway/config" <<CONFIG
output HEADLESS-1 resolution ${SCREEN_WIDTH}x${SCREEN_HEIGHT} position 0 0
xwayland ${SWAY_XWAYLAND:-disable}
for_window [app_id="vorquel"] floating enable
CONFIG
    [ "$(id -u)" -eq 0 ] && chown -R nobody "$WORK/sway"
    local prefix
    read -r -a prefix <<<"$(compositor_user)"
    # exec: the process whose id is kept is sway's own, so that it can be stopped.
    (cd "$WORK/sway" && exec "${prefix[@]}" env -i PATH="$PATH" HOME="$WORK/sway" XDG_RUNTIME_DIR="$WORK/sway" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$WORK/sway/config" >"$WORK/sway.log" 2>&1) &
    SWAY_PID=$!
    wait_until "$START_TIMEOUT" sh -c "ls '$WORK'/sway/sway-ipc.*.sock && test -S '$WORK/sway/wayland-1'" ||
        fail "sway did not start: $(tail -n 5 "$WORK/sway.log")"
    export WAYLAND_DISPLAY="$WORK/sway/wayland-1"
    SWAYSOCK=$(ls "$WORK"/sway/sway-ipc.*.sock)
    export SWAYSOCK
    wait_until "$START_TIMEOUT" swaymsg -t get_outputs || fail "sway does not answer"
    wtype -s 86400000 >"$WORK/wtype.log" 2>&1 &
    KEYBOARD_PID=$!
    wait_until "$WAIT_TIMEOUT" seat_has_keyboard || fail "the virtual keyboard did not reach the seat"
}

seat_has_keyboard() { swaymsg -t get_inputs | grep -q '"type": "keyboard"'; }

# launch_program [VARIABLE=VALUE...]: the program with C number formats, no
# session bus and its own runtime folder, in the environment given, with the
# command-line arguments in APP_ARGS.
APP_ARGS=()
launch_program() {
    APP_EXIT=
    env LC_ALL=C.UTF-8 LANG=C.UTF-8 DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" "$@" \
        "$VORQUEL" "${APP_ARGS[@]}" >>"$WORK/vorquel.log" 2>&1 &
    APP_PID=$!
}

# start_program [VARIABLE=VALUE...]: the program as a native Wayland client under
# sway; waits for its window to map and take the keyboard focus.
start_program() {
    launch_program QT_QPA_PLATFORM=wayland "$@"
    wait_window_mapped
    wait_until "$WAIT_TIMEOUT" window_focused || fail "the window did not take the keyboard focus"
}

# Waits for the launched program's window to map, while the program lives.
wait_window_mapped() {
    local end=$(($(now_ms) + START_TIMEOUT * 1000))
    until window_shown; do
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended at start-up"
        [ "$(now_ms)" -lt "$end" ] || fail "the window \"Vorquel\" did not appear"
        sleep 0.05
    done
}

start_session() {
    start_sway
    start_program "$@"
}

# start_x_program: the program as it starts by default on this Wayland session, an
# X client of sway's Xwayland (SWAY_XWAYLAND=force), run as sway's own user: that
# Xwayland lets in no other. Waits for its window to map and take the focus.
start_x_program() {
    require Xwayland
    rm -f "$WORK/sway/display"
    swaymsg exec "echo \$DISPLAY >'$WORK/sway/display'" >/dev/null || fail "sway did not run a command"
    wait_until "$WAIT_TIMEOUT" grep -q '^:[0-9]' "$WORK/sway/display" || fail "sway names no X display"
    local prefix
    read -r -a prefix <<<"$(compositor_user)"
    launch_program XDG_SESSION_TYPE=wayland DISPLAY="$(cat "$WORK/sway/display")" \
        XDG_RUNTIME_DIR="$WORK/sway" HOME="$WORK/sway" "${prefix[@]}"
    wait_window_mapped
    [ "$(swaymsg -r -t get_tree | jq -r --argjson pid "$APP_PID" \
        '[recurse(.nodes[]?, .floating_nodes[]?) | select(.pid == $pid)][0].shell')" = xwayland ] ||
        fail "the program's window is not an X client's"
    wait_until "$WAIT_TIMEOUT" window_focused || fail "the window did not take the keyboard focus"
}

# window: "X Y WIDTH HEIGHT BORDER FOCUSED TITLE-HEIGHT" of the program's window in
# sway's tree: the surface in layout coordinates, sway's border style ("normal" has a
# title bar, "csd" leaves decorations to the client), whether it has the focus,
# and the height of sway's title bar.
window() {
    swaymsg -r -t get_tree | jq -er --argjson pid "$APP_PID" '
        [recurse(.nodes[]?, .floating_nodes[]?) | select(.pid == $pid and .window_rect.width > 0)][0] // empty
        | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"
          + " \(.border) \(.focused) \(.deco_rect.height)"'
}

window_shown() { window >/dev/null; }
window_focused() { [ "$(window | cut -d' ' -f6)" = true ]; }
surface_size() { window | awk '{print $3 "x" $4}'; }
position() { window | awk '{print $1, $2}'; }
border() { window | cut -d' ' -f5; }

# Real key presses through the seat's virtual keyboard, to the focused window.
press() {
    local key
    for key in "$@"; do
        wtype -k "$key" || fail "wtype could not press $key"
        sleep 0.08
    done
}

# pointer STEP...: the virtual pointer's steps (move X Y, press [right], release
# [right], wait MS), on one device.
pointer() { "$POINTER" "$SCREEN_WIDTH" "$SCREEN_HEIGHT" "$@"; }

# snapshot FILE: the program's surface as the screen shows it.
snapshot() {
    local x y w h
    read -r x y w h _ < <(window) || return 1
    grim -g "$x,$y ${w}x$h" "$1"
}

read_readout() {
    snapshot "$WORK/readout.png" && QT_QPA_PLATFORM=offscreen "$PROBE" "$WORK/readout.png"
}

readout_matches() { [[ "$(read_readout 2>/dev/null)" =~ ^$1$ ]]; }

expect_readout() {
    wait_until "$WAIT_TIMEOUT" readout_matches "$1" ||
        fail "the read-out shows \"$(read_readout 2>&1)\", expected /$1/"
    note "read-out: \"$(read_readout)\""
}

readout_place() { snapshot "$WORK/place.png" && QT_QPA_PLATFORM=offscreen "$PROBE" "$WORK/place.png" --where; }

# readout_point FX FY: a point on the read-out in layout coordinates.
readout_point() {
    local wx wy lx ly lw lh
    read -r wx wy _ < <(window)
    read -r lx ly lw lh < <(readout_place) || fail "the read-out cannot be located"
    awk -v wx="$wx" -v wy="$wy" -v lx="$lx" -v ly="$ly" -v lw="$lw" -v lh="$lh" \
        -v fx="$1" -v fy="$2" 'BEGIN {printf "%d %d\n", wx + lx + lw * fx, wy + ly + lh * fy}'
}

# The complete view: sway's one title bar over a surface that is the client area
# alone (a menu bar over the 143-pixel read-out surface); a title bar Qt draws
# itself would make the surface larger than that and the border "csd".
complete_view_ok() {
    local top
    top=$(readout_place | awk '{print $2}')
    [ -n "$top" ] && [ "$(surface_size)" = "${1}x$((top + 142))" ] && [ "$(border)" = normal ]
}

expect_complete_view() {
    wait_until "$WAIT_TIMEOUT" complete_view_ok "$1" ||
        fail "the complete view is $(surface_size) with border \"$(border)\" and the read-out at \"$(readout_place)\"; expected $1 wide under one title bar"
}

# The compact strip: the bare surface, nothing drawn around it by sway or by Qt.
compact_view_ok() { [ "$(surface_size)" = "$1" ] && [ "$(border)" = csd ] && [ "$(window | cut -d' ' -f7)" = 0 ]; }

expect_compact_view() {
    wait_until "$WAIT_TIMEOUT" compact_view_ok "$1" ||
        fail "the compact view is $(surface_size) with border \"$(border)\"; expected $1 undecorated"
}

# region_digest X Y: a digest of what the screen shows in a strip below X,Y, where
# a context menu opened at X,Y covers the desktop or still parts of the window.
region_digest() { grim -g "$(($1 + 10)),$(($2 + 90)) 80x10" - | md5sum; }

region_changed() { [ "$(region_digest "$1" "$2")" != "$3" ]; }

# context_command N: right-click the read-out, wait for the menu to show, then
# pick its Nth entry by keyboard (1 "Cronómetro" ... 4 "Modo Compacto",
# 5 "Modo completo", 8 "Saír").
context_command() {
    local x y before keys=() _
    read -r x y < <(readout_point 0.5 0.5)
    before=$(region_digest "$x" "$y")
    # One device for the move and the click: a press from a new device is lost.
    pointer move "$x" "$y" wait 50 press right release right || fail "the virtual pointer failed"
    wait_until "$WAIT_TIMEOUT" region_changed "$x" "$y" "$before" || fail "no context menu opened at $x,$y"
    for _ in $(seq "$1"); do keys+=(Down); done
    press "${keys[@]}" Return
}

# drag_window X Y DX DY: a left drag from X,Y by DX,DY through the compositor,
# which moves the window itself. Its move starts when the program asks for it,
# from wherever the pointer then is, and follows pointer motion only: so the
# pointer keeps stepping by a pixel until the window follows, first at the start,
# then at the end of the drag. One pointer device carries the whole drag.
drag_window() {
    local x=$1 y=$2 dx=$3 dy=$4 wx wy i
    read -r wx wy < <(position)
    coproc DRAG { "$POINTER" "$SCREEN_WIDTH" "$SCREEN_HEIGHT" -; }
    drag_step move "$x" "$y"
    # A press the program gets before it knows the pointer is over it starts
    # nothing: the press is tried again, up to three times.
    for i in 1 2 3; do
        sleep 0.1
        drag_step press
        NUDGE_SECONDS=$((WAIT_TIMEOUT / 3)) _nudge_until $((x + 1)) $((y + 1)) _moved_from "$wx" "$wy" && break
        drag_step release
        [ "$i" -lt 3 ] || fail "a left press at $x,$y did not start moving the window"
    done
    for i in 1 2 3 4 5 6 7 8 9 10; do
        drag_step move $((x + dx * i / 10)) $((y + dy * i / 10))
    done
    _nudge_until $((x + dx)) $((y + dy)) window_near $((wx + dx)) $((wy + dy)) 3 ||
        { drag_step release; fail "a left drag by $dx,$dy left the window at $(position), from $wx $wy"; }
    drag_step move $((x + dx)) $((y + dy))
    drag_step release
    local input=${DRAG[1]}
    exec {input}>&-
    wait "$DRAG_PID" || fail "the virtual pointer failed"
    wait_until "$WAIT_TIMEOUT" window_near $((wx + dx)) $((wy + dy)) 3 ||
        fail "after a left drag by $dx,$dy the window is at $(position), from $wx $wy"
}

# drag_step STEP: one step of the drag's pointer, once the compositor has it.
drag_step() {
    local answer=
    echo "$*" >&"${DRAG[1]}"
    read -r -t "$WAIT_TIMEOUT" answer <&"${DRAG[0]}" || true
    [ "$answer" = ok ] || fail "the virtual pointer did not take \"$*\""
}

_nudge_until() {
    local x=$1 y=$2 end=$(($(now_ms) + ${NUDGE_SECONDS:-$WAIT_TIMEOUT} * 1000))
    shift 2
    until "$@"; do
        [ "$(now_ms)" -lt "$end" ] || return 1
        drag_step move $((x + 1)) "$y"
        sleep 0.05
        drag_step move "$x" "$y"
        sleep 0.05
    done
}

# start_mutter: GNOME's compositor, headless, on a session bus of its own, with
# Xwayland serving X clients on the display it names in its log. Leaves
# WAYLAND_DISPLAY, DISPLAY and XAUTHORITY set for the session's clients.
start_mutter() {
    require mutter Xwayland dbus-daemon xdotool
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$WORK/bus" >"$WORK/bus.log" 2>&1 &
    BUS_PID=$!
    wait_until "$START_TIMEOUT" test -S "$WORK/bus" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus" mutter --wayland --headless --sm-disable \
        --virtual-monitor "${SCREEN_WIDTH}x$SCREEN_HEIGHT" --wayland-display vorquel-e2e >"$WORK/mutter.log" 2>&1 &
    MUTTER_PID=$!
    wait_until "$START_TIMEOUT" grep -q 'Using public X11 display' "$WORK/mutter.log" ||
        fail "mutter did not start Xwayland: $(tail -n 5 "$WORK/mutter.log")"
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK/mutter.log" | head -n 1)
    XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
    export DISPLAY XAUTHORITY WAYLAND_DISPLAY=vorquel-e2e
    [ -n "$XAUTHORITY" ] || fail "mutter left no Xwayland authority file"
    wait_until "$START_TIMEOUT" xdotool getmouselocation || fail "Xwayland on $DISPLAY does not answer"
}

# uses_platform NAME: the running program loaded Qt's platform plugin NAME.
uses_platform() { grep -q "/platforms/libq$1" "/proc/$APP_PID/maps"; }

# The program's X windows captioned exactly "Vorquel".
x_window() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w")" = Vorquel ] && return 0
    done
    return 1
}

# window_titled TITLE: the program has a mapped window captioned TITLE.
window_titled() {
    swaymsg -r -t get_tree | jq -e --argjson pid "$APP_PID" --arg title "$1" '
        [recurse(.nodes[]?, .floating_nodes[]?) | select(.pid == $pid and .name == $title and .visible)]
        | length > 0' >/dev/null
}

no_window_titled() { ! window_titled "$1"; }

# expect_sempre_visible_disabled: the context menu's keyboard walk skips the
# disabled "Sempre Visible", so its sixth step opens the About box, which Return
# closes.
expect_sempre_visible_disabled() {
    context_command 6
    wait_until "$WAIT_TIMEOUT" window_titled "Acerca de Vorquel" ||
        fail "the sixth entry of the context menu is not \"Acerca de\": \"Sempre Visible\" is not disabled"
    press Return
    wait_until "$WAIT_TIMEOUT" no_window_titled "Acerca de Vorquel" || fail "Return did not close the About box"
}
