#!/usr/bin/env bash
# F1 and F5: the stopwatch runs, the read-out moving on between two looks; F5
# again: it holds, and what it holds is the time between the two keys, within
# a margin for the keys' way through the X server and Wine.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
press F1
expect_readout '00:00:00:00'

press F5
started=$(now_ms)
shown=$(read_readout --expect '00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9]|00:0[1-9])' --timeout "$WAIT_TIMEOUT") ||
    fail "the stopwatch does not run: the read-out shows \"$shown\""
wait_until "$WAIT_TIMEOUT" readout_beyond "$(hundredths "$shown")" ||
    fail "the read-out stays at \"$shown\" after F5"
wait_until "$WAIT_TIMEOUT" readout_beyond 150 || fail "the stopwatch did not reach 1.5 s: \"$(read_readout)\""
press F5
stopped=$(now_ms)

held=$(still_readout "after the second F5")
[[ $held =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || fail "after the stop the read-out shows \"$held\""
total=$(hundredths "$held")
between=$(((stopped - started) / 10))
note "held at \"$held\"; $between hundredths passed between the two keys here"
# The keys reach the program some time after xdotool sends them, each its own
# delay: the total is the run's length give or take a second.
((total >= 150 && total >= between - 100 && total <= between + 100)) ||
    fail "the stopwatch held \"$held\" for a run of $between hundredths"

holds 3 readout_is "$held" || fail "the stopwatch moved after the stop: \"$held\" then \"$(read_readout)\""
note "still \"$held\" three seconds on"
