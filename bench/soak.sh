#!/usr/bin/env bash
# A soak: one headless run of GAME_SECONDS (default 3600) of scripted play
# over all thirty levels, again and again, the autopilot parking each one:
# the script pauses with Escape and clicks the pause menu's Show me (offline:
# no advert comes between a level's start and the Escape), then,
# once the end screen is up, clicks Restart (each level is played twice, the
# second time after its restart) or Next; after level 30 the end screen's Menu
# button, the main menu's Levels and the grid's level 1 start the next round.
# The levels are unlocked in the store beforehand, as an assisted win
# unlocks nothing. A level parked by the autopilot pays nothing, which is
# all the same to a soak. The autopilot drives in the game's physics, so it
# wins after a restart or a Next as well as from a fresh start (a recorded
# drive does not: the contacts come in another order after a reload).
#   bench/soak.sh              an hour of game time (some seconds of real time: CI)
#   bench/soak.sh 7200         two hours
# It needs some 2800 s of game time: a round takes about 2400.
# The resident memory (VmRSS) is sampled while it runs. Prints RSS at the
# start (the first level up), after the warm-up (a round of the thirty and
# five minutes of the next) and at the end, and the levels won; fails
# when the end is more than 2 MiB above the warm-up, when a level played is
# not won, or when a scripted click finds nothing (the play went off its path).
set -euo pipefail
seconds=${1:-3600}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$("$root/scripts/build-dir")
bin="$build/src/app/curbside"
levels="$root/tests/e2e/levels"
[ -x "$bin" ] || "$root/scripts/build" curbside
work=$(mktemp -d)
trap '[ -n "${SOAK_KEEP:-}" ] || rm -rf "$work"' EXIT
count=30

# Every level unlocked, so that the end screen of an assisted win offers Next.
python3 - "$work/prefs.sqlite" "$count" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
           "CHECK (kind IN ('int','float','text')), value NOT NULL)")
db.executemany("INSERT INTO prefs VALUES (?, 'text', 'true')",
               [("levelStatus%d" % n,) for n in range(1, int(sys.argv[2]) + 1)])
db.commit()
EOF

# How long the autopilot takes on a level: its recorded drive (written by
# curbside_levelcheck prove) quits three seconds after the win. The click on
# the end screen waits that, the end delay and a margin for a drive that
# goes another way after a reload.
drive_seconds() {
  awk '$2 == "quit" { print $1 }' "$(printf '%s/Level%02d.txt' "$levels" "$1")"
}

script="$work/soak.txt"
t=0
add() { echo "$(awk -v t="$t" -v d="$1" 'BEGIN { printf "%.4f", t + d }') $2" >>"$script"; }
wait_for() { t=$(awk -v t="$t" -v d="$1" 'BEGIN { printf "%.4f", t + d }'); }
lt() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# The main menu first, so that the warm-up has loaded it too.
add 1.0 "click LevelsButton"
add 2.0 "click level1"
wait_for 5.0
level=1
round=0
played=0
again=""  # set while a level is played the second time, after its restart
# The warm-up: a whole round (the menu and every level loaded, fresh and
# restarted) and five minutes of the next: the resident memory takes one
# last step of about 2 MiB early in the second round and then stays flat
# (within 0.2 MiB over the next 75 minutes of a two-hour run).
warmed=""
while lt "$t" "$seconds"; do
  quit=$(drive_seconds "$level")
  add 0.5 "key down Escape"
  add 0.6 "key up Escape"
  add 1.0 "click ShowMeButton"
  wait_for "$(awk -v q="$quit" 'BEGIN { printf "%.4f", 1.0 + q + 4 + 0.25 * q }')"
  played=$((played + 1))
  if [ -z "$again" ]; then
    add 0 "click RestartButton"
    again=1
  elif [ "$level" -lt "$count" ]; then
    add 0 "click NextButton"
    level=$((level + 1))
    again=""
  else
    add 0 "click MenuButton"
    wait_for 3.0  # the main menu loads
    add 0 "click LevelsButton"
    wait_for 1.5
    add 0 "click level1"
    level=1
    round=$((round + 1))
    [ -z "$warmed" ] && warmed=$(awk -v t="$t" 'BEGIN { printf "%.4f", t + 300 }')
    again=""
  fi
  wait_for 3.0  # the level loads
done
add 0 quit

"$bin" --headless --offline --input-script "$script" --data-dir "$work" >"$work/out.txt" 2>&1 &
pid=$!
samples="$work/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null >>"$samples" || true
  sleep 0.01
done
wait "$pid" || { cat "$work/out.txt"; echo "soak: the run failed"; exit 1; }
wins=$(grep -c "parked by the autopilot" "$work/out.txt" || true)
if grep -q "no active object of that name" "$work/out.txt"; then
  grep "no active object" "$work/out.txt" | head -3
  echo "soak: the scripted play went off its path"
  exit 1
fi
if [ "$wins" -ne "$played" ]; then
  grep "LEVEL:" "$work/out.txt" | grep -v "parked by the autopilot" | head -5
  echo "soak: $wins of $played levels played were won"
  exit 1
fi
n=$(wc -l <"$samples")
[ "$n" -ge 8 ] || { echo "soak: too few RSS samples ($n)"; exit 1; }
start=$(sed -n "$((n / 20 + 1))p" "$samples")  # the first level is up
# Samples come at even steps of real time, which runs evenly with game time.
[ -n "$warmed" ] && lt "$warmed" "$t" || { echo "soak: $seconds s end before the warm-up is over"; exit 1; }
warmAt=$(awk -v w="$warmed" -v t="$t" -v n="$n" 'BEGIN { print int(n * w / t) + 1 }')
warm=$(sed -n "${warmAt}p" "$samples")
peak=$(sort -n "$samples" | tail -1)
last=$(tail -1 "$samples")
tail -1 "$work/out.txt"
echo "soak: $seconds s of game time, $wins of $played levels won (rounds of the thirty: $round)," \
  "$n RSS samples: start $((start / 1024)) MiB, after warm-up $((warm / 1024)) MiB," \
  "end $((last / 1024)) MiB, peak $((peak / 1024)) MiB (${start} / ${warm} / ${last} / ${peak} KiB)"
if [ "$last" -gt $((warm + 2048)) ]; then
  echo "soak: memory grew by $(((last - warm) / 1024)) MiB after the warm-up"
  exit 1
fi
