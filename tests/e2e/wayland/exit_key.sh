#!/usr/bin/env bash
# Native Wayland: F10 ends the program with status 0, in the
# complete view with the stopwatch running and in the compact strip.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

exits_on_f10() {
    press F10
    wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program ($1)"
    [ "$APP_EXIT" -eq 0 ] || fail "the program ended with status $APP_EXIT ($1)"
    check_program_log
}

start_session
press F1 F5
expect_readout '00:00:0[0-9]:[0-9]{2}'
exits_on_f10 "complete view, stopwatch running"

start_program
context_command 4
expect_compact_view 145x34
exits_on_f10 "compact view"
