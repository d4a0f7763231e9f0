#!/usr/bin/env bash
# A running stopwatch survives a hard end, by Task Manager's way (taskkill /F)
# and by kill -9 of the Unix process Wine runs it in: started again, the program
# comes back with the stopwatch running, from at least the value it showed
# before, plus the time it was gone.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_x
for how in taskkill kill-9; do
    rm -rf "$RECORD_FOLDER"
    start_program
    press F1 F5
    expect_readout '00:00:0[1-9]:[0-9]{2}'
    before=$(hundredths "$(read_readout)")
    killed_at=$(now_ms)
    kill_hard "$how"
    record_has 'running 1' || fail "$how: the record does not keep the running stopwatch: $(cat "$STATE_RECORD")"
    record_has 'ended-by-user 0' || fail "$how: the record takes the end for the user's exit"
    sleep 2

    start_program
    shown=$(read_readout)
    back=$(hundredths "$shown")
    gone=$((($(now_ms) - killed_at) / 10))
    note "$how: before $before hundredths; $gone hundredths later the read-out shows \"$shown\""
    # At least the value before plus the two seconds it was surely gone; at most
    # what the whole time since could add, with a second's margin.
    ((back >= before + 200)) || fail "$how: the stopwatch came back at \"$shown\", below $before hundredths and the 2 s gone"
    ((back <= before + gone + 100)) || fail "$how: the stopwatch came back at \"$shown\", more than the time since adds"
    wait_until "$WAIT_TIMEOUT" readout_beyond "$back" ||
        fail "$how: the stopwatch does not run after coming back: it shows \"$(read_readout)\""
    press F10
    wait_exit "$WAIT_TIMEOUT" || fail "$how: F10 did not end the program that came back"
done
