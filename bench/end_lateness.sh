#!/usr/bin/env bash
# How late a countdown's end message appears on the real program: RUNS runs
# (default 5) of a 3 s countdown under Xvfb and openbox, each timed by end_waiter
# from the F5 press that starts it to the mapping of the message box. It measures
# and prints; it never judges the numbers.
#
#   bash bench/end_lateness.sh PATH/TO/vorquel PATH/TO/readout_probe PATH/TO/end_waiter [RUNS]
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tests/e2e/lib.sh
source "$here/../tests/e2e/lib.sh" "$1" "$2"
WAITER=${3:?usage: end_lateness.sh PROGRAM PROBE WAITER [RUNS]}
RUNS=${4:-5}
DIALOG="Establecer conta atrás"
LENGTH_MS=3000

start_session
press F2
expect_readout '00:00:00:00'
# The pointer away from the window: the F5 press goes to the focused window itself,
# where the waiter listens.
xdotool mousemove 0 0

late=()
for run in $(seq "$RUNS"); do
    # The end leaves zero on the read-out, which is the countdown's length: set it again.
    press F6
    dialog=$(wait_window "$DIALOG")
    wait_until "$WAIT_TIMEOUT" has_focus "$dialog" || fail "the dialog did not take the keyboard focus"
    if [ "$run" -eq 1 ]; then press 0 Tab 0 Tab 3 Tab 0 Return; else press Return; fi
    wait_window_gone "$DIALOG"
    expect_readout '00:00:03\.00'
    wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the main window did not take the focus back"

    coproc WAITER_IO { "$WAITER" "$MAIN" "$LENGTH_MS" 30; }
    ready=
    read -r ready <&"${WAITER_IO[0]}" || true
    [ "$ready" = ready ] || fail "end_waiter did not start"
    press F5
    read -r ms <&"${WAITER_IO[0]}" || fail "end_waiter measured nothing"
    wait "$WAITER_IO_PID" || fail "end_waiter failed"
    note "run $run: the end message was mapped $ms ms after the set length"
    late+=("$ms")
    wait_window vorquel >/dev/null
    press Return
    wait_window_gone vorquel
done
check_program_log

printf '\ncountdown end, %d runs of a %d ms countdown (openbox on Xvfb)\n' "$RUNS" "$LENGTH_MS"
printf '%s\n' "${late[@]}" | sort -g | awk '
    { v[NR] = $1 }
    END {
        median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "end message mapped after the set length: median %.2f ms, earliest %.2f ms, latest %.2f ms\n", median, v[1], v[NR]
    }'
