#!/usr/bin/env bash
# Native Wayland: the window maps with the keyboard focus, the stopwatch runs on
# F5 and its read-out, read off the screen, counts up; F6 sets it back to zero.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
expect_complete_view 685
press F1
expect_complete_view 850
expect_readout '00:00:00:00'
press F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
press F5 F6
expect_readout '00:00:00:00'
check_program_log
