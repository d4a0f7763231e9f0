#!/usr/bin/env bash
# Commands to the running timer from outside its window, over the desktop's
# session bus: a second `vorquel --start-stop` starts and stops the stopwatch
# while another program's window has the focus; `--status --json` says what the
# screen shows; the desktop entry's actions (their Exec lines, and
# `gapplication action` over the bus) reach it; a bad --countdown value exits 2
# and leaves the countdown as it was; with no Vorquel on the bus a command says
# so and exits 3. A `vorquel --follow` started before the program prints a line
# per change throughout, the running stopwatch once a second, and an empty
# line once the program has gone. Every wait waits for what is expected, with a
# deadline; the run is judged by what its lines say, not by how many a busy
# machine let through in a given time.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

for needed in gdbus gapplication jq; do
    command -v "$needed" >/dev/null || fail "$needed is missing (see scripts/install-deps.sh)"
done
APP_ID=org.example.vorquel.Vorquel
ENTRY="$(dirname "$0")/../../src/program/data/$APP_ID.desktop"

# vorquel ARGS...: the program as a client on the desktop's bus; its standard
# output is printed, its status returned.
vorquel() { DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" "$@" 2>>"$WORK/client.log"; }
on_bus() {
    DBUS_SESSION_BUS_ADDRESS="$WM_BUS" gdbus call --session --dest org.freedesktop.DBus \
        --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner "$APP_ID" | grep -q true
}

FOLLOW_PID=
FOLLOW_JSON_PID=
finish() {
    local status=$?
    set +e
    stop_pid "$FOLLOW_PID"
    stop_pid "$FOLLOW_JSON_PID"
    (exit "$status")
    cleanup
}
trap finish EXIT

start_x
DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" --follow >"$WORK/follow.txt" 2>"$WORK/follow.log" &
FOLLOW_PID=$!
DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" --follow --json >"$WORK/follow.json" 2>>"$WORK/follow.log" &
FOLLOW_JSON_PID=$!
# No Vorquel yet: one line and status 3, and no window appears.
status=0
vorquel --start-stop || status=$?
[ "$status" -eq 3 ] || fail "--start-stop with no Vorquel running exited $status, expected 3"
grep -q "no Vorquel is running" "$WORK/client.log" || fail "no word that no Vorquel runs: $(cat "$WORK/client.log")"
[ -z "$(windows_named Vorquel)" ] || fail "a command with no Vorquel running opened a window"

PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$WM_BUS")
start_program
wait_until "$WAIT_TIMEOUT" on_bus || fail "the program did not take its name on the session bus"

# Another program's window in front, with the keyboard focus.
open_cover 300 200 40 40
activate_cover
vorquel --mode cronometro || fail "--mode cronometro exited $?"
expect_readout '00:00:00:00'
follow_lines() { wc -l <"$WORK/follow.txt"; }
follow_last() { tail -n 1 "$WORK/follow.txt"; }
follow_last_is() { [ "$(follow_last)" = "$1" ]; }
# The whole seconds of the running stopwatch that --follow told last.
running_seconds_told() {
    local mode state readout
    read -r mode state readout <<<"$(follow_last)"
    [ "$mode $state" = "cronometro running" ] && echo $(($(hundredths "$readout") / 100))
}
told_seconds() {
    local seconds
    seconds=$(running_seconds_told) && ((seconds >= $1))
}
# run_told FROM STOPPED: --follow's lines after line FROM tell one run: its
# start at zero, a line as each of its whole seconds came (moving by one from
# line to line: none twice, so never a line per tick, and none left out), and
# its stop at STOPPED, within a second of the last. Says what is wrong.
run_told() {
    local -a lines
    local i mode state readout seconds
    mapfile -t lines < <(tail -n +"$(($1 + 1))" "$WORK/follow.txt")
    local n=${#lines[@]}
    if ((n < 2)); then
        echo "the run was told in $n lines: ${lines[*]}"
        return 1
    fi
    for ((i = 0; i < n - 1; i++)); do
        read -r mode state readout <<<"${lines[i]}"
        if [ "$mode $state" != "cronometro running" ] || [ "$(($(hundredths "$readout") / 100))" -ne "$i" ]; then
            echo "line $((i + 1)) of the run is \"${lines[i]}\", expected second $i"
            return 1
        fi
    done
    if [ "${lines[n - 1]}" != "cronometro stopped $2" ]; then
        echo "the run's last line is \"${lines[n - 1]}\", the screen shows $2"
        return 1
    fi
    seconds=$(($(hundredths "$2") / 100))
    if ((seconds != n - 2 && seconds != n - 1)); then
        echo "stopped at $2 after $((n - 2)) seconds told"
        return 1
    fi
}
wait_until "$WAIT_TIMEOUT" follow_last_is "cronometro stopped 00:00:00:00" ||
    fail "--follow did not tell the stopwatch mode: its last line is \"$(follow_last)\""
follow_before=$(follow_lines)
vorquel --start-stop || fail "--start-stop exited $?"
shown=$(read_readout --expect '00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9]|00:0[1-9])' --timeout "$WAIT_TIMEOUT") ||
    fail "the stopwatch does not run after --start-stop: the read-out shows \"$shown\""
is_active "$COVER" || fail "the command took the focus from the other window"
# Two of its seconds told, then stopped.
wait_until "$WAIT_TIMEOUT" told_seconds 2 ||
    fail "--follow did not tell the run's seconds: its last line is \"$(follow_last)\""
vorquel --start-stop || fail "the second --start-stop exited $?"
first=$(still_readout "after the second --start-stop")
wait_until "$WAIT_TIMEOUT" follow_last_is "cronometro stopped $first" ||
    fail "--follow's last line is \"$(follow_last)\", the screen shows $first"
wrong=$(run_told "$follow_before" "$first") || fail "--follow told the run wrong: $wrong"
note "stopped by the command line at \"$first\", told in $(($(follow_lines) - follow_before)) lines"
is_active "$COVER" || fail "the commands took the focus from the other window"

# --status --json says what the screen shows.
json=$(vorquel --status --json) || fail "--status --json exited $?"
note "status: $json"
[ "$(jq -r .readout <<<"$json")" = "$first" ] || fail "--status --json says $(jq -r .readout <<<"$json"), the screen $first"
[ "$(jq -r .mode <<<"$json")" = cronometro ] || fail "--status --json: mode $(jq -r .mode <<<"$json")"
[ "$(jq -r .running <<<"$json")" = false ] || fail "--status --json: still running"
line=$(vorquel --status) || fail "--status exited $?"
[ "$line" = "cronometro stopped $first" ] || fail "--status printed \"$line\""

# The desktop entry's actions, as a launcher runs them: their Exec lines ...
exec_of() { sed -n "/^\[Desktop Action $1\]/,/^\[/s/^Exec=//p" "$ENTRY"; }
run_action() {
    local -a words
    read -r -a words <<<"$(exec_of "$1")"
    [ "${words[0]}" = vorquel ] || fail "the action $1 runs \"${words[*]}\""
    vorquel "${words[@]:1}" || fail "the action $1 (${words[*]}) exited $?"
}
run_action reset
expect_readout '00:00:00:00'
run_action start-stop
expect_readout '00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9]|00:0[1-9])'
# ... and over the bus, as gapplication and D-Bus-aware docks call them.
DBUS_SESSION_BUS_ADDRESS="$WM_BUS" gapplication action "$APP_ID" start-stop ||
    fail "gapplication action start-stop failed"
still_readout "after gapplication's start-stop" >/dev/null
DBUS_SESSION_BUS_ADDRESS="$WM_BUS" gapplication action "$APP_ID" reset || fail "gapplication action reset failed"
expect_readout '00:00:00:00'
run_action compact
wait_until "$WAIT_TIMEOUT" frameless "$MAIN" || fail "the compact action left the window framed"
expect_compact_size 178x34
vorquel --complete || fail "--complete exited $?"
wait_until "$WAIT_TIMEOUT" framed "$MAIN" || fail "--complete left the window frameless"

# A countdown length, then a bad one: status 2, the countdown unchanged.
vorquel --countdown 0:05:00 || fail "--countdown 0:05:00 exited $?"
expect_readout '00:05:00.00'
for bad in 0:5x:00 -1 1:2:3:4 5966:00:00 ""; do
    status=0
    vorquel --countdown "$bad" || status=$?
    [ "$status" -eq 2 ] || fail "--countdown '$bad' exited $status, expected 2"
done
note "bad lengths: $(tail -n 2 "$WORK/client.log" | tr '\n' ' ')"
sleep 0.3
expect_readout '00:05:00.00'
[ "$(vorquel --status)" = "conta-atras stopped 00:05:00.00" ] || fail "the countdown moved: $(vorquel --status)"
status=0
vorquel --mode minutero || status=$?
[ "$status" -eq 2 ] || fail "--mode minutero exited $status"
status=0
vorquel --on-top maybe || status=$?
[ "$status" -eq 2 ] || fail "--on-top maybe exited $status"

# "Sempre Visible" from the command line, and back.
vorquel --on-top on || fail "--on-top on exited $?"
wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "--on-top on: the window is not kept above"
vorquel --on-top off || fail "--on-top off exited $?"
wait_until "$WAIT_TIMEOUT" is_not_above "$MAIN" || fail "--on-top off: the window is still kept above"

# Quit: answered, and the program ends with status 0.
vorquel --quit || fail "--quit exited $?"
wait_exit "$WAIT_TIMEOUT" || fail "the program did not end after --quit"
[ "$APP_EXIT" -eq 0 ] || fail "the program ended with status $APP_EXIT after --quit"
wait_until "$WAIT_TIMEOUT" sh -c "! DBUS_SESSION_BUS_ADDRESS='$WM_BUS' gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner $APP_ID | grep -q true" ||
    fail "the name stayed on the bus after --quit"

# The followers saw it all: no Vorquel (an empty line), the modes, the run, the
# countdown, and an empty line again once it had gone.
last_is_empty() { [ -z "$(tail -n 1 "$WORK/follow.txt")" ] && [ "$(tail -n 1 "$WORK/follow.json")" = '{"text":"","alt":"none","class":["none"]}' ]; }
wait_until "$WAIT_TIMEOUT" last_is_empty || fail "--follow did not tell that the program had gone: $(tail -n 2 "$WORK/follow.txt")"
[ -z "$(head -n 1 "$WORK/follow.txt")" ] || fail "--follow's first line, before any Vorquel ran: $(head -n 1 "$WORK/follow.txt")"
for expected in "reloxo stopped" "cronometro running" "cronometro stopped 00:00:00:00" "conta-atras stopped 00:05:00.00"; do
    grep -q "^$expected" "$WORK/follow.txt" || fail "--follow never printed \"$expected\""
done
[ "$(jq -s 'any(.[]; .mode == "conta-atras" and .readout == "00:05:00.00" and .milliseconds == 300000)' \
    "$WORK/follow.json")" = true ] || fail "--follow --json never printed the five-minute countdown: $(cat "$WORK/follow.json")"
note "--follow printed $(follow_lines) lines, --follow --json $(wc -l <"$WORK/follow.json")"
stop_pid "$FOLLOW_JSON_PID"
check_program_log
