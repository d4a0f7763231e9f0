#!/usr/bin/env bash
# Two windows, each with a stopwatch of its own (the first running, the second
# stopped at a value of its own), both killed with kill -9: each kept its own
# record, and two starts bring back both runs, the first window's first.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
FIRST=$MAIN
OTHER_APP_PID=$APP_PID

start_program_apart
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
press F5
stopped_at=$(read_readout)
sleep 0.3
[ "$(read_readout)" = "$stopped_at" ] || fail "the second stopwatch did not stop at \"$stopped_at\""
note "the second window stopped at \"$stopped_at\""

# The first window runs on: by now its count is past the second's.
MAIN=$FIRST
runs_past "$stopped_at"

kill_both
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
OTHER_APP_PID=$APP_PID
expect_running_from "$RAN_FROM"

# The second start, beside it: the second window's stopped stopwatch, exactly.
START_CENTRED=0 start_program
shown=$(read_readout --expect "$stopped_at" --timeout "$WAIT_TIMEOUT") ||
    fail "the second start shows \"$shown\", not the second window's \"$stopped_at\""
sleep 0.3
[ "$(read_readout)" = "$stopped_at" ] || fail "the second start's stopwatch runs: \"$(read_readout)\""
note "the second start shows \"$stopped_at\", stopped"
check_program_log
