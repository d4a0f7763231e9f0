#!/usr/bin/env bash
# The X server killed under a running stopwatch: the program ends with status 1
# and one line on its standard error within a second, the record kept as not
# the user's choice; on a new X server the next start continues the stopwatch.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

# Qt ends the process with exit() from inside its event loop: the windows are
# still alive then, and LeakSanitizer would count them as leaks.
PROGRAM_ENV=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")

start_session
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
before=$(hundredths "$(read_readout)")
lines_before=$(wc -l <"$WORK/vorquel.log")
killed_at=$(now_ms)
kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
wait_exit 10 || fail "the program outlived its X server"
took=$(($(now_ms) - killed_at))
said=$(tail -n +"$((lines_before + 1))" "$WORK/vorquel.log")
note "status $APP_EXIT after $took ms, saying: $said"
[ "$APP_EXIT" -eq 1 ] || fail "the program ended with status $APP_EXIT"
((took <= 1000)) || fail "the program took $took ms to end"
[ "$(printf '%s\n' "$said" | grep -c .)" -eq 1 ] || fail "the program said more or less than one line"
grep -qx 'ended-by-user 0' "$STATE_RECORD" && grep -qx 'running 1' "$STATE_RECORD" ||
    fail "the record does not keep the running stopwatch: $(cat "$STATE_RECORD")"

stop_desktop
start_x
PROGRAM_ENV=()
START_CENTRED=0 start_program
back=$(hundredths "$(read_readout)")
note "before: $before hundredths; on the new X server: $back"
((back >= before)) || fail "the stopwatch came back at $back hundredths, below the $before before"
sleep 0.5
((($(hundredths "$(read_readout)") > back))) || fail "the stopwatch does not run on the new X server"
check_program_log
