#!/usr/bin/env bash
# A state folder that cannot be written: the normal start, at most one line on
# the standard error, a stopwatch that works, and SIGTERM still the orderly end
# (status 0) of a window that keeps no record.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

mkdir -p "$XDG_STATE_HOME/vorquel"
chmod 555 "$XDG_STATE_HOME/vorquel"
# Root writes into a folder of mode 555: only the immutable flag keeps it out.
if touch "$XDG_STATE_HOME/vorquel/probe" 2>/dev/null; then
    rm -f "$XDG_STATE_HOME/vorquel/probe"
    chattr +i "$XDG_STATE_HOME/vorquel" 2>/dev/null || { echo "SKIP: the state folder cannot be made read-only"; exit 77; }
fi

start_session
expect_clock "the normal start"
press F1 F5
shown=$(read_readout --expect '00:00:0[1-9]:[0-9]{2}' --timeout "$WAIT_TIMEOUT") ||
    fail "the stopwatch does not run: the read-out shows \"$shown\""
press F5 F6
expect_readout '00:00:00:00'
[ ! -e "$STATE_RECORD" ] || fail "a record was written into the read-only folder"
said=$(grep -c '^vorquel:' "$WORK/vorquel.log" || true)
note "lines on the standard error: $said ($(grep '^vorquel:' "$WORK/vorquel.log" || true))"
((said <= 1)) || fail "the program said $said lines"
kill -TERM "$APP_PID"
wait_exit "$WAIT_TIMEOUT" || fail "SIGTERM did not end the program"
((APP_EXIT == 0)) || fail "SIGTERM ended the program with status $APP_EXIT"
check_program_log
