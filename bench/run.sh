#!/usr/bin/env bash
# `make bench`: the core's micro-benchmarks, then the whole program against a
# bare Qt window under Xvfb.
#
#   bash bench/run.sh BUILD_DIR
#
# BENCH_SECONDS sets how long each program runs per start (default 5),
# BENCH_ROUNDS the interleaved rounds (default 5); BENCH_ARGS is handed to
# core_bench (for instance BENCH_ARGS=--benchmark_filter=Timer).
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

program=$build_dir/src/app/vorquel
reference=$build_dir/bench/reference_window
probe=$build_dir/bench/window_probe
if [ -x "$program" ] && [ -x "$reference" ] && [ -x "$probe" ]; then
  bash "$here/program_bench.sh" "$program" "$reference" "$probe" "${BENCH_SECONDS:-5}" "${BENCH_ROUNDS:-5}"
else
  echo "bench: the program, bench/reference_window or bench/window_probe is not built; the whole-program comparison is skipped"
fi
