#!/usr/bin/env bash
# A soak: one headless run of GAME_SECONDS (default 3600) of scripted play,
# going through levels 1 to 6 by their winning drives (tests/e2e/levels),
# each level won, restarted and won again before the end screen's Next
# button moves on; then it keeps restarting level 6. The resident memory
# (VmRSS) is sampled while it runs and must be flat after the warm-up.
#   bench/soak.sh              an hour of game time (about a minute of real time)
#   bench/soak.sh 600          ten minutes (CI)
# Prints RSS at the start (the first level up), after the warm-up (every
# level loaded once, some four minutes of game time) and at the end; fails when the end is more than 2 MiB above the
# warm-up, or when a scripted click finds nothing (the play went off its path).
set -euo pipefail
seconds=${1:-3600}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$("$root/scripts/build-dir")
bin="$build/src/app/curbside"
levels="$root/tests/e2e/levels"
[ -x "$bin" ] || "$root/scripts/build" curbside
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The script: each level's drive shifted to its start, then a click on the
# end screen half a second after the drive's own quit time.
script="$work/soak.txt"
t=0
level=1
round=0
# Levels 7 to 12's recorded drives do not win when started after a restart or
# a Next (they are recorded from a fresh start), so the run moves through
# levels 1 to 6 and then keeps restarting level 6.
last=6
warmed=""  # game time when the last level first starts: every level has been loaded
while awk -v t="$t" -v s="$seconds" 'BEGIN { exit !(t < s) }'; do
  [ -z "$warmed" ] && [ "$level" -eq "$last" ] && warmed=$t
  drive=$(printf '%s/Level%02d.txt' "$levels" "$level")
  end=$(awk '$2 == "quit" { print $1 }' "$drive")
  awk -v t="$t" '$1 ~ /^[0-9]/ && $2 != "quit" { $1 = sprintf("%.4f", $1 + t); print }' "$drive" >>"$script"
  if [ "$round" -eq 0 ] || [ "$level" -eq "$last" ]; then
    button=RestartButton
    round=1
  else
    button=NextButton
    round=0
    level=$((level + 1))
  fi
  t=$(awk -v t="$t" -v e="$end" 'BEGIN { printf "%.4f", t + e + 0.5 }')
  echo "$t click $button" >>"$script"
  t=$(awk -v t="$t" 'BEGIN { printf "%.4f", t + 3 }')  # the level loads
done
echo "$t quit" >>"$script"

"$bin" --headless --level 1 --input-script "$script" --data-dir "$work" >"$work/out.txt" 2>&1 &
pid=$!
samples="$work/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null >>"$samples" || true
  sleep 0.01
done
wait "$pid" || { cat "$work/out.txt"; echo "soak: the run failed"; exit 1; }
wins=$(grep -c "won, reward" "$work/out.txt" || true)
if grep -q "no active object of that name" "$work/out.txt"; then
  grep "no active object" "$work/out.txt" | head -3
  echo "soak: the scripted play went off its path"
  exit 1
fi
n=$(wc -l <"$samples")
[ "$n" -ge 8 ] || { echo "soak: too few RSS samples ($n)"; exit 1; }
start=$(sed -n "$((n / 20 + 1))p" "$samples")  # the first level is up
# Samples come at even steps of real time, which runs evenly with game time.
warmAt=$(awk -v w="${warmed:-$seconds}" -v t="$t" -v n="$n" 'BEGIN { i = int(n * (w + 30) / t) + 1; print (i > n ? n : i) }')
warm=$(sed -n "${warmAt}p" "$samples")
peak=$(sort -n "$samples" | tail -1)
last=$(tail -1 "$samples")
tail -1 "$work/out.txt"
echo "soak: $seconds s of game time, $wins levels won, $n RSS samples:" \
  "start $((start / 1024)) MiB, after warm-up $((warm / 1024)) MiB, end $((last / 1024)) MiB," \
  "peak $((peak / 1024)) MiB (${start} / ${warm} / ${last} / ${peak} KiB)"
if [ "$last" -gt $((warm + 2048)) ]; then
  echo "soak: memory grew by $(((last - warm) / 1024)) MiB after the warm-up"
  exit 1
fi
