#!/usr/bin/env bash
# A countdown whose end passed while the program was gone (kill -9): started
# again, the program announces the end once, as it would have ("Conta atrás
# finalizada", one box), and shows zero.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

DIALOG="Establecer conta atrás"

start_session
press F2 F6
dialog=$(wait_window "$DIALOG")
wait_until "$WAIT_TIMEOUT" has_focus "$dialog" || fail "the dialog did not take the keyboard focus"
press 0 Tab 0 Tab 2 Tab 0 Return
wait_window_gone "$DIALOG"
press F5
expect_readout '00:00:0[01]:[0-9]{2}'
# The record is written behind the window: a kill in the instant after the
# start could come before it.
wait_until "$WAIT_TIMEOUT" grep -qx 'running 1' "$STATE_RECORD" || fail "the start is not kept: $(cat "$STATE_RECORD")"
kill -KILL "$APP_PID"
wait_exit "$WAIT_TIMEOUT" || fail "kill -9 did not end the program"
grep -qx 'mode 1' "$STATE_RECORD" && grep -qx 'running 1' "$STATE_RECORD" ||
    fail "the record does not keep the running countdown: $(cat "$STATE_RECORD")"
sleep 3  # past the countdown's end

# The end box comes at once and takes the focus: the program is started
# without waiting for its main window to take it.
LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" \
    "$VORQUEL" >>"$WORK/vorquel.log" 2>&1 &
APP_PID=$!
wait_until "$START_TIMEOUT" main_window || fail "the window \"Vorquel\" did not appear"
MAIN=$(main_window)
box=$(wait_window vorquel)
[ "$(windows_named vorquel | wc -l)" -eq 1 ] || fail "more than one end box: $(windows_named vorquel | tr '\n' ' ')"
wait_until "$WAIT_TIMEOUT" has_focus "$box" || xdotool windowactivate "$box" 2>/dev/null || true
press Return
wait_window_gone vorquel
# Announced once: no second box comes.
sleep 1
[ -z "$(windows_named vorquel)" ] || fail "the end was announced a second time"
expect_readout '00:00:00:00'
grep -qx 'running 0' "$STATE_RECORD" || fail "the announced end is not kept: $(cat "$STATE_RECORD")"
check_program_log
