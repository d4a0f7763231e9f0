#!/usr/bin/env bash
# How reliably the program ends as a native Wayland client: RUNS starts under a
# headless sway, each ended alternately by F10 and by the compositor closing the
# window; counts the runs still alive 2 s later (killed then) and the non-zero
# exit statuses. It measures and prints; it never judges the numbers.
#
#   bash bench/wayland_exits.sh BUILD_DIR [RUNS]    (RUNS defaults to 100)
set -uo pipefail

build_dir=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-100}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
pointer=$build_dir/tests/e2e/wayland/virtual_pointer
[ -x "$pointer" ] || { echo "wayland_exits: $pointer is not built (libwayland-dev missing?)"; exit 0; }

# shellcheck source-path=SCRIPTDIR source=../tests/e2e/wayland/lib.sh
source "$here/../tests/e2e/wayland/lib.sh" "$build_dir/src/program/vorquel" "$build_dir/tests/e2e/readout_probe" "$pointer"
# shellcheck disable=SC2034  # named in the library's messages
SCENARIO=wayland_exits
trap - INT TERM

start_sway
hangs=0
failures=0
slowest=0
total=0
for run in $(seq "$runs"); do
    start_program
    begin=$(now_ms)
    if ((run % 2)); then how="F10"; press F10; else how="close"; swaymsg -q "[pid=$APP_PID] kill"; fi
    if wait_exit 2; then
        took=$(($(now_ms) - begin))
        total=$((total + took))
        ((took > slowest)) && slowest=$took
        if [ "$APP_EXIT" -ne 0 ]; then
            failures=$((failures + 1))
            echo "run $run ($how): exit status $APP_EXIT"
        fi
    else
        hangs=$((hangs + 1))
        echo "run $run ($how): still running 2 s later"
        stop_pid "$APP_PID"
        APP_PID=
    fi
done
ended=$((runs - hangs))
printf '\nvorquel, native Wayland exits under headless sway (F10 and compositor close alternating)\n'
printf '%-32s %8d\n' "runs" "$runs"
printf '%-32s %8d\n' "hangs (alive after 2 s)" "$hangs"
printf '%-32s %8d\n' "non-zero exit statuses" "$failures"
[ "$ended" -gt 0 ] && printf '%-32s %5d ms\n' "mean time to exit" "$((total / ended))"
printf '%-32s %5d ms\n' "slowest exit" "$slowest"
