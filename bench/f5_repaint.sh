#!/usr/bin/env bash
# From F5 to the window's repaint, with the disk quiet and with another
# process writing and syncing 64 MiB over and over on the disk that holds the
# program's state folder (bench/disk_load.sh). The program runs under Xvfb and
# openbox in stopwatch mode; press_waiter presses F5 PRESSES times (default
# 300) through the X server's test extension (xdotool), each press starting
# or stopping the stopwatch, and times each from the press reaching the
# window to the window's first repaint outside the read-out (the Start/Stop
# button's new caption: the command carried out and drawn; the read-out itself
# repaints on every tick while the stopwatch runs). Prints the median, the
# 99th percentile and the slowest for each condition.
# It measures and prints; it never judges the numbers.
#
#   bash bench/f5_repaint.sh BUILD_DIR [PRESSES]
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: f5_repaint.sh BUILD_DIR [PRESSES]}
PRESSES=${2:-300}
WAITER=$build/bench/press_waiter
[ -x "$WAITER" ] || { echo "f5_repaint: $WAITER is not built (-DVORQUEL_BUILD_BENCH=ON)" >&2; exit 1; }
# shellcheck source=../tests/e2e/lib.sh
source "$here/../tests/e2e/lib.sh" "$build/src/program/vorquel" "$build/tests/e2e/readout_probe"
# shellcheck source=disk_load.sh
source "$here/disk_load.sh"
trap disk_load_cleanup EXIT

start_session
press F1
expect_readout '00:00:00:00'
read -r rx ry rw rh < <(readout_place)
# The pointer away from the window: no hover repaints the buttons.
xdotool mousemove 0 0
mkdir -p "$XDG_STATE_HOME"

summary() {  # summary LABEL FILE
    sort -g "$2" | awk -v label="$1" '
        { v[NR] = $1 }
        END {
            p99 = int(NR * 0.99); if (p99 < NR * 0.99) ++p99
            median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-40s median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms (%d presses)\n", label, median, v[p99], v[NR], NR
        }'
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for condition in quiet disk; do
    if [ "$condition" = disk ]; then
        disk_load_start "$WORK/disk-load"
        sleep 1
    fi
    "$WAITER" "$MAIN" "$rx" "$ry" "$rw" "$rh" "$PRESSES" 10 xdotool key F5 >"$WORK/$condition" ||
        fail "press_waiter failed with the disk $condition"
    if [ "$condition" = disk ]; then disk_load_stop; fi
    note "$condition: $(wc -l <"$WORK/$condition") presses timed"
done
check_program_log

printf '\nF5 to the window repainted, %d presses each (openbox on Xvfb; load %s before, %s after)\n' \
    "$PRESSES" "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"
summary "disk quiet:" "$WORK/quiet"
summary "disk busy (dd ... conv=fsync in a loop):" "$WORK/disk"
