#!/usr/bin/env bash
# The kill sweep: the real game killed with SIGKILL at each write, sync,
# truncate, rename and unlink of its store (by a shim preloaded into it)
# around a purchase, a reset, an energy spend, a win and the moving aside of
# an unreadable file; after each kill the store must open and hold all of
# what the player did or none of it. Prints the counts of each; fails on the
# first store that is torn or unreadable. Some seconds; CTest runs it too.
#   bench/store_kill_sweep.sh          one sweep
#   bench/store_kill_sweep.sh 5        five sweeps (the calls' order between
#                                      the game's threads varies a little)
set -euo pipefail
rounds=${1:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$("$root/scripts/build-dir")
"$root/scripts/build" curbside store_e2e_tests curbside_kill_shim >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for ((i = 1; i <= rounds; i++)); do
  status=0
  "$build/tests/e2e/store/store_e2e_tests" --gtest_filter='KillSweep.*' >"$out" 2>&1 || status=$?
  grep -E '^kill sweep' "$out" || true
  if [ "$status" -ne 0 ]; then
    cat "$out" >&2
    echo "store_kill_sweep: round $i failed" >&2
    exit 1
  fi
done
