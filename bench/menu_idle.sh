#!/usr/bin/env bash
# What an idle scene costs: runs the real game in a 1280x720 window on a
# private Xvfb (Mesa's software GL) with no input for a fixed time, and a bare
# SDL2 + GL window (bench_bare_window: clear and swap at 60 Hz) on the same
# display, one after the other, and prints for each
#   fps        frames shown over the run (the game's own exit line),
#   cpu/frame  CPU time of the whole process (every thread) over the measured
#              interval, divided by the frames of that interval at that fps,
#   idle cpu   the same CPU time as a share of one core (100 % = one core).
# CPU comes from utime + stime in /proc/PID/stat, read after a warm-up (the
# scene is loaded and drawing) and again SECONDS later.
#
#   bench/menu_idle.sh [SCENE [SECONDS]]
#
# SCENE defaults to the first scene of assets/scenes/build.json (the start
# screen); SECONDS to 10. Build first (scripts/build). CURBSIDE_BUILD_DIR
# names another build folder. The budget for an idle main menu is 8 ms of
# CPU a frame, half a core at 60 fps.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CURBSIDE_BUILD_DIR:-$root/build}"
game="$build/src/app/curbside"
bare="$build/bench/render/bench_bare_window"
scene="${1:-$(sed -n 's/.*"scenes"[^[]*\[[^"]*"\([^"]*\)".*/\1/p' "$root/assets/scenes/build.json")}"
seconds="${2:-10}"
warmup=2
for program in "$game" "$bare"; do
  [ -x "$program" ] || { echo "menu_idle: $program is missing; run scripts/build" >&2; exit 1; }
done
. "$root/bench/lib/xvfb.sh"
make_work
start_xvfb "$work" 1280x720

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15; the name in
# field 2 may hold spaces, so count from the closing parenthesis).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# Runs one program in the background, samples its CPU over the interval and
# prints its line. $1: label; the rest: the command, which must end by itself
# after warm-up + interval and print "... N frames in S s (F fps)".
measure() {
  local label=$1; shift
  "$@" >"$work/out" 2>&1 &
  local pid=$!
  sleep "$warmup"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "menu_idle: $label ended before it was measured:" >&2; cat "$work/out" >&2; exit 1
  fi
  local c0 t0 c1 t1
  c0=$(cpu_ticks "$pid"); t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid"); t1=$(date +%s.%N)
  wait "$pid" || { echo "menu_idle: $label failed:" >&2; cat "$work/out" >&2; exit 1; }
  local fps
  fps=$(sed -n 's/.* frames in .* s (\([0-9.]*\) fps).*/\1/p' "$work/out" | tail -n1)
  [ -n "$fps" ] || { echo "menu_idle: $label printed no frame count:" >&2; cat "$work/out" >&2; exit 1; }
  awk -v label="$label" -v fps="$fps" -v c="$((c1 - c0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" 'BEGIN {
    cpu = c / hz; wall = t1 - t0
    perFrame = fps > 0 ? 1000 * cpu / (fps * wall) : 0
    printf "%-22s fps %5.1f   cpu/frame %6.2f ms   idle cpu %5.1f %% of a core\n",
           label, fps, perFrame, 100 * cpu / wall }'
}

run_for=$(awk -v w="$warmup" -v s="$seconds" 'BEGIN { print w + s + 1 }')
echo "$run_for quit" >"$work/quit.txt"
echo "menu_idle: 1280x720 on Xvfb, ${seconds} s after ${warmup} s of warm-up"
measure "scene '$scene'" "$game" --windowed --size 1280x720 --scene "$scene" --data-dir "$work/data" \
  --input-script "$work/quit.txt"
measure "bare SDL2 + GL window" "$bare" --size 1280x720 --seconds "$run_for"
