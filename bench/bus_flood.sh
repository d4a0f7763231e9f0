#!/usr/bin/env bash
# A flood of bus calls to the running program, with the disk quiet and with
# another process writing and syncing 64 MiB over and over on the disk that
# holds the program's state folder (bench/disk_load.sh). Under Xvfb and
# openbox with a session bus, ROUNDS rounds (default 3), each condition once a
# round, their order alternating:
#   Start/Stop   10,000 StartStop calls (BENCH_FLOOD_CALLS), each a change of
#                state the program writes to its record, sent without waiting,
#                then one call that waits: the time until all are answered.
#   ticks        the stopwatch running, 10,000 CompleteView calls to the
#                window already in the complete view (each also a change of
#                state written to the record, which leaves the stopwatch
#                running: a Start/Stop flood restarts the tick's timer with
#                every call, so no tick comes during it). repaint_times sees
#                every repaint of the read-out through the X server's damage
#                reports; the longest gap between two that spans the flood,
#                less the tick interval (55 ms), is how late a tick came.
#   reads        the same with as many reads of the Readout property, which
#                change nothing and write nothing: the ticks as the bus's
#                delivery alone leaves them.
# During every flood bench/handler_watch (preloaded into the program, which
# runs as built) times each handler of the GUI thread: the longest one is
# printed, with its Qt event type (43 a call from the bus, 1 a timer, 77 a
# repaint) and how many took 1 ms or more.
# It measures and prints; it never judges the numbers.
#
#   bash bench/bus_flood.sh BUILD_DIR [ROUNDS]
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: bus_flood.sh BUILD_DIR [ROUNDS]}
ROUNDS=${2:-3}
REPAINTS=$build/bench/repaint_times
WATCH=$build/bench/libhandler_watch.so
for file in "$REPAINTS" "$WATCH"; do
    [ -e "$file" ] || { echo "bus_flood: $file is not built (-DVORQUEL_BUILD_BENCH=ON)" >&2; exit 1; }
done
# shellcheck source=../tests/e2e/lib.sh
source "$here/../tests/e2e/lib.sh" "$build/src/program/vorquel" "$build/tests/e2e/readout_probe"
# shellcheck source=disk_load.sh
source "$here/disk_load.sh"
COUNT=${BENCH_FLOOD_CALLS:-10000}
HANDLERS=$WORK/handlers
TICK_MS=55
/usr/bin/python3 -c 'import dbus' 2>/dev/null || fail "python3-dbus is missing (see scripts/install-deps.sh)"
trap disk_load_cleanup EXIT

on_bus() { DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" --status >/dev/null 2>&1; }
flood() { DBUS_SESSION_BUS_ADDRESS="$WM_BUS" /usr/bin/python3 "$here/bus_flood.py" "$COUNT" "$@"; }
dumps() { awk '/^end/ { n++ } END { print n + 0 }' "$HANDLERS"; }
dumped_more_than() { [ "$(dumps)" -gt "$1" ]; }
# The watch appends the handlers it timed since its last dump to $HANDLERS.
dump_handlers() {
    local before
    before=$(dumps)
    kill -USR1 "$APP_PID"
    wait_until "$WAIT_TIMEOUT" dumped_more_than "$before" || fail "the handler watch wrote nothing"
}
fresh_handlers() { dump_handlers; : >"$HANDLERS"; }
# The longest handler that started between $1 and $2 ms: "MS TYPE HOW_MANY_FROM_1_MS".
longest_handler() {
    dump_handlers
    awk -v a="$1" -v b="$2" '$1 != "end" && $1 >= a && $1 <= b {
            if ($2 > max) { max = $2; type = $3 }
            if ($2 >= 1) ++slow
        } END { printf "%.2f %d %d\n", max, type, slow }' "$HANDLERS"
}

: >"$HANDLERS"
PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$WM_BUS" LD_PRELOAD="$(realpath "$WATCH")" HANDLER_WATCH_FILE="$HANDLERS")
start_session
wait_until "$WAIT_TIMEOUT" on_bus || fail "the program is not on the session bus"
press F1
expect_readout '00:00:00:00'
read -r rx ry rw rh < <(readout_place)
xdotool mousemove 0 0
mkdir -p "$XDG_STATE_HOME"
same_disk "$XDG_STATE_HOME" "$WORK" || note "the disk load's folder is not on the state folder's file system"

results=()
# tick_flood FLOOD-ARGS...: with the stopwatch running, one flood; prints "lateness_ms repaints longest_ms
# type slow flood_ms".
tick_flood() {
    local t0 t1 rt_pid lateness
    "$REPAINTS" "$MAIN" "$rx" "$ry" "$rw" "$rh" 600 >"$WORK/repaints" &
    rt_pid=$!
    wait_until "$WAIT_TIMEOUT" grep -q ready "$WORK/repaints" || fail "repaint_times did not start"
    sleep 0.5
    fresh_handlers
    read -r t0 t1 < <(flood "$@") || fail "the flood of $* failed"
    sleep 0.3
    kill "$rt_pid" 2>/dev/null || true
    wait "$rt_pid" 2>/dev/null || true
    # Gaps between read-out repaints that overlap the flood; the longest, less one tick (0: none late).
    lateness=$(awk -v a="$t0" -v b="$t1" -v tick="$TICK_MS" '$1 != "ready" {
            if (last != "" && $1 >= a && last <= b && $1 - last > gap) gap = $1 - last
            if ($1 >= a && $1 <= b) ++n
            last = $1
        } END { printf "%.2f %d", (gap > tick ? gap - tick : 0), n }' "$WORK/repaints")
    echo "$lateness $(longest_handler "$t0" "$t1") $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", b - a }')"
}

# measure CONDITION: one flood of each kind; appends "CONDITION total_ms longest_ms type slow", then
# tick_flood's figures for CompleteView and for reads, to results.
measure() {
    local condition=$1 t0 t1 total stopflood ticks reads
    if [ "$condition" = disk ]; then
        disk_load_start "$WORK/disk-load"
        sleep 1
    fi

    press F1 F6
    expect_readout '00:00:00:00' >/dev/null
    fresh_handlers
    read -r t0 t1 < <(flood StartStop) || fail "the flood of StartStop failed"
    total=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", b - a }')
    stopflood=$(longest_handler "$t0" "$t1")
    note "$condition: $COUNT Start/Stops answered in $total ms; longest handler (ms, type, from 1 ms): $stopflood; $(DBUS_SESSION_BUS_ADDRESS="$WM_BUS" "$VORQUEL" --status)"

    press F6 F5
    expect_readout '00:00:0[0-9]:[0-9]{2}' >/dev/null
    ticks=$(tick_flood CompleteView)
    note "$condition: CompleteView: tick lateness (ms), read-out repaints, longest handler (ms, type, from 1 ms), flood (ms): $ticks"
    reads=$(tick_flood --read Readout)
    note "$condition: reads of Readout: tick lateness (ms), read-out repaints, longest handler (ms, type, from 1 ms), flood (ms): $reads"
    press F5
    if [ "$condition" = disk ]; then disk_load_stop; fi
    results+=("$condition $total $stopflood $ticks $reads")
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((round = 1; round <= ROUNDS; round++)); do
    if ((round % 2)); then measure quiet; measure disk; else measure disk; measure quiet; fi
done
check_program_log

printf '\n%d bus calls to the running program, rounds: %d (openbox on Xvfb; load %s before, %s after)\n' \
    "$COUNT" "$ROUNDS" "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"
for condition in quiet disk; do
    printf '%s\n' "${results[@]}" | awk -v c="$condition" '$1 == c' | awk '
        function median(col,   n, i, j, v, t) {
            n = 0
            for (i = 1; i <= NR; ++i) v[++n] = row[i, col]
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        function worst(col,   i, m) { m = row[1, col]; for (i = 2; i <= NR; ++i) if (row[i, col] > m) m = row[i, col]; return m }
        { for (i = 1; i <= NF; ++i) row[NR, i] = $i }
        END {
            label = $1 == "disk" ? "disk busy (dd ... conv=fsync in a loop)" : "disk quiet"
            printf "%s:\n", label
            printf "  Start/Stop flood answered:            median %.0f ms, slowest %.0f ms\n", median(2), worst(2)
            printf "  its longest GUI handler:              median %.2f ms, worst %.2f ms\n", median(3), worst(3)
            printf "  handlers of 1 ms or more in it:       median %d\n", median(5)
            printf "  CompleteView flood answered:          median %.0f ms\n", median(11)
            printf "  a tick late during it:                median %.2f ms, worst %.2f ms\n", median(6), worst(6)
            printf "  read-out repaints during it:          median %d\n", median(7)
            printf "  its longest GUI handler:              median %.2f ms, worst %.2f ms\n", median(8), worst(8)
            printf "  a flood of reads (Readout) answered:  median %.0f ms\n", median(17)
            printf "  a tick late during it:                median %.2f ms, worst %.2f ms\n", median(12), worst(12)
            printf "  read-out repaints during it:          median %d\n", median(13)
        }'
done
