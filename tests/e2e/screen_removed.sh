#!/usr/bin/env bash
# A screen taken away under the window: the desktop shrinks from 2560 to 1280
# pixels wide (Xephyr, nested in an Xvfb, changes its screen size through
# RandR as a monitor's removal does) while the compact strip stands on its
# right half. The strip comes back wholly onto what is left. Then the same
# with the program gone: killed on the wide screen and started again on the
# narrow one, it comes back onto the screen that exists.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

command -v Xephyr >/dev/null || { echo "SKIP: Xephyr is not installed"; exit 77; }
command -v xrandr >/dev/null || { echo "SKIP: xrandr is not installed"; exit 77; }

SCREEN_WIDTH=2560
SCREEN_HEIGHT=1024
NARROW_WIDTH=1280
NARROW_HEIGHT=960

# The host display for Xephyr's window, then Xephyr as the program's display.
start_nested_x() {
    start_xvfb 3000x1200x24 "$WORK/host-display"
    DISPLAY=$(display_in "$WORK/host-display") Xephyr -displayfd 3 -screen "${SCREEN_WIDTH}x${SCREEN_HEIGHT}" \
        -resizeable -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xephyr.log" 2>&1 &
    EXTRA_PIDS+=($!)
    wait_until "$START_TIMEOUT" grep -q '[0-9]' "$WORK/display" || fail "Xephyr did not start"
    desktop_on "$(display_in "$WORK/display")"
}

# The strip wholly within the narrow screen.
on_narrow_screen() {
    local x y w h
    read -r x y w h < <(geometry "$(frame_of "$MAIN")")
    ((x >= 0 && y >= 0 && x + w <= NARROW_WIDTH && y + h <= NARROW_HEIGHT))
}

narrow() { xrandr -s "${NARROW_WIDTH}x${NARROW_HEIGHT}" 2>/dev/null; }
wide() { xrandr -s "${SCREEN_WIDTH}x${SCREEN_HEIGHT}" 2>/dev/null || true; }
root_width_is() { [ "$(xwininfo -root | awk '/^ *Width:/ {print $NF}')" = "$1" ]; }

start_nested_x
start_program
context_command 4
refresh_main
expect_compact_size 145x34
xdotool windowmove "$MAIN" 2000 600
wait_until "$WAIT_TIMEOUT" window_near 2000 600 2 || fail "the strip did not go to 2000,600: $(position)"

narrow
wait_until "$WAIT_TIMEOUT" root_width_is "$NARROW_WIDTH" || fail "the screen did not shrink"
wait_until "$WAIT_TIMEOUT" on_narrow_screen || fail "the strip stands at $(position), off the remaining screen"
note "with the right half gone the strip stands at $(position)"
wait_until "$WAIT_TIMEOUT" frameless "$MAIN" || fail "the strip gained a frame"

# Gone while on the wide screen, back on the narrow one.
wide
wait_until "$WAIT_TIMEOUT" root_width_is "$SCREEN_WIDTH" || fail "the screen did not grow again"
xdotool windowmove "$MAIN" 2200 900
wait_until "$WAIT_TIMEOUT" window_near 2200 900 2 || fail "the strip did not go to 2200,900: $(position)"
kept_at_place() { grep -qx 'place 2200 900' "$STATE_RECORD"; }
wait_until "$WAIT_TIMEOUT" kept_at_place || fail "the place is not kept: $(grep place "$STATE_RECORD")"
kill -KILL "$APP_PID"
wait_exit "$WAIT_TIMEOUT" || fail "kill -9 did not end the program"
narrow
wait_until "$WAIT_TIMEOUT" root_width_is "$NARROW_WIDTH" || fail "the screen did not shrink"

APP_EXIT=
LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" \
    "$VORQUEL" >>"$WORK/vorquel.log" 2>&1 &
APP_PID=$!
wait_until "$START_TIMEOUT" main_window || fail "the window \"Vorquel\" did not appear"
MAIN=$(main_window)
expect_compact_size 145x34
wait_until "$WAIT_TIMEOUT" on_narrow_screen || fail "the strip came back at $(position), off the screen"
note "started again on the narrow screen at $(position)"
check_program_log
