#!/usr/bin/env bash
# The window manager replaced by a new one while the compact strip stands on
# top: the strip stays borderless, above other windows and where it was.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
context_command 4
refresh_main
expect_compact_size 145x34
context_command 6
refresh_main
wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "not on top: $(wm_state "$MAIN")"
wait_until "$WAIT_TIMEOUT" frameless "$MAIN" || fail "the strip has a frame"
read -r x y < <(position)
note "the strip stands at $x,$y"

old_wm=$(wm_check_window)
old_pid=$WM_PID
replacement=("${WM_COMMAND[@]}")
[[ " ${replacement[*]} " == *" --replace "* ]] || replacement+=(--replace)
env XDG_CONFIG_HOME="$WORK/desktop/config" XDG_CACHE_HOME="$WORK/desktop/cache" \
    XDG_DATA_HOME="$WORK/desktop/data" XDG_STATE_HOME="$WORK/desktop/state" DBUS_SESSION_BUS_ADDRESS="$WM_BUS" \
    setsid "${replacement[@]}" >>"$WORK/$DESKTOP.log" 2>&1 &
WM_PID=$!
new_wm_named() { [ -n "$(wm_name)" ] && [ "$(wm_check_window)" != "$old_wm" ]; }
wait_until "$START_TIMEOUT" new_wm_named || fail "the new $DESKTOP did not take over"
wait_until "$WAIT_TIMEOUT" sh -c "! kill -0 $old_pid" || note "the old $DESKTOP is still running"
stop_group "$old_pid"
note "replaced by $(wm_name)"

refresh_main
wait_until "$WAIT_TIMEOUT" frameless "$MAIN" || fail "the strip gained a frame under the new window manager"
wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "the strip left the top layer: $(wm_state "$MAIN")"
wait_until "$WAIT_TIMEOUT" window_near "$x" "$y" 2 || fail "the strip moved from $x,$y to $(position)"
expect_compact_size 145x34

read -r fx fy fw fh < <(geometry "$(frame_of "$MAIN")")
open_cover $((fw + 300)) $((fh + 300)) $((fx - 150)) $((fy - 150))
activate_cover
wait_until "$WAIT_TIMEOUT" stacked_above "$MAIN" "$COVER" ||
    fail "another window activated over the strip went above it: $(stacking_order | tr '\n' ' ')"
expect_screen_readout '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]   ' "on top under the new window manager"
close_cover
check_program_log
