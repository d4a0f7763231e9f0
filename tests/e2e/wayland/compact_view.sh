#!/usr/bin/env bash
# Native Wayland: the compact strip goes undecorated, and the complete view keeps
# exactly one title bar, the compositor's, however often the view changes.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
press F1
expect_complete_view 850
for round in 1 2; do
    context_command 4
    expect_compact_view 178x34
    expect_readout '00:00:00:00'
    context_command 5
    expect_complete_view 850
    note "round $round: strip and back"
done
check_program_log
