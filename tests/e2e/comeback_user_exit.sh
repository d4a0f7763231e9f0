#!/usr/bin/env bash
# The user's own exit is kept as such: after F10 the next start is the normal
# one (clock mode, the complete view, centred), whatever ran before.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
press F1 F5
expect_readout '00:00:0[0-9]:[0-9]{2}'
context_command 4
refresh_main
expect_compact_size 178x34
press F10
wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program"
[ "$APP_EXIT" -eq 0 ] || fail "F10 ended the program with status $APP_EXIT"
grep -qx 'ended-by-user 1' "$STATE_RECORD" || fail "the record does not say the user ended the run: $(cat "$STATE_RECORD")"

start_program  # waits for the window centred on the screen
expect_complete_width 685
expect_clock "the normal start"
grep -qx 'ended-by-user 0' "$STATE_RECORD" || fail "the new run is not kept"
check_program_log
