#!/usr/bin/env bash
# Stopwatch: F1, F5, a run of about 1.5 s, F5; the total stays put once stopped
# and F6 clears it.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session

press F1
expect_readout '00:00:00:00'
expect_complete_width 850

press F5
# Running: the read-out moves off zero.
shown=$(read_readout --expect '00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9]|00:0[1-9])' --timeout "$WAIT_TIMEOUT") ||
    fail "the stopwatch does not run: the read-out shows \"$shown\""
sleep 1.5
press F5

# The stop has taken effect once the read-out stands still.
first=$(still_readout "after the stop key")
[[ $first =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || fail "after the stop the read-out shows \"$first\""
total=$(hundredths "$first")
note "stopped at \"$first\""
((total >= 100 && total <= 400)) || fail "a run of about 1.5 s shows \"$first\", outside 1.0 to 4.0 s"

# A stopped stopwatch keeps its total: look again well after several ticks would have come.
sleep 1
second=$(read_readout)
[ "$second" = "$first" ] || fail "the stopwatch moved after the stop: \"$first\" then \"$second\""

press F6
expect_readout '00:00:00:00'
check_program_log
