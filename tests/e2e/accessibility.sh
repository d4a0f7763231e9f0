#!/usr/bin/env bash
# Accessibility: a screen reader's client on the AT-SPI bus finds the program,
# reads the time off the read-out, gets a name-change event per tick of a
# running stopwatch, and reads the same time as the screen once it stops; it
# finds the pictures named, the read-out described by its mode and the
# countdown dialog's fields named by their captions.
#
# Unlike the other scenarios the program joins a session bus of its own here,
# with the accessibility bus launched on it; all of it ends with the scenario.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

ATSPI_CLIENT="$(dirname "$0")/atspi_readout.py"
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher
for needed in /usr/bin/python3 dbus-daemon dbus-send "$BUS_LAUNCHER"; do
    command -v "$needed" >/dev/null || fail "$needed is missing (see scripts/install-deps.sh)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing (see scripts/install-deps.sh)"

SESSION_BUS="unix:path=$WORK/session-bus"
BUS_PID=
LAUNCHER_PID=
# Started on the accessibility bus, not by this script: stopped through the buses.
A11Y_PIDS=()

on_bus() { DBUS_SESSION_BUS_ADDRESS=$SESSION_BUS "$@"; }

# A zombie has ended too: the processes started by the bus are not our children.
ended() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    [[ $state == Z* ]]
}

all_ended() {
    local pid
    for pid in "$@"; do ended "$pid" || return 1; done
}

# The session bus's end ends the rest: the launcher quits with it and takes the
# accessibility bus along, and the registry leaves when it loses its session.
stop_buses() {
    local pids=("${A11Y_PIDS[@]}") pid
    [ -n "$LAUNCHER_PID" ] && pids+=("$LAUNCHER_PID")
    stop_pid "$BUS_PID"
    BUS_PID=
    if ! wait_until "$WAIT_TIMEOUT" all_ended "${pids[@]}"; then
        note "the accessibility bus outlived the session bus; killing it"
        for pid in "${pids[@]}"; do ended "$pid" || kill -KILL "$pid" 2>/dev/null || true; done
    fi
    [ -n "$LAUNCHER_PID" ] && { wait "$LAUNCHER_PID" 2>/dev/null || true; }
    LAUNCHER_PID=
}

finish() {
    local status=$?
    # Everything must be stopped, whatever fails on the way.
    set +e
    # The program goes first, so it never sees its buses vanish under it.
    stop_pid "$APP_PID"
    APP_PID=
    stop_buses
    (exit "$status")
    cleanup
}
trap finish EXIT

start_buses() {
    dbus-daemon --session --nofork --address="$SESSION_BUS" --print-address=3 \
        3>"$WORK/bus-address" >"$WORK/dbus.log" 2>&1 &
    BUS_PID=$!
    wait_until "$START_TIMEOUT" grep -q unix: "$WORK/bus-address" || fail "the session bus did not start"
    # Started on the scenario's X server, the launcher announces its bus there too.
    DBUS_SESSION_BUS_ADDRESS=$SESSION_BUS "$BUS_LAUNCHER" --launch-immediately >"$WORK/at-spi.log" 2>&1 &
    LAUNCHER_PID=$!
    wait_until "$START_TIMEOUT" accessibility_bus || fail "the accessibility bus did not start"
    note "accessibility bus: $(accessibility_bus)"
}

accessibility_bus() {
    local address
    address=$(on_bus dbus-send --session --print-reply=literal --reply-timeout=2000 \
        --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null) || return 1
    address=${address//[[:space:]]/}
    [ -n "$address" ] && echo "$address"
}

# The accessibility bus's own daemon, and the registry it started for the program.
note_bus_processes() {
    local address reply
    mapfile -t A11Y_PIDS < <(ps -o pid= --ppid "$LAUNCHER_PID" | tr -d ' ')
    address=$(accessibility_bus) || return 0
    reply=$(dbus-send --bus="$address" --print-reply=literal --reply-timeout=2000 \
        --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID \
        string:org.a11y.atspi.Registry 2>/dev/null) || return 0
    A11Y_PIDS+=("$(awk '{print $NF}' <<<"$reply")")
}

# The program on the session bus, with its accessibility switched on; exec keeps
# the process id that start_program watches.
cat >"$WORK/vorquel-on-bus" <<EOF
#!/bin/sh
exec env DBUS_SESSION_BUS_ADDRESS='$SESSION_BUS' QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 '$VORQUEL' "\$@"
EOF
chmod +x "$WORK/vorquel-on-bus"

# atspi_read [SECONDS]: the read-out's accessible name, as a screen reader reads it.
atspi_read() {
    on_bus /usr/bin/python3 "$ATSPI_CLIENT" --app vorquel --timeout "${1:-$WAIT_TIMEOUT}" 2>>"$WORK/atspi-client.log"
}

# atspi_expect REGEX: waits until the accessible name matches REGEX as a whole.
atspi_expect() {
    local end=$(($(now_ms) + WAIT_TIMEOUT * 1000)) name
    while true; do
        name=$(atspi_read) || name=
        [[ $name =~ ^($1)$ ]] && { echo "$name"; return 0; }
        [ "$(now_ms)" -lt "$end" ] || { echo "$name"; return 1; }
        sleep 0.1
    done
}

# atspi_has LINE: waits until the application's tree holds LINE ("ROLE|NAME|DESCRIPTION").
atspi_has() {
    local end=$(($(now_ms) + WAIT_TIMEOUT * 1000))
    while true; do
        on_bus /usr/bin/python3 "$ATSPI_CLIENT" --app vorquel --tree --timeout "$WAIT_TIMEOUT" \
            2>>"$WORK/atspi-client.log" >"$WORK/atspi-tree" || true
        grep -qxF "$1" "$WORK/atspi-tree" && return 0
        [ "$(now_ms)" -lt "$end" ] || { note "the tree: $(tr '\n' ';' <"$WORK/atspi-tree")"; return 1; }
        sleep 0.1
    done
}
# The read-out's line: a time (or the clock's) with the mode as its description.
readout_described() { grep -qE "^[^|]*\|[0-9]{2}[^|]*\|$1\$" "$WORK/atspi-tree"; }

# A stopwatch time past zero and short of an hour.
RUNNING='00:(0[1-9]|[1-5][0-9]):[0-5][0-9]:[0-9]{2}|00:00:(0[1-9]|[1-5][0-9]):[0-9]{2}|00:00:00:(0[1-9]|[1-9][0-9])'

start_x
start_buses
VORQUEL="$WORK/vorquel-on-bus" start_program

# At start the clock shows 00:00:00:00 until its first tick, then the time of
# day with three blanks, which the name leaves out.
name=$(atspi_read "$START_TIMEOUT") || fail "no read-out of \"vorquel\" on the accessibility bus"
note "accessible name at start: \"$name\""
[[ $name =~ ^(00:00:00:00|[0-2][0-9]:[0-5][0-9]:[0-5][0-9])$ ]] || fail "at start the read-out reads \"$name\""
note_bus_processes
atspi_has 'image|Vorquel|' || fail "no picture named \"Vorquel\" on the accessibility bus"
readout_described Reloxo || fail "the clock's read-out is not described as \"Reloxo\""

press F1
name=$(atspi_expect '00:00:00:00') || fail "after F1 the read-out reads \"$name\", expected 00:00:00:00"
atspi_has "label|00:00:00:00|Cronómetro" || atspi_has "static|00:00:00:00|Cronómetro" ||
    fail "the stopwatch's read-out is not described as \"Cronómetro\""
expect_readout '00:00:00:00'

press F5
name=$(atspi_expect "$RUNNING") || fail "the running stopwatch reads \"$name\""
note "accessible name while running: \"$name\""

# Each tick of the running stopwatch renames the read-out once, to a later time.
mapfile -t events < <(on_bus /usr/bin/python3 "$ATSPI_CLIENT" --app vorquel --events 3 \
    --timeout "$WAIT_TIMEOUT" 2>>"$WORK/atspi-client.log")
note "name-change events: ${events[*]:1}"
[ "${#events[@]}" -eq 4 ] || fail "expected a reading and 3 name-change events, got: ${events[*]}"
[[ ${events[0]} =~ ^($RUNNING)$ ]] || fail "the running stopwatch reads \"${events[0]}\""
previous=$(hundredths "${events[0]}")
for name in "${events[@]:1}"; do
    [[ $name =~ ^($RUNNING)$ ]] || fail "a name-change event carries \"$name\""
    now=$(hundredths "$name")
    ((now > previous)) || fail "the names do not move forward: ${events[*]}"
    previous=$now
done

press F5
# Stopped: the screen and the screen reader agree, and go on agreeing.
same_time() {
    local shown name
    shown=$(read_readout) && name=$(atspi_read) || return 1
    [[ $shown =~ ^($RUNNING)$ ]] && [ "$name" = "$shown" ]
}
wait_until "$WAIT_TIMEOUT" same_time ||
    fail "after the stop the screen shows \"$(read_readout)\" and the read-out reads \"$(atspi_read)\""
shown=$(read_readout)
sleep 1
name=$(atspi_read) || fail "the read-out is gone from the accessibility bus"
note "stopped: screen \"$shown\", accessible name \"$name\""
[ "$name" = "$shown" ] || fail "a second after the stop the screen showed \"$shown\" and the read-out reads \"$name\""

# The countdown dialog ("Establecer", F6, in the countdown): each field carries its caption's name.
press F2
atspi_has "label|00:00:00:00|Conta Atrás" || fail "the countdown's read-out is not described as \"Conta Atrás\""
press F6
for caption in Horas Minutos Segundos Centésimas; do
    atspi_has "spin button|$caption|" || fail "no field named \"$caption\" in the countdown dialog"
done
note "countdown fields named: $(grep '^spin button' "$WORK/atspi-tree" | cut -d'|' -f2 | tr '\n' ' ')"
press Escape
check_program_log
