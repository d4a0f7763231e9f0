#!/usr/bin/env bash
# On a Wayland session that offers Xwayland (headless GNOME compositor) the
# program runs as an X client unless told otherwise, without handing the choice
# down to the programs it starts; a platform the user names wins.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_mutter

launch_program XDG_SESSION_TYPE=wayland
wait_until "$START_TIMEOUT" x_window || fail "no X window \"Vorquel\" on the Wayland session by default"
uses_platform xcb || fail "the X window came from a program not on Qt's X platform"
! tr '\0' '\n' <"/proc/$APP_PID/environ" | grep -q '^QT_QPA_PLATFORM=' ||
    fail "the choice of platform is in the environment that the program's children inherit"
stop_pid "$APP_PID"
note "default: an X client on Xwayland"

launch_program XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland
wait_until "$START_TIMEOUT" uses_platform wayland || fail "QT_QPA_PLATFORM=wayland did not make a Wayland client"
uses_platform xcb && fail "QT_QPA_PLATFORM=wayland still loaded the X platform"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended as a Wayland client"
stop_pid "$APP_PID"
note "QT_QPA_PLATFORM=wayland: a Wayland client"

# shellcheck disable=SC2034  # read by launch_program
APP_ARGS=(-platform wayland)
launch_program XDG_SESSION_TYPE=wayland
wait_until "$START_TIMEOUT" uses_platform wayland || fail "-platform wayland did not make a Wayland client"
stop_pid "$APP_PID"
note "-platform wayland: a Wayland client"
APP_PID=
check_program_log
