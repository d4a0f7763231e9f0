#!/usr/bin/env bash
# Two windows, each with a stopwatch of its own (the first running, the second
# stopped at a value of its own), both killed with kill -9: each kept its own
# record, and two starts bring back both runs, the first window's first.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

FIRST_PID=
finish() {
    local status=$?
    set +e
    stop_pid "$FIRST_PID"
    (exit "$status")
    cleanup
}
trap finish EXIT

start_session
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
FIRST=$MAIN
FIRST_PID=$APP_PID

start_program_apart
SECOND_PID=$APP_PID
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
press F5
stopped_at=$(read_readout)
sleep 0.3
[ "$(read_readout)" = "$stopped_at" ] || fail "the second stopwatch did not stop at \"$stopped_at\""
note "the second window stopped at \"$stopped_at\""

MAIN=$FIRST
first_before=$(hundredths "$(read_readout)")
# The first window runs on: by now its count is past the second's.
readout_beyond() { (($(hundredths "$(read_readout)") > $1)); }
wait_until "$WAIT_TIMEOUT" readout_beyond "$(hundredths "$stopped_at")" ||
    fail "the first stopwatch does not run past the second's \"$stopped_at\""
note "the first window runs: $first_before hundredths and on"

kill_program "$FIRST_PID"
FIRST_PID=
kill_program "$SECOND_PID"
APP_PID=
records=$(find "$XDG_STATE_HOME/vorquel" -mindepth 1 -printf '%f ')
note "kept: $records"
grep -qx 'running 1' "$STATE_RECORD" || fail "the first record does not keep the running stopwatch: $(cat "$STATE_RECORD")"
second_record=$XDG_STATE_HOME/vorquel/record-2
[ -f "$second_record" ] || fail "the second window kept no record of its own: $records"
grep -qx 'running 0' "$second_record" || fail "the second record does not keep the stopped stopwatch: $(cat "$second_record")"
for record in "$STATE_RECORD" "$second_record"; do
    grep -qx 'ended-by-user 0' "$record" || fail "$record takes the kill for the user's exit"
done

# The first start: the first window's running stopwatch, from at least where it stood.
START_CENTRED=0 start_program
FIRST=$MAIN
FIRST_PID=$APP_PID
back=$(hundredths "$(read_readout)")
note "the first start shows \"$(read_readout)\""
((back >= first_before)) || fail "the first start came back at $back hundredths, below the first window's $first_before"
wait_until "$WAIT_TIMEOUT" readout_beyond "$back" || fail "the first start's stopwatch does not run: \"$(read_readout)\""

# The second start, beside it: the second window's stopped stopwatch, exactly.
START_CENTRED=0 start_program
shown=$(read_readout --expect "$stopped_at" --timeout "$WAIT_TIMEOUT") ||
    fail "the second start shows \"$shown\", not the second window's \"$stopped_at\""
sleep 0.3
[ "$(read_readout)" = "$stopped_at" ] || fail "the second start's stopwatch runs: \"$(read_readout)\""
note "the second start shows \"$stopped_at\", stopped"
check_program_log
