#!/usr/bin/env bash
# Started as a Windows user starts it, the program opens in "Reloxo": the
# complete framed window, 685 pixels wide, its read-out showing the time of day
# as the host's clock tells it.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
expect_complete_width 685
framed "$MAIN" || fail "the window has no frame: frame $(frame_size "$MAIN"), client $(client_size "$MAIN")"
expect_clock "at start-up"
