#!/usr/bin/env bash
# A long run of the whole program with the stopwatch running: CPU time, peak
# resident memory, and resident memory after the first minute and at the end, of a
# real vorquel on a virtual X display. It measures and prints; it never judges the
# numbers.
#
#   bash bench/long_run.sh PATH/TO/vorquel [SECONDS]    (SECONDS defaults to 600)
set -euo pipefail

usage() { echo "usage: $0 PATH/TO/vorquel [SECONDS]" >&2; exit 2; }
if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
program=$1
seconds=${2:-600}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || usage
[ -x "$program" ] || { echo "long_run: $program is not an executable" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "long_run: $tool is not installed (make deps)" >&2; exit 1; }
done

# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh" long_run

"$program" >"$work/vorquel.log" 2>&1 &
app_pid=$!

window=""
find_window() {
  kill -0 "$app_pid" 2>/dev/null || return 0  # gone: stop polling, reported below
  window=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Vorquel$' 2>/dev/null | head -n1) || true
  [ -n "$window" ]
}
if ! wait_for 20 find_window || [ -z "$window" ]; then
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "long_run: the window \"Vorquel\" did not appear within 20 s" >&2
  else
    wait "$app_pid" && status=0 || status=$?
    echo "long_run: vorquel ended (status $status) before its window \"Vorquel\" appeared" >&2
  fi
  cat "$work/vorquel.log" >&2
  exit 1
fi

# No window manager: give the window the keyboard focus, then type through XTEST.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
focus() { xdotool windowfocus "$window" 2>/dev/null; focused; }
if ! wait_for 10 focus; then
  echo "long_run: the window \"Vorquel\" did not take the keyboard focus" >&2
  exit 1
fi
xdotool key F1 F5

clock_ticks=$(getconf CLK_TCK)
cpu_ms() {  # utime + stime; the fields after the command name, which may hold blanks
  local rest
  rest=$(sed 's/^.*) //' "/proc/$app_pid/stat")
  read -r -a fields <<<"$rest"
  echo $(((fields[11] + fields[12]) * 1000 / clock_ticks))
}
status_kib() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$app_pid/status"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

cpu_start=$(cpu_ms)
wall_start=$(now_ms)
# Resident memory after the first minute, when start-up is long over, and at the
# end: what a long run adds.
first=$((seconds < 60 ? seconds : 60))
sleep "$first"
rss_first_kib=$(status_kib VmRSS)
sleep $((seconds - first))
if ! kill -0 "$app_pid" 2>/dev/null; then
  echo "long_run: vorquel ended during the run" >&2
  cat "$work/vorquel.log" >&2
  exit 1
fi
cpu_end=$(cpu_ms)
wall_end=$(now_ms)
hwm_kib=$(status_kib VmHWM)
rss_kib=$(status_kib VmRSS)

run_cpu=$((cpu_end - cpu_start))
wall=$((wall_end - wall_start))
share=$(awk -v c="$run_cpu" -v w="$wall" 'BEGIN { printf "%.2f", 100 * c / w }')
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

printf '\nvorquel, stopwatch running %d s on Xvfb %s\n' "$seconds" "$DISPLAY"
printf '%-32s %12s\n' "measure" "value"
printf '%-32s %9d ms\n' "CPU time, start-up to end" "$cpu_end"
printf '%-32s %9d ms\n' "CPU time, the timed run" "$run_cpu"
printf '%-32s %9d ms\n' "wall time, the timed run" "$wall"
printf '%-32s %11s%%\n' "CPU share of wall time" "$share"
printf '%-32s %8s MiB\n' "peak resident memory (VmHWM)" "$(mib "$hwm_kib")"
printf '%-32s %8s MiB\n' "resident memory after $first s" "$(mib "$rss_first_kib")"
printf '%-32s %8s MiB\n' "resident memory at the end" "$(mib "$rss_kib")"
printf '%-32s %8s MiB\n' "growth after $first s" "$(mib $((rss_kib - rss_first_kib)))"
printf '(CPU clock ticks are %d ms, so short runs read coarsely)\n' "$((1000 / clock_ticks))"
