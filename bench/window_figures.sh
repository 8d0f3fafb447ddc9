#!/usr/bin/env bash
# The game's figures as a player sees them, beside a bare SDL2 + GL window
# measured in the same run: each runs in a 1280x720 window on a private Xvfb
# (Mesa's software GL, LIBGL_ALWAYS_SOFTWARE=1) and prints its own --stats
# lines at the end; the medians of the runs make one table, with the ratio
# game / bare window.
#   (a) the start screen left idle for SECONDS,
#   (b) level 1 driven to its win by tests/e2e/levels/Level01.txt (15 s),
#   (c) bench_bare_window (clear and swap at 60 Hz) for SECONDS.
#
#   bench/window_figures.sh [--runs N] [--cpus LIST] [--seconds S] [--size WxH]
#                           [-- GAME OPTIONS...]
#
# --runs: runs of each (default 5); --cpus: pin Xvfb and every program to
# these cores with taskset (e.g. 0-7); --seconds: the idle runs' length
# (default 10); --size: the window (default 1280x720). Options after -- go
# to the game (e.g. -- --quality high). Build first (scripts/build);
# CURBSIDE_BUILD_DIR names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CURBSIDE_BUILD_DIR:-$root/build}"
game="$build/src/app/curbside"
bare="$build/bench/render/bench_bare_window"
script="$root/tests/e2e/levels/Level01.txt"
runs=5 cpus="" seconds=10 size=1280x720
game_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --) shift; game_options=("$@"); break ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
for program in "$game" "$bare"; do
  [ -x "$program" ] || { echo "window_figures: $program is missing; run scripts/build" >&2; exit 1; }
done
. "$root/bench/lib/xvfb.sh"
pin_cores "$cpus"
make_work
start_xvfb "$work" "$size"
echo "$seconds quit" >"$work/idle.txt"

# Runs one measured program; appends "NAME VALUE" of each stats line to $work/$1.
# $1: the figures' set; the rest: the command.
measure() {
  local set=$1; shift
  if ! "${pin[@]}" "$@" >"$work/out" 2>&1; then
    echo "window_figures: $set failed:" >&2; cat "$work/out" >&2; exit 1
  fi
  grep '^stats: ' "$work/out" | sed 's/^stats: //' >>"$work/$set"
  # The last run's quality choice and any step down after it.
  grep '^RENDER: quality' "$work/out" | sed 's/^RENDER: //' | paste -sd';' >"$work/$set.quality" || true
}

echo "window_figures: $size on Xvfb (Mesa software GL), $runs runs each${cpus:+, cores $cpus}" >&2
for run in $(seq "$runs"); do
  echo "  run $run of $runs" >&2
  measure menu "$game" --windowed --size "$size" --data-dir "$work/data-menu-$run" \
    --input-script "$work/idle.txt" --stats "${game_options[@]}"
  measure drive "$game" --windowed --size "$size" --data-dir "$work/data-drive-$run" --level 1 \
    --input-script "$script" --stats "${game_options[@]}"
  measure bare "$bare" --size "$size" --seconds "$seconds" --stats
done

# One row: label, game figure, bare figure (or -), goal.
row() {
  awk -v label="$1" -v g="$2" -v b="$3" -v goal="$4" 'BEGIN {
    ratio = (b != "-" && g != "-" && b + 0 > 0) ? sprintf("%.2fx", g / b) : "-"
    printf "| %s | %s | %s | %s | %s |\n", label, g, b, ratio, goal }'
}
echo
for set in menu drive; do
  [ -s "$work/$set.quality" ] && echo "$set: $(cat "$work/$set.quality")"
done
echo
echo "| figure | Curbside | bare SDL2 + GL window | game / bare | goal |"
echo "|---|---|---|---|---|"
row "launch to first non-black frame (s)" "$(median menu launch_first_frame_s)" \
  "$(median bare launch_first_frame_s)" "<= 0.10"
row "launch to start screen fully drawn (s)" "$(median menu launch_fully_drawn_s)" \
  "$(median bare launch_fully_drawn_s)" "<= 0.15"
row "CPU per frame, start screen (core-ms)" "$(median menu cpu_per_frame_ms)" \
  "$(median bare cpu_per_frame_ms)" "<= 8"
row "CPU per frame, driving a level (core-ms)" "$(median drive cpu_per_frame_ms)" \
  "$(median bare cpu_per_frame_ms)" "<= 20"
row "worst frame driving (ms)" "$(median drive frame_worst_ms)" "$(median bare frame_worst_ms)" \
  "<= 17.5"
row "99th-percentile frame driving (ms)" "$(median drive frame_p99_ms)" \
  "$(median bare frame_p99_ms)" "<= 17"
row "median frame driving (ms)" "$(median drive frame_median_ms)" \
  "$(median bare frame_median_ms)" "16.7 (60 fps)"
row "peak RSS driving, windowed (MiB)" "$(median drive peak_rss_mib)" \
  "$(median bare peak_rss_mib)" "<= bare + 25"
