#!/usr/bin/env bash
# The Windows session's end is taken as a logout is on Linux: the program ends,
# keeping the running stopwatch as not ended by the user, and the next start
# brings it back running. Asked one of two ways, each of which sends every
# window WM_QUERYENDSESSION, then WM_ENDSESSION: Wine's `wineboot
# --end-session` (a logout), or, where VORQUEL_END_RUNNING names the
# installer's end-running.exe, the Restart Manager's request with
# ENDSESSION_CLOSEAPP, as an installer or an update sends it (Wine has no
# Restart Manager: the installer's helper sends its messages).
# While the stopwatch runs, the program is registered for Windows' restart
# after an update (RegisterApplicationRestart, no arguments, not after a crash
# or a hang: flags 3), the run that came back too; the user's F10 withdraws
# that. Wine registers nothing, but names each call on its "process" channel.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

PROGRAM_ENV=("WINEDEBUG=-all,fixme+process")
SENDER=${VORQUEL_END_RUNNING:-}
ENDING="the session's end"
if [ -n "$SENDER" ]; then
    ENDING="the Restart Manager's request"
    SCENARIO=wine_restart_manager
fi

# Wine's word for each call, in the program's output (every start's).
calls() { grep -ac "fixme:process:$1" "$WORK/vorquel.log" || true; }
calls_beyond() { (($(calls "$1") > $2)); }
REGISTER='RegisterApplicationRestart ((null),3)'
WITHDRAW='UnregisterApplicationRestart'

start_x
start_program
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
wait_until "$WAIT_TIMEOUT" calls_beyond "$REGISTER" 0 ||
    fail "no registration for Windows' restart while the stopwatch runs: $(grep -a fixme "$WORK/vorquel.log" | tail -n 5)"
before=$(hundredths "$(read_readout)")
# The record was last written at F5, a second or more ago: a record written
# from here on is the session's save, not what a hard end leaves.
asked_at=$(date +%s%3N)
if [ -n "$SENDER" ]; then
    # The program's folder is wine_run's working folder; the helper prints how
    # many window programs agreed and ended.
    wine_run "$SENDER" . >"$WORK/ending.log" 2>&1 || fail "$ENDING was refused: $(cat "$WORK/ending.log")"
    tr -d '\r' <"$WORK/ending.log" | grep -qx 1 || fail "no window agreed to $ENDING: $(cat "$WORK/ending.log")"
else
    wine_run wineboot --end-session >>"$WORK/ending.log" 2>&1 || fail "wineboot --end-session failed: $(cat "$WORK/ending.log")"
fi
wait_exit "$WAIT_TIMEOUT" || fail "$ENDING did not end the program"
record_has 'running 1' || fail "the record does not keep the running stopwatch: $(cat "$STATE_RECORD")"
record_has 'ended-by-user 0' || fail "the record takes $ENDING for the user's exit"
written_at=$(tr -d '\r' <"$STATE_RECORD" | sed -n 's/^written-wall-ms //p')
((written_at >= asked_at - 200)) ||
    fail "the record was written at $written_at, before $ENDING at $asked_at: nothing saved it then"

registered=$(calls "$REGISTER")
withdrawn=$(calls "$WITHDRAW")
start_program
back=$(hundredths "$(read_readout)")
((back >= before)) || fail "the stopwatch came back at $back hundredths, below the $before it showed"
wait_until "$WAIT_TIMEOUT" readout_beyond "$back" || fail "the stopwatch does not run after coming back: \"$(read_readout)\""
wait_until "$WAIT_TIMEOUT" calls_beyond "$REGISTER" "$registered" ||
    fail "the stopwatch that came back is not registered for Windows' restart"
press F10
wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program that came back"
calls_beyond "$WITHDRAW" "$withdrawn" || fail "the user's F10 left the registration for Windows' restart"
