#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS from its seed
# corpus; new inputs go to the build folder, never into the committed seeds.
# FUZZ_TARGETS picks some of the targets; FUZZ_RUNS, when set, ends a target
# after that many executions instead.
# Prints each target's executions; fails on the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${JOBS:-2}
runs=()
[ -n "${FUZZ_RUNS:-}" ] && runs=(-runs="$FUZZ_RUNS")
read -r -a targets <<<"${FUZZ_TARGETS:-$(sed -n 's/^set(VORQUEL_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/targets.cmake)}"

CC=clang-14 CXX=clang++-14 cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# A kept record runs to a few hundred bytes, and the pipe's lines are cut at 1024
# (lines past that must be tried too); the other inputs are short texts.
max_len() { case "$1" in run_record) echo 1024 ;; remote_wire) echo 2048 ;; *) echo 128 ;; esac; }

status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/findings"
  log="$build/$t.log"
  if "$build/${t}_fuzz" -max_total_time="$seconds" "${runs[@]}" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=1024 -max_len="${FUZZ_MAX_LEN:-$(max_len "$t")}" -artifact_prefix="$build/findings/${t}-" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    printf '%-22s %10s executions in %ss, no finding\n' "$t" "$execs" "${took:-$seconds}"
  else
    status=1
    echo "$t: FINDING (log: $log)"
    tail -n 40 "$log"
  fi
done
exit $status
