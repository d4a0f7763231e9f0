#!/usr/bin/env bash
# Two windows, each with a stopwatch of its own (the first running, the second
# stopped at a value of its own), both ended hard, the first by kill -9 of the
# Unix process Wine runs it in, the second by Task Manager's way (taskkill /F):
# each kept its own record, held by a lock file no other window could open, and
# two starts bring back both runs, the first window's first.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

SECOND_RECORD="$RECORD_FOLDER/record-2"

# apart_from X Y W H: moves MAIN by a drag on its read-out to just below (or,
# where the screen has no room, above) that box, so that each window's
# read-out is read from its own pixels.
apart_from() {
    local sx sy sh x y target
    read -r sx sy _ sh < <(geometry "$MAIN")
    target=$(($2 + $4 + 60))
    ((target + sh + 40 <= SCREEN_HEIGHT)) || target=$(($2 - sh - 60))
    read -r x y < <(readout_point 0.3 0.5)
    drag_window "$x" "$y" $(($1 - sx)) $((target - sy))
    note "the second window moved from $sx,$sy to $(position), the first at $1,$2 (${3}x$4)"
}

start_x
start_program
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
FIRST=$MAIN
OTHER_APP_PID=$APP_PID
read -r fx fy fw fh < <(geometry "$FIRST")

start_program
apart_from "$fx" "$fy" "$fw" "$fh"
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
press F5
stopped_at=$(still_readout "after the second window's F5")
note "the second window stopped at \"$stopped_at\""

# The first window runs on: by now its count is past the second's.
MAIN=$FIRST
runs_past "$stopped_at"

kill_program "$OTHER_APP_PID"
OTHER_APP_PID=
kill_hard taskkill
records=$(find "$RECORD_FOLDER" -mindepth 1 -printf '%f ')
note "kept: $records"
[ -f "$STATE_RECORD" ] || fail "the first window kept no record: $records"
[ -f "$SECOND_RECORD" ] || fail "the second window kept no record of its own: $records"
record_has 'running 1' "$STATE_RECORD" || fail "the first record does not keep the running stopwatch: $(cat "$STATE_RECORD")"
record_has 'running 0' "$SECOND_RECORD" || fail "the second record does not keep the stopped stopwatch: $(cat "$SECOND_RECORD")"
for record in "$STATE_RECORD" "$SECOND_RECORD"; do
    record_has 'ended-by-user 0' "$record" || fail "$record takes the kill for the user's exit"
done

# The first start: the first window's running stopwatch, from at least where it stood.
start_program
OTHER_APP_PID=$APP_PID
expect_running_from "$RAN_FROM"

# The second start, beside it: the second window's stopped stopwatch, exactly.
start_program
note "the second start stands at $(position)"
shown=$(read_readout --expect "$stopped_at" --timeout "$WAIT_TIMEOUT") ||
    fail "the second start shows \"$shown\", not the second window's \"$stopped_at\""
held=$(still_readout "the second start's read-out")
[ "$held" = "$stopped_at" ] || fail "the second start's stopwatch runs: \"$held\""
note "the second start shows \"$stopped_at\", stopped"
said=$(grep '^vorquel:' "$WORK/vorquel.log" || true)
[ -z "$said" ] || fail "the program complained: $said"
