#!/usr/bin/env bash
# `make bench`: the core's micro-benchmarks, then the whole program against a
# bare Qt window under Xvfb, with the machine's own fonts and with a desktop's
# font set (bench/desktop_fonts.sh), how late a countdown's end appears, a long
# run of the stopwatch, and the program's exits as a native Wayland client
# under sway.
#
#   bash bench/run.sh BUILD_DIR
#
# BENCH_SECONDS sets how long each program runs per start in the comparison
# (default 5), BENCH_ROUNDS its interleaved rounds (default 5); BENCH_END_RUNS
# how many countdowns the end lateness is timed over (default 5);
# BENCH_COMMAND_RUNS how many `vorquel --start-stop` are timed (default 20);
# BENCH_LONG_SECONDS how long the long run lasts (default 600, ten minutes);
# BENCH_EXITS how many Wayland exits to count (default 100); BENCH_ARGS is
# handed to core_bench (for instance BENCH_ARGS=--benchmark_filter=Timer);
# BENCH_DESKTOP_FONTS names the desktop's font packages (default
# fonts-noto-core fonts-noto-cjk).
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build_dir=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

core_bench=$build_dir/bench/core_bench
if [ ! -x "$core_bench" ]; then
  echo "bench: $core_bench is missing; build with -DVORQUEL_BUILD_BENCH=ON and without VORQUEL_SANITIZE" >&2
  exit 1
fi
# shellcheck disable=SC2086  # BENCH_ARGS is a list of options
"$core_bench" ${BENCH_ARGS:-}

program=$build_dir/src/program/vorquel
reference=$build_dir/bench/reference_window
probe=$build_dir/bench/window_probe
if [ -x "$program" ] && [ -x "$reference" ] && [ -x "$probe" ]; then
  printf "\n== The machine's own fonts\n"
  bash "$here/program_bench.sh" "$program" "$reference" "$probe" "${BENCH_SECONDS:-5}" "${BENCH_ROUNDS:-5}"
  desktop_fonts=$(bash "$here/desktop_fonts.sh" "$build_dir")
  printf "\n== A desktop's font set: %s\n" "${BENCH_DESKTOP_FONTS:-fonts-noto-core fonts-noto-cjk}"
  FONTCONFIG_FILE=$desktop_fonts bash "$here/program_bench.sh" "$program" "$reference" "$probe" \
    "${BENCH_SECONDS:-5}" "${BENCH_ROUNDS:-5}"
  bash "$here/end_lateness.sh" "$program" "$build_dir/tests/e2e/readout_probe" "$build_dir/bench/end_waiter" \
    "${BENCH_END_RUNS:-5}"
  bash "$here/command_latency.sh" "$program" "$build_dir/tests/e2e/readout_probe" "$build_dir/bench/command_waiter" \
    "${BENCH_COMMAND_RUNS:-20}"
  bash "$here/long_run.sh" "$program" "${BENCH_LONG_SECONDS:-600}"
  bash "$here/wayland_exits.sh" "$build_dir" "${BENCH_EXITS:-100}"
else
  echo "bench: the program, bench/reference_window or bench/window_probe is not built; the whole-program comparison is skipped"
fi
