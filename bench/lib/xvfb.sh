# shellcheck shell=bash
# Sourced by the window benchmarks: a private Xvfb of WxH (default 1280x720)
# drawn by Mesa's software GL, stopped when the script exits, and what every
# one of them needs beside it.
#   pin_cores LIST             the programs (run through "${pin[@]}") and the
#                              server on these cores; nothing pinned when empty
#   make_work                  a scratch folder in $work, removed at exit
#   start_xvfb WORKDIR [WxH]   sets DISPLAY and LIBGL_ALWAYS_SOFTWARE=1
#   median FILE NAME           the median of the "NAME VALUE" lines of
#                              $work/FILE ("-" when there are none)
# XVFB_PREFIX (e.g. "taskset -c 0-7") runs the server pinned like the programs.
pin_cores() {
  # pin is read by the script that sourced this.
  # shellcheck disable=SC2034
  pin=()
  [ -n "$1" ] || return 0
  command -v taskset >/dev/null || { echo "$(basename "$0"): taskset is not installed" >&2; exit 1; }
  # shellcheck disable=SC2034
  pin=(taskset -c "$1")
  export XVFB_PREFIX="taskset -c $1"
}

make_work() {
  work=$(mktemp -d)
  trap 'stop_xvfb; rm -rf "$work"' EXIT
}

median() {
  [ -f "$work/$1" ] || { echo "-"; return; }
  awk -v name="$2" '$1 == name && $2 != "none" { print $2 }' "$work/$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
                               else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

start_xvfb() {
  local work=$1 size=${2:-1280x720}
  command -v Xvfb >/dev/null || { echo "$(basename "$0"): Xvfb is not installed" >&2; exit 1; }
  # Xvfb picks a free display itself and writes its number to fd 9.
  ${XVFB_PREFIX:-} Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset 9>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  export LIBGL_ALWAYS_SOFTWARE=1
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
