#!/usr/bin/env bash
# "Modo Compacto" from the context menu: the 145 x 34 strip, with no frame and
# the keyboard focus, still showing the time of day; F10 there ends the program
# with status 0.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
context_command 4
refresh_main
expect_compact_size 145x34
frameless "$MAIN" || fail "the compact strip has a frame: frame $(frame_size "$MAIN"), client $(client_size "$MAIN"), extents \"$(frame_extents "$MAIN")\""
wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the compact strip does not have the keyboard focus"
expect_clock "in the compact strip"

press F10
wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program"
[ "$APP_EXIT" -eq 0 ] || fail "the program ended with status $APP_EXIT after F10"
