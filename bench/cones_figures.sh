#!/usr/bin/env bash
# A large still world as a player sees it: level 2 with 1,600 of the game's
# cones over its lot (bench/render/ConeField.h: a grid round the lot's middle
# that leaves the drive's ground free), driven to its win by
# tests/e2e/levels/Level02.txt in a 1280x720 window on a private Xvfb
# (Mesa's software GL, LIBGL_ALWAYS_SOFTWARE=1). The content is a copy of
# assets/ with the cones written into level 2, read through CURBSIDE_ASSETS.
# Prints the medians of the runs' --stats figures, fps as frames over the
# drive's seconds. The cones in the copy start asleep ("startAsleep" on their
# body), as a level that places that many props at rest would have them;
# --settle leaves them as the shipped levels have them, settling on the
# ground for the first seconds.
#
#   bench/cones_figures.sh [--runs N] [--cpus LIST] [--cones N] [--size WxH]
#                          [--settle] [--screenshot FILE --at SECONDS]
#                          [-- GAME OPTIONS...]
#
# --runs: runs (default 5); --cpus: pin Xvfb and the game to these cores with
# taskset (e.g. 4-7); --cones: how many (default 1600); --size: the window
# (default 1280x720); --screenshot: one more run that saves the picture at
# SECONDS. Options after -- go to the game (e.g. -- --quality high). Build
# first (scripts/build); CURBSIDE_BUILD_DIR names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CURBSIDE_BUILD_DIR:-$root/build}"
game="$build/src/app/curbside"
writer="$build/bench/render/bench_cone_level"
script="$root/tests/e2e/levels/Level02.txt"
runs=5 cpus="" cones=1600 size=1280x720 shot="" at=6 settle=0
game_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --cones) cones=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --settle) settle=1; shift ;;
    --screenshot) shot=$2; shift 2 ;;
    --at) at=$2; shift 2 ;;
    --) shift; game_options=("$@"); break ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
for program in "$game" "$writer"; do
  [ -x "$program" ] || { echo "cones_figures: $program is missing; run scripts/build" >&2; exit 1; }
done
. "$root/bench/lib/xvfb.sh"
pin_cores "$cpus"
make_work
cp -r "$root/assets" "$work/assets"
if [ "$settle" = 0 ]; then
  cone="$work/assets/templates/props/Cone.json"
  sed -i 's/"type": "Rigidbody",/"type": "Rigidbody", "startAsleep": true,/' "$cone"
  grep -q startAsleep "$cone" || { echo "cones_figures: no Rigidbody in $cone" >&2; exit 1; }
fi
"$writer" "$root/assets/templates/levels/Level02.json" "$work/assets/templates/levels/Level02.json" \
  "$cones"
export CURBSIDE_ASSETS="$work/assets"
start_xvfb "$work" "$size"
seconds=$(awk '$2 == "quit" { print $1 }' "$script" | tail -n1)

run_game() {
  "${pin[@]}" "$game" --windowed --size "$size" --level 2 --input-script "$script" "$@" \
    "${game_options[@]}"
}

echo "cones_figures: $cones cones in level 2, $size on Xvfb (Mesa software GL), $runs runs${cpus:+, cores $cpus}" >&2
for run in $(seq "$runs"); do
  echo "  run $run of $runs" >&2
  if ! run_game --data-dir "$work/data-$run" --stats >"$work/out" 2>&1; then
    echo "cones_figures: the run failed:" >&2; cat "$work/out" >&2; exit 1
  fi
  grep '^stats: ' "$work/out" | sed 's/^stats: //' >>"$work/figures"
  grep '^RENDER: quality' "$work/out" | sed 's/^RENDER: //' | paste -sd';' >"$work/quality" || true
done
if [ -n "$shot" ]; then
  run_game --data-dir "$work/data-shot" --screenshot "$shot" --at "$at" >"$work/out" 2>&1 ||
    { echo "cones_figures: the screenshot run failed:" >&2; cat "$work/out" >&2; exit 1; }
  echo "cones_figures: saved $shot" >&2
fi

fps=$(awk -v f="$(median figures frames)" -v s="$seconds" 'BEGIN { printf "%.1f", f / s }')
echo
[ -s "$work/quality" ] && echo "quality: $(cat "$work/quality")" && echo
echo "| figure ($cones cones, level 2 driven) | value | goal |"
echo "|---|---|---|"
echo "| fps (frames / ${seconds} s) | $fps | 60 |"
echo "| 99th-percentile frame (ms) | $(median figures frame_p99_ms) | <= 17 |"
echo "| worst frame (ms) | $(median figures frame_worst_ms) | <= 17.5 |"
echo "| median frame (ms) | $(median figures frame_median_ms) | 16.7 |"
echo "| CPU per frame (core-ms) | $(median figures cpu_per_frame_ms) | - |"
echo "| peak RSS (MiB) | $(median figures peak_rss_mib) | - |"
# The same figures for scripts that read them (bench/peer_figures.sh).
echo
echo "cones: fps $fps"
echo "cones: frame_p99_ms $(median figures frame_p99_ms)"
