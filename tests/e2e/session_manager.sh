#!/usr/bin/env bash
# Under a real X session manager (xsm), a running stopwatch outlives the
# program and the session: the program registers with the manager (its client
# id on the window's leader is one the manager keeps), a checkpoint writes its
# record, and the command it left the manager to restart it with brings the run
# back, counting the time it was gone:
#   1. after a checkpoint, the program killed with -9 and the manager with it,
#      as in a crash: the manager started again on the saved session restarts
#      the program, which registers with its old id;
#   2. at the session's end (the manager's shutdown, as at logout) the program
#      saves and ends; the next session starts it again, still running.
# The program is started as "./temporizador", a link of another name beside
# it, by a path relative to its folder, while the manager runs from elsewhere:
# the restart command must still find it and pass the options it needs.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

command -v xsm >/dev/null || {
    echo "SKIP: xsm (x11-session-utils) is not installed"
    exit 77
}

# xsm keeps its sessions (.XSM-<name>) and reads its first clients
# (.xsmstartup) in the home folder; the ICE authority it writes for its clients
# is the scenario's too.
export HOME="$WORK/home"
export ICEAUTHORITY="$WORK/ICEauthority"
mkdir -p "$HOME" "$WORK/bin"
# The only first client tells the scenario where the manager listens.
echo "sh -c 'printf %s \"\$SESSION_MANAGER\" >\"$WORK/session-manager\"'" >"$HOME/.xsmstartup"
ln -s "$(readlink -f "$VORQUEL")" "$WORK/bin/temporizador"

XSM_PID=
# start_manager [ARGS...]: xsm, with the environment start_program gives the
# program, since the manager passes its own to the programs it restarts. Its
# log (-verbose) says what it asked and got, for a failed run; it is not made
# line-buffered with stdbuf, whose preload the restarted programs would inherit
# (the sanitizer build's runtime must come first).
start_manager() {
    (cd "$WORK" && LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" \
        exec setsid xsm -verbose "$@") >>"$WORK/xsm.log" 2>&1 &
    XSM_PID=$!
    EXTRA_PIDS+=("$XSM_PID")
}

stop_manager_now() {
    kill -KILL "$XSM_PID"
    wait "$XSM_PID" 2>/dev/null || true
}

session_file() {
    local file
    for file in "$HOME"/.XSM-*; do
        [ -e "$file" ] && echo "$file" && return 0
    done
    return 1
}

# The client id on the leader of the main window's group.
client_id() {
    local leader
    leader=$(xprop -id "$MAIN" WM_CLIENT_LEADER 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$leader" ] || return 1
    xprop -id "$leader" SM_CLIENT_ID 2>/dev/null | sed -n 's/^SM_CLIENT_ID(STRING) = "\(.*\)"$/\1/p' | grep .
}

record_id() { stat -c %i "$STATE_RECORD"; }
record_rewritten() { [ "$(record_id)" != "$1" ]; }
record_keeps_the_run() { grep -qx 'running 1' "$STATE_RECORD" && grep -qx 'ended-by-user 0' "$STATE_RECORD"; }

# The session file keeps the client and, after its id, a restart command that
# names the session's key with -session.
session_keeps() {
    local file
    file=$(session_file) && [ -n "$file" ] || return 1
    grep -qx "$1" "$file" && grep -q "^	$1_[0-9_]*\$" "$file"
}

# The window the manager restarted: the program's process is the manager's
# child, found by the window it shows.
restarted_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Vorquel$' 2>/dev/null); do
        [ "$(window_name "$w")" = Vorquel ] && printf '0x%x\n' "$w" && return 0
    done
    return 1
}

adopt_restarted() {
    wait_until "$START_TIMEOUT" restarted_window || fail "the session manager did not start the program again"
    MAIN=$(restarted_window)
    APP_PID=$(xdotool getwindowpid "$MAIN")
    note "restarted: $(tr '\0' ' ' </proc/"$APP_PID"/cmdline)"
    # In stopwatch mode, once the window has drawn what it came back with.
    expect_readout '00:[0-9]{2}:[0-9]{2}:[0-9]{2}'
}

# A process that has ended, though its parent may not have collected it yet.
process_gone() {
    local state
    state=$(ps -o stat= -p "$1") || return 0
    [[ $state == Z* ]]
}

# expect_back BEFORE SINCE WHAT: the stopwatch runs on from at least BEFORE
# hundredths plus the two seconds it was surely gone, at most plus the time
# since SINCE (ms) and a second.
expect_back() {
    local shown back gone
    shown=$(read_readout)
    back=$(hundredths "$shown")
    gone=$((($(now_ms) - $2) / 10))
    note "$3: $1 hundredths before; $gone hundredths later the read-out shows \"$shown\""
    ((back >= $1 + 200)) || fail "$3: the stopwatch came back at \"$shown\", below the $1 hundredths before and the 2 s gone"
    ((back <= $1 + gone + 100)) || fail "$3: the stopwatch came back at \"$shown\", more than the time since adds"
    wait_until "$WAIT_TIMEOUT" readout_beyond "$back" || fail "$3: the stopwatch does not run: it shows \"$(read_readout)\""
}

check_logs() {
    check_program_log
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$WORK/xsm.log"; then
        fail "the sanitizers reported a fault in a restarted program: $(tail -n 40 "$WORK/xsm.log")"
    fi
}

start_x
start_manager
wait_until "$START_TIMEOUT" test -s "$WORK/session-manager" || fail "xsm did not start its first client"
PROGRAM_ENV=(SESSION_MANAGER="$(cat "$WORK/session-manager")")
cd "$WORK/bin"
VORQUEL=./temporizador start_program
cd "$WORK"

wait_until "$WAIT_TIMEOUT" client_id || fail "the program did not register with the session manager"
id=$(client_id)
note "registered as $id"
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
before_checkpoint=$(record_id)
kill -USR1 "$XSM_PID"
wait_until "$WAIT_TIMEOUT" record_rewritten "$before_checkpoint" || fail "a checkpoint did not write the record"
record_keeps_the_run || fail "the checkpoint's record is not the running stopwatch's: $(cat "$STATE_RECORD")"
wait_until "$WAIT_TIMEOUT" session_keeps "$id" ||
    fail "the saved session lacks the program's restart command: $(cat "$(session_file)" 2>/dev/null)"
session=$(basename "$(session_file)")
session=${session#.XSM-}
note "checkpoint saved in session \"$session\""

# 1. A crash of everything after the checkpoint.
before=$(hundredths "$(read_readout)")
killed_at=$(now_ms)
kill -KILL "$APP_PID"
wait_exit "$WAIT_TIMEOUT" || fail "kill -9 did not end the program"
stop_manager_now
sleep 2
start_manager -session "$session"
adopt_restarted
expect_back "$before" "$killed_at" "restarted by the manager after kill -9"
[ "$(client_id)" = "$id" ] || fail "the restarted program registered as \"$(client_id)\", not as $id"

# 2. The session's end and the next one.
before=$(hundredths "$(read_readout)")
ended_at=$(now_ms)
kill -TERM "$XSM_PID"
wait_until "$WAIT_TIMEOUT" process_gone "$APP_PID" || fail "the program outlived its session"
APP_PID=
wait_until "$WAIT_TIMEOUT" process_gone "$XSM_PID" || fail "the session manager did not end its session"
wait "$XSM_PID" 2>/dev/null || true
record_keeps_the_run || fail "after the session's end the record is not the running stopwatch's: $(cat "$STATE_RECORD")"
session_keeps "$id" || fail "the session saved at its end lacks the program: $(cat "$(session_file)")"
sleep 2
start_manager -session "$session"
adopt_restarted
expect_back "$before" "$ended_at" "restarted in the next session"
check_logs
