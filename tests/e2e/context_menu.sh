#!/usr/bin/env bash
# A right-click on the read-out (and on the compact strip's emblem) opens the
# context menu; its entries run the mode commands, the view command and Exit.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

close_menu() {
    press Escape
    wait_until "$WAIT_TIMEOUT" no_popups || fail "Escape did not close the context menu"
}

start_session
no_popups || fail "a popup is open at start-up"
read -r x y < <(readout_point 0.5 0.5)
open_context_menu "$x" "$y"
close_menu

# Entries 1 to 3: the three modes, told apart by the window's width.
context_command 1
expect_complete_width 850
expect_readout '00:00:00:00'
context_command 3
expect_complete_width 685
context_command 2
expect_complete_width 850
expect_readout '00:00:00:00'

context_command 4
refresh_main
expect_compact_size 178x34
read -r wx wy _ _ < <(geometry "$MAIN")
open_context_menu $((wx + 10)) $((wy + 10))
close_menu

# Entry 8: "Saír".
context_command 8
wait_exit "$WAIT_TIMEOUT" || fail "\"Saír\" in the context menu did not end the program"
[ "$APP_EXIT" -eq 0 ] || fail "the program ended with status $APP_EXIT"
check_program_log
