#!/usr/bin/env bash
# A running stopwatch survives kill -9: started again, the program comes back in
# stopwatch mode with the stopwatch running, from at least the value it showed
# before the kill, plus the time it was gone.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
read -r x y < <(position)
before=$(hundredths "$(read_readout)")
killed_at=$(now_ms)
kill -KILL "$APP_PID"
wait_exit "$WAIT_TIMEOUT" || fail "kill -9 did not end the program"
grep -qx 'running 1' "$STATE_RECORD" || fail "the record does not keep the running stopwatch: $(cat "$STATE_RECORD")"
grep -qx 'ended-by-user 0' "$STATE_RECORD" || fail "the record takes the kill for the user's exit"
sleep 2

START_CENTRED=0 start_program
shown=$(read_readout)
back=$(hundredths "$shown")
gone=$((($(now_ms) - killed_at) / 10))
note "before the kill $before hundredths; $gone hundredths later the read-out shows \"$shown\""
# At least the value before plus the two seconds it was surely gone; at most
# what the whole time since could add, with a second's margin.
((back >= before + 200)) || fail "the stopwatch came back at \"$shown\", below the $before hundredths before the kill and the 2 s gone"
((back <= before + gone + 100)) || fail "the stopwatch came back at \"$shown\", more than the time since the kill adds"
wait_until "$WAIT_TIMEOUT" readout_beyond "$back" ||
    fail "the stopwatch does not run after coming back: it shows \"$(read_readout)\""
note "running on: \"$(read_readout)\""
window_near "$x" "$y" 0 || fail "the window came back at $(position), not at $x $y where it stood"
check_program_log
