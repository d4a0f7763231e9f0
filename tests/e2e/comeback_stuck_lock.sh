#!/usr/bin/env bash
# A running stopwatch in one window; then a folder stands where the second
# record's lock file should be, as a broken sync tool can leave it. A second
# window passes that record over (one line on the standard error), keeps a
# record of its own beyond it and changes its mode; both killed, the next start
# comes back with the first window's stopwatch running, not the second's mode.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"


start_session
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
OTHER_APP_PID=$APP_PID
before=$(hundredths "$(read_readout)")

mkdir "$XDG_STATE_HOME/vorquel/record-2.lock"
start_program_apart
press F3
expect_clock "the second window's clock"
third_record=$XDG_STATE_HOME/vorquel/record-3
wait_until "$WAIT_TIMEOUT" grep -qx 'mode 2' "$third_record" ||
    fail "the second window kept no record of its clock beyond the stuck one: $(find "$XDG_STATE_HOME/vorquel" -mindepth 1 -printf '%f ')"

kill_both
records=$(find "$XDG_STATE_HOME/vorquel" -mindepth 1 -printf '%f ')
note "kept: $records"
{ grep -qx 'mode 0' "$STATE_RECORD" && grep -qx 'running 1' "$STATE_RECORD"; } ||
    fail "the first record does not keep the running stopwatch: $(cat "$STATE_RECORD")"
grep -qx 'mode 2' "$third_record" || fail "the second window's record lost its clock: $(cat "$third_record")"
said=$(grep -c '^vorquel:.*record-2.lock.*passed over' "$WORK/vorquel.log" || true)
((said == 1)) || fail "the second window said $said lines of the passed-over record: $(grep '^vorquel:' "$WORK/vorquel.log")"

START_CENTRED=0 start_program
expect_running_from "$before"
check_program_log
