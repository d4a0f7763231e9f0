#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT end the program in order: status 0 within a
# second, the record kept as not the user's choice, and the next start comes
# back with the stopwatch running.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_x
for signal in TERM HUP INT; do
    if [ "$signal" = TERM ]; then
        start_program
    else
        START_CENTRED=0 start_program
        window_near "$x" "$y" 0 || fail "after SIG$previous the window came back at $(position), not at $x $y"
    fi
    if [ "$signal" = TERM ]; then
        press F1 F5
        expect_readout '00:00:0[0-9]:[0-9]{2}'
    else
        # Coming back from the signal before.
        expect_readout '00:0[0-9]:[0-9]{2}:[0-9]{2}'
        grep -qx 'running 1' "$STATE_RECORD" || fail "after SIG$signal's start the stopwatch is not running"
    fi
    read -r x y < <(position)
    previous=$signal
    sent=$(now_ms)
    kill -"$signal" "$APP_PID"
    wait_exit 10 || fail "SIG$signal did not end the program"
    took=$(($(now_ms) - sent))
    note "SIG$signal: status $APP_EXIT after $took ms"
    [ "$APP_EXIT" -eq 0 ] || fail "SIG$signal ended the program with status $APP_EXIT"
    ((took <= 1000)) || fail "SIG$signal took $took ms to end the program"
    grep -qx 'ended-by-user 0' "$STATE_RECORD" && grep -qx 'running 1' "$STATE_RECORD" ||
        fail "after SIG$signal the record is not the running stopwatch's: $(cat "$STATE_RECORD")"
done
check_program_log
