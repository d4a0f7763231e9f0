#!/usr/bin/env bash
# Two Vorquels on one session bus: the first owns the name and obeys the
# command line; the second waits in line under a name of its own and its
# read-out does not move; once the first has gone, the second takes the name
# and the commands.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

command -v gdbus >/dev/null || fail "gdbus is missing (see scripts/install-deps.sh)"
APP_ID=org.example.vorquel.Vorquel
SECOND_PID=

finish() {
    local status=$?
    set +e
    stop_pid "$SECOND_PID"
    (exit "$status")
    cleanup
}
trap finish EXIT

vorquel() { DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" "$@" 2>>"$WORK/client.log"; }
bus_names() {
    DBUS_SESSION_BUS_ADDRESS="$WM_BUS" gdbus call --session --dest org.freedesktop.DBus \
        --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.ListNames
}
has_name() { bus_names | grep -q "'$1'"; }

PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$WM_BUS")
start_session
FIRST=$MAIN
FIRST_PID=$APP_PID
wait_until "$WAIT_TIMEOUT" has_name "$APP_ID" || fail "the first program did not take the name"

LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="$WM_BUS" \
    "$VORQUEL" >>"$WORK/second.log" 2>&1 &
SECOND_PID=$!
second_window() {
    local found
    found=$(xdotool search --all --onlyvisible --pid "$SECOND_PID" --name '^Vorquel$' 2>/dev/null | head -n 1)
    [ -n "$found" ] && printf '0x%x\n' "$found"
}
wait_until "$START_TIMEOUT" second_window || fail "the second window did not appear"
SECOND=$(second_window)
# Apart, so that neither covers the other's read-out.
xdotool windowmove "$SECOND" 100 40
wait_until "$WAIT_TIMEOUT" sh -c "xwininfo -id $SECOND | grep -q 'Absolute upper-left Y: *[4-9][0-9]$'" ||
    fail "the second window did not move away: $(geometry "$SECOND")"
wait_until "$WAIT_TIMEOUT" has_name "$APP_ID.Instance$SECOND_PID" || fail "the second program has no name of its own: $(bus_names)"

# Both in stopwatch mode, each by its own key.
for window in "$FIRST" "$SECOND"; do
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    wait_until "$WAIT_TIMEOUT" has_focus "$window" || fail "$window did not take the focus"
    press F1
done
"$PROBE" "$SECOND" --expect '00:00:00:00' --timeout "$WAIT_TIMEOUT" >/dev/null || fail "the second window is not at zero"
MAIN=$FIRST
expect_readout '00:00:00:00'

vorquel --start-stop || fail "--start-stop exited $?"
expect_readout '00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9]|00:0[1-9])'
sleep 0.5
second_shows=$("$PROBE" "$SECOND")
[ "$second_shows" = "00:00:00:00" ] || fail "the second window moved: \"$second_shows\""
[ "$(vorquel --status | cut -d' ' -f1-2)" = "cronometro running" ] || fail "--status does not read the first window"

# The first goes: the second takes the name, and the commands.
vorquel --quit || fail "--quit exited $?"
wait_until "$WAIT_TIMEOUT" sh -c "! kill -0 $FIRST_PID" || fail "the first program did not end"
wait_until "$WAIT_TIMEOUT" has_name "$APP_ID" || fail "the second program did not take the name"
vorquel --start-stop || fail "--start-stop to the second exited $?"
"$PROBE" "$SECOND" --expect '00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9]|00:0[1-9])' --timeout "$WAIT_TIMEOUT" >/dev/null ||
    fail "the second window does not run after the first went"
