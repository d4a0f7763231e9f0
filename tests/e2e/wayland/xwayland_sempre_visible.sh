#!/usr/bin/env bash
# sway's X window manager cannot keep an X client above the others (it does not
# announce _NET_WM_STATE_ABOVE), so "Sempre Visible" is disabled for the program
# running there as an X client, as for a native Wayland one: the context menu's
# keyboard walk skips it and lands on "Acerca de".
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

SWAY_XWAYLAND=force
start_sway
start_x_program
context_command 6
wait_until "$WAIT_TIMEOUT" window_titled "Acerca de Vorquel" ||
    fail "the sixth entry of the context menu is not \"Acerca de\": \"Sempre Visible\" is not disabled"
press Return
wait_until "$WAIT_TIMEOUT" no_window_titled "Acerca de Vorquel" || fail "Return did not close the About box"
check_program_log
