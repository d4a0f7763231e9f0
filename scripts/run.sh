#!/usr/bin/env bash
# Starts the built timer, with a clear word instead of a crash where no display is open.
set -euo pipefail
program=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "vorquel: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Start it from a desktop session, or under a virtual one: xvfb-run -a make run" >&2
  exit 1
fi
exec "$program"
