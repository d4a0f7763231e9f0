#!/usr/bin/env bash
# The console companion, as a Windows user types it in cmd in the program's
# folder: `vorquel --status` (cmd takes vorquel.com before vorquel.exe) waits
# for the answer, prints it and ends with Vorquel's exit status, 3 and a word
# with no Vorquel running, 0 and the status of a running one. `vorquel` alone
# starts the window and returns at once; the window keeps running after that
# cmd has ended, and takes commands.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
[ -f "$DEPLOY/vorquel.com" ] || fail "no vorquel.com beside $PROGRAM_EXE"

# typed COMMAND...: `wine cmd /c COMMAND...` in the program's folder; its
# standard output is printed, its exit status returned.
typed() { wine_run cmd /c "$@" 2>>"$WORK/typed.log" | tr -d '\r'; return "${PIPESTATUS[0]}"; }

start_x
expect_none_running wine_run cmd /c vorquel --status

start_program
press F1
expect_readout '00:00:00:00'
said=$(typed vorquel --status) || fail "vorquel --status with Vorquel running ended with $?"
[ "$said" = "cronometro stopped 00:00:00:00" ] || fail "vorquel --status printed \"$said\""
press F10
wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program"

# `vorquel` alone: cmd is back while the window runs (a cmd that waited for the
# window would be back only at its end), and the window stays.
started=$(now_ms)
typed vorquel >/dev/null || fail "vorquel alone ended with $?"
returned=$(($(now_ms) - started))
adopt_program "vorquel alone"
note "cmd was back after $returned ms; the window came $(($(now_ms) - started)) ms after the command"
xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the window did not take the keyboard focus"
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
shown=$(hundredths "$(read_readout)")
wait_until "$WAIT_TIMEOUT" readout_beyond "$shown" || fail "the stopwatch does not run in the window cmd started"
said=$(typed vorquel --status) || fail "vorquel --status ended with $?"
[[ $said == "cronometro running "* ]] || fail "vorquel --status printed \"$said\" for the window cmd started"
typed vorquel --quit >/dev/null || fail "vorquel --quit ended with $?"
wait_exit "$WAIT_TIMEOUT" || fail "vorquel --quit did not end the window"
status=0
typed vorquel --status >/dev/null || status=$?
[ "$status" -eq 3 ] || fail "vorquel --status after --quit ended with $status, not 3"
