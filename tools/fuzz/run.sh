#!/usr/bin/env bash
# Builds the libFuzzer targets (data readers, scene and template loader,
# input-script parser) with clang and runs each one for SECONDS (default 60)
# from the seed corpus in tools/fuzz/corpus and the shipped files of its kind
# (scenes and templates, the end-to-end input scripts). Fails on any crash,
# leak, time-out or sanitizer report.
#   tools/fuzz/run.sh 300                 every target, 300 s each
#   tools/fuzz/run.sh 60 scene_fuzzer     only the ones named
# Work folder (corpus, logs, and the build when it makes one): $CURBSIDE_FUZZ_DIR,
# else build/fuzz. With CURBSIDE_FUZZ_BIN=DIR it builds nothing and runs the
# programs in DIR (a clang build of the game makes them in DIR/tools/fuzz;
# that is how CTest runs them).
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${CURBSIDE_FUZZ_DIR:-$root/build/fuzz}
targets=(csv_fuzzer xml_value_fuzzer scene_fuzzer input_script_fuzzer)
[ $# -gt 1 ] && targets=("${@:2}")
# The longest input each one tries: shipped scenes run to some 35 KB.
declare -A max_len=([csv_fuzzer]=4096 [xml_value_fuzzer]=4096 [scene_fuzzer]=40000
                    [input_script_fuzzer]=16384)
# Shipped files that seed each target, besides its own corpus folder.
shipped() {
  case "$1" in
    scene_fuzzer) find "$root/assets/scenes" "$root/assets/templates" -name '*.json' ;;
    input_script_fuzzer) find "$root/tests/e2e" -name '*.txt' ;;
  esac
}

mkdir -p "$dir"
bin=${CURBSIDE_FUZZ_BIN:-}
if [ -z "$bin" ]; then
  if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ is not installed, skipping the fuzz runs"
    exit 0
  fi
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if ! { cmake -S "$root/tools/fuzz" -B "$dir" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
           -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
         cmake --build "$dir" -j2; } >"$dir/build.log" 2>&1; then
    cat "$dir/build.log"
    echo "fuzz: build failed"
    exit 1
  fi
  bin=$dir
fi
for t in "${targets[@]}"; do
  if [ ! -x "$bin/$t" ]; then
    echo "fuzz: no program $bin/$t (known: csv_fuzzer xml_value_fuzzer scene_fuzzer input_script_fuzzer)"
    exit 1
  fi
done

status=0
for t in "${targets[@]}"; do
  work="$dir/corpus/$t"
  log="$dir/$t.log"
  seeds="$dir/seeds/$t"
  mkdir -p "$work" "$dir/artifacts" "$seeds"
  n=0
  while IFS= read -r f; do cp "$f" "$seeds/$((n++))-$(basename "$f")"; done < <(shipped "$t")
  # New inputs go to the working corpus; the checked-in seeds are only read.
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      CURBSIDE_ASSETS="$root/assets" \
      "$bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${max_len[$t]}" \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t-" \
      "$work" "$root/tools/fuzz/corpus/$t" "$seeds" >"$log" 2>&1; then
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
