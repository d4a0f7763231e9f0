#!/usr/bin/env bash
# The program's command line, run with no display at all: what it prints, how
# it ends, and that nothing but a start needs a window system. Where no display
# can be opened the program says so in one line and ends with status 1, not
# with Qt's abort.
#
#   command_line.sh PROGRAM VERSION
set -uo pipefail
program=${1:?usage: command_line.sh PROGRAM VERSION}
version=${2:?}

work=$(mktemp -d "${TMPDIR:-/tmp}/vorquel-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# run ENV-ASSIGNMENTS... -- ARGS...: runs the program without any display in its
# environment (plus the given settings), keeping its status, output and errors.
run() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$work" XDG_STATE_HOME="$work/state" "${settings[@]}" \
        timeout 30 "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
}

# check NAME EXPECTED-STATUS STDOUT-REGEX STDERR-REGEX: the last run's outcome;
# an empty regex means that stream must be empty.
check() {
    local name=$1 expected=$2 out=$3 err=$4 why=
    if [ "$status" -ne "$expected" ]; then
        why="status $status, expected $expected"
    elif [ -z "$out" ] && [ -s "$work/out" ]; then
        why="unexpected output"
    elif [ -n "$out" ] && ! grep -Eq "$out" "$work/out"; then
        why="output does not match /$out/"
    elif [ -z "$err" ] && [ -s "$work/err" ]; then
        why="unexpected errors"
    elif [ -n "$err" ] && ! grep -Eq "$err" "$work/err"; then
        why="errors do not match /$err/"
    fi
    if [ -n "$why" ]; then
        echo "FAIL ($name): $why" >&2
        sed 's/^/  out: /' "$work/out" >&2
        sed 's/^/  err: /' "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "ok ($name)"
    fi
}

escaped_version=${version//./\\.}
run -- --version
check "--version" 0 "^vorquel $escaped_version\$" ""
run -- -v
check "-v" 0 "^vorquel $escaped_version\$" ""
run -- --help
check "--help" 0 "^Usage: .*vorquel \[options\]" ""
grep -q -- '--version' "$work/out" || { echo "FAIL (--help): no --version in the help" >&2; failures=$((failures + 1)); }
run -- -h
check "-h" 0 "^Usage: " ""
# Qt's own options are Qt's, not unknown ones.
run -- -platform offscreen --version
check "Qt option before --version" 0 "^vorquel " ""

# Unknown options and arguments: the usage on the standard error, status 2, and
# no attempt at a window (which, without a display, would end with status 1).
run -- --bogus
check "unknown long option" 2 "" "^vorquel: Unknown option 'bogus'"
grep -q '^Usage: ' "$work/err" || { echo "FAIL (unknown long option): no usage" >&2; failures=$((failures + 1)); }
run -- -x
check "unknown short option" 2 "" "Unknown option 'x'.*|^Usage: "
run -- somefile
check "unexpected argument" 2 "" "^vorquel: Unexpected argument 'somefile'"
run -- -platform
check "Qt option without its value" 2 "" "Missing value after"

# No display to open: one line, status 1, no abort.
for case in "DISPLAY=:64999" "DISPLAY=" "QT_QPA_PLATFORM=xcb"; do
    run "$case" --
    check "no display, $case" 1 "" "^vorquel: no display to open the window on \(.*\)\$"
    lines=$(wc -l <"$work/err")
    [ "$lines" -eq 1 ] || { echo "FAIL (no display, $case): $lines lines on the standard error" >&2; failures=$((failures + 1)); }
done

# Commands to a running Vorquel need no display: with no session bus named,
# or none to reach, one line and status 3; a bad value is refused first, with
# status 2, bus or no bus.
for command in --start-stop --reset "--mode reloxo" "--countdown 0:05:00" --compact --complete "--on-top on" \
    --quit --status "--status --json"; do
    # shellcheck disable=SC2086  # the command's words
    run DBUS_SESSION_BUS_ADDRESS= -- $command
    check "$command, no session bus" 3 "" "^vorquel: no session bus \(DBUS_SESSION_BUS_ADDRESS is not set\)\$"
done
run DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" -- --start-stop
check "--start-stop, a bus that is not there" 3 "" "^vorquel: the session bus cannot be reached"
while IFS='|' read -r arguments message; do
    # shellcheck disable=SC2086
    run DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" -- $arguments
    check "$arguments" 2 "" "^vorquel: $message"
done <<'CASES'
--countdown 0:5x:00|--countdown 0:5x:00: '5x' is not a whole number of minutes$
--countdown 5966:00:00|--countdown 5966:00:00: Integer overflow$
--countdown 1:2:3:4|--countdown 1:2:3:4: '1:2:3:4' has more than hours, minutes and seconds$
--countdown 1.234|--countdown 1.234: '234' is not one or two digits of hundredths$
--countdown 99999999999|--countdown 99999999999: '99999999999' is not a valid integer value$
--mode minutero|'minutero' is no mode: cronometro, conta-atras or reloxo$
--on-top yes|--on-top takes on or off, not 'yes'$
--json|--json goes with --status or --follow$
--start-stop --json|--json goes with --status or --follow$
--start-stop --reset|one command at a time: --start-stop and --reset given$
CASES

# A follower never outlives its session bus: it ends with status 1 when the bus goes.
if command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --nofork --address="unix:path=$work/bus" --print-address=3 3>"$work/bus-address" \
        >/dev/null 2>&1 &
    bus_pid=$!
    for _ in $(seq 100); do grep -q unix: "$work/bus-address" && break; sleep 0.05; done
    env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" \
        "$program" --follow >"$work/out" 2>"$work/err" &
    follower=$!
    for _ in $(seq 100); do [ -s "$work/out" ] && break; sleep 0.05; done
    kill "$bus_pid"
    wait "$bus_pid" 2>/dev/null
    status=124
    for _ in $(seq 100); do
        kill -0 "$follower" 2>/dev/null || { wait "$follower"; status=$?; break; }
        sleep 0.1
    done
    kill "$follower" 2>/dev/null
    check "--follow, the bus gone" 1 "^$" "^vorquel: the session bus went away$"
fi

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
