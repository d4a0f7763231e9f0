# shellcheck shell=bash
# What every end-to-end harness shares, whatever the desktop: waits with a
# deadline, stopping processes, the program's end and its sanitizer report.
# Sourced by lib.sh and wayland/lib.sh, which set WORK, APP_PID and position().

# shellcheck source=../untold_failure.sh
source "$(dirname "${BASH_SOURCE[0]}")/../untold_failure.sh"

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

note() { echo "# $*"; }

# wait_until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds;
# fails when the deadline passes first.
wait_until() {
    local seconds=$1
    shift
    local end=$(($(now_ms) + seconds * 1000))
    until "$@" >/dev/null 2>&1; do
        [ "$(now_ms)" -lt "$end" ] || return 1
        sleep 0.05
    done
}

stop_pid() {
    local pid=$1 _
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# wait_exit SECONDS: waits for the program to end and keeps its exit status.
wait_exit() {
    wait_until "$1" sh -c "! kill -0 $APP_PID" || return 1
    local status=0
    wait "$APP_PID" || status=$?
    # shellcheck disable=SC2034  # read by the scenarios
    APP_EXIT=$status
    APP_PID=
}

# The sanitizer build reports its findings on the program's standard error.
check_program_log() {
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$WORK/vorquel.log" 2>/dev/null; then
        fail "the sanitizers reported a fault"
    fi
}

# window_near X Y TOLERANCE: the main window's client is within TOLERANCE pixels of X,Y.
window_near() {
    local x y
    read -r x y < <(position)
    ((x >= $1 - $3 && x <= $1 + $3 && y >= $2 - $3 && y <= $2 + $3))
}

_moved_from() { [ "$(position)" != "$1 $2" ]; }
