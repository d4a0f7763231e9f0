#!/usr/bin/env bash
# "Sempre Visible" puts the window in the window manager's above layer, keeps it
# there across view changes, and a second "Sempre Visible" takes it out.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

expect_above() {
    refresh_main
    wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "not on top $1: $(wm_state "$MAIN")"
}

start_session
is_not_above "$MAIN" || fail "on top at start-up: $(wm_state "$MAIN")"

context_command 6
expect_above "after \"Sempre Visible\""

context_command 4
refresh_main
expect_compact_size 145x34
expect_above "in the compact view"

context_command 5
refresh_main
expect_complete_width 685
expect_above "back in the complete view"

context_command 6
refresh_main
wait_until "$WAIT_TIMEOUT" is_not_above "$MAIN" || fail "still on top after a second \"Sempre Visible\": $(wm_state "$MAIN")"
check_program_log
