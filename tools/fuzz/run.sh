#!/usr/bin/env bash
# Builds the data readers' libFuzzer targets with clang and runs each one for
# SECONDS (default 60) from the seed corpus in tools/fuzz/corpus. Fails on any
# crash, leak, time-out or sanitizer report.
#   tools/fuzz/run.sh 5        quick run (CTest)
#   tools/fuzz/run.sh 300      longer run
# Build folder: $CURBSIDE_FUZZ_DIR, else build/fuzz.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${CURBSIDE_FUZZ_DIR:-$root/build/fuzz}
targets=(csv_fuzzer xml_value_fuzzer)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed, skipping the fuzz runs"
  exit 0
fi

mkdir -p "$dir"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if ! { cmake -S "$root/tools/fuzz" -B "$dir" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
         -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$dir" -j2; } >"$dir/build.log" 2>&1; then
  cat "$dir/build.log"
  echo "fuzz: build failed"
  exit 1
fi

status=0
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  log="$dir/$t.log"
  mkdir -p "$work" "$dir/artifacts"
  # New inputs go to the working corpus; the checked-in seeds are only read.
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$dir/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t-" \
      "$work" "$root/tools/fuzz/corpus/$t" >"$log" 2>&1; then
    status=1
  fi
  if grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY: " "$log"; then
    status=1
  fi
  execs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz: $t FAILED after $execs executions (inputs in $dir/artifacts)"
    break
  fi
  echo "fuzz: $t: $execs executions in ${seconds} s, no faults"
done
exit $status
