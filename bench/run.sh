#!/usr/bin/env bash
# `make bench`: the core's micro-benchmarks, then the whole program against a
# bare Qt window and the same window with one word of text under Xvfb, with
# the machine's own fonts and with a desktop's font set
# (bench/desktop_fonts.sh), how late a countdown's end appears, a command's
# way to the window, a flood of bus calls and F5's way to the repaint with the
# disk quiet and busy, a long run of the stopwatch, the program's exits as
# a native Wayland client under sway, and, where `make windows` built it, the
# Windows build under Wine against the same floors built for Windows
# (bench/wine_bench.sh; BENCH_WINDOWS_BUILD names another build folder).
#
#   bash bench/run.sh BUILD_DIR
#
# BENCH_ONLY_NEW=1 runs only the two floors' comparison (3 rounds of 2 s
# unless set), the flood (1 round) and F5 (100 presses): a few minutes, where
# the calls are cheap (while each waits for the disk, 10,000 calls take
# minutes; BENCH_FLOOD_CALLS=1000 makes it shorter).
#
# BENCH_SECONDS sets how long each program runs per start in the comparison
# (default 5), BENCH_ROUNDS its interleaved rounds (default 5); BENCH_END_RUNS
# how many countdowns the end lateness is timed over (default 5);
# BENCH_COMMAND_RUNS how many `vorquel --start-stop` are timed (default 20);
# BENCH_FLOOD_ROUNDS the flood's rounds (default 3), BENCH_FLOOD_CALLS its
# calls (default 10000); BENCH_F5_PRESSES how many F5 are timed (default 300);
# BENCH_LONG_SECONDS how long the long run lasts (default 600, ten minutes);
# BENCH_EXITS how many Wayland exits to count (default 100); BENCH_ARGS is
# handed to core_bench (for instance BENCH_ARGS=--benchmark_filter=Timer);
# BENCH_DESKTOP_FONTS names the desktop's font packages (default
# fonts-noto-core fonts-noto-cjk).
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build_dir=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

only_new=${BENCH_ONLY_NEW:-0}
if [ "$only_new" = 1 ]; then
  : "${BENCH_SECONDS:=2}" "${BENCH_ROUNDS:=3}" "${BENCH_FLOOD_ROUNDS:=1}" "${BENCH_F5_PRESSES:=100}"
fi

core_bench=$build_dir/bench/core_bench
if [ "$only_new" != 1 ]; then
  if [ ! -x "$core_bench" ]; then
    echo "bench: $core_bench is missing; build with -DVORQUEL_BUILD_BENCH=ON and without VORQUEL_SANITIZE" >&2
    exit 1
  fi
  # shellcheck disable=SC2086  # BENCH_ARGS is a list of options
  "$core_bench" ${BENCH_ARGS:-}
fi

program=$build_dir/src/program/vorquel
probe=$build_dir/tests/e2e/readout_probe
built=yes
for file in "$program" "$build_dir"/bench/{reference_window,reference_word_window,window_probe}; do
  [ -x "$file" ] || built=no
done
if [ "$built" = no ]; then
  echo "bench: the program, bench/reference_window, bench/reference_word_window or bench/window_probe is not built; the whole-program comparison is skipped"
  exit 0
fi
printf "\n== The machine's own fonts\n"
bash "$here/program_bench.sh" "$build_dir" "${BENCH_SECONDS:-5}" "${BENCH_ROUNDS:-5}"
desktop_fonts=$(bash "$here/desktop_fonts.sh" "$build_dir")
printf "\n== A desktop's font set: %s\n" "${BENCH_DESKTOP_FONTS:-fonts-noto-core fonts-noto-cjk}"
FONTCONFIG_FILE=$desktop_fonts bash "$here/program_bench.sh" "$build_dir" "${BENCH_SECONDS:-5}" "${BENCH_ROUNDS:-5}"
if [ "$only_new" != 1 ]; then
  bash "$here/end_lateness.sh" "$program" "$probe" "$build_dir/bench/end_waiter" "${BENCH_END_RUNS:-5}"
  bash "$here/command_latency.sh" "$program" "$probe" "$build_dir/bench/command_waiter" "${BENCH_COMMAND_RUNS:-20}"
fi
bash "$here/bus_flood.sh" "$build_dir" "${BENCH_FLOOD_ROUNDS:-3}"
bash "$here/f5_repaint.sh" "$build_dir" "${BENCH_F5_PRESSES:-300}"
if [ "$only_new" != 1 ]; then
  bash "$here/long_run.sh" "$program" "${BENCH_LONG_SECONDS:-600}"
  bash "$here/wayland_exits.sh" "$build_dir" "${BENCH_EXITS:-100}"
fi
# The Windows build under Wine, where `make windows` made it.
windows_build=${BENCH_WINDOWS_BUILD:-build-windows}
if [ -x "$windows_build/src/program/vorquel.exe" ] && [ -x "$windows_build/bench/reference_window.exe" ]; then
  printf "\n== The Windows build under Wine\n"
  bash "$here/wine_bench.sh" "$windows_build" "$build_dir" "${BENCH_SECONDS:-5}" "${BENCH_ROUNDS:-5}"
else
  echo "bench: no Windows build in $windows_build (make windows); vorquel.exe under Wine is not measured"
fi
