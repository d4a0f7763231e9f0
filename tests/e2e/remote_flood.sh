#!/usr/bin/env bash
# A flood of bus calls (10,000 from a script's loop, each time) is answered
# call by call, never blocks the window, never grows its memory, and changes
# nothing the calls did not ask for: reads while the stopwatch runs leave it
# running and the keys working; commands while the countdown dialog is open
# are all refused as busy; calls that change nothing or are no commands change
# nothing; and 10,000 Start/Stops leave the stopwatch stopped, as an even count
# of F5 would. A flood ends when its last call is answered, however long a
# busy machine makes it; it fails when the window stops answering.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

/usr/bin/python3 -c 'import dbus' 2>/dev/null || fail "python3-dbus is missing (see scripts/install-deps.sh)"
FLOOD="$(dirname "$0")/remote_flood.py"
APP_ID=org.example.vorquel.Vorquel
COUNT=10000
DIALOG="Establecer conta atrás"

BUSY="$APP_ID.Error.Busy"

# flood [--answer ANSWER] INTERFACE METHOD [SIGNATURE ARG...]: COUNT calls,
# each answered with ANSWER ("ok" unless given); prints the read-out after them.
flood() {
    local -a answer=()
    if [ "$1" = --answer ]; then
        answer=("$1" "$2")
        shift 2
    fi
    DBUS_SESSION_BUS_ADDRESS="$WM_BUS" /usr/bin/python3 "$FLOOD" "${answer[@]}" "$COUNT" "$@" 2>>"$WORK/flood.log" ||
        fail "the flood of $2: $(tail -n 1 "$WORK/flood.log")"
}
flood_took() { tail -n 1 "$WORK/flood.log"; }
rss_kib() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$APP_PID/status"; }
on_bus() { DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" --status >/dev/null 2>&1; }
running_readout='00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9]|00:0[1-9])'
moved_from() { [ "$(read_readout)" != "$1" ]; }

PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$WM_BUS")
start_session
wait_until "$WAIT_TIMEOUT" on_bus || fail "the program is not on the session bus"
press F1
expect_readout '00:00:00:00'
# Each round floods the program with reads and with calls it refuses or that
# change nothing; the first also makes what the program makes once (the
# dialog), so the memory is measured over the later ones.
flood_round() {
    # Reads while the stopwatch runs: it goes on running, and F5 still stops it.
    # F6 takes back the run of the round before, which F1 shows again.
    press F1 F6
    expect_readout '00:00:00:00'
    press F5
    expect_readout "$running_readout"
    flood org.freedesktop.DBus.Properties GetAll s "$APP_ID" >/dev/null
    note "$(flood_took)"
    flood org.freedesktop.DBus.Properties Get ss "$APP_ID" Readout >/dev/null
    note "$(flood_took)"
    first=$(read_readout)
    wait_until "$WAIT_TIMEOUT" moved_from "$first" || fail "the read-out stood still after the flood of reads: \"$first\""
    press F5
    wait_until "$WAIT_TIMEOUT" standing_still || fail "F5 did not stop the stopwatch after the flood"

    # Commands while the countdown dialog is open: all refused, nothing moves.
    press F2
    expect_readout '00:00:00:00'
    press F6
    dialog=$(wait_window "$DIALOG")
    for method in StartStop Reset Stopwatch CompactView Quit; do
        shown=$(flood --answer "$BUSY" "$APP_ID" "$method")
        [ "$shown" = "00:00:00:00" ] || fail "$COUNT calls of $method during the dialog: the read-out reads \"$shown\""
    done
    shown=$(flood --answer "$BUSY" "$APP_ID" SetCountdown iiii 0 5 0 0)
    [ "$shown" = "00:00:00:00" ] || fail "SetCountdown during the dialog: the read-out reads \"$shown\""
    [ -n "$(windows_named "$DIALOG")" ] || fail "the dialog went away during the flood"
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended during the flood"
    press Escape
    wait_window_gone "$DIALOG"
    expect_readout '00:00:00:00'
    [ "$(DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" --status)" = "conta-atras stopped 00:00:00:00" ] ||
        fail "the countdown moved: $(DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" --status)"

    # Commands that change nothing, and calls that are no commands at all.
    flood "$APP_ID" SetSempreVisible b false >/dev/null
    flood --answer org.freedesktop.DBus.Error.InvalidArgs org.freedesktop.Application ActivateAction 'sava{sv}' format-disk >/dev/null
    flood --answer org.freedesktop.DBus.Error.UnknownMethod "$APP_ID" Format >/dev/null
}

rss=()
for round in 1 2 3; do
    flood_round
    rss+=("$(rss_kib)")
done
note "resident memory after each round of floods: ${rss[*]} KiB"
# AddressSanitizer keeps freed memory aside for a while (its quarantine), so
# its figures say nothing of growth; the leak check scenario covers that build.
if ldd "$VORQUEL" | grep -q libasan; then
    note "sanitizer build: the memory is not judged"
else
    ((rss[2] - rss[1] < 1024)) || fail "the floods go on growing the memory: ${rss[*]} KiB after each round"
fi

# Ten thousand Start/Stops: an even count leaves the stopwatch stopped.
press F1 F6
expect_readout '00:00:00:00'
flood "$APP_ID" StartStop >/dev/null
note "$(flood_took)"
status=$(DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" --status)
[[ $status == "cronometro stopped "* ]] || fail "after an even count of Start/Stops: $status"
# The stopwatch holds the time it ran between the pairs, up to the flood's own
# length (seconds in the sanitizer build): F5 goes on from there.
wait_until "$WAIT_TIMEOUT" standing_still || fail "the stopwatch moves after an even count of Start/Stops"
held=$(read_readout)
press F5
moving() { ! standing_still; }
wait_until "$WAIT_TIMEOUT" moving || fail "F5 did not start the stopwatch after the flood"
[[ $(read_readout) > $held ]] || fail "F5 after the flood went back from \"$held\" to \"$(read_readout)\""

check_program_log
