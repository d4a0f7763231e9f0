#!/usr/bin/env bash
# How soon a command typed in a shell shows in the running program: RUNS runs
# (default 20) of `vorquel --start-stop` under Xvfb and openbox with a session
# bus, each timed by command_waiter from the fork of the command to the X
# server's first repaint of the window (the Start/Stop button turns to
# "Parar") and to the first repaint of the read-out, which comes at the
# stopwatch's first tick, one tick interval (55 ms) after the start. It also
# prints how long the command process itself took. It measures and prints; it
# never judges the numbers.
#
#   bash bench/command_latency.sh PATH/TO/vorquel PATH/TO/readout_probe PATH/TO/command_waiter [RUNS]
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tests/e2e/lib.sh
source "$here/../tests/e2e/lib.sh" "$1" "$2"
WAITER=${3:?usage: command_latency.sh PROGRAM PROBE WAITER [RUNS]}
RUNS=${4:-20}

client() { DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" "$@"; }
on_bus() { client --status >/dev/null 2>&1; }

PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$WM_BUS")
start_session
wait_until "$WAIT_TIMEOUT" on_bus || fail "the program is not on the session bus"
press F1
expect_readout '00:00:00:00'
read -r rx ry rw rh < <(readout_place)
# The pointer away from the window: no hover repaints the buttons.
xdotool mousemove 0 0

results=()
for run in $(seq "$RUNS"); do
    client --reset || fail "--reset failed"
    expect_readout '00:00:00:00' >/dev/null
    sleep 0.2  # the repaints of the reset are over
    line=$(DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$WAITER" "$MAIN" "$rx" "$ry" "$rw" "$rh" 10 "$VORQUEL" --start-stop) ||
        fail "command_waiter failed in run $run"
    note "run $run: command ended, window repainted, read-out repainted (ms): $line"
    results+=("$line")
    client --start-stop || fail "the stop failed"
done
check_program_log

median() {  # median of column $1 of the results
    printf '%s\n' "${results[@]}" | awk -v c="$1" '{ print $c }' | sort -g | awk '
        { v[NR] = $1 } END { printf "median %.2f ms, fastest %.2f ms, slowest %.2f ms", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
}
printf '\n`vorquel --start-stop` to the running program, %d runs (openbox on Xvfb; load %s)\n' "$RUNS" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'command process ended:         %s\n' "$(median 1)"
printf 'window repainted (the button): %s\n' "$(median 2)"
printf 'read-out repainted (1st tick): %s\n' "$(median 3)"
