#!/usr/bin/env bash
# The end of a countdown reaches a user who is not looking: with the window
# minimised the end makes the window ask for attention (_NET_WM_STATE_DEMANDS_ATTENTION
# or the urgency bit of WM_HINTS), and a notification service
# of ours on a private session bus gets exactly one "Conta atrás finalizada"
# under the program's name per end, the message box coming as before.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

SERVICE="$(dirname "$0")/notification_service.py"
for needed in /usr/bin/python3 dbus-daemon; do
    command -v "$needed" >/dev/null || fail "$needed is missing (see scripts/install-deps.sh)"
done
/usr/bin/python3 -c 'import dbus' 2>/dev/null || fail "python3-dbus is missing (see scripts/install-deps.sh)"
DIALOG="Establecer conta atrás"

NOTIFICATIONS=$WORK/notifications.jsonl

start_session_bus
: >"$NOTIFICATIONS"
DBUS_SESSION_BUS_ADDRESS=$SESSION_BUS /usr/bin/python3 "$SERVICE" "$NOTIFICATIONS" \
    >"$WORK/service.out" 2>"$WORK/service.log" &
EXTRA_PIDS+=("$!")
wait_until "$START_TIMEOUT" grep -qx ready "$WORK/service.out" || fail "the notification service did not start"

PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS")
start_session

notification_count() { wc -l <"$NOTIFICATIONS"; }
notifications_are() { [ "$(notification_count)" -eq "$1" ]; }

# expect_notifications N: N in all, each the end's, and no more coming after a while.
expect_notifications() {
    wait_until "$WAIT_TIMEOUT" notifications_are "$1" ||
        fail "$(notification_count) notifications, expected $1: $(cat "$NOTIFICATIONS")"
    sleep 1
    notifications_are "$1" || fail "more notifications than ends: $(cat "$NOTIFICATIONS")"
    local wrong
    local expected='{"app_name": "Vorquel", "summary": "Conta atrás finalizada", "body": "", "urgency": 2, '
    expected+="\"desktop_entry\": \"${VORQUEL_APP_ID:?}\"}"
    wrong=$(grep -vFx "$expected" "$NOTIFICATIONS" || true)
    [ -z "$wrong" ] || fail "unexpected notification: $wrong"
    note "$1 notification(s): $(tail -n 1 "$NOTIFICATIONS")"
}

urgent() {
    xprop -id "$MAIN" WM_HINTS 2>/dev/null | grep -qi urgen ||
        wm_state "$MAIN" | grep -q _NET_WM_STATE_DEMANDS_ATTENTION
}

# set_countdown FIELD-KEYS...: the dialog opened with F6 and confirmed.
set_countdown() {
    press F6
    local dialog
    dialog=$(wait_window "$DIALOG")
    wait_until "$WAIT_TIMEOUT" has_focus "$dialog" || fail "the dialog did not take the keyboard focus"
    press "$@" Return
    wait_window_gone "$DIALOG"
}

press F2
expect_readout '00:00:00:00'
set_countdown 0 Tab 0 Tab 2 Tab 0
expect_readout '00:00:02\.00'
urgent && fail "the window asks for attention before any end"

# The user looks away: the window is minimised while the countdown runs.
press F5
xdotool windowminimize "$MAIN"
wait_until "$WAIT_TIMEOUT" sh -c "! xwininfo -id $MAIN | grep -q IsViewable" || fail "the window was not minimised"
expect_notifications 1
wait_until "$WAIT_TIMEOUT" urgent || fail "the window does not ask for attention: $(xprop -id "$MAIN" WM_HINTS)"
note "the window asks for attention: $(xprop -id "$MAIN" WM_HINTS | grep -i urgen || wm_state "$MAIN")"

# The end message came as before, with the window still an icon, where it
# waits without the keyboard until the user turns to it (the task bar's entry,
# as windowactivate asks); closed, the window comes back from its icon.
box=$(wait_window vorquel)
turn_to_box() {
    xdotool windowactivate "$box" 2>/dev/null || true
    wait_until 1 has_focus "$box"
}
wait_until "$WAIT_TIMEOUT" turn_to_box || fail "the end message did not take the keyboard focus"
press Return
wait_window_gone vorquel
xdotool windowmap "$MAIN"
wait_until "$WAIT_TIMEOUT" is_viewable "$MAIN" || fail "the window did not come back from its icon"
xdotool windowactivate "$MAIN" 2>/dev/null || true
wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the main window did not take the keyboard focus back"
expect_readout '00:00:00:00'

# A second end, the window in view: one more notification, one in all per end.
set_countdown
expect_readout '00:00:02\.00'
press F5
wait_window vorquel >/dev/null
expect_notifications 2
press Return
wait_window_gone vorquel
check_program_log
