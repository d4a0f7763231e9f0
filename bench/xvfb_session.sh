# shellcheck shell=bash
# Sourced by the whole-program benchmarks: a virtual X display of their own,
# torn down on exit together with the program still running ($app_pid).
#
#   source xvfb_session.sh NAME    (NAME prefixes the error messages)
bench_name=$1
work=$(mktemp -d)
# The program keeps its running state here, not in the user's state folder.
export XDG_STATE_HOME="$work/state"
xvfb_pid=""
app_pid=""
stop() {
  local pid=$1
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
}
cleanup() {
  stop "$app_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Polls "$@" every 0.05 s until it succeeds or LIMIT seconds have passed.
wait_for() {
  local limit=$1; shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Xvfb picks a free display itself and writes its number to fd 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display_ready() { [ -s "$work/display" ] && grep -q '^[0-9][0-9]*$' "$work/display"; }
if ! wait_for 15 display_ready; then
  echo "$bench_name: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb
