#!/usr/bin/env bash
# The Windows session's end (WM_QUERYENDSESSION, then WM_ENDSESSION, as Wine's
# `wineboot --end-session` sends them to every window) is taken as a logout
# is on Linux: the program ends, keeping the running stopwatch as not ended by
# the user, and the next start brings it back running.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
before=$(hundredths "$(read_readout)")
# The record was last written at F5, a second or more ago: a record written
# from here on is the session's save, not what a hard end leaves.
asked_at=$(date +%s%3N)
wine_run wineboot --end-session >>"$WORK/wineboot.log" 2>&1 || fail "wineboot --end-session failed: $(cat "$WORK/wineboot.log")"
wait_exit "$WAIT_TIMEOUT" || fail "the session's end did not end the program"
record_has 'running 1' || fail "the record does not keep the running stopwatch: $(cat "$STATE_RECORD")"
record_has 'ended-by-user 0' || fail "the record takes the session's end for the user's exit"
written_at=$(tr -d '\r' <"$STATE_RECORD" | sed -n 's/^written-wall-ms //p')
((written_at >= asked_at - 200)) ||
    fail "the record was written at $written_at, before the session's end at $asked_at: nothing saved it then"

start_program
back=$(hundredths "$(read_readout)")
((back >= before)) || fail "the stopwatch came back at $back hundredths, below the $before it showed"
wait_until "$WAIT_TIMEOUT" readout_beyond "$back" || fail "the stopwatch does not run after coming back: \"$(read_readout)\""
press F10
wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program that came back"
