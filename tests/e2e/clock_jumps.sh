#!/usr/bin/env bash
# The wall clock jumps under the running program (libfaketime moves the program's
# real-time clock by the offset in a file it re-reads at every reading, and leaves
# the monotonic and boot-time clocks alone): the clock mode follows the jump, a
# running stopwatch and a running countdown move by the real time only.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

FAKETIME_LIB=${VORQUEL_FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}
[ -r "$FAKETIME_LIB" ] || fail "libfaketime is missing ($FAKETIME_LIB): make deps"
DIALOG="Establecer conta atrás"

OFFSET=$WORK/wall-clock-offset
echo "+0" >"$OFFSET"
jump() {
    echo "$1" >"$OFFSET"
    note "the wall clock is moved to $1 s"
}
# The sanitizer runtime wants to be the first library loaded: let libfaketime go first.
PROGRAM_ENV=(LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$OFFSET" FAKETIME_NO_CACHE=1
    FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")

start_session

# ---- The clock follows the wall clock ----
seconds_of_day() {
    local h m s
    IFS=: read -r h m s <<<"${1:0:8}"
    echo $(((10#$h * 60 + 10#$m) * 60 + 10#$s))
}
# clock_shows OFFSET: the clock mode shows the local time moved by OFFSET seconds, give or take 2 s.
clock_shows() {
    local shown want diff
    shown=$(read_readout) || return 1
    [[ $shown =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}\ {3}$ ]] || return 1
    want=$((($(seconds_of_day "$(date +%H:%M:%S)") + $1 + 86400) % 86400))
    diff=$((($(seconds_of_day "$shown") - want + 86400) % 86400))
    ((diff <= 2 || diff >= 86400 - 2))
}
wait_until "$WAIT_TIMEOUT" clock_shows 0 || fail "the clock shows \"$(read_readout)\" at $(date +%T)"
jump +3600
wait_until "$WAIT_TIMEOUT" clock_shows 3600 ||
    fail "the clock shows \"$(read_readout)\" an hour after $(date +%T): it did not follow the jump"
note "the clock follows: \"$(read_readout)\" at $(date +%T) real time"
jump +0

# ---- A running stopwatch and a running countdown ----
# expect_near_ms TEXT MS: the read-out's TEXT is MS milliseconds, give or take half a second.
expect_near_ms() {
    local shown=$(($(hundredths "$1") * 10))
    ((shown >= $2 - 500 && shown <= $2 + 500)) || fail "the read-out shows \"$1\", expected about $2 ms by real time"
    note "read-out \"$1\", expected about $2 ms by real time"
}

# run_across_jumps: F5 starts the count, the wall clock jumps an hour ahead and
# back a second apart, F5 stops it; sets started and stopped (ms, real time).
run_across_jumps() {
    press F5
    started=$(now_ms)
    sleep 1
    jump +3600
    sleep 1
    jump -3600
    sleep 1
    press F5
    stopped=$(now_ms)
}

press F1
expect_readout '00:00:00:00'
run_across_jumps
# Both presses are timed alike, so their delays cancel out.
expect_readout '00:00:0[2-4]:[0-9]{2}'
expect_near_ms "$(read_readout)" $((stopped - started))

press F2
expect_readout '00:00:00:00'
press F6
dialog=$(wait_window "$DIALOG")
wait_until "$WAIT_TIMEOUT" has_focus "$dialog" || fail "the dialog did not take the keyboard focus"
press 0 Tab 0 Tab 6 Tab 0 Return
wait_window_gone "$DIALOG"
expect_readout '00:00:06\.00'
run_across_jumps
window_gone vorquel || fail "an end message appeared after a wall-clock jump"
expect_readout '00:00:0[1-4]:[0-9]{2}'
expect_near_ms "$(read_readout)" $((6000 - (stopped - started)))
check_program_log
