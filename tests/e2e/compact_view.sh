#!/usr/bin/env bash
# The compact strip: chosen from the context menu, frameless, 145 x 34 in clock
# mode and 178 x 34 otherwise, still run by the function keys; "Modo completo"
# brings the framed window back. In clock mode the read-out shows the time of
# day throughout: every cell is drawn again as the time moves on.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
expect_complete_width 685
expect_clock "at start-up"
framed "$MAIN" || fail "the complete view has no frame"

context_command 4
refresh_main
expect_compact_size 145x34
frameless "$MAIN" || fail "the compact strip has a frame: frame $(frame_size "$MAIN"), client $(client_size "$MAIN"), extents \"$(frame_extents "$MAIN")\""
wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the compact strip does not have the keyboard focus"
# Clock mode: eight cells of the time of day, the rest dark or cut off.
expect_clock "in the compact strip"

press F1
expect_compact_size 178x34
expect_readout '00:00:00:00'
press F5
shown=$(read_readout --expect '00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9])' --timeout "$WAIT_TIMEOUT") ||
    fail "F5 in the compact view does not run the stopwatch: \"$shown\""
press F5 F6
expect_readout '00:00:00:00'

press F3
expect_compact_size 145x34
press F2
expect_compact_size 178x34
expect_readout '00:00:00:00'

context_command 5
refresh_main
expect_complete_width 850
framed "$MAIN" || fail "\"Modo completo\" left the window without a frame"
expect_readout '00:00:00:00'
press F3
expect_complete_width 685
expect_clock "back in the complete view"
check_program_log
