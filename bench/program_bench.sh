#!/usr/bin/env bash
# The whole program against two floors (bench/reference_window.cpp): a bare
# Qt window that draws no text, and the same window with one word in a label
# beside its read-out, the least any window with text pays. The three run turn
# about on one virtual X display: each round starts each program once, in an
# order that rotates from round to round, lets the stopwatch run and measures
#   start-up   from just before the program starts to its window being mapped
#   memory     resident memory (VmRSS) at the end of the run
#   CPU        CPU time of all its threads while running, as a share of a core
#   repainted  pixels the X server saw repainted while running
# and prints each program's medians and the program's ratio to each floor,
# with the number of font faces fontconfig offers them all (fc-list, in this
# environment: FONTCONFIG_FILE names another set) and the machine's load before
# and after. The program runs as a desktop runs it without a session bus, and,
# on a private session bus, twice more: serving its interface there with nobody
# listening, and with a client following its status (vorquel --follow).
# It measures and prints; it never judges the numbers.
#
# BENCH_LAUNCHER runs each program through a launcher (wine: the Windows build,
# bench/wine_bench.sh), and then there are no bus rounds.
#
#   bash bench/program_bench.sh BUILD_DIR [SECONDS [ROUNDS]]
#   bash bench/program_bench.sh VORQUEL REFERENCE WINDOW_PROBE [SECONDS [ROUNDS]]
#
# In the second form the one-word window is reference_word_window beside
# REFERENCE. SECONDS is the measured run of each start (default 5), ROUNDS the
# number of rounds (default 5); one more round first warms the caches and is
# not counted.
set -euo pipefail

usage() {
  echo "usage: $0 BUILD_DIR [SECONDS [ROUNDS]]" >&2
  echo "       $0 VORQUEL REFERENCE WINDOW_PROBE [SECONDS [ROUNDS]]" >&2
  exit 2
}
if [ $# -ge 1 ] && [ -d "$1" ]; then
  [ $# -le 3 ] || usage
  program=$1/src/program/vorquel
  reference=$1/bench/reference_window
  probe=$1/bench/window_probe
  shift
else
  if [ $# -lt 3 ] || [ $# -gt 5 ]; then usage; fi
  program=$1
  reference=$2
  probe=$3
  shift 3
fi
word_reference=$(dirname "$reference")/reference_word_window${reference##*reference_window}
seconds=${1:-5}
rounds=${2:-5}
[[ $seconds =~ ^[1-9][0-9]*$ && $rounds =~ ^[1-9][0-9]*$ ]] || usage
for file in "$program" "$reference" "$word_reference" "$probe"; do
  [ -x "$file" ] || { echo "program_bench: $file is not an executable" >&2; exit 1; }
done
for tool in Xvfb xdotool fc-list; do
  command -v "$tool" >/dev/null || { echo "program_bench: $tool is not installed (make deps)" >&2; exit 1; }
done

# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh" program_bench

# CPU time of every thread of the process, in nanoseconds.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
}
now_ns() { date +%s%N; }
rss_kib() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status"; }

read -ra launcher <<<"${BENCH_LAUNCHER:-}"

# The private session bus of the bus rounds.
bus_pid=""
if [ ${#launcher[@]} -eq 0 ] && command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --address="unix:path=$work/bus" --print-address=3 3>"$work/bus-address" \
    >"$work/bus.log" 2>&1 &
  bus_pid=$!
  trap 'stop "$follower_pid"; stop "$bus_pid"; cleanup' EXIT
  wait_for 15 grep -q unix: "$work/bus-address" || { echo "program_bench: the session bus did not start" >&2; exit 1; }
fi
follower_pid=""

# measure NAME EXECUTABLE [bus|follow]: one start of EXECUTABLE (on the private
# bus, and followed there); appends its figures to $work/NAME as
# "start_ms rss_kib cpu_percent pixels_per_second".
measure() {
  local name=$1 executable=$2 how=${3:-} window mapped_ms cpu0 cpu1 wall0 wall1 damage bus=""
  [ -n "$how" ] && bus="unix:path=$work/bus"
  rm -f "$work/mapped"
  DBUS_SESSION_BUS_ADDRESS=$bus "$probe" launch "$work/mapped" "${launcher[@]}" "$executable" >"$work/$name.log" 2>&1 &
  app_pid=$!
  if ! wait_for 30 test -s "$work/mapped"; then
    echo "program_bench: no window of $executable was mapped" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
  read -r window mapped_ms <"$work/mapped"
  # All get the same keys: the program's stopwatch starts, the references ignore them.
  sleep 1
  xdotool windowfocus "$window" 2>/dev/null || true
  # Without a window manager the focus can fall back to the root between two
  # starts, and a key sent to the window is then refused: typed, it reaches
  # whichever window has the focus, which windowfocus gave ours.
  if ! xdotool key --window "$window" F1 F5 2>/dev/null; then
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key F1 F5
  fi
  if [ "$how" = follow ]; then
    DBUS_SESSION_BUS_ADDRESS=$bus "$executable" --follow >"$work/follow.out" 2>&1 &
    follower_pid=$!
  fi
  sleep 0.5
  cpu0=$(cpu_ns "$app_pid")
  wall0=$(now_ns)
  damage=$("$probe" damage "$window" "$seconds")
  cpu1=$(cpu_ns "$app_pid")
  wall1=$(now_ns)
  kill -0 "$app_pid" 2>/dev/null || { echo "program_bench: $executable ended during the run" >&2; exit 1; }
  awk -v start="$mapped_ms" -v rss="$(rss_kib "$app_pid")" -v cpu=$((cpu1 - cpu0)) -v wall=$((wall1 - wall0)) \
    -v pixels="${damage%% *}" -v seconds="$seconds" \
    'BEGIN { printf "%s %d %.3f %.0f\n", start, rss, 100 * cpu / wall, pixels / seconds }' >>"$work/$name"
  stop "$follower_pid"
  follower_pid=""
  stop "$app_pid"
  app_pid=""
}

faces=$(fc-list | wc -l)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
measure warm-up "$program"
measure warm-up "$reference"
measure warm-up "$word_reference"
rm -f "$work/program" "$work/reference" "$work/word"
for ((round = 1; round <= rounds; round++)); do
  # Rotating who goes first keeps a slow moment of the machine from favouring one.
  case $((round % 3)) in
    1) measure program "$program"; measure reference "$reference"; measure word "$word_reference" ;;
    2) measure reference "$reference"; measure word "$word_reference"; measure program "$program" ;;
    0) measure word "$word_reference"; measure program "$program"; measure reference "$reference" ;;
  esac
  if [ -n "$bus_pid" ]; then
    measure program-bus "$program" bus
    measure program-follow "$program" follow
  fi
done

median() {  # median of column $2 of file $1
  awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '\n%s against a bare Qt window (QLCDNumber, 55 ms timer) and the same with one word in a QLabel, built alike, on Xvfb %s%s\n' \
  "$(basename "$program")" "$DISPLAY" "${BENCH_LAUNCHER:+, through $BENCH_LAUNCHER}"
printf 'font faces: %d (fc-list | wc -l%s)\n' "$faces" "${FONTCONFIG_FILE:+, FONTCONFIG_FILE=$FONTCONFIG_FILE}"
printf 'load average: %s before, %s after\n' "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%d interleaved rounds, each program running %d s per start; medians\n' "$rounds" "$seconds"
printf '%-30s %14s %14s %14s %8s %8s\n' "measure" "vorquel" "bare window" "one word" "/bare" "/word"
row() {  # row LABEL COLUMN UNIT SCALE [FILE]
  local ours bare word
  ours=$(median "$work/${5:-program}" "$2")
  bare=$(median "$work/reference" "$2")
  word=$(median "$work/word" "$2")
  awk -v l="$1" -v a="$ours" -v b="$bare" -v w="$word" -v u="$3" -v s="$4" \
    'BEGIN { printf "%-30s %8.2f %-5s %8.2f %-5s %8.2f %-5s %7.2fx %7.2fx\n", l, a / s, u, b / s, u, w / s, u,
                    (b > 0 ? a / b : 0), (w > 0 ? a / w : 0) }'
}
row "start to window mapped" 1 ms 1
row "resident memory" 2 MiB 1024
row "running CPU (% of a core)" 3 % 1
row "repainted area" 4 kpx/s 1000
if [ -n "$bus_pid" ]; then
  printf 'on a private session bus, the interface served:\n'
  row "  start to window mapped" 1 ms 1 program-bus
  row "  running CPU, nobody listening" 3 % 1 program-bus
  row "  running CPU, one --follow" 3 % 1 program-follow
  printf '  lines the follower printed in its last run: %d\n' "$(wc -l <"$work/follow.out")"
fi
