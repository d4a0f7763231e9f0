#!/usr/bin/env bash
# Native Wayland: a left drag on the read-out moves the window by the drag, in the
# complete view and in the compact strip.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
read -r x y < <(readout_point 0.3 0.5)
drag_window "$x" "$y" -120 -90
context_command 4
expect_compact_view 145x34
read -r x y < <(readout_point 0.5 0.5)
drag_window "$x" "$y" 150 110
check_program_log
