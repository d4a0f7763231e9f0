#!/usr/bin/env bash
# `vorquel.exe --start-stop`, run as a second Windows process while another
# program's window has the focus, starts the running program's stopwatch and,
# run again, stops it, without taking the focus; `--status` then says what the
# screen shows. With no Vorquel running the command says so, exits 3 and opens
# no window.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

# client ARGS...: the program as a command to the running one; its standard
# output is printed, its status returned.
client() { wine_run "$PROGRAM_EXE" "$@" 2>>"$WORK/client.log"; }

start_x
expect_none_running wine_run "$PROGRAM_EXE" --start-stop

start_program
press F1
expect_readout '00:00:00:00'
open_cover 300 200 40 40
activate_cover

client --start-stop || fail "--start-stop exited $?"
shown=$(read_readout --expect '00:00:(0[1-9]:[0-9]{2}|00:[1-9][0-9]|00:0[1-9])' --timeout "$WAIT_TIMEOUT") ||
    fail "the stopwatch does not run after --start-stop: the read-out shows \"$shown\""
is_active "$COVER" || fail "the command took the focus from the other window"

client --start-stop || fail "the second --start-stop exited $?"
held=$(still_readout "after the second --start-stop")
holds 2 readout_is "$held" || fail "the stopwatch moved after the second --start-stop"
note "stopped by the command at \"$held\""
# --status, printed by the GUI program itself, says what the screen shows.
line=$(client --status | tr -d '\r') || fail "--status exited $?"
[ "$line" = "cronometro stopped $held" ] || fail "--status printed \"$line\", the screen shows \"$held\""
is_active "$COVER" || fail "the commands took the focus from the other window"
close_cover
