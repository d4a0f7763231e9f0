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
expect_sempre_visible_disabled
check_program_log
