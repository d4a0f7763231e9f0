#!/usr/bin/env bash
# The launcher entry that KDE Plasma's task manager and the docks read, watched
# on a private session bus with dbus-monitor: cleared at the program's start;
# through a countdown that runs, stops, runs again and ends, the progress
# grows, stays where it stopped, grows on from there, is full and urgent while
# the end's box waits and is cleared once it is closed; never more than one
# update a quarter of a second. Cleared again at F10 and at SIGTERM, and at the
# next start after a kill -9 left it shown.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

for needed in dbus-daemon dbus-monitor awk; do
    command -v "$needed" >/dev/null || fail "$needed is missing (see scripts/install-deps.sh)"
done
ENTRY="application://${VORQUEL_APP_ID:?}.desktop"
MONITOR=$WORK/monitor.out
UPDATES=$WORK/updates.log

start_session_bus
dbus-monitor --address "$SESSION_BUS" "type='signal',interface='com.canonical.Unity.LauncherEntry'" \
    >"$MONITOR" 2>"$WORK/monitor.log" &
EXTRA_PIDS+=("$!")
wait_until "$START_TIMEOUT" dbus-send --bus="$SESSION_BUS" --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.ListNames || fail "the session bus does not answer"
PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS")

# The updates so far, one line each, in $UPDATES (kept with the logs).
read_updates() { awk -f "$(dirname "$0")/launcher_entry.awk" "$MONITOR" >"$UPDATES"; }
update_count() {
    read_updates
    wc -l <"$UPDATES"
}
last_update() {
    read_updates
    tail -n 1 "$UPDATES"
}
# value KEY [LINE]: a property of an update (the last one by default).
value() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"${2:-$(last_update)}"; }
# cleared [LINE]: the update hides the progress and asks for nothing.
cleared() {
    local line=${1:-$(last_update)}
    [ -n "$line" ] && [ "$(value progress-visible "$line")" = false ] && [ "$(value urgent "$line")" = false ]
}
shows_progress() {
    [ "$(value progress-visible)" = true ] && [ "$(value urgent)" = false ]
}
# progress_at_least FRACTION: the last update shows that much progress or more.
progress_at_least() { shows_progress && awk -v p="$(value progress)" -v min="$1" 'BEGIN {exit !(p >= min)}'; }
more_updates_than() { [ "$(update_count)" -gt "$1" ]; }
updates_stay() { [ "$(update_count)" -eq "$1" ]; }

# All updates name the program's own entry, carry the three properties, and
# come a quarter of a second apart (by the monitor's times, which a busy
# machine may bring closer: never as close as the read-out's ticks).
check_updates() {
    local wrong
    read_updates
    wrong=$(grep -v "^[0-9.]* $ENTRY progress=[0-9.e+-]* progress-visible=\(true\|false\) urgent=\(true\|false\)$" \
        "$UPDATES" || true)
    [ -z "$wrong" ] || fail "unexpected updates: $wrong"
    awk '{ if (NR > 1 && $1 - last < 0.15) { print "updates " last " and " $1 " too close"; bad = 1 } last = $1 }
         END { exit bad }' "$UPDATES" || fail "updates came too often: $(cat "$UPDATES")"
}

start_session
wait_until "$WAIT_TIMEOUT" more_updates_than 0 || fail "the program did not clear its entry at the start"
cleared || fail "the first update does not clear the entry: $(last_update)"
note "cleared at the start: $(last_update)"

press F2
set_countdown 0 0 8 0
expect_readout '00:00:08\.00'
holds 1 updates_stay 1 || fail "setting a countdown showed a progress: $(last_update)"

# Runs: the progress grows.
press F5
wait_until "$WAIT_TIMEOUT" progress_at_least 0.25 || fail "no growing progress while it runs: $(cat "$UPDATES")"
grown=$(value progress)
note "running: $(last_update)"

# Stops part-way: the progress stays where it stopped.
press F5
settles() {
    local count
    count=$(update_count)
    holds 1 updates_stay "$count"
}
wait_until "$WAIT_TIMEOUT" settles || fail "the progress kept moving while stopped: $(tail -n 3 "$UPDATES")"
stopped=$(update_count)
shows_progress || fail "the progress is not shown while stopped: $(last_update)"
paused=$(value progress)
awk -v p="$paused" -v g="$grown" 'BEGIN {exit !(p >= g && p < 1)}' ||
    fail "stopped at $paused after growing to $grown"
note "stopped part-way: $(last_update)"

# Runs again: grows on from there, then ends: full and urgent while the box waits.
press F5
wait_until "$WAIT_TIMEOUT" more_updates_than "$stopped" || fail "nothing told when it ran again"
box=$(wait_window vorquel)
urgent() { [ "$(value urgent)" = true ]; }
wait_until "$WAIT_TIMEOUT" urgent ||
    fail "the entry is not urgent while the box waits: $(last_update)"
if [ "$(value progress)" != 1 ] || [ "$(value progress-visible)" != true ]; then
    fail "the entry is not full while the box waits: $(last_update)"
fi
note "ended, the box waiting: $(last_update)"
awk -v p="$paused" '{ split($3, a, "="); if (a[2] + 0 < p) bad = 1 }
    END { exit bad }' < <(tail -n +"$((stopped + 1))" "$UPDATES") ||
    fail "the progress went back after running again: $(cat "$UPDATES")"
wait_until "$WAIT_TIMEOUT" has_focus "$box" || fail "the end's box did not take the keyboard"
press Return
wait_window_gone vorquel
wait_until "$WAIT_TIMEOUT" cleared || fail "the entry was not cleared once the box closed: $(last_update)"
note "cleared once the box closed"
check_updates

# run_countdown WHAT: a countdown of a minute set and started.
run_countdown() {
    press F2
    set_countdown 0 1 0 0
    press F5
    wait_until "$WAIT_TIMEOUT" shows_progress || fail "$1: no progress shown"
}

# run_and_end WHAT COMMAND...: a countdown runs, then COMMAND ends the program
# with the progress shown; the entry is cleared.
run_and_end() {
    local what=$1
    shift
    run_countdown "$what"
    local shown
    shown=$(update_count)
    "$@"
    wait_exit "$WAIT_TIMEOUT" || fail "$what did not end the program"
    wait_until "$WAIT_TIMEOUT" more_updates_than "$shown" || fail "$what left the progress shown: $(last_update)"
    cleared || fail "$what left the progress shown: $(last_update)"
    note "$what cleared the entry"
}

run_and_end "F10" press F10
START_CENTRED=0 start_program
run_and_end "SIGTERM" kill -TERM "$APP_PID"

# A kill leaves the progress shown; the next start clears it.
START_CENTRED=0 start_program
run_countdown "kill -9"
kill -KILL "$APP_PID"
wait_exit "$WAIT_TIMEOUT" || fail "kill -9 did not end the program"
shown=$(update_count)
holds 1 updates_stay "$shown" || fail "something was told after the kill: $(last_update)"
shows_progress || fail "the kill cleared the entry, which nothing should have sent"
START_CENTRED=0 start_program
wait_until "$WAIT_TIMEOUT" more_updates_than "$shown" || fail "the start after a kill told the entry nothing"
cleared "$(sed -n "$((shown + 1))p" "$UPDATES")" ||
    fail "the start after a kill did not clear the entry first: $(tail -n +"$((shown + 1))" "$UPDATES")"
note "the start after a kill cleared the entry"
check_program_log
