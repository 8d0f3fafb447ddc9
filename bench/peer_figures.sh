#!/usr/bin/env bash
# The game's figures as a player sees them, beside a desktop driving game (the
# peer, Debian's supertuxkart, only run and timed: a yardstick) and a bare
# SDL2 + GL window, all three measured from outside the same way in the same
# runs, interleaved run by run: bench/lib/present_shim.c, preloaded into each,
# stamps every presented frame and reads the picture back in the first
# seconds (see its header for every figure). Each runs in a 1280x720 window on
# a private Xvfb (Mesa's software GL, LIBGL_ALWAYS_SOFTWARE=1):
#   (a) the start screen left idle for SECONDS: the game's main menu, the
#       peer's main menu (launched with no options);
#   (b) driving: the game drives level 1 by tests/e2e/levels/Level01.txt
#       (about 15 s); the peer races PEER_TRACK with PEER_KARTS karts, its own
#       AI driving the player's kart too (--profile-time=PEER_SECONDS
#       --race-now; sandtrack and 4 karts by default: it loads in about a
#       minute on software GL, where lighthouse takes longer). The game's
#       figures include its level's loading and first frames; the peer's
#       loading takes most of its run, so its driving figures are those of
#       its last PEER_TAIL seconds (default 10), all inside the race, and
#       its whole run's are printed under the table;
#   (c) bench_bare_window (clear and swap at 60 Hz) for SECONDS.
# "Fully drawn": the first frame that every frame of the next 1.5 s matches,
# downscaled to 32 x 18 blocks (at most 1 % of the blocks off by more than 4 of
# 255), so a still start screen counts once its last text or picture is in.
# The game presents only new pictures on a still screen, so the shim counts
# few frames there; its frame figures are taken from driving.
# Medians of the runs make one table, and a second one sets the game's own
# --stats beside the shim's figures of the same driving runs.
# Then: installed sizes (the game: cmake --install --strip, du -sb; the peer:
# its Debian packages' Installed-Size), a --size 1920x1080 driving run of the
# game at automatic quality (its own Xvfb, RUNS times), bench_level's frame /
# raw physics step ratio, and the 1,600-cone case from the cones hook below.
#
#   bench/peer_figures.sh [--runs N] [--cpus LIST] [--seconds S] [--no-peer]
#                         [--no-extra]
#
# --runs: runs of each (default 5); --cpus: pin Xvfb and every program to
# these cores with taskset (e.g. 12-14); --seconds: the idle runs' length
# (default 10); --no-peer: leave the peer out; --no-extra: only the three
# programs' runs and the sizes (no 1080p runs, bench_level or cones).
# The peer is installed with apt-get when absent (as root); if it cannot be,
# the table has no peer column and says why. It runs in a private home that
# every run shares, as a player who has played before: its first launch
# (texture caching, shader compiling) and a first race run once unmeasured,
# and between them its settings are made those of a software renderer: its
# simple pipeline (enable_dynamic_lights off; the full one spends minutes
# of llvmpipe on image-based lighting at every track load), no light
# scattering and no particles (with both on, llvmpipe hung on one frame of
# the race in two of three tries), at most 60 fps like the other two, no
# seasonal hats, and no question about the internet. Its start screen still
# opens with its question about the tutorial: that is the picture timed. A
# peer run that writes no figures (a hang, killed after 300 s) is left out
# of the medians and said.
# Environment: PEER_TRACK (default sandtrack), PEER_KARTS (default 4),
# PEER_SECONDS (default 15), PEER_TAIL (default 10); CURBSIDE_BUILD_DIR names another build folder.
# The cones hook: an executable bench/cones_figures.sh (or the command in
# CONES_FIGURES_CMD) is run with --runs N [--cpus LIST] and its lines
# "cones: fps V" and "cones: frame_p99_ms V" fill the cones row; without it
# the row says "-".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CURBSIDE_BUILD_DIR:-$root/build}"
game="$build/src/app/curbside"
bare="$build/bench/render/bench_bare_window"
level_bench="$build/bench/level/bench_level"
script="$root/tests/e2e/levels/Level01.txt"
peer=/usr/games/supertuxkart
peer_track=${PEER_TRACK:-sandtrack} peer_karts=${PEER_KARTS:-4} peer_seconds=${PEER_SECONDS:-15}
peer_tail=${PEER_TAIL:-10}
runs=5 cpus="" seconds=10 size=1280x720 with_peer=1 extra=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --no-peer) with_peer=0; shift ;;
    --no-extra) extra=0; shift ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
say() { echo "peer_figures: $*" >&2; }
for program in "$game" "$bare"; do
  [ -x "$program" ] || { say "$program is missing; run scripts/build"; exit 1; }
done
command -v cc >/dev/null || { say "a C compiler (cc) is needed for the frame shim"; exit 1; }
. "$root/bench/lib/xvfb.sh"
pin_cores "$cpus"
make_work
shim="$work/present_shim.so"
cc -O2 -shared -fPIC -o "$shim" "$root/bench/lib/present_shim.c" -ldl -lm

# The peer: installed when absent, else the reason it is left out.
no_peer_reason=""
if [ "$with_peer" = 0 ]; then
  no_peer_reason="left out (--no-peer)"
elif [ ! -x "$peer" ]; then
  say "installing the peer (apt-get install supertuxkart)"
  if [ "$(id -u)" != 0 ]; then
    no_peer_reason="supertuxkart is not installed and installing it needs root"
  elif ! DEBIAN_FRONTEND=noninteractive apt-get install -y supertuxkart >"$work/apt.log" 2>&1; then
    no_peer_reason="apt-get install supertuxkart failed: $(tail -n1 "$work/apt.log")"
  fi
  [ -z "$no_peer_reason" ] && [ ! -x "$peer" ] && no_peer_reason="supertuxkart installed no $peer"
fi
[ -n "$no_peer_reason" ] && with_peer=0 && say "no peer column: $no_peer_reason"

# Runs one program under the shim; appends its figures ("NAME VALUE") to
# $work/$set and, with --stats in the command, the game's own to $work/$set.own.
# $1: the set; $2: 1 to find the fully drawn frame; $3: seconds after which the
# shim ends the run itself (0: the program ends it); the rest: the command.
measure() {
  local set=$1 fully=$2 stop=$3; shift 3
  rm -f "$work/present"
  local status=0
  PRESENT_SHIM_OUT="$work/present" PRESENT_SHIM_FULLY="$fully" PRESENT_SHIM_STOP="$stop" \
    PRESENT_SHIM_LAUNCH="$EPOCHREALTIME" LD_PRELOAD="$shim" \
    timeout -s KILL 300 "${pin[@]}" "$@" >"$work/out" 2>&1 || status=$?
  if [ ! -s "$work/present" ]; then
    say "$set wrote no figures (exit $status):"; tail -n 20 "$work/out" >&2
    case "$set" in
      peer-*) echo "$set" >>"$work/peer-failed"; return ;;
      *) exit 1 ;;
    esac
  fi
  sed 's/^present: //' "$work/present" >>"$work/$set"
  grep '^stats: ' "$work/out" | sed 's/^stats: //' >>"$work/$set.own" || true
}

start_xvfb "$work" "$size"
echo "$seconds quit" >"$work/idle.txt"
peer_home="$work/peer-home"
peer_env=(env HOME="$peer_home" XDG_CONFIG_HOME="$peer_home/config" XDG_DATA_HOME="$peer_home/data"
  XDG_CACHE_HOME="$peer_home/cache")
peer_window=(--windowed "--screensize=$size")
peer_race=("${peer_window[@]}" "--profile-time=$peer_seconds" --race-now "--track=$peer_track"
  "--numkarts=$peer_karts")
if [ "$with_peer" = 1 ]; then
  say "the peer's first launch and race, unmeasured (caches its textures, compiles its shaders)"
  mkdir -p "$peer_home"
  # Its settings file is written at start; the shim ends this first launch.
  PRESENT_SHIM_STOP=20 LD_PRELOAD="$shim" "${peer_env[@]}" timeout -s KILL 300 "${pin[@]}" "$peer" \
    "${peer_window[@]}" >"$work/peer-first.log" 2>&1 || true
  config=$(find "$peer_home" -name config.xml | head -n1)
  [ -n "$config" ] || { say "the peer's first launch wrote no config.xml:"; tail -n 20 "$work/peer-first.log" >&2; exit 1; }
  for setting in 'enable_dynamic_lights="false"' 'light_scatter="false"' 'particles-effecs="0"' \
    'max_fps="60"' 'christmas-mode="2"' 'easter-ear-mode="2"'; do
    name=${setting%%=*}
    sed -i "s/\b$name=\"[^\"]*\"/$setting/" "$config"
    grep -q "$setting" "$config" || say "the peer's config.xml has no $name; left as it is"
  done
  sed -i 's/<enable_internet value="[0-9]*"/<enable_internet value="2"/' "$config"
  "${peer_env[@]}" timeout -s KILL 600 "${pin[@]}" "$peer" "${peer_race[@]}" >"$work/peer-race.log" 2>&1 ||
    { say "the peer's first race failed:"; tail -n 20 "$work/peer-race.log" >&2; exit 1; }
fi

say "$size on Xvfb (Mesa software GL), $runs runs each${cpus:+, cores $cpus}"
for run in $(seq "$runs"); do
  say "run $run of $runs"
  measure game-menu 1 0 "$game" --windowed --size "$size" --data-dir "$work/data-menu-$run" \
    --input-script "$work/idle.txt" --stats
  measure game-drive 0 0 "$game" --windowed --size "$size" --data-dir "$work/data-drive-$run" \
    --level 1 --input-script "$script" --stats
  if [ "$with_peer" = 1 ]; then
    measure peer-menu 1 "$seconds" "${peer_env[@]}" "$peer" "${peer_window[@]}"
    measure peer-drive 0 0 "${peer_env[@]}" PRESENT_SHIM_TAIL="$peer_tail" "$peer" "${peer_race[@]}"
  fi
  measure bare 1 0 "$bare" --size "$size" --seconds "$seconds" --stats
done

# Installed sizes, MiB.
say "installed sizes"
cmake --install "$build" --prefix "$work/install" --strip >"$work/install.log" 2>&1 ||
  { say "cmake --install failed:"; tail -n 5 "$work/install.log" >&2; exit 1; }
game_size=$(du -sb "$work/install" | awk '{ printf "%.2f", $1 / 1048576 }')
peer_size="-"
if [ "$with_peer" = 1 ]; then
  # Installed-Size is in KiB.
  peer_size=$(dpkg-query -W -f='${Installed-Size}\n' supertuxkart supertuxkart-data |
    awk '{ s += $1 } END { printf "%.0f", s / 1024 }')
fi

hd_cpu="-" hd_fps="-" ratio="-" cones_fps="-" cones_p99="-"
if [ "$extra" = 1 ]; then
  say "1920x1080, automatic quality, $runs runs"
  stop_xvfb
  start_xvfb "$work" 1920x1080
  for run in $(seq "$runs"); do
    measure game-hd 0 0 "$game" --windowed --size 1920x1080 --data-dir "$work/data-hd-$run" \
      --level 1 --input-script "$script" --stats
  done
  hd_cpu=$(median game-hd cpu_per_frame_ms) hd_fps=$(median game-hd fps)
  if [ -x "$level_bench" ]; then
    say "bench_level (frame / raw physics step)"
    "${pin[@]}" "$level_bench" --benchmark_filter=FrameOverRawStep --benchmark_format=json \
      >"$work/level.json" 2>/dev/null || true
    ratio=$(sed -n 's/^ *"ratio": \([0-9.e+-]*\).*/\1/p' "$work/level.json" | head -n1 |
      awk '{ printf "%.2fx", $1 }')
    [ -n "$ratio" ] || ratio="-"
  fi
  cones="${CONES_FIGURES_CMD:-$root/bench/cones_figures.sh}"
  if [ -x "${cones%% *}" ]; then
    say "the cones case ($cones)"
    # shellcheck disable=SC2086 # the command may carry its own options
    $cones --runs "$runs" ${cpus:+--cpus "$cpus"} >"$work/cones.out" 2>&1 || true
    cones_fps=$(awk '$1 == "cones:" && $2 == "fps" { v = $3 } END { print v == "" ? "-" : v }' "$work/cones.out")
    cones_p99=$(awk '$1 == "cones:" && $2 == "frame_p99_ms" { v = $3 } END { print v == "" ? "-" : v }' "$work/cones.out")
  fi
fi

# The table. A figure pair "a / b" from two medians of one set.
pair() {
  local a b
  a=$(median "$1" "$2") b=$(median "$1" "$3")
  [ "$a" = "-" ] && [ "$b" = "-" ] && { echo "-"; return; }
  echo "$a / $b"
}
peer_col() { if [ "$with_peer" = 1 ]; then "$@"; else echo "-"; fi; }
bare_rss=$(median bare peak_rss_mib)
echo
echo "Measured by bench/lib/present_shim.c, $size, Mesa software GL, medians of $runs${cpus:+, cores $cpus};"
if [ "$with_peer" = 1 ]; then
  echo "peer: supertuxkart $(dpkg-query -W -f='${Version}' supertuxkart), racing $peer_track with $peer_karts karts for ${peer_seconds} s, its own AI driving."
  [ -s "$work/peer-failed" ] && echo "peer runs left out (no figures): $(sort "$work/peer-failed" | uniq -c | paste -sd, -)"
else
  echo "peer: none ($no_peer_reason)."
fi
echo
echo "| figure | Curbside | peer | bare window | goal |"
echo "|---|---|---|---|---|"
echo "| launch to first frame presented (s) | $(median game-menu launch_first_present_s) |" \
  "$(peer_col median peer-menu launch_first_present_s) | $(median bare launch_first_present_s) | - |"
echo "| launch to first picture (first non-black frame, s) | $(median game-menu launch_first_frame_s) |" \
  "$(peer_col median peer-menu launch_first_frame_s) | $(median bare launch_first_frame_s) | <= 0.1 |"
echo "| launch to start screen fully drawn (s) | $(median game-menu launch_fully_drawn_s) |" \
  "$(peer_col median peer-menu launch_fully_drawn_s) | $(median bare launch_fully_drawn_s) | <= 0.15 |"
echo "| CPU per frame driving (core-ms) | $(median game-drive cpu_per_frame_ms) |" \
  "$(peer_col median peer-drive tail_cpu_per_frame_ms) | $(median bare cpu_per_frame_ms) | <= 20 |"
echo "| 99th-percentile / worst frame driving (ms) | $(pair game-drive frame_p99_ms frame_worst_ms) |" \
  "$(peer_col pair peer-drive tail_frame_p99_ms tail_frame_worst_ms) | $(pair bare frame_p99_ms frame_worst_ms) | <= 17.0 / 17.5 |"
echo "| median frame driving (ms), fps | $(pair game-drive frame_median_ms fps) |" \
  "$(peer_col pair peer-drive tail_frame_median_ms tail_fps) | $(pair bare frame_median_ms fps) | 16.7 / 60 |"
echo "| peak RSS driving, windowed (MiB) | $(median game-drive peak_rss_mib) |" \
  "$(peer_col median peer-drive peak_rss_mib) | $bare_rss |" \
  "$(awk -v b="$bare_rss" 'BEGIN { if (b == "-") print "<= bare + 25"; else printf "<= %.1f (bare + 25)\n", b + 25 }') |"
echo "| installed size (MiB) | $game_size | $peer_size | - | <= 4 |"
echo "| 1,600 cones on level 2, windowed (fps, p99 ms) | $cones_fps / $cones_p99 | - | - | 60, <= 17 |"
echo "| 1920x1080 automatic quality (fps, core-ms) | $hd_fps / $hd_cpu | - | - | 60, <= 30 |"
echo "| level frame / raw physics step (bench_level) | $ratio | - | - | <= 1.25x |"
if [ "$with_peer" = 1 ]; then
  echo
  echo "The peer's driving figures are its race's last $peer_tail s; over its whole run, loading" \
    "included: CPU per frame $(median peer-drive cpu_per_frame_ms) core-ms, 99th-percentile / worst" \
    "$(pair peer-drive frame_p99_ms frame_worst_ms) ms, median / fps $(pair peer-drive frame_median_ms fps)."
fi
echo
echo "The game's own --stats beside the shim, the same runs (medians):"
echo
echo "| figure | shim | --stats | difference |"
echo "|---|---|---|---|"
for pair in game-menu:launch_first_frame_s game-menu:launch_fully_drawn_s game-drive:launch_first_frame_s \
  game-drive:frame_median_ms game-drive:frame_p99_ms game-drive:frame_worst_ms \
  game-drive:cpu_per_frame_ms game-drive:peak_rss_mib; do
  set=${pair%%:*} figure=${pair#*:}
  awk -v f="$figure, ${set#game-}" -v s="$(median "$set" "$figure")" -v o="$(median "$set.own" "$figure")" 'BEGIN {
    d = (s != "-" && o != "-" && o + 0 != 0) ? sprintf("%+.1f %%", 100 * (s - o) / o) : "-"
    printf "| %s | %s | %s | %s |\n", f, s, o, d }'
done
